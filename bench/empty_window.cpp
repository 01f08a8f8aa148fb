// An empty Qt window that says when it has been shown, then ends: what any
// Qt program costs to start on this machine.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(666, 666);
  window.show();
  QTimer::singleShot(0, [] {
    std::printf("main-shown\n");
    std::fflush(stdout);
    QApplication::quit();
  });
  return QApplication::exec();
}
