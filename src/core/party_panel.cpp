#include "core/party_panel.h"

#include <algorithm>
#include <array>

#include "core/chara_rules.h"
#include "core/game.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz {

namespace {

// Regeneration paid with gold, one piece a step.
constexpr int kSkillGoldRegeneration = 89;

// Marching positions past the sixth: where members that cannot act are put
// before the party is renumbered.
constexpr int16_t kFirstBackPosition = kMaxParty + 1;

}  // namespace

void RebuildParty(Game& game) {
  // A list of fixed room, sorted in place: a battle rebuilds the party at
  // every round.
  std::array<int, kMaxRoster> members{};
  size_t count = 0;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord* c = game.Roster(slot);
    if (c->Id != 0 && c->LocLevel == game.PartyLevel && c->PartyNo == game.CurrentPartyNumber) {
      members[count++] = slot;
    }
  }
  int16_t back = kFirstBackPosition;
  for (size_t i = 0; i < count; ++i) {
    CharaRecord& c = *game.Roster(members[i]);
    if ((c.Status & kOutOfAction) != 0) c.PartyPos = back++;
  }
  // By marching position; those of the same position stay in roster order.
  auto before = [&game](int a, int b) {
    return game.Roster(a)->PartyPos < game.Roster(b)->PartyPos;
  };
  for (size_t i = 1; i < count; ++i) {
    const int slot = members[i];
    size_t j = i;
    for (; j > 0 && before(slot, members[j - 1]); --j) members[j] = members[j - 1];
    members[j] = slot;
  }
  // A party never holds more than six; a roster that says otherwise (a
  // damaged save) keeps the first six in marching order.
  count = std::min(count, static_cast<size_t>(kMaxParty));

  game.PartyMembers.Clear();
  game.PartyCount = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    const auto position = static_cast<int16_t>(i + 1);
    game.Roster(members[i])->PartyPos = position;
    game.PartyMembers.Set(position, static_cast<int16_t>(members[i]));
  }
  game.StepHpLabel.Clear();
}

void RefreshPartyPanel(Game& game, Ui& ui) {
  RebuildParty(game);
  ui.RefreshPartyPanel();
}

std::string HpLabelText(const Game& game, int rosterSlot) {
  const CharaRecord* c = game.Roster(rosterSlot);
  if (c == nullptr) return {};
  const bool poisoned = (c->Status & kPoison) != 0;
  const bool paysGold = c->HasSkill(kSkillGoldRegeneration) && c->Gold > 0;
  std::string marker = " ";
  if (poisoned && c->Regen <= 0) {
    marker = "-";
  } else if (!poisoned && (c->Regen > 0 || paysGold)) {
    marker = "+";
  }
  return ToFullWidth(marker + std::to_string(c->HP));
}

std::vector<PartyPanelRow> PartyPanelRows(const Game& game) {
  std::vector<PartyPanelRow> rows;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const int slot = game.PartyMembers.Get(position);
    const CharaRecord* c = game.Roster(slot);
    if (c == nullptr) continue;
    PartyPanelRow row;
    row.rosterSlot = slot;
    row.name = FullWidthNumber(position) + "：" + c->Name;
    row.classText = ClassAbbrev(c->Alignment, c->Class);
    row.acText = FullWidthNumber(c->AC);
    const std::string& stepLabel = game.StepHpLabel.Get(position);
    row.hpText = stepLabel.empty() ? HpLabelText(game, slot) : stepLabel;
    const std::string condition = StatusName(c->Status);
    row.stateText = condition.empty() ? FullWidthNumber(c->MaxHP) : condition;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qz
