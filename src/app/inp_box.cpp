/*
 * A frameless dialog with rounded corners that shows a caption panel and a wrapped message, plus a
 * text box in text mode or clickable YES/NO labels in yes/no mode. Prepare sets the mode, texts
 * and visibility, then LayOut places the widgets and shrinks the message font to fit. Run shows
 * the dialog modally and returns the typed text or the answer number. Keys arrive through
 * keyPressEvent, or through the filter on the text box, and both go to HandleKey. showEvent
 * narrows and places the dialog and starts the optional music polling, which hideEvent stops.
 */
#include "app/inp_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <algorithm>

#include "app/dialog_placement.h"
#include "app/fonts.h"
#include "controls/key_codes.h"
#include "controls/panel.h"
#include "core/ui.h"

namespace qz {

// The corner radius is half the diameter; the path is flattened to a polygon because QRegion is
// built from polygons, and FitWidth uses the result as the window mask.
QRegion RoundedRegion(const QRect& rect, int cornerDiameter) {
  QPainterPath path;
  path.addRoundedRect(QRectF(rect), cornerDiameter / 2.0, cornerDiameter / 2.0);
  return QRegion(path.toFillPolygon().toPolygon());
}

void ApplyDialogLook(Panel& panel) {
  panel.SetBackColor(kDialogBackColor);
  panel.SetBorderColor(kDialogBorderColor);
  panel.SetBorderWidth(3);
  panel.SetFillStyle(Panel::kFillTransparent);
  panel.SetForeColor(kDialogCaptionColor);
  panel.setFont(GothicFont(11));
}

QString DialogLabelStyle(const QColor& textColor) {
  return QStringLiteral("QLabel { color: %1; background: transparent; }").arg(textColor.name());
}

namespace {

constexpr int kBaseMessagePoints = 13;
constexpr int kSmallestMessagePoints = 8;
// Inside the panel: the text keeps clear of the rounded corners.
constexpr int kSideMargin = 30;
constexpr int kTopMargin = 24;
constexpr int kBottomMargin = 22;
constexpr int kTextBoxHeight = 32;
constexpr int kAnswerHeight = 26;
constexpr int kAnswerInset = 70;

// CRLF is replaced before lone CR, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
QString WithLineFeeds(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  return result;
}

QLabel* MakeAnswerLabel(const QString& richText, QWidget* parent) {
  auto* label = new QLabel(richText, parent);
  label->setTextFormat(Qt::RichText);
  label->setFont(GothicFont(12));
  label->setStyleSheet(DialogLabelStyle(kDialogAnswerColor));
  label->setCursor(Qt::PointingHandCursor);
  label->adjustSize();
  return label;
}

}  // namespace

InpBox::InpBox(bool withMusicTimer, QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(withMusicTimer ? QStringLiteral("dlgInpBox2") : QStringLiteral("dlgInpBox"));
  setFocusPolicy(Qt::StrongFocus);
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraInpBox_ = new Panel(this);
  fraInpBox_->setObjectName(QStringLiteral("fraInpBox"));
  fraInpBox_->SetCaption(QString());
  ApplyDialogLook(*fraInpBox_);
  // A click on the panel dismisses only message-style boxes; text and yes/no boxes need a real
  // answer.
  connect(fraInpBox_, &Panel::Click, this, [this] {
    if (mode_ != kInpModeText && mode_ != kInpModeYesNo) Close();
  });

  lblMsg_ = new QLabel(fraInpBox_);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
  lblMsg_->setTextFormat(Qt::PlainText);
  lblMsg_->setWordWrap(true);
  lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblMsg_->setStyleSheet(DialogLabelStyle(kDialogTextColor));

  txtMsg_ = new QLineEdit(fraInpBox_);
  txtMsg_->setObjectName(QStringLiteral("txtMsg"));
  txtMsg_->setFont(GothicFont(kBaseMessagePoints));
  txtMsg_->setStyleSheet(QStringLiteral("QLineEdit { background: #05061a; color: %1;"
                                        " border: 1px solid %2; border-radius: 4px;"
                                        " padding: 1px 6px; selection-background-color: #3a4a9a;"
                                        " selection-color: #ffffff; }")
                             .arg(kDialogTextColor.name(), kDialogBorderColor.name()));
  // The filter sees the text box's keys before the line edit does, so Enter and Esc answer the
  // dialog instead of editing.
  txtMsg_->installEventFilter(this);

  // The mnemonic letter is drawn underlined; Alt is no shortcut here.
  lblYes_ = MakeAnswerLabel(QStringLiteral("<u>Y</u>)ES [Enter]"), fraInpBox_);
  lblYes_->setObjectName(QStringLiteral("lblYes"));
  lblYes_->installEventFilter(this);
  lblNo_ = MakeAnswerLabel(QStringLiteral("<u>N</u>)O [ESC or BS]"), fraInpBox_);
  lblNo_->setObjectName(QStringLiteral("lblNo"));
  lblNo_->installEventFilter(this);

  if (withMusicTimer) {
    musicTimer_ = new QTimer(this);
    musicTimer_->setInterval(kMusicPollMs);
    connect(musicTimer_, &QTimer::timeout, this, [this] {
      if (onPoll) onPoll();
    });
  }
  // This must come before Prepare, because LayOut reads the panel's size that FitWidth sets.
  FitWidth(kWindowSize.width());
  Prepare("", "", kInpModeMessage, "");
}

void InpBox::FitWidth(int width) {
  setFixedSize(width, kWindowSize.height());
  // The shape keeps its margins and corners; only its width follows the window's.
  const QRect shape = kShapeRect.adjusted(0, 0, width - kWindowSize.width(), 0);
  setMask(RoundedRegion(shape, kCornerDiameter));
  fraInpBox_->setGeometry(shape);
}

void InpBox::Prepare(const std::string& title, const std::string& message, int16_t mode,
                     const std::string& defaultText) {
  mode_ = mode;
  // Cleared for each use, so Run leaves the caller's dialogResult untouched unless YES or NO was
  // chosen.
  answered_ = false;
  fraInpBox_->SetCaption(WithLineFeeds(title));
  lblMsg_->setText(WithLineFeeds(message));
  txtMsg_->clear();
  const bool text = mode == kInpModeText;
  const bool yesNo = mode == kInpModeYesNo;
  if (text) {
    txtMsg_->setText(QString::fromStdString(defaultText));
    // Preselected, so that typing replaces the default text.
    txtMsg_->selectAll();
  }
  txtMsg_->setVisible(text);
  lblYes_->setVisible(yesNo);
  lblNo_->setVisible(yesNo);
  LayOut();
}

std::string InpBox::Run(const std::string& title, const std::string& message, int16_t mode,
                        const std::string& defaultText, int16_t& dialogResult) {
  Prepare(title, message, mode, defaultText);
  exec();
  if (answered_) dialogResult = answer_;
  // In text mode the typed text is returned and the box emptied; otherwise the number is returned
  // as text, e.g. "-1" after YES, "0" after NO, or the caller's own value when nothing was
  // answered.
  if (mode_ == kInpModeText) {
    std::string typed = txtMsg_->text().toStdString();
    txtMsg_->clear();
    return typed;
  }
  return std::to_string(dialogResult);
}

void InpBox::LayOut() {
  const int width = fraInpBox_->width();
  const int height = fraInpBox_->height();
  int top = kTopMargin;
  // With a caption, the message starts below its last line; e.g. a caption holding one '\n' counts
  // as two lines of the panel font's line spacing, plus 6 pixels.
  if (!fraInpBox_->Caption().isEmpty()) {
    const QFontMetrics captionMetrics(fraInpBox_->font());
    const int captionLines = static_cast<int>(fraInpBox_->Caption().count(QChar('\n'))) + 1;
    top = static_cast<int>(fraInpBox_->CaptionOrigin().y()) +
          captionLines * captionMetrics.lineSpacing() + 6;
  }
  int bottom = height - kBottomMargin;
  const int innerWidth = width - 2 * kSideMargin;
  // The text box or the answer row takes its height plus an 8-pixel gap from the bottom of the
  // message area.
  if (mode_ == kInpModeText) {
    txtMsg_->setGeometry(kSideMargin, bottom - kTextBoxHeight, innerWidth, kTextBoxHeight);
    bottom -= kTextBoxHeight + 8;
  } else if (mode_ == kInpModeYesNo) {
    const int answerTop = bottom - kAnswerHeight;
    lblYes_->setGeometry(kAnswerInset, answerTop, lblYes_->sizeHint().width(), kAnswerHeight);
    const int noWidth = lblNo_->sizeHint().width();
    lblNo_->setGeometry(width - kAnswerInset - noWidth, answerTop, noWidth, kAnswerHeight);
    bottom -= kAnswerHeight + 8;
  }
  // The height is kept at least 1 even when the caption and answers leave no room.
  FitMessage(QRect(kSideMargin, top, innerWidth, std::max(bottom - top, 1)));
}

void InpBox::FitMessage(const QRect& area) {
  // A long message gets a smaller font rather than lines cut off at the bottom.
  const QString text = lblMsg_->text();
  int points = kBaseMessagePoints;
  // Sizes 13 down to 9 are each measured; if none of them fits, the loop ends at 8, which is used
  // without being measured.
  for (; points > kSmallestMessagePoints; --points) {
    const QFontMetrics metrics(GothicFont(points));
    // The tall 100000-pixel box keeps the measured rectangle from being clipped, so its height is
    // the full wrapped height of the text.
    const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 100000),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    if (needed.height() <= area.height() && needed.width() <= area.width()) break;
  }
  lblMsg_->setFont(GothicFont(points));
  lblMsg_->setGeometry(area);
}

// ---- Keys and clicks ----

bool InpBox::HandleKey(const QKeyEvent& event) {
  const int code = KeyCodeOf(event);
  if (code == kKeyControl && onSave) {
    // onSave may end up destroying this dialog; the guard then reports the key as handled and
    // touches no member afterwards.
    const QPointer<InpBox> alive(this);
    onSave();
    if (!alive) return true;
  }
  switch (mode_) {
    case kInpModeYesNo:
      // YES is -1 and NO is 0, the values Run hands back through dialogResult.
      if (code == 'Y' || code == kKeyReturn) {
        Answer(-1);
        return true;
      }
      if (code == kKeyBack || code == 'N' || code == kKeyEscape) {
        Answer(0);
        return true;
      }
      return false;
    case kInpModeText:
      if (code == kKeyReturn) {
        Close();
        return true;
      }
      // Esc empties the text box, so Run returns an empty string; Enter keeps what was typed.
      if (code == kKeyEscape) {
        txtMsg_->clear();
        Close();
        return true;
      }
      return false;
    default:
      // The message mode, and any mode the caller got wrong: it must still close.
      if (code == kKeyBack || code == kKeySpace || code == kKeyReturn || code == kKeyEscape) {
        Close();
        return true;
      }
      return false;
  }
}

void InpBox::keyPressEvent(QKeyEvent* event) {
  // Every key stays here: QDialog's own Esc and Enter handling must not run.
  event->accept();
  // A key the text box left alone comes on to here; the filter has seen it already.
  if (txtMsg_->isVisible() && focusWidget() == txtMsg_) return;
  HandleKey(*event);
}

bool InpBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtMsg_ && event->type() == QEvent::KeyPress) {
    // A true result keeps the key from the line edit; false lets the line edit handle it as usual.
    return HandleKey(*static_cast<QKeyEvent*>(event));
  }
  if ((watched == lblYes_ || watched == lblNo_) && mode_ == kInpModeYesNo) {
    // Presses are swallowed so that only the release answers.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      auto* label = static_cast<QLabel*>(watched);
      // A release after the pointer has left the label answers nothing, which lets a press be
      // taken back by dragging off.
      if (mouse->button() == Qt::LeftButton &&
          label->rect().contains(mouse->position().toPoint())) {
        Answer(watched == lblYes_ ? -1 : 0);
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InpBox::Answer(int16_t result) {
  answer_ = result;
  answered_ = true;
  Close();
}

// The dialog always ends as Accepted; the outcome is read from answered_ and answer_, not from
// exec's return value.
void InpBox::Close() { done(QDialog::Accepted); }

// Any other dismissal of the dialog counts as NO in yes/no mode and as an empty answer in text
// mode.
void InpBox::reject() {
  if (mode_ == kInpModeText) txtMsg_->clear();
  if (mode_ == kInpModeYesNo) {
    answer_ = 0;
    answered_ = true;
  }
  done(QDialog::Rejected);
}

void InpBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog that was given a place (the battle's) keeps it; over a narrow
  // main window it narrows about its middle.
  const bool given = testAttribute(Qt::WA_Moved);
  const int room = RoomFor(*this).width();
  if (room < width()) {
    // Never narrower than half the base width: e.g. with a base of 600 and room for 250, the box
    // becomes 300 wide.
    const int narrower = std::max(room, kWindowSize.width() / 2);
    // Shifting right by half the width taken off keeps a given place's middle where it was.
    if (given) move(x() + (width() - narrower) / 2, y());
    FitWidth(narrower);
    LayOut();
  }
  // This runs after any narrowing, so the placement works with the final width.
  if (!given) PlaceOverHost(*this);
  if (mode_ == kInpModeText) {
    txtMsg_->setFocus();
    txtMsg_->selectAll();
  } else {
    setFocus();
  }
  // The music is polled only while the box is shown; hideEvent stops the timer.
  if (musicTimer_) musicTimer_->start();
}

void InpBox::hideEvent(QHideEvent* event) {
  if (musicTimer_) musicTimer_->stop();
  QDialog::hideEvent(event);
}

}  // namespace qz
