#pragma once
// dlgInpBox: the game's one dialog for a message, a yes/no question or a line
// of text, on a dark rounded panel. dlgInpBox2 is the same window with a timer
// that keeps the music looping while a battle is on screen; here it is the
// same class built with the timer.
//
// Keys, wherever the focus is inside the window:
//   Ctrl         saves the game first; the dialog stays open.
//   yes/no       Y or Enter: yes (-1). Backspace, N or Esc: no (0).
//                A click on the "Y)ES" or "N)O" label answers the same.
//   message      Backspace, Space, Enter or Esc close it; so does a click on the panel.
//   text         Enter closes keeping the text; Esc empties it and closes.

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace qz {

class Panel;

// The look the game's dialogs share: a dark panel, light text, a pale frame.
inline const QColor kDialogBackColor{10, 14, 44};
inline const QColor kDialogBorderColor{200, 208, 240};
inline const QColor kDialogTextColor{240, 240, 236};
inline const QColor kDialogCaptionColor{255, 228, 150};
inline const QColor kDialogAnswerColor{255, 224, 128};
void ApplyDialogLook(Panel& panel);
// A label's style sheet: its text colour on the panel. The label sets its own
// background, so that an owner window's style sheet cannot show through.
QString DialogLabelStyle(const QColor& textColor);

// The region of a rectangle with rounded corners, for clipping a window.
QRegion RoundedRegion(const QRect& rect, int cornerDiameter);

class InpBox : public QDialog {
  Q_OBJECT

 public:
  // The window's size and the rounded shape it is clipped to: the rectangle
  // from (6, 6) to (586, 219) with 56 x 56 corner ellipses. Over a main
  // window narrower than that it narrows to fit.
  static constexpr QSize kWindowSize{592, 225};
  static constexpr QRect kShapeRect{6, 6, 580, 213};
  static constexpr int kCornerDiameter = 56;
  static constexpr int kMusicPollMs = 500;

  // withMusicTimer: the battle variant (dlgInpBox2).
  explicit InpBox(bool withMusicTimer, QWidget* parent = nullptr);

  // Called for Ctrl, before anything else the key does.
  std::function<void()> onSave;
  // Called on every tick of the music timer (battle variant only).
  std::function<void()> onPoll;

  // Fills the window for one question without showing it. Line breaks in
  // the message may be "\n", "\r\n" or "\r".
  void Prepare(const std::string& title, const std::string& message, int16_t mode,
               const std::string& defaultText);
  // Prepare, then show modally until answered. The yes/no answer (-1 yes,
  // 0 no) goes into dialogResult, which keeps its value otherwise. Returns
  // the text box's contents in text mode, else the decimal text of
  // dialogResult.
  std::string Run(const std::string& title, const std::string& message, int16_t mode,
                  const std::string& defaultText, int16_t& dialogResult);

  int16_t mode() const { return mode_; }
  bool HasMusicTimer() const { return musicTimer_ != nullptr; }
  Panel* Frame() const { return fraInpBox_; }
  QLabel* MessageLabel() const { return lblMsg_; }
  QLineEdit* TextBox() const { return txtMsg_; }
  QLabel* YesLabel() const { return lblYes_; }
  QLabel* NoLabel() const { return lblNo_; }

 public slots:
  // Closing from outside (the window manager) counts as Esc.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // True when the key was the dialog's (and is swallowed).
  bool HandleKey(const QKeyEvent& event);
  void Answer(int16_t result);
  void Close();
  void FitWidth(int width);
  void LayOut();
  void FitMessage(const QRect& area);

  int16_t mode_ = 0;
  int16_t answer_ = 0;
  bool answered_ = false;
  Panel* fraInpBox_;
  QLabel* lblMsg_;
  QLineEdit* txtMsg_;
  QLabel* lblYes_;
  QLabel* lblNo_;
  QTimer* musicTimer_ = nullptr;
};

}  // namespace qz
