#pragma once
// ListEx: the menu of every screen. A single column of text lines with a current
// line, painted by the control itself (selection box styles, gradation, a
// background picture), driven by the cursor keys, by access keys (the first
// character of a line) and by the mouse. Screens never move the cursor
// themselves; they react to the signals, chiefly Enter, Click, KeyDown,
// KeyPress and MouseDown.
//
// Properties that default to a system colour report the matching palette role
// until they are set: BackColor the button face, SelectBackColor the highlight,
// SelectForeColor the highlighted text, SelectBorderColor the window frame
// (QPalette::Shadow); ForeColor, Font and SelectionFont follow the container.
// The screens set their own colours.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace qz {

class ListEx : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
  Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
  Q_PROPERTY(QFont SelectionFont READ SelectionFont WRITE SetSelectionFont)
  Q_PROPERTY(QColor SelectBackColor READ SelectBackColor WRITE SetSelectBackColor)
  Q_PROPERTY(QColor SelectForeColor READ SelectForeColor WRITE SetSelectForeColor)
  Q_PROPERTY(QColor SelectBorderColor READ SelectBorderColor WRITE SetSelectBorderColor)
  Q_PROPERTY(int SelectStyle READ SelectStyle WRITE SetSelectStyle)
  Q_PROPERTY(QColor GradationColor READ GradationColor WRITE SetGradationColor)
  Q_PROPERTY(int GradationPoint READ GradationPoint WRITE SetGradationPoint)
  Q_PROPERTY(double ListHeight READ ListHeight WRITE SetListHeight)
  Q_PROPERTY(int ListBorderWidth READ ListBorderWidth WRITE SetListBorderWidth)
  Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
  Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)
  Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool CursorLoop READ CursorLoop WRITE SetCursorLoop)
  Q_PROPERTY(bool AccessKeyOn READ AccessKeyOn WRITE SetAccessKeyOn)
  Q_PROPERTY(bool AccessKeyEnter READ AccessKeyEnter WRITE SetAccessKeyEnter)
  Q_PROPERTY(bool EnterOn READ EnterOn WRITE SetEnterOn)
  Q_PROPERTY(bool Redraw READ Redraw WRITE SetRedraw)
  Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
  Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)
  Q_PROPERTY(bool Tile READ Tile WRITE SetTile)
  Q_PROPERTY(bool Stertch READ Stertch WRITE SetStertch)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QString Text READ Text WRITE SetText)
  Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
  Q_PROPERTY(int ListCount READ ListCount)
  Q_PROPERTY(int NewIndex READ NewIndex)

 public:
  // SelectStyle: the shape of the mark on the current line.
  static constexpr int kSelectBox = 0;        // filled rectangle with an outline
  static constexpr int kSelectRounded = 1;    // the same with rounded corners
  static constexpr int kSelectGradation = 2;  // horizontal gradation, no outline
  static constexpr int kSelectShadow = 3;     // box with a drop shadow
  // Alignment of the lines.
  static constexpr int kAlignLeft = 0;
  static constexpr int kAlignRight = 1;
  static constexpr int kAlignCenter = 2;
  // BackStyle.
  static constexpr int kBackOpaque = 0;
  static constexpr int kBackTransparent = 6;  // whatever lies behind shows through
  static constexpr int kBackPicture = 7;

  explicit ListEx(QWidget* parent = nullptr);

  // Lines. AddItem appends when index < 1 or index >= ListCount; otherwise index
  // is a 1-based position and the new line takes position index - 1.
  void AddItem(const QString& item, int index = 0);
  // Each item with AddItem's rule and the same index (so inserted items end up
  // in reverse order), painted once at the end.
  void AddItems(int index, const QStringList& items);
  // Out-of-range indexes are ignored. Removing any line while the last line is
  // current leaves no current line (-1).
  void RemoveItem(int index);
  void Clear();
  void Refresh();

  // Out-of-range reads give "" and 0; out-of-range writes are ignored.
  QString List(int index) const;
  void SetList(int index, const QString& text);
  int32_t ItemData(int index) const;
  void SetItemData(int index, int32_t value);

  // The first line whose first character is the key's code (letters are
  // their upper-case codes); -1 when none is.
  int FindAccessKey(int keyCode) const;

  int ListIndex() const { return listIndex_; }
  // Values >= ListCount are ignored, negative ones kept; either way the control
  // repaints and raises Click.
  void SetListIndex(int index);
  int ListCount() const { return static_cast<int>(items_.size()); }
  int NewIndex() const { return newIndex_; }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // A free value kept with the control; it has nothing to do with the lines.
  QString Text() const { return text_; }
  void SetText(const QString& text) { text_ = text; }

  QColor BackColor() const;
  void SetBackColor(const QColor& color);
  QColor ForeColor() const;
  void SetForeColor(const QColor& color);
  QFont SelectionFont() const;
  void SetSelectionFont(const QFont& font);
  QColor SelectBackColor() const;
  void SetSelectBackColor(const QColor& color);
  QColor SelectForeColor() const;
  void SetSelectForeColor(const QColor& color);
  QColor SelectBorderColor() const;
  void SetSelectBorderColor(const QColor& color);
  int SelectStyle() const { return selectStyle_; }
  void SetSelectStyle(int style);  // 0..3; other values are ignored
  QColor GradationColor() const { return gradationColor_; }
  void SetGradationColor(const QColor& color);
  // The stored form 0x00BBGGRR; values above 0xFFFFFF (system colours included)
  // become white.
  void SetGradationColorValue(uint32_t value);
  int GradationPoint() const { return gradationPoint_; }
  void SetGradationPoint(int percent);
  double ListHeight() const { return listHeight_; }
  void SetListHeight(double extra);
  // ListBorderWidth, BorderWidth and Indent keep to -32767..32767 pixels; values
  // beyond are taken as the nearest end.
  int ListBorderWidth() const { return listBorderWidth_; }
  void SetListBorderWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  int Indent() const { return indent_; }
  void SetIndent(int pixels);
  QColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(const QColor& color);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);  // 0..2; other values are ignored
  bool CursorLoop() const { return cursorLoop_; }
  void SetCursorLoop(bool on) { cursorLoop_ = on; }
  bool AccessKeyOn() const { return accessKeyOn_; }
  void SetAccessKeyOn(bool on) { accessKeyOn_ = on; }
  bool AccessKeyEnter() const { return accessKeyEnter_; }
  void SetAccessKeyEnter(bool on) { accessKeyEnter_ = on; }
  bool EnterOn() const { return enterOn_; }
  void SetEnterOn(bool on) { enterOn_ = on; }
  // While false the control keeps showing what it showed last.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);
  int BackStyle() const { return backStyle_; }
  void SetBackStyle(int style);  // 0, 6 or 7; other values are ignored
  QPixmap Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  bool Tile() const { return tile_; }
  void SetTile(bool on);
  // Stretch the picture to the control; wins over Tile.
  bool Stertch() const { return stertch_; }
  void SetStertch(bool on);

  // Layout, from the current font and size. The font height is the font's size
  // in pixels; the row pitch adds ListHeight.
  double FontHeight() const;
  double RowPitch() const { return FontHeight() + listHeight_; }
  int FirstRowTop() const;
  // Lines that fit below the first row top (never more than ListCount).
  int VisibleRows() const;
  // The first line shown: the view scrolls so that the current line is on screen.
  int TopIndex() const;

 signals:
  void Enter();
  void Click();
  void DblClick();
  // Raised before the control acts on the key. keyCode is a reference: a handler
  // connected directly (the default within the UI thread) may change it, and the
  // control then acts on the changed code. Never connect it queued.
  void KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
  void KeyPress(int keyAscii);
  void KeyUp(int keyCode, Qt::KeyboardModifiers shift);
  // x and y in pixels from the control's top left. MouseDown and MouseUp carry the
  // button that changed, MouseMove the buttons held. A left click raises MouseDown,
  // MouseUp, Click; a double click raises MouseDown, MouseUp, Click for its first
  // press and DblClick, MouseUp for its second (which raises no MouseDown).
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
  void InsertItem(const QString& item, int index);
  void HandleKey(int keyCode);
  void RenderFrame(QPainter& painter);
  void DrawBackground(QPainter& painter);
  // The line as drawn: cut with an ellipsis when it is wider than the control.
  QString Fitted(const QString& line, const QFontMetricsF& metrics) const;
  void DrawLine(QPainter& painter, const QString& line, double top, bool selected);
  void DrawSelection(QPainter& painter, double top);

  std::vector<QString> items_;
  std::vector<int32_t> itemData_;
  int listIndex_ = 0;
  int newIndex_ = 0;
  QString caption_;
  QString text_ = QStringLiteral("0");

  std::optional<QColor> backColor_;
  std::optional<QColor> foreColor_;
  std::optional<QFont> selectionFont_;
  std::optional<QColor> selectBackColor_;
  std::optional<QColor> selectForeColor_;
  std::optional<QColor> selectBorderColor_;
  int selectStyle_ = kSelectBox;
  QColor gradationColor_{Qt::black};
  int gradationPoint_ = 0;
  double listHeight_ = 0;
  int listBorderWidth_ = 1;
  int borderWidth_ = 1;
  int borderStyle_ = 0;
  int indent_ = 2;
  QColor shadowColor_{Qt::black};
  int alignment_ = kAlignLeft;
  bool cursorLoop_ = false;
  bool accessKeyOn_ = true;
  bool accessKeyEnter_ = false;
  bool enterOn_ = false;
  bool redraw_ = true;
  int backStyle_ = kBackOpaque;
  QPixmap picture_;
  bool tile_ = false;
  bool stertch_ = false;

  // What was painted last; shown as it is while Redraw is off.
  QPixmap frame_;
  // Set by a double click: the release that ends it must not raise Click.
  bool doubleClickPending_ = false;
};

}  // namespace qz
