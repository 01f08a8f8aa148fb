// midigen: writes the game's music. Each source under content/music is a
// small text score (the notation is in content/music/README.md); midigen
// checks every bar against the meter and writes a Standard MIDI File of
// format 1 for General MIDI players.
//
//   midigen SOURCE.txt OUTPUT.mid

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qz::midigen {

// Ticks per quarter note. Write stores this as the file's division, so Duration, bar lengths and
// the tempo conversion to seconds all count in the same units.
constexpr int kTicksPerBeat = 480;  // a quarter note
// Write skips the program change on this zero-based channel, the General MIDI percussion channel.
constexpr int kDrumChannel = 9;

struct SourceError {
  int line;
  std::string message;
};

// Each word keeps its source line, so errors found after repeats are expanded still point at the
// line that was written.
struct Token {
  std::string text;
  int line;
};

// Holds the settings of one "track" line and every word that follows it up to the next track line.
// Parse sets channel to the track's position before reading the keys, so a "channel" key overrides
// that default.
struct Track {
  std::string name;
  int program = 0;
  int channel = 0;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int legato = 92;  // percent of its length a note sounds
  // Line of the track header, used for errors about the track as a whole: a length mismatch, or
  // the last bar of a track with no notes.
  int line = 0;
  std::vector<Token> tokens;
};

// The settings a track line may give, with their ranges.
struct TrackKey {
  const char* name;
  // A pointer to member, so Parse can store the checked value with track.*field without a branch
  // for each key.
  int Track::*field;
  int low;
  int high;
};
// Keys match by exact name, and each value goes through NumberIn with its own bounds; "legato 0"
// fails because legato starts at 1, and "pan 128" fails because MIDI data bytes stop at 127.
constexpr TrackKey kTrackKeys[] = {
    {"program", &Track::program, 0, 127}, {"channel", &Track::channel, 0, 15},
    {"volume", &Track::volume, 0, 127},   {"pan", &Track::pan, 0, 127},
    {"reverb", &Track::reverb, 0, 127},   {"legato", &Track::legato, 1, 100},
};

// Filled from title, tempo and meter lines. Parse recognises these only before the first track
// line.
struct Score {
  std::string title;
  int tempo = 120;  // beats a minute
  int meterTop = 4;
  int meterBottom = 4;
  std::vector<Track> tracks;
};

struct Event {
  // Absolute tick from the start of the track. Chunk sorts by it and then writes differences as
  // delta times.
  long tick;
  int order;  // note-offs before note-ons at the same tick
  // A complete MIDI message or meta event, written as is after its delta time.
  std::vector<uint8_t> bytes;
};

[[noreturn]] void Fail(int line, std::string message) {
  throw SourceError{line, std::move(message)};
}

// Accepts only one to six decimal digits, with no sign, so the result stays below 1,000,000 and
// cannot overflow. "", "-3" and "1e3" all give nullopt.
std::optional<int> Number(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The error names the setting and its range and quotes the offending text, so one message covers
// both "not a number" and "out of range".
int NumberIn(std::string_view text, int low, int high, int line, std::string_view what) {
  const std::optional<int> n = Number(text);
  if (!n || *n < low || *n > high) {
    Fail(line, std::string(what) + " は " + std::to_string(low) + "〜" + std::to_string(high) +
                   " の数です: " + std::string(text));
  }
  return *n;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Reads line by line, counting lines from 1. Once a track exists, every later non-track line
// becomes notes of the last track, even one that starts with "tempo", so header lines must come
// first.
Score Parse(std::istream& in) {
  Score score;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // A comment starts with a word that begins with '#'; "c#4" is a note.
    for (size_t i = 0; i < text.size(); ++i) {
      // Only a '#' at the start of the line or after a blank starts a comment. In "c#4 # lead" the
      // sharp stays and " # lead" is cut.
      if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
        text.erase(i);
        break;
      }
    }
    const std::vector<std::string> words = Words(text);
    if (words.empty()) continue;
    const std::string& head = words[0];
    if (head == "track") {
      // The name plus key-value pairs always gives an even word count: "track lead" has 2 words
      // and passes, "track lead volume" has 3 and fails.
      if (words.size() < 2 || words.size() % 2 != 0) {
        Fail(line, "track の形は「track 名前 キー 値 ...」です");
      }
      Track track;
      track.name = words[1];
      track.line = line;
      // The first track gets channel 0 and the tenth gets channel 9, the drum channel, unless the
      // line sets channel itself.
      track.channel = static_cast<int>(score.tracks.size());
      for (size_t i = 2; i < words.size(); i += 2) {
        const std::string& key = words[i];
        const std::string& value = words[i + 1];
        bool known = false;
        // The loop does not break after a match. Key names are distinct, so at most one entry
        // matches, and a key given twice on one line keeps its last value.
        for (const TrackKey& k : kTrackKeys) {
          if (key != k.name) continue;
          track.*k.field = NumberIn(value, k.low, k.high, line, key);
          known = true;
        }
        if (!known) Fail(line, "知らないキーです: " + key);
      }
      score.tracks.push_back(std::move(track));
    } else if (!score.tracks.empty()) {
      for (const std::string& w : words) score.tracks.back().tokens.push_back({w, line});
    } else if (head == "title") {
      // Takes the raw text after the word "title", so inner spaces survive. The trims then drop
      // leading blanks and the trailing blanks and '\r' that CRLF files leave.
      score.title = text.substr(text.find("title") + 5);
      score.title.erase(0, score.title.find_first_not_of(" \t"));
      score.title.erase(score.title.find_last_not_of(" \t\r") + 1);
    } else if (head == "tempo" && words.size() == 2) {
      score.tempo = NumberIn(words[1], 20, 300, line, "tempo");
    } else if (head == "meter" && words.size() == 2 && words[1].find('/') != std::string::npos) {
      const std::string& m = words[1];
      score.meterTop = NumberIn(m.substr(0, m.find('/')), 1, 16, line, "meter");
      score.meterBottom = NumberIn(m.substr(m.find('/') + 1), 1, 16, line, "meter");
      // Write turns the denominator into a power of two for the time-signature event, so only 2, 4
      // and 8 are accepted.
      if (score.meterBottom != 2 && score.meterBottom != 4 && score.meterBottom != 8) {
        Fail(line, "meter の分母は 2, 4, 8 のどれかです");
      }
    } else {
      Fail(line, "知らない行です: " + head);
    }
  }
  if (score.tracks.empty()) Fail(0, "track がひとつもありません");
  return score;
}

// "[ ... ]x3" repeats what it encloses; brackets nest.
std::vector<Token> ExpandRepeats(const std::vector<Token>& tokens, size_t& at, bool inside) {
  // Consumes tokens from the shared cursor `at` until the end, or until a ']' closes the current
  // level. A '[' recurses, and after the recursive call tokens[at - 1] is the ']' that ended it.
  std::vector<Token> out;
  while (at < tokens.size()) {
    const Token& t = tokens[at++];
    if (t.text == "[") {
      const int line = t.line;
      std::vector<Token> body = ExpandRepeats(tokens, at, true);
      const Token& close = tokens[at - 1];
      if (close.text.empty() || close.text[0] != ']') Fail(line, "[ が閉じていません");
      // A bare "]" plays the body twice. "]x3" reads the count after "]x", from 1 to 64. "[ c4 d4
      // ]x3" expands to c4 d4 c4 d4 c4 d4.
      const int times =
          close.text == "]" ? 2 : NumberIn(close.text.substr(2), 1, 64, close.line, "繰り返し");
      for (int i = 0; i < times; ++i) out.insert(out.end(), body.begin(), body.end());
    } else if (!t.text.empty() && t.text[0] == ']') {
      if (!inside) Fail(t.line, "対応する [ のない ] です");
      if (t.text != "]" && !t.text.starts_with("]x"))
        Fail(t.line, "] の後は x回数 です: " + t.text);
      return out;
    } else {
      out.push_back(t);
    }
  }
  // Reaching the end while still inside a bracket means a '[' was never closed. The error is
  // reported at the last token's line.
  if (inside) Fail(tokens.empty() ? 0 : tokens.back().line, "[ が閉じていません");
  return out;
}

// "4" a quarter, "8." a dotted eighth, "8t" an eighth of a triplet.
long Duration(std::string_view text, int line) {
  bool dotted = false;
  bool triplet = false;
  // Only one suffix is taken, so "8.t" fails as an unknown length.
  if (text.ends_with('.')) {
    dotted = true;
    text.remove_suffix(1);
  } else if (text.ends_with('t')) {
    triplet = true;
    text.remove_suffix(1);
  }
  const std::optional<int> n = Number(text);
  if (!n || (*n != 1 && *n != 2 && *n != 4 && *n != 8 && *n != 16 && *n != 32)) {
    Fail(line, "長さは 1, 2, 4, 8, 16, 32 に . か t を付けたものです: " + std::string(text));
  }
  // A whole note is 1920 ticks: "4" gives 480, "8." gives 240 * 3 / 2 = 360, "8t" gives 240 * 2 /
  // 3 = 160. Even "32t" (60 * 2 / 3 = 40) divides exactly.
  long ticks = kTicksPerBeat * 4L / *n;
  if (dotted) ticks = ticks * 3 / 2;
  if (triplet) ticks = ticks * 2 / 3;
  return ticks;
}

// "c4" is middle C (60); "f#3", "bb2", or "n36" for a key number.
int Key(std::string_view text, int line) {
  // "n" followed by digits bypasses note names and gives the key number directly, from 0 to 127.
  if (text.size() >= 2 && text[0] == 'n') return NumberIn(text.substr(1), 0, 127, line, "キー番号");
  static const std::map<char, int> kSteps{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                          {'g', 7}, {'a', 9}, {'b', 11}};
  if (text.empty() || !kSteps.contains(text[0]))
    Fail(line, "音の名前ではありません: " + std::string(text));
  int key = kSteps.at(text[0]);
  size_t i = 1;
  // Each '#' or 'b' after the letter moves one semitone, so "bb2" is B flat: 11 - 1 + 36 = 46.
  for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) key += text[i] == '#' ? 1 : -1;
  const std::optional<int> octave = Number(text.substr(i));
  if (!octave || *octave > 9) Fail(line, "オクターブ (0〜9) がありません: " + std::string(text));
  // Octave o adds (o + 1) * 12, so "c4" is 0 + 60 = 60 and "f#3" is 6 + 48 = 54. "g9" reaches 127,
  // and "a9" (129) fails the range check below.
  key += (*octave + 1) * 12;
  if (key < 0 || key > 127) Fail(line, "音域の外です: " + std::string(text));
  return key;
}

// The events of one track and its length in ticks.
std::pair<std::vector<Event>, long> Perform(const Track& track, long barTicks) {
  size_t at = 0;
  // Repeats are expanded first, so the bar checks and the ticks follow the notes in the order they
  // play.
  const std::vector<Token> tokens = ExpandRepeats(track.tokens, at, false);
  std::vector<Event> events;
  long tick = 0;
  long barStart = 0;
  int bar = 1;
  // Length and velocity carry over from token to token. A note without ":length" reuses the last
  // length, which starts as a quarter, and "v64" sets the velocity for every note after it.
  long length = kTicksPerBeat;
  int velocity = 90;
  const auto channel = static_cast<uint8_t>(track.channel);
  // A barline with no time since the previous one is ignored, so a leading "|" or "| |" does no
  // harm. Otherwise the bar must match barTicks exactly, and the error states both in beats.
  const auto checkBar = [&](int line) {
    if (tick == barStart) return;
    if (tick - barStart != barTicks) {
      std::ostringstream m;
      m << track.name << " の " << bar << " 小節目は " << static_cast<double>(tick - barStart) / kTicksPerBeat
        << " 拍です（" << static_cast<double>(barTicks) / kTicksPerBeat << " 拍のはず）";
      Fail(line, m.str());
    }
    barStart = tick;
    ++bar;
  };
  for (const Token& t : tokens) {
    const std::string& w = t.text;
    if (w == "|") {
      checkBar(t.line);
      continue;
    }
    // 'v' followed by a digit is a velocity token. Note names cannot start with 'v', so there is
    // no clash.
    if (w.size() >= 2 && w[0] == 'v' && w[1] >= '0' && w[1] <= '9') {
      velocity = NumberIn(w.substr(1), 1, 127, t.line, "強さ");
      continue;
    }
    std::string_view notes = w;
    // "c4:8" sets the length and plays. ":8" alone leaves an empty note, which Key rejects.
    if (const size_t colon = w.find(':'); colon != std::string::npos) {
      length = Duration(std::string_view(w).substr(colon + 1), t.line);
      notes = std::string_view(w).substr(0, colon);
    }
    // A rest "r" only advances the tick.
    if (notes != "r") {
      // The note sounds for legato percent of its length, at least one tick: 480 at 92 gives 441.
      // Because legato is at most 100, no note-off comes after the start of the next token.
      const long sounding = std::max(1L, length * track.legato / 100);
      size_t start = 0;
      // Splits the word on '+' into a chord that shares one tick, length and velocity. The last
      // part ends where find returns npos, and start = size + 1 ends the loop.
      while (start <= notes.size()) {
        size_t plus = notes.find('+', start);
        if (plus == std::string_view::npos) plus = notes.size();
        const auto key = static_cast<uint8_t>(Key(notes.substr(start, plus - start), t.line));
        events.push_back(
            {tick, 1, {static_cast<uint8_t>(0x90 | channel), key, static_cast<uint8_t>(velocity)}});
        // Order 0 puts this note-off ahead of any note-on at the same tick, so a key struck again
        // right away is released before it sounds again.
        events.push_back({tick + sounding, 0, {static_cast<uint8_t>(0x80 | channel), key, 0}});
        start = plus + 1;
      }
    }
    tick += length;
  }
  // The last bar must also be full. A piece that stops mid-bar fails even without a closing "|".
  checkBar(tokens.empty() ? track.line : tokens.back().line);
  return {std::move(events), tick};
}

// Big-endian, as the chunk headers need.
void PutNumber(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Seven bits per byte, most significant group first, with the high bit set on all bytes but the
// last: 480 becomes 0x83 0x60, and 0 becomes one 0x00 byte.
void PutVarLen(std::string& out, uint32_t value) {
  std::string bytes(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) != 0) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  out += bytes;
}

std::vector<uint8_t> Meta(uint8_t type, std::string_view data) {
  std::vector<uint8_t> bytes{0xFF, type};
  std::string length;
  PutVarLen(length, static_cast<uint32_t>(data.size()));
  bytes.insert(bytes.end(), length.begin(), length.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// A track chunk; its end-of-track event falls exactly at the piece's end so
// that the piece loops without a gap.
std::string Chunk(std::vector<Event> events, long end) {
  // Events at one tick go in the order setup (-1), note-off (0), note-on (1). The sort is stable,
  // so setup events keep their listed order.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  // Added after sorting, at the common end tick. Every other event ends at or before a track's
  // length, so the delta here is never negative.
  events.push_back({end, 2, {0xFF, 0x2F, 0x00}});
  std::string body;
  long now = 0;
  for (const Event& e : events) {
    PutVarLen(body, static_cast<uint32_t>(e.tick - now));
    body.append(e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }
  std::string chunk = "MTrk";
  // The length field counts the body only, not the 8 bytes of "MTrk" and the length itself.
  PutNumber(chunk, static_cast<uint32_t>(body.size()), 4);
  return chunk + body;
}

std::string Write(const Score& score, double& seconds) {
  // Bar length in ticks: 4/4 gives 1920, 3/4 gives 1440, and 6/8 also gives 1440.
  const long barTicks = kTicksPerBeat * 4L * score.meterTop / score.meterBottom;
  std::vector<std::pair<std::vector<Event>, long>> performed;
  for (const Track& track : score.tracks) performed.push_back(Perform(track, barTicks));
  // The first track sets the piece's length. Parse guarantees there is at least one.
  const long end = performed.front().second;
  for (size_t i = 0; i < performed.size(); ++i) {
    if (performed[i].second != end) {
      Fail(score.tracks[i].line, score.tracks[i].name + " の長さが最初の track と違います（" +
                                     std::to_string(performed[i].second / barTicks) + " 小節と " +
                                     std::to_string(end / barTicks) + " 小節）");
    }
  }
  // For example, 8 bars of 4/4 at 120: 15360 * 60 / 480 / 120 = 16 seconds.
  seconds = static_cast<double>(end) * 60.0 / kTicksPerBeat / score.tempo;

  std::string file = "MThd";
  PutNumber(file, 6, 4);
  PutNumber(file, 1, 2);
  // Format 1, with one more track than the score has: the conductor track written below.
  PutNumber(file, static_cast<uint32_t>(score.tracks.size() + 1), 2);
  PutNumber(file, kTicksPerBeat, 2);

  std::string tempo;
  // Microseconds per quarter note in three bytes: 120 beats a minute gives 500000.
  PutNumber(tempo, static_cast<uint32_t>(60'000'000 / score.tempo), 3);
  int power = 0;
  while ((1 << power) < score.meterBottom) ++power;
  // Numerator and power, then 24 MIDI clocks per metronome click and 8 thirty-second notes per
  // quarter, the usual values.
  const std::string meter{static_cast<char>(score.meterTop), static_cast<char>(power), 24, 8};
  file += Chunk(
      {{0, 0, Meta(0x03, score.title)}, {0, 0, Meta(0x51, tempo)}, {0, 0, Meta(0x58, meter)}}, end);

  for (size_t i = 0; i < score.tracks.size(); ++i) {
    const Track& t = score.tracks[i];
    const auto ch = static_cast<uint8_t>(t.channel);
    std::vector<Event> events = std::move(performed[i].first);
    // Setup events sit at tick 0 with order -1, so the sort keeps them ahead of a note-on at tick
    // 0.
    std::vector<Event> setup{{0, -1, Meta(0x03, t.name)}};
    if (t.channel != kDrumChannel) {
      setup.push_back({0, -1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(t.program)}});
    }
    // General MIDI controllers: 7 volume, 10 pan, 91 reverb send.
    const std::pair<int, int> controllers[] = {{7, t.volume}, {10, t.pan}, {91, t.reverb}};
    for (auto [controller, value] : controllers) {
      setup.push_back({0,
                       -1,
                       {static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(controller),
                        static_cast<uint8_t>(value)}});
    }
    events.insert(events.begin(), setup.begin(), setup.end());
    file += Chunk(std::move(events), end);
  }
  return file;
}

int Main(int argc, char** argv) {
  // Exit code 2 means wrong usage; 1 means the source could not be read or parsed, or the output
  // could not be written.
  if (argc != 3) {
    std::cerr << "使い方: midigen 楽譜.txt 出力.mid\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": 読めません\n";
    return 1;
  }
  try {
    const Score score = Parse(in);
    double seconds = 0;
    const std::string file = Write(score, seconds);
    std::ofstream out(argv[2], std::ios::binary);
    // Checks both the write and the flush, so a failure to store the output reports an error
    // instead of printing success.
    if (!out.write(file.data(), static_cast<std::streamsize>(file.size())) || !out.flush()) {
      std::cerr << argv[2] << ": 書けません\n";
      return 1;
    }
    std::cout << argv[2] << ": " << score.tracks.size() << " トラック、" << seconds << " 秒\n";
    return 0;
  } catch (const SourceError& e) {
    std::cerr << argv[1] << ':' << e.line << ": " << e.message << '\n';
    return 1;
  }
}

}  // namespace qz::midigen

int main(int argc, char** argv) { return qz::midigen::Main(argc, argv); }
