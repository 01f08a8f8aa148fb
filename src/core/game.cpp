#include "core/game.h"

#include <algorithm>

namespace qz {

static bool OnMap(int level, int x, int y) {
  return level >= 0 && level < kMazeLevels && x >= 0 && x < kMazeSize && y >= 0 && y < kMazeSize;
}

int MazeWallIndex(int level, int x, int y) {
  return OnMap(level, x, y) ? level + kMazeLevels * y + kMazeLevels * kMazeSize * x : -1;
}

int MazeFeatureIndex(int level, int x, int y) {
  return OnMap(level, x, y) ? level + kMazeLevels * x + kMazeLevels * kMazeSize * y : -1;
}

int EncounterIndex(int row, int column) {
  bool inside = row >= 0 && row < kEncounterRows && column >= 0 && column < kEncounterColumns;
  return inside ? row + kEncounterRows * column : -1;
}

int FusionIndex(int row, int column) {
  bool inside = row >= 0 && row < kFusionRows && column >= 0 && column < kFusionColumns;
  return inside ? row + kFusionRows * column : -1;
}

CharaRecord* Game::Roster(long long slot) {
  return slot >= 1 && slot <= kMaxRoster ? Chara.Find(slot) : nullptr;
}

const CharaRecord* Game::Roster(long long slot) const {
  return slot >= 1 && slot <= kMaxRoster ? Chara.Find(slot) : nullptr;
}

int Game::MemberCount() const { return std::clamp<int>(PartyCount, 0, kMaxParty); }

CharaRecord* Game::Member(long long position) {
  if (position < 1 || position > MemberCount()) return nullptr;
  return Roster(PartyMembers.Get(position));
}

const CharaRecord* Game::Member(long long position) const {
  if (position < 1 || position > MemberCount()) return nullptr;
  return Roster(PartyMembers.Get(position));
}

}  // namespace qz
