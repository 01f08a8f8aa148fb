/*
 * Finds the window a dialog should sit over, fits and centres dialogs inside that window's client
 * area, and scales a layout drawn for one size to the size a window really gets. RoomFor builds on
 * HostWindow, FitSize and PlaceOverHost both take RoomFor's rectangle, and LayoutScale turns
 * designed coordinates and point sizes into shown ones.
 */
#include "app/dialog_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/fonts.h"
#include "app/main_window.h"

namespace qz {

namespace {

// The main window's edge stays in sight around a dialog.
constexpr int kMargin = 8;
// Type smaller than this is not read; a window shrunk further cuts its texts.
constexpr double kSmallestTypeScale = 0.6;

// Falls back to the primary screen when the widget has none; with no screen at all the result is
// an empty rectangle, which PlaceOverHost takes as nothing to keep the dialog on.
QRect ScreenArea(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

const QWidget* HostWindow(const QWidget& dialog) {
  // A visible MainWindow among the top-level widgets wins over the dialog's own parent; the dialog
  // itself is skipped.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &dialog && qobject_cast<const MainWindow*>(window) != nullptr &&
        window->isVisible()) {
      return window;
    }
  }
  const QWidget* owner = dialog.parentWidget();
  return owner != nullptr ? owner->window() : nullptr;
}

QRect RoomFor(const QWidget& dialog) {
  const QWidget* host = HostWindow(dialog);
  if (host == nullptr) return ScreenArea(dialog);
  // The host's client area in screen coordinates, frame excluded: a host whose client corner is at
  // (100, 50) with size 800x600 gives a room of (108, 58) and 784x584.
  const QRect client(host->mapToGlobal(QPoint(0, 0)), host->size());
  return client.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QSize FitSize(QSize wanted, QSize room) {
  // Each side stays at least 1, so an empty room still yields a usable size.
  return QSize(std::max(1, std::min(wanted.width(), room.width())),
               std::max(1, std::min(wanted.height(), room.height())));
}

void PlaceOverHost(QWidget& dialog) {
  const QRect room = RoomFor(dialog);
  // A window's position is that of its frame.
  QRect placed(QPoint(0, 0), dialog.frameGeometry().size());
  placed.moveCenter(room.center());
  // On the screen first: a host partly off the screen must not take its
  // dialogs along.
  const QRect screen = ScreenArea(dialog);
  if (!screen.isEmpty()) {
    // The max keeps the clamp range valid for a dialog wider than the screen: its left edge then
    // stays at the screen's left. On a screen from 0 to 1919, a 600-wide dialog may start anywhere
    // from 0 to 1320.
    placed.moveLeft(std::clamp(placed.left(), screen.left(),
                               std::max(screen.left(), screen.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), screen.top(),
                              std::max(screen.top(), screen.bottom() - placed.height() + 1)));
  }
  dialog.move(placed.topLeft());
}

QString ElideLines(const QStringList& lines, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  QStringList cut;
  for (const QString& line : lines) cut << metrics.elidedText(line, Qt::ElideRight, width);
  return cut.join('\n');
}

LayoutScale::LayoutScale(QSize designed, QSize actual)
    : x_(designed.width() > 0 ? static_cast<double>(actual.width()) / designed.width() : 1.0),
      y_(designed.height() > 0 ? static_cast<double>(actual.height()) / designed.height() : 1.0) {}

int LayoutScale::X(double x) const { return static_cast<int>(std::lround(x * x_)); }
int LayoutScale::Y(double y) const { return static_cast<int>(std::lround(y * y_)); }

QRect LayoutScale::Rect(double x, double y, double width, double height) const {
  // Sizes come from the rounded far edge less the rounded near edge, so rectangles that touch in
  // the design still touch: at factor 1.5, x 1 and width 1 give X(1) = 2 and X(2) = 3, a width of
  // 1.
  return QRect(X(x), Y(y), X(x + width) - X(x), Y(y + height) - Y(y));
}

double LayoutScale::Points(double points) const {
  // The factor never goes above 1 or below 0.6: factors 0.5 and 0.8 give 0.6, factors 1.2 and 1.3
  // give 1.0.
  return points * std::max(kSmallestTypeScale, std::min({x_, y_, 1.0}));
}

QFont LayoutScale::Gothic(double points) const {
  QFont font = GothicFont(12);
  font.setPointSizeF(Points(points));
  return font;
}

}  // namespace qz
