#include "controls/list_ex.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/color_value.h"
#include "controls/key_codes.h"

namespace qz {
namespace {

// Pixel arithmetic rounds halves to even, as the stored layouts were computed.
// Sizes from broken properties (NaN, huge) must not turn into undefined casts.
int RoundToInt(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(value, -1e9, 1e9)));
}

// Widths and the indent are kept within this many pixels either way: far beyond
// any control, and far enough from the int limits that the layout and painting
// arithmetic on them cannot overflow.
constexpr int kMaxPixels = 32767;

int ClampPixels(int pixels) { return std::clamp(pixels, -kMaxPixels, kMaxPixels); }

constexpr double kCornerRadius = 5;  // 10 x 10 corner ellipses
constexpr double kShadowOffset = 5;

}  // namespace

ListEx::ListEx(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Mouse moves are reported without a button held, like any other surface.
  setMouseTracking(true);
}

// ---- Lines ----

void ListEx::InsertItem(const QString& item, int index) {
  const int count = ListCount();
  const int position = (index < 1 || index >= count) ? count : index - 1;
  items_.insert(items_.begin() + position, item);
  itemData_.insert(itemData_.begin() + position, 0);
  newIndex_ = position;
}

void ListEx::AddItem(const QString& item, int index) {
  InsertItem(item, index);
  update();
}

void ListEx::AddItems(int index, const QStringList& items) {
  for (const QString& item : items) InsertItem(item, index);
  update();
}

void ListEx::RemoveItem(int index) {
  const int count = ListCount();
  if (index < 0 || index >= count) return;
  // Decided before the removal and whichever line goes: a current last line
  // would otherwise point past the end.
  const bool lastLineWasCurrent = count == static_cast<int64_t>(listIndex_) + 1;
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  if (lastLineWasCurrent) listIndex_ = -1;
  update();
}

void ListEx::Clear() {
  items_.clear();
  itemData_.clear();
  listIndex_ = -1;
  update();
}

void ListEx::Refresh() { update(); }

QString ListEx::List(int index) const {
  if (index < 0 || index >= ListCount()) return {};
  return items_[static_cast<size_t>(index)];
}

void ListEx::SetList(int index, const QString& text) {
  if (index < 0 || index >= ListCount()) return;
  items_[static_cast<size_t>(index)] = text;
  update();
}

int32_t ListEx::ItemData(int index) const {
  if (index < 0 || index >= ListCount()) return 0;
  return itemData_[static_cast<size_t>(index)];
}

void ListEx::SetItemData(int index, int32_t value) {
  if (index < 0 || index >= ListCount()) return;
  itemData_[static_cast<size_t>(index)] = value;
}

void ListEx::SetListIndex(int index) {
  if (index < ListCount()) listIndex_ = index;
  update();
  emit Click();
}

void ListEx::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

// ---- Appearance ----

QColor ListEx::BackColor() const {
  return backColor_.value_or(palette().color(SystemColorRole(kSystemButtonFace)));
}
void ListEx::SetBackColor(const QColor& color) {
  backColor_ = color;
  update();
}
QColor ListEx::ForeColor() const {
  return foreColor_.value_or(palette().color(QPalette::WindowText));
}
void ListEx::SetForeColor(const QColor& color) {
  foreColor_ = color;
  update();
}
QFont ListEx::SelectionFont() const { return selectionFont_.value_or(font()); }
void ListEx::SetSelectionFont(const QFont& font) {
  selectionFont_ = font;
  update();
}
QColor ListEx::SelectBackColor() const {
  return selectBackColor_.value_or(palette().color(SystemColorRole(kSystemHighlight)));
}
void ListEx::SetSelectBackColor(const QColor& color) {
  selectBackColor_ = color;
  update();
}
QColor ListEx::SelectForeColor() const {
  return selectForeColor_.value_or(palette().color(SystemColorRole(kSystemHighlightText)));
}
void ListEx::SetSelectForeColor(const QColor& color) {
  selectForeColor_ = color;
  update();
}
QColor ListEx::SelectBorderColor() const {
  return selectBorderColor_.value_or(palette().color(SystemColorRole(kSystemWindowFrame)));
}
void ListEx::SetSelectBorderColor(const QColor& color) {
  selectBorderColor_ = color;
  update();
}

void ListEx::SetSelectStyle(int style) {
  if (style < kSelectBox || style > kSelectShadow) return;
  selectStyle_ = style;
  update();
}
void ListEx::SetGradationColor(const QColor& color) {
  gradationColor_ = color;
  update();
}
void ListEx::SetGradationColorValue(uint32_t value) {
  SetGradationColor(ColorFromValue(std::min<uint32_t>(value, 0xFFFFFF), palette()));
}
void ListEx::SetGradationPoint(int percent) {
  gradationPoint_ = percent;
  update();
}
void ListEx::SetListHeight(double extra) {
  listHeight_ = std::isfinite(extra) ? extra : 0;
  update();
}
void ListEx::SetListBorderWidth(int width) {
  listBorderWidth_ = ClampPixels(width);
  update();
}
void ListEx::SetBorderWidth(int width) {
  borderWidth_ = ClampPixels(width);
  update();
}
void ListEx::SetBorderStyle(int style) {
  borderStyle_ = style;
  update();
}
void ListEx::SetIndent(int pixels) {
  indent_ = ClampPixels(pixels);
  update();
}
void ListEx::SetShadowColor(const QColor& color) {
  shadowColor_ = color;
  update();
}
void ListEx::SetAlignment(int alignment) {
  if (alignment < kAlignLeft || alignment > kAlignCenter) return;
  alignment_ = alignment;
  update();
}
void ListEx::SetRedraw(bool on) {
  redraw_ = on;
  if (on) update();
}
void ListEx::SetBackStyle(int style) {
  if (style != kBackOpaque && style != kBackTransparent && style != kBackPicture) return;
  backStyle_ = style;
  update();
}
void ListEx::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}
void ListEx::SetTile(bool on) {
  tile_ = on;
  update();
}
void ListEx::SetStertch(bool on) {
  stertch_ = on;
  update();
}

// ---- Layout ----

double ListEx::FontHeight() const {
  const QFont& current = font();
  if (current.pointSizeF() > 0) return current.pointSizeF() * logicalDpiY() / 72.0;
  return std::max(current.pixelSize(), 0);
}

int ListEx::FirstRowTop() const {
  if (caption_.isEmpty()) return borderWidth_ + 1;
  return RoundToInt(FontHeight() + listHeight_ + borderWidth_ + 1);
}

int ListEx::VisibleRows() const {
  const double pitch = RowPitch();
  const int rows = pitch > 0 ? RoundToInt((height() - FirstRowTop()) / pitch) : ListCount();
  return std::clamp(rows, 0, ListCount());
}

int ListEx::TopIndex() const {
  const int rows = VisibleRows();
  return listIndex_ >= rows ? listIndex_ - rows + 1 : 0;
}

// ---- Keys ----

void ListEx::keyPressEvent(QKeyEvent* event) {
  // Every key is the menu's: Enter and Esc must not reach a dialog's default
  // buttons behind the screen's back.
  event->accept();
  const QPointer<ListEx> alive(this);
  int keyCode = KeyCodeOf(*event);
  emit KeyDown(keyCode, event->modifiers());
  if (!alive) return;
  HandleKey(keyCode);
  if (!alive) return;
  const int keyAscii = KeyAsciiOf(*event);
  if (keyAscii != 0) emit KeyPress(keyAscii);
}

void ListEx::HandleKey(int keyCode) {
  const QPointer<ListEx> alive(this);
  const int last = ListCount() - 1;
  const bool empty = last < 0;  // an empty list has no line to move to
  int found = -1;
  switch (keyCode) {
    case kKeyUp:
      if (empty) break;
      if (listIndex_ > 0) {
        --listIndex_;
      } else if (cursorLoop_) {
        listIndex_ = last;
      }
      break;
    case kKeyDown:
      if (empty) break;
      if (listIndex_ < last) {
        ++listIndex_;
      } else if (cursorLoop_) {
        listIndex_ = 0;
      }
      break;
    case kKeyEnd:
      if (!empty) listIndex_ = last;
      break;
    case kKeyHome:
      if (!empty) listIndex_ = 0;
      break;
    case kKeyPageUp: {
      if (empty) break;
      // A page is one line less than the rows shown, so the edge line stays visible.
      const int64_t page = std::max(VisibleRows() - 1, 0);
      if (listIndex_ != 0) {
        listIndex_ = static_cast<int>(std::max<int64_t>(listIndex_ - page, 0));
      } else if (cursorLoop_) {
        listIndex_ = last;
      }
      break;
    }
    case kKeyPageDown: {
      if (empty) break;
      const int64_t page = std::max(VisibleRows() - 1, 0);
      if (listIndex_ == last) {
        if (cursorLoop_) listIndex_ = 0;
      } else {
        listIndex_ = static_cast<int>(std::min<int64_t>(listIndex_ + page, last));
      }
      break;
    }
    case kKeyReturn:
      emit Enter();
      if (alive && enterOn_) emit Click();
      return;
    default:
      if (!accessKeyOn_) return;
      found = FindAccessKey(keyCode);
      if (found >= 0) listIndex_ = found;
      break;
  }
  update();
  if (accessKeyOn_ && accessKeyEnter_ && found >= 0) {
    emit Enter();
    if (!alive) return;
  }
  emit Click();
}

int ListEx::FindAccessKey(int keyCode) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    const QString& line = items_[i];
    if (!line.isEmpty() && line.at(0).unicode() == keyCode) return static_cast<int>(i);
  }
  return -1;
}

void ListEx::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  // A held key repeats its press only; one release ends it.
  if (event->isAutoRepeat()) return;
  emit KeyUp(KeyCodeOf(*event), event->modifiers());
}

// ---- Mouse ----

void ListEx::mousePressEvent(QMouseEvent* event) {
  const QPointF position = event->position();
  const double pitch = RowPitch();
  const int pitchPixels = RoundToInt(pitch);
  const int y = RoundToInt(position.y());
  // The caption takes the first row. Rows count from the top of the control
  // whatever the scrolling, as the menus were laid out never to scroll.
  const int captionRows = caption_.isEmpty() ? 0 : 1;
  if (pitchPixels > 0 && y >= 0 && position.y() < pitch * (ListCount() + captionRows)) {
    // Rounding the pitch can put a press near the bottom one row too far.
    listIndex_ = std::min(y / pitchPixels - captionRows, ListCount() - 1);
  }
  update();
  emit MouseDown(event->button(), event->modifiers(), RoundToInt(position.x()), y);
}

void ListEx::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->buttons(), event->modifiers(), RoundToInt(event->position().x()),
                 RoundToInt(event->position().y()));
}

void ListEx::mouseReleaseEvent(QMouseEvent* event) {
  const QPointer<ListEx> alive(this);
  const QPointF position = event->position();
  emit MouseUp(event->button(), event->modifiers(), RoundToInt(position.x()),
               RoundToInt(position.y()));
  if (!alive) return;
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    return;
  }
  if (event->button() == Qt::LeftButton && rect().contains(position.toPoint())) emit Click();
}

void ListEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double click as this event alone, so it
  // raises no MouseDown; the release that ends it raises no second Click.
  event->accept();
  doubleClickPending_ = true;
  emit DblClick();
}

// ---- Painting ----

void ListEx::paintEvent(QPaintEvent*) {
  if (size().isEmpty()) return;
  if (redraw_) {
    const qreal ratio = devicePixelRatioF();
    frame_ = QPixmap(size() * ratio);
    frame_.setDevicePixelRatio(ratio);
    frame_.fill(Qt::transparent);
    QPainter framePainter(&frame_);
    RenderFrame(framePainter);
  }
  if (frame_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, frame_);
}

void ListEx::RenderFrame(QPainter& painter) {
  DrawBackground(painter);
  if (!caption_.isEmpty()) DrawLine(painter, caption_, borderWidth_ + 1, false);
  const int rows = VisibleRows();
  const int top = TopIndex();
  const double pitch = RowPitch();
  double y = FirstRowTop();
  for (int row = 0; row < rows; ++row) {
    const int index = top + row;
    if (index >= ListCount()) break;
    const bool selected = index == listIndex_;
    if (selected) DrawSelection(painter, y);
    DrawLine(painter, items_[static_cast<size_t>(index)], y, selected);
    y += pitch;
  }
  if (borderStyle_ == 1 && borderWidth_ > 0) {
    const double half = borderWidth_ / 2.0;
    painter.setPen(QPen(ForeColor(), borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }
}

void ListEx::DrawBackground(QPainter& painter) {
  // Transparent: nothing to draw, since Qt paints the container first and this
  // frame keeps the pixels it does not touch.
  if (backStyle_ == kBackTransparent) return;
  painter.fillRect(rect(), BackColor());
  if (backStyle_ != kBackPicture || picture_.isNull()) return;
  if (stertch_) {
    painter.drawPixmap(rect(), picture_);
  } else if (tile_) {
    painter.drawTiledPixmap(rect(), picture_);
  } else {
    painter.drawPixmap(0, 0, picture_);
  }
}

QString ListEx::Fitted(const QString& line, const QFontMetricsF& metrics) const {
  // The indent is kept on both sides, and a drawn border is not written over.
  const int border = borderStyle_ == 1 ? std::max(borderWidth_, 0) : 0;
  const double room = width() - 2.0 * (std::max(indent_, 0) + border);
  if (metrics.horizontalAdvance(line) <= room) return line;
  return metrics.elidedText(line, Qt::ElideRight, std::max(room, 0.0));
}

void ListEx::DrawLine(QPainter& painter, const QString& line, double top, bool selected) {
  const QFont lineFont = selected ? SelectionFont() : font();
  const QFontMetricsF metrics(lineFont, this);
  const QString text = Fitted(line, metrics);
  double x = indent_;
  if (alignment_ == kAlignRight) {
    x = width() - 1 - metrics.horizontalAdvance(text);
  } else if (alignment_ == kAlignCenter) {
    x = (width() - metrics.horizontalAdvance(text)) / 2;
  }
  // The extra spacing of a row goes half above and half below the text, so the
  // text sits in the middle of its selection box.
  const double textTop = top + listHeight_ / 2;
  painter.setFont(lineFont);
  painter.setPen(selected ? SelectForeColor() : ForeColor());
  painter.drawText(QPointF(x, textTop + metrics.ascent()), text);
}

void ListEx::DrawSelection(QPainter& painter, double top) {
  const double pitch = RowPitch();
  const double right = width() - 1 - indent_;
  const QPen outline = listBorderWidth_ > 0 ? QPen(SelectBorderColor(), listBorderWidth_,
                                                   Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                                            : QPen(Qt::NoPen);
  // The outline lies inside the box, so the box keeps its size at any width.
  const double inset = std::max(listBorderWidth_, 0) / 2.0;
  painter.save();
  switch (selectStyle_) {
    case kSelectRounded: {
      const QRectF box(indent_, top, right - indent_ + 1, pitch);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(outline);
      painter.setBrush(SelectBackColor());
      painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kCornerRadius,
                              kCornerRadius);
      break;
    }
    case kSelectGradation: {
      const QRectF box(0, top, right + 1, pitch);
      if (gradationPoint_ <= 0) {
        painter.fillRect(box, gradationColor_);
        break;
      }
      // Past the end point the gradient pads with the end colour.
      QLinearGradient gradient(box.left(), 0, box.left() + box.width() * gradationPoint_ / 100.0,
                               0);
      gradient.setColorAt(0, SelectBackColor());
      gradient.setColorAt(1, gradationColor_);
      painter.fillRect(box, gradient);
      break;
    }
    default: {
      const QRectF box(0, top, right + 1, pitch);
      // The shadow goes first, so the box covers all of it but its offset edges.
      if (selectStyle_ == kSelectShadow) {
        painter.fillRect(box.translated(kShadowOffset, kShadowOffset), shadowColor_);
      }
      painter.fillRect(box, SelectBackColor());
      painter.setPen(outline);
      painter.setBrush(Qt::NoBrush);
      if (listBorderWidth_ > 0) painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
      break;
    }
  }
  painter.restore();
}

}  // namespace qz
