#pragma once
// The town on the main window: the menus of the castle town, the edge of
// town, the tavern and the ranking house, the training grounds, the party
// panel, and the roster list and ranking windows. The places' rules are the
// town logic's (town::Town); this side shows their lines and passes on
// Enter, clicks and keys, and is the logic's host for panels and windows.

#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "town/town.h"

namespace qz {

class ListEx;
class MainWindow;
class PartyListPanel;
class QtUi;
class ReorderPanel;
class TrainingPanel;
struct Game;

// A town menu: the game's menu look, a caption row, wrapping cursor.
ListEx* MakeMenu(QWidget* parent, const QString& caption);
// Replaces the lines, keeping none chosen but the first.
void FillMenu(ListEx* list, const std::vector<std::string>& lines);
// Spaces the rows so that every line and the caption fit the list's height.
void FitMenu(ListEx* list);
// Enter, or a click on a line, chooses that line. A key for which keyLine
// names a line (an access letter, Esc, Backspace) moves the cursor there and
// chooses it; other keys are the list's own.
void WireMenu(ListEx* list, std::function<void(int)> choose, std::function<int(int)> keyLine);

class TownPanels : public QObject, public town::TownHost {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void()> openConfig;
    std::function<void()> quit;
  };
  TownPanels(MainWindow* main, QtUi& ui, Game& game, Actions actions);
  ~TownPanels() override;

  // The castle town when the game starts (its music already plays).
  void ShowCastle();

  town::Town& town() { return town_; }
  PartyListPanel* partyPanel() const { return party_; }
  TrainingPanel* training() const { return training_; }
  // The panel that reorders the party, for the maze and battle.
  ReorderPanel* reorderPanel() const { return reorder_; }
  // The menu of a town place; null for places without one here.
  ListEx* Menu(Place place) const;

  // town::TownHost
  void ShowPlace(Place place) override;
  void Redraw() override;
  void RunRosterList(town::RosterList& list) override;
  void ShowTally(const town::TallyList& list) override;
  void OpenConfig() override;
  void CloseGame() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ListEx* AddMenu(Place place);

  MainWindow* main_;
  Game& game_;
  Actions actions_;
  town::Town town_;
  std::map<Place, ListEx*> menus_;
  PartyListPanel* party_;
  TrainingPanel* training_;
  ReorderPanel* reorder_;
};

}  // namespace qz
