/*
 * Maps each EventKind to the short Japanese name qzc prints in its reports and messages. The
 * returned views point at string literals, so callers may keep them for the whole run. A value
 * that matches none of the cases leaves the switch and gets an empty view.
 */
#include "event_names.h"

namespace qz::qzc {

std::string_view EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::kStairsUp:
      return "上り階段";
    case EventKind::kStairsDown:
      return "下り階段";
    case EventKind::kElevator:
      return "エレベーター";
    case EventKind::kTeleport:
      return "テレポート";
    case EventKind::kMessage:
      return "メッセージ";
    case EventKind::kAskReturn:
      return "城へ戻る問い";
    case EventKind::kSentHome:
      return "城へ追い返し";
    case EventKind::kEffectsCleared:
      return "効果の消去";
    case EventKind::kBattle:
      return "戦闘";
    case EventKind::kGuardian:
      return "守護者";
    case EventKind::kFinalBattle:
      return "最後の戦い";
    case EventKind::kSpirit:
      return "精霊";
    case EventKind::kFloorTrap:
      return "床の罠";
    case EventKind::kResident:
      return "迷宮の住人";
    case EventKind::kKey:
      return "鍵";
    case EventKind::kRecipe:
      return "レシピ";
    case EventKind::kWhiteMist:
      return "白い霧";
    case EventKind::kForcedTransfer:
      return "強制転移";
    case EventKind::kLock:
      return "施錠";
    case EventKind::kInvisibleWall:
      return "見えない壁";
    case EventKind::kGate:
      return "門";
  }
  return "";
}

}  // namespace qz::qzc
