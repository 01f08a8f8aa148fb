// The selection window behind SelectCharacter, ChooseFromList,
// ChooseFromPairs and ChooseItem, on a small party whose leader carries a
// full pack of items in every state.

#include "app/select_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QRawFont>
#include <QTest>
#include <string>
#include <vector>

#include "app/qt_ui.h"
#include "controls/list_ex.h"
#include "core/game.h"
#include "core/items.h"
#include "dialog_driver.h"

namespace qz {
namespace {

using testing::DialogDriver;
using testing::Press;
using testing::SaveShot;

// Copies the list's rows in display order; an empty list gives an empty QStringList.
QStringList Lines(const ListEx& list) {
  QStringList lines;
  for (int i = 0; i < list.ListCount(); ++i) lines << list.List(i);
  return lines;
}

// Overloads the testing::Press brought in above: a single key goes to that one, and a braced list
// of keys comes here and is pressed in order.
void Press(QDialog& modal, std::initializer_list<Qt::Key> keys) {
  for (Qt::Key key : keys) testing::Press(modal, key);
}

// Each test builds a fresh Game. The QtUi is bound to that Game, and the driver runs its WhenShown
// callback against the next modal window, which lets a blocking chooser call be steered from
// inside.
class SelectBoxTest : public testing::DialogTest {
 protected:
  // Items: 1 sword, 2 cursed shield, 3 potion, 4 key, 5 armour (unidentified
  // "鎧"), 6 ring.
  void SetUp() override {
    DialogTest::SetUp();
    // Row 0 is left blank so that item numbers 1 to 6 index the table directly.
    const char* names[][2] = {
        {"", ""},         {"ロングソード", "剣"}, {"呪いの盾", "盾"},  {"ポーション", "薬"},
        {"銀の鍵", "鍵"}, {"ミスリルの鎧", "鎧"}, {"銀の指輪", "指輪"}};
    for (int i = 1; i <= 6; ++i) {
      game.Item.Find(i)->Name = names[i][0];
      game.Item.Find(i)->UnidentifiedName = names[i][1];
    }
    // Marching order: roster slots 5, 2, 9.
    AddMember(1, 5, "アルス");
    AddMember(2, 2, "ベティ");
    AddMember(3, 9, "カイ");
    // The leader in roster slot 5 fills all twelve slots: sword worn, cursed shield, unidentified
    // armour, unusable key, seven potions in slots 5 to 11, and a worn ring in slot 12.
    Give(5, 1, 1, kEquipMainHand);
    Give(5, 2, 2, kItemCursed | kEquipOffHand);
    Give(5, 3, 5, kItemUnidentified);
    Give(5, 4, 4, kItemNotEquippable);
    for (int slot = 5; slot <= 11; ++slot) Give(5, slot, 3, 0);
    Give(5, 12, 6, kEquipAccessory);
    // A gap in the pack: slots 1 and 3.
    Give(2, 1, 3, 0);
    Give(2, 3, 5, kItemUnidentified);
  }
  // Puts a named character in the roster and at a party position.
  void AddMember(int position, int rosterSlot, const char* name) {
    game.Roster(rosterSlot)->Name = name;
    game.PartyMembers.Set(position, static_cast<int16_t>(rosterSlot));
    game.PartyCount = static_cast<int16_t>(position);
  }
  // Writes the item number and its flags at the same slot index.
  void Give(int rosterSlot, int itemSlot, int16_t item, int flags) {
    game.Roster(rosterSlot)->Items[static_cast<size_t>(itemSlot)] = item;
    game.Roster(rosterSlot)->ItemFlags[static_cast<size_t>(itemSlot)] = static_cast<int16_t>(flags);
  }

  // The Game must be declared first: members are built in declaration order, and ui is built from
  // game.
  Game game;
  QtUi ui{game};
  DialogDriver driver;
};

// A line number over 9 is shown as a letter (10 gives "A", 12 gives "C"). The marker is "-" for
// cursed, "?" for unidentified, "#" for not equippable and "*" for worn. An unidentified item
// shows its unidentified name even when another marker wins, as in case 8.
TEST(CarriedItemLineTest, MarkerAndNameByFlags) {
  ItemRecord armour;
  armour.Name = "ミスリルの鎧";
  armour.UnidentifiedName = "鎧";
  const struct {
    int line;
    int flags;
    const char* expected;
  } cases[] = {
      {1, 0, "1:  ミスリルの鎧"},
      {2, kItemCursed | kEquipArmour, "2:- ミスリルの鎧"},
      {3, kItemUnidentified, "3:? 鎧"},
      {4, kItemNotEquippable, "4:# ミスリルの鎧"},
      {5, kEquipArmour, "5:* ミスリルの鎧"},
      {6, 8, "6:* ミスリルの鎧"},
      {7, 9, "7:  ミスリルの鎧"},  // only 1..8 name a place it is worn
      // The first marker that applies wins.
      {8, kItemCursed | kItemUnidentified, "8:- 鎧"},
      {9, kItemUnidentified | kItemNotEquippable | kEquipArmour, "9:? 鎧"},
      {10, kItemNotEquippable | kEquipArmour, "A:# ミスリルの鎧"},
      {12, 0, "C:  ミスリルの鎧"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CarriedItemLine(c.line, armour, static_cast<int16_t>(c.flags)),
              QString::fromUtf8(c.expected));
  }
}

// Mode 1 gives the wide window with the belongings panel, and the panel follows the highlighted
// member. The result 2 is Betty's roster slot.
TEST_F(SelectBoxTest, SelectCharacterShowsTheHighlightedMembersBelongings) {
  int16_t result = 0;
  driver.WhenShown([&](QDialog& modal) {
    auto& box = static_cast<SelectBox&>(modal);
    EXPECT_EQ(box.width(), SelectBox::kWideWidth);
    EXPECT_TRUE(box.ItemList()->isVisible());
    EXPECT_EQ(box.CaptionLabel()->text(), "誰が調べますか？");
    EXPECT_EQ(Lines(*box.List()), QStringList({"アルス", "ベティ", "カイ"}));
    EXPECT_EQ(box.ItemCaption()->text(), "アルスの\n持ち物");
    EXPECT_EQ(Lines(*box.ItemList()),
              QStringList({"1:* ロングソード", "2:- 呪いの盾", "3:? 鎧", "4:# 銀の鍵",
                           "5:  ポーション", "6:  ポーション", "7:  ポーション", "8:  ポーション",
                           "9:  ポーション", "A:  ポーション", "B:  ポーション", "C:* 銀の指輪"}));
    SaveShot(box, "select_character.png");

    Press(modal, Qt::Key_Down);
    EXPECT_EQ(box.ItemCaption()->text(), "ベティの\n持ち物");
    // Lines are numbered as shown, not by slot.
    EXPECT_EQ(Lines(*box.ItemList()), QStringList({"1:  ポーション", "2:? 鎧"}));
    Press(modal, Qt::Key_Down);
    EXPECT_EQ(box.ItemCaption()->text(), "カイの\n持ち物");
    // Kai carries nothing: the caption still changes, but the list is empty.
    EXPECT_EQ(box.ItemList()->ListCount(), 0);
    Press(modal, Qt::Key_Up);
    EXPECT_EQ(box.ItemCaption()->text(), "ベティの\n持ち物");
    Press(modal, Qt::Key_Return);
  });
  result = ui.SelectCharacter(1, "誰が調べますか？");
  EXPECT_EQ(result, 2);
}

// Mode 0 gives the narrow window with no panel. The answer is the roster slot, not the position:
// 5, 2 and 9 for the three members, and -1 on cancel. Three Downs among three members stop on the
// last one.
TEST_F(SelectBoxTest, SelectCharacterAnswersWithTheRosterSlot) {
  const struct {
    const char* name;
    std::vector<Qt::Key> keys;
    int16_t result;
  } cases[] = {
      {"Enter on the first", {Qt::Key_Return}, 5},
      {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, 2},
      {"no wrap past the last", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 9},
      {"Esc", {Qt::Key_Down, Qt::Key_Escape}, -1},
      {"Backspace", {Qt::Key_Backspace}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver.WhenShown([&](QDialog& modal) {
      auto& box = static_cast<SelectBox&>(modal);
      EXPECT_EQ(box.width(), SelectBox::kNarrowWidth);
      EXPECT_FALSE(box.ItemList()->isVisible());
      for (Qt::Key key : c.keys) testing::Press(modal, key);
    });
    EXPECT_EQ(ui.SelectCharacter(0, "誰が？"), c.result);
  }
}

TEST_F(SelectBoxTest, AClickOnALinePicksIt) {
  // The x of 40 lands inside the list. The y is the middle of the row by RowPitch, so row 1 is 1.5
  // pitches down, which is Betty, roster slot 2.
  auto rowCentre = [](const ListEx& list, int row) {
    return QPoint(40, static_cast<int>(list.RowPitch() * (row + 0.5)));
  };
  driver.WhenShown([&](QDialog& modal) {
    ListEx* list = static_cast<SelectBox&>(modal).List();
    QTest::mouseClick(list, Qt::LeftButton, {}, rowCentre(*list, 1));
  });
  EXPECT_EQ(ui.SelectCharacter(0, "誰が？"), 2);

  // Below the last line there is nothing to pick.
  bool openAfterClick = false;
  driver.WhenShown([&](QDialog& modal) {
    ListEx* list = static_cast<SelectBox&>(modal).List();
    // Row 5 lies below the three lines: the click picks nothing and the window stays open until
    // Escape, which answers -1.
    QTest::mouseClick(list, Qt::LeftButton, {}, rowCentre(*list, 5));
    openAfterClick = modal.isVisible();
    Press(modal, Qt::Key_Escape);
  });
  EXPECT_EQ(ui.SelectCharacter(0, "誰が？"), -1);
  EXPECT_TRUE(openAfterClick);
}

// The menu's first string is the caption and the rest are lines; the answer is the 1-based line
// number. Key_3 moves to the third line and Return confirms it, giving 3.
TEST_F(SelectBoxTest, ChooseFromListAnswersWithTheLineNumber) {
  const std::vector<std::string> menu = {"どれを使いますか？", "1)たいまつ", "2)ロープ", "3)地図"};
  const struct {
    const char* name;
    std::vector<Qt::Key> keys;
    int result;
  } cases[] = {
      {"Enter on the first", {Qt::Key_Return}, 1},
      {"access key", {Qt::Key_3, Qt::Key_Return}, 3},
      {"Esc", {Qt::Key_Escape}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver.WhenShown([&](QDialog& modal) {
      auto& box = static_cast<SelectBox&>(modal);
      EXPECT_EQ(box.CaptionLabel()->text(), "どれを使いますか？");
      EXPECT_EQ(Lines(*box.List()), QStringList({"1)たいまつ", "2)ロープ", "3)地図"}));
      for (Qt::Key key : c.keys) testing::Press(modal, key);
    });
    EXPECT_EQ(ui.ChooseFromList(menu), c.result);
  }
  // Nothing to choose from: Enter picks nothing.
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Return); });
  EXPECT_EQ(ui.ChooseFromList({"なし"}), -1);
}

TEST_F(SelectBoxTest, ChooseFromPairsLeavesOutEmptyTexts) {
  // Empty texts are dropped from the list, but each value keeps its original index. The second
  // shown line, "C)", answers values[2], which is 30.
  const std::vector<std::string> texts = {"A)剣を買う", "", "C)盾を買う", ""};
  const std::vector<int> values = {10, 20, 30, 40};
  driver.WhenShown([](QDialog& modal) {
    auto& box = static_cast<SelectBox&>(modal);
    EXPECT_EQ(box.CaptionLabel()->text(), "何を買いますか？");
    EXPECT_EQ(Lines(*box.List()), QStringList({"A)剣を買う", "C)盾を買う"}));
    Press(modal, {Qt::Key_Down, Qt::Key_Return});
  });
  EXPECT_EQ(ui.ChooseFromPairs(texts, values, "何を買いますか？"), 30);

  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Return); });
  EXPECT_EQ(ui.ChooseFromPairs(texts, values, "何を買いますか？"), 10);
}

// ChooseItem lists only filled slots, numbered as shown and without markers. For Betty the second
// line, "2:鎧", stands for item slot 3, and the slot is what is answered.
TEST_F(SelectBoxTest, ChooseItemAnswersWithTheItemSlot) {
  QWidget mainWindow;
  mainWindow.show();
  ui.SetWindows(&mainWindow, nullptr);
  driver.WhenShown([&](QDialog& modal) {
    auto& box = static_cast<SelectBox&>(modal);
    EXPECT_EQ(box.parentWidget(), nullptr);  // shown without an owner
    EXPECT_EQ(box.CaptionLabel()->text(), "アイテムを選んでください");
    EXPECT_EQ(Lines(*box.List()), QStringList({"1:ポーション", "2:鎧"}));
    EXPECT_FALSE(box.ItemList()->isVisible());
    Press(modal, {Qt::Key_Down, Qt::Key_Return});
  });
  EXPECT_EQ(ui.ChooseItem(2), 3);

  // The leader's twelfth line is lettered "C"; Key_C moves to it and Return answers item slot 12.
  driver.WhenShown([](QDialog& modal) {
    EXPECT_EQ(Lines(*static_cast<SelectBox&>(modal).List()).last(), "C:銀の指輪");
    Press(modal, Qt::Key_C);
    Press(modal, Qt::Key_Return);
  });
  EXPECT_EQ(ui.ChooseItem(5), 12);

  // The other choosers belong to the main window.
  driver.WhenShown([&](QDialog& modal) {
    EXPECT_EQ(modal.parentWidget(), &mainWindow);
    Press(modal, Qt::Key_Escape);
  });
  ui.ChooseFromList({"どれ？", "1)これ"});
}

// Telling the player that there is nothing to choose is the logic's part
// (ChooseCarriedItem): asked anyway, the window opens nothing and says
// nothing (a window left open would fail through the driver's watchdog).
TEST_F(SelectBoxTest, ChooseItemWithNothingCarriedAnswersNothing) {
  std::vector<std::string> shown;
  ui.transcript = [&](const std::string& line) { shown.push_back(line); };
  // An empty member (Kai) and slot numbers 0, 51 and -1 each answer -1. No modal window may be
  // left active, and nothing may reach the transcript hook.
  for (int16_t rosterSlot : {int16_t{9}, int16_t{0}, int16_t{51}, int16_t{-1}}) {
    SCOPED_TRACE(rosterSlot);
    EXPECT_EQ(ui.ChooseItem(rosterSlot), -1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(SelectBoxTest, TheCaptionStandsOnOneLineAndTheWindowWidensForIt) {
  const struct {
    int16_t mode;
    const char* caption;
    // A width of 0 only requires the window to be wider than the usual width for its mode.
    int width;  // 0: wider than usual
  } cases[] = {
      {0, "誰が？", SelectBox::kNarrowWidth},
      {0, "キャラクターを選んでください", 0},
      {1, "キャラクターを選んでください", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    SelectBox box(game);
    box.PrepareCharacters(c.mode, c.caption);
    QLabel* caption = box.CaptionLabel();
    EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
    // The caption fits its label unwrapped: its advance in the label's font is no wider than the
    // label.
    EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->width());
    EXPECT_FALSE(caption->wordWrap());
    const int usual = c.mode == 1 ? SelectBox::kWideWidth : SelectBox::kNarrowWidth;
    if (c.width != 0) {
      EXPECT_EQ(box.width(), c.width);
    } else {
      EXPECT_GT(box.width(), usual);
    }
    // The list and the belongings panel keep to the window.
    EXPECT_TRUE(box.rect().contains(box.List()->geometry()));
    if (c.mode == 1) {
      EXPECT_TRUE(box.rect().contains(box.ItemList()->parentWidget()->geometry()));
    }
  }
}

TEST_F(SelectBoxTest, ALongLineWidensTheWindowInsteadOfBeingCut) {
  // The line is checked in both the list font and the selection font, against the list's width
  // less its indent on each side.
  const QString line = "#5 -Orchid Of The Last Harvest-";
  driver.WhenShown([&](QDialog& modal) {
    auto& box = static_cast<SelectBox&>(modal);
    const ListEx& list = *box.List();
    const int room = list.width() - 2 * list.Indent();
    EXPECT_LE(QFontMetrics(list.font()).horizontalAdvance(line), room);
    EXPECT_LE(QFontMetrics(list.SelectionFont()).horizontalAdvance(line), room);
    EXPECT_TRUE(box.rect().contains(list.geometry()));
    Press(modal, Qt::Key_Escape);
  });
  ui.ChooseFromList({"シナリオを選んでください", "#1 -Iron Lantern-", line.toStdString()});
}

TEST_F(SelectBoxTest, JapaneseFontCoversEveryLine) {
  SelectBox box(game);
  box.PrepareCharacters(1, "誰が調べますか？");
  for (const ListEx* list : {box.List(), box.ItemList()}) {
    // QRawFont checks every character of every line. Mode 1 is used so that both the member list
    // and the belongings list are filled.
    const QRawFont font = QRawFont::fromFont(list->font());
    for (const QString& line : Lines(*list)) {
      for (const QChar ch : line) {
        EXPECT_TRUE(font.supportsCharacter(ch)) << line.toStdString();
      }
    }
    // Every line fits across the list.
    const QFontMetrics metrics(list->font());
    // Each line's advance plus both indents must fit within the list's width.
    for (const QString& line : Lines(*list)) {
      EXPECT_LE(metrics.horizontalAdvance(line) + 2 * list->Indent(), list->width())
          << line.toStdString();
    }
  }
}

}  // namespace
}  // namespace qz
