// The cost of the first-person view at a window of 880 x 880 pixels: one
// DrawView in each of the three styles, and a key press through the maze's
// key handler to the repainted view, each beside one plain fill of the same
// window measured in the same run.
//
//   bench_view [--shots FOLDER]
//
// --shots also saves what each style drew, for looking at.

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/maze_view.h"
#include "app/qt_ui.h"
#include "core/config.h"
#include "core/game.h"
#include "core/key_codes.h"
#include "core/party_panel.h"
#include "dungeon/maze.h"
#include "dungeon/movement.h"
#include "median.h"

namespace qz {
namespace {

using bench::Median;

constexpr int kSize = 880;
constexpr int kLevel = 1;

// The yardstick: a window that paints one plain fill.
class FillWindow : public QWidget {
 public:
  FillWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(30, 30, 30));
  }
};

// The window of the maze: keys go to the maze's key handler.
class MazeWindow : public QWidget {
 public:
  explicit MazeWindow(Maze& maze) : maze_(maze) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Right) maze_.Key(kKeyRight);
  }

 private:
  Maze& maze_;
};

// A walled room with a pillar of rock, doors, a hidden door and a corridor
// leading out: the party sees faces in every cell it can.
void BuildLevel(Game& game) {
  auto wall = [&game](int x, int y, int16_t sides, int16_t door) {
    const int at = MazeWallIndex(kLevel, x, y);
    game.MazeWall.Set(at, static_cast<int16_t>(game.MazeWall.Get(at) | sides));
    game.MazeDoor.Set(at, static_cast<int16_t>(game.MazeDoor.Get(at) | door));
  };
  // Corridors up x 5 and x 7, their walls on both sides, crossing at y 6.
  for (int y = 2; y <= 12; ++y) {
    for (int x : {5, 7}) {
      if (y != 6) {
        wall(x, y, 2 | 8, 0);
        wall(x - 1, y, 2, 0);
        wall(x + 1, y, 8, 0);
      }
    }
  }
  wall(5, 6, 1, 1);  // a door beyond the crossing
  wall(5, 5, 4, 4);
  wall(5, 9, 8, 8);  // a door to the side
  wall(4, 9, 2, 2);
  wall(7, 8, 0, 2);                                         // a hidden door
  wall(6, 4, 15, 0);                                        // rock
  game.MazeFeature.Set(MazeFeatureIndex(kLevel, 7, 3), 1);  // a dark square
  CharaRecord& c = *game.Roster(1);
  c.Id = 1;
  c.Name = "Ｂｅｎｃｈ";
  c.HP = c.MaxHP = 10;
  c.Class = 1;
  c.PartyNo = 1;
  c.PartyPos = 1;
  c.LocLevel = kLevel;
  c.LocX = 5;
  c.LocY = 9;
  game.CurrentPartyNumber = 1;
  game.PartyLevel = kLevel;
  game.PartyX = 5;
  game.PartyY = 9;
  game.PartyDir = 0;
  RebuildParty(game);
}

// Processor time of the whole process (every thread), in milliseconds. The
// machines that run this are often busy with builds: waiting for a processor
// is not the view's cost, so the figures count the work done.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Cost {
  double cpu = 0;
  double wall = 0;
};

// Milliseconds per call of one batch.
Cost Batch(int calls, const std::function<void()>& call) {
  const double cpu = CpuMs(), wall = WallMs();
  for (int i = 0; i < calls; ++i) call();
  return {(CpuMs() - cpu) / calls, (WallMs() - wall) / calls};
}

// A measurement beside the fill: batches of the two alternate, so that both
// see the same state of the machine; the ratio is the median of the batches'
// ratios of processor time.
struct Figure {
  double ms = 0;
  double wallMs = 0;
  double fillMs = 0;
  double ratio = 0;
};
Figure BesideFill(QWidget& fill, const std::function<void()>& call) {
  constexpr int kBatches = 31;
  constexpr int kCalls = 20;
  std::vector<double> times, walls, fills, ratios;
  for (int b = 0; b < kBatches; ++b) {
    const Cost f = Batch(kCalls, [&fill] { fill.repaint(); });
    const Cost t = Batch(kCalls, call);
    fills.push_back(f.cpu);
    times.push_back(t.cpu);
    walls.push_back(t.wall);
    ratios.push_back(t.cpu / std::max(f.cpu, 1e-6));
  }
  return {Median(times), Median(walls), Median(fills), Median(ratios)};
}

void Show(QWidget& window) {
  window.resize(kSize, kSize);
  window.show();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

int Run(const char* shots) {
  Game game(1);
  QtUi ui(game);
  BuildLevel(game);
  EnterLevel(game);
  Maze maze(game, ui);

  MazeWindow window(maze);
  MazeView view(game, &window);
  view.setGeometry(0, 0, kSize, kSize);
  ui.onDrawView = [&view] { view.DrawView(); };
  if (!view.LoadViewPictures(QZ_DATA_DIR, ui)) {
    std::fprintf(stderr, "bench_view: the pictures in %s did not load\n", QZ_DATA_DIR);
    return 1;
  }
  Show(window);
  FillWindow fill;
  Show(fill);

  struct Style {
    const char* name;
    int16_t mode;
    double limit;
  };
  const Style styles[] = {
      {"wireframe", kViewLines, 3}, {"grey", kViewSurfaces, 3}, {"picture", kViewTextures, 6}};
  struct Row {
    std::string what;
    double limit;
    Figure figure;
  };
  std::vector<Row> rows;
  for (const Style& style : styles) {
    game.Settings.ViewMode = style.mode;
    rows.push_back({std::string("DrawView, ") + style.name, style.limit,
                    BesideFill(fill, [&view] { view.DrawView(); })});
    if (shots) view.grab().save(QString("%1/view_%2.png").arg(shots, style.name));
  }
  // A key press to the repainted view: the key goes through the maze's key
  // handler, which turns the party and asks for the view.
  for (const Style& style : styles) {
    game.Settings.ViewMode = style.mode;
    rows.push_back({std::string("key press to repainted view, ") + style.name, style.limit,
                    BesideFill(fill, [&window] {
                      QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                      QApplication::sendEvent(&window, &press);
                    })});
  }

  std::printf(
      "Maze view at %d x %d (%s platform): processor time per call, medians of\n"
      "31 batches of 20 calls, each batch beside a batch of plain fills of the same\n"
      "window; the wall-clock time of the same batches in brackets\n",
      kSize, kSize, qgetenv("QT_QPA_PLATFORM").constData());
  bool met = true;
  for (const Row& row : rows) {
    const bool ok = row.figure.ratio <= row.limit;
    met = met && ok;
    std::printf("  %-40s %6.3f ms (%6.3f)  fill %6.3f ms  %5.2fx  target %.0fx: %s\n",
                row.what.c_str(), row.figure.ms, row.figure.wallMs, row.figure.fillMs,
                row.figure.ratio, row.limit, ok ? "met" : "NOT met");
  }
  std::printf("Targets: wireframe and grey within 3x of the fill, pictures within 6x: %s\n",
              met ? "met" : "NOT met");
  return 0;
}

}  // namespace
}  // namespace qz

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const char* shots = nullptr;
  if (argc == 3 && std::strcmp(argv[1], "--shots") == 0) shots = argv[2];
  return qz::Run(shots);
}
