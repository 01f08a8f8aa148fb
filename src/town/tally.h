#pragma once
// The ranking house's lists: the character rankings, the items obtained and
// the monsters defeated, ranked or in table order, each line in full-width
// characters under a header.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz {
struct Game;
}

namespace qz::town {

// The list types of the ranking house.
inline constexpr int kTallyMarks = 1;
inline constexpr int kTallyDeaths = 2;
inline constexpr int kTallyLevel = 3;
inline constexpr int kTallyMaxHP = 4;
inline constexpr int kTallyItemsObtained = 5;
inline constexpr int kTallyMonstersDefeated = 6;
inline constexpr int kTallyCriticals = 7;
inline constexpr int kTallyItemList = 8;
inline constexpr int kTallyMonsterList = 9;

struct TallyList {
  int type = 0;
  std::string header;
  std::vector<std::string> lines;
};

// The lines and header of a list type 1..9; an unknown type gives an empty list.
TallyList ShowTallyList(const Game& game, int type);

// The rankings' sort: descending by value, a quicksort around the middle
// element that does not keep the order of equal values.
void RankSort(std::vector<std::pair<double, int>>& entries);

}  // namespace qz::town
