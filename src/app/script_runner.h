#pragma once
// Plays a key script through the real windows, for end-to-end tests and
// reproducible demonstrations. One step per line:
//   a Qt key name (Up, Down, Return, Escape, Backspace, Space, Control, ...)
//   a single character
//   text:WORDS       typed into the focused field, Japanese included
//   shot:NAME.png    a picture of the main window
//   window:NAME.png  a picture of the open modal window, else the main window
//   rolls: N N N     the next dice come up N, N, N (then the engine goes on)
//   clock: +SECONDS  the game's clock moves on
//   # a comment; blank lines are skipped
// Keys go to the modal dialog when one is open, else to the focused widget
// of the active window. The next step comes a moment after the keys of one
// have been handled, however long that took, so a message a key opens on a
// short timer takes the next key even on a loaded machine.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qz {

class QtClock;
class RandomSource;

class ScriptRunner : public QObject {
  Q_OBJECT
 public:
  // mainWindow: the window shots are taken of. finish(exitCode, message) is
  // called after the last step (0) or at the first step no window can take.
  ScriptRunner(QStringList lines, std::function<QWidget*()> mainWindow,
               std::function<void(int, const QString&)> finish, QObject* parent = nullptr);

  static bool Load(const QString& path, QStringList& lines, QString& error);

  // The game's dice and clock, for the rolls: and clock: steps.
  void UseDiceAndClock(RandomSource& random, QtClock& clock) {
    random_ = &random;
    clock_ = &clock;
  }

  void Start(int firstDelayMs = 50);

 private:
  void Step();
  bool RunLine(const QString& line, QString& error);
  bool FeedRolls(const QString& numbers, QString& error);
  bool AdvanceClock(const QString& seconds, QString& error);
  QWidget* Target() const;

  QStringList lines_;
  int next_ = 0;
  bool postedKeys_ = false;  // by the step being run
  std::function<QWidget*()> mainWindow_;
  std::function<void(int, const QString&)> finish_;
  RandomSource* random_ = nullptr;
  QtClock* clock_ = nullptr;
};

// The Qt key of a script key name (Up, Return, F1, ...); 0 when there is none.
int ScriptKey(const QString& name);

}  // namespace qz
