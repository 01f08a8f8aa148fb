/*
 * Walks the player through three lists in one dialog, with step_ naming the list shown: schools,
 * then levels, then the spells SpellLines gives for that school and level. Choose moves forward,
 * and a back line rebuilds the previous list. A cancel line, Esc or Backspace ends through reject,
 * which empties result_. Only a pick in the spell list sets result_ and accepts, so Run returns a
 * name or an empty string.
 */
#include "app/spell_picker.h"

#include <QVBoxLayout>

#include "app/dialog_placement.h"
#include "app/town_panels.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "core/spell_names.h"

namespace qz {

namespace {

// The first three lines of the school list are schools; any later line there gives up.
constexpr int kSchools = 3;
constexpr int kWidth = 300;
constexpr int kHeight = 360;

}  // namespace

SpellPicker::SpellPicker(const Game& game, const CharaRecord& caster, int useBit, QWidget* parent)
    : QDialog(parent), game_(game), caster_(caster), useBit_(useBit) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("frmSpellSelect"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  lst_ = MakeMenu(this, QString());
  lst_->setObjectName(QStringLiteral("lstSpellSelect"));
  layout->addWidget(lst_);
  resize(kWidth, kHeight);
  // The letters and digits that open the lines; the first line with it wins
  // (the school list's "C" is the Cleric, its cancel line is Esc's).
  WireMenu(
      lst_, [this](int line) { Choose(line); },
      [this](int key) { return lst_->FindAccessKey(key); });
  connect(lst_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    if (key == kKeyEscape || key == kKeyBack) {
      key = 0;
      reject();
    }
  });
  ShowStep(0);
}

std::string SpellPicker::Pick(const Game& game, const CharaRecord& caster, int useBit,
                              QWidget* parent) {
  SpellPicker picker(game, caster, useBit, parent);
  return picker.Run();
}

std::string SpellPicker::Run() {
  exec();
  return result_;
}

void SpellPicker::showEvent(QShowEvent* event) {
  // Placed and fitted before the base class shows the window.
  PlaceOverHost(*this);
  FitMenu(lst_);
  lst_->setFocus();
  QDialog::showEvent(event);
}

void SpellPicker::reject() {
  result_.clear();
  QDialog::reject();
}

void SpellPicker::ShowStep(int step) {
  step_ = step;
  std::vector<std::string> lines;
  const char* caption = kPickSchoolCaption;
  if (step == 0) {
    lines = SchoolLines();
  } else if (step == 1) {
    lines = LevelLines();
    caption = kPickLevelCaption;
  } else {
    lines = SpellLines(game_, caster_, school_, level_, useBit_);
    caption = kPickSpellCaption;
  }
  lst_->SetCaption(QString::fromUtf8(caption));
  FillMenu(lst_, lines);
}

void SpellPicker::Choose(int line) {
  const int count = lst_->ListCount();
  if (line < 0 || line >= count) return;
  if (step_ == 0) {
    if (line >= kSchools) {
      reject();
      return;
    }
    school_ = line;
    ShowStep(1);
    return;
  }
  if (line == count - 1) {  // cancel
    reject();
    return;
  }
  // Going back from the spells rebuilds the levels of the same school; school_ and level_ keep
  // their values.
  if (line == count - 2) {  // back
    ShowStep(step_ - 1);
    return;
  }
  if (step_ == 1) {
    // Lines count from 0 and levels from 1, so the first line is level 1.
    level_ = line + 1;
    ShowStep(2);
    return;
  }
  // "<slot>)<name>": the name from the third character.
  result_ = lst_->List(line).mid(2).toStdString();
  accept();
}

}  // namespace qz
