#pragma once
// The title window: the version, "Loading..." while the data loads, then
// "Vortimere Start"; a click or a key once it is ready opens the game.

#include <QLabel>
#include <QWidget>

namespace qz {

class TitleWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TitleWindow(const QString& version, QWidget* parent = nullptr);

  void SetReady();
  bool ready() const { return ready_; }

 signals:
  void Started();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Start();
  QLabel* lbl_;
  QLabel* label1_;
  bool ready_ = false;
};

}  // namespace qz
