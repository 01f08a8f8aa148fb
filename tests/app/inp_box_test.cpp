// The message / yes-no / text dialog, driven through QtUi the way the game
// logic calls it: keys, clicks, the Ctrl save, the shape and the placement.

#include "app/inp_box.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qt_ui.h"
#include "controls/panel.h"
#include "core/data_files.h"
#include "core/game.h"
#include "dialog_driver.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::DialogDriver;
using testing::Press;
using testing::SaveShot;
using testing::Type;

// Fixture with a fresh Game, a QtUi bound to it and a DialogDriver; each test registers a callback
// with driver.WhenShown, the callback acts on the dialog once it is shown, and ShowInpBox returns
// the answer after the callback has closed it.
class InpBoxTest : public testing::DialogTest {
 protected:
  Game game;
  // Declared after game so the Game it is bound to is built first, as members are initialised in
  // declaration order.
  QtUi ui{game};
  DialogDriver driver;
};

// One yes/no case: a trace name, the key pressed, and the answer string expected back, "-1" for
// yes and "0" for no.
struct KeyAnswer {
  const char* name;
  Qt::Key key;
  const char* answer;
};

TEST_F(InpBoxTest, YesNoKeysAnswer) {
  // Yes comes from Y and both Enter keys; no comes from N, Esc and Backspace, so pressing
  // Backspace must return "0".
  const KeyAnswer cases[] = {
      {"Y", Qt::Key_Y, "-1"},
      {"Enter", Qt::Key_Return, "-1"},
      {"keypad Enter", Qt::Key_Enter, "-1"},
      {"N", Qt::Key_N, "0"},
      {"Esc", Qt::Key_Escape, "0"},
      {"Backspace", Qt::Key_Backspace, "0"},
  };
  for (const KeyAnswer& c : cases) {
    SCOPED_TRACE(c.name);
    driver.WhenShown([&](QDialog& modal) { Press(modal, c.key); });
    EXPECT_EQ(ui.ShowInpBox("", "よろしいですか？", kInpModeYesNo), c.answer);
    // DialogResult holds the same answer as a number, so -1 turned into text must match the string
    // ShowInpBox returned.
    EXPECT_EQ(std::to_string(ui.DialogResult()), c.answer);
  }
}

// A message has no answer of its own: closing it with Enter returns whatever the previous yes/no
// dialog answered, giving "-1" after Y and "0" after N.
TEST_F(InpBoxTest, MessageModeReturnsTheLastAnswer) {
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Y); });
  ASSERT_EQ(ui.ShowInpBox("", "はい？", kInpModeYesNo), "-1");
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Return); });
  EXPECT_EQ(ui.ShowInpBox("", "お知らせ", kInpModeMessage), "-1");

  // The second round answers no, so the message is seen to echo the latest answer rather than
  // always "-1".
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_N); });
  ASSERT_EQ(ui.ShowInpBox("", "はい？", kInpModeYesNo), "0");
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Return); });
  EXPECT_EQ(ui.ShowInpBox("", "お知らせ", kInpModeMessage), "0");
}

// Each of Backspace, Space, Enter and Esc must close a message, while A, Y and Down pressed before
// it must leave the message visible.
TEST_F(InpBoxTest, MessageModeClosesOnItsFourKeysOnly) {
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(static_cast<int>(key));
    bool stayedOpen = false;
    driver.WhenShown([&](QDialog& modal) {
      // Keys that are no answer leave the message up.
      for (Qt::Key other : {Qt::Key_A, Qt::Key_Y, Qt::Key_Down}) Press(modal, other);
      // Read before the closing key, because after that key the dialog is gone.
      stayedOpen = modal.isVisible();
      Press(modal, key);
    });
    ui.ShowInpBox("", "宝箱を開けた", kInpModeMessage);
    EXPECT_TRUE(stayedOpen);
  }
}

// Space closes a message but must leave a yes/no dialog up; N then ends the dialog so ShowInpBox
// returns.
TEST_F(InpBoxTest, SpaceIsNoAnswerToYesNo) {
  bool openAfterSpace = false;
  driver.WhenShown([&](QDialog& modal) {
    Press(modal, Qt::Key_Space);
    openAfterSpace = modal.isVisible();
    Press(modal, Qt::Key_N);
  });
  EXPECT_EQ(ui.ShowInpBox("", "よろしいですか？", kInpModeYesNo), "0");
  EXPECT_TRUE(openAfterSpace);
}

// One text-mode case: the default shown preselected, the text typed over it, the closing key and
// the string expected.
struct TextCase {
  const char* name;
  const char* defaultText;
  QString typed;  // typed over the preselected default text
  Qt::Key closeKey;
  const char* result;
};

// Enter returns what the box holds and Esc returns "" whatever was there; Y, N and Space are typed
// as text here instead of answering.
TEST_F(InpBoxTest, TextModeKeepsOrDropsTheText) {
  const TextCase cases[] = {
      {"Enter keeps the default", "ゲスト", "", Qt::Key_Return, "ゲスト"},
      {"typing replaces the whole default", "ゲスト", "冒険者", Qt::Key_Return, "冒険者"},
      {"Esc drops the default", "ゲスト", "", Qt::Key_Escape, ""},
      {"Esc drops what was typed", "", "冒険", Qt::Key_Escape, ""},
      {"answer keys are text here", "", "YN ", Qt::Key_Return, "YN "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    driver.WhenShown([&](QDialog& modal) {
      auto* box = modal.findChild<QLineEdit*>("txtMsg");
      ASSERT_NE(box, nullptr);
      // The line edit "txtMsg" must have focus with its whole default selected, which is why
      // typing replaces the default instead of adding to it.
      EXPECT_EQ(modal.focusWidget(), box);
      EXPECT_EQ(box->selectedText(), QString::fromUtf8(c.defaultText));
      Type(box, c.typed);
      Press(modal, c.closeKey);
    });
    EXPECT_EQ(ui.ShowInpBox("", "名前を入力してください", kInpModeText, c.defaultText), c.result);
  }
}

// Backspace answers no to a question but edits text here: "ABC", then Backspace, then Enter
// returns "AB".
TEST_F(InpBoxTest, BackspaceEditsTheTextInTextMode) {
  driver.WhenShown([](QDialog& modal) {
    Type(modal.focusWidget(), "ABC");
    Press(modal, Qt::Key_Backspace);
    Press(modal, Qt::Key_Return);
  });
  EXPECT_EQ(ui.ShowInpBox("", "名前は？", kInpModeText), "AB");
}

// Ctrl calls ui.saveGame in every mode while the dialog stays visible; the counter is reset for
// each mode, so each mode must save exactly once.
TEST_F(InpBoxTest, CtrlSavesWhileTheDialogStaysOpen) {
  int saves = 0;
  ui.saveGame = [&] { ++saves; };
  const struct {
    int16_t mode;
    Qt::Key closeKey;
  } modes[] = {{kInpModeMessage, Qt::Key_Return},
               {kInpModeYesNo, Qt::Key_Y},
               {kInpModeText, Qt::Key_Return}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    saves = 0;
    bool openAfterCtrl = false;
    driver.WhenShown([&](QDialog& modal) {
      Press(modal, Qt::Key_Control);
      openAfterCtrl = modal.isVisible();
      Press(modal, m.closeKey);
    });
    const std::string result = ui.ShowInpBox("", "セーブします", m.mode, "名前");
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(openAfterCtrl);
    // The default "名前" must come back unchanged, showing that Ctrl added no character to the text.
    if (m.mode == kInpModeText) {
      EXPECT_EQ(result, "名前");  // Ctrl typed nothing
    }
  }
}

// With no saveGame callback set, Ctrl writes the save file into game.DataDir; its size is read
// while the dialog is still open, so the file must be written at the key press, not on close.
TEST_F(InpBoxTest, CtrlWritesTheSaveFileByDefault) {
  testing::TempFolder folder;
  game.DataDir = folder.path();
  game.SaveFileOpen = true;
  long long sizeWhileOpen = -1;
  driver.WhenShown([&](QDialog& modal) {
    Press(modal, Qt::Key_Control);
    // The error_code overload does not throw on a missing file; it returns the largest uintmax_t,
    // which becomes -1 as long long and fails the size check.
    std::error_code ec;
    sizeWhileOpen = static_cast<long long>(std::filesystem::file_size(folder / kSaveFileName, ec));
    Press(modal, Qt::Key_N);
  });
  ui.ShowInpBox("", "セーブしますか？", kInpModeYesNo);
  EXPECT_EQ(sizeWhileOpen, kSaveFileSize);
}

// Clicking the labels lblYes and lblNo answers a yes/no dialog with "-1" and "0".
TEST_F(InpBoxTest, ClicksAnswer) {
  auto clickLabel = [](const char* name) {
    return [name](QDialog& modal) {
      auto* label = modal.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr);
      QTest::mouseClick(label, Qt::LeftButton);
    };
  };
  driver.WhenShown(clickLabel("lblYes"));
  EXPECT_EQ(ui.ShowInpBox("", "よろしいですか？", kInpModeYesNo), "-1");
  driver.WhenShown(clickLabel("lblNo"));
  EXPECT_EQ(ui.ShowInpBox("", "よろしいですか？", kInpModeYesNo), "0");

  // A click on the panel closes a message, on its text or beside it, but
  // answers no question.
  for (const char* target : {"fraInpBox", "lblMsg"}) {
    SCOPED_TRACE(target);
    // The click lands halfway across and 10 pixels down the frame or the message label; either
    // must close a message, or ShowInpBox would not return.
    driver.WhenShown([target](QDialog& modal) {
      auto* widget = modal.findChild<QWidget*>(target);
      ASSERT_NE(widget, nullptr);
      QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, 10));
    });
    ui.ShowInpBox("", "宝箱を開けた", kInpModeMessage);
  }
  // The same click on a yes/no dialog must leave it open; N closes it afterwards.
  bool openAfterClick = false;
  driver.WhenShown([&](QDialog& modal) {
    auto* frame = modal.findChild<Panel*>("fraInpBox");
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 10));
    openAfterClick = modal.isVisible();
    Press(modal, Qt::Key_N);
  });
  ui.ShowInpBox("", "よろしいですか？", kInpModeYesNo);
  EXPECT_TRUE(openAfterClick);
}

// Closing the window gives the Esc result, "" for text even with a default and "0" for yes/no; the
// yes answered before it shows the "0" is not the previous answer left over.
TEST_F(InpBoxTest, ClosingTheWindowCountsAsEsc) {
  driver.WhenShown([](QDialog& modal) { modal.close(); });
  EXPECT_EQ(ui.ShowInpBox("", "名前は？", kInpModeText, "ゲスト"), "");
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Y); });
  ASSERT_EQ(ui.ShowInpBox("", "はい？", kInpModeYesNo), "-1");
  driver.WhenShown([](QDialog& modal) { modal.close(); });
  EXPECT_EQ(ui.ShowInpBox("", "はい？", kInpModeYesNo), "0");
}

TEST_F(InpBoxTest, EachModeShowsItsControls) {
  const struct {
    int16_t mode;
    bool textBox;
    bool answers;
  } modes[] = {
      {kInpModeText, true, false}, {kInpModeMessage, false, false}, {kInpModeYesNo, false, true}};
  // Built and prepared without being shown, so isVisibleTo(&box) reports what each mode would
  // show: the text box and its default in text mode only, the Yes and No labels in yes/no only.
  InpBox box(false);
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    // The same box is prepared in every mode, text mode first, so Prepare must also hide the
    // previous mode's controls and clear its text.
    box.Prepare("", "メッセージ", m.mode, "既定");
    EXPECT_EQ(box.TextBox()->isVisibleTo(&box), m.textBox);
    EXPECT_EQ(box.YesLabel()->isVisibleTo(&box), m.answers);
    EXPECT_EQ(box.NoLabel()->isVisibleTo(&box), m.answers);
    EXPECT_EQ(box.TextBox()->text(), m.textBox ? "既定" : "");
  }
}

TEST_F(InpBoxTest, LineBreaksAndTitle) {
  InpBox box(false);
  // All three line-break forms, "\r\n", a lone "\r" and a lone "\n", must each become "\n" in the
  // label.
  box.Prepare("宿屋", "一行目\r\n二行目\r三行目\n四行目", kInpModeMessage, "");
  EXPECT_EQ(box.MessageLabel()->text(), "一行目\n二行目\n三行目\n四行目");
  EXPECT_EQ(box.Frame()->Caption(), "宿屋");
  // The labels underline their key letters with <u> tags, which are removed before comparing.
  EXPECT_EQ(box.YesLabel()->text().remove("<u>").remove("</u>"), "Y)ES [Enter]");
  EXPECT_EQ(box.NoLabel()->text().remove("<u>").remove("</u>"), "N)O [ESC or BS]");
}

// The mask's midpoints of each edge lie inside and one pixel beyond lies outside; near the corners
// (8, 8) is cut away by the ellipse while (34, 34), 28 pixels in from both edges, the ellipse's
// radius, is inside.
TEST_F(InpBoxTest, WindowIsClippedToTheRoundedShape) {
  InpBox box(false);
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
  const QRegion shape = box.mask();
  // The straight edges run from (6, 6) to (586, 219), the right and bottom
  // edges exclusive.
  for (QPoint inside : {QPoint(6, 110), QPoint(585, 110), QPoint(296, 6), QPoint(296, 218),
                        QPoint(34, 34), QPoint(557, 190)}) {
    EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
  }
  // The corners are cut by the 56 x 56 ellipses.
  for (QPoint outside : {QPoint(5, 110), QPoint(586, 110), QPoint(296, 5), QPoint(296, 219),
                         QPoint(8, 8), QPoint(583, 8), QPoint(8, 216), QPoint(583, 216)}) {
    EXPECT_FALSE(shape.contains(outside)) << outside.x() << "," << outside.y();
  }
}

// In every mode each visible direct child of the frame must have all four corners inside the
// rounded mask and overlap no other; the long case is eleven lines of battle text.
TEST_F(InpBoxTest, EachModeFitsItsWindow) {
  const struct {
    const char* shot;
    const char* title;
    const char* message;
    int16_t mode;
    QString typed;
  } cases[] = {
      {"inp_message.png", "", "宝箱を開けた。\n中には　銀の鍵　が入っていた！", kInpModeMessage,
       ""},
      {"inp_yesno.png", "", "本当に　アルス　を\n訓練場から削除しますか？", kInpModeYesNo, ""},
      {"inp_text.png", "訓練場", "名前を入力してください（全角１０文字まで）", kInpModeText,
       "冒険者アルス"},
      {"inp_long.png", "",
       "アルスは　ゴブリンに　斬りつけた！\n３回当たり　１８のダメージ\nゴブリンは　倒れた\n"
       "ベティは　呪文を唱えた\nカイは　身を守っている\nゴブリンの群れは　逃げ出した\n"
       "それぞれ　１２０の経験値を得た\n宝箱が　残されている\nアルスは　レベルが上がった\n"
       "ちからが　１あがった\nすばやさが　１あがった",
       kInpModeMessage, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    driver.WhenShown([&](QDialog& modal) {
      auto& box = static_cast<InpBox&>(modal);
      if (!c.typed.isEmpty()) Type(box.TextBox(), c.typed);
      QList<QWidget*> shown;
      for (QWidget* child : box.Frame()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) shown << child;
      }
      for (QWidget* child : shown) {
        SCOPED_TRACE(child->objectName().toStdString());
        // Mapped into the box's coordinates because the mask is expressed there, while geometry()
        // is relative to the frame.
        const QRect area(child->mapTo(&box, QPoint(0, 0)), child->size());
        for (QPoint corner :
             {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
          EXPECT_TRUE(box.mask().contains(corner)) << corner.x() << "," << corner.y();
        }
        for (QWidget* other : shown) {
          if (other != child) {
            // Comparing geometry() directly works because all shown widgets are direct children of
            // the same frame.
            EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                << other->objectName().toStdString();
          }
        }
      }
      // The whole message fits, in a font that has its characters.
      QLabel* message = box.MessageLabel();
      // heightForWidth gives the height the wrapped text needs at the label's present width, which
      // must not exceed the height it was given.
      EXPECT_LE(message->heightForWidth(message->width()), message->height());
      // Every character other than a line break must be one the label's resolved font itself can
      // draw.
      const QRawFont font = QRawFont::fromFont(message->font());
      for (const QChar ch : message->text()) {
        if (ch != QChar('\n')) {
          EXPECT_TRUE(font.supportsCharacter(ch));
        }
      }
      SaveShot(box, c.shot);
      Press(modal, c.mode == kInpModeYesNo ? Qt::Key_N : Qt::Key_Return);
    });
    ui.ShowInpBox(c.title, c.message, c.mode, "");
  }
}

// The main window at (120, 90), 800 x 600, and the status window at (300, 200), 300 x 200, are
// handed to ui before each test so ShowInpBox can pick the dialog's owner from them.
class InpBoxPlacementTest : public InpBoxTest {
 protected:
  void SetUp() override {
    InpBoxTest::SetUp();
    mainWindow.setGeometry(120, 90, 800, 600);
    statusWindow.setGeometry(300, 200, 300, 200);
    ui.SetWindows(&mainWindow, &statusWindow);
  }
  // The dialog's owner and position while it is up.
  void ShowAndLook(QWidget*& owner, QPoint& position, bool& timer) {
    driver.WhenShown([&](QDialog& modal) {
      owner = modal.parentWidget();
      position = modal.pos();
      timer = static_cast<InpBox&>(modal).HasMusicTimer();
      Press(modal, Qt::Key_Return);
    });
    ui.ShowInpBox("", "placement", kInpModeMessage);
  }
  QWidget mainWindow;
  QWidget statusWindow;
};

TEST_F(InpBoxPlacementTest, OwnerIsTheStatusWindowElseTheMainWindow) {
  const struct {
    const char* name;
    bool mainShown;
    bool statusShown;
    QWidget* owner;
  } cases[] = {
      {"both shown", true, true, &statusWindow},
      {"main only", true, false, &mainWindow},
      {"status only", false, true, &statusWindow},
      {"neither", false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mainWindow.setVisible(c.mainShown);
    statusWindow.setVisible(c.statusShown);
    QWidget* owner = &mainWindow;
    QPoint position;
    bool timer = true;
    ShowAndLook(owner, position, timer);
    // The status window owns the dialog when shown, otherwise the main window when shown,
    // otherwise nothing; outside battle no music timer is set.
    EXPECT_EQ(owner, c.owner);
    EXPECT_FALSE(timer);
  }
}

TEST_F(InpBoxPlacementTest, InBattleTheDialogSitsNearTheTopOfTheMainWindow) {
  mainWindow.show();
  statusWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
  // During command entry the dialog has no owner, runs the music timer and is centred across the
  // main window's frame, 33 pixels below its top: x = left + width / 2 - kWindowSize.width() / 2.
  game.Battle.Phase = BattlePhase::kCommandEntry;
  QWidget* owner = &mainWindow;
  QPoint position;
  bool timer = false;
  ShowAndLook(owner, position, timer);
  const QRect main = mainWindow.frameGeometry();
  EXPECT_EQ(owner, nullptr);
  EXPECT_TRUE(timer);
  EXPECT_EQ(position, QPoint(main.left() + main.width() / 2 - InpBox::kWindowSize.width() / 2,
                             main.top() + 33));
}

// A style sheet set on the owner cascades to child widgets in Qt, yet pixels inside the message
// and Yes labels must show kDialogBackColor, not the owner's green.
TEST_F(InpBoxPlacementTest, AnOwnersStyleSheetDoesNotShowThrough) {
  mainWindow.setStyleSheet("background: #00ff00;");
  mainWindow.show();
  std::string behindMessage;
  std::string behindAnswer;
  driver.WhenShown([&](QDialog& modal) {
    auto& box = static_cast<InpBox&>(modal);
    ASSERT_EQ(box.parentWidget(), &mainWindow);
    const QImage shot = box.grab().toImage();
    // Just inside each label's top left corner, above its text.
    auto colourAt = [&](QWidget* label) {
      // Point (1, 1) of a label, mapped into the grabbed image, lies above its text, so only
      // background is sampled.
      return shot.pixelColor(label->mapTo(&box, QPoint(1, 1))).name().toStdString();
    };
    behindMessage = colourAt(box.MessageLabel());
    behindAnswer = colourAt(box.YesLabel());
    Press(modal, Qt::Key_N);
  });
  ui.ShowInpBox("", "よろしいですか？", kInpModeYesNo);
  EXPECT_EQ(behindMessage, kDialogBackColor.name().toStdString());
  EXPECT_EQ(behindAnswer, kDialogBackColor.name().toStdString());
}

TEST_F(InpBoxTest, OnlyTheBattleDialogPollsTheMusic) {
  int polls = 0;
  ui.pollMusic = [&] { ++polls; };
  for (bool battle : {false, true}) {
    SCOPED_TRACE(battle);
    polls = 0;
    game.Battle.Phase = battle ? BattlePhase::kRound : BattlePhase::kNone;
    driver.WhenShown([](QDialog& modal) {
      // Waits two and a half poll periods inside the dialog: in battle pollMusic must run at least
      // once, outside battle never.
      QTest::qWait(InpBox::kMusicPollMs * 5 / 2);
      Press(modal, Qt::Key_Return);
    });
    ui.ShowInpBox("", "戦闘中", kInpModeMessage);
    if (battle) {
      EXPECT_GE(polls, 1);
    } else {
      EXPECT_EQ(polls, 0);
    }
  }
}

// Messages reach ui.transcript as the message alone, or as "title\nmessage" when there is a title;
// PlaceChanged and BattleStarted add tagged lines, while the refresh and draw calls only fire
// their own callbacks, once each.
TEST_F(InpBoxTest, MessagesPlacesAndBattlesGoToTheTranscript) {
  std::vector<std::string> lines;
  std::vector<Place> places;
  int refreshes = 0;
  int draws = 0;
  ui.transcript = [&](const std::string& line) { lines.push_back(line); };
  ui.onPlaceChanged = [&](Place place) { places.push_back(place); };
  ui.onRefreshPartyPanel = [&] { ++refreshes; };
  ui.onDrawView = [&] { ++draws; };

  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Return); });
  ui.ShowInpBox("", "ようこそ\n城下町へ", kInpModeMessage);
  driver.WhenShown([](QDialog& modal) { Press(modal, Qt::Key_Y); });
  ui.ShowInpBox("寺院", "寄付しますか？", kInpModeYesNo);
  ui.PlaceChanged(Place::kCastle);
  ui.RefreshPartyPanel();
  ui.DrawView();
  ui.BattleStarted(955);

  EXPECT_EQ(lines, (std::vector<std::string>{"ようこそ\n城下町へ", "寺院\n寄付しますか？",
                                             "[place: castle]", "[battle: 955]"}));
  EXPECT_EQ(places, std::vector<Place>{Place::kCastle});
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace qz
