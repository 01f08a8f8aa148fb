/*
 * Title splash that shows "Loading..." until SetReady is called, then starts the game on the next
 * click or key. The window is centred on the primary screen when one exists. Start emits Started
 * only after SetReady has set ready_. paintEvent draws a sky gradient and a stepped tower shape
 * behind the labels.
 */
#include "app/title_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/fonts.h"
#include "app/menu_style.h"

namespace qz {

TitleWindow::TitleWindow(const QString& version, QWidget* parent) : QWidget(parent) {
  setWindowTitle("QZ");
  setFixedSize(480, 320);
  // If there is no primary screen, the window keeps its default position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel("ＱＺ", this);
  name->setFont(SerifFont(64));
  name->setAlignment(Qt::AlignCenter);
  SetTextColor(name, QColor("#f0d890"));
  auto* subtitle = new QLabel("バベルの塔", this);
  subtitle->setFont(SerifFont(20));
  subtitle->setAlignment(Qt::AlignCenter);
  SetTextColor(subtitle, QColor("#c0b8a0"));
  lbl_ = new QLabel("Loading...", this);
  lbl_->setObjectName("lbl");
  lbl_->setFont(GothicFont(14));
  lbl_->setAlignment(Qt::AlignCenter);
  SetTextColor(lbl_, QColor("#ffffff"));
  label1_ = new QLabel(version, this);
  label1_->setObjectName("Label1");
  label1_->setFont(GothicFont(10));
  label1_->setAlignment(Qt::AlignRight);
  SetTextColor(label1_, QColor("#a0a0a0"));
  // Stretch factors 2, 2 and 1 split the spare height, so the title sits in the upper part and the
  // status text lies above the version line.
  layout->addStretch(2);
  layout->addWidget(name);
  layout->addWidget(subtitle);
  layout->addStretch(2);
  layout->addWidget(lbl_);
  layout->addStretch(1);
  layout->addWidget(label1_);
}

void TitleWindow::SetReady() {
  lbl_->setText("Vortimere Start");
  ready_ = true;
}

void TitleWindow::Start() {
  // A click while the data is still loading has no effect: the game is not there yet.
  if (ready_) emit Started();
}

// Any mouse button and any key, modifier keys included, count as a start request.
void TitleWindow::mousePressEvent(QMouseEvent*) { Start(); }
void TitleWindow::keyPressEvent(QKeyEvent*) { Start(); }

void TitleWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(10, 12, 40));
  sky.setColorAt(1, QColor(60, 30, 20));
  painter.fillRect(rect(), sky);
  // The tower's silhouette, stepped like a ziggurat.
  painter.setBrush(QColor(20, 16, 24));
  painter.setPen(Qt::NoPen);
  int base = height() - 40;
  // Six blocks, each 30 high, with widths 220, 186, 152, 118, 84 and 50, stacked upward from base.
  // In the 320-high window base is 280, so the top block ends at y 100.
  for (int step = 0; step < 6; ++step) {
    int w = 220 - step * 34;
    painter.drawRect(width() / 2 - w / 2, base - (step + 1) * 30, w, 30);
  }
}

}  // namespace qz
