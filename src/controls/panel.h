#pragma once
// Panel: the framed surface that dialogs and screens put their contents on. A
// shape that always fills the control (a rounded rectangle unless told
// otherwise) and a caption at its top left. Child widgets draw over both.
//
// Colours that default to a system colour follow the palette until set:
// BackColor the window background (QPalette::Base), ForeColor the button text.
//
// The panel raises the key signals only while it has the focus itself, and it
// never takes the focus by a click (give it with setFocus()): a click on the
// panel must not pull the focus out of a text box placed on it. Keys that a
// child ignores pass on to the panel's parent. Mouse presses that a child
// ignores (a QLabel does) reach the panel like presses on the panel itself.

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

namespace qz {

class Panel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
  Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
  Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
  Q_PROPERTY(int Shape READ Shape WRITE SetShape)
  Q_PROPERTY(QColor FillColor READ FillColor WRITE SetFillColor)
  Q_PROPERTY(int FillStyle READ FillStyle WRITE SetFillStyle)
  Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  // Shape.
  static constexpr int kShapeRectangle = 0;
  static constexpr int kShapeSquare = 1;
  static constexpr int kShapeOval = 2;
  static constexpr int kShapeCircle = 3;
  static constexpr int kShapeRoundedRectangle = 4;
  static constexpr int kShapeRoundedSquare = 5;
  // BackStyle of the shape: transparent shows the panel's BackColor inside it;
  // opaque fills it with the window background.
  static constexpr int kBackTransparent = 0;
  static constexpr int kBackOpaque = 1;
  // FillStyle of the shape: 2..7 are hatch patterns in FillColor (horizontal,
  // vertical, upward diagonal, downward diagonal, cross, diagonal cross).
  static constexpr int kFillSolid = 0;
  static constexpr int kFillTransparent = 1;
  static constexpr int kFillDiagonalCross = 7;

  explicit Panel(QWidget* parent = nullptr);

  // Out-of-range values of the integer properties are ignored.
  QColor BackColor() const;
  void SetBackColor(const QColor& color);
  int BackStyle() const { return backStyle_; }
  void SetBackStyle(int style);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);  // 0 draws no border
  int Shape() const { return shape_; }
  void SetShape(int shape);
  QColor FillColor() const { return fillColor_; }
  void SetFillColor(const QColor& color);
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int style);
  QColor BorderColor() const { return borderColor_; }
  void SetBorderColor(const QColor& color);
  QColor ForeColor() const;
  void SetForeColor(const QColor& color);
  // Line breaks may be "\n", "\r\n" or "\r".
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  void Refresh() { update(); }

  // The shape's outline in the control's coordinates: the control's rectangle,
  // or the centred square of its shorter side for the square shapes.
  QRectF ShapeBounds() const;
  // Where the caption starts: inside the border, clear of a rounded corner.
  QPointF CaptionOrigin() const;

 signals:
  void Click();
  void DblClick();
  void KeyDown(int keyCode, Qt::KeyboardModifiers shift);
  void KeyPress(int keyAscii);
  void KeyUp(int keyCode, Qt::KeyboardModifiers shift);
  void MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
  void MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
  void MouseUp(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Radii of the corner ellipses: none for rectangles, half the size for ovals.
  QSizeF CornerRadii() const;
  QPainterPath ShapePath() const;

  std::optional<QColor> backColor_;
  int backStyle_ = kBackTransparent;
  int borderWidth_ = 1;
  int shape_ = kShapeRoundedRectangle;
  QColor fillColor_{Qt::red};
  int fillStyle_ = kFillTransparent;
  QColor borderColor_{Qt::red};
  std::optional<QColor> foreColor_;
  QString caption_ = QStringLiteral("Label1");
  bool doubleClickPending_ = false;
};

}  // namespace qz
