/*
 * Converts one maze level between the game's per-square masks and a text grid that a designer can
 * edit. WriteLevelText loads the level into a Level and draws each shared edge with the symbol for
 * the pair of sides its two squares give it. Pairs no symbol fits become "?", with sides lines
 * after the grid, and feature values beyond the two drawable bits get feature lines. ReadLevelText
 * goes the other way through LevelReader: it finds the grid, decodes edges and cell marks into a
 * fresh Level, applies the sides and feature lines, checks them against the grid, and then stores
 * the level. Problems go to Diagnostics with file and line. The level is stored whenever the grid
 * was found and well formed, even if later checks report problems.
 */
#include "maze_text.h"

#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "yaml_fields.h"

namespace qz::qzc {

namespace {

constexpr int kN = kMazeSize;
constexpr int kGridLines = 2 * kN + 1;  // 21 edge lines and 20 square lines
constexpr int kGridWidth = 4 * kN + 1;  // 21 vertical edges and 20 interiors of 3

// Side bits, as the masks store them: 1 north, 2 east, 4 south, 8 west.
constexpr int kNorth = 0;
constexpr int kEast = 1;
constexpr int kSouth = 2;
constexpr int kWest = 3;

// What one square has on one of its sides.
enum class Side { kOpen, kWall, kDoor, kHidden };

// For example, wall 5 and door 4 give north (dir 0) a plain wall and south (dir 2) a door.
Side SideOf(int wall, int door, int dir) {
  bool w = (wall >> dir) & 1;
  bool d = (door >> dir) & 1;
  if (w) return d ? Side::kDoor : Side::kWall;
  return d ? Side::kHidden : Side::kOpen;
}

// An edge shared by two squares, and the symbols that draw it: the first
// square is the west (or north) one.
struct EdgeSymbol {
  Side first;
  Side second;
  char vertical;
  const char* horizontal;
};
// ">" and "v" point the way a one-way wall lets the party through.
constexpr EdgeSymbol kEdgeSymbols[] = {
    {Side::kOpen, Side::kOpen, ' ', "   "}, {Side::kWall, Side::kWall, '|', "---"},
    {Side::kDoor, Side::kDoor, 'D', "-D-"}, {Side::kHidden, Side::kHidden, 'H', "-H-"},
    {Side::kOpen, Side::kWall, '>', "-v-"}, {Side::kWall, Side::kOpen, '<', "-^-"},
};
// Any other pair of sides, such as a door facing a plain wall, has no symbol. It is written as
// "?", and the exact masks go in a sides line.
constexpr char kIrregularVertical = '?';
constexpr const char* kIrregularHorizontal = "-?-";

// The masks are held as int in the range 0–65535 that LoadLevel and ReadExtra produce; StoreLevel
// narrows them back to int16_t.
struct Square {
  int wall = 0;
  int door = 0;
  int feature = 0;
};

using Level = std::array<std::array<Square, kN>, kN>;  // [x][y]

// This wraps negative values too: Wrap(-1) is kN-1, the square across the wrapping edge.
int Wrap(int v) { return (v % kN + kN) % kN; }

// Both bits for this side are cleared first, so a later symbol replaces an earlier one instead of
// merging with it.
void SetSide(Square& s, int dir, Side side) {
  int bit = 1 << dir;
  s.wall &= ~bit;
  s.door &= ~bit;
  if (side == Side::kWall || side == Side::kDoor) s.wall |= bit;
  if (side == Side::kDoor || side == Side::kHidden) s.door |= bit;
}

Level LoadLevel(const Game& game, int level) {
  Level l{};
  for (int x = 0; x < kN; ++x) {
    for (int y = 0; y < kN; ++y) {
      Square& s = l[x][y];
      // A stored value that reads as negative becomes its unsigned 16-bit form; for example, -1
      // becomes 65535.
      s.wall = static_cast<uint16_t>(game.MazeWall.Get(MazeWallIndex(level, x, y)));
      s.door = static_cast<uint16_t>(game.MazeDoor.Get(MazeWallIndex(level, x, y)));
      s.feature = static_cast<uint16_t>(game.MazeFeature.Get(MazeFeatureIndex(level, x, y)));
    }
  }
  return l;
}

void StoreLevel(const Level& l, int level, Game& game) {
  for (int x = 0; x < kN; ++x) {
    for (int y = 0; y < kN; ++y) {
      const Square& s = l[x][y];
      game.MazeWall.Set(MazeWallIndex(level, x, y), static_cast<int16_t>(s.wall));
      game.MazeDoor.Set(MazeWallIndex(level, x, y), static_cast<int16_t>(s.door));
      game.MazeFeature.Set(MazeFeatureIndex(level, x, y), static_cast<int16_t>(s.feature));
    }
  }
}

// Only a mask of exactly 15 with no door counts; a wall mask with bits above 15 is not rock.
bool IsRock(const Square& s) { return s.wall == 15 && s.door == 0; }

// ---- Reading -------------------------------------------------------------

class LevelReader {
 public:
  LevelReader(const std::string& file, Diagnostics& d) : file_(file), d_(d) {}

  void Read(std::string_view text, int level, Game& game) {
    // Some editors start a UTF-8 file with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in{std::string(text)};
    while (std::getline(in, line)) {
      // The carriage return is stripped so that files with CRLF endings read the same.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    size_t at = 0;
    while (at < lines.size() && Skippable(lines[at])) ++at;
    if (at == lines.size()) {
      d_.Add(file_, 0, "升目の図がありません");
      return;
    }
    // The column of the first "+" sets the width of the coordinate margin for every grid line.
    size_t margin = lines[at].find('+');
    if (margin == std::string::npos) {
      d_.Add(file_, static_cast<int>(at) + 1, "升目の図は「+---+」の行から始めてください");
      return;
    }
    // All 41 grid lines must be present; the problem is reported at the file's last line.
    if (lines.size() - at < static_cast<size_t>(kGridLines)) {
      d_.Add(file_, static_cast<int>(lines.size()),
             "升目の図が途中で終わっています（" + std::to_string(kGridLines) + " 行必要です）");
      return;
    }
    std::vector<std::string> grid;
    for (int i = 0; i < kGridLines; ++i) {
      std::optional<std::string> body = Body(lines[at + i], margin, static_cast<int>(at) + i + 1);
      // A bad grid line stops reading, and nothing is stored; Body has already reported it.
      if (!body) return;
      grid.push_back(*body);
    }
    // These are set only now, so ProblemAt can turn positions within the grid into file lines and
    // columns.
    firstLine_ = static_cast<int>(at) + 1;
    margin_ = static_cast<int>(margin);
    ReadGrid(grid);
    // Every line after the grid is read before Finish applies any of them.
    for (size_t i = at + kGridLines; i < lines.size(); ++i) {
      if (!Skippable(lines[i])) ReadExtra(lines[i], static_cast<int>(i) + 1);
    }
    Finish();
    StoreLevel(level_, level, game);
  }

 private:
  static bool Skippable(const std::string& line) {
    // A line of nothing but spaces is skipped, but a tab makes the line count as content.
    return line.empty() || line[0] == '#' || line.find_first_not_of(' ') == std::string::npos;
  }

  void Problem(int line, std::string reason) { d_.Add(file_, line, std::move(reason)); }
  // gridLine 0 is the first grid line and column 0 is the first character after the margin; both
  // are turned into 1-based file positions.
  void ProblemAt(int gridLine, int column, std::string reason) {
    Problem(firstLine_ + gridLine, std::to_string(margin_ + column + 1) + " 桁目: " + reason);
  }

  // The part of a grid line after the coordinate margin, exactly 81 characters
  // (editors may drop trailing blanks, so short lines are filled with blanks).
  std::optional<std::string> Body(const std::string& line, size_t margin, int lineNo) {
    // The margin may hold only spaces and digits, which is where the written row numbers go.
    for (size_t i = 0; i < margin && i < line.size(); ++i) {
      if (line[i] != ' ' && !std::isdigit(static_cast<unsigned char>(line[i]))) {
        Problem(lineNo, "升目の図の左の余白には座標の数字だけ書けます");
        return std::nullopt;
      }
    }
    std::string body = line.size() > margin ? line.substr(margin) : "";
    if (body.size() > static_cast<size_t>(kGridWidth)) {
      // Spaces past column 81 are dropped; anything else there is an error.
      if (body.find_first_not_of(' ', kGridWidth) != std::string::npos) {
        Problem(lineNo, "升目の図の行が長すぎます（" + std::to_string(kGridWidth) + " 文字）");
        return std::nullopt;
      }
      body.resize(kGridWidth);
    }
    body.resize(kGridWidth, ' ');
    for (char c : body) {
      // Non-ASCII bytes are rejected because a multi-byte character would throw off the 4-column
      // layout.
      if (static_cast<unsigned char>(c) >= 0x80) {
        Problem(lineNo, "升目の図には半角の記号だけを使ってください");
        return std::nullopt;
      }
    }
    return body;
  }

  void ReadGrid(const std::vector<std::string>& grid) {
    for (int y = 0; y <= kN; ++y) {
      const std::string& edges = grid[static_cast<size_t>(2 * y)];
      if (y == kN) {
        if (edges != grid[0]) {
          ProblemAt(2 * y, 0, "下端の辺は上端と同じにしてください（折り返しで同じ辺です）");
        }
        break;
      }
      for (int x = 0; x <= kN; ++x) {
        // Corners sit at every fourth column, from 0 to 80; the three characters after each corner
        // are the edge north of square x.
        if (edges[static_cast<size_t>(4 * x)] != '+') ProblemAt(2 * y, 4 * x, "角は「+」です");
        if (x == kN) break;
        std::string_view symbol = std::string_view(edges).substr(static_cast<size_t>(4 * x + 1), 3);
        Horizontal(symbol, x, y, 2 * y, 4 * x + 1);
      }
      const std::string& squares = grid[static_cast<size_t>(2 * y + 1)];
      // The last character is the same wrapped edge as column 0, so the two must agree; only
      // column 0 is decoded.
      if (squares[0] != squares[kGridWidth - 1]) {
        ProblemAt(2 * y + 1, kGridWidth - 1,
                  "右端の辺は左端と同じにしてください（折り返しで同じ辺です）");
      }
      for (int x = 0; x < kN; ++x) {
        Vertical(squares[static_cast<size_t>(4 * x)], x, y, 2 * y + 1, 4 * x);
        Interior(std::string_view(squares).substr(static_cast<size_t>(4 * x + 1), 3), x, y,
                 2 * y + 1, 4 * x + 1);
      }
    }
  }

  // The edge west of (x, y).
  void Vertical(char c, int x, int y, int gridLine, int column) {
    // Wrap(x - 1) makes the edge west of column 0 the east side of column kN-1.
    Square& west = level_[Wrap(x - 1)][y];
    Square& east = level_[x][y];
    if (c == kIrregularVertical) {
      // A "?" edge leaves both sides unset here. The first pair of the Mark names one square and
      // a, b name the other, for the check in Finish.
      irregular_.push_back({Wrap(x - 1), y, x, y, firstLine_ + gridLine});
      return;
    }
    for (const EdgeSymbol& e : kEdgeSymbols) {
      if (e.vertical == c) {
        // The table's first side goes to the west square and the second to the east square; ">"
        // gives the west square an open east side and the east square a walled west side.
        SetSide(west, kEast, e.first);
        SetSide(east, kWest, e.second);
        return;
      }
    }
    ProblemAt(gridLine, column, std::string("「") + c + "」は縦の辺の記号ではありません");
  }

  // The edge north of (x, y).
  void Horizontal(std::string_view symbol, int x, int y, int gridLine, int column) {
    // Wrap(y - 1) makes the edge north of row 0 the south side of row kN-1.
    Square& north = level_[x][Wrap(y - 1)];
    Square& south = level_[x][y];
    if (symbol == kIrregularHorizontal) {
      irregular_.push_back({x, Wrap(y - 1), x, y, firstLine_ + gridLine});
      return;
    }
    for (const EdgeSymbol& e : kEdgeSymbols) {
      if (symbol == e.horizontal) {
        SetSide(north, kSouth, e.first);
        SetSide(south, kNorth, e.second);
        return;
      }
    }
    ProblemAt(gridLine, column, "「" + std::string(symbol) + "」は横の辺の記号ではありません");
  }

  void Interior(std::string_view cell, int x, int y, int gridLine, int column) {
    for (char c : cell) {
      // The marks may appear in any position and any combination, such as "d t" or "td ". Each
      // letter sets its feature bit, while "#" only records a claim that Finish checks.
      if (c == 'd') {
        level_[x][y].feature |= 1;
      } else if (c == 't') {
        level_[x][y].feature |= 2;
      } else if (c == '#') {
        rockMarks_.push_back({x, y, 0, 0, firstLine_ + gridLine});
      } else if (c != ' ') {
        ProblemAt(
            gridLine, column,
            std::string("「") + c + "」は升目の印ではありません（d 暗闇、t テレポート不可、# 岩）");
      }
    }
  }

  // "sides X,Y wall=W door=D" or "feature X,Y V".
  void ReadExtra(const std::string& line, int lineNo) {
    // A word other than sides or feature skips the coordinate check and reaches the final error.
    std::istringstream in(line);
    std::string word, where, a, b;
    in >> word >> where;
    int x = -1, y = -1;
    char comma = 0;
    std::istringstream at(where);
    at >> x >> comma >> y;
    // The coordinate must be exactly "x,y", with nothing after it and both numbers in 0..kN-1.
    // "5,6" passes; "5,6x" and "20,0" do not.
    bool placed = at && comma == ',' && at.peek() == EOF && x >= 0 && x < kN && y >= 0 && y < kN;
    if ((word == "sides" || word == "feature") && !placed) {
      Problem(lineNo, "升目は 0〜19 の「x,y」で書いてください（例: sides 5,6 wall=13 door=2）");
      return;
    }
    auto number = [&](std::string_view text, long long& v) {
      return ParseWholeNumber(text, v) && v >= 0 && v <= 0xFFFF;
    };
    if (word == "sides") {
      in >> a >> b;
      long long wall = 0, door = 0;
      std::string rest;
      // rfind(prefix, 0) only matches at position 0, so it tests that the word starts with the
      // prefix. Anything after the two fields must begin with "#".
      if (a.rfind("wall=", 0) != 0 || b.rfind("door=", 0) != 0 || !number(a.substr(5), wall) ||
          !number(b.substr(5), door) || ((in >> rest) && rest[0] != '#')) {
        Problem(lineNo, "sides の行は「sides x,y wall=数 door=数」です（数は 0〜65535）");
        return;
      }
      // Each square takes at most one sides line and one feature line; a repeat is reported and
      // ignored.
      if (sidesGiven_[x][y]) {
        Problem(lineNo, "升目 (" + where + ") の sides が二度書かれています");
        return;
      }
      sidesGiven_[x][y] = true;
      // The line is only collected here; Finish applies it once the whole file is read.
      sides_.push_back({x, y, static_cast<int>(wall), static_cast<int>(door), lineNo});
    } else if (word == "feature") {
      in >> a;
      long long value = 0;
      std::string rest;
      if (!number(a, value) || ((in >> rest) && rest[0] != '#')) {
        Problem(lineNo, "feature の行は「feature x,y 数」です（数は 0〜65535）");
        return;
      }
      if (featureGiven_[x][y]) {
        Problem(lineNo, "升目 (" + where + ") の feature が二度書かれています");
        return;
      }
      featureGiven_[x][y] = true;
      features_.push_back({x, y, static_cast<int>(value), 0, lineNo});
    } else {
      Problem(lineNo, "升目の図のあとに書けるのは sides と feature の行とコメントだけです");
    }
  }

  void Finish() {
    for (const Mark& s : sides_) {
      // A sides line replaces the square's whole masks, including sides drawn in the grid, and may
      // set bits above 15.
      level_[s.x][s.y].wall = s.a;
      level_[s.x][s.y].door = s.b;
    }
    for (const Mark& f : features_) {
      int drawn = level_[f.x][f.y].feature;
      // The low two bits of the value must match the drawn d and t. For example, "feature 3,4 5"
      // needs a "d" and no "t" in that square. The line's value is stored even when they differ.
      if ((f.a & 3) != drawn) {
        Problem(f.line, "feature の値の 1 と 2 のビットが図の d と t に合っていません");
      }
      level_[f.x][f.y].feature = f.a;
    }
    for (const Mark& e : irregular_) {
      // Either square of a "?" edge may carry the sides line that decides it.
      if (!sidesGiven_[e.x][e.y] && !sidesGiven_[e.a][e.b]) {
        Problem(e.line, "「?」の辺は、隣り合う升目の sides 行で決めてください");
      }
    }
    // Rock is checked after the sides lines are applied, so a rock square may get its walls from
    // the grid or from a sides line.
    for (const Mark& r : rockMarks_) {
      if (!IsRock(level_[r.x][r.y])) {
        Problem(r.line, "「#」の升目 (" + std::to_string(r.x) + "," + std::to_string(r.y) +
                            ") は四方が壁（扉なし）の岩になっていません");
      }
    }
  }

  struct Mark {
    int x, y, a, b;
    int line;
  };

  // Both members are references, so the reader must not outlive the file name or diagnostics it
  // was given; ReadLevelText uses it as a temporary within one statement.
  const std::string& file_;
  Diagnostics& d_;
  int firstLine_ = 0;
  int margin_ = 0;
  Level level_{};
  std::vector<Mark> irregular_;
  std::vector<Mark> rockMarks_;
  std::vector<Mark> sides_;
  std::vector<Mark> features_;
  // Indexed [x][y] like Level, these record which squares already have a line.
  bool sidesGiven_[kN][kN] = {};
  bool featureGiven_[kN][kN] = {};
};

}  // namespace

void ReadLevelText(std::string_view text, const std::string& file, int level, Game& game,
                   Diagnostics& diagnostics) {
  LevelReader(file, diagnostics).Read(text, level, game);
}

// A level is empty only when every square's wall, door and feature values are all zero.
bool LevelIsEmpty(const Game& game, int level) {
  Level l = LoadLevel(game, level);
  for (const auto& column : l) {
    for (const Square& s : column) {
      if (s.wall != 0 || s.door != 0 || s.feature != 0) return false;
    }
  }
  return true;
}

// ---- Writing -------------------------------------------------------------

static const EdgeSymbol* SymbolOf(Side first, Side second) {
  // Returns nullptr when no row has this pair, such as a wall facing a door.
  for (const EdgeSymbol& e : kEdgeSymbols) {
    if (e.first == first && e.second == second) return &e;
  }
  return nullptr;
}

std::string WriteLevelText(const Game& game, int level) {
  Level l = LoadLevel(game, level);
  constexpr int kMargin = 4;
  std::string out;
  out += "# " + std::to_string(level) +
         " 層。x は東へ、y は南へ増える。右端は左端と、下端は上端と同じ辺。\n";
  out += "# 辺: | --- 壁  D -D- 扉  H -H- 隠し扉  > < -v- -^- 一方通行（矢印の向きにだけ通れる）\n";
  out += "#     ? -?- 下の sides 行で決める辺\n";
  out += "# 升目: d 暗闇  t テレポート不可  # 岩（四方が壁）\n";

  // The label line starts with "#" so the reader skips it. Numbers end one column after a square's
  // centre, so one digit sits in the middle of the three interior columns and two digits fill the
  // first two.
  std::string labels(kMargin + kGridWidth, ' ');
  labels[0] = '#';
  for (int x = 0; x < kN; ++x) {
    std::string n = std::to_string(x);
    size_t center = static_cast<size_t>(kMargin + 4 * x + 2);
    labels.replace(center + 1 - n.size(), n.size(), n);
  }
  while (!labels.empty() && labels.back() == ' ') labels.pop_back();
  out += labels + "\n";

  // Squares whose sides the grid cannot show exactly get a "sides" line.
  bool needsSides[kN][kN] = {};
  auto vertical = [&](int x, int y) {  // edge west of (x, y)
    const Square& w = l[Wrap(x - 1)][y];
    const Square& e = l[x][y];
    const EdgeSymbol* s = SymbolOf(SideOf(w.wall, w.door, kEast), SideOf(e.wall, e.door, kWest));
    if (s) return s->vertical;
    // Both squares are flagged, which meets the reader's requirement for a "?" edge.
    needsSides[Wrap(x - 1)][y] = needsSides[x][y] = true;
    return kIrregularVertical;
  };
  auto horizontal = [&](int x, int y) -> std::string {  // edge north of (x, y)
    const Square& n = l[x][Wrap(y - 1)];
    const Square& s = l[x][y];
    const EdgeSymbol* e = SymbolOf(SideOf(n.wall, n.door, kSouth), SideOf(s.wall, s.door, kNorth));
    if (e) return e->horizontal;
    needsSides[x][Wrap(y - 1)] = needsSides[x][y] = true;
    return kIrregularHorizontal;
  };

  std::string margin(kMargin, ' ');
  for (int y = 0; y <= kN; ++y) {
    std::string edges = margin;
    // Wrap(y) makes the last edge line, y == kN, repeat the top edge, as the reader requires.
    for (int x = 0; x < kN; ++x) edges += "+" + horizontal(x, Wrap(y));
    out += edges + "+\n";
    if (y == kN) break;
    char label[8];
    // The row number fills the 4-column margin, for example " 12 ", which the reader accepts as
    // digits and spaces.
    std::snprintf(label, sizeof label, "%3d ", y);
    std::string squares = label;
    for (int x = 0; x < kN; ++x) {
      const Square& s = l[x][y];
      // Rock fills the interior with "#", then d and t overwrite the first and last characters, so
      // a dark rock reads "d##".
      std::string cell = IsRock(s) ? "###" : "   ";
      if (s.feature & 1) cell[0] = 'd';
      if (s.feature & 2) cell[2] = 't';
      squares += vertical(x, y) + cell;
    }
    // The closing edge is the wrapped west edge of column 0, matching the reader's check. Trailing
    // spaces are trimmed next, and the reader pads them back.
    squares += vertical(0, y);
    while (!squares.empty() && squares.back() == ' ') squares.pop_back();
    out += squares + "\n";
  }

  std::string extra;
  for (int y = 0; y < kN; ++y) {
    for (int x = 0; x < kN; ++x) {
      const Square& s = l[x][y];
      std::string where = std::to_string(x) + "," + std::to_string(y);
      // A mask above 15 has bits the grid cannot draw, so it also gets a sides line.
      if (needsSides[x][y] || s.wall > 15 || s.door > 15) {
        extra += "sides " + where + " wall=" + std::to_string(s.wall) +
                 " door=" + std::to_string(s.door) + "\n";
      }
      // A feature with bits beyond 1 and 2 gets a line holding the whole value; its low bits match
      // the d and t already drawn.
      if (s.feature & ~3) extra += "feature " + where + " " + std::to_string(s.feature) + "\n";
    }
  }
  // The explanatory comment is written only when there are extra lines to follow it.
  if (!extra.empty()) {
    out +=
        "\n# 図で書けない辺（sides x,y wall=壁の印 door=扉の印; 北1 東2 南4 西8）と特徴（feature "
        "x,y 値）\n";
    out += extra;
  }
  return out;
}

}  // namespace qz::qzc
