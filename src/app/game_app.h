#pragma once
// The running program: the game state, its ports over Qt, and the windows,
// started in the order the game's start-up follows and ended by the main
// window's orderly exit.

#include <QFile>
#include <QObject>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/qt_ports.h"
#include "core/game.h"
#include "core/startup.h"
#include "play/place_flow.h"

namespace qz {

class MainWindow;
class TitleWindow;
class TownPanels;
class MazePanel;
class BattlePanel;
class ChestPanel;
class ResidentPanel;
class MazeView;
class QtUi;
class FluidMusic;
class MusicPlayer;
class ScriptRunner;

// Opens the window where the stored geometry puts it, fitted to the screen.
void PlaceWindow(QWidget& window, const WindowGeometry& stored);
// Stores the window's geometry (in twips) unless it is minimised or
// maximised; the values stored (and placed) at the start stay as they were
// while the window was neither moved nor resized.
void StoreGeometryIfNormal(const QWidget& window, SettingsStore& settings,
                           const WindowGeometry& stored);

class GameApp : public QObject {
  Q_OBJECT
 public:
  explicit GameApp(AppOptions options);
  ~GameApp() override;

  // The start-up up to the title reading "Vortimere Start". False when the
  // program cannot go on (exitCode() says how it ends).
  bool Start();
  int exitCode() const { return exitCode_; }

  Game& game() { return game_; }
  MainWindow* mainWindow() const { return main_; }

 private:
  void ShowMainWindow();
  // The maze panel and its view, and the party's windows opened from the maze.
  void WireMaze();
  void LoadViewPicturesIfUsed();
  void Unload();
  void Transcribe(const QString& line);
  void Save();
  void TellRepairs(const std::vector<std::string>& told);
  bool Fail(const QString& message);
  void TellSettingsUnread(const std::string& problem);

  AppOptions options_;
  Game game_;
  QtSettingsStore settings_;
  QtClock clock_;
  std::unique_ptr<FluidMusic> music_;
  std::unique_ptr<MusicPlayer> player_;
  std::unique_ptr<QtUi> ui_;
  std::unique_ptr<play::PlaceFlow> flow_;
  TitleWindow* title_ = nullptr;
  MainWindow* main_ = nullptr;
  TownPanels* town_ = nullptr;
  MazePanel* maze_ = nullptr;
  BattlePanel* battle_ = nullptr;
  ChestPanel* chest_ = nullptr;
  ResidentPanel* resident_ = nullptr;
  MazeView* mazeView_ = nullptr;
  ScriptRunner* script_ = nullptr;
  QFile transcript_;
  WindowGeometry storedGeometry_;
  int exitCode_ = 0;
  bool tellingSaveFailure_ = false;
};

}  // namespace qz
