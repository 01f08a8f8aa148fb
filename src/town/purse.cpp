#include "town/purse.h"

#include <algorithm>
#include <cmath>

#include "core/res_text.h"

namespace qz::town {

bool SoundPurse(float gold) { return std::isfinite(gold) && gold >= 0; }

std::string PoolGoldInto(Game& game, CharaRecord& receiver) {
  long double total = 0;
  std::string damaged;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* m = game.Member(position);
    if (m == nullptr) continue;
    if (!SoundPurse(m->Gold)) {
      damaged += m->Name + ResText(60503) + "\n";
      m->Gold = 0;
      continue;
    }
    const long double room = static_cast<long double>(kMaxGold) - total;
    const long double taken = std::min<long double>(m->Gold, room);
    total = std::nearbyint(total + taken);
    m->Gold = static_cast<float>(static_cast<long double>(m->Gold) - taken);
  }
  // What could not be taken stayed with its owner; the receiver's own gold
  // was part of the total.
  receiver.Gold = static_cast<float>(static_cast<long double>(receiver.Gold) + total);
  return damaged;
}

}  // namespace qz::town
