#include "town/reincarnation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>

#include "core/binary_io.h"
#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/name_check.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/creation.h"

namespace qz::town {

const std::array<ImportSource, 6> kImportSources{{
    {"#1 -Iron Lantern-", "IRL1.DAT", OldLayout::kA},
    {"#2 -Salt Meridian-", "SMR1.DAT", OldLayout::kA},
    {"#3 -Copper Veil-", "CPV1.DAT", OldLayout::kB},
    {"#4 -Kestrel Raw Wind-", "KRW1.DAT", OldLayout::kC},
    {"#5 -Orchid Of The Last Harvest-", "OLH1.DAT", OldLayout::kD},
    {"-Perennial-", "Perennial1.DAT", OldLayout::kE},
}};

namespace {

// ResText ids: 60700 nobody to bring, 60701 a file that cannot be read,
// 60702-60705 an old record whose race, class, sex or alignment this game
// does not have.
constexpr int kNobodyText = 60700;
constexpr int kUnreadableText = 60701;
constexpr int kUnknownRaceText = 60702;
constexpr int kUnknownClassText = 60703;
constexpr int kUnknownSexText = 60704;
constexpr int kUnknownAlignmentText = 60705;

constexpr int kRosterRecords = 51;  // records 0..50; 0 is never a character
constexpr size_t kNameCodeBytes = 51 * 2;
constexpr size_t kLongestString = 2 + 0xFFFF;
constexpr uint8_t kOldFlag = 16;

// Where an old layout keeps what the import reads. Positions count from the
// first byte after the name string.
struct Shape {
  size_t leadingBytes;  // tables before the roster
  bool nameCodes;       // the name is scrambled into codes before the string
  size_t afterName;     // the record's bytes after the name string
  size_t race;          // class, sex and alignment follow: 16-bit each
  size_t exp;           // 32-bit; the kill count follows
  size_t str;           // the six attributes, 16-bit each
  int flagByte;         // the old flag byte; -1 for none
  int32_t flagBit;      // the Flags bit it earns here
  bool artificialBecomesHuman;
  size_t trailingBytes;  // tables after the roster, never needed
};

constexpr size_t kLeadingValues = 101 * 4;
constexpr size_t kTrailingC = (701 + 641 + 641) * 4;
constexpr size_t kTrailingD = (825 + 847 + 847) * 4;

// clang-format off
constexpr Shape kShapeA{0,              false, 324,      4, 32, 60, -1,  0, false, 0};
constexpr Shape kShapeB{0,              false, 538 + 16, 4, 32, 60, 550, 4, true,
                        501 * 186 + 501 * 150 + 51 * 4};
constexpr Shape kShapeC{kLeadingValues, true,  30 + 608, 4, 34, 62, 630, 8, true,  kTrailingC};
constexpr Shape kShapeE{kLeadingValues, true,  30 + 612, 4, 34, 62, -1,  0, true,  kTrailingC};
// clang-format on
// Layout D holds this game's own records; only its old flag bit differs.
constexpr int32_t kFlagBitD = 16;

const Shape& ShapeOf(OldLayout layout) {
  switch (layout) {
    case OldLayout::kA:
      return kShapeA;
    case OldLayout::kB:
      return kShapeB;
    case OldLayout::kC:
      return kShapeC;
    default:
      return kShapeE;
  }
}

// The largest file a layout can be: every string at its longest. A larger
// file is not read at all.
size_t LargestFile(OldLayout layout) {
  if (layout == OldLayout::kD) {
    return kLeadingValues + kRosterRecords * (kCharaRecordSize + 2 * (kLongestString - 2)) +
           kTrailingD;
  }
  const Shape& s = ShapeOf(layout);
  const size_t record = 8 + (s.nameCodes ? kNameCodeBytes : 0) + kLongestString + s.afterName;
  return s.leadingBytes + kRosterRecords * record + s.trailingBytes;
}

int32_t I16At(std::string_view block, size_t at) { return ByteReader(block.substr(at)).I16(); }
int32_t I32At(std::string_view block, size_t at) { return ByteReader(block.substr(at)).I32(); }

// Appends the name's codes 1..50, as the save file's names are rebuilt.
void AppendNameCodes(std::string& name, const std::array<int16_t, 51>& codes) {
  AppendUnscrambled(name, std::span<const int16_t>(codes).subspan(1));
}

// A name the roster can hold and the player can tell apart: not empty, and
// no character that failed to decode (those are not CP932, which CheckName
// refuses along with names too long to store).
bool UsableName(const std::string& name) { return !name.empty() && !CheckName(name); }

void ReadOldLayout(ByteReader& in, const Shape& shape, OldRoster& roster) {
  for (int record = 0; record < kRosterRecords; ++record) {
    const int32_t id = in.I32();
    in.I32();
    std::array<int16_t, 51> codes{};
    if (shape.nameCodes) in.I16s(codes);
    const std::string stored = in.String();
    const std::string block = in.Bytes(shape.afterName);
    if (in.failed()) {
      roster.cutShort = true;
      return;
    }
    if (record == 0 || id <= 0) continue;
    Result<std::string> name = DecodeCp932(stored);
    if (!name) continue;
    AppendNameCodes(*name, codes);
    if (!UsableName(*name)) continue;
    OldCharacter c;
    c.record = record;
    c.name = std::move(*name);
    c.race = I16At(block, shape.race);
    if (c.race == kRaceArtificial && shape.artificialBecomesHuman) c.race = kRaceHuman;
    c.cls = I16At(block, shape.race + 2);
    c.sex = I16At(block, shape.race + 4);
    c.alignment = I16At(block, shape.race + 6);
    c.exp = I32At(block, shape.exp);
    c.kills = I32At(block, shape.exp + 4);
    for (size_t i = 0; i < c.attributes.size(); ++i) {
      c.attributes[i] = I16At(block, shape.str + 2 * i);
    }
    if (shape.flagByte >= 0 &&
        (static_cast<uint8_t>(block[static_cast<size_t>(shape.flagByte)]) & kOldFlag) != 0) {
      c.flags = shape.flagBit;
    }
    roster.characters.push_back(std::move(c));
  }
}

void ReadLayoutD(ByteReader& in, OldRoster& roster) {
  CharaRecord old;
  for (int record = 0; record < kRosterRecords; ++record) {
    ReadChara(in, old);
    if (in.failed()) {
      roster.cutShort = true;
      return;
    }
    if (record == 0 || old.Id <= 0) continue;
    // The stored name was decoded as it was read; its codes come after it.
    AppendNameCodes(old.Name, old.NameCode);
    if (!UsableName(old.Name)) continue;
    OldCharacter c;
    c.record = record;
    c.name = old.Name;
    c.race = old.Race;
    c.cls = old.Class;
    c.sex = old.Sex;
    c.alignment = old.Alignment;
    c.exp = old.Exp;
    c.kills = old.Marks;
    c.attributes = {old.Str, old.IQ, old.Piety, old.Vitality, old.Agility, old.Luck};
    c.flags = (old.Flags & kFlagBitD) != 0 ? kFlagBitD : 0;
    roster.characters.push_back(std::move(c));
  }
}

// Why this game cannot take the old character, after its name; nothing
// when it can.
std::optional<std::string> Refusal(const OldCharacter& old) {
  if (RaceAbbrev(old.race).empty()) return ResText(kUnknownRaceText);
  if (ClassName(old.cls).empty()) return ResText(kUnknownClassText);
  if (old.sex != kMale && old.sex != kFemale) return ResText(kUnknownSexText);
  if (old.alignment != kLawful && old.alignment != kNeutral && old.alignment != kChaotic) {
    return ResText(kUnknownAlignmentText);
  }
  return std::nullopt;
}

// A count kept up to its cap: a negative or unreadable value is none.
float PositiveCapped(double value, double most) {
  if (!(value > 0)) return 0;
  return static_cast<float>(std::min(value, most));
}

// An attribute this game's race and sex can have, wishes included.
int16_t ImportedAttribute(int32_t value, const OldCharacter& old, int attribute) {
  const int16_t most = RaceMaximum(old.race, attribute, true, old.sex);
  return static_cast<int16_t>(std::clamp<int32_t>(value, 1, most));
}

// Writes the checked old character into roster slot `slot`.
void Reincarnate(Game& game, const OldCharacter& old, int slot) {
  NewCharacter made;
  made.name = old.name;
  made.race = static_cast<int16_t>(old.race);
  made.cls = old.cls;
  made.sex = static_cast<int16_t>(old.sex);
  made.alignment = static_cast<int16_t>(old.alignment);
  for (size_t i = 0; i < made.attributes.size(); ++i) {
    made.attributes[i] = ImportedAttribute(old.attributes[i], old, static_cast<int>(i) + 1);
  }
  CharaRecord& chara = *game.Roster(slot);
  FillNewRecord(game, chara, slot, made);
  chara.Exp = PositiveCapped(old.exp, kMostImportedExp);
  // Kills never beyond what a 32-bit count holds.
  chara.Marks = PositiveCapped(old.kills, std::numeric_limits<int32_t>::max());
  chara.Flags = old.flags;
  // A cleric's first spell points come from piety here, a wizard's from 知恵.
  GiveStartingSpells(game, chara, chara.Class == kClassCleric ? chara.Piety : chara.IQ);
}

}  // namespace

OldRoster ReadOldRoster(std::string_view image, OldLayout layout) {
  OldRoster roster;
  ByteReader in(image);
  if (layout == OldLayout::kD) {
    in.Bytes(kLeadingValues);
    ReadLayoutD(in, roster);
  } else {
    const Shape& shape = ShapeOf(layout);
    in.Bytes(shape.leadingBytes);
    ReadOldLayout(in, shape, roster);
  }
  return roster;
}

void ReincarnateMenu(Game& game, Ui& ui) {
  std::vector<std::string> lines{"シナリオを選んでください"};
  for (const ImportSource& source : kImportSources) lines.emplace_back(source.listText);
  const int choice = ui.ChooseFromList(lines);
  if (choice >= 1 && choice <= static_cast<int>(kImportSources.size())) {
    ImportCharacter(game, ui, choice);
  }
}

void ImportCharacter(Game& game, Ui& ui, int source) {
  if (source < 1 || source > static_cast<int>(kImportSources.size())) return;
  const ImportSource& from = kImportSources[static_cast<size_t>(source - 1)];
  const std::filesystem::path path = game.DataDir / from.fileName;
  // Only read: a file that is not there is never made.
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) {
    ui.ShowMessage(ResText(kNobodyText));
    return;
  }
  Result<std::string> image = ReadWholeFile(path, LargestFile(from.layout));
  if (!image) {
    ui.ShowMessage(image.error());
    return;
  }
  const OldRoster roster = ReadOldRoster(*image, from.layout);
  if (roster.characters.empty()) {
    ui.ShowMessage(roster.cutShort ? from.fileName + ResText(kUnreadableText)
                                   : ResText(kNobodyText));
    return;
  }

  std::vector<std::string> texts;
  std::vector<int> values;
  for (const OldCharacter& c : roster.characters) {
    texts.push_back(c.name);
    values.push_back(c.record);
  }
  const int chosen = ui.ChooseFromPairs(texts, values, "誰を転生させますか？");
  const auto old = std::ranges::find(roster.characters, chosen, &OldCharacter::record);
  if (old == roster.characters.end()) return;
  if (std::optional<std::string> refusal = Refusal(*old)) {
    ui.ShowMessage(old->name + *refusal);
    return;
  }

  // The first free slot ends the scan: a namesake further on is not seen.
  int target = 0;
  for (int slot = 1; slot <= kMaxRoster && target == 0; ++slot) {
    const CharaRecord& chara = *game.Roster(slot);
    if (chara.Name == old->name) {
      ui.ShowMessage("すでに同じ名前のキャラクターがいるため\n転生できません");
      return;
    }
    if (chara.Id == 0) target = slot;
  }
  if (target == 0) return;

  Reincarnate(game, *old, target);
  ui.ShowMessage(old->name + "は転生しました");
  SaveGameOrTell(game, ui);
}

}  // namespace qz::town
