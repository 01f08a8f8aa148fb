#pragma once
// frmSpellSelect: the spell picker, shown modally over the main window. The
// player picks a school, then a level, then one of the spells of that school
// and level the caster has learned and may use where it is asked (battle or
// camp). "B)戻る" goes back one list; "C)キャンセル", Esc or Backspace gives up.
//
// Battle and the camp window both use it through Pick():
//   std::string name = SpellPicker::Pick(game, caster, kSpellInCamp, parent);
// The name comes back as the spell list shows it (full-width), ready for
// FindSpellByName; "" when the player gave up.

#include <QDialog>
#include <string>

namespace qz {

class ListEx;
struct CharaRecord;
struct Game;

class SpellPicker : public QDialog {
  Q_OBJECT

 public:
  // useBit: kSpellInBattle or kSpellInCamp (core/spell_fields.h).
  SpellPicker(const Game& game, const CharaRecord& caster, int useBit, QWidget* parent = nullptr);

  // Shows the picker modally; the chosen spell's name or "".
  static std::string Pick(const Game& game, const CharaRecord& caster, int useBit, QWidget* parent);
  std::string Run();

  ListEx* List() const { return lst_; }
  // The list shown: 0 schools, 1 levels, 2 spells.
  int Step() const { return step_; }
  // A line chosen, as Enter, a click or its letter would.
  void Choose(int line);
  // The spell chosen so far: "" until one is, or after a cancel.
  const std::string& Result() const { return result_; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowStep(int step);

  const Game& game_;
  const CharaRecord& caster_;
  int useBit_;
  int step_ = 0;
  int school_ = 0;
  int level_ = 1;
  std::string result_;
  ListEx* lst_;
};

}  // namespace qz
