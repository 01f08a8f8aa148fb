/*
 * Holds the words that the event rows show, in a table keyed like the rows of event_squares.h by
 * level, square, facings and kind. Each entry has up to six messages, and each message is either a
 * string-table id or a literal text. EventLines scans the table for the first entry that matches a
 * row and hands back its messages as a span over the static table, so the span stays valid for the
 * life of the program. ShowLines in events.cpp shows these messages before the row's own action
 * runs.
 */
#include "dungeon/event_texts.h"

#include "dungeon/event_squares.h"

namespace qz {

namespace {

// Short aliases of the facing bits keep the table rows compact; they carry the same values 1, 2, 4
// and 8 as the side masks.
constexpr int16_t N = kFacingN;
constexpr int16_t E = kFacingE;
constexpr int16_t S = kFacingS;
constexpr int16_t W = kFacingW;

// The words of the exorcist's spell, our own.
constexpr int kExorcistsWords = 60401;  // ResText ids: 60401

// Res makes a string-table message and Say makes a literal one; a message with id 0 and a null
// text is an empty slot, so Res(0) or Say(nullptr) would end a square's messages at that point.
constexpr EventLine Res(int id) { return {id, nullptr}; }
constexpr EventLine Say(const char* text) { return {0, text}; }

// Mirrors the key fields of EventSquare. The slots of lines that a row leaves out take EventLine's
// defaults {0, nullptr}, which is what Filled treats as the end.
struct SquareTexts {
  int16_t level;
  int16_t x;
  int16_t y;
  int16_t facings;
  EventKind kind;
  std::array<EventLine, 6> lines;
};

// Shared by several rows, so each text is written once; both poems on level 13 open with the same
// heading.
constexpr const char* kPoemHeading = "誰が詠んだか、壁に歌が書かれてあった";
constexpr const char* kReadyToFly = "飛ぶ準備は出来てるかい？";
constexpr const char* kInTheEnd = "詮無き事よ";

// Line breaks inside one message are "\n"; each entry is one message.
constexpr SquareTexts kSquareTexts[] = {
    {1, 16, 6, E, EventKind::kMessage, {Res(20001), Res(20002)}},  // ResText ids: 20001, 20002
    {1,
     10,
     2,
     S,
     EventKind::kMessage,
     {Say("さぁ、準備はできてるかい？"), Say("そうさ、もちろん死ぬ準備さ")}},
    {1, 16, 16, W, EventKind::kBattle, {Say("毒々しい臭気が襲い掛かってきた！")}},
    {2, 12, 2, W, EventKind::kMessage, {Say("どうだい？きにってくれたかい？")}},
    {3,
     9,
     15,
     S,
     EventKind::kMessage,
     {Say("やるねぇ、おまえさん達、\nもちろん、まだまだ序の口だがな")}},
    {5,
     2,
     6,
     N,
     EventKind::kMessage,
     {Say("錫石の板に書かれた楔の文字には、\nなぜか読み仮名がふってあった"),
      Say("『戦は止むこと無し、休む事無かれ』"), Say("\n『天の王達は天の如く強く』"),
      Say("\n\n『天の王の王は弱者を拒むであろう』")}},
    {5,
     1,
     6,
     W,
     EventKind::kBattle,
     {Say("細かく、そしてリズムを刻むような\n虫の羽の音が、君たちを取り囲んだ")}},
    {8, 4, 4, S, EventKind::kMessage, {Say("飛びすぎ注意！！")}},
    {8,
     0,
     8,
     S,
     EventKind::kMessage,
     {Say("オマエ達に残された道はわずかに「３つ」"),
      Say("すなわち、「飛ぶ」か「飛ばされる」か、\nここで「朽ち果てる」かだ！！")}},
    {8,
     17,
     15,
     W,
     EventKind::kBattle,
     {Say("チリチリと、空気を焦がす音が\nキミたちに近づいてきた")}},
    {10, 7, 16, N, EventKind::kMessage, {Say(kReadyToFly)}},
    {10, 2, 13, N, EventKind::kMessage, {Say(kReadyToFly)}},
    {11,
     16,
     18,
     S,
     EventKind::kSentHome,
     {Say("この部屋からは、何か怪しげな明かりが発せられている。\n"
          "中央で長い法衣を着た小柄な男が\n冒険者を振り返り叫んだ。"),
      Say("「異邦人達よ、去りたまえ！」"), Say("彼は手を振り始め、そして念じた"),
      Res(kExorcistsWords)}},
    {12,
     18,
     8,
     S,
     EventKind::kMessage,
     {Say("リボンなんざぁ、いらねぇよ！！"),
      Say("必要なのは、アンタの知恵と努力と忍耐力\nそしてデータのバックアップさ！")}},
    {13, 9, 5, S, EventKind::kMessage, {Say("足元注意！")}},
    {13,
     10,
     18,
     N,
     EventKind::kMessage,
     {Say(kPoemHeading), Say("血を吸いし、吹雪く桜は薄紅へ\n使徒の生気を、削り狩り去る")}},
    {13,
     10,
     3,
     S,
     EventKind::kMessage,
     {Say(kPoemHeading), Say("戯れる、葬儀眺める死鴉は\n使徒をついばみ、連れ去りゆきて")}},
    {14, 5, 13, N, EventKind::kMessage, {Res(20003)}},  // ResText ids: 20003
    {14,
     7,
     15,
     N,
     EventKind::kBattle,
     {Say("種類の不明な紅い原木が、\n部屋の中に転がっていた"),
      Say("君たちがそれに触れようとすると、\n周囲の枯れ木が襲い掛かってきた！")}},
    {15, 18, 7, W, EventKind::kMessage, {Say("悪魔があふれる、弱者諸君は駆け抜けるべし！！")}},
    {15, 6, 8, W, EventKind::kMessage, {Say("魔王バエルにだけは手を出すな！")}},
    {15, 2, 2, N, EventKind::kMessage, {Say("召喚者の部屋")}},
    {16, 18, 12, S, EventKind::kMessage, {Say("だれか鍵開けはできるのかい？")}},
    {16, 19, 12, E, EventKind::kMessage, {Say("もちろん、飛ぼうなんて考えていないよね？")}},
    {17, 11, 15, N, EventKind::kMessage, {Say("会員の連中が、\nこっそり隠れてるってウワサだぜ")}},
    {17, 17, 17, E, EventKind::kMessage, {Say("会員隠れ家")}},
    {17, 7, 15, N, EventKind::kMessage, {Say("まさか、いまさら\n飛べないなんて言わないだろ？")}},
    {17,
     0,
     2,
     N,
     EventKind::kForcedTransfer,
     {Say("闇がキミたちを包み込んだ・・・"), Say("強制転移だ！")}},
    {18,
     13,
     16,
     N,
     EventKind::kMessage,
     {Say("見るであろう、轟く悪意と遍く漆黒\n"
          "方位を守る者、偽りを守り、真実を隠蔽す\n"
          "憤怒と憎悪は、やはり彼方ではなく、其処にあり"),
      Say("十天の影に隠れたる、英蘭のそのまた影に隠れたる\n"
          "７の王、其のまた影に隠れたる\nそしてまた、"),
      Say("高く望む天国の底、高く望む地獄の空、\n"
          "姫君創りし忘却の塔、魂潜める７と１\n"
          "汝等、百鬼の夜行、討ち続け、修羅の道を歩め！"),
      Say("汝等はあのお方を欲するか？\n詮無き事よ\n無常の思いよ\n希望は汝と供には居らず"),
      Say(kInTheEnd), Say("\n詮無き事よ")}},
    {20, 1, 14, S, EventKind::kMessage, {Res(20004)}},  // ResText ids: 20004
    {20, 8, 1, N, EventKind::kEffectsCleared, {Say("生暖かい風が、君たちの首筋をなでた・・・")}},
    {20, 1, 18, E, EventKind::kEffectsCleared, {Say("青い霧が、パーティをつつんだ・・・")}},
    {20, 5, 19, W, EventKind::kMessage, {Say("さぁ、もうすぐだ、地獄がキミをまっている！")}},
    {20,
     2,
     3,
     N,
     EventKind::kBattle,
     {Say("暗い闇の中に、\n光り輝くその巨体の怒りを\nキミたちは見た")}},
};

// Counts slots from the front until the first empty one. A row with two messages gives n = 2, and
// the six-message row of level 18 stops at lines.size() = 6. An empty slot in the middle would
// hide every message after it.
std::span<const EventLine> Filled(const std::array<EventLine, 6>& lines) {
  size_t n = 0;
  while (n < lines.size() && (lines[n].resText != 0 || lines[n].text != nullptr)) ++n;
  return std::span<const EventLine>(lines.data(), n);
}

}  // namespace

// A match needs the same level, square and kind, so a row of another kind on the same square gets
// none of these texts. Facings match on any shared bit: an entry marked E (2) serves a row with
// kAnyFacing, since 2 & 15 = 2. When nothing matches, the span is empty and ShowLines shows
// nothing.
std::span<const EventLine> EventLines(const EventSquare& square) {
  for (const SquareTexts& texts : kSquareTexts) {
    if (texts.level == square.level && texts.x == square.x && texts.y == square.y &&
        texts.kind == square.kind && (texts.facings & square.facings) != 0) {
      return Filled(texts.lines);
    }
  }
  return {};
}

}  // namespace qz
