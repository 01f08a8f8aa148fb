#include "app/game_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "app/app_icon.h"
#include "app/battle_panel.h"
#include "app/chest_panel.h"
#include "app/resident_panel.h"
#include "app/config_window.h"
#include "app/fluid_music.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/maze_panel.h"
#include "app/maze_view.h"
#include "app/party_list_panel.h"
#include "app/qt_ui.h"
#include "app/reorder_panel.h"
#include "app/script_runner.h"
#include "app/title_window.h"
#include "app/town_panels.h"
#include "controls/color_value.h"
#include "core/config.h"
#include "core/data_files.h"
#include "core/default_config.h"
#include "core/ini_file.h"
#include "core/music_player.h"
#include "core/save_or_tell.h"
#include "core/startup.h"

namespace qz {

static QString VersionText() {
  return QString("Ver.%1.%2.%3")
      .arg(kRunningVersion.Major)
      .arg(kRunningVersion.Minor)
      .arg(kRunningVersion.Revision);
}

GameApp::GameApp(AppOptions options)
    : options_(std::move(options)),
      music_(std::make_unique<FluidMusic>()),
      player_(std::make_unique<MusicPlayer>(*music_)),
      ui_(std::make_unique<QtUi>(game_)) {
  if (options_.seed) game_.Random.Seed(*options_.seed);
  // A scripted play's day always stands at noon: only its clock: steps move it.
  if (!options_.script.empty()) clock_.StandAt(12 * 60 * 60);
  game_.DataDir = options_.dataDir;
  ui_->saveGame = [this] { Save(); };
  ui_->pollMusic = [this] { player_->PollMusic(); };
  ui_->onPlayScene = [this](int16_t scene) { player_->PlayScene(game_.Settings, scene); };
  ui_->onEndingCaption = [this] {
    if (main_) main_->StartEndingTimer(MainWindow::kEndingCaptionDelayMs);
  };
  ui_->transcript = [this](const std::string& line) { Transcribe(QString::fromStdString(line)); };
}

GameApp::~GameApp() = default;

void GameApp::Transcribe(const QString& line) {
  if (!transcript_.isOpen()) return;
  QTextStream out(&transcript_);
  out << line << "\n";
  out.flush();
}

// Ctrl, in the main window or a dialog. A failed save is told through the
// dialog; Ctrl in that very dialog saves again, and a second failure is logged
// rather than stacked on top of the first message.
void GameApp::Save() {
  // Ctrl in the middle of a battle saves nothing: a battle cut short by a
  // crash must find the roster as it was saved before the battle.
  if (game_.Battle.Phase != BattlePhase::kNone) return;
  if (tellingSaveFailure_) {
    Status saved = SaveGame(game_);
    if (!saved) qWarning("%s", saved.error().c_str());
    return;
  }
  tellingSaveFailure_ = true;
  SaveGameOrTell(game_, *ui_);
  tellingSaveFailure_ = false;
}

// Start-up mended the roster: the player and the log hear what changed.
void GameApp::TellRepairs(const std::vector<std::string>& told) {
  if (told.empty()) return;
  QString message;
  for (const std::string& line : told) {
    qWarning("%s", line.c_str());
    message += QString::fromStdString(line) + "\n";
  }
  Transcribe(message.trimmed());
  if (!options_.script.empty()) return;
  QApplication::restoreOverrideCursor();
  QMessageBox::information(title_, "QZ", message.trimmed());
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

// The program cannot go on: the player is told why, and it ends.
bool GameApp::Fail(const QString& message) {
  QApplication::restoreOverrideCursor();
  exitCode_ = 1;
  Transcribe(message);
  fprintf(stderr, "qz: %s\n", message.toLocal8Bit().constData());
  if (options_.script.empty()) QMessageBox::critical(title_, "QZ", message);
  return false;
}

bool GameApp::Start() {
  UseJapaneseFonts();
  QApplication::setWindowIcon(GameIcon());
  if (!options_.transcript.empty()) {
    transcript_.setFileName(QString::fromStdString(options_.transcript));
    if (!transcript_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      return Fail("cannot write the transcript " + transcript_.fileName());
    }
  }
  QStringList script;
  if (!options_.script.empty()) {
    QString error;
    if (!ScriptRunner::Load(QString::fromStdString(options_.script), script, error)) {
      return Fail(error);
    }
  }

  // The title first, so the player sees something while the data loads.
  title_ = new TitleWindow(VersionText());
  title_->setAttribute(Qt::WA_DeleteOnClose);
  title_->show();
  title_->repaint();
  QApplication::processEvents();

  Result<bool> defaults = WriteDefaultConfigIfMissing(game_.DataDir);
  if (!defaults) qWarning("%s", defaults.error().c_str());
  IniFile ini = IniFile::Load(game_.DataDir / kConfigFileName);
  if (!ini.Problem().empty()) TellSettingsUnread(ini.Problem());
  game_.Settings = LoadConfig(ini);
  player_->PlayScene(game_.Settings, kSceneTitle);
  QApplication::setOverrideCursor(Qt::WaitCursor);

  LoadOutcome loaded = LoadGameData(game_);
  switch (loaded.problem) {
    case LoadProblem::kNone:
      break;
    case LoadProblem::kSaveDamaged:
      // The damaged file is kept as a copy; the player chooses a new game or
      // leaves everything as it is. Without the copy the damaged file must not
      // be overwritten, and the game ends.
      if (!game_.SaveFileOpen) {
        return Fail(QString::fromStdString(loaded.message) +
                    "\n\n壊れたセーブファイルを上書きしないよう、ゲームを終わります。"
                    "データフォルダに書き込めるか、空きがあるかを確かめて、もう一度始めて下さい。");
      }
      QApplication::restoreOverrideCursor();
      Transcribe(QString::fromStdString(loaded.message));
      if (options_.script.empty() &&
          QMessageBox::question(title_, "QZ",
                                QString::fromStdString(loaded.message) +
                                    "\n\n新しいゲームとして始めますか？") != QMessageBox::Yes) {
        exitCode_ = 1;
        return false;
      }
      QApplication::setOverrideCursor(Qt::WaitCursor);
      break;
    default:
      return Fail(QString::fromStdString(loaded.message));
  }

  StartOutcome session = StartSession(game_, settings_, clock_);
  if (!session.saved) qWarning("%s", session.saved.error().c_str());
  TellRepairs(session.told);

  main_ = new MainWindow();
  main_->setAttribute(Qt::WA_DeleteOnClose);
  storedGeometry_ = ReadWindowGeometry(settings_);
  PlaceWindow(*main_, storedGeometry_);
  main_->onSave = [this] { Save(); };
  main_->onPoll = [this] { player_->PollMusic(); };
  main_->onUnload = [this] { Unload(); };
  main_->givingOrders = [this] { return game_.Battle.Phase == BattlePhase::kCommandEntry; };
  ui_->SetWindows(main_, nullptr);
  town_ = new TownPanels(main_, *ui_, game_,
                         {[this] {
                            ConfigWindow window(game_, game_.Settings,
                                                game_.DataDir / kConfigFileName, main_);
                            window.onPoll = [this] { player_->PollMusic(); };
                            window.exec();
                            LoadViewPicturesIfUsed();
                          },
                          [this] { main_->close(); }});
  battle_ = new BattlePanel(main_, game_);
  flow_ = std::make_unique<play::PlaceFlow>(game_, *ui_, *town_, battle_);
  town_->Attach(*flow_);
  battle_->Attach(*flow_);
  battle_->onReorder = [this](std::function<void()> closed) {
    town_->reorderPanel()->Open([closed](bool) { closed(); });
  };
  // A spell aimed at a member is given its target in the party list.
  battle_->onPickMember = [this](std::function<void(int16_t)> picked) {
    town_->partyPanel()->BeginPick(std::move(picked));
  };
  chest_ = new ChestPanel(main_, game_);
  chest_->Attach(*flow_, *town_->partyPanel());
  ui_->onChestLabel = [this](const std::string& text) { chest_->ShowLabel(text); };
  resident_ = new ResidentPanel(main_);
  resident_->Attach(*flow_);
  ui_->onBackground = [this](int32_t colour) {
    main_->SetBackground(ColorFromValue(static_cast<uint32_t>(colour), main_->palette()));
    // The colour shows behind the message that follows at once.
    main_->repaint();
  };
  ui_->onCloseProgram = [this] { QTimer::singleShot(0, main_, [this] { main_->close(); }); };
  battle_->onStatus = [this](int16_t slot) {
    flow_->town().ShowStatusOf(slot, town::StatusMode::kView);
  };
  // The window shows the place the logic says the player is in.
  ui_->onPlaceChanged = [this](Place place) {
    if (town_) town_->ShowPlace(place);
  };
  WireMaze();

  title_->SetReady();
  QApplication::restoreOverrideCursor();
  connect(title_, &TitleWindow::Started, this, &GameApp::ShowMainWindow);
  if (options_.timing) {
    // For the start-up benchmark: say when each stage is reached, then leave
    // the orderly way once the main window has been shown.
    std::printf("title-ready\n");
    std::fflush(stdout);
    QTimer::singleShot(0, this, [this] {
      ShowMainWindow();
      QTimer::singleShot(0, this, [this] {
        std::printf("main-shown\n");
        std::fflush(stdout);
        main_->close();
      });
    });
  }

  if (!options_.script.empty()) {
    script_ = new ScriptRunner(
        script, [this]() -> QWidget* { return main_; },
        [this](int code, const QString& message) {
          if (!message.isEmpty()) {
            Transcribe(message);
            fprintf(stderr, "qz: %s\n", message.toLocal8Bit().constData());
          }
          // The orderly way out, so the game is saved as a player's would be.
          if (main_) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
              if (w != main_ && w->isVisible()) w->close();
            }
            main_->close();
          }
          QApplication::exit(code);
        },
        this);
    script_->UseDiceAndClock(game_.Random, clock_);
    script_->Start();
  }
  return true;
}

// The picture view needs its pictures (without them it falls back to the grey
// view and says so); they are loaded when the player has chosen that view.
void GameApp::LoadViewPicturesIfUsed() {
  // Tried once a run: after a failure the grey view stands in without the
  // message coming back every time the configuration window closes.
  if (mazeView_ && game_.Settings.ViewMode == kViewTextures && !mazeView_->picturesLoaded() &&
      !mazeView_->pictureViewFailed()) {
    mazeView_->LoadViewPictures(game_.DataDir, *ui_);
  }
}

void GameApp::WireMaze() {
  maze_ = new MazePanel(main_, game_, *flow_);
  mazeView_ = new MazeView(game_);
  LoadViewPicturesIfUsed();
  maze_->SetView(mazeView_);
  ui_->onDrawView = [this] {
    if (!mazeView_) return;
    mazeView_->DrawView();
    maze_->Sync();
  };
  maze_->onReorder = [this] { town_->reorderPanel()->Open([this](bool) { maze_->setFocus(); }); };
  maze_->onInspect = [this] {
    // The party panel takes the keys until a member is chosen (or Esc), then
    // gives them back to the maze.
    town_->partyPanel()->BeginPick([this](int16_t slot) {
      if (slot > 0) flow_->Camp(slot);
    });
  };
  maze_->onChooseMember = [this](int row) { flow_->Camp(game_.PartyMembers.Get(row + 1)); };
}

void GameApp::ShowMainWindow() {
  main_->show();
  title_->hide();
  player_->PlayScene(game_.Settings, kSceneNone);
  player_->PlayScene(game_.Settings, kSceneCastle);
  title_->close();
  title_ = nullptr;
  flow_->Start();
  main_->activateWindow();
}

// The settings stay empty for this run; the file is left as it is, so that
// nothing the player wrote in it is lost before they can look at it.
void GameApp::TellSettingsUnread(const std::string& problem) {
  const QString message =
      QStringLiteral(
          "設定ファイル %1 を読めないため、音楽などの設定なしで始めます。"
          "ファイルはそのままにしてあります。\n\n%2")
          .arg(QString::fromUtf8(kConfigFileName), QString::fromStdString(problem));
  Transcribe(message);
  fprintf(stderr, "qz: %s\n", message.toLocal8Bit().constData());
  if (options_.script.empty()) QMessageBox::warning(title_, "QZ", message);
}

void PlaceWindow(QWidget& window, const WindowGeometry& stored) {
  const PixelRect wanted = InPixels(stored);
  PixelRect placed = wanted;
  QScreen* screen = QGuiApplication::screenAt(QPoint(wanted.Left, wanted.Top));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect free = screen->availableGeometry();
    placed = FitOnScreen(wanted, {free.x(), free.y(), free.width(), free.height()},
                         window.minimumWidth(), window.minimumHeight());
  }
  window.setGeometry(placed.Left, placed.Top, placed.Width, placed.Height);
}

void StoreGeometryIfNormal(const QWidget& window, SettingsStore& settings,
                           const WindowGeometry& stored) {
  // A minimised or maximised window's geometry is not the one to come back to.
  if (window.windowState() != Qt::WindowNoState) return;
  const QRect r = window.geometry();
  StoreWindowGeometry(settings,
                      GeometryToStore(stored, {r.left(), r.top(), r.width(), r.height()}));
}

void GameApp::Unload() {
  StoreGeometryIfNormal(*main_, settings_, storedGeometry_);
  // The exit's own question (a failed save, to try again) comes first; then
  // whatever the logic was in the middle of (a message on screen during a
  // step) stops at its next question, and nothing moves from here on.
  Status left = LeaveGame(game_, *ui_);
  ui_->BeginLeaving();
  if (!left) qWarning("%s", left.error().c_str());
  player_->PlayScene(game_.Settings, kSceneNone);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != main_ && w->isVisible()) w->close();
  }
  ui_->SetWindows(nullptr, nullptr);
  // The panels go with the window.
  main_ = nullptr;
  town_ = nullptr;
  maze_ = nullptr;
  mazeView_ = nullptr;
  battle_ = nullptr;
}

}  // namespace qz
