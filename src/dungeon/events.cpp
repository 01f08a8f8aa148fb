#include "dungeon/events.h"

#include "core/config.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/guardians.h"
#include "core/item_grant.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/ui.h"
#include "dungeon/event_squares.h"
#include "dungeon/event_texts.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

// Party effects the wind and the mist of level 20 blow away: identify,
// levitation, both grades of protection and the compass.
constexpr int32_t kEffectsBlownAway = kEffectIdentify | kEffectLevitation | kEffectProtectionLow |
                                      kEffectProtectionHigh | kEffectCompass;

const EventSquare* EventHere(const Game& game, EventTrigger trigger) {
  return FindEventSquare(game.PartyLevel, game.PartyX, game.PartyY, game.PartyDir, trigger);
}

void ShowLines(Ui& ui, const EventSquare& square) {
  for (const EventLine& line : EventLines(square)) {
    ui.ShowMessage(line.resText != 0 ? ResText(line.resText) : line.text);
  }
}

// A fixed battle begins with the music of its kind.
int16_t FixedBattle(Game& game, int encounter, int16_t music) {
  game.Battle.Music = music;
  return static_cast<int16_t>(encounter);
}

// A battle row names one encounter, or a range to roll from.
int16_t RowEncounter(Game& game, const EventSquare& square) {
  if (square.data2 <= square.data) return square.data;
  return static_cast<int16_t>(Dice(game, 1, square.data2 - square.data + 1, square.data - 1));
}

// Each spirit visits once; its flag stays in the save, and every visit that
// has happened gives the party's members room for one more skill.
void SpiritVisit(Game& game, Ui& ui, int flag) {
  if (game.GameState.Get(flag) == 1) return;
  ShowResTexts(ui, {23002, 23003, 23004});
  game.GameState.Set(flag, 1);
}

// The first floor's gate leads back to the castle. Only a party that walks
// into it northward, up the lane, is asked.
int16_t OfferReturnToCastle(Ui& ui) {
  return ui.AskYesNo("城へ戻りますか？") ? kEventBackToTown : 0;
}

}  // namespace

int16_t CheckBeforeStep(Game& game, Ui& ui, bool& blocked) {
  blocked = false;
  const EventSquare* square = EventHere(game, EventTrigger::kBeforeStep);
  if (square == nullptr) return 0;
  switch (square->kind) {
    case EventKind::kLock:
      blocked = !TryUnlock(game, ui, square->data);
      break;
    case EventKind::kInvisibleWall:
      ui.ShowMessage("いてっ");
      blocked = true;
      break;
    case EventKind::kGate:
      if (!AllGuardiansBeaten(game)) {
        ui.ShowMessage(ResText(20005));
        blocked = true;
      }
      break;
    default:
      break;
  }
  return 0;
}

int16_t CheckSquareEvent(Game& game, Ui& ui) {
  if (!IsMazeLevel(game.PartyLevel)) return 0;
  const EventSquare* square = EventHere(game, EventTrigger::kArrive);
  if (square == nullptr) {
    const int16_t set = MysteryBoxSet(game.PartyLevel);
    if (set == 0) return RareVisitor(game, ui);
    MysteryBoxes(game, ui, set);
    return 0;
  }
  ShowLines(ui, *square);
  switch (square->kind) {
    case EventKind::kStairsUp:
    case EventKind::kStairsDown:
      OfferStairs(game, ui, square->toLevel, square->kind == EventKind::kStairsUp, square->toX,
                  square->toY);
      return 0;
    case EventKind::kElevator:
      UseElevator(game, ui);
      return 0;
    case EventKind::kTeleport:
      PlaceParty(game, ui, square->toLevel, square->toX, square->toY);
      return 0;
    case EventKind::kAskReturn:
      return OfferReturnToCastle(ui);
    case EventKind::kSentHome:
      return kEventBackToTown;
    case EventKind::kEffectsCleared:
      game.PartyEffects &= ~kEffectsBlownAway;
      game.MazeStatusText = BuildMazeStatusText(game);
      return 0;
    case EventKind::kBattle:
      return FixedBattle(game, RowEncounter(game, *square), kSceneBattle2);
    case EventKind::kGuardian:
      return FixedBattle(game, square->data, kSceneBoss1);
    case EventKind::kFinalBattle:
      return FixedBattle(game, square->data, kSceneBoss2);
    case EventKind::kSpirit:
      SpiritVisit(game, ui, square->data);
      return 0;
    case EventKind::kFloorTrap:
      return FloorTrap(game, ui, square->data);
    case EventKind::kResident:
      game.ResidentKind = square->data;
      return kEventMeetResident;
    default:
      return 0;
  }
}

int16_t SearchHere(Game& game, Ui& ui) {
  const EventSquare* square = EventHere(game, EventTrigger::kSearch);
  bool found = square != nullptr;
  if (square != nullptr) {
    switch (square->kind) {
      case EventKind::kKey:
        // A key lies here only while nobody has it; one lost with its bearer
        // can be found again.
        if (ItemNotCarried(game, square->data, true)) {
          GiveItemToParty(game, ui, square->data, false);
        } else {
          found = false;
        }
        break;
      case EventKind::kRecipe:
        ShowRecipe(game, ui, square->data);
        break;
      case EventKind::kWhiteMist:
        WhiteMist(game, ui);
        break;
      case EventKind::kForcedTransfer:
        ShowLines(ui, *square);
        PlaceParty(game, ui, square->toLevel, square->toX, square->toY);
        break;
      default:
        found = false;
        break;
    }
  }
  if (!found && game.Settings.ShowFindNothing != 0) ui.ShowMessage(ResText(302));
  return 0;
}

int16_t UseItemEvent(Game&, Ui&, int16_t) { return 0; }

void ShowResTexts(Ui& ui, std::initializer_list<int> ids) {
  for (int id : ids) ui.ShowMessage(ResText(id));
}

}  // namespace qz
