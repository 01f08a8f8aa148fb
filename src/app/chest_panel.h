#pragma once
// The chest place of the main window, thin over the chest logic: the chest
// list (lstTreasure), the label that shows an inspected trap's name until the
// chest timer hides it, and the party list pick of the member who acts.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <string>

namespace qz {

struct Game;
class ListEx;
class MainWindow;
class PartyListPanel;

namespace play {
class PlaceFlow;
}

class ChestPanel : public QWidget {
  Q_OBJECT
 public:
  // How long an inspected trap's name stays.
  static constexpr int kLabelMs = 2000;

  ChestPanel(MainWindow* main, Game& game);

  void Attach(play::PlaceFlow& flow, PartyListPanel& party);

  ListEx* treasureList() const { return lstTreasure_; }
  QLabel* trapLabel() const { return lblTrap_; }
  QTimer& labelTimer() { return tmrChest_; }

  // The trap label shows the text ("" hides it); the timer runs while it shows.
  void ShowLabel(const std::string& text);
  // The list and the party pick as the chest has them now.
  void Sync();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Choose(int line);
  void LayOut();

  MainWindow* main_;
  Game& game_;
  play::PlaceFlow* flow_ = nullptr;
  PartyListPanel* party_ = nullptr;
  ListEx* lstTreasure_;
  QLabel* lblTrap_;
  QTimer tmrChest_;
};

}  // namespace qz
