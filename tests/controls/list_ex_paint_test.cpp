/*
 * Pixel tests of ListEx painting. Each test renders a widget with grab() and then either samples
 * single pixels or counts the pixels near a colour inside a rectangle. Together they cover the
 * selection styles, borders, picture backgrounds, text alignment, cutting of long lines, an empty
 * list, redraw suppression and transparency. The final test checks the town menu on Panels. The
 * positions come from the fixture geometry: a row pitch of 20 starting at y = 2 in a widget 82
 * pixels high.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/list_ex.h"
#include "controls/list_ex_fixture.h"
#include "controls/panel.h"

namespace qz::test {
namespace {

// The colours are kept far apart, so each sampled pixel can be traced to a single painted layer.
const QColor kNavy(0, 0, 128);
const QColor kGold(200, 160, 40);
const QColor kYellow(255, 255, 0);
const QColor kShadow(20, 20, 20);
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);

void StyleAsMenu(ListEx& list) {
  list.SetBackColor(kNavy);
  list.SetForeColor(Qt::white);
  list.SetSelectBackColor(kGold);
  list.SetSelectForeColor(Qt::black);
  list.SetSelectBorderColor(kYellow);
  list.SetShadowColor(kShadow);
  list.SetIndent(8);
  list.AddItems(0, {"A)冒険者の宿", "B)商店", "C)寺院", "L)城を出る"});
  list.SetListIndex(1);
}

// A small solid pixmap, so magenta at (150, 75) appears only if the picture was stretched or tiled
// over that point.
QPixmap PixmapOf(const QColor& color) {
  QPixmap pixmap(10, 10);
  pixmap.fill(color);
  return pixmap;
}

// Compares each RGB channel with an absolute tolerance and ignores alpha; a tolerance of 0 means
// an exact match.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Rows are 20 pixels from y = 2: row 1 (the current line) spans 22..41. The points
// lie right of the text. With Indent 8 the box of styles 0, 2 and 3 ends at
// x = 191, the rounded one spans 8..191.
TEST_F(ListExTest, PaintsSelectionMarksAndBackgrounds) {
  const struct {
    const char* name;
    std::function<void(ListEx&)> setup;
    QPoint point;
    QColor expected;
    int tolerance;
  } cases[] = {
      {"BoxFill", [](ListEx&) {}, {180, 32}, kGold, 0},
      {"BoxOutline", [](ListEx&) {}, {0, 32}, kYellow, 0},
      {"BoxTopOutline", [](ListEx&) {}, {180, 22}, kYellow, 0},
      {"OtherRowsUnmarked", [](ListEx&) {}, {180, 12}, kNavy, 0},
      {"RowBelowUnmarked", [](ListEx&) {}, {180, 52}, kNavy, 0},
      {"RightMargin", [](ListEx&) {}, {195, 32}, kNavy, 0},
      {"NoOutlineAtWidthZero", [](ListEx& l) { l.SetListBorderWidth(0); }, {0, 32}, kGold, 0},
      {"RoundedFill", [](ListEx& l) { l.SetSelectStyle(1); }, {180, 32}, kGold, 0},
      {"RoundedLeftMargin", [](ListEx& l) { l.SetSelectStyle(1); }, {4, 32}, kNavy, 0},
      {"RoundedCornerCut", [](ListEx& l) { l.SetSelectStyle(1); }, {8, 22}, kNavy, 0},
      {"GradationStart",
       [](ListEx& l) {
         // The gradation runs from red toward blue; at x = 1 the blend has barely started, hence a
         // tolerance of 8.
         l.SetSelectStyle(2);
         l.SetSelectBackColor(Qt::red);
         l.SetGradationColor(kBlue);
         l.SetGradationPoint(50);
       },
       {1, 32},
       Qt::red,
       8},
      {"GradationEnd",
       [](ListEx& l) {
         l.SetSelectStyle(2);
         l.SetSelectBackColor(Qt::red);
         l.SetGradationColor(kBlue);
         l.SetGradationPoint(50);
       },
       {150, 32},
       kBlue,
       0},
      {"GradationPointZero",
       [](ListEx& l) {
         // With no gradation point set, even the leftmost pixel of the box is the gradation colour
         // exactly.
         l.SetSelectStyle(2);
         l.SetGradationColor(kBlue);
       },
       {1, 32},
       kBlue,
       0},
      {"ShadowBelowRight", [](ListEx& l) { l.SetSelectStyle(3); }, {194, 44}, kShadow, 0},
      {"ShadowUnderBox", [](ListEx& l) { l.SetSelectStyle(3); }, {180, 32}, kGold, 0},
      {"ShadowNotAboveLeft", [](ListEx& l) { l.SetSelectStyle(3); }, {2, 44}, kNavy, 0},
      {"Scrolled",
       [](ListEx& l) {
         l.AddItems(0, Lines(6));
         l.SetListIndex(7);  // 10 lines, 4 rows: lines 4..7 shown, 7 in the last row
       },
       {180, 72},
       kGold,
       0},
      {"ScrolledFirstRowUnmarked",
       [](ListEx& l) {
         l.AddItems(0, Lines(6));
         l.SetListIndex(7);
       },
       {180, 12},
       kNavy,
       0},
      {"CaptionPushesRowsDown", [](ListEx& l) { l.SetCaption("町"); }, {180, 52}, kGold, 0},
      {"Frame",
       [](ListEx& l) {
         // The frame is expected at x = 199, drawn in the fore colour white; the NoFrame case
         // below shows navy at the same pixel.
         l.SetBorderStyle(1);
         l.SetBorderWidth(2);
       },
       {199, 70},
       Qt::white,
       0},
      {"NoFrame", [](ListEx&) {}, {199, 70}, kNavy, 0},
      {"PictureStretched",
       [](ListEx& l) {
         // Back style 7 uses the picture. Stretching, or tiling alone, reaches (150, 75), but
         // neither option leaves the 10 by 10 picture at the origin only.
         l.SetBackStyle(7);
         l.SetPicture(PixmapOf(kMagenta));
         l.SetStertch(true);
         l.SetTile(true);
       },
       {150, 75},
       kMagenta,
       0},
      {"PictureTiled",
       [](ListEx& l) {
         l.SetBackStyle(7);
         l.SetPicture(PixmapOf(kMagenta));
         l.SetTile(true);
       },
       {150, 75},
       kMagenta,
       0},
      {"PictureAtOrigin",
       [](ListEx& l) {
         l.SetBackStyle(7);
         l.SetPicture(PixmapOf(kMagenta));
       },
       {150, 75},
       kNavy,
       0},
      {"PictureIgnoredWhenOpaque",
       [](ListEx& l) {
         // Under the default opaque back style, even a stretched picture leaves the point navy.
         l.SetPicture(PixmapOf(kMagenta));
         l.SetStertch(true);
       },
       {150, 75},
       kNavy,
       0},
  };
  // Each case styles a new list with the fixture's font, row height and size, so no setup leaks
  // into the next case.
  for (const auto& c : cases) {
    ListEx target;
    target.setFont(list.font());
    target.SetListHeight(4);
    target.resize(200, 82);
    StyleAsMenu(target);
    c.setup(target);
    const QImage image = target.grab().toImage();
    const QColor actual = image.pixelColor(c.point);
    EXPECT_TRUE(Near(actual, c.expected, c.tolerance))
        << c.name << ": " << actual.name().toStdString() << " instead of "
        << c.expected.name().toStdString();
  }
}

// Both edges of the rectangle are included, and the wide tolerance of 60 lets antialiased glyph
// pixels count.
int CountNear(const QImage& image, const QRect& area, const QColor& color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Near(image.pixelColor(x, y), color, 60)) ++count;
    }
  }
  return count;
}

// Alignment 0 puts the text at the left, 1 at the right and 2 in the centre. Each case checks ink
// in one area and none in another, along the first row.
TEST_F(ListExTest, PlacesTextByAlignment) {
  const struct {
    int alignment;
    QRect inked;
    QRect blank;
  } cases[] = {
      {0, QRect(8, 2, 40, 20), QRect(150, 2, 50, 20)},
      {1, QRect(150, 2, 50, 20), QRect(0, 2, 100, 20)},
      {2, QRect(80, 2, 40, 20), QRect(0, 2, 60, 20)},
  };
  for (const auto& c : cases) {
    ListEx target;
    target.setFont(list.font());
    target.resize(200, 82);
    target.SetBackColor(kNavy);
    target.SetForeColor(Qt::white);
    target.AddItem("宿屋");
    // Setting no current line keeps selection colours out of the text checks.
    target.SetListIndex(-1);
    target.SetAlignment(c.alignment);
    const QImage image = target.grab().toImage();
    EXPECT_GT(CountNear(image, c.inked, Qt::white), 10) << "alignment " << c.alignment;
    EXPECT_EQ(CountNear(image, c.blank, Qt::white), 0) << "alignment " << c.alignment;
  }
}

TEST_F(ListExTest, ALineWiderThanTheListIsCutBeforeItsIndentAndBorder) {
  // Fifty characters, the longest name, in a list a few characters wide.
  const QString longLine(50, QChar(0x30A2));
  // Every combination is tried: with and without the frame, selected and unselected.
  for (int borderStyle : {0, 1}) {
    for (bool selected : {false, true}) {
      SCOPED_TRACE("border style " + std::to_string(borderStyle) +
                   (selected ? ", the current line" : ""));
      ListEx target;
      target.setFont(list.font());
      target.resize(200, 82);
      target.SetBackColor(kNavy);
      target.SetForeColor(Qt::white);
      target.SetSelectBackColor(kNavy);
      target.SetSelectForeColor(Qt::white);
      target.SetListBorderWidth(0);
      target.SetIndent(8);
      target.SetBorderStyle(borderStyle);
      target.SetBorderWidth(2);
      target.AddItem(longLine);
      target.SetListIndex(selected ? 0 : -1);
      const QImage image = target.grab().toImage();
      // The frame takes 2 pixels when border style 1 is used and none otherwise.
      const int border = borderStyle == 1 ? 2 : 0;
      const int right = 200 - border;  // where the border, or the edge, begins
      // Ink about 10 to 40 pixels before the right edge is taken as the ellipsis drawn in place of
      // the cut text.
      EXPECT_GT(CountNear(image, QRect(right - 40, 3, 30, 18), Qt::white), 10) << "the ellipsis";
      // The last 8 pixels before the border or edge stay blank, so the indent also acts as a right
      // margin.
      EXPECT_EQ(CountNear(image, QRect(right - 8, 3, 8, 18), Qt::white), 0) << "the indent";
    }
  }
}

// The caption takes the top 21 pixels; below it, with no lines, nothing is inked and no selection
// box appears.
TEST_F(ListExTest, EmptyListPaintsOnlyTheCaption) {
  list.SetBackColor(kNavy);
  list.SetForeColor(Qt::white);
  list.SetSelectBackColor(kGold);
  list.SetCaption("何を買いますか？");
  const QImage image = list.grab().toImage();  // ListIndex 0 of no line
  EXPECT_GT(CountNear(image, QRect(0, 0, 200, 21), Qt::white), 20);
  EXPECT_EQ(CountNear(image, QRect(0, 22, 200, 60), Qt::white), 0);
  EXPECT_EQ(CountNear(image, image.rect(), kGold), 0);
}

// While redraw is off, changes to the current line and the text leave the picture unchanged.
// Turning redraw back on shows those changes.
TEST_F(ListExTest, RedrawOffKeepsTheLastPicture) {
  StyleAsMenu(list);
  const QImage before = list.grab().toImage();
  list.SetRedraw(false);
  list.SetListIndex(3);
  list.SetList(0, "変更");
  EXPECT_EQ(list.grab().toImage(), before);
  list.SetRedraw(true);
  EXPECT_NE(list.grab().toImage(), before);
}

TEST_F(ListExTest, TransparentBackgroundShowsTheContainer) {
  for (const int style : {ListEx::kBackTransparent, ListEx::kBackOpaque}) {
    QWidget container;
    container.resize(240, 120);
    QPalette palette = container.palette();
    palette.setColor(QPalette::Window, Qt::green);
    container.setPalette(palette);
    container.setAutoFillBackground(true);
    ListEx* target = new ListEx(&container);
    target->setGeometry(20, 20, 200, 82);
    StyleAsMenu(*target);
    target->SetBackStyle(style);
    const QImage image = container.grab().toImage();
    const QColor expected = style == ListEx::kBackTransparent ? QColor(Qt::green) : kNavy;
    // Container pixel (200, 95) is list pixel (180, 75), to the right of the text in unselected
    // row 3. It shows the container green only when the list is transparent.
    EXPECT_EQ(image.pixelColor(200, 95), expected) << "BackStyle " << style;
    // Container pixel (200, 52) is list pixel (180, 32), inside the current row, so it is gold in
    // both styles.
    EXPECT_EQ(image.pixelColor(200, 52), kGold) << "BackStyle " << style;
  }
}

// The town menu as a player sees it, in each rounded-box, gradation and shadow
// style: a transparent menu on a filled panel, every line readable, only the
// current one marked and drawn in the selection colours. Set QZ_CONTROLS_SHOT to
// a PNG path to keep the picture.
TEST_F(ListExTest, TownMenuOnAPanelShowsEveryLine) {
  // Three panels 230 pixels apart each hold a transparent menu in selection style 1, 2 or 3. The
  // panel's solid fill, kFill, is what shows through the unselected rows.
  const QColor kFill(0, 0, 110);
  QWidget window;
  window.resize(3 * 230 + 10, 190);
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(10, 10, 30));
  window.setPalette(palette);
  QFont menuFont("IPAGothic", 12);
  std::vector<ListEx*> menus;
  for (int style = 1; style <= 3; ++style) {
    Panel* panel = new Panel(&window);
    panel->setGeometry(10 + (style - 1) * 230, 10, 220, 170);
    panel->SetBackColor(QColor(10, 10, 30));
    panel->SetBackStyle(Panel::kBackTransparent);
    panel->SetFillStyle(Panel::kFillSolid);
    panel->SetFillColor(kFill);
    panel->SetBorderColor(QColor(220, 190, 90));
    panel->SetBorderWidth(2);
    panel->SetForeColor(Qt::white);
    panel->setFont(menuFont);
    panel->SetCaption(QStringLiteral("城下町　スタイル%1").arg(style));
    ListEx* menu = new ListEx(panel);
    menu->setGeometry(16, 40, 190, 116);
    menu->setFont(menuFont);
    menu->SetListHeight(8);
    menu->SetBackStyle(ListEx::kBackTransparent);
    menu->SetForeColor(Qt::white);
    menu->SetSelectBackColor(kGold);
    menu->SetSelectForeColor(Qt::black);
    menu->SetSelectBorderColor(QColor(255, 230, 140));
    menu->SetGradationColor(kFill);
    menu->SetGradationPoint(90);
    menu->SetShadowColor(QColor(0, 0, 40));
    menu->SetIndent(8);
    menu->SetSelectStyle(style);
    menu->AddItems(0, {"A)冒険者の宿", "B)商店", "C)寺院", "L)城を出る"});
    // The current line equals the style number, so each panel marks a different row.
    menu->SetListIndex(style);
    menus.push_back(menu);
  }
  const QImage image = window.grab().toImage();
  for (const ListEx* menu : menus) {
    const int style = menu->SelectStyle();
    // The menu is 116 pixels high, which must leave room for all four lines so that every row can
    // be checked.
    ASSERT_EQ(menu->VisibleRows(), 4) << "style " << style;
    const int pitch = static_cast<int>(menu->RowPitch());
    for (int row = 0; row < 4; ++row) {
      const std::string where = "style " + std::to_string(style) + " row " + std::to_string(row);
      // The row's top is mapped from menu coordinates to window coordinates, because the image was
      // grabbed from the window.
      const QPoint rowTopLeft = menu->mapTo(&window, QPoint(0, menu->FirstRowTop() + row * pitch));
      // The text starts at the indent; the right part of a row holds no text.
      const QRect text(rowTopLeft + QPoint(8, 0), QSize(60, pitch));
      const QRect rowArea(rowTopLeft, QSize(menu->width(), pitch));
      // The midpoint of the row at x = 170 lies right of any text, where only the background
      // should show.
      const QPoint right = rowTopLeft + QPoint(170, pitch / 2);
      if (row == menu->ListIndex()) {
        EXPECT_GT(CountNear(image, text, Qt::black), 10) << where;
        EXPECT_GT(CountNear(image, rowArea, kGold), 100) << where;
      } else {
        EXPECT_GT(CountNear(image, text, Qt::white), 10) << where;
        EXPECT_EQ(CountNear(image, rowArea, kGold), 0) << where;
        // An exact kFill here confirms that the transparent menu painted nothing over the panel's
        // fill.
        EXPECT_EQ(image.pixelColor(right), kFill) << where;  // the panel shows through
      }
    }
  }
  // The picture is written only when the variable names a path, and the save must succeed.
  const QByteArray path = qgetenv("QZ_CONTROLS_SHOT");
  if (!path.isEmpty()) {
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(path)));
  }
}

}  // namespace
}  // namespace qz::test
