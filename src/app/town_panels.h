#pragma once
// The town on the main window: the menus of the castle town, the edge of
// town, the tavern and the ranking house, the training grounds, the party
// panel, and the roster list and ranking windows. The places' rules are the
// town logic's (town::Town, owned by the place flow); this side shows their
// lines, passes Enter, clicks and keys on to the flow, and is the town's
// host for panels and windows.

#include <QObject>
#include <QPointer>

class QLabel;
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "town/town.h"

namespace qz {

namespace play {
class PlaceFlow;
}

class AutoMapWindow;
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

  // The flow whose town these panels show, once it exists (it needs this
  // host first): the menus are filled from its town and choose through it.
  void Attach(play::PlaceFlow& flow);

  // Shows a place of the main window; a town place with its menu at the
  // first line.
  void ShowPlace(Place place);

  town::Town& town();
  PartyListPanel* partyPanel() const { return party_; }
  TrainingPanel* training() const { return training_; }
  // The panel that reorders the party, for the maze and battle.
  ReorderPanel* reorderPanel() const { return reorder_; }
  // The menu of a town place; null for places without one here.
  ListEx* Menu(Place place) const;

  // town::TownHost
  void Redraw() override;
  void RunRosterList(town::RosterList& list) override;
  void ShowTally(const town::TallyList& list) override;
  void OpenConfig() override;
  void CloseGame() override;
  town::CampOutcome RunStatusWindow(town::StatusMode mode) override;

  // The map of the current level, created on first use and hidden on close.
  void ShowAutoMap();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ListEx* AddMenu(Place place);
  // The inn, the shop or the temple shown: its lines, cursor and prompt.
  void SyncService(QLabel* message);

  MainWindow* main_;
  QtUi& ui_;
  Game& game_;
  Actions actions_;
  play::PlaceFlow* flow_ = nullptr;
  std::map<Place, ListEx*> menus_;
  PartyListPanel* party_;
  TrainingPanel* training_;
  ReorderPanel* reorder_;
  QPointer<AutoMapWindow> automap_;
  bool serviceShown_ = false;  // a service place's prompt is in the message label
};

}  // namespace qz
