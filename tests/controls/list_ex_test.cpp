/*
 * Drives ListEx through its property setters, line methods, key presses and mouse presses, and
 * checks both the resulting state and the exact order of the signals the control raises. The
 * signals are captured by the fixture's ListRecorder as strings such as "KeyDown 40" or "Click@1".
 * Most table-driven cases build a fresh ListEx, so no case inherits lines, colours or a current
 * line from an earlier one. The key and mouse cases pin down which line becomes current. The
 * geometry cases feed extreme pitches, widths and sizes and require only that the current line
 * stays a real line, or -1 when a caption row is pressed.
 */
#include "controls/list_ex.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "controls/key_codes.h"
#include "controls/list_ex_fixture.h"

namespace qz::test {
namespace {

// ---- Properties ----

TEST_F(ListExTest, NewControlReportsTheDocumentedDefaults) {
  // A new ListEx rather than the fixture's list, so nothing the fixture sets up can change the
  // defaults read here.
  ListEx fresh;
  EXPECT_EQ(fresh.ListIndex(), 0);
  EXPECT_EQ(fresh.ListCount(), 0);
  EXPECT_EQ(fresh.NewIndex(), 0);
  EXPECT_EQ(fresh.Text(), "0");
  EXPECT_EQ(fresh.Caption(), "");
  EXPECT_EQ(fresh.SelectStyle(), 0);
  EXPECT_EQ(fresh.GradationColor(), QColor(Qt::black));
  EXPECT_EQ(fresh.GradationPoint(), 0);
  EXPECT_EQ(fresh.ListHeight(), 0);
  EXPECT_EQ(fresh.ListBorderWidth(), 1);
  EXPECT_EQ(fresh.BorderWidth(), 1);
  EXPECT_EQ(fresh.BorderStyle(), 0);
  EXPECT_EQ(fresh.Indent(), 2);
  EXPECT_EQ(fresh.ShadowColor(), QColor(Qt::black));
  EXPECT_EQ(fresh.Alignment(), 0);
  EXPECT_FALSE(fresh.CursorLoop());
  EXPECT_TRUE(fresh.AccessKeyOn());
  EXPECT_FALSE(fresh.AccessKeyEnter());
  EXPECT_FALSE(fresh.EnterOn());
  EXPECT_TRUE(fresh.Redraw());
  EXPECT_EQ(fresh.BackStyle(), 0);
  EXPECT_FALSE(fresh.Tile());
  EXPECT_FALSE(fresh.Stertch());
  // System colours follow the palette until the screen sets its own.
  const QPalette palette = fresh.palette();
  // The expected colours are read from this widget's own palette after construction, so the checks
  // hold under any style or platform palette.
  EXPECT_EQ(fresh.BackColor(), palette.color(QPalette::Button));
  EXPECT_EQ(fresh.ForeColor(), palette.color(QPalette::WindowText));
  EXPECT_EQ(fresh.SelectBackColor(), palette.color(QPalette::Highlight));
  EXPECT_EQ(fresh.SelectForeColor(), palette.color(QPalette::HighlightedText));
  EXPECT_EQ(fresh.SelectBorderColor(), palette.color(QPalette::Shadow));
  EXPECT_EQ(fresh.SelectionFont(), fresh.font());
  // Each focus bit is checked on its own, so both Tab and a click must be able to focus the
  // control.
  EXPECT_TRUE(fresh.focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(fresh.focusPolicy() & Qt::ClickFocus);
}

TEST_F(ListExTest, ReadOnlyCountsHaveNoSetter) {
  // Each name is looked up in Qt's meta-object system. ASSERT stops at a missing property, because
  // isWritable on an invalid QMetaProperty would prove nothing.
  const QMetaObject* meta = list.metaObject();
  for (const char* name : {"NewIndex", "ListCount"}) {
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    ASSERT_TRUE(property.isValid()) << name;
    EXPECT_FALSE(property.isWritable()) << name;
  }
  // The contrast case: ListIndex is a property that does have a setter.
  EXPECT_TRUE(meta->property(meta->indexOfProperty("ListIndex")).isWritable());
}

// A rejected value keeps the last accepted one. SelectStyle accepts 2 and then ignores 4 and -1,
// and Alignment accepts 1 and then ignores 3.
TEST_F(ListExTest, OutOfRangeStyleValuesAreIgnored) {
  list.SetSelectStyle(2);
  list.SetSelectStyle(4);
  list.SetSelectStyle(-1);
  EXPECT_EQ(list.SelectStyle(), 2);
  list.SetAlignment(1);
  list.SetAlignment(3);
  EXPECT_EQ(list.Alignment(), 1);
  list.SetBackStyle(7);
  list.SetBackStyle(1);
  EXPECT_EQ(list.BackStyle(), 7);
}

// Any value above 0xFFFFFF reads back as white, including one with the top bit set. Within range
// the bytes are read as 0x00BBGGRR: 0x0000FF gives red 255, green 0, blue 0.
TEST_F(ListExTest, GradationColorValueIsClampedToWhite) {
  const struct {
    uint32_t value;
    QColor expected;
  } cases[] = {
      {0x0000FF, QColor(255, 0, 0)},  // stored colours are 0x00BBGGRR
      {0xFF0000, QColor(0, 0, 255)},
      {0xFFFFFF, QColor(255, 255, 255)},
      {0x1000000, QColor(255, 255, 255)},
      {0x8000000F, QColor(255, 255, 255)},  // even a system colour
  };
  // One control is reused across all cases, since each SetGradationColorValue call replaces the
  // previous colour completely.
  for (const auto& c : cases) {
    list.SetGradationColorValue(c.value);
    EXPECT_EQ(list.GradationColor(), c.expected) << std::hex << c.value;
  }
}

// ---- Lines ----

TEST_F(ListExTest, AddItemPlacesByOneBasedPosition) {
  const struct {
    int index;
    std::vector<QString> expected;
    int newIndex;
  } cases[] = {
      {0, {"a", "b", "c", "X"}, 3},  // below 1: append
      {-4, {"a", "b", "c", "X"}, 3},
      {1, {"X", "a", "b", "c"}, 0},  // 1-based: position 1 is line 0
      {2, {"a", "X", "b", "c"}, 1},
      {3, {"a", "b", "c", "X"}, 3},  // = ListCount appends, not before "c"
      {9, {"a", "b", "c", "X"}, 3},
  };
  for (const auto& c : cases) {
    ListEx target;
    target.AddItems(0, {"a", "b", "c"});
    // Item data 10, 11 and 12 tag a, b and c, so the check below can tell whether each value moved
    // along with its text.
    for (int i = 0; i < 3; ++i) target.SetItemData(i, 10 + i);
    target.AddItem("X", c.index);
    EXPECT_EQ(Contents(target), c.expected) << "index " << c.index;
    EXPECT_EQ(target.NewIndex(), c.newIndex) << "index " << c.index;
    EXPECT_EQ(target.ListCount(), 4);
    // The new line starts with item data 0; the others keep theirs.
    for (int i = 0; i < 4; ++i) {
      // The expected data is rebuilt from the line's first letter: "c" gives 10 + ('c' - 'a') = 12
      // wherever c was shifted to, and X alone expects 0.
      const int32_t expected = target.List(i) == "X" ? 0 : 10 + (target.List(i)[0].unicode() - 'a');
      EXPECT_EQ(target.ItemData(i), expected) << "index " << c.index << " line " << i;
    }
  }
}

// With no lines, even index 1 appends, and NewIndex is 0.
TEST_F(ListExTest, AddItemOnEmptyListAppendsWhateverTheIndex) {
  list.AddItem("X", 1);
  EXPECT_EQ(Contents(list), std::vector<QString>{"X"});
  EXPECT_EQ(list.NewIndex(), 0);
}

// Every item gets index 1 in turn, so "x" goes first and then "y" goes before it, which reverses
// the given order. NewIndex names the last item placed.
TEST_F(ListExTest, AddItemsUsesTheSameIndexForEveryItem) {
  list.AddItems(0, {"a", "b", "c"});
  list.AddItems(1, {"x", "y"});
  EXPECT_EQ(Contents(list), (std::vector<QString>{"y", "x", "a", "b", "c"}));
  EXPECT_EQ(list.NewIndex(), 0);
}

TEST_F(ListExTest, RemoveItemShiftsLinesAndForgetsACurrentLastLine) {
  const struct {
    int current;
    int removed;
    std::vector<QString> lines;
    std::vector<int32_t> data;
    int expectedIndex;
  } cases[] = {
      {3, 3, {"a", "b", "c"}, {1, 2, 3}, -1},  // the current last line itself
      {3, 0, {"b", "c", "d"}, {2, 3, 4}, -1},  // any line while the last is current
      {1, 0, {"b", "c", "d"}, {2, 3, 4}, 1},   // the number stays, the line moves up
      {0, 3, {"a", "b", "c"}, {1, 2, 3}, 0},          {-1, 1, {"a", "c", "d"}, {1, 3, 4}, -1},
      {1, 4, {"a", "b", "c", "d"}, {1, 2, 3, 4}, 1},  // out of range: nothing
      {3, -1, {"a", "b", "c", "d"}, {1, 2, 3, 4}, 3},
  };
  for (const auto& c : cases) {
    ListEx target;
    target.AddItems(0, {"a", "b", "c", "d"});
    for (int i = 0; i < 4; ++i) target.SetItemData(i, i + 1);
    // Negative values are accepted as they stand, so the -1 case starts with no current line.
    target.SetListIndex(c.current);
    target.RemoveItem(c.removed);
    const std::string label =
        "current " + std::to_string(c.current) + " removed " + std::to_string(c.removed);
    EXPECT_EQ(Contents(target), c.lines) << label;
    std::vector<int32_t> data;
    for (int i = 0; i < target.ListCount(); ++i) data.push_back(target.ItemData(i));
    EXPECT_EQ(data, c.data) << label;
    EXPECT_EQ(target.ListIndex(), c.expectedIndex) << label;
  }
}

// After Clear, ListIndex is -1, not the 0 a new control reports, and List on a missing line
// returns an empty string.
TEST_F(ListExTest, ClearLeavesNoLineAndNoCurrentLine) {
  Fill(5, 2);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.List(0), "");
}

// Out-of-range setters change nothing, and out-of-range getters return "" and 0. The last step
// shows that a valid line takes non-ASCII text unchanged.
TEST_F(ListExTest, LineAccessorsOutOfRangeAreHarmless) {
  Fill(2, 0);
  list.SetList(5, "x");
  list.SetList(-1, "x");
  list.SetItemData(2, 7);
  EXPECT_EQ(Contents(list), (std::vector<QString>{Lines(2)[0], Lines(2)[1]}));
  EXPECT_EQ(list.List(-1), "");
  EXPECT_EQ(list.List(2), "");
  EXPECT_EQ(list.ItemData(2), 0);
  list.SetList(1, "新しい行");
  EXPECT_EQ(list.List(1), "新しい行");
}

TEST_F(ListExTest, SettingListIndexAlwaysRaisesClick) {
  const struct {
    int value;
    int expected;
  } cases[] = {
      {2, 2},   {3, 1},    // = ListCount: ignored
      {50, 1},  {-1, -1},  // negative values are kept
      {-7, -7},
  };
  for (const auto& c : cases) {
    ListEx target;
    target.AddItems(0, Lines(3));
    target.SetListIndex(1);
    ListRecorder recorder(target);
    target.SetListIndex(c.value);
    EXPECT_EQ(target.ListIndex(), c.expected) << c.value;
    EXPECT_EQ(recorder.events, Events{"Click@" + std::to_string(c.expected)}) << c.value;
  }
}

// ---- Keys ----

struct NavigationCase {
  // Becomes the suffix of the generated test name.
  const char* name;
  // Number of lines in the list; 0 gives the empty-list cases.
  int count;
  // Current line before the key; -1 means none.
  int current;
  // Value given to SetCursorLoop; a wrap happens only at the end being moved past.
  bool loop;
  // Whether a caption is set, which takes one of the four shown rows and shrinks a page from 3
  // lines to 2.
  bool caption;
  Qt::Key key;
  // ListIndex expected after the key.
  int expected;
};

class ListExNavigationTest : public ListExTest,
                             public ::testing::WithParamInterface<NavigationCase> {};

// The rules from the cases below. A page is the number of shown rows minus one: PageDown from 0
// goes to 3, or to 2 with a caption, and PageUp from 9 with a caption goes to 7. Down from no
// current line goes to 0. Up from no current line stays at -1 unless looping, which goes to 9. An
// empty list leaves the index as it was.
TEST_P(ListExNavigationTest, MovesTheCurrentLineAndRaisesClick) {
  const NavigationCase& c = GetParam();
  Fill(c.count, c.current);
  list.SetCursorLoop(c.loop);
  if (c.caption) list.SetCaption("見出し");
  ListRecorder recorder(list);
  // keyClick sends a press and then a release, which is why both KeyDown and KeyUp are expected.
  QTest::keyClick(&list, c.key);
  EXPECT_EQ(list.ListIndex(), c.expected);
  // Click comes after the move, and a key that moves nothing still raises it.
  const std::string keyDown =
      "KeyDown " + std::to_string(KeyCodeOf(QKeyEvent(QEvent::KeyPress, c.key, Qt::NoModifier)));
  // "KeyDown " is 8 characters, so substr(7) keeps the space and the code: " 40" becomes "KeyUp
  // 40".
  const std::string keyUp = "KeyUp" + keyDown.substr(7);
  // No KeyPress appears for navigation keys.
  EXPECT_EQ(recorder.events, (Events{keyDown, "Click@" + std::to_string(c.expected), keyUp}));
}

// 4 rows are shown (3 with a caption), so a page is 3 lines (2).
INSTANTIATE_TEST_SUITE_P(
    Keys, ListExNavigationTest,
    ::testing::Values(
        NavigationCase{"DownInTheMiddle", 10, 4, false, false, Qt::Key_Down, 5},
        NavigationCase{"DownOnLastStays", 10, 9, false, false, Qt::Key_Down, 9},
        NavigationCase{"DownOnLastWraps", 10, 9, true, false, Qt::Key_Down, 0},
        NavigationCase{"DownFromNone", 10, -1, false, false, Qt::Key_Down, 0},
        NavigationCase{"UpInTheMiddle", 10, 4, false, false, Qt::Key_Up, 3},
        NavigationCase{"UpOnFirstStays", 10, 0, false, false, Qt::Key_Up, 0},
        NavigationCase{"UpOnFirstWraps", 10, 0, true, false, Qt::Key_Up, 9},
        NavigationCase{"UpFromNoneStays", 10, -1, false, false, Qt::Key_Up, -1},
        NavigationCase{"UpFromNoneWraps", 10, -1, true, false, Qt::Key_Up, 9},
        NavigationCase{"Home", 10, 6, false, false, Qt::Key_Home, 0},
        NavigationCase{"End", 10, 2, false, false, Qt::Key_End, 9},
        NavigationCase{"PageDown", 10, 0, false, false, Qt::Key_PageDown, 3},
        NavigationCase{"PageDownStopsAtLast", 10, 8, false, false, Qt::Key_PageDown, 9},
        NavigationCase{"PageDownOnLastStays", 10, 9, false, false, Qt::Key_PageDown, 9},
        NavigationCase{"PageDownOnLastWraps", 10, 9, true, false, Qt::Key_PageDown, 0},
        NavigationCase{"PageDownWithCaption", 10, 0, false, true, Qt::Key_PageDown, 2},
        NavigationCase{"PageUp", 10, 5, false, false, Qt::Key_PageUp, 2},
        NavigationCase{"PageUpStopsAtFirst", 10, 2, false, false, Qt::Key_PageUp, 0},
        NavigationCase{"PageUpOnFirstStays", 10, 0, false, false, Qt::Key_PageUp, 0},
        NavigationCase{"PageUpOnFirstWraps", 10, 0, true, false, Qt::Key_PageUp, 9},
        NavigationCase{"PageUpWithCaption", 10, 9, false, true, Qt::Key_PageUp, 7},
        NavigationCase{"ShortListPageDown", 3, 0, false, false, Qt::Key_PageDown, 2},
        // An empty list has no line to go to, whatever the key.
        NavigationCase{"EmptyDown", 0, 0, true, false, Qt::Key_Down, 0},
        NavigationCase{"EmptyUp", 0, 0, true, false, Qt::Key_Up, 0},
        NavigationCase{"EmptyEnd", 0, 0, true, false, Qt::Key_End, 0},
        NavigationCase{"EmptyHome", 0, -1, true, false, Qt::Key_Home, -1},
        NavigationCase{"EmptyPageUp", 0, 0, true, false, Qt::Key_PageUp, 0},
        NavigationCase{"EmptyPageDown", 0, -1, true, false, Qt::Key_PageDown, -1}),
    [](const ::testing::TestParamInfo<NavigationCase>& navigation) { return navigation.param.name; });

// Return and Enter both arrive as code 13. Enter is raised for the current line whatever EnterOn
// is, and Click is added only with EnterOn. The line never moves.
TEST_F(ListExTest, EnterRaisesEnterAndClickOnlyWithEnterOn) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    for (const bool enterOn : {false, true}) {
      ListEx target;
      target.AddItems(0, Lines(3));
      target.SetListIndex(1);
      target.SetEnterOn(enterOn);
      ListRecorder recorder(target);
      QTest::keyClick(&target, key);
      // Enter comes straight after KeyDown, and KeyPress 13 comes only after Enter and any Click.
      Events expected{"KeyDown 13", "Enter@1"};
      if (enterOn) expected.push_back("Click@1");
      expected.insert(expected.end(), {"KeyPress 13", "KeyUp 13"});
      EXPECT_EQ(recorder.events, expected) << "EnterOn " << enterOn;
      EXPECT_EQ(target.ListIndex(), 1);
    }
  }
}

// The first line whose first character equals the key code becomes current. AccessKeyEnter puts
// Enter before the Click. With AccessKeyOn false there is no Click at all. A key that matches
// nothing still raises Click with the unchanged index, which is 0 on a new control.
TEST_F(ListExTest, AccessKeysMatchTheFirstCharacterExactly) {
  const struct {
    const char* name;
    QStringList lines;
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    bool accessKeyOn;
    bool accessKeyEnter;
    int expected;
    Events events;
  } cases[] = {
      {"FirstOfTwoMatches",
       {"1)一", "2)二", "2)二の二"},
       Qt::Key_2,
       "2",
       {},
       true,
       false,
       1,
       {"KeyDown 50", "Click@1", "KeyPress 50", "KeyUp 50"}},
      {"FoundRaisesEnter",
       {"1)一", "2)二", "2)二の二"},
       Qt::Key_2,
       "2",
       {},
       true,
       true,
       1,
       {"KeyDown 50", "Enter@1", "Click@1", "KeyPress 50", "KeyUp 50"}},
      {"NotFoundStillClicks",
       {"1)一", "2)二"},
       Qt::Key_3,
       "3",
       {},
       true,
       true,
       0,
       {"KeyDown 51", "Click@0", "KeyPress 51", "KeyUp 51"}},
      // "@" unshifted is a key of its own on a Japanese keyboard, not the "2" key.
      {"UnshiftedAtIsNotTheTwoKey",
       {"1)一", "2)二"},
       Qt::Key_At,
       "@",
       {},
       true,
       false,
       0,
       {"KeyDown 192", "Click@0", "KeyPress 64", "KeyUp 192"}},
      {"Off",
       {"1)一", "2)二"},
       Qt::Key_2,
       "2",
       {},
       false,
       true,
       0,
       {"KeyDown 50", "KeyPress 50", "KeyUp 50"}},
      // Letter keys are their upper-case code: lower-case and full-width lines never match.
      {"CaseAndWidth",
       {"c)小", "Ｃ)全", "C)半"},
       Qt::Key_C,
       "c",
       {},
       true,
       false,
       2,
       {"KeyDown 67", "Click@2", "KeyPress 99", "KeyUp 67"}},
      // The Shift key is a key of its own, and like any unmatched key it raises Click.
      {"ShiftedLetter",
       {"c)小", "C)半"},
       Qt::Key_C,
       "C",
       Qt::ShiftModifier,
       true,
       false,
       1,
       {"KeyDown 16", "Click@0", "KeyDown 67", "Click@1", "KeyPress 67", "KeyUp 67", "KeyUp 16"}},
      {"EmptyLineNeverMatches",
       {"", "L)町外れ"},
       Qt::Key_L,
       "l",
       {},
       true,
       false,
       1,
       {"KeyDown 76", "Click@1", "KeyPress 108", "KeyUp 76"}},
  };
  for (const auto& c : cases) {
    ListEx target;
    target.AddItems(0, c.lines);
    target.SetAccessKeyOn(c.accessKeyOn);
    target.SetAccessKeyEnter(c.accessKeyEnter);
    ListRecorder recorder(target);
    // The text is passed explicitly, so KeyPress reports the typed character while KeyDown reports
    // the key code: "c" gives KeyPress 99 but KeyDown 67, and "@" gives KeyPress 64 but KeyDown
    // 192.
    QTest::sendKeyEvent(QTest::Click, &target, c.key, QString::fromUtf8(c.text), c.modifiers);
    EXPECT_EQ(target.ListIndex(), c.expected) << c.name;
    EXPECT_EQ(recorder.events, c.events) << c.name;
  }
}

TEST_F(ListExTest, KeyDownHandlerCanChangeTheKey) {
  Fill(5, 2);
  // The code arrives by reference. This handler is connected before the recorder, so it turns Down
  // (40) into Up (38) before the recorder sees it.
  QObject::connect(&list, &ListEx::KeyDown, [](int& code, Qt::KeyboardModifiers) {
    if (code == kKeyDown) code = kKeyUp;
  });
  ListRecorder recorder(list);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.ListIndex(), 1);
  // Later handlers see the changed code.
  EXPECT_EQ(recorder.events, (Events{"KeyDown 38", "Click@1", "KeyUp 40"}));
}

TEST_F(ListExTest, TypedJapaneseArrivesAsKeyPressOnly) {
  Fill(3, 1);
  ListRecorder recorder(list);
  QTest::sendKeyEvent(QTest::Press, &list, Qt::Key_unknown, QStringLiteral("冒"), {});
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(recorder.events,
            (Events{"KeyDown 0", "Click@1", "KeyPress " + std::to_string(0x5192)}));
}

// ---- Mouse ----

TEST_F(ListExTest, MouseDownPicksTheRowFromTheTop) {
  const struct {
    bool caption;
    int y;
    int expected;
  } cases[] = {
      // pitch 20, 3 lines; -5 marks "unchanged"
      {false, 0, 0},   {false, 19, 0},  {false, 20, 1}, {false, 59, 2},
      {false, 60, -5}, {false, 81, -5}, {true, 5, -1},  {true, 19, -1},
      {true, 20, 0},   {true, 79, 2},   {true, 80, -5},
  };
  for (const auto& c : cases) {
    ListEx target;
    target.setFont(list.font());
    // Together with the fixture's font and the 100-pixel height, this gives the pitch of 20 that
    // the case table assumes.
    target.SetListHeight(4);
    target.resize(200, 100);
    target.AddItems(0, Lines(3));
    // A negative index is stored as given, so -5 shows when a press picked no line.
    target.SetListIndex(-5);
    if (c.caption) target.SetCaption("見出し");
    ListRecorder recorder(target);
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(50, c.y));
    EXPECT_EQ(target.ListIndex(), c.expected) << "caption " << c.caption << " y " << c.y;
    EXPECT_EQ(recorder.events, Events{"MouseDown y" + std::to_string(c.y)});
  }
}

TEST_F(ListExTest, MouseDownIgnoresScrolling) {
  Fill(10, 9);  // lines 6..9 are shown
  QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(50, 25));
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(ListExTest, MouseDownNearTheBottomStaysOnTheLastLine) {
  // A pitch of 16.4 counts as 16 for the row but 16.4 for the bottom limit, so a
  // press at y = 49 would name row 3 of a caption and two lines.
  list.SetListHeight(0.4);
  list.SetCaption("見出し");
  Fill(2, 0);
  QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(50, 49));
  // The press is kept to the last line, 1, rather than pointing past it.
  EXPECT_EQ(list.ListIndex(), 1);
}

// Zero, negative and NaN pitches, and sizes with no room for a row, must never make a key or a
// press select a missing line. The checks allow 0..4, and also -1 for a press on the caption row.
TEST_F(ListExTest, DegenerateGeometryNeverIndexesAMissingLine) {
  const struct {
    const char* name;
    double listHeight;
    QSize size;
  } cases[] = {
      {"ZeroPitch", -16, {200, 82}},
      {"NegativePitch", -40, {200, 82}},
      {"NotANumber", std::nan(""), {200, 82}},
      {"NoRoomForARow", 0, {200, 1}},
      {"ZeroSize", 4, {0, 0}},
  };
  for (const auto& c : cases) {
    for (const bool caption : {false, true}) {
      ListEx target;
      target.setFont(list.font());
      target.SetListHeight(c.listHeight);
      target.resize(c.size);
      if (caption) target.SetCaption("見出し");
      target.AddItems(0, Lines(5));
      target.SetListIndex(4);
      (void)target.grab();
      for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_End,
                                Qt::Key_PageDown, Qt::Key_Home, Qt::Key_PageUp}) {
        QTest::keyClick(&target, key);
        EXPECT_GE(target.ListIndex(), 0) << c.name;
        EXPECT_LT(target.ListIndex(), 5) << c.name;
      }
      for (const int y : {0, 10, 40, 200}) {
        QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(5, y));
        EXPECT_GE(target.ListIndex(), caption ? -1 : 0) << c.name << " y " << y;
        EXPECT_LT(target.ListIndex(), 5) << c.name << " y " << y;
      }
      (void)target.grab();
    }
  }
}

// Widths and the indent come from stored forms and screens unchecked. Pitch 20,
// five lines, 82 pixels: the first row top follows BorderWidth (a huge one
// leaves no room for a row, a hugely negative one lifts every line above the
// top), and the current line 0 is marked wherever its row is on screen.
TEST_F(ListExTest, AbsurdWidthsAndIndentKeepTheLayoutSane) {
  // Extreme int values stand for widths and indents read unchecked from stored forms.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // A colour used nowhere else, so finding it in the grabbed image proves the current line was
  // painted as selected.
  const QColor kMark(200, 160, 40);
  const struct {
    const char* name;
    std::function<void(ListEx&)> setup;
    int rows;
    int rowsWithCaption;
    // rows and rowsWithCaption are the expected VisibleRows. In the ordinary cases the caption
    // takes one row, 4 against 3.
    std::optional<bool> marked;  // nullopt: the look is left open
  } cases[] = {
      {"BorderWidthMax", [](ListEx& l) { l.SetBorderWidth(kMax); }, 0, 0, false},
      {"BorderWidthMin", [](ListEx& l) { l.SetBorderWidth(kMin); }, 5, 5, false},
      {"BorderWidthMinusOne", [](ListEx& l) { l.SetBorderWidth(-1); }, 4, 3, true},
      {"FramedBorderWidthMax",
       [](ListEx& l) {
         l.SetBorderStyle(1);
         l.SetBorderWidth(kMax);
       },
       0, 0, std::nullopt},
      {"ListBorderWidthMax", [](ListEx& l) { l.SetListBorderWidth(kMax); }, 4, 3, std::nullopt},
      {"ListBorderWidthMin", [](ListEx& l) { l.SetListBorderWidth(kMin); }, 4, 3, true},
      {"IndentMax", [](ListEx& l) { l.SetIndent(kMax); }, 4, 3, std::nullopt},
      {"IndentMin", [](ListEx& l) { l.SetIndent(kMin); }, 4, 3, true},
      {"IndentMinusOne", [](ListEx& l) { l.SetIndent(-1); }, 4, 3, true},
      {"RoundedIndentMin",
       [](ListEx& l) {
         l.SetSelectStyle(ListEx::kSelectRounded);
         l.SetIndent(kMin);
       },
       4, 3, std::nullopt},
      {"RoundedIndentMax",
       [](ListEx& l) {
         l.SetSelectStyle(ListEx::kSelectRounded);
         l.SetIndent(kMax);
       },
       4, 3, std::nullopt},
  };
  for (const auto& c : cases) {
    for (const bool caption : {false, true}) {
      const std::string name = std::string(c.name) + (caption ? " with caption" : "");
      ListEx target;
      target.setFont(list.font());
      target.SetListHeight(4);
      target.resize(200, 82);
      target.SetBackColor(Qt::black);
      target.SetSelectBackColor(kMark);
      target.AddItems(0, Lines(5));
      if (caption) target.SetCaption("見出し");
      c.setup(target);
      // VisibleRows is checked before any painting, so the count comes from the settings alone.
      EXPECT_EQ(target.VisibleRows(), caption ? c.rowsWithCaption : c.rows) << name;
      const QImage image = target.grab().toImage();
      // The scan stops at the first marked pixel. A case expecting false has to scan the whole
      // image.
      if (c.marked) {
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y) {
          for (int x = 0; x < image.width() && !found; ++x) found = image.pixelColor(x, y) == kMark;
        }
        EXPECT_EQ(found, *c.marked) << name;
      }
      // After the layout checks, keys and clicks must still keep ListIndex within the five lines.
      for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up}) {
        QTest::keyClick(&target, key);
        EXPECT_GE(target.ListIndex(), 0) << name;
        EXPECT_LT(target.ListIndex(), 5) << name;
      }
      for (const int y : {0, 30, 81}) {
        QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(100, y));
        EXPECT_GE(target.ListIndex(), caption ? -1 : 0) << name << " y " << y;
        EXPECT_LT(target.ListIndex(), 5) << name << " y " << y;
      }
      (void)target.grab();
    }
  }
}

// The window must be shown and active before setFocus and Tab take effect. Tab moves the focus
// without raising KeyDown, and its release goes to the other widget, so only the Down key's three
// events are recorded.
TEST_F(ListExTest, TabMovesTheFocusOnWithoutAKeyDown) {
  QWidget window;
  ListEx* menu = new ListEx(&window);
  menu->setGeometry(0, 0, 200, 82);
  menu->AddItems(0, Lines(3));
  QWidget* next = new QWidget(&window);
  next->setFocusPolicy(Qt::StrongFocus);
  next->setGeometry(0, 90, 50, 20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  menu->setFocus();
  ListRecorder recorder(*menu);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyPress(menu, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  QTest::keyRelease(next, Qt::Key_Tab);  // the release goes where the focus went
  EXPECT_EQ(recorder.events, (Events{"KeyDown 40", "Click@1", "KeyUp 40"}));
}

// Click follows the release, after MouseUp. A double-click event gives DblClick and no Click, and
// the right button raises MouseDown and MouseUp but no Click.
TEST_F(ListExTest, ClickFollowsTheReleaseAndNotTheDoubleClick) {
  Fill(3, 0);
  ListRecorder recorder(list);
  const QPoint row1(50, 30);
  QTest::mousePress(&list, Qt::LeftButton, {}, row1);
  QTest::mouseRelease(&list, Qt::LeftButton, {}, row1);
  EXPECT_EQ(recorder.events, (Events{"MouseDown y30", "MouseUp", "Click@1"}));
  recorder.events.clear();
  QTest::mouseDClick(&list, Qt::LeftButton, {}, row1);
  QTest::mouseRelease(&list, Qt::LeftButton, {}, row1);
  EXPECT_EQ(recorder.events, (Events{"DblClick", "MouseUp"}));
  recorder.events.clear();
  QTest::mouseClick(&list, Qt::RightButton, {}, row1);
  EXPECT_EQ(recorder.events, (Events{"MouseDown y30", "MouseUp"}));
  // A whole double click as the window system delivers it, both presses and
  // releases: the second press arrives as the double click alone.
  recorder.events.clear();
  // Showing the list makes it a top-level window, so windowHandle() is non-null for the
  // window-level double click below.
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QTest::mouseDClick(list.windowHandle(), Qt::LeftButton, {}, row1);
  EXPECT_EQ(recorder.events,
            (Events{"MouseDown y30", "MouseUp", "Click@1", "DblClick", "MouseUp"}));
}

}  // namespace
}  // namespace qz::test
