#pragma once
// The inn: a party member picked in the party list takes a room for some
// weeks, heals, grows older (and may die of it), has a birthday, gets its
// spell points back, and gains a level when its experience is enough.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "town/service_place.h"

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

class Town;

struct Room {
  const char* line;  // the menu line
  const char* name;  // the title of its messages
  int32_t pricePerWeek;
  int32_t hpPerWeek;
  const char* tooLong;   // more weeks than the inn lets
  const char* sleeping;  // after the guest's name
};
// The five rooms, cheapest first; the kennel asks for no weeks and no money.
extern const std::array<Room, 5> kRooms;
inline constexpr int kKennel = 0;
inline constexpr long long kMostWeeks = 3000;

// The typed number of weeks, rounded to the nearest whole number. Full-width
// digits, signs and points count as the ones they show; text that is no
// number (nor infinity, nor "nan") counts as 0. Huge numbers stay huge.
long long WeeksFromAnswer(std::string_view answer);

// The stay in a room, from the question of weeks to the healing; true when
// the guest stayed. Refusals are told and change nothing.
bool StayAtInn(Ui& ui, CharaRecord& guest, int room);

// What follows a stay: old age, the birthday, the level check. False when
// the guest died of old age (its roster slot is then blank).
bool AfterStay(Game& game, Ui& ui, CharaRecord& guest);

class Inn : public ServicePlace {
 public:
  explicit Inn(Town& town);

  // From the castle town: the party list is asked for a guest.
  void Enter();
  int16_t Guest() const { return guest_; }

  std::string Caption() const override;
  std::string Prompt() const override;
  std::vector<std::string> Lines() const override;
  bool PickingMember() const override { return guest_ == 0; }
  void MemberPicked(int16_t slot) override;
  void Choose(int index) override;
  void Back() override;

 private:
  void AskForGuest();

  Town& town_;
  int16_t guest_ = 0;  // roster slot; 0 while the party list is asked
};

}  // namespace qz::town
