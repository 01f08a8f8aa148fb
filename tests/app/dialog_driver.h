#pragma once
// Drives the game's modal windows from inside their own event loop: the steps
// run once the window is up. A window still open after a while is closed, so
// that a failing test reports instead of hanging the suite.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/fonts.h"

namespace qz::testing {

class DialogDriver {
 public:
  using Steps = std::function<void(QDialog& modal)>;

  DialogDriver() {
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "the window " << modal->objectName().toStdString() << " was still open";
        modal->done(QDialog::Rejected);
      }
    });
    watchdog_.start(10000);
  }

  // The steps run against the next modal window that comes up.
  void WhenShown(Steps steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(modal, nullptr) << "no modal window came up";
      steps(*modal);
    });
  }

 private:
  QTimer watchdog_;
};

// Where a key press of the player lands: the focus widget of the window.
inline QWidget* KeyTarget(QDialog& modal) {
  QWidget* focus = modal.focusWidget();
  return focus ? focus : &modal;
}

inline void Press(QDialog& modal, Qt::Key key) { QTest::keyClick(KeyTarget(modal), key); }

// Text the way an input method commits it: one character per key event, with
// no key code (QTest::keyClicks takes ASCII only).
inline void Type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// With QZ_SHOTS_DIR set, saves a picture of the window as it appears on the
// screen (clipped to its shape, on grey) under that folder.
inline void SaveShot(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("QZ_SHOTS_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QPixmap shot(window.size());
  shot.fill(QColor(96, 96, 96));
  {
    QPainter painter(&shot);
    if (!window.mask().isEmpty()) painter.setClipRegion(window.mask());
    painter.drawPixmap(0, 0, window.grab());
  }
  EXPECT_TRUE(shot.save(folder + "/" + name)) << name.toStdString();
}

// The dialogs are drawn with the game's Japanese font.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { UseJapaneseFonts(); }
};

}  // namespace qz::testing
