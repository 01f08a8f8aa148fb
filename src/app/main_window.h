#pragma once
// The main window: the maze view drawn in a 220 x 220 logical scale, with the
// place panels, the party panel, the message label and the monster picture
// laid over it as fractions of the window. Exactly one place panel shows.

#include <QLabel>
#include <QTimer>
#include <functional>
#include <map>

#include "core/ui.h"

namespace qz {

class ListEx;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The host panel of a place, for the places' own widgets to fill.
  QWidget* PlacePanel(Place place);
  void ShowPlace(Place place);
  Place place() const { return place_; }
  QWidget* PartyPanel() const { return partyPanel_; }
  QWidget* BattleCommandPanel() const { return fraBattleCommand_; }
  QLabel* MonsterPicture() const { return picMonster_; }
  QLabel* MessageLabel() const { return lblMsg_; }
  // A rectangle given in fractions of the window's width and height.
  QRect Fraction(double left, double top, double width, double height) const;

  // The end-of-game caption: "しかし・・・" at the top left, over whatever
  // place shows, once the timer fires; it goes when another place is shown.
  static constexpr int kEndingCaptionDelayMs = 4000;
  void StartEndingTimer(int milliseconds);
  bool endingShown() const { return !lblEnding_->isHidden(); }
  QLabel* EndingCaption() const { return lblEnding_; }

  // The colour behind the view and the panels (black; a monster's last
  // spell turns it dark red while its texts show).
  void SetBackground(const QColor& colour);
  QColor background() const { return background_; }

  // Set by the application.
  std::function<void()> onSave;    // Ctrl: save the game
  std::function<void()> onPoll;    // music keep-alive tick
  std::function<void()> onUnload;  // the orderly exit, before the window goes
  // Whether battle orders are being given, read from the game: no leaving then.
  std::function<bool()> givingOrders;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();

  std::map<Place, QWidget*> places_;
  Place place_ = Place::kTitle;
  QWidget* partyPanel_;
  QWidget* fraBattleCommand_;
  QLabel* picMonster_;
  QLabel* lblMsg_;
  QLabel* lblEnding_;
  QTimer tmr_;
  QTimer tmrEnding_;
  bool unloaded_ = false;
  QColor background_ = Qt::black;
};

}  // namespace qz
