#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "app/fonts.h"
#include "app/menu_style.h"

namespace qz {

static constexpr int kMusicPollMs = 500;

// A resident's panel stands over the maze view, which stays in sight behind
// it and gives it its room.
static bool StandsOverMaze(Place place) { return place == Place::kResident; }

static bool IsTownPlace(Place place) {
  switch (place) {
    case Place::kCastle:
    case Place::kEdgeOfTown:
    case Place::kTavern:
    case Place::kInn:
    case Place::kShop:
    case Place::kTemple:
    case Place::kRanking:
    case Place::kTraining:
      return true;
    default:
      return false;
  }
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString::fromUtf8("vuzi"));
  setMinimumSize(440, 440);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);

  for (Place p : {Place::kCastle, Place::kEdgeOfTown, Place::kTavern, Place::kInn, Place::kShop,
                  Place::kTemple, Place::kRanking, Place::kTraining, Place::kMaze, Place::kBattle,
                  Place::kChest, Place::kResident}) {
    auto* panel = new QWidget(this);
    panel->hide();
    places_[p] = panel;
  }
  partyPanel_ = new QWidget(this);
  partyPanel_->setObjectName("partyPanel");
  fraBattleCommand_ = new QWidget(this);
  fraBattleCommand_->setObjectName("fraBattleCommand");
  fraBattleCommand_->hide();
  picMonster_ = new QLabel(this);
  picMonster_->setObjectName("picMonster");
  picMonster_->hide();
  lblMsg_ = new QLabel(this);
  lblMsg_->setObjectName("lblMsg");
  lblMsg_->setAlignment(Qt::AlignCenter);
  SetTextColor(lblMsg_, QColor("#e8e8e8"));
  lblEnding_ = new QLabel(QStringLiteral("しかし・・・"), this);
  lblEnding_->setObjectName("lblEnding");
  lblEnding_->setFont(GothicFont(12));
  SetTextColor(lblEnding_, Qt::white);
  lblEnding_->adjustSize();
  lblEnding_->move(4, 4);
  lblEnding_->hide();

  connect(&tmr_, &QTimer::timeout, this, [this] {
    if (onPoll) onPoll();
  });
  tmr_.start(kMusicPollMs);
  tmrEnding_.setSingleShot(true);
  connect(&tmrEnding_, &QTimer::timeout, this, [this] {
    lblEnding_->show();
    lblEnding_->raise();
  });
  // Ctrl saves wherever the focus is inside the window.
  qApp->installEventFilter(this);
  LayOut();
}

QWidget* MainWindow::PlacePanel(Place place) {
  auto it = places_.find(place);
  return it == places_.end() ? nullptr : it->second;
}

void MainWindow::ShowPlace(Place place) {
  if (place != place_) lblEnding_->hide();
  const bool overMaze = StandsOverMaze(place);
  for (auto& [p, panel] : places_) panel->setVisible(p == place || (overMaze && p == Place::kMaze));
  // W in the maze hides the party panel and the message; however the party
  // came back, the town shows both.
  if (IsTownPlace(place)) {
    partyPanel_->show();
    lblMsg_->show();
  }
  place_ = place;
  if (QWidget* panel = PlacePanel(place)) {
    panel->raise();
    if (QWidget* focus = panel->focusProxy() ? panel->focusProxy() : panel->nextInFocusChain()) {
      if (panel->isAncestorOf(focus)) focus->setFocus();
    }
  }
}

void MainWindow::StartEndingTimer(int milliseconds) {
  lblEnding_->hide();
  tmrEnding_.start(milliseconds);
}

QRect MainWindow::Fraction(double left, double top, double w, double h) const {
  return QRect(static_cast<int>(width() * left), static_cast<int>(height() * top),
               static_cast<int>(width() * w), static_cast<int>(height() * h));
}

void MainWindow::LayOut() {
  // Town places sit in the upper middle; the party panel along the bottom.
  for (auto& [p, panel] : places_) {
    const bool maze = p == Place::kMaze || p == Place::kBattle || StandsOverMaze(p);
    panel->setGeometry(maze ? Fraction(0.0, 0.0, 1.0, 0.6) : Fraction(0.2, 0.12, 0.6, 0.46));
  }
  partyPanel_->setGeometry(Fraction(0.02, 0.62, 0.96, 0.36));
  fraBattleCommand_->setGeometry(Fraction(0.02, 0.30, 0.40, 0.30));
  lblMsg_->setGeometry(Fraction(0.05, 0.02, 0.9, 0.08));
  lblMsg_->setFont(GothicFont(std::max(9, height() / 50)));
  // Monster pictures: centred, their middle at 60 % of the height.
  if (!picMonster_->pixmap().isNull()) {
    QSize size = picMonster_->pixmap().size();
    picMonster_->setGeometry(width() / 2 - size.width() / 2,
                             static_cast<int>(height() * 0.6) - size.height() / 2, size.width(),
                             size.height());
  }
}

void MainWindow::resizeEvent(QResizeEvent*) { LayOut(); }

void MainWindow::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
    // A key the focused widget leaves alone comes by again for each of its
    // parents; the game is saved once, where the key first arrived.
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget == first && widget->window() == this && onSave) onSave();
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // No leaving in the middle of giving battle orders.
  if (givingOrders && givingOrders()) {
    event->ignore();
    return;
  }
  if (!unloaded_) {
    unloaded_ = true;
    if (onUnload) onUnload();
  }
  event->accept();
}

}  // namespace qz
