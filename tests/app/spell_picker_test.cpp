/*
 * Drives SpellPicker through its three steps (school, level, spell) on three wizard level-2
 * spells. It checks which learned spells each place lists, that a back line climbs one step, and
 * that cancel leaves an empty result. Choose takes a line index in the current List, Step tells
 * which step is showing, and Result gives the picked spell's full-width name.
 */
#include "app/spell_picker.h"

#include <gtest/gtest.h>

#include "controls/list_ex.h"
#include "core/game.h"
#include "core/spell_fields.h"

namespace qz {
namespace {

std::vector<std::string> Lines(const ListEx& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i).toStdString());
  return lines;
}

struct PickerFixture {
  PickerFixture() {
    // Rows 4 to 6 share school and level and differ only in slot, so the use mask and SpellKnown
    // alone decide which of them the spell step lists.
    auto spell = [this](int16_t row, const char* name, int16_t school, int16_t level, int16_t slot,
                        int16_t use) {
      SpellRecord& s = *game.Spell.Find(row);
      s.Head = {row, school, level, slot};
      s.Name = name;
      s.Tail[spell_field::kUseMask] = use;
    };
    spell(4, "GLAYLA", kSchoolWizard, 2, 1, kSpellInBattle);
    spell(5, "DAMDO", kSchoolWizard, 2, 2, kSpellInBattle);
    spell(6, "MOLIGAN", kSchoolWizard, 2, 3, kSpellInCamp);
    // SpellKnown is indexed as 0 + 3 × level + 30 × slot for the wizard school, so the caster
    // knows slots 1 and 3 of level 2 but not slot 2.
    caster.SpellKnown[0 + 3 * 2 + 30 * 1] = 1;
    caster.SpellKnown[0 + 3 * 2 + 30 * 3] = 1;
  }
  Game game;
  CharaRecord caster;
};

TEST(SpellPickerTest, SchoolLevelAndTheLearnedSpellsOfThePlace) {
  PickerFixture f;
  SpellPicker picker(f.game, f.caster, kSpellInBattle);
  EXPECT_EQ(Lines(*picker.List()),
            (std::vector<std::string>{"W)Ｗｉｚａｒｄ", "C)Ｃｌｅｒｉｃ", "A)Ａｌｃｈｅｍｙｓｔ",
                                      "C)キャンセル"}));
  EXPECT_EQ(picker.List()->Caption().toStdString(), "種類を選んでください");
  picker.Choose(0);
  ASSERT_EQ(picker.Step(), 1);
  EXPECT_EQ(picker.List()->ListCount(), 11);
  EXPECT_EQ(picker.List()->List(1).toStdString(), "2)Ｌｅｖｅｌ　２");
  picker.Choose(1);
  ASSERT_EQ(picker.Step(), 2);
  EXPECT_EQ(Lines(*picker.List()),
            (std::vector<std::string>{"1)ＧＬＡＹＬＡ", "B)戻る", "C)キャンセル"}))
      << "DAMDO is not learned; MOLIGAN is for the camp";
  picker.Choose(1);  // back
  EXPECT_EQ(picker.Step(), 1);
  picker.Choose(9);  // back again
  EXPECT_EQ(picker.Step(), 0);
  picker.Choose(0);
  picker.Choose(1);
  picker.Choose(0);
  EXPECT_EQ(picker.Result(), "ＧＬＡＹＬＡ");

  SpellPicker camp(f.game, f.caster, kSpellInCamp);
  camp.Choose(0);
  camp.Choose(1);
  // A spell line is numbered by its slot, not its position: MOLIGAN is the first line here yet
  // reads 3).
  EXPECT_EQ(camp.List()->List(0).toStdString(), "3)ＭＯＬＩＧＡＮ");
  camp.Choose(2);  // cancel
  EXPECT_EQ(camp.Result(), "");
}

}  // namespace
}  // namespace qz
