/*
 * Poses one of ten riddles and judges the typed answer. AskRiddle draws a riddle, reads the
 * answer, asks for confirmation, then grants the row's prize item or takes the fee. RiddleAnswered
 * does the judging: first against the kanji answers byte for byte, then against the kana answers,
 * after ShiftKana has moved the typed text's kana into the script those answers are written in.
 */
#include "battle/riddle.h"

#include <array>
#include <initializer_list>

#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/item_grant.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "core/utf8.h"

namespace qz::battle {

namespace {

constexpr char32_t kFirstHiragana = 0x3041;
constexpr char32_t kLastHiragana = 0x3096;
constexpr char32_t kFirstKatakana = 0x30A1;
constexpr char32_t kLastKatakana = 0x30F6;
// Matching kana lie 0x60 apart: hiragana あ at 0x3042 shifts to katakana ア at 0x30A2.
constexpr char32_t kKanaDistance = kFirstKatakana - kFirstHiragana;
// The only row whose kana answer is stored in hiragana, so its typed text is converted to hiragana
// rather than katakana.
constexpr int kHiraganaRiddle = 5;
// Taken both when the final answer is declined and when the answer is judged wrong.
constexpr int32_t kFee = 10000;

struct RiddleRow {
  const char* question;
  std::array<const char*, 2> kanji;  // compared as typed; nullptr for none
  std::array<const char*, 2> kana;   // compared after the kana conversion
  int16_t prize;
};

const std::array<RiddleRow, 10> kRiddles{{
    {"救急車で運ばれてきた鳥はなーんだ？", {"九官鳥", nullptr}, {"キュウカンチョウ", nullptr}, 37},
    {"料理の好きな王様ってどんな王様？", {nullptr, nullptr}, {"クッキング", nullptr}, 23},
    {"真っ赤な顔で紙を食べる物なーんだ？", {nullptr, nullptr}, {"ポスト", nullptr}, 670},
    {"朝昼夜と同じメニューの食事ってなーんだ？",
     {nullptr, nullptr},
     {"サンドイッチ", nullptr},
     658},
    {"食べちゃいけない鍋料理ってなーんだ？", {"寄鍋", "寄せ鍋"}, {"よせなべ", nullptr}, 215},
    {"病院で働く野菜ってなーんだ？", {"茄子", nullptr}, {"ナス", nullptr}, 543},
    {"虎を売ってる男ってだーれだ？", {nullptr, nullptr}, {"ウルトラマン", nullptr}, 270},
    {"顔のまわりが耳だらけの物なーんだ？", {"食パン", nullptr}, {nullptr, nullptr}, 275},
    {"木の上に立って見ているのってだーれだ？", {"親", nullptr}, {nullptr, nullptr}, 142},
    {"光るタルってどんなタル？", {"蛍", nullptr}, {"ホタル", nullptr}, 56},
}};

// Decodes the UTF-8 text, adds by to each valid code point within from..to, and re-encodes it;
// invalid bytes are copied as they came, step.length at a time, so no input is dropped.
std::string ShiftKana(std::string_view text, char32_t from, char32_t to, long long by) {
  std::string out;
  char buffer[4];
  for (size_t pos = 0; pos < text.size();) {
    const Step step = NextCodePoint(text, pos);
    char32_t cp = step.codePoint;
    if (step.valid && cp >= from && cp <= to) cp = static_cast<char32_t>(cp + by);
    if (step.valid) {
      out.append(buffer, PutUtf8(buffer, cp));
    } else {
      out.append(text.substr(pos, step.length));
    }
    pos += step.length;
  }
  return out;
}

void Faces(Ui& ui) {
  for (const char* face :
       {"ｏ（°▽　　　°；；；ｏ）", "(-_☆)", "　　　　(ﾟOﾟ;)", "(・_・｡))", " (｡･_･｡)", "(ﾟロﾟ)",
        "　　（ ´ー｀）", "（￣￣＿＿＿＿＿＿￣￣）", "(;´д｀)"}) {
    ui.ShowMessage(face);
  }
}

}  // namespace

std::string ToKatakana(std::string_view text) {
  return ShiftKana(ToFullWidth(text), kFirstHiragana, kLastHiragana, kKanaDistance);
}

std::string ToHiragana(std::string_view text) {
  return ShiftKana(ToFullWidth(text), kFirstKatakana, kLastKatakana,
                   -static_cast<long long>(kKanaDistance));
}

bool RiddleAnswered(int riddle, std::string_view typed) {
  if (riddle < 1 || riddle > static_cast<int>(kRiddles.size())) return false;
  const RiddleRow& row = kRiddles[static_cast<size_t>(riddle - 1)];
  for (const char* answer : row.kanji) {
    if (answer != nullptr && typed == answer) return true;
  }
  // For example, riddle 2 typed as くっきんぐ becomes クッキング and matches, while riddle 5 typed as ヨセナベ
  // becomes よせなべ. Rows 8 and 9 have no kana answer, so only their exact kanji counts for them.
  const std::string kana = riddle == kHiraganaRiddle ? ToHiragana(typed) : ToKatakana(typed);
  for (const char* answer : row.kana) {
    if (answer != nullptr && kana == answer) return true;
  }
  return false;
}

void AskRiddle(Game& game, Ui& ui) {
  const int riddle = Dice(game, 1, static_cast<int32_t>(kRiddles.size()), 0);
  const RiddleRow& row = kRiddles[static_cast<size_t>(riddle - 1)];
  const std::string typed = ui.ShowInpBox("", row.question, kInpModeText);
  // The answer is already typed at this point; declining still costs the fee and skips the
  // judging.
  if (!ui.AskYesNo("ファイナルアンサー？")) {
    ui.ShowMessage("それでは・・・・\n参加料金１００００Ｇ、いただきます・・・");
    PayFromParty(game, kFee, true, "");
    return;
  }
  Faces(ui);
  if (RiddleAnswered(riddle, typed)) {
    ui.ShowMessage("正解っっっ！！！！");
    ui.ShowMessage("豪華賞品プレゼントーっ！");
    GiveItemToParty(game, ui, row.prize, false);
    return;
  }
  ui.ShowMessage("ざぁんねぇぇえぇぇぇん");
  // The notice names ten times the fee it takes; both stand as the showman says them.
  ui.ShowMessage("それでは\n参加料金１０００００Ｇをいただきます");
  PayFromParty(game, kFee, true, "");
}

}  // namespace qz::battle
