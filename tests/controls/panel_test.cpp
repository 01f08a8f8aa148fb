/*
 * Checks Panel's defaults, its rejection of out-of-range setter values, the pixels its shapes
 * paint in grab() images, where its caption is drawn, and which mouse and key signals it raises.
 * The signals are captured in order by PanelRecorder as strings. The pixel tests work from a fixed
 * setup so that sampled points have known colours.
 */
#include "controls/panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace qz {
namespace {

using Events = std::vector<std::string>;

// Connects to each Panel signal with itself as the context object, so the connections end when the
// recorder is destroyed. The signals are kept as strings in arrival order.
class PanelRecorder : public QObject {
 public:
  explicit PanelRecorder(Panel& panel) {
    connect(&panel, &Panel::Click, this, [this] { events.push_back("Click"); });
    connect(&panel, &Panel::DblClick, this, [this] { events.push_back("DblClick"); });
    connect(&panel, &Panel::KeyDown, this,
            [this](int code, Qt::KeyboardModifiers) { Add("KeyDown ", code); });
    connect(&panel, &Panel::KeyPress, this, [this](int ascii) { Add("KeyPress ", ascii); });
    connect(&panel, &Panel::KeyUp, this,
            [this](int code, Qt::KeyboardModifiers) { Add("KeyUp ", code); });
    connect(&panel, &Panel::MouseDown, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
              events.push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
            });
    connect(
        &panel, &Panel::MouseUp, this,
        [this](Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { events.push_back("MouseUp"); });
  }
  Events events;

 private:
  void Add(const char* name, int value) { events.push_back(name + std::to_string(value)); }
};

class PanelTest : public ::testing::Test {
 protected:
  // Runs once per suite, so every test measures text in the same application font.
  static void SetUpTestSuite() { QApplication::setFont(QFont("IPAGothic", 12)); }
};

TEST_F(PanelTest, NewPanelReportsTheDocumentedDefaults) {
  Panel panel;
  EXPECT_EQ(panel.Caption(), "Label1");
  EXPECT_EQ(panel.Shape(), Panel::kShapeRoundedRectangle);
  EXPECT_EQ(panel.BackStyle(), Panel::kBackTransparent);
  EXPECT_EQ(panel.BorderWidth(), 1);
  EXPECT_EQ(panel.FillColor(), QColor(255, 0, 0));
  EXPECT_EQ(panel.FillStyle(), Panel::kFillTransparent);
  EXPECT_EQ(panel.BorderColor(), QColor(255, 0, 0));
  EXPECT_EQ(panel.BackColor(), panel.palette().color(QPalette::Base));
  EXPECT_EQ(panel.ForeColor(), panel.palette().color(QPalette::ButtonText));
  EXPECT_TRUE(panel.isEnabled());
}

// Each rejected value leaves the default in place, including -1 for BorderWidth.
TEST_F(PanelTest, OutOfRangeValuesAreIgnored) {
  Panel panel;
  panel.SetShape(6);
  panel.SetShape(-1);
  panel.SetFillStyle(8);
  panel.SetBackStyle(2);
  panel.SetBorderWidth(-1);
  EXPECT_EQ(panel.Shape(), Panel::kShapeRoundedRectangle);
  EXPECT_EQ(panel.FillStyle(), Panel::kFillTransparent);
  EXPECT_EQ(panel.BackStyle(), Panel::kBackTransparent);
  EXPECT_EQ(panel.BorderWidth(), 1);
}

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);

// A 200 x 100 panel: white background, blue border 2 pixels wide, green solid fill.
// The square shapes are the centred square x = 50..149.
TEST_F(PanelTest, ShapeFillsTheControl) {
  // The shape field is the value passed to SetShape. setup, when set, runs after the common setup.
  // An invalid expected colour means the palette's Base colour.
  const struct {
    const char* name;
    int shape;
    std::function<void(Panel&)> setup;
    QPoint point;
    QColor expected;
  } cases[] = {
      {"RectangleCorner", 0, {}, {0, 0}, kBlue},
      {"RectangleEdge", 0, {}, {1, 50}, kBlue},
      {"RectangleInside", 0, {}, {100, 50}, kGreen},
      {"RoundedCornerOutside", 4, {}, {1, 1}, kWhite},
      {"RoundedTopEdge", 4, {}, {100, 1}, kBlue},
      {"RoundedInside", 4, {}, {100, 50}, kGreen},
      {"OvalCornerOutside", 2, {}, {3, 3}, kWhite},
      {"OvalLeftEdge", 2, {}, {1, 50}, kBlue},
      {"SquareLeftOfIt", 1, {}, {30, 50}, kWhite},
      {"SquareCorner", 1, {}, {51, 1}, kBlue},
      {"CircleLeftEdge", 3, {}, {51, 50}, kBlue},
      {"CircleCornerOutside", 3, {}, {53, 3}, kWhite},
      {"RoundedSquareCornerOutside", 5, {}, {51, 1}, kWhite},
      {"RoundedSquareTopEdge", 5, {}, {100, 1}, kBlue},
      {"FollowsResize", 0, [](Panel& p) { p.resize(300, 150); }, {298, 148}, kBlue},
      {"FollowsResizeInside", 0, [](Panel& p) { p.resize(300, 150); }, {250, 120}, kGreen},
      {"TransparentShowsBackColor", 4, [](Panel& p) { p.SetFillStyle(1); }, {100, 50}, kWhite},
      {"OpaqueShowsWindowBackground",
       4,
       [](Panel& p) {
         p.SetFillStyle(1);
         p.SetBackColor(Qt::black);
         p.SetBackStyle(1);
       },
       {100, 50},
       QColor()},
      {"NoBorderAtWidthZero", 0, [](Panel& p) { p.SetBorderWidth(0); }, {0, 50}, kGreen},
  };
  for (const auto& c : cases) {
    Panel panel;
    panel.resize(200, 100);
    panel.SetCaption("");
    panel.SetBackColor(kWhite);
    panel.SetBorderColor(kBlue);
    panel.SetBorderWidth(2);
    panel.SetFillColor(kGreen);
    panel.SetFillStyle(Panel::kFillSolid);
    panel.SetShape(c.shape);
    if (c.setup) c.setup(panel);
    // The palette is read after setup, so the expected colour matches the panel as configured.
    const QColor expected =
        c.expected.isValid() ? c.expected : panel.palette().color(QPalette::Base);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(c.point), expected)
        << c.name << ": " << image.pixelColor(c.point).name().toStdString();
  }
}

// Pixels close to a colour: antialiased text has few exact ones.
int CountColor(const QImage& image, const QRect& area, const QColor& color) {
  // A pixel counts when its red, green and blue distances sum to under 120. Against white, (200,
  // 210, 220) sums to 55 + 45 + 35 = 135 and does not count.
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
              std::abs(pixel.blue() - color.blue()) <
          120) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(PanelTest, CaptionSitsTopLeftInsideTheBorderAndChildrenCoverIt) {
  // The origin must lie between 3 and 40 pixels on both axes, inside the border and clear of the
  // rounded corner. White text must appear in a 40 x 20 box there, and none from y 60 down.
  Panel panel;
  panel.resize(300, 160);
  panel.SetBackColor(Qt::black);
  panel.SetForeColor(Qt::white);
  panel.SetCaption("宿帳");
  // Inside the border and clear of the rounded corner.
  const QPointF origin = panel.CaptionOrigin();
  EXPECT_GT(origin.x(), 3);
  EXPECT_GT(origin.y(), 3);
  EXPECT_LT(origin.x(), 40);
  EXPECT_LT(origin.y(), 40);
  const QRect captionArea(origin.toPoint(), QSize(40, 20));
  QImage image = panel.grab().toImage();
  EXPECT_GT(CountColor(image, captionArea, Qt::white), 10);
  EXPECT_EQ(CountColor(image, QRect(0, 60, 300, 100), Qt::white), 0);

  // An opaque yellow child, 4 pixels larger on each side, covers the caption box. No white may
  // remain, so the caption is painted beneath the children.
  QLabel* child = new QLabel(&panel);
  child->setAutoFillBackground(true);
  QPalette palette = child->palette();
  palette.setColor(QPalette::Window, Qt::yellow);
  child->setPalette(palette);
  child->setGeometry(captionArea.adjusted(-4, -4, 4, 4));
  child->show();
  image = panel.grab().toImage();
  EXPECT_EQ(CountColor(image, captionArea, Qt::white), 0);
  EXPECT_EQ(image.pixelColor(captionArea.center()), QColor(Qt::yellow));
}

TEST_F(PanelTest, MouseEventsIncludingThoseAChildIgnores) {
  Panel panel;
  panel.resize(200, 100);
  QLabel* label = new QLabel("メッセージ", &panel);
  label->setGeometry(100, 50, 80, 30);
  PanelRecorder recorder(panel);
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(recorder.events, (Events{"MouseDown 10,20", "MouseUp", "Click"}));
  recorder.events.clear();
  // A press on the label at (5, 5) is reported in panel coordinates as 105,55, because the label
  // sits at 100,50. A press alone raises no MouseUp or Click.
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(recorder.events, Events{"MouseDown 105,55"});
  recorder.events.clear();
  // Double click then release gives DblClick and MouseUp, with no Click.
  QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(recorder.events, (Events{"DblClick", "MouseUp"}));
}

TEST_F(PanelTest, KeysOnlyWhileThePanelItselfHasTheFocus) {
  QWidget window;
  window.resize(300, 200);
  Panel* panel = new Panel(&window);
  panel->setGeometry(0, 0, 300, 200);
  QLineEdit* edit = new QLineEdit(panel);
  edit->setGeometry(20, 40, 200, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  PanelRecorder recorder(*panel);

  // Typing, and even Return that the line edit passes on, raises no panel signal while the child
  // has the focus.
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A);
  QTest::keyClick(edit, Qt::Key_Return);  // the line edit passes Return on
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(edit->text(), "a");

  // A click on the panel leaves the focus where it was.
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(250, 150));
  EXPECT_TRUE(edit->hasFocus());
  recorder.events.clear();

  panel->setFocus();
  // Once the panel itself has the focus, Escape gives code 27 for KeyDown, KeyPress and KeyUp.
  QTest::keyClick(panel, Qt::Key_Escape);
  EXPECT_EQ(recorder.events, (Events{"KeyDown 27", "KeyPress 27", "KeyUp 27"}));
}

}  // namespace
}  // namespace qz
