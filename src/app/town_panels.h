#pragma once
// The castle town and the edge of town as the player first meets them. The
// places they lead to open as they are built; until then an entry says
// plainly that the place is not open.

#include <QObject>
#include <functional>

namespace qz {

class ListEx;
class MainWindow;
class Ui;

class TownPanels : public QObject {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void(int)> playScene;
    std::function<void()> openConfig;
    std::function<void()> quit;
  };
  TownPanels(MainWindow* main, Ui& ui, Actions actions);

  void ShowCastle();
  void ShowEdgeOfTown();
  ListEx* castleList() const { return lstVarnholm_; }
  ListEx* edgeList() const { return lstEdge_; }

 private:
  void ChooseCastle(int index);
  void ChooseEdge(int index);
  void NotOpenYet();

  MainWindow* main_;
  Ui& ui_;
  Actions actions_;
  ListEx* lstVarnholm_;
  ListEx* lstEdge_;
};

}  // namespace qz
