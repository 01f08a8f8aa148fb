#pragma once
// Roster files of earlier scenarios, written byte by byte for the import's
// tests: the layouts' fixed places written out here on their own, so that a
// wrong place in the reader shows up as a wrong value.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/binary_io.h"
#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/text_encoding.h"
#include "town/reincarnation.h"

namespace qz::testing {

// One character of an old roster, with the fields the import reads.
struct OldRecord {
  int record = 1;  // 1..50
  std::string name = "ミナ";
  int32_t id = 1;
  int16_t race = kRaceHuman;
  int16_t cls = kClassFighter;
  int16_t sex = kMale;
  int16_t alignment = kNeutral;
  double exp = 500;  // a 32-bit integer on file, single precision in layout D
  double kills = 7;  // the same
  std::array<int16_t, 6> attributes{14, 11, 10, 13, 12, 9};
  int32_t oldFlags = 0;  // the flag byte where the layout has one; Flags in D
  // When set, the name's stored bytes as they are (one code per byte where
  // the layout scrambles names), for names that are no CP932 text.
  std::string rawName;
};

// The source (1..6) of the scenario list that reads this layout.
inline int SourceOf(town::OldLayout layout) {
  switch (layout) {
    case town::OldLayout::kA:
      return 1;
    case town::OldLayout::kB:
      return 3;
    case town::OldLayout::kC:
      return 4;
    case town::OldLayout::kD:
      return 5;
    case town::OldLayout::kE:
      return 6;
  }
  return 0;
}

inline const char* FileNameOf(town::OldLayout layout) {
  return town::kImportSources[static_cast<size_t>(SourceOf(layout) - 1)].fileName;
}

struct OldRosterFile {
  std::string bytes;
  std::vector<size_t> recordStarts;  // byte position of records 0..50
};

namespace old_roster_detail {

struct Places {
  size_t leadingValues;  // 32-bit values before the roster
  bool codes;            // NameCode before the name string
  size_t afterName;
  size_t race, exp, str;  // class, sex, alignment after race; kills after exp
  int flag;               // -1: none
  size_t trailingBytes;
};

inline Places PlacesOf(town::OldLayout layout) {
  switch (layout) {
    case town::OldLayout::kA:
      return {0, false, 324, 4, 32, 60, -1, 0};
    case town::OldLayout::kB:
      return {0, false, 554, 4, 32, 60, 550, 501 * 186 + 501 * 150 + 51 * 4};
    case town::OldLayout::kC:
      return {101, true, 638, 4, 34, 62, 630, (701 + 641 + 641) * 4};
    case town::OldLayout::kE:
      // No flag byte is read here; one is written at layout C's place all the same.
      return {101, true, 642, 4, 34, 62, 630, (701 + 641 + 641) * 4};
    case town::OldLayout::kD:
      return {101, true, 0, 0, 0, 0, -1, (825 + 847 + 847) * 4};
  }
  return {};
}

inline void Put16(std::string& block, size_t at, int32_t v) {
  block[at] = static_cast<char>(v & 0xFF);
  block[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& block, size_t at, int32_t v) {
  Put16(block, at, v & 0xFFFF);
  Put16(block, at + 2, (v >> 16) & 0xFFFF);
}

inline std::array<int16_t, 51> CodesOf(const OldRecord& r) {
  std::array<int16_t, 51> codes{};
  std::vector<int16_t> scrambled;
  if (!r.rawName.empty()) {
    for (char byte : r.rawName) {
      scrambled.push_back(static_cast<int16_t>(static_cast<unsigned char>(byte) ^ kNameCodeKey));
    }
  } else {
    Result<std::vector<int16_t>> made = ScrambleText(r.name);
    EXPECT_TRUE(made.ok()) << r.name;
    if (made) scrambled = *made;
  }
  for (size_t i = 0; i < scrambled.size() && i + 1 < codes.size(); ++i) codes[i + 1] = scrambled[i];
  return codes;
}

inline void WriteLayoutD(ByteWriter& out, const OldRecord* r) {
  CharaRecord c;
  if (r != nullptr) {
    c.Id = r->id;
    c.Level = 9;
    c.NameCode = CodesOf(*r);
    c.Race = r->race;
    c.Class = r->cls;
    c.Sex = r->sex;
    c.Alignment = r->alignment;
    c.Exp = static_cast<float>(r->exp);
    c.Marks = static_cast<float>(r->kills);
    c.Str = r->attributes[0];
    c.IQ = r->attributes[1];
    c.Piety = r->attributes[2];
    c.Vitality = r->attributes[3];
    c.Agility = r->attributes[4];
    c.Luck = r->attributes[5];
    c.Flags = r->oldFlags;
    c.Items[1] = 5;  // never carried over
  }
  WriteChara(out, c);
}

inline void WriteOldLayout(ByteWriter& out, const Places& p, const OldRecord* r) {
  std::string block(p.afterName, '\0');
  if (r == nullptr) {
    out.I32(0);
    out.I32(0);
    if (p.codes) out.I16s(std::array<int16_t, 51>{});
    out.String("");
    out.Bytes(block);
    return;
  }
  out.I32(r->id);
  out.I32(0x01020304);  // the four bytes nobody reads
  if (p.codes) {
    out.I16s(CodesOf(*r));
    out.String("");
  } else if (!r->rawName.empty()) {
    out.String(r->rawName);
  } else {
    Result<std::string> stored = EncodeCp932(r->name);
    EXPECT_TRUE(stored.ok()) << r->name;
    out.String(stored ? *stored : "");
  }
  Put16(block, p.race, r->race);
  Put16(block, p.race + 2, r->cls);
  Put16(block, p.race + 4, r->sex);
  Put16(block, p.race + 6, r->alignment);
  Put32(block, p.exp, static_cast<int32_t>(r->exp));
  Put32(block, p.exp + 4, static_cast<int32_t>(r->kills));
  for (size_t i = 0; i < 6; ++i) Put16(block, p.str + 2 * i, r->attributes[i]);
  if (p.flag >= 0) block[static_cast<size_t>(p.flag)] = static_cast<char>(r->oldFlags);
  out.Bytes(block);
}

}  // namespace old_roster_detail

// The whole file of a layout: the tables before the roster, records 0..50
// (those not given are blank), the tables after it.
inline OldRosterFile MakeOldRosterFile(town::OldLayout layout,
                                       const std::vector<OldRecord>& records) {
  using namespace old_roster_detail;
  const Places p = PlacesOf(layout);
  ByteWriter out;
  for (size_t i = 0; i < p.leadingValues; ++i) out.I32(static_cast<int32_t>(i));
  OldRosterFile file;
  for (int n = 0; n <= 50; ++n) {
    file.recordStarts.push_back(out.data().size());
    const OldRecord* r = nullptr;
    for (const OldRecord& candidate : records) {
      if (candidate.record == n) r = &candidate;
    }
    if (layout == town::OldLayout::kD) {
      WriteLayoutD(out, r);
    } else {
      WriteOldLayout(out, p, r);
    }
  }
  out.Bytes(std::string(p.trailingBytes, '\x11'));
  file.bytes = std::move(out.data());
  return file;
}

}  // namespace qz::testing
