#pragma once
// The resident of the maze, thin over its logic: the title across the top,
// the command list on the right over the maze view, and the goods list that
// takes the command list's place while the party buys.

#include <QWidget>

namespace qz {

class ListEx;
class MainWindow;

namespace play {
class PlaceFlow;
}

class ResidentPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ResidentPanel(MainWindow* main);

  void Attach(play::PlaceFlow& flow);

  ListEx* commandList() const { return lstCommand_; }
  ListEx* goodsList() const { return lstGoods_; }
  ListEx* titleList() const { return lstTitle_; }

  // The lists as the resident has them now; the one in use takes the focus.
  void Sync();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AfterCommand();
  void LayOut();

  MainWindow* main_;
  play::PlaceFlow* flow_ = nullptr;
  ListEx* lstTitle_;
  ListEx* lstCommand_;
  ListEx* lstGoods_;
  bool messageWasShown_ = false;
};

}  // namespace qz
