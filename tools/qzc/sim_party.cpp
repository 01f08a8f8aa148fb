#include "sim_party.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "core/attack_count.h"
#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/item_fields.h"
#include "core/items.h"
#include "core/quiet_ui.h"
#include "core/spell_effect_types.h"
#include "town/creation.h"
#include "town/level_up.h"
#include "town/party.h"
#include "town/spell_learning.h"

namespace qz::qzc {

namespace {

constexpr int kPotionsEach = 3;
constexpr int kLastPartySpell = 100;
// The last front-row position; the others fight only with a long weapon.
constexpr int kFrontRows = 3;
// A two-handed weapon leaves the off hand empty: it must beat a one-handed
// one by about what a shield would have kept off.
constexpr double kTwoHandedCost = 3.0;

struct ReferenceMember {
  const char* name;
  int16_t race;
  int16_t sex;
  int16_t alignment;
  int32_t cls;
  town::Attributes attributes;  // 力 知恵 信仰心 生命力 素早さ 運, at level 1
};

// A lawful and neutral party, as a player who rolled for a samurai might field
// it: two fighters and a priest with a mace in front; behind them a thief with
// a bow, a wizard and a sage.
// The attributes are the race's base with the sex adjustment and a bonus of 10
// to 20 points put where the class needs them.
// clang-format off
constexpr std::array<ReferenceMember, kMaxParty> kMembers{{
    {"ゴルド", kRaceDwarf,  kMale,   kLawful,  kClassFighter, {{17, 5,  9,  15, 8,  6}}},
    {"サキ",   kRaceHuman,  kFemale, kLawful,  kClassSamurai, {{14, 12, 6,  14, 13, 8}}},
    {"ハル",   kRaceGnome,  kMale,   kLawful,  kClassCleric,  {{11, 7,  15, 12, 9,  8}}},
    {"コロ",   kRaceHobbit, kMale,   kNeutral, kClassThief,   {{9,  7,  6,  10, 15, 15}}},
    {"ユエ",   kRaceElf,    kFemale, kNeutral, kClassWizard,  {{7,  17, 10, 8,  12, 9}}},
    {"シオン", kRaceElf,    kMale,   kLawful,  kClassSage,    {{7,  15, 15, 9,  9,  8}}},
}};
// clang-format on

// Gold one member has spent on gear by the time the party reaches a level:
// a new character's purse at level 1, then about what the battles of each
// floor bring in.
double Budget(int level) {
  const double grown = std::max(level - 1, 0);
  return 150.0 + 250.0 * grown * grown;
}

// The chest level of a floor's usual battle: the mean monster level of its
// random encounters, plus one, as a chest is rolled from the monsters slain.
int FloorChestLevel(const Game& game, int floor) {
  long long levels = 0;
  long long monsters = 0;
  for (int row = 1; row < kEncounterRows; ++row) {
    if (game.EncounterTable.Get(EncounterIndex(row, 1)) != row ||
        game.EncounterTable.Get(EncounterIndex(row, 2)) != floor) {
      continue;
    }
    for (int column = 3; column <= 6; ++column) {
      const int16_t monster = game.EncounterTable.Get(EncounterIndex(row, column));
      if (monster <= 0 || monster >= kMonsterRows) continue;
      levels += game.Monster.Get(monster).Level;
      ++monsters;
    }
  }
  return monsters == 0 ? 0 : static_cast<int>(levels / monsters + 1);
}

// The best chest level the party has opened on its way to the floor: the
// floors below it, and no deeper than the battles a party of its level wins,
// whose monsters are about its own level (a chest is one level above them).
int FoundChestLevel(const Game& game, int level, int floor) {
  int best = 0;
  for (int below = 1; below < floor && below < kMazeLevels; ++below) {
    best = std::max(best, FloorChestLevel(game, below));
  }
  return std::min(best, level + 1);
}

// Where a member's gear comes from: the chests of the floors below, and the
// shop's stock (shared by the party: what one buys, the next cannot) within
// the member's own purse.
struct Source {
  int foundChestLevel = 0;
  std::vector<int32_t>* stock = nullptr;  // by item number
  double gold = 0;                        // left to spend
};

bool Found(const ItemRecord& item, const Source& source) {
  return item.ChestLevel > 0 && item.ChestLevel <= source.foundChestLevel;
}
bool Buyable(const Game& game, int number, const Source& source) {
  return (*source.stock)[static_cast<size_t>(number)] > 0 &&
         game.Item.Get(number).Price() <= source.gold;
}
void Buy(const Game& game, int number, Source& source) {
  source.gold -= game.Item.Get(number).Price();
  --(*source.stock)[static_cast<size_t>(number)];
}

double WeaponScore(const ItemRecord& item) {
  const double perHit = item.DamageCount() * (item.DamageSides() + 1) / 2.0 + item.DamageBonus();
  return perHit + item.HitBonus() - (item.TwoHanded() != 0 ? kTwoHandedCost : 0.0);
}

// Armour counts first; among equals, regeneration, then the price as the
// shop's own measure of what else the piece does.
double WearScore(const ItemRecord& item) {
  return item.Armour() * 1e6 + item.Regen() * 1e4 + item.Price() * 1e-3;
}

// The one equip step (1 main hand .. 7 accessory) a piece is worn in.
struct Step {
  int16_t flag;
  int16_t kind;  // 0: anything held in the off hand
};
constexpr std::array<Step, 7> kSteps{{
    {kEquipMainHand, kKindWeapon},
    {kEquipArmour, kKindArmour},
    {kEquipOffHand, kKindShield},
    {kEquipHelm, kKindHelm},
    {kEquipGauntlets, kKindGauntlets},
    {kEquipBoots, kKindBoots},
    {kEquipAccessory, kKindAccessory},
}};

bool LongReach(const ItemRecord& item) { return item.I16(item_field::kReach.at) > 1; }

// The best piece of a step the member may wear, found or affordable; found
// pieces win ties (they cost nothing), then the cheaper, then the lower row.
int BestPiece(const Game& game, const CharaRecord& chara, const Step& step, bool backRow,
              const Source& source) {
  int best = 0;
  double bestScore = -std::numeric_limits<double>::infinity();
  bool bestFound = false;
  for (int number = kFirstItemNumber; number <= kLastItemNumber; ++number) {
    const ItemRecord& item = game.Item.Get(number);
    if (item.Kind() != step.kind || item.Cursed() || !MayEquip(item, chara)) continue;
    if (step.flag == kEquipOffHand && item.OffHand() == 0) continue;
    if (step.flag == kEquipMainHand && backRow && !LongReach(item)) continue;
    const bool found = Found(item, source);
    if (!found && !Buyable(game, number, source)) continue;
    const double score = step.kind == kKindWeapon ? WeaponScore(item) : WearScore(item);
    const bool better = score > bestScore || (score == bestScore && found && !bestFound) ||
                        (score == bestScore && found == bestFound && !found &&
                         item.Price() < game.Item.Get(best).Price());
    if (better) {
      best = number;
      bestScore = score;
      bestFound = found;
    }
  }
  return best;
}

bool HealsOne(const Game& game, const ItemRecord& item) {
  const int16_t spell = item.CampSpell();
  return item.Kind() == kKindItem && spell >= 1 && spell <= kLastPartySpell &&
         game.Spell.Get(spell).Effect() == kSpellHealOne;  // what a caster's potion should cast
}

// The dearest healing potion found or affordable for the potions a caster carries.
int BestPotion(const Game& game, const Source& source) {
  int best = 0;
  for (int number = kFirstItemNumber; number <= kLastItemNumber; ++number) {
    const ItemRecord& item = game.Item.Get(number);
    if (!HealsOne(game, item)) continue;
    const bool affordable = (*source.stock)[static_cast<size_t>(number)] >= kPotionsEach &&
                            item.Price() * static_cast<double>(kPotionsEach) <= source.gold;
    if (!Found(item, source) && !affordable) continue;
    if (best == 0 || item.Price() > game.Item.Get(best).Price()) best = number;
  }
  return best;
}

void Wear(Game& game, CharaRecord& chara, int number, int16_t flag) {
  const int before = [&] {
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      if (chara.Items[static_cast<size_t>(slot)] == 0) return slot;
    }
    return 0;
  }();
  if (before == 0 || AddItemToCharacter(game, chara, static_cast<int16_t>(number), false, 1) != -1)
    return;
  int16_t& flags = chara.ItemFlags[static_cast<size_t>(before)];
  flags = static_cast<int16_t>((flags & ~kEquipSlotMask) | flag);
}

void Outfit(Game& game, CharaRecord& chara, bool backRow, Source source) {
  // The purse is the member's own; the stock goes on to the next member.
  bool twoHanded = false;
  for (const Step& step : kSteps) {
    if (step.flag == kEquipOffHand && twoHanded) continue;
    const int number = BestPiece(game, chara, step, backRow, source);
    if (number == 0) continue;
    const ItemRecord& item = game.Item.Get(number);
    if (!Found(item, source)) Buy(game, number, source);
    if (step.flag == kEquipMainHand) twoHanded = item.TwoHanded() != 0;
    Wear(game, chara, number, step.flag);
  }
  const bool caster =
      chara.Class == kClassCleric || chara.Class == kClassWizard || chara.Class == kClassSage;
  if (const int potion = BestPotion(game, source); caster && potion != 0) {
    if (!Found(game.Item.Get(potion), source)) {
      for (int unit = 0; unit < kPotionsEach; ++unit) Buy(game, potion, source);
    }
    AddItemToCharacter(game, chara, static_cast<int16_t>(potion), false, kPotionsEach);
  }
  RecomputeCharacter(game, chara);
}

// The level-up the inn gives, its messages unseen.
void RaiseTo(Game& game, CharaRecord& chara, int level) {
  chara.Attacks = AttacksByLevel(chara);
  QuietUi quiet;
  while (chara.Level < level) town::GainLevel(game, quiet, chara);
  chara.Exp = static_cast<float>(ExpForLevel(level - 1, chara.Class, chara.Race));
}

}  // namespace

void PutReferenceParty(Game& game, int level, int floor, int16_t partyNo, int draw) {
  level = std::max(level, 1);
  // The party is the same for every call of a level and draw: its own dice,
  // and the caller's stream left where it was.
  const RandomSource callers = game.Random;
  game.Random = RandomSource(0x5EED0000ULL + static_cast<uint64_t>(level) +
                             0x10000ULL * static_cast<uint64_t>(draw));

  for (int slot = 1; slot <= kMaxParty; ++slot) *game.Roster(slot) = CharaRecord{};
  game.PartyCount = 0;
  game.CurrentPartyNumber = partyNo;
  std::vector<int32_t> stock(static_cast<size_t>(kItemRows));
  for (int number = 0; number < kItemRows; ++number) {
    stock[static_cast<size_t>(number)] = game.ShopStock.Get(number);
  }
  const Source source{FoundChestLevel(game, level, floor), &stock, Budget(level)};
  for (size_t i = 0; i < kMembers.size(); ++i) {
    const ReferenceMember& m = kMembers[i];
    town::NewCharacter made;
    made.name = m.name;
    made.race = m.race;
    made.sex = m.sex;
    made.alignment = m.alignment;
    made.cls = m.cls;
    made.attributes = m.attributes;
    const int slot = town::CreateCharacter(game, made);
    CharaRecord& chara = *game.Roster(slot);
    RaiseTo(game, chara, level);
    Outfit(game, chara, static_cast<int>(i) >= kFrontRows, source);
    chara.HP = chara.MaxHP;
    town::RestoreSpellPoints(chara);
    town::AddToParty(game, static_cast<int16_t>(slot));
    chara.LocLevel = static_cast<int16_t>(floor);  // standing on the floor it is meant for
  }
  game.Random = callers;
}

}  // namespace qz::qzc
