/*
 * Paints a bordered, optionally hatched shape with a multi-line caption, and turns Qt's key and
 * mouse events into the control's own signals. Every setter stores its value and calls update(),
 * so the next paintEvent picks the change up. ShapeBounds, CornerRadii, ShapePath and
 * CaptionOrigin are all worked out afresh from the current size, shape_ and borderWidth_, so no
 * geometry is cached. Key signals go out only while the panel itself has focus. A press and
 * release pair yields Click, except for the release that follows a double click.
 */
#include "controls/panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "controls/color_value.h"
#include "controls/key_codes.h"

namespace qz {
namespace {

// The corner ellipse of a rounded shape is a quarter of its shorter side across,
// so a dialog-sized panel sits inside the dialog's own rounded window.
constexpr double kCornerFraction = 1.0 / 8;
// The caption keeps this far from the border.
constexpr double kCaptionMargin = 2;

// Maps the FillStyle number to a Qt brush. 1 (transparent) and any unknown value give NoBrush,
// though paintEvent skips the fill for 1 before it gets here.
Qt::BrushStyle FillBrushStyle(int fillStyle) {
  switch (fillStyle) {
    case 0:
      return Qt::SolidPattern;
    case 2:
      return Qt::HorPattern;
    case 3:
      return Qt::VerPattern;
    case 4:
      return Qt::BDiagPattern;  // upward diagonal
    case 5:
      return Qt::FDiagPattern;  // downward diagonal
    case 6:
      return Qt::CrossPattern;
    case 7:
      return Qt::DiagCrossPattern;
    default:
      return Qt::NoBrush;
  }
}

int Rounded(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
}

}  // namespace

Panel::Panel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Tracking makes mouseMoveEvent run, and MouseMove fire, even while no button is held.
  setMouseTracking(true);
}

QColor Panel::BackColor() const {
  // An unset colour follows the palette, so a palette change recolours the panel until
  // SetBackColor pins a colour.
  return backColor_.value_or(palette().color(SystemColorRole(kSystemWindowBackground)));
}
void Panel::SetBackColor(const QColor& color) {
  backColor_ = color;
  update();
}
void Panel::SetBackStyle(int style) {
  if (style != kBackTransparent && style != kBackOpaque) return;
  backStyle_ = style;
  update();
}
void Panel::SetBorderWidth(int width) {
  // Zero is accepted and means no stroke; ShapePath's inset then drops to zero as well.
  if (width < 0) return;
  borderWidth_ = width;
  update();
}
void Panel::SetShape(int shape) {
  // The range check relies on the shape constants being the consecutive values 0..5.
  if (shape < kShapeRectangle || shape > kShapeRoundedSquare) return;
  shape_ = shape;
  update();
}
void Panel::SetFillColor(const QColor& color) {
  fillColor_ = color;
  update();
}
void Panel::SetFillStyle(int style) {
  // The accepted range 0..7 matches the cases handled in FillBrushStyle.
  if (style < kFillSolid || style > kFillDiagonalCross) return;
  fillStyle_ = style;
  update();
}
void Panel::SetBorderColor(const QColor& color) {
  borderColor_ = color;
  update();
}
QColor Panel::ForeColor() const {
  return foreColor_.value_or(palette().color(SystemColorRole(kSystemButtonText)));
}
void Panel::SetForeColor(const QColor& color) {
  foreColor_ = color;
  update();
}
void Panel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

// ---- Geometry ----

QRectF Panel::ShapeBounds() const {
  const QRectF whole(rect());
  if (shape_ != kShapeSquare && shape_ != kShapeCircle && shape_ != kShapeRoundedSquare) {
    return whole;
  }
  // For a 200x100 control with a square shape: side 100, centred on (100,50), so the square spans
  // x 50..150 and y 0..100.
  const double side = std::min(whole.width(), whole.height());
  QRectF square(0, 0, side, side);
  square.moveCenter(whole.center());
  return square;
}

QSizeF Panel::CornerRadii() const {
  const QRectF bounds = ShapeBounds();
  switch (shape_) {
    case kShapeOval:
    case kShapeCircle:
      // ShapePath draws ovals with addEllipse, so these half-size radii only matter to
      // CaptionOrigin.
      return {bounds.width() / 2, bounds.height() / 2};
    case kShapeRoundedRectangle:
    case kShapeRoundedSquare: {
      // A 200x100 rounded rectangle gets radius 100 / 8 = 12.5 on both axes.
      const double radius = std::min(bounds.width(), bounds.height()) * kCornerFraction;
      return {radius, radius};
    }
    default:
      return {0, 0};
  }
}

QPainterPath Panel::ShapePath() const {
  // The border is drawn inside the bounds, so it is never cut off at the edge.
  const double inset = borderWidth_ / 2.0;
  // A 3-pixel border insets the path by 1.5 on each side. The pen's centre line then runs 1.5
  // inside the edge, and its outer half ends exactly at the edge.
  const QRectF bounds = ShapeBounds().adjusted(inset, inset, -inset, -inset);
  const QSizeF radii = CornerRadii();
  QPainterPath path;
  if (shape_ == kShapeOval || shape_ == kShapeCircle) {
    path.addEllipse(bounds);
  } else if (radii.width() > 0) {
    // The radii are taken from the bounds before the inset, in Qt's default absolute units.
    path.addRoundedRect(bounds, radii.width(), radii.height());
  } else {
    path.addRect(bounds);
  }
  return path;
}

QPointF Panel::CaptionOrigin() const {
  // The 45-degree point of the corner curve: left of it and above it the
  // caption would poke out of the shape.
  const double clearOfCurve = 1 - 1 / std::sqrt(2.0);
  const QRectF bounds = ShapeBounds();
  const QSizeF radii = CornerRadii();
  return bounds.topLeft() + QPointF(radii.width() * clearOfCurve + borderWidth_ + kCaptionMargin,
                                    radii.height() * clearOfCurve + borderWidth_ + kCaptionMargin);
}

// ---- Painting ----

void Panel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole control is painted BackColor first, including the corners outside the shape. This
  // happens before antialiasing is turned on.
  painter.fillRect(rect(), BackColor());
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = ShapePath();
  if (backStyle_ == kBackOpaque) {
    // Opaque covers the BackColor inside the shape with the palette's window colour. The hatch and
    // then the border are drawn over it, in that order.
    painter.fillPath(path, palette().color(SystemColorRole(kSystemWindowBackground)));
  }
  if (fillStyle_ != kFillTransparent) {
    painter.fillPath(path, QBrush(fillColor_, FillBrushStyle(fillStyle_)));
  }
  if (borderWidth_ > 0) {
    // Square caps and miter joins keep the corners of rectangular shapes sharp.
    painter.strokePath(
        path, QPen(borderColor_, borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  }
  if (caption_.isEmpty()) return;
  QString text = caption_;
  // "\r\n" must be folded first so it becomes one break rather than two. For example, "a\r\nb\rc"
  // becomes "a\nb\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  painter.setFont(font());
  painter.setPen(ForeColor());
  const QPointF origin = CaptionOrigin();
  // The text box runs from the origin to the control's bottom-right and is at least 1x1 when the
  // origin lies past the edge. TextDontClip lets longer lines spill beyond it.
  painter.drawText(QRectF(origin, QSizeF(std::max(width() - origin.x(), 1.0),
                                         std::max(height() - origin.y(), 1.0))),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// ---- Input ----

void Panel::keyPressEvent(QKeyEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  // A slot connected to KeyDown may delete the panel. The QPointer then becomes null, and the
  // early return keeps KeyPress from firing on a destroyed object.
  const QPointer<Panel> alive(this);
  emit KeyDown(KeyCodeOf(*event), event->modifiers());
  if (!alive) return;
  const int keyAscii = KeyAsciiOf(*event);
  // KeyDown has already been sent; KeyPress follows only when KeyAsciiOf gives a nonzero code.
  if (keyAscii != 0) emit KeyPress(keyAscii);
}

void Panel::keyReleaseEvent(QKeyEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  // Auto-repeat releases are skipped, so a held key raises one KeyUp at the real release. Its
  // repeated presses still each raise KeyDown.
  if (!event->isAutoRepeat()) emit KeyUp(KeyCodeOf(*event), event->modifiers());
}

void Panel::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button(), event->modifiers(), Rounded(event->position().x()),
                 Rounded(event->position().y()));
}

void Panel::mouseMoveEvent(QMouseEvent* event) {
  // A move has no single button of its own, so it passes every button held (buttons()). The press
  // and release pass only the button that changed.
  emit MouseMove(event->buttons(), event->modifiers(), Rounded(event->position().x()),
                 Rounded(event->position().y()));
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
  const QPointer<Panel> alive(this);
  const QPointF position = event->position();
  emit MouseUp(event->button(), event->modifiers(), Rounded(position.x()), Rounded(position.y()));
  // Same guard as in keyPressEvent: a MouseUp slot may have destroyed the panel.
  if (!alive) return;
  // The release that ends a double click only clears the flag. The sequence therefore gives Click,
  // then DblClick, and no second Click.
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    return;
  }
  // Click needs the left button, released inside the control; dragging off before releasing
  // cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(position.toPoint())) emit Click();
}

void Panel::mouseDoubleClickEvent(QMouseEvent*) {
  doubleClickPending_ = true;
  emit DblClick();
}

}  // namespace qz
