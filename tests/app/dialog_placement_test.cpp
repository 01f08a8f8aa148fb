// Every window the game opens lies over the main window, whatever its owner
// and however small the player made the main window; and long texts stay
// inside their columns and borders.

#include "app/dialog_placement.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>

#include "app/automap_window.h"
#include "app/file_window.h"
#include "app/inp_box.h"
#include "app/main_window.h"
#include "app/ranking_window.h"
#include "app/roster_list_window.h"
#include "app/select_box.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "core/game.h"
#include "core/items.h"
#include "core/ui.h"
#include "dialog_driver.h"
#include "support/scripted_ui.h"
#include "town/roster_list.h"
#include "town/tally.h"

namespace qz {
namespace {

using testing::DialogDriver;

// Fifty characters, as many as a name may have.
const std::string kLongName =
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンア"
    "イウエ";

// Two characters share party 1; the second has the fifty-character name. Each holds item 1,
// equipped in the main hand.
class DialogPlacementTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // c_str stays valid because kLongName lives for the whole run.
    const char* names[] = {"アリア", kLongName.c_str()};
    for (int slot = 1; slot <= 2; ++slot) {
      CharaRecord& c = *game.Roster(slot);
      c.Id = slot;
      c.Name = names[slot - 1];
      c.Level = 3;
      c.HP = c.MaxHP = 10;
      c.Items[1] = 1;
      c.ItemFlags[1] = kEquipMainHand;
      c.PartyNo = 1;
    }
    game.Item.Find(1)->ItemNo = 1;
    game.Item.Find(1)->Name = "ロングソード";
    game.CurrentPartyNumber = 1;
    game.PartyCount = 2;
    game.PartyMembers.Set(1, 1);
    game.PartyMembers.Set(2, 2);
  }

  // Opens a window through `open`; `check` runs on it while it shows.
  void WhileShown(const std::function<void()>& open, const std::function<void(QDialog&)>& check) {
    // The driver's watchdog closes a window still open after ten seconds, so a window the check
    // never reaches fails instead of hanging.
    DialogDriver driver;
    driver.WhenShown([&](QDialog& modal) {
      check(modal);
      // Ending the modal loop lets open() return, so the next window can be tried.
      modal.done(QDialog::Rejected);
    });
    open();
  }

  Game game{1};
  testing::ScriptedUi ui;
};

TEST_F(DialogPlacementTest, EveryWindowLiesWithinTheMainWindow) {
  const std::string caption = "キャラクターを選んでください";
  const struct {
    const char* name;
    std::function<void(QWidget* owner, const std::function<void(QDialog&)>&)> open;
  } windows[] = {
      {"roster list",
       [&](QWidget* owner, const auto& check) {
         // A failed ASSERT leaves only this lambda; check never runs, and the checked flag below
         // reports it.
         town::RosterList list(game, ui, town::RosterMode::kView);
         ASSERT_TRUE(list.Open());
         RosterListWindow window(list, owner);
         WhileShown([&] { window.exec(); }, check);
       }},
      {"ranking, the widest list",
       [&](QWidget* owner, const auto& check) {
         RankingWindow window(town::ShowTallyList(game, town::kTallyItemList), owner);
         WhileShown([&] { window.exec(); }, check);
       }},
      {"selection window with belongings",
       [&](QWidget* owner, const auto& check) {
         SelectBox box(game, owner);
         box.PrepareCharacters(1, caption);
         WhileShown([&] { box.Run(); }, check);
       }},
      {"selection window without an owner",
       [&](QWidget*, const auto& check) {
         // Without an owner the box is still expected centred over the main window.
         SelectBox box(game, nullptr);
         ASSERT_TRUE(box.PrepareItems(1));
         WhileShown([&] { box.Run(); }, check);
       }},
      {"message",
       [&](QWidget* owner, const auto& check) {
         InpBox box(false, owner);
         int16_t result = 0;
         WhileShown([&] { box.Run("", "いてっ！", kInpModeMessage, "", result); }, check);
       }},
      {"automap",
       [&](QWidget* owner, const auto& check) {
         AutoMapWindow window(game, owner);
         WhileShown([&] { window.ShowAutoMap(); }, check);
       }},
      {"file window",
       [&](QWidget* owner, const auto& check) {
         FileWindow window(owner);
         WhileShown([&] { window.ChooseMidiFile(); }, check);
       }},
  };
  // The default size, and the smallest the main window can be made.
  for (const QSize size : {QSize(660, 580), QSize(440, 440)}) {
    MainWindow main;
    main.setGeometry(QRect(QPoint(20, 10), size));
    main.show();
    // Waits until the main window is on screen, so its geometry is final before the dialogs are
    // placed against it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const auto& w : windows) {
      SCOPED_TRACE(std::string(w.name) + " over " + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()));
      bool checked = false;
      w.open(&main, [&](QDialog& modal) {
        checked = true;
        // The frame includes the window decorations, so the whole window, title bar included, must
        // fit.
        const QRect frame = modal.frameGeometry();
        EXPECT_TRUE(main.geometry().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << " x " << frame.height();
        // Centred over it, within a pixel.
        EXPECT_LE((frame.center() - main.geometry().center()).manhattanLength(), 2);
      });
      // Stays false when an opener returned before any window came up.
      EXPECT_TRUE(checked);
    }
  }
}

TEST_F(DialogPlacementTest, ALongNameIsCutWithinTheRosterDetailsBorder) {
  town::RosterList list(game, ui, town::RosterMode::kView);
  ASSERT_TRUE(list.Open());
  RosterListWindow window(list);
  WhileShown([&] { window.exec(); },
             [&](QDialog& modal) {
               // Moves from Aria to the second row, the character with the long name.
               testing::Press(modal, Qt::Key_Down);  // the long name
               QLabel* detail = window.DetailLabel();
               // The name is the first line of the detail text.
               const QString first = detail->text().section('\n', 0, 0);
               // The cut name ends in an ellipsis, U+2026.
               EXPECT_TRUE(first.endsWith(QChar(0x2026))) << first.toStdString();
               EXPECT_LE(QFontMetrics(detail->font()).horizontalAdvance(first), detail->width());
               // The label keeps inside the detail panel's border.
               const QWidget* panel = detail->parentWidget();
               // Inset by one pixel on every side, so the label may not cover the panel's border.
               EXPECT_TRUE(panel->rect().adjusted(1, 1, -1, -1).contains(detail->geometry()));
               // Saves a picture only when QZ_SHOTS_DIR is set.
               testing::SaveShot(modal, "roster_long_name.png");
             });
}

}  // namespace
}  // namespace qz
