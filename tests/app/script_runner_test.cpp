#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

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

}  // namespace
}  // namespace qz
