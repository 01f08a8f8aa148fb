/*
 * Checks the packed binary layout of character, item and small content records. A record is
 * written into a ByteWriter, single fields are read back at fixed byte offsets with At, and the
 * bytes are read again through a ByteReader with the matching Read function. DistinctChara gives
 * every number a value unique to its place, so a field written at the wrong offset or swapped with
 * a neighbour fails an exact comparison. A round trip is judged by writing the read record again
 * and comparing bytes. Further cases cover input cut short and text that code page 932 cannot
 * encode.
 */
#include "core/chara_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/binary_io.h"
#include "core/content_records.h"
#include "core/item_record.h"

namespace qz {
namespace {

// Gives every number of the record a distinct value: the n-th number stored
// gets n (as an integer or a float), so a field at the wrong place shows.
CharaRecord DistinctChara() {
  CharaRecord c;
  int n = 1;
  auto next16 = [&n] { return static_cast<int16_t>(n++); };
  // The count sits in the upper half and 7 in the lower (n = 3 gives 196615), so a 32-bit field's
  // value cannot be mistaken for the value of any 16-bit field.
  auto next32 = [&n] { return static_cast<int32_t>(0x10000 * n++ + 7); };
  // n + 0.5 (for example 40.5) is never a whole number, so a float that passes through an integer
  // on its way out changes and shows.
  auto nextF = [&n] { return static_cast<float>(n++) + 0.5f; };
  c.Id = next32();
  c.Level = next32();
  for (auto& v : c.NameCode) v = next16();
  for (auto& v : c.Name2Code) v = next16();
  c.Race = next16();
  c.Class = next32();
  c.Sex = next16();
  c.Alignment = next16();
  c.Age = next16();
  c.BirthdayDays = next16();
  c.Status = next32();
  c.PartyNo = next16();
  c.PartyPos = next16();
  c.LocLevel = next16();
  c.LocX = next16();
  c.LocY = next16();
  c.Gold = nextF();
  c.Exp = nextF();
  for (auto& v : c.GroupDice) v = next16();
  for (auto& v : c.HpDice) v = next32();
  for (auto& v : c.DamageDice) v = next32();
  c.Marks = nextF();
  c.BaseAC = next32();
  c.AC = next32();
  c.Deaths = next32();
  c.HP = next32();
  c.MaxHP = next32();
  c.Str = next16();
  c.IQ = next16();
  c.Piety = next16();
  c.Vitality = next16();
  c.Agility = next16();
  c.Luck = next16();
  c.Dispellable = next16();
  c.ReachAll = next16();
  c.Attacks = next16();
  c.Regen = next16();
  c.Reserved266 = next16();
  for (auto& v : c.Action) v = next16();
  for (auto& v : c.OnHit) v = next16();
  c.Reserved346 = next16();
  for (auto& v : c.Resist) v = next16();
  for (auto& v : c.Reserved416) v = next16();
  for (auto& v : c.Multiplier) v = nextF();
  c.Reserved556 = next16();
  c.BareHanded = next16();
  for (auto& v : c.Items) v = next16();
  for (auto& v : c.ItemFlags) v = next16();
  for (auto& v : c.ItemCount) v = next16();
  for (auto& v : c.SpellKnown) v = next16();
  for (auto& v : c.SpellLeft) v = next16();
  for (auto& v : c.SpellMax) v = next16();
  c.IgnoreTypes = next32();
  c.Reserved1062 = nextF();
  c.Reserved1066 = next32();
  c.Crits = next32();
  c.Flags = next32();
  c.Walk = nextF();
  c.Initiative = next16();
  c.Command = next16();
  c.Target = next16();
  for (auto& v : c.Reserved1088) v = next16();
  c.SpellChosen = next16();
  c.Reserved1094 = next16();
  c.Reserved1096 = next16();
  c.BreathUses = next16();
  for (auto& v : c.Skills) v = next16();
  return c;
}

template <class T>
T At(const std::string& bytes, size_t offset) {
  // On an offset past the end, EXPECT_LE records a failure and the guarded memcpy is skipped, so
  // the call returns a zero T instead of reading outside the string. memcpy also avoids an
  // unaligned read at offsets such as 158.
  T v{};
  EXPECT_LE(offset + sizeof(T), bytes.size());
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof(T));
  return v;
}

TEST(CharaRecordTest, EveryFieldStandsAtItsStoredOffset) {
  CharaRecord c = DistinctChara();
  ByteWriter out;
  WriteChara(out, c);
  const std::string& b = out.data();
  // With Name and Name2 empty, the image is exactly kCharaRecordSize; each string then adds only
  // its encoded bytes, as the round-trip test shows.
  ASSERT_EQ(b.size(), static_cast<size_t>(kCharaRecordSize));

  // Name's 51 codes fill bytes 8 to 109 and Name2's 21 codes bytes 112 to 153. Each block is
  // followed by its string's 16-bit length, which is 0 here.
  EXPECT_EQ(At<int32_t>(b, 0), c.Id);
  EXPECT_EQ(At<int32_t>(b, 4), c.Level);
  EXPECT_EQ(At<int16_t>(b, 8), c.NameCode[0]);
  EXPECT_EQ(At<int16_t>(b, 108), c.NameCode[50]);
  EXPECT_EQ(At<int16_t>(b, 110), 0);  // Name: empty string, length only
  EXPECT_EQ(At<int16_t>(b, 112), c.Name2Code[0]);
  EXPECT_EQ(At<int16_t>(b, 152), c.Name2Code[20]);
  EXPECT_EQ(At<int16_t>(b, 154), 0);  // Name2
  struct Field16 {
    size_t offset;
    int16_t value;
  };
  // Fields are packed with no alignment padding: the 32-bit Class starts at 158, right after the
  // 16-bit Race at 156, and the 16-bit, 32-bit and float fields interleave in stored order. Mostly
  // the first and last element of each array is checked, which fixes both the array's start and
  // its length.
  for (auto [offset, value] : std::initializer_list<Field16>{
           {156, c.Race},        {162, c.Sex},          {164, c.Alignment},
           {166, c.Age},         {168, c.BirthdayDays}, {174, c.PartyNo},
           {176, c.PartyPos},    {178, c.LocLevel},     {180, c.LocX},
           {182, c.LocY},        {192, c.GroupDice[0]}, {196, c.GroupDice[2]},
           {246, c.Str},         {248, c.IQ},           {250, c.Piety},
           {252, c.Vitality},    {254, c.Agility},      {256, c.Luck},
           {258, c.Dispellable}, {260, c.ReachAll},     {262, c.Attacks},
           {264, c.Regen},       {266, c.Reserved266},  {268, c.Action[0]},
           {308, c.Action[20]},  {310, c.OnHit[0]},     {344, c.OnHit[17]},
           {346, c.Reserved346}, {348, c.Resist[0]},    {414, c.Resist[33]},
           {416, c.Reserved416[0]}, {418, c.Reserved416[1]}, {556, c.Reserved556},
           {558, c.BareHanded},  {560, c.Items[0]},     {584, c.Items[12]},
           {586, c.ItemFlags[0]}, {612, c.ItemCount[0]}, {638, c.SpellKnown[0]},
           {936, c.SpellKnown[149]}, {938, c.SpellLeft[0]}, {998, c.SpellMax[0]},
           {1056, c.SpellMax[29]}, {1082, c.Initiative}, {1084, c.Command},
           {1086, c.Target},     {1088, c.Reserved1088[0]}, {1092, c.SpellChosen},
           {1094, c.Reserved1094}, {1096, c.Reserved1096}, {1098, c.BreathUses},
           {1100, c.Skills[0]},  {1300, c.Skills[100]}}) {
    EXPECT_EQ(At<int16_t>(b, offset), value) << "at byte " << offset;
  }
  struct Field32 {
    size_t offset;
    int32_t value;
  };
  for (auto [offset, value] : std::initializer_list<Field32>{
           {158, c.Class}, {170, c.Status}, {198, c.HpDice[0]}, {206, c.HpDice[2]},
           {210, c.DamageDice[0]}, {218, c.DamageDice[2]}, {226, c.BaseAC}, {230, c.AC},
           {234, c.Deaths}, {238, c.HP}, {242, c.MaxHP}, {1058, c.IgnoreTypes},
           {1066, c.Reserved1066}, {1070, c.Crits}, {1074, c.Flags}}) {
    EXPECT_EQ(At<int32_t>(b, offset), value) << "at byte " << offset;
  }
  struct FieldF {
    size_t offset;
    float value;
  };
  for (auto [offset, value] : std::initializer_list<FieldF>{
           {184, c.Gold}, {188, c.Exp}, {222, c.Marks}, {420, c.Multiplier[0]},
           {552, c.Multiplier[33]}, {1062, c.Reserved1062}, {1078, c.Walk}}) {
    EXPECT_EQ(At<float>(b, offset), value) << "at byte " << offset;
  }
}

TEST(CharaRecordTest, RoundTripKeepsEveryBitAndTheStrings) {
  CharaRecord c = DistinctChara();
  c.Name = "アルスラーン";
  c.Name2 = "謎の影";
  // −0.0 equals 0.0 in a float comparison, so only the byte comparison below shows whether its
  // sign bit survives.
  c.Multiplier[5] = -0.0f;
  ByteWriter out;
  WriteChara(out, c);
  // An empty error means both names could be encoded; the size check then shows that each
  // character took two bytes after its length field.
  ASSERT_TRUE(out.error().empty());
  // Two strings of 6 and 3 double-byte characters.
  EXPECT_EQ(out.data().size(), static_cast<size_t>(kCharaRecordSize + 12 + 6));

  CharaRecord back;
  ByteReader in(out.data());
  ReadChara(in, back);
  EXPECT_FALSE(in.failed());
  // Nothing left over shows the reader took exactly the two strings' bytes, no more and no fewer.
  EXPECT_EQ(in.remaining(), 0u);
  ByteWriter again;
  WriteChara(again, back);
  // Comparing the rewritten bytes, not the records, proves every bit came back, including the
  // −0.0.
  EXPECT_EQ(again.data(), out.data());
  EXPECT_EQ(back.Name, c.Name);
  EXPECT_EQ(back.Name2, c.Name2);
}

TEST(CharaRecordTest, ShortDataFailsAndLeavesZeros) {
  ByteWriter out;
  WriteChara(out, DistinctChara());
  // 700 bytes cut the image inside the SpellKnown array, which spans bytes 638 to 937, well before
  // the end.
  std::string shortImage = out.data().substr(0, 700);
  CharaRecord back;
  ByteReader in(shortImage);
  ReadChara(in, back);
  EXPECT_TRUE(in.failed());
  EXPECT_FALSE(in.error().empty());
  // Fields before the cut are read back, so Id matches (DistinctChara gives the same numbers on
  // each call). Those past the cut keep the zero of a fresh record.
  EXPECT_EQ(back.Skills[100], 0);
  EXPECT_EQ(back.Id, DistinctChara().Id);
}

TEST(ItemRecordTest, NamedFieldsReadTheirBytesAndEverythingRoundTrips) {
  ItemRecord item;
  item.ItemNo = 12;
  item.ChestLevel = 3;
  item.NameCode[1] = 1234;
  item.UnidentifiedNameCode[20] = -5;
  // Every data byte gets a nonzero pattern (i × 7 + 1, kept to 8 bits), so the round trip also
  // covers bytes that no named accessor reads. The Set calls then overwrite the named positions.
  for (int i = 0; i < kItemDataSize; ++i) item.Data[i] = static_cast<uint8_t>(i * 7 + 1);
  item.SetI16(0, 8);
  item.SetI32(16, 123456);
  item.SetI16(76, -1);
  item.SetI32(150, 0x41);
  ByteWriter out;
  WriteItem(out, item);
  ASSERT_EQ(out.data().size(), static_cast<size_t>(kItemRecordSize));
  // Data begins at byte 112 of the image, after the header fields, so data position p is stored at
  // 112 + p; position 302 lands at 414.
  EXPECT_EQ(At<int16_t>(out.data(), 112), 8);        // Kind
  EXPECT_EQ(At<int32_t>(out.data(), 112 + 16), 123456);  // Price
  EXPECT_EQ(At<int16_t>(out.data(), 112 + 146), item.I16(146));  // second block
  EXPECT_EQ(At<int16_t>(out.data(), 112 + 160 + 142), item.I16(302));  // last bytes

  ItemRecord back;
  ByteReader in(out.data());
  ReadItem(in, back);
  EXPECT_EQ(back, item);
  EXPECT_EQ(back.Kind(), 8);
  EXPECT_EQ(back.Price(), 123456);
  // After the round trip, the accessors see the values placed by the Set calls made before
  // writing.
  EXPECT_TRUE(back.Cursed());
  EXPECT_EQ(back.SlayMask(), 0x41);
  // Positions outside the blocks read nothing and write nothing.
  EXPECT_EQ(back.I32(302), 0);
  // A 32-bit read at 302 would run past the data and position −2 lies before it, so both give 0.
  // The 32-bit write at kItemDataSize − 2 would straddle the end, and it changes nothing, as the
  // final equality shows.
  EXPECT_EQ(back.I16(-2), 0);
  back.SetI32(kItemDataSize - 2, 99);
  EXPECT_EQ(back, item);
}

TEST(ContentRecordsTest, SmallRecordsRoundTripWithTheirStoredSizes) {
  // A spell is stored as four 16-bit values, the length-prefixed name and seven 16-bit values. For
  // a four-character name the size traces as 8 + 2 + 8 + 14.
  SpellRecord spell{{1, 0, 1, 3}, "ファイア", {5, 0, 2, 0, 0, 0, -1}};
  TrapRecord trap{{1, 4, 0}, "毒針", "毒針の罠"};
  WaresRecord wares{{0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0}};
  SkillRecord skill{7, "剣術", {}};
  skill.Data[67] = 0xFF;

  ByteWriter out;
  WriteSpell(out, spell);
  EXPECT_EQ(out.data().size(), 8u + 2 + 8 + 14);
  // The later records go into the same writer and are read back in the same order from one reader.
  // Each Read must therefore take exactly its own record's bytes, or every later comparison fails.
  WriteTrap(out, trap);
  WriteWares(out, wares);
  WriteSkill(out, skill);
  ASSERT_TRUE(out.error().empty());

  ByteReader in(out.data());
  SpellRecord spellBack;
  TrapRecord trapBack;
  WaresRecord waresBack;
  SkillRecord skillBack;
  ReadSpell(in, spellBack);
  ReadTrap(in, trapBack);
  ReadWares(in, waresBack);
  ReadSkill(in, skillBack);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(spellBack, spell);
  EXPECT_EQ(trapBack, trap);
  EXPECT_EQ(waresBack, wares);
  EXPECT_EQ(skillBack, skill);
  EXPECT_EQ(spellBack.School(), 0);
  EXPECT_EQ(spellBack.SpellLevel(), 1);
  EXPECT_EQ(spellBack.Effect(), 5);
  EXPECT_EQ(spellBack.TargetKind(), 2);
  EXPECT_EQ(trapBack.TrapLevel(), 4);
  // Offer(n) reads array entry n + 1: Offer(1) is the third value, 10, and Offer(10) is the
  // twelfth, 19.
  EXPECT_EQ(waresBack.Offer(1), 10);
  EXPECT_EQ(waresBack.Offer(10), 19);
  EXPECT_EQ(waresBack.Offer(11), 0);
}

TEST(ContentRecordsTest, TextThatCodePage932CannotHoldIsAnError) {
  ByteWriter out;
  // The emoji has no code page 932 form. The writer records an error and stores the name as an
  // empty string, so the record keeps its length-only size instead of holding part of the text.
  WriteSpell(out, SpellRecord{{}, "火🔥", {}});
  EXPECT_FALSE(out.error().empty());
  EXPECT_EQ(out.data().size(), 8u + 2 + 14);  // written empty, not half
}

}  // namespace
}  // namespace qz
