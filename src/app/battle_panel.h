#pragma once
// The battle place of the main window, thin over the battle logic: the
// monster group list at the top, the command panel (fraBattleCommand) with
// the orders of the member asked, the members' state labels, the help panel
// and the monster picture. Input goes to the battle through the place flow;
// the panel shows the battle's state after each answer.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "battle/battle_host.h"
#include "controls/list_ex.h"

namespace qz {

struct Game;
class ListEx;
class MainWindow;

namespace play {
class PlaceFlow;
}

class BattlePanel : public QWidget, public battle::BattleHost {
  Q_OBJECT
 public:
  BattlePanel(MainWindow* main, Game& game);

  void Attach(play::PlaceFlow& flow);

  ListEx* monsterList() const { return lstMonster_; }
  ListEx* commandList() const { return lstBattleCommand_; }
  QLabel* helpPanel() const { return lblHelp_; }
  QLabel* stateLabel(int position) const;

  // The marching-order panel, opened by E; it calls back when it closes.
  std::function<void(std::function<void()> closed)> onReorder;
  // The party list asked for a member (a spell's target); it calls back with
  // the member's roster slot, or -1 when the player backed out.
  std::function<void(std::function<void(int16_t)> picked)> onPickMember;

  // The spell text box with its prompt, and the item panel's list.
  QLineEdit* spellBox() const { return txtSpell_; }
  QLabel* spellPrompt() const { return lblSpellPrompt_; }
  ListEx* itemList() const { return lstUseItem_; }
  // The status window, opened by T.
  std::function<void(int16_t slot)> onStatus;

  void ShowMonster(const std::string& trueName) override;
  void HideMonster() override;
  void Redraw() override;
  void OpenReorder() override;
  std::string PickSpell(int16_t rosterSlot) override;
  void OpenStatus(int16_t slot) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void Choose(int line);
  void ChooseTarget();
  void Sync();
  void FocusList();
  void EnterSpell();
  void ChooseItem();
  void AskMember();

  MainWindow* main_;
  Game& game_;
  play::PlaceFlow* flow_ = nullptr;
  ListEx* lstMonster_;
  ListEx* lstBattleCommand_;
  // The command panel and the labels belong to the main window: when it
  // goes, they may go before this panel is hidden, so they are watched.
  QPointer<QWidget> command_;
  QPointer<QLabel> lblHelp_;
  std::array<QPointer<QLabel>, 6> lblState_{};
  QPointer<QLineEdit> txtSpell_;
  QPointer<QLabel> lblSpellPrompt_;
  QPointer<ListEx> lstUseItem_;
  bool askingMember_ = false;
};

}  // namespace qz
