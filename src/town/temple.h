#pragma once
// The temple: characters in town who are paralysed, stone, dead, ashes,
// diseased, a carrot or a fly are cured for a fee by the level that a party
// member pays; raising the dead can fail and leave ashes, and raising ashes
// can fail and lose the character for good.

#include <cstdint>
#include <string>
#include <vector>

#include "town/service_place.h"

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

class Town;

// Level times the factor of the first condition that applies, in the order
// paralysis, stone, death, ashes, disease, fly, carrot; 0 for none of them.
// Never negative, never past the 32-bit range.
int32_t TempleFee(const CharaRecord& patient);

struct PatientLine {
  std::string text;
  int16_t slot = 0;
  int32_t fee = 0;
};
// Every character in town whom the temple can help, in roster order.
std::vector<PatientLine> TempleList(const Game& game);

// The payer pays the patient's fee and the first condition that applies is
// cured, or the revival fails. A payer short of gold is told so and nothing
// changes.
void TempleCure(Game& game, Ui& ui, CharaRecord& patient, CharaRecord& payer);

class Temple : public ServicePlace {
 public:
  explicit Temple(Town& town);

  // From the castle town: false, after saying so, when nobody needs help.
  bool Enter();
  int16_t Patient() const { return patient_; }

  std::string Caption() const override;
  std::string Prompt() const override;
  std::vector<std::string> Lines() const override;
  bool PickingMember() const override { return patient_ != 0; }
  void MemberPicked(int16_t slot) override;
  void Choose(int index) override;
  void Back() override;

 private:
  Town& town_;
  int16_t patient_ = 0;  // roster slot; 0 while the patient list is shown
};

}  // namespace qz::town
