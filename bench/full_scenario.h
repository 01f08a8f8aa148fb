/*
 * Fills a Game with random content of full size for the benchmarks: MakeScenario fills the
 * scenario's tables and records, and MakeRoster fills the roster and its tallies. Both draw from
 * one caller-owned std::mt19937 through Any and Fill. NameMaker keeps a reference to that same
 * generator, so a given seed and call order always rebuild the same game. Names are stored either
 * as strings or, through PutCodes, as scrambled code arrays.
 */
#pragma once
// A full-size scenario (825 monster rows, 847 item rows, names in their
// codes) and a roster of 50 characters, with random values, for the
// benchmarks.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game.h"
#include "core/text_encoding.h"

namespace qz::bench {


// Names of katakana syllables, as a scenario's monsters and items have them.
class NameMaker {
 public:
  // Holds a reference, not a copy, of the caller's generator, so each name advances the same
  // sequence the table fills use; the generator must outlive the maker.
  explicit NameMaker(std::mt19937& random) : random_(random) {}

  std::string Make(int minLength, int maxLength) {
    static constexpr std::array<const char*, 24> kSyllables = {
        "ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ラ", "ガ", "ザ", "ダ", "バ",
        "キ", "シ", "ル", "ン", "ー", "ド", "ゴ", "ス", "ト", "ヴ", "ィ", "ォ"};
    // The length is inclusive of both bounds: Make(2, 6) yields from two to six syllables, each
    // drawn uniformly from the 24.
    int length = std::uniform_int_distribution<int>(minLength, maxLength)(random_);
    std::string name;
    for (int i = 0; i < length; ++i) {
      name += kSyllables[std::uniform_int_distribution<size_t>(0, kSyllables.size() - 1)(random_)];
    }
    return name;
  }

 private:
  std::mt19937& random_;
};

// Puts a name into a code array (codes 1..), as the files hold names.
template <size_t N>
inline void PutCodes(std::array<int16_t, N>& codes, const std::string& name) {
  qz::Result<std::vector<int16_t>> scrambled = qz::ScrambleText(name);
  // A name that cannot be scrambled ends the whole process with status 1, after printing the
  // scrambler's error.
  if (!scrambled) {
    std::fprintf(stderr, "cannot scramble %s: %s\n", name.c_str(), scrambled.error().c_str());
    std::exit(1);
  }
  // Codes go from index 1 on and index 0 keeps its old value; a longer name is cut, so with N = 21
  // only its first 20 codes are stored.
  for (size_t k = 0; k < scrambled->size() && k + 1 < N; ++k) codes[k + 1] = (*scrambled)[k];
}

// Integer draws include both bounds and are taken as long long, then cast to T; floating draws
// come from the half-open range [low, high).
template <class T>
T Any(std::mt19937& random, T low, T high) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::uniform_real_distribution<T>(low, high)(random);
  } else {
    return static_cast<T>(std::uniform_int_distribution<long long>(low, high)(random));
  }
}

// Each element gets its own draw from [low, high], cast to the element's type, so the bounds must
// fit that type.
template <class Array>
void Fill(Array& values, std::mt19937& random, long long low, long long high) {
  for (auto& v : values)
    v = static_cast<std::remove_reference_t<decltype(v)>>(Any(random, low, high));
}

inline void MakeScenario(qz::Game& game, std::mt19937& random) {
  NameMaker names(random);
  // The bounds 846 and 824 are the last indices of the 847 item rows and 825 monster rows that the
  // header names, counting from 0.
  Fill(game.BoxReward.Elements(), random, 0, 846);
  Fill(game.CallTable.Elements(), random, 0, 824);
  Fill(game.MazeWall.Elements(), random, 0, 15);
  Fill(game.MazeDoor.Elements(), random, 0, 15);
  Fill(game.MazeFeature.Elements(), random, 0, 255);
  Fill(game.EncounterTable.Elements(), random, 0, 824);
  Fill(game.Recipe.Elements(), random, 0, 846);
  Fill(game.FusionTable.Elements(), random, 0, 846);
  for (qz::SpellRecord& spell : game.Spell) {
    Fill(spell.Head, random, 0, 9);
    spell.Name = names.Make(2, 6);
    Fill(spell.Tail, random, 0, 60);
  }
  for (qz::TrapRecord& trap : game.Trap) {
    Fill(trap.Values, random, 0, 20);
    trap.Name1 = names.Make(2, 6);
    trap.Name = names.Make(2, 8);
  }
  for (qz::CharaRecord& m : game.Monster) {
    m.Id = Any(random, 1, 824);
    m.Level = Any(random, 1, 60);
    PutCodes(m.NameCode, names.Make(3, 20));
    PutCodes(m.Name2Code, names.Make(2, 12));
    m.Race = Any<int16_t>(random, 1, 1024);
    // Monster classes span the whole 0..65535 range, while roster classes below get exactly one
    // set bit.
    m.Class = Any(random, 0, 65535);
    m.Sex = 4;
    m.Gold = Any(random, 0.0f, 5000.0f);
    m.Exp = Any(random, 0.0f, 200000.0f);
    Fill(m.GroupDice, random, 1, 9);
    Fill(m.HpDice, random, 1, 40);
    Fill(m.DamageDice, random, 1, 20);
    m.AC = m.BaseAC = Any(random, -20, 10);
    m.HP = m.MaxHP = Any(random, 1, 900);
    m.Attacks = Any<int16_t>(random, 1, 5);
    Fill(m.Action, random, 0, 80);
    Fill(m.OnHit, random, 0, 100);
    Fill(m.Resist, random, -10, 120);
    for (float& f : m.Multiplier) f = Any(random, 0.5f, 2.0f);
  }
  for (qz::ItemRecord& item : game.Item) {
    item.ItemNo = Any<int16_t>(random, 1, 846);
    item.ChestLevel = Any<int16_t>(random, 0, 21);
    PutCodes(item.NameCode, names.Make(3, 20));
    PutCodes(item.UnidentifiedNameCode, names.Make(2, 12));
    Fill(item.Data, random, 0, 255);
  }
  for (qz::WaresRecord& wares : game.NpcWares) Fill(wares.Values, random, 0, 846);
  for (qz::SkillRecord& skill : game.Skill) {
    skill.Value = Any<int16_t>(random, 0, 100);
    skill.Name = names.Make(2, 8);
    Fill(skill.Data, random, 0, 255);
  }
}

inline void MakeRoster(qz::Game& game, std::mt19937& random) {
  NameMaker names(random);
  Fill(game.MonsterKills.Elements(), random, 0, 500);
  Fill(game.ItemFound.Elements(), random, 0, 50);
  Fill(game.ShopStock.Elements(), random, 0, 20);
  Fill(game.GameState.Elements(), random, 0, 3);
  Fill(game.SeenWall.Elements(), random, 0, 15);
  Fill(game.SeenDoor.Elements(), random, 0, 15);
  // Roster slots are numbered from 1 up to and including kMaxRoster.
  for (int slot = 1; slot <= qz::kMaxRoster; ++slot) {
    qz::CharaRecord& c = *game.Roster(slot);
    c.Id = slot;
    c.Name = names.Make(2, 12);
    c.Level = Any(random, 1, 40);
    // Race, Class and Alignment each get exactly one set bit: a draw of 3 gives 1 << 3 = 8, and
    // Alignment can only be 1, 2 or 4.
    c.Race = static_cast<int16_t>(1 << Any(random, 0, 10));
    c.Class = 1 << Any(random, 0, 15);
    c.Alignment = static_cast<int16_t>(1 << Any(random, 0, 2));
    c.HP = c.MaxHP = Any(random, 1, 400);
    c.Gold = Any(random, 0.0f, 100000.0f);
    c.Exp = Any(random, 0.0f, 5000000.0f);
    Fill(c.Items, random, 0, 846);
    Fill(c.SpellKnown, random, -1, 0);
    Fill(c.Skills, random, 0, 1);
  }
}

}  // namespace qz::bench
