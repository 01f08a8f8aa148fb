#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/qt_ports.h"
#include "core/random_source.h"

namespace qz {
namespace {

struct Finish {
  int code = -1;
  QString message;
};

// Plays the lines to their end (or their first error) over the given dice and clock.
Finish Play(const QStringList& lines, RandomSource& random, QtClock& clock) {
  Finish finish;
  QEventLoop loop;
  ScriptRunner runner(
      lines, []() -> QWidget* { return nullptr; },
      [&](int code, const QString& message) {
        finish = {code, message};
        loop.quit();
      });
  runner.UseDiceAndClock(random, clock);
  runner.Start(0);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return finish;
}

TEST(ScriptRunnerTest, RollsComeUpAsFedAndTheClockMovesOnPastMidnight) {
  RandomSource random(7);
  QtClock clock;
  clock.StandAt(86300);
  const Finish finish =
      Play({"rolls: 3 5", "rolls:  6 -2 ", "clock: +300", "clock: +0.5"}, random, clock);
  ASSERT_EQ(finish.code, 0) << finish.message.toStdString();
  EXPECT_EQ(clock.SecondsSinceMidnight(), 200.5);
  for (int32_t fed : {3, 5, 6, -2}) EXPECT_EQ(random.Roll(6), fed);
  // The engine goes on where it was: the fed rolls took none of its numbers.
  RandomSource untouched(7);
  EXPECT_EQ(random.Roll(1000), untouched.Roll(1000));
}

TEST(ScriptRunnerTest, AMalformedGameStepEndsThePlayWithItsLine) {
  const char* const lines[] = {"rolls:",   "rolls: 3 x", "rolls: 2.5", "clock: 300",
                               "clock: +", "clock: +-5", "clock: +abc"};
  for (const char* line : lines) {
    RandomSource random(7);
    QtClock clock;
    clock.StandAt(100);
    const Finish finish = Play({"rolls: 4", line}, random, clock);
    EXPECT_EQ(finish.code, 1) << line;
    EXPECT_TRUE(finish.message.startsWith("script line 2: ")) << finish.message.toStdString();
    EXPECT_EQ(clock.SecondsSinceMidnight(), 100) << line;
  }
}

// A window that notes the keys it reads.
class KeyLog : public QDialog {
 public:
  QString keys;
  std::function<void()> onKey;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    keys += event->text();
    if (onKey) onKey();
  }
};

// A loaded machine: A's handler is slow, then opens a message a moment later
// on a timer. The next key is the message's, not the window's underneath:
// the runner's pause must count from when A was handled, not from when it
// was posted.
TEST(ScriptRunnerTest, TheNextKeyWaitsForTheMessageASlowKeyOpens) {
  KeyLog main;
  KeyLog message;
  message.setModal(true);
  message.onKey = [&] { message.accept(); };
  main.onKey = [&] {
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 150) {
    }
    QTimer::singleShot(10, &message, [&] {
      QTimer::singleShot(2000, &message, &QDialog::reject);  // never left open
      message.exec();
    });
  };
  main.show();
  main.activateWindow();
  main.setFocus();

  Finish finish;
  QEventLoop loop;
  ScriptRunner runner(
      {"a", "b"}, [&]() -> QWidget* { return &main; },
      [&](int code, const QString& text) {
        finish = {code, text};
        loop.quit();
      });
  runner.Start(0);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  // The message may still be open when the script ends; its own timer closes it.
  while (message.isVisible()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  EXPECT_EQ(finish.code, 0) << finish.message.toStdString();
  EXPECT_EQ(main.keys, "a");
  EXPECT_EQ(message.keys, "b");
}

}  // namespace
}  // namespace qz
