/*
 * Forms the party in town on the Game object: adding and removing roster slots, pooling gold,
 * disbanding, choosing a free party number and counting temple patients. Each change keeps a
 * character's LocLevel, PartyNo and PartyPos in step with game.PartyCount and game.PartyMembers. A
 * LocLevel of -1 marks a character who joined in town, and 0 marks one who is free.
 */
#include "town/party.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/chara_rules.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "core/text_encoding.h"

namespace qz::town {

namespace {

// Only an Id of 1 or more counts as a character in the roster.
bool InRoster(const CharaRecord& chara) { return chara.Id >= 1; }

}  // namespace

// A mask of neutral alone accepts every alignment. Neutral with lawful refuses only the chaotic,
// and neutral with chaotic refuses only the lawful.
bool AlignmentAllowed(int16_t partyMask, int16_t alignment) {
  switch (partyMask) {
    case kNeutral:
      return true;
    case kNeutral | kLawful:
      return alignment == kLawful || alignment == kNeutral;
    case kNeutral | kChaotic:
      return alignment == kNeutral || alignment == kChaotic;
    default:
      // Law and chaos together (an alignment changed after joining): only
      // the neutral may still come.
      return alignment == kNeutral;
  }
}

bool AddToParty(Game& game, int16_t slot) {
  CharaRecord* chara = game.Roster(slot);
  if (chara == nullptr || !InRoster(*chara) || game.PartyCount >= kMaxParty) return false;
  // A negative count is taken as 0, and the new member gets the position equal to the raised
  // count.
  game.PartyCount = static_cast<int16_t>(std::max<int>(game.PartyCount, 0) + 1);
  chara->LocLevel = -1;
  chara->PartyNo = game.CurrentPartyNumber;
  chara->PartyPos = game.PartyCount;
  game.PartyMembers.Set(game.PartyCount, static_cast<int16_t>(chara->Id));
  return true;
}

bool RemoveFromParty(Game& game, int16_t slot) {
  bool member = false;
  // The slot counts as a member only if some position from 1 to MemberCount holds its Id.
  for (int position = 1; position <= game.MemberCount(); ++position) {
    member = member || game.PartyMembers.Get(position) == slot;
  }
  CharaRecord* chara = game.Roster(slot);
  if (!member || chara == nullptr) return false;
  chara->LocLevel = 0;
  chara->PartyNo = 0;
  chara->PartyPos = 0;
  // The count is lowered before RebuildParty runs, so the regathered party has one place fewer.
  game.PartyCount = static_cast<int16_t>(game.MemberCount() - 1);
  RebuildParty(game);
  return true;
}

double PoolGold(Game& game) {
  const int count = game.MemberCount();
  // An empty party returns here, before the division by count.
  if (count == 0) return 0;
  // Summed in single precision, as the gold is kept.
  float total = 0;
  for (int position = 1; position <= count; ++position) {
    if (const CharaRecord* member = game.Member(position)) total += member->Gold;
  }
  // The average is floored. For example, members with 10, 10 and 11 pieces total 31; 31 / 3 is
  // about 10.33, so each keeps 10 and one piece is lost.
  const double share = std::floor(static_cast<double>(total) / count);
  for (int position = 1; position <= count; ++position) {
    if (CharaRecord* member = game.Member(position)) member->Gold = static_cast<float>(share);
  }
  return share;
}

std::string PooledGoldMessage(double share) {
  char digits[64];
  // "%.0f" prints the share as a whole number without an exponent before it is turned into
  // full-width text.
  std::snprintf(digits, sizeof digits, "%.0f", share);
  return std::string("お金を山分けしました\n一人") + ToFullWidth(digits) + "です";
}

void DisbandInTown(Game& game) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* member = game.Member(position)) {
      member->LocLevel = 0;
      member->PartyNo = 0;
    }
  }
  game.PartyCount = 0;
}

int16_t NewPartyNumber(const Game& game) {
  // Numbers are tried from 1 upward; the inner scan stops at the first slot that carries the
  // number, and the first number no slot carries is returned.
  for (int16_t number = 1; number <= kMaxRoster; ++number) {
    bool used = false;
    for (int slot = 1; slot <= kMaxRoster && !used; ++slot) {
      used = game.Roster(slot)->PartyNo == number;
    }
    if (!used) return number;
  }
  // Fifty characters in fifty expeditions: there is no number left, and the
  // last one is shared.
  return kMaxRoster;
}

int TemplePatients(const Game& game) {
  int patients = 0;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord& chara = *game.Roster(slot);
    // Both a free character (0) and one joined in town (-1) count as being in town.
    const bool inTown = chara.LocLevel == 0 || chara.LocLevel == -1;
    if (InRoster(chara) && inTown && (chara.Status & kTempleConditions) != 0) ++patients;
  }
  return patients;
}

}  // namespace qz::town
