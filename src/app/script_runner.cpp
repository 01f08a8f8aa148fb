#include "app/script_runner.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <vector>

#include "app/qt_ports.h"
#include "core/random_source.h"

namespace qz {

// The pause before the next step, counted from the moment the keys of this
// one have been handled: what the keys set off at once (a message opened on
// a zero timer, a place redrawn) comes first, however slow the machine.
static constexpr int kStepDelayMs = 40;

ScriptRunner::ScriptRunner(QStringList lines, std::function<QWidget*()> mainWindow,
                           std::function<void(int, const QString&)> finish, QObject* parent)
    : QObject(parent),
      lines_(std::move(lines)),
      mainWindow_(std::move(mainWindow)),
      finish_(std::move(finish)) {}

bool ScriptRunner::Load(const QString& path, QStringList& lines, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = "cannot read the script " + path + ": " + file.errorString();
    return false;
  }
  lines = QString::fromUtf8(file.readAll()).split('\n');
  for (QString& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return true;
}

void ScriptRunner::Start(int firstDelayMs) {
  QTimer::singleShot(firstDelayMs, this, &ScriptRunner::Step);
}

int ScriptKey(const QString& name) {
  static const struct {
    const char* name;
    int key;
  } kKeys[] = {{"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
               {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
               {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Return},
               {"Escape", Qt::Key_Escape}, {"Esc", Qt::Key_Escape},
               {"Backspace", Qt::Key_Backspace}, {"Space", Qt::Key_Space},
               {"Control", Qt::Key_Control}, {"Ctrl", Qt::Key_Control},
               {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
               {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
               {"Tab", Qt::Key_Tab},       {"Delete", Qt::Key_Delete},
               {"Shift", Qt::Key_Shift}};
  for (const auto& k : kKeys) {
    if (name == k.name) return k.key;
  }
  QKeySequence sequence = QKeySequence::fromString(name);
  if (name.size() > 1 && sequence.count() == 1) {
    int key = sequence[0].key();
    if (key != Qt::Key_unknown && (sequence[0].keyboardModifiers() == Qt::NoModifier)) return key;
  }
  return 0;
}

QWidget* ScriptRunner::Target() const {
  QWidget* window = QApplication::activeModalWidget();
  if (!window) window = QApplication::activeWindow();
  if (!window) {
    // Offscreen windows are not always activated: take the topmost shown one.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
      if (w->isVisible() && w->isWindow()) window = w;
    }
  }
  if (!window) return nullptr;
  QWidget* focus = window->focusWidget();
  return focus && focus->isVisible() ? focus : window;
}

// Posted, not sent: a key that opens a modal dialog must not block the
// script, whose next step then runs inside the dialog's own event loop.
static void PostKey(QWidget* target, int key, const QString& text) {
  Qt::KeyboardModifiers modifiers = key == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier;
  QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

static int KeyOfCharacter(QChar ch) {
  if (ch.isLetter() && ch.unicode() < 128) return Qt::Key_A + (ch.toUpper().unicode() - 'A');
  if (ch.isDigit() && ch.unicode() < 128) return Qt::Key_0 + (ch.unicode() - '0');
  if (ch == ' ') return Qt::Key_Space;
  return ch.unicode() < 128 ? static_cast<int>(ch.unicode()) : static_cast<int>(Qt::Key_unknown);
}

bool ScriptRunner::FeedRolls(const QString& numbers, QString& error) {
  if (!random_) {
    error = "no dice to feed";
    return false;
  }
  std::vector<int32_t> rolls;
  for (const QString& word : numbers.split(' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    rolls.push_back(word.toInt(&ok));
    if (!ok) {
      error = "rolls: takes whole numbers, not \"" + word + "\"";
      return false;
    }
  }
  if (rolls.empty()) {
    error = "rolls: needs at least one number";
    return false;
  }
  random_->FeedRolls(rolls);
  return true;
}

bool ScriptRunner::AdvanceClock(const QString& seconds, QString& error) {
  if (!clock_) {
    error = "no clock to advance";
    return false;
  }
  bool ok = seconds.startsWith('+');
  const double value = ok ? seconds.mid(1).toDouble(&ok) : 0;
  if (!ok || !std::isfinite(value) || value < 0) {
    error = "clock: takes +SECONDS, not \"" + seconds + "\"";
    return false;
  }
  clock_->Advance(value);
  return true;
}

bool ScriptRunner::RunLine(const QString& raw, QString& error) {
  QString line = raw.trimmed();
  if (line.isEmpty() || line.startsWith('#')) return true;
  // Steps on the game itself, taken at once, whatever window is up.
  if (line.startsWith("rolls:")) return FeedRolls(line.mid(6).simplified(), error);
  if (line.startsWith("clock:")) return AdvanceClock(line.mid(6).trimmed(), error);
  if (line.startsWith("shot:") || line.startsWith("window:")) {
    QWidget* main = mainWindow_ ? mainWindow_() : nullptr;
    // window: the window on top, a modal one when it is open.
    if (line.startsWith("window:")) {
      if (QWidget* modal = QApplication::activeModalWidget()) main = modal;
    }
    if (!main) {
      error = "no main window to take a picture of";
      return false;
    }
    QString path = line.mid(line.indexOf(':') + 1).trimmed();
    if (!main->grab().save(path)) {
      error = "cannot save the picture " + path;
      return false;
    }
    return true;
  }
  QWidget* target = Target();
  if (!target) {
    error = "no window takes the step";
    return false;
  }
  postedKeys_ = true;
  if (raw.trimmed().startsWith("text:")) {
    QString text = raw.mid(raw.indexOf("text:") + 5);
    for (QChar ch : text) PostKey(target, KeyOfCharacter(ch), QString(ch));
    return true;
  }
  if (line.size() == 1) {
    PostKey(target, KeyOfCharacter(line[0]), line);
    return true;
  }
  int key = ScriptKey(line);
  if (key == 0) {
    error = "unknown key \"" + line + "\"";
    return false;
  }
  QString text;
  if (key == Qt::Key_Return) text = "\r";
  if (key == Qt::Key_Escape) text = QString(QChar(27));
  if (key == Qt::Key_Backspace) text = QString(QChar(8));
  if (key == Qt::Key_Space) text = " ";
  PostKey(target, key, text);
  return true;
}

void ScriptRunner::Step() {
  if (next_ >= lines_.size()) {
    finish_(0, {});
    return;
  }
  int number = next_ + 1;
  QString error;
  postedKeys_ = false;
  if (!RunLine(lines_[next_++], error)) {
    finish_(1, QString("script line %1: %2").arg(number).arg(error));
    return;
  }
  if (!postedKeys_) {
    QTimer::singleShot(kStepDelayMs, this, &ScriptRunner::Step);
    return;
  }
  // Queued behind the keys: it runs once they have been handled, or inside
  // the modal loop a key opened, so the pause starts after their work.
  QMetaObject::invokeMethod(
      this, [this] { QTimer::singleShot(kStepDelayMs, this, &ScriptRunner::Step); },
      Qt::QueuedConnection);
}

}  // namespace qz
