#include "app/maze_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/fonts.h"
#include "app/main_window.h"
#include "controls/key_codes.h"
#include "core/game.h"
#include "dungeon/maze.h"
#include "play/place_flow.h"

namespace qz {

DirectionArrow::DirectionArrow(QWidget* parent) : QWidget(parent) {
  setObjectName("lblMove");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void DirectionArrow::Show(const DirectionLabel& label) {
  label_ = label;
  setVisible(label.visible);
  update();
}

void DirectionArrow::paintEvent(QPaintEvent*) {
  if (label_.glyph.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The Japanese serif stands in for the face the label names; only whether
  // the face lays its glyphs on their side matters here.
  QFont font = SerifFont(10);
  font.setPixelSize(std::max(8, std::min(width(), height()) * 3 / 4));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(label_.rotation);
  const QRectF around(-width() / 2.0, -height() / 2.0, width(), height());
  painter.drawText(around, Qt::AlignCenter, QString::fromStdString(label_.glyph));
}

MazePanel::MazePanel(MainWindow* main, Game& game, play::PlaceFlow& flow)
    : QWidget(main->PlacePanel(Place::kMaze)), main_(main), game_(game), flow_(flow) {
  setObjectName("mazePanel");
  setFocusPolicy(Qt::StrongFocus);
  QWidget* host = main->PlacePanel(Place::kMaze);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  host->setFocusProxy(this);

  viewArea_ = new QWidget(this);
  viewArea_->setObjectName("mazeViewArea");
  viewArea_->setAutoFillBackground(true);
  QPalette black = viewArea_->palette();
  black.setColor(QPalette::Window, Qt::black);
  viewArea_->setPalette(black);
  lblMove_ = new DirectionArrow(this);

  tmrMove_.setInterval(kMoveTimerMs);
  connect(&tmrMove_, &QTimer::timeout, this, [this] {
    maze().MoveTimerTick();
    Sync();
  });
  LayOut();
}

Maze& MazePanel::maze() { return flow_.maze(); }

void MazePanel::SetView(QWidget* view) {
  view_ = view;
  view_->setParent(viewArea_);
  view_->setGeometry(viewArea_->rect());
  view_->show();
  lblMove_->raise();
}

void MazePanel::LayOut() {
  viewArea_->setGeometry(rect());
  if (view_ != nullptr) view_->setGeometry(viewArea_->rect());
  const int side = std::max(16, std::min(width(), height()) / 10);
  lblMove_->setGeometry(width() / 2 - side / 2, height() / 2 - side / 2, side, side);
}

void MazePanel::resizeEvent(QResizeEvent*) {
  LayOut();
  // The main window lays out its labels after its places; the maze's own
  // placing of the message label follows once that is done.
  QTimer::singleShot(0, this, &MazePanel::PlaceMessageLabel);
}

void MazePanel::showEvent(QShowEvent*) { Sync(); }

void MazePanel::Sync() {
  lblMove_->Show(maze().directionLabel());
  if (maze().moveTimerEnabled()) {
    // The timer runs from the first move; a move while it runs does not
    // restart it.
    if (!tmrMove_.isActive()) tmrMove_.start();
  } else {
    tmrMove_.stop();
  }
  QLabel* message = main_->MessageLabel();
  if (game_.PartyLevel != kInTown && isVisible()) {
    shownStatus_ = QString::fromStdString(game_.MazeStatusText);
    message->setText(shownStatus_);
    PlaceMessageLabel();
  } else if (!shownStatus_.isEmpty() && message->text() == shownStatus_) {
    // Back in town, or off to a battle or a chest where the maze's keys do
    // nothing: the maze's text goes, whatever the place shows stays.
    message->clear();
    shownStatus_.clear();
  }
}

void MazePanel::PlaceMessageLabel() {
  if (!isVisible() || game_.PartyLevel == kInTown) return;
  // In the maze the label holds three or four lines: centred, its top at a
  // twentieth of the window's height, as tall as its text. The view fills
  // the place the label lies over, so the label stays on top.
  QLabel* message = main_->MessageLabel();
  if (!labelHome_) labelHome_ = message->geometry();
  const int height = message->sizeHint().height();
  message->setGeometry(main_->width() / 20, main_->height() / 20, main_->width() * 9 / 10, height);
  message->raise();
}

void MazePanel::hideEvent(QHideEvent*) {
  // The town has the label where the main window put it.
  if (labelHome_) main_->MessageLabel()->setGeometry(*labelHome_);
  labelHome_.reset();
  Sync();
}

void MazePanel::keyPressEvent(QKeyEvent* event) {
  const int code = KeyCodeOf(*event);
  // Ctrl saves wherever the focus is; the main window sees to that.
  if (code == 0 || code == kKeyControl) {
    QWidget::keyPressEvent(event);
    return;
  }
  const MazeKeyResult result = flow_.KeyInMaze(code);
  Sync();
  Carry(result);
}

void MazePanel::Carry(const MazeKeyResult& result) {
  QWidget* partyPanel = main_->PartyPanel();
  switch (result.command) {
    case MazeCommand::kNone:
      break;
    case MazeCommand::kTogglePartyPanel: {
      const bool show = !partyPanel->isVisible();
      partyPanel->setVisible(show);
      main_->MessageLabel()->setVisible(show);
      break;
    }
    case MazeCommand::kReorder:
      if (onReorder) onReorder();
      break;
    case MazeCommand::kInspect:
      partyPanel->setEnabled(true);
      partyPanel->show();
      if (onInspect) onInspect();
      break;
    case MazeCommand::kChooseMember:
      if (onChooseMember) onChooseMember(result.row);
      break;
    case MazeCommand::kMinimize:
      main_->showMinimized();
      break;
    case MazeCommand::kToggleMaximized:
      if (main_->isMaximized()) {
        main_->showNormal();
      } else {
        main_->showMaximized();
      }
      break;
  }
}

}  // namespace qz
