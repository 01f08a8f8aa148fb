/*
 * Describes each kind of content row to a FieldVisitor as named keys, for both the source reader
 * and the dump. Each Visit function copies the row's values into locals or lists and hands them to
 * the visitor with ranges, defaults and word tables. It then writes whatever the visitor leaves
 * back into the row. The word tables give names to mask bits, choice codes and the keys of maps
 * indexed by effect code. ItemData records which bytes of an item's raw data a field has claimed,
 * so that the last call, Rest, can tell them from the remaining bytes.
 */
#include "record_fields.h"

#include <climits>
#include <vector>

#include "core/content_fields.h"
#include "core/item_fields.h"
#include "core/spell_fields.h"

namespace qz::qzc {

namespace {

// Class mask bits. There are no words for 64 and 4096, so those bits have no name. A mask is the
// sum of its bits: for example, 戦士 and 僧侶 together give 5.
constexpr WordBit kClassWords[] = {
    {"戦士", 1},      {"魔導士", 2},         {"僧侶", 4},       {"盗賊", 8},         {"賢者", 16},
    {"バード", 32},   {"ワルキュリア", 128}, {"侍", 256},       {"ロード", 512},     {"忍者", 1024},
    {"魔剣士", 2048}, {"陰陽師", 8192},      {"武闘家", 16384}, {"錬金術師", 32768},
};
constexpr WordBit kRaceWords[] = {
    {"人間", 1},      {"エルフ", 2},      {"ドワーフ", 4},    {"ノーム", 8},
    {"ホビット", 16}, {"フェアリー", 32}, {"ドラゴン", 64},   {"悪魔", 128},
    {"天使", 256},    {"人造人間", 512},  {"シルヴァ", 1024},
};
constexpr WordBit kSexWords[] = {{"男", 1}, {"女", 2}};
constexpr WordBit kAlignmentWords[] = {{"秩序", 1}, {"中立", 2}, {"混沌", 4}};
constexpr WordBit kSpellUseWords[] = {
    {"戦闘", kSpellInBattle}, {"キャンプ", kSpellInCamp}, {"魔物", kSpellByMonsters}};
// Item kinds are plain codes 1..12, not bits. Choice and ItemKindWord use them.
constexpr WordBit kItemKindWords[] = {
    {"武器", 1}, {"盾", 2},          {"鎧", 3},         {"小手", 4},
    {"靴", 5},   {"兜", 6},          {"アクセサリ", 7}, {"アイテム", 8},
    {"楽器", 9}, {"マテリアル", 10}, {"イベント", 11},  {"護符・宝珠", 12},
};

// Effect codes 0..33 by the names the sources use as map keys.
constexpr std::string_view kEffectWords[34] = {
    "",
    "物理",
    "魔法",
    "ブレス",
    "炎",
    "水",
    "風",
    "土",
    "冷気",
    "雷撃",
    "毒",
    "精神",
    "光",
    "闇",
    "神秘",
    "睡眠",
    "麻痺",
    "恐怖",
    "混乱",
    "氷結",
    "感電",
    "誘惑",
    "中毒",
    "沈黙",
    "盲目",
    "蝿",
    "ニンジン",
    "病気",
    "HPドレイン",
    "石化",
    "エナジードレイン",
    "即死",
    "灰燼",
    "消滅",
};

// Elements of spells: the damage codes 1..14 by name.
constexpr WordBit kElementWords[] = {
    {"物理", 1}, {"魔法", 2}, {"ブレス", 3}, {"炎", 4},    {"水", 5},  {"風", 6},  {"土", 7},
    {"冷気", 8}, {"雷撃", 9}, {"毒", 10},    {"精神", 11}, {"光", 12}, {"闇", 13}, {"神秘", 14},
};

// Skill table class columns 0..16.
constexpr std::string_view kClassColumnWords[kSkillColumns] = {
    "",   "戦士",   "魔導士", "僧侶",   "盗賊", "賢者",   "バード", "",         "ワルキュリア",
    "侍", "ロード", "忍者",   "魔剣士", "",     "陰陽師", "武闘家", "錬金術師",
};

// The default for a key that is not written, used by VisitRecipe for spell and item. It lies
// outside every 16-bit range, so it cannot match a stored value.
constexpr long long kAbsent = LLONG_MIN;

// Copies `count` elements starting at `from` into long longs, so the visitor works with a single
// integer type.
template <class T, size_t N>
std::vector<long long> Widen(const std::array<T, N>& a, size_t from = 0, size_t count = N) {
  return std::vector<long long>(a.begin() + from, a.begin() + from + count);
}

// Writes the elements back with a narrowing cast. It stops at the end of the array even if the
// list grew. A shorter list leaves the later elements as they were.
template <class T, size_t N>
void Narrow(std::array<T, N>& a, const std::vector<long long>& v, size_t from = 0) {
  for (size_t i = 0; i < v.size() && from + i < N; ++i) a[from + i] = static_cast<T>(v[i]);
}

// A part of an array written as its own list ("groups", "ingredients").
template <class T, size_t N>
void ListPart(FieldVisitor& v, std::string_view key, std::array<T, N>& a, size_t from,
              size_t count) {
  // The allowed range is the element type's own, e.g. -32768..32767 for int16_t.
  std::vector<long long> part = Widen(a, from, count);
  v.Ints(key, part,
         ArrayShape().Range(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  Narrow(a, part, from);
}

// Codes 0..33 as a map keyed by effect name; only `first`..`last` may be used.
std::vector<bool> OutsideCodes(int first, int last) {
  // True for every code outside first..last. For example, (15, 32) excludes codes 0..14 and 33.
  std::vector<bool> excluded(34);
  for (int c = 0; c < 34; ++c) excluded[static_cast<size_t>(c)] = c < first || c > last;
  return excluded;
}

// ---- Items ---------------------------------------------------------------

class ItemData {
 public:
  // named_ holds one flag per byte of the item data, and every flag starts false.
  ItemData(FieldVisitor& v, ItemRecord& item) : v_(v), item_(item), named_(kItemDataSize) {}

  // Int, Choice and Mask all follow the same steps: read the field, visit it with a
  // width-dependent range (default 0 where one is passed), then store it and mark its bytes.
  void Int(std::string_view key, ItemField f) {
    long long x = GetItemField(item_, f);
    v_.Int(key, x, Min(f), Max(f), 0);
    Store(f, x);
  }
  void Choice(std::string_view key, ItemField f, std::span<const WordBit> words) {
    long long x = GetItemField(item_, f);
    v_.Choice(key, x, Min(f), Max(f), 0, words);
    Store(f, x);
  }
  void Mask(std::string_view key, ItemField f, std::span<const WordBit> words) {
    long long x = GetItemField(item_, f);
    v_.Mask(key, x, Min(f), Max(f), words);
    Store(f, x);
  }
  // Consecutive 16-bit fields written as one list.
  void List(std::string_view key, int at, int count) {
    // Reads 16-bit values at at, at+2, and so on. For example, count 3 covers six bytes, and each
    // value is stored back as its own 2-byte field.
    std::vector<long long> values;
    for (int i = 0; i < count; ++i) values.push_back(item_.I16(at + 2 * i));
    v_.Ints(key, values, ArrayShape().Range(INT16_MIN, INT16_MAX));
    for (int i = 0; i < count; ++i) Store({at + 2 * i, 2}, values[static_cast<size_t>(i)]);
  }
  // Effect codes 0..33 with a field each from `fieldOf`.
  void Codes(std::string_view key, int first, int last, ItemField (*fieldOf)(int)) {
    // All 34 slots are present so that the index equals the code. Codes outside first..last stay 0
    // and are excluded from the map.
    std::vector<long long> values(34);
    for (int c = first; c <= last; ++c)
      values[static_cast<size_t>(c)] = GetItemField(item_, fieldOf(c));
    ArrayShape shape = ArrayShape()
                           .Range(INT16_MIN, INT16_MAX)
                           .AsMap()
                           .Excluding(OutsideCodes(first, last))
                           .Named(kEffectWords);
    v_.Ints(key, values, shape);
    for (int c = first; c <= last; ++c) Store(fieldOf(c), values[static_cast<size_t>(c)]);
  }
  // Passes the flags of the bytes earlier calls have named, so it has to come after all of them.
  void Rest(std::string_view key) { v_.Bytes(key, item_.Data, named_); }

 private:
  // Fields of width 4 range over int32; every other width ranges over int16.
  static long long Min(ItemField f) { return f.width == 4 ? INT32_MIN : INT16_MIN; }
  static long long Max(ItemField f) { return f.width == 4 ? INT32_MAX : INT16_MAX; }
  // Writes the value and marks each byte the field covers as named.
  void Store(ItemField f, long long x) {
    SetItemField(item_, f, static_cast<int32_t>(x));
    for (int i = 0; i < f.width; ++i) named_[static_cast<size_t>(f.at + i)] = true;
  }

  FieldVisitor& v_;
  ItemRecord& item_;
  std::vector<bool> named_;
};

}  // namespace

// A linear search. Any kind without a word, including 0, gives "その他".
std::string_view ItemKindWord(int kind) {
  for (const WordBit& w : kItemKindWords) {
    if (w.bit == kind) return w.word;
  }
  return "その他";
}

// A code outside 0..33 gives an empty view, the same as code 0.
std::string_view EffectWord(int code) {
  return code >= 0 && code < 34 ? kEffectWords[code] : std::string_view();
}

// The ItemData calls all run after the name fields, and Rest runs last.
void VisitItem(FieldVisitor& v, ItemRecord& item, int row) {
  namespace f = item_field;
  // The item number defaults to the row number.
  IntField(v, "item_no", item.ItemNo, row);
  IntField(v, "chest_level", item.ChestLevel);
  v.Name("name", item.NameCode, 30);
  v.Text("name_string", item.Name);
  v.Name("unidentified_name", item.UnidentifiedNameCode, 20);
  v.Text("unidentified_name_string", item.UnidentifiedName);
  ItemData d(v, item);
  d.Choice("kind", f::kKind, kItemKindWords);
  d.Int("off_hand", f::kOffHand);
  d.Int("two_handed", f::kTwoHanded);
  d.Int("break_chance", f::kBreakChance);
  d.Int("keep", f::kKeep);
  d.Int("price", f::kPrice);
  d.Int("hit_bonus", f::kHitBonus);
  // Three consecutive 16-bit fields, starting at kDamageCount.
  d.List("damage", f::kDamageCount.at, 3);
  d.Int("min_hits", f::kMinHits);
  d.Int("armour", f::kArmour);
  d.Int("spell", f::kSpell);
  d.Int("regen", f::kRegen);
  d.Codes("on_hit", kItemOnHitFirst, kItemOnHitLast, ItemOnHitField);
  d.Int("cursed", f::kCursed);
  d.Codes("resist", kItemResistFirst, kItemResistLast, ItemResistField);
  d.Int("slay_mask", f::kSlayMask);
  d.Mask("classes", f::kClassMask, kClassWords);
  d.Mask("races", f::kRaceMask, kRaceWords);
  d.Mask("sexes", f::kSexMask, kSexWords);
  d.Mask("alignments", f::kAlignmentMask, kAlignmentWords);
  d.Int("skill", f::kSkill);
  d.Int("use_type", f::kUseType);
  d.Int("battle_use", f::kBattleUse);
  d.Int("reach", f::kReach);
  d.Int("identify_difficulty", f::kIdentifyDifficulty);
  d.Int("attacks", f::kAttacks);
  d.Int("has_mp", f::kHasMp);
  d.Int("has_sp", f::kHasSp);
  d.Rest("bytes");
}

void VisitMonster(FieldVisitor& v, CharaRecord& m, int row) {
  IntField(v, "id", m.Id, row);
  IntField(v, "level", m.Level);
  v.Name("name", m.NameCode, 30);
  v.Text("name_string", m.Name);
  v.Name("unidentified_name", m.Name2Code, 20);
  v.Text("unidentified_name_string", m.Name2);
  IntField(v, "race", m.Race);
  IntField(v, "types", m.Class);
  IntField(v, "sex", m.Sex, 4);
  ChoiceField(v, "alignment", m.Alignment, kAlignmentWords);
  IntField(v, "age", m.Age);
  IntField(v, "birthday_days", m.BirthdayDays);
  IntField(v, "status", m.Status);
  IntField(v, "party_no", m.PartyNo);
  IntField(v, "party_pos", m.PartyPos);
  IntField(v, "loc_level", m.LocLevel);
  IntField(v, "loc_x", m.LocX);
  IntField(v, "loc_y", m.LocY);
  FloatField(v, "gold", m.Gold);
  FloatField(v, "exp", m.Exp);
  IntArrayField<int16_t>(v, "group_dice", m.GroupDice);
  IntArrayField<int32_t>(v, "hp_dice", m.HpDice);
  IntArrayField<int32_t>(v, "damage_dice", m.DamageDice);
  FloatField(v, "marks", m.Marks);
  IntField(v, "ac", m.AC);
  // The default is the AC visited just above, so AC must be visited before base_ac.
  IntField(v, "base_ac", m.BaseAC, m.AC);
  IntField(v, "deaths", m.Deaths);
  IntField(v, "hp", m.HP);
  IntField(v, "max_hp", m.MaxHP);
  IntField(v, "str", m.Str);
  IntField(v, "iq", m.IQ);
  IntField(v, "piety", m.Piety);
  IntField(v, "vitality", m.Vitality);
  IntField(v, "agility", m.Agility);
  IntField(v, "luck", m.Luck);
  IntField(v, "dispellable", m.Dispellable);
  IntField(v, "reach_all", m.ReachAll);
  IntField(v, "attacks", m.Attacks);
  IntField(v, "regen", m.Regen);
  IntField(v, "reserved_266", m.Reserved266);
  IntArrayField<int16_t>(v, "actions", m.Action, ArrayShape().From(1));
  {
    // On-hit chances are stored from code 15; the source keys them by code.
    std::vector<long long> codes(34);
    // OnHit[0] holds code 15: for example, code 20 maps to OnHit[5].
    for (int c = 15; c <= 32; ++c)
      codes[static_cast<size_t>(c)] = m.OnHit[static_cast<size_t>(c - 15)];
    ArrayShape shape = ArrayShape()
                           .Range(INT16_MIN, INT16_MAX)
                           .AsMap()
                           .Excluding(OutsideCodes(15, 32))
                           .Named(kEffectWords);
    v.Ints("on_hit", codes, shape);
    for (int c = 15; c <= 32; ++c)
      m.OnHit[static_cast<size_t>(c - 15)] = static_cast<int16_t>(codes[static_cast<size_t>(c)]);
  }
  IntField(v, "reserved_346", m.Reserved346);
  IntArrayField<int16_t>(v, "resist", m.Resist, ArrayShape().AsMap().Named(kEffectWords));
  IntArrayField<int16_t>(v, "reserved_416", m.Reserved416);
  // Every effect code defaults to a multiplier of 1.0, except code 0, which defaults to 0.
  std::vector<float> ones(34, 1.0f);
  ones[0] = 0;
  FloatArrayField(v, "multiplier", m.Multiplier, ones, kEffectWords);
  IntField(v, "reserved_556", m.Reserved556);
  IntField(v, "bare_handed", m.BareHanded);
  IntField(v, "common_item", m.Items[kMonsterCommonItemSlot]);
  IntField(v, "rare_item", m.Items[kMonsterRareItemSlot]);
  // The common and rare slots are written as their own keys above, so the items map excludes them.
  std::vector<bool> itemSlots(13);
  itemSlots[kMonsterCommonItemSlot] = itemSlots[kMonsterRareItemSlot] = true;
  IntArrayField<int16_t>(v, "items", m.Items, ArrayShape().AsMap().Excluding(itemSlots));
  IntArrayField<int16_t>(v, "item_flags", m.ItemFlags, ArrayShape().AsMap());
  IntArrayField<int16_t>(v, "item_count", m.ItemCount, ArrayShape().AsMap());
  IntArrayField<int16_t>(v, "spell_known", m.SpellKnown, ArrayShape().AsMap());
  IntArrayField<int16_t>(v, "spell_left", m.SpellLeft, ArrayShape().AsMap());
  IntArrayField<int16_t>(v, "spell_max", m.SpellMax, ArrayShape().AsMap());
  IntField(v, "ignore_types", m.IgnoreTypes);
  FloatField(v, "reserved_1062", m.Reserved1062);
  IntField(v, "reserved_1066", m.Reserved1066);
  IntField(v, "crits", m.Crits);
  IntField(v, "flags", m.Flags);
  FloatField(v, "walk", m.Walk);
  IntField(v, "initiative", m.Initiative);
  IntField(v, "command", m.Command);
  IntField(v, "target", m.Target);
  IntArrayField<int16_t>(v, "reserved_1088", m.Reserved1088);
  IntField(v, "spell_chosen", m.SpellChosen);
  IntField(v, "reserved_1094", m.Reserved1094);
  IntField(v, "reserved_1096", m.Reserved1096);
  IntField(v, "breath_uses", m.BreathUses);
  IntArrayField<int16_t>(v, "skills", m.Skills, ArrayShape().From(1).AsMap());
}

void VisitSpell(FieldVisitor& v, SpellRecord& s, int row) {
  namespace f = spell_field;
  // The spell's identifier defaults to the row number.
  IntField(v, "id", s.Head[f::kId], row);
  IntField(v, "school", s.Head[f::kSchool]);
  IntField(v, "level", s.Head[f::kLevel]);
  IntField(v, "slot", s.Head[f::kSlot]);
  v.Text("name", s.Name);
  IntField(v, "effect", s.Tail[f::kEffect]);
  ChoiceField(v, "element", s.Tail[f::kElement], kElementWords);
  IntField(v, "target", s.Tail[f::kTarget]);
  MaskField(v, "use", s.Tail[f::kUseMask], kSpellUseWords);
  // Three values from Tail, starting at kDiceCount.
  ListPart(v, "dice", s.Tail, f::kDiceCount, 3);
}

void VisitTrap(FieldVisitor& v, TrapRecord& t, int) {
  v.Text("name", t.Name);
  IntField(v, "effect", t.Values[kTrapEffectValue]);
  IntField(v, "level", t.Values[1]);
  IntField(v, "spare", t.Values[2]);
  v.Text("note", t.Name1);
}

void VisitWares(FieldVisitor& v, WaresRecord& w, int) {
  // The goods are the 10 values from index 2. Indexes 0..1 come after sell_factor as "reserved".
  ListPart(v, "goods", w.Values, 2, 10);
  // The factor is read from the row and written back through its own accessors, not as a raw
  // value.
  float factor = WaresSellFactor(w);
  FloatField(v, "sell_factor", factor);
  SetWaresSellFactor(w, factor);
  ListPart(v, "reserved", w.Values, 0, 2);
}

void VisitSkill(FieldVisitor& v, SkillRecord& s, int) {
  v.Text("name", s.Name);
  IntField(v, "value", s.Value);
  std::vector<long long> columns(kSkillColumns);
  // Columns go through SkillColumn and SetSkillColumn. Columns whose word is empty have no name in
  // the map.
  for (int c = 0; c < kSkillColumns; ++c) columns[static_cast<size_t>(c)] = SkillColumn(s, c);
  v.Ints("classes", columns,
         ArrayShape().Range(INT32_MIN, INT32_MAX).AsMap().Named(kClassColumnWords));
  for (int c = 0; c < kSkillColumns; ++c) {
    SetSkillColumn(s, c, static_cast<int32_t>(columns[static_cast<size_t>(c)]));
  }
}

void VisitBoxSet(FieldVisitor& v, BoxSet& b, int) {
  // Rolls are visited from index 1.
  IntArrayField<int16_t>(v, "items", b.rolls, ArrayShape().From(1));
}

void VisitCallEntry(FieldVisitor& v, CallEntry& c, int) { IntField(v, "value", c.value); }

void VisitStockEntry(FieldVisitor& v, StockEntry& s, int) { IntField(v, "stock", s.stock); }

void VisitEncounter(FieldVisitor& v, EncounterRow& e, int row) {
  // The encounter number defaults to the row number. Column 0 is visited last, under its own key.
  IntField(v, "number", e.columns[1], row);
  IntField(v, "level", e.columns[2]);
  ListPart(v, "groups", e.columns, 3, 4);
  IntField(v, "column0", e.columns[0]);
}

void VisitRecipe(FieldVisitor& v, RecipeRow& r, int) {
  auto& c = r.columns;
  ListPart(v, "ingredients", c, 1, kRecipeMaxIngredients);
  // Counts the nonzero ingredients after they are visited, and count defaults to that number. For
  // example, ingredients 5, 0, 7 and zeros give 2.
  long long listed = 0;
  for (int i = 1; i <= kRecipeMaxIngredients; ++i) listed += c[static_cast<size_t>(i)] != 0 ? 1 : 0;
  IntField(v, "count", c[kRecipeCountColumn], listed);
  // A recipe may name a spell or an item, but not both.
  v.AtMostOne("spell", "item");
  // A recipe names what it makes: a spell (kind 0) or an item (any other kind).
  int16_t& kind = c[kRecipeKindColumn];
  int16_t& result = c[kRecipeResultColumn];
  // For example, kind 0 with result 12 gives spell 12; kind 3 with result 40 gives item 40; kind 0
  // with result 0 gives neither.
  long long spell = kind == 0 && result != 0 ? result : kAbsent;
  long long item = kind != 0 ? result : kAbsent;
  v.Int("spell", spell, INT16_MIN, INT16_MAX, kAbsent);
  v.Int("item", item, INT16_MIN, INT16_MAX, kAbsent);
  // Kind defaults to 1 when an item is given, and 0 otherwise.
  IntField(v, "kind", kind, item != kAbsent ? 1 : 0);
  // Write-back order: an item wins, then a spell; with neither, the result becomes 0.
  if (item != kAbsent) {
    result = static_cast<int16_t>(item);
  } else {
    result = static_cast<int16_t>(spell != kAbsent ? spell : 0);
  }
}

void VisitFusion(FieldVisitor& v, FusionRow& f, int) {
  IntField(v, "result", f.columns[0]);
  IntField(v, "failure", f.columns[1]);
  // The ingredients are columns 2..8, after the result and failure columns.
  ListPart(v, "ingredients", f.columns, 2, 7);
}

}  // namespace qz::qzc
