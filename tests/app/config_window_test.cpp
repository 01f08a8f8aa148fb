/*
 * Tests the settings dialog built over a Game, a Config and the path of QZ.ini. The dialog lists
 * only the monsters with kills, in monster order, and shows each scene's tune and each listed
 * monster's picture for the selected row. OK writes every key to the file, keeps keys it does not
 * own, and copies the saved values back into the Config; Cancel touches neither. File choices go
 * through the window's own FileWindow. A step queued on a zero-delay timer fills that window and
 * closes it from inside its modal loop, which starts when the browse button is clicked.
 */
#include "app/config_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/file_window.h"
#include "app/fonts.h"
#include "app/inp_box.h"
#include "core/game.h"
#include "core/text_encoding.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

// fromStdString reads the bytes of the path's narrow string as UTF-8, so paths compare against the
// text the window shows.
QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// A zero-delay timer fires only once an event loop runs. Queued just before a click that opens a
// modal window, the step therefore runs inside that window's loop; it must be queued before the
// click, since the click does not return until the window closes.
void WhenShown(const std::function<void()>& step) { QTimer::singleShot(0, step); }

// Picks a file in the file window that the next click opens.
void PickInFileWindow(FileWindow* files, const std::filesystem::path& folder, const char* name) {
  // Captures by value because the step runs after this function has returned.
  WhenShown([=] {
    files->SetFolder(Q(folder));
    files->FileNameBox()->setText(QString::fromUtf8(name));
    // Confirms the choice, which closes the file window and hands its folder and name back to the
    // click that opened it.
    files->OkButton()->click();
  });
}

// Keeps row order, so comparisons check the order of the list as well as its contents.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// A game whose monsters 3, 7 and 824 have names; a configuration with a town
// tune, the surface view, battle help and a dragon picture; and a QZ.ini
// holding one key of another program.
class ConfigWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->Monster.Find(3)->Name = "スライム";
    game->Monster.Find(7)->Name = "オーク";
    game->Monster.Find(824)->Name = "ドラゴン";
    // The castle scene is the second row of the scene list and is saved under the key 城下.
    config.BgmFile.Set(kSceneCastle, "/m/town.mid");
    config.ViewMode = 1;
    config.BattleHelp = 1;
    // Pictures are keyed by monster name, not number.
    SetMonsterPicture(config, "ドラゴン", "/p/dragon.gif");
    // A CP932 file with CRLF lines and a section the dialog does not own; the OK test checks that
    // this key survives the rewrite.
    folder.Write("QZ.ini", *EncodeCp932("[Other]\r\nkept=yes\r\n"));
    // Only the names matter to the file window; the contents are placeholders.
    folder.Write("edge.mid", "x");
    folder.Write("orc.jpg", "x");
  }

  // A monster with a kill count of zero stays out of the list, as monster 3 shows below.
  void Defeat(int monster) { game->MonsterKills.Set(monster, 1); }

  // A fresh window for each call; OK writes to this path and updates this Config.
  std::unique_ptr<ConfigWindow> Open() {
    return std::make_unique<ConfigWindow>(*game, config, folder / "QZ.ini");
  }

  TempFolder folder;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Config config;
};

TEST_F(ConfigWindowTest, ListsNoMonsterBeforeTheFirstVictory) {
  auto window = Open();
  // With no rows there is no monster to attach a picture to, so both picture controls start
  // disabled.
  EXPECT_EQ(window->MonsterList()->count(), 0);
  EXPECT_FALSE(window->PictureFile()->isEnabled());
  EXPECT_FALSE(window->PictureFileButton()->isEnabled());
}

TEST_F(ConfigWindowTest, ListsTheDefeatedMonstersInMonsterOrder) {
  // Defeated out of order: the list still shows 7 before 824.
  Defeat(824);
  Defeat(7);
  // An explicit zero count is treated like no kill.
  game->MonsterKills.Set(3, 0);
  auto window = Open();
  EXPECT_EQ(Texts(window->MonsterList()), (QStringList{"オーク", "ドラゴン"}));
  window->MonsterList()->setCurrentRow(1);
  EXPECT_EQ(window->PictureFile()->text(), "/p/dragon.gif");
  window->MonsterList()->setCurrentRow(0);
  // Selecting another row replaces the text, including with an empty one, so no value carries over
  // from the previous monster.
  EXPECT_EQ(window->PictureFile()->text(), "");
  EXPECT_TRUE(window->PictureFileButton()->isEnabled());
}

TEST_F(ConfigWindowTest, ShowsTheConfiguration) {
  auto window = Open();
  QComboBox* scenes = window->SceneList();
  const QStringList listTexts{"タイトル",   "城下町", "町外れ",   "商店",        "酒場",
                              "寺院",       "宿屋",   "星占所",   "訓練場",      "迷宮1",
                              "迷宮2",      "戦闘1",  "戦闘2",    "ボス1",       "ボス2",
                              "勝利＆宝箱", "全滅",   "キャンプ", "エンカウント"};
  // Nineteen scenes; the item data numbers them from 1, so row i stands for scene i + 1.
  ASSERT_EQ(scenes->count(), listTexts.size());
  for (int i = 0; i < scenes->count(); ++i) {
    EXPECT_EQ(scenes->itemText(i), listTexts[i]);
    EXPECT_EQ(scenes->itemData(i).toInt(), i + 1);
  }
  // Row 0 is selected on opening.
  EXPECT_EQ(window->SceneFile()->text(), "");  // the title has no tune
  scenes->setCurrentIndex(1);
  EXPECT_EQ(window->SceneFile()->text(), "/m/town.mid");

  EXPECT_FALSE(window->DrawOption(0)->isChecked());
  // ViewMode 1 checks only the second radio button.
  EXPECT_TRUE(window->DrawOption(1)->isChecked());
  EXPECT_FALSE(window->FindMessageCheck()->isChecked());
  EXPECT_TRUE(window->BattleHelpCheck()->isChecked());
  EXPECT_FALSE(window->SpellSelectCheck()->isChecked());
  EXPECT_FALSE(window->TrapSelectCheck()->isChecked());
}

TEST_F(ConfigWindowTest, OkWritesEveryKeyAndTakesTheValuesOver) {
  Defeat(7);
  Defeat(824);
  auto window = Open();
  window->show();

  // Row 2 is scene 3, saved under the key 町外れ.
  window->SceneList()->setCurrentIndex(2);  // 町外れ
  PickInFileWindow(window->fileWindow(), folder.path(), "edge.mid");
  QTest::mouseClick(window->SceneFileButton(), Qt::LeftButton);
  // The full path is shown here; the relative form appears only under the game's data folder.
  EXPECT_EQ(window->SceneFile()->text(), Q(folder / "edge.mid"));

  window->DrawOption(2)->click();
  // These clicks toggle the values from SetUp: battle help 1 to 0, trap selection 0 to 1.
  window->BattleHelpCheck()->click();
  window->TrapSelectCheck()->click();

  window->MonsterList()->setCurrentRow(0);  // オーク: a picture from the file window
  PickInFileWindow(window->fileWindow(), folder.path(), "orc.jpg");
  QTest::mouseClick(window->PictureFileButton(), Qt::LeftButton);
  window->MonsterList()->setCurrentRow(1);  // ドラゴン: a path typed by hand
  // Replaces the dragon's existing path instead of appending to it.
  window->PictureFile()->selectAll();
  QTest::keyClicks(window->PictureFile(), "/p/red dragon.bmp");

  QTest::mouseClick(window->OkButton(), Qt::LeftButton);
  EXPECT_EQ(window->result(), QDialog::Accepted);

  const IniFile ini = IniFile::Load(folder / "QZ.ini");
  ASSERT_EQ(ini.Problem(), "");
  // The foreign key survives the rewrite.
  EXPECT_EQ(ini.Find("Other", "kept"), "yes");
  EXPECT_EQ(ini.Find("ダンジョン", "描画"), "2");
  EXPECT_EQ(ini.Find("ダンジョン", "何かを探す"), "0");
  EXPECT_EQ(ini.Find("ダンジョン", "戦闘中ヘルプウィンド"), "0");
  EXPECT_EQ(ini.Find("ダンジョン", "呪文選択"), "0");
  EXPECT_EQ(ini.Find("ダンジョン", "ワナ選択"), "1");
  EXPECT_EQ(ini.Find("ＢＧＭ", "城下"), "/m/town.mid");
  EXPECT_EQ(ini.Find("ＢＧＭ", "町外れ"), (folder / "edge.mid").string());
  // Scenes without a tune are still written, with an empty value, which gives nineteen entries.
  EXPECT_EQ(ini.Find("ＢＧＭ", "タイトル"), "");
  EXPECT_EQ(ini.Entries("ＢＧＭ").size(), 19u);
  EXPECT_EQ(ini.Find("画像", "オーク"), (folder / "orc.jpg").string());
  EXPECT_EQ(ini.Find("画像", "ドラゴン"), "/p/red dragon.bmp");
  // Slime is neither listed nor given a picture, so no key is written at all, not even an empty
  // one.
  EXPECT_EQ(ini.Find("画像", "スライム"), std::nullopt);

  // The Config now matches what a fresh load of the written file gives.
  EXPECT_EQ(config, LoadConfig(ini));
  EXPECT_EQ(config.ViewMode, 2);
  EXPECT_EQ(config.BgmFile.Get(kSceneEdgeOfTown), (folder / "edge.mid").string());
}

TEST_F(ConfigWindowTest, CancelWritesNothingAndChangesNothing) {
  Defeat(7);
  // Raw bytes, so even a rewrite with the same values would fail the check below.
  const std::string before = folder.Read("QZ.ini");
  const Config kept = config;
  auto window = Open();
  window->show();

  // Every kind of control is changed before the cancel.
  window->SceneList()->setCurrentIndex(0);
  PickInFileWindow(window->fileWindow(), folder.path(), "edge.mid");
  QTest::mouseClick(window->SceneFileButton(), Qt::LeftButton);
  window->DrawOption(0)->click();
  window->SpellSelectCheck()->click();
  window->MonsterList()->setCurrentRow(0);
  QTest::keyClicks(window->PictureFile(), "/p/orc.jpg");

  QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_EQ(folder.Read("QZ.ini"), before);
  EXPECT_EQ(config, kept);
}

// Cancelling the file window leaves the scene's earlier tune in place.
TEST_F(ConfigWindowTest, ACancelledFileChoiceKeepsTheScenesFile) {
  auto window = Open();
  window->SceneList()->setCurrentIndex(1);  // 城下町
  WhenShown([&] { window->fileWindow()->CancelButton()->click(); });
  QTest::mouseClick(window->SceneFileButton(), Qt::LeftButton);
  EXPECT_EQ(window->SceneFile()->text(), "/m/town.mid");
}

TEST_F(ConfigWindowTest, AViewModeOutsideTheThreeIsStoredAsZero) {
  config.ViewMode = 7;
  auto window = Open();
  // A value of 7 matches none of the three buttons, so none is checked; saving then writes 0 and
  // stores 0.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(window->DrawOption(i)->isChecked()) << i;
  QTest::mouseClick(window->OkButton(), Qt::LeftButton);
  EXPECT_EQ(IniFile::Load(folder / "QZ.ini").Find("ダンジョン", "描画"), "0");
  EXPECT_EQ(config.ViewMode, 0);
}

TEST_F(ConfigWindowTest, PathsInsideTheDataFolderAreShownRelativeToIt) {
  Defeat(7);
  // Paths under this folder are shown relative to it with forward slashes; paths outside it are
  // shown as stored.
  game->DataDir = folder.path();
  config.BgmFile.Set(kSceneTitle, (folder / "music" / "title.mid").string());
  auto window = Open();
  window->show();
  EXPECT_EQ(window->SceneFile()->text(), "music/title.mid");
  window->SceneList()->setCurrentIndex(1);
  EXPECT_EQ(window->SceneFile()->text(), "/m/town.mid");  // outside: as stored
  window->SceneList()->setCurrentIndex(2);
  PickInFileWindow(window->fileWindow(), folder.path(), "edge.mid");
  QTest::mouseClick(window->SceneFileButton(), Qt::LeftButton);
  EXPECT_EQ(window->SceneFile()->text(), "edge.mid");

  window->MonsterList()->setCurrentRow(0);
  // A relative path typed in is saved joined to the data folder.
  QTest::keyClicks(window->PictureFile(), "pictures/orc.jpg");  // typed relative to the folder
  QTest::mouseClick(window->OkButton(), Qt::LeftButton);
  ASSERT_EQ(window->result(), QDialog::Accepted);
  const IniFile ini = IniFile::Load(folder / "QZ.ini");
  EXPECT_EQ(ini.Find("ＢＧＭ", "タイトル"), (folder / "music" / "title.mid").string());
  EXPECT_EQ(ini.Find("ＢＧＭ", "町外れ"), (folder / "edge.mid").string());
  EXPECT_EQ(ini.Find("画像", "オーク"), (folder / "pictures" / "orc.jpg").string());
}

// A file name the settings file cannot hold is named to the player; the rest
// is saved and the window closes.
TEST_F(ConfigWindowTest, AValueLeftOutOfTheFileIsNamed) {
  // The ë has no CP932 form, so this value cannot go into the file.
  config.BgmFile.Set(kSceneInn, "/home/Zoë/inn.mid");
  auto window = Open();
  // This change has to be saved even though the tune is left out.
  window->BattleHelpCheck()->click();
  QString told;
  // Queued before the OK click so it runs inside the message box's modal loop; a failed ASSERT
  // here leaves only the lambda.
  QTimer::singleShot(0, [&told] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    told = box->text();
    box->accept();
  });
  QTest::mouseClick(window->OkButton(), Qt::LeftButton);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // Only the start of the message is fixed: it names the section, the key, the value and the
  // character.
  EXPECT_TRUE(
      told.startsWith("次の設定は設定ファイルに書けないため、保存しませんでした。\n"
                      "[ＢＧＭ] 宿屋=/home/Zoë/inn.mid（「ë」"))
      << told.toStdString();
  EXPECT_EQ(config.BattleHelp, 0);
  // The dropped tune is cleared from the Config too, so the Config still equals the file.
  EXPECT_EQ(config.BgmFile.Get(kSceneInn), "");
  EXPECT_EQ(config, LoadConfig(IniFile::Load(folder / "QZ.ini")));
}

TEST_F(ConfigWindowTest, EveryCaptionFitsItsControl) {
  // Size hints are measured with the game's Japanese fonts, so the sizes match what a player sees.
  UseJapaneseFonts();
  // All three monsters, so the list holds every row it can.
  Defeat(3);
  Defeat(7);
  Defeat(824);
  auto window = Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

  EXPECT_EQ(window->windowTitle(), "設定");
  EXPECT_EQ(window->FindMessageCheck()->text(),
            "「何かを探す」コマンドで「なにもみつからなかった」を表示する(&S)");
  EXPECT_EQ(window->BattleHelpCheck()->text(), "戦闘中のヘルプウィンドを表示する(&H)");
  EXPECT_EQ(window->SpellSelectCheck()->text(), "呪文を選択式にする(&E)");
  EXPECT_EQ(window->TrapSelectCheck()->text(), "宝箱のワナを選択式にする(&T)");
  EXPECT_EQ(window->DrawOption(2)->text(), "テクスチャ(&Z)");
  EXPECT_EQ(window->SceneFileButton()->text(), "参照(&B)");
  EXPECT_EQ(window->PictureFileButton()->text(), "参照(&R)");
  EXPECT_EQ(window->CancelButton()->text(), "キャンセル");

  // Only visible buttons and labels are checked: each must be at least its size hint and lie
  // wholly inside the window.
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() ||
        !(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)))
      continue;
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
    const QRect inWindow(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << w->objectName().toStdString();
  }

  // The game's dark colours, not the light stock theme.
  const QImage shot = window->grab().toImage();
  // Pixel (2, 2) is outside every control, on the dialog's own background.
  EXPECT_EQ(shot.pixelColor(2, 2), kDialogBackColor);
  const QWidget* list = window->MonsterList();
  const QColor listBack =
      shot.pixelColor(list->mapTo(window.get(), QPoint(list->width() / 2, list->height() - 4)));
  EXPECT_LT(listBack.lightness(), 40) << listBack.name().toStdString();
  EXPECT_GT(window->BattleHelpCheck()->palette().color(QPalette::WindowText).lightness(), 200);

  // No two controls overlap.
  for (const QWidget* group : window->findChildren<QGroupBox*>()) {
    const QList<QWidget*> inside = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* a : inside) {
      for (const QWidget* b : inside) {
        if (a == b || !a->isVisible() || !b->isVisible()) continue;
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->objectName().toStdString() << " / " << b->objectName().toStdString();
      }
    }
  }

  // QZ_SCREENSHOT_DIR keeps a picture of the window for a person to look at.
  if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR")) {
    // The file window is resized to a fixed size so that its picture comes out the same on every
    // run.
    EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(dir) + "/config_window.png"));
    window->fileWindow()->resize(560, 360);
    EXPECT_TRUE(
        window->fileWindow()->grab().save(QString::fromLocal8Bit(dir) + "/file_window.png"));
  }
}

}  // namespace
}  // namespace qz
