#pragma once
// The running program: the game state, its ports over Qt, and the windows,
// started in the order the game's start-up follows and ended by the main
// window's orderly exit.

#include <QFile>
#include <QObject>
#include <QWidget>
#include <memory>

#include "app/app_options.h"
#include "app/qt_ports.h"
#include "core/game.h"
#include "play/place_flow.h"

namespace qz {

class MainWindow;
class TitleWindow;
class TownPanels;
class MazePanel;
class BattlePanel;
class MazeView;
class QtUi;
class FluidMusic;
class MusicPlayer;
class ScriptRunner;

// Stores the window's geometry (in twips) unless it is minimised or maximised.
void StoreGeometryIfNormal(const QWidget& window, SettingsStore& settings);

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
  bool Fail(const QString& message);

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
  MazeView* mazeView_ = nullptr;
  ScriptRunner* script_ = nullptr;
  QFile transcript_;
  int exitCode_ = 0;
};

}  // namespace qz
