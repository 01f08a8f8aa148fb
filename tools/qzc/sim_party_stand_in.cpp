// A plain stand-in for the reference parties until the real ones arrive:
// six characters made and trained by the town's own rules, carrying nothing.

#include <array>
#include <string>

#include "core/chara_rules.h"
#include "core/game.h"
#include "sim_null_ui.h"
#include "sim_party.h"
#include "town/creation.h"
#include "town/level_up.h"

namespace qz::qzc {

void PutReferenceParty(Game& game, int level, int floor, int16_t partyNo) {
  struct Member {
    int32_t cls;
    int16_t alignment;
    town::Attributes attributes;  // 力, 知恵, 信仰心, 生命力, 素早さ, 運
  };
  static constexpr std::array<Member, 6> kMembers = {{
      {kClassFighter, kNeutral, {17, 8, 8, 16, 12, 10}},
      {kClassFighter, kLawful, {17, 8, 8, 16, 12, 10}},
      {kClassThief, kNeutral, {12, 8, 8, 12, 17, 14}},
      {kClassCleric, kLawful, {10, 10, 17, 12, 10, 10}},
      {kClassWizard, kNeutral, {8, 17, 10, 10, 12, 10}},
      {kClassWizard, kLawful, {8, 17, 10, 10, 12, 10}},
  }};
  SimUi ui;
  for (int slot = 1; slot <= 6; ++slot) *game.Roster(slot) = CharaRecord{};
  for (int slot = 1; slot <= 6; ++slot) {
    const Member& m = kMembers[static_cast<size_t>(slot - 1)];
    town::NewCharacter made;
    made.name = "隊員" + std::to_string(slot);
    made.race = kRaceHuman;
    made.sex = kMale;
    made.alignment = m.alignment;
    made.cls = m.cls;
    made.attributes = m.attributes;
    const int at = town::CreateCharacter(game, made);
    CharaRecord& c = *game.Roster(at);
    while (c.Level < level) town::GainLevel(game, ui, c);
    c.Exp = static_cast<float>(ExpForLevel(c.Level - 1, c.Class, c.Race));
    c.HP = c.MaxHP;
    c.SpellLeft = c.SpellMax;
    c.PartyNo = partyNo;
    c.PartyPos = static_cast<int16_t>(slot);
    c.LocLevel = static_cast<int16_t>(floor);
  }
}

}  // namespace qz::qzc
