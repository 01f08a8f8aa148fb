#pragma once
// Where the game's windows go: over the main window, never hanging off it.
// A window wants a size; it gets that size, or the room the main window
// leaves when that is smaller, and sits centred over the main window.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace qz {

// The window a dialog sits over: the game's main window while it shows
// (whatever the dialog's owner), else the owner's window; null for neither.
const QWidget* HostWindow(const QWidget& dialog);

// The area a dialog may cover, in screen coordinates: the host's client area
// less a margin, or the screen's available area when there is no host.
QRect RoomFor(const QWidget& dialog);

// The wanted size, no larger than the room.
QSize FitSize(QSize wanted, QSize room);

// Centres the dialog over its room, then keeps it on the screen.
void PlaceOverHost(QWidget& dialog);

// Lines for a label as wide as width: each line longer than that is cut,
// with an ellipsis, rather than run over the label's frame.
QString ElideLines(const QStringList& lines, const QFont& font, int width);

// Geometry and type sizes of a window laid out for one size and shown at
// another: lengths scale with the window, type with the smaller of the two
// factors so that text keeps fitting where it did.
class LayoutScale {
 public:
  LayoutScale(QSize designed, QSize actual);
  int X(double x) const;
  int Y(double y) const;
  QRect Rect(double x, double y, double width, double height) const;
  double Points(double points) const;
  // The game's Gothic face at the scaled size of points.
  QFont Gothic(double points) const;

 private:
  double x_;
  double y_;
};

}  // namespace qz
