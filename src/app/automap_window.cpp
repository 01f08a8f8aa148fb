#include "app/automap_window.h"

#include <QKeyEvent>
#include <QPainter>

#include "app/dialog_placement.h"
#include "app/fonts.h"
#include "core/game.h"
#include "dungeon/automap.h"

namespace qz {

namespace {

// Square (x, y) is the box from (20x + 20, 20y + 20) to (20x + 40, 20y + 40).
constexpr int kSquare = 20;
constexpr int kGridLeft = 20;
constexpr int kGridTop = 20;
// Door marks: ticks this long, this far along the edge from its top or left.
constexpr int kTickLength = 4;
constexpr int kTickNear = 8;
constexpr int kTickFar = 12;
constexpr int kMarkerRadius = 5;

constexpr int16_t kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

// Text placed the way the map's numbers are: the point is the text's top left.
void PrintAt(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

void DrawEdges(QPainter& painter, const QRect& box, const MapSquare& square) {
  const int x0 = box.left(), y0 = box.top(), x1 = x0 + kSquare, y1 = y0 + kSquare;
  auto edge = [&](int16_t side, QLine line) {
    if ((square.lines & side) != 0) painter.drawLine(line);
  };
  edge(kNorth, QLine(x0, y0, x1, y0));
  edge(kEast, QLine(x1, y0, x1, y1));
  edge(kSouth, QLine(x0, y1, x1, y1));
  edge(kWest, QLine(x0, y0, x0, y1));
  // Ticks perpendicular to the edge, pointing into the square.
  for (int along : {kTickNear, kTickFar}) {
    if ((square.doorMarks & kNorth) != 0) {
      painter.drawLine(x0 + along, y0, x0 + along, y0 + kTickLength);
    }
    if ((square.doorMarks & kSouth) != 0) {
      painter.drawLine(x0 + along, y1, x0 + along, y1 - kTickLength);
    }
    if ((square.doorMarks & kEast) != 0) {
      painter.drawLine(x1, y0 + along, x1 - kTickLength, y0 + along);
    }
    if ((square.doorMarks & kWest) != 0) {
      painter.drawLine(x0, y0 + along, x0 + kTickLength, y0 + along);
    }
  }
}

}  // namespace

AutoMapWindow::AutoMapWindow(Game& game, QWidget* parent) : QDialog(parent), game_(game) {
  setWindowTitle("マップ");
  setFixedSize(kLogicalWidth, kLogicalHeight);
}

void AutoMapWindow::ShowAutoMap() {
  // The map is drawn to whatever size the window has.
  setFixedSize(FitSize(QSize(kLogicalWidth, kLogicalHeight), RoomFor(*this).size()));
  update();
  exec();
}

void AutoMapWindow::Paint(QPainter& painter, QSize size) {
  painter.save();
  painter.setWindow(0, 0, kLogicalWidth, kLogicalHeight);
  painter.setViewport(0, 0, size.width(), size.height());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(0, 0, kLogicalWidth, kLogicalHeight), palette().window());
  const QPen black(Qt::black, 0);
  painter.setPen(black);
  painter.setBrush(Qt::NoBrush);

  painter.setFont(GothicFont(7));
  for (int i = 1; i <= kMazeSize; ++i) {
    const QString number = QString::number(i - 1);
    PrintAt(painter, kSquare * i + 3, 10, number);
    PrintAt(painter, 0, kSquare * i + 3, number);
    // As the map's rules place them, the grid paints over these.
    PrintAt(painter, kSquare * i + 3, 390, number);
  }
  painter.setFont(GothicFont(10));
  PrintAt(painter, 20, 423, QString::fromStdString(AutoMapHeader(game_)));

  MarkAutoMap(game_);

  for (int x = 0; x < kMazeSize; ++x) {
    for (int y = 0; y < kMazeSize; ++y) {
      // The box with both corners, as the grid's lines are drawn.
      const QRect box(kGridLeft + kSquare * x, kGridTop + kSquare * y, kSquare + 1, kSquare + 1);
      const MapSquare square = AutoMapSquare(game_, x, y);
      if (square.look != MapSquareLook::kOpen) {
        painter.fillRect(box, Qt::black);
        continue;
      }
      painter.fillRect(box, Qt::white);
      DrawEdges(painter, box, square);
    }
  }

  if (game_.PartyX >= 0 && game_.PartyX < kMazeSize && game_.PartyY >= 0 &&
      game_.PartyY < kMazeSize) {
    painter.setBrush(QColor(255, 0, 0));
    painter.setPen(black);
    const QPoint centre(kGridLeft + kSquare * game_.PartyX + kSquare / 2,
                        kGridTop + kSquare * game_.PartyY + kSquare / 2);
    painter.drawEllipse(centre, kMarkerRadius, kMarkerRadius);
  }
  painter.restore();
}

void AutoMapWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placed once shown, when the size of its frame is known.
  PlaceOverHost(*this);
}

void AutoMapWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, size());
}

void AutoMapWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
      accept();
      return;
    default:
      event->ignore();
  }
}

}  // namespace qz
