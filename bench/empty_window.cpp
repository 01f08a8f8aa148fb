// An empty Qt window that says when it has been shown, then ends: what any
// Qt program costs to start on this machine. With --japanese the window
// shows one line of Japanese in a Japanese font, what any program with a
// Japanese face costs (the font database, the font files, the glyphs).
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(666, 666);
  if (argc > 1 && std::strcmp(argv[1], "--japanese") == 0) {
    auto* label = new QLabel(QString::fromUtf8("城下町へようこそ"), &window);
    label->setFont(QFont(QStringLiteral("IPAGothic"), 14));
  }
  window.show();
  QTimer::singleShot(0, [] {
    std::printf("main-shown\n");
    std::fflush(stdout);
    QApplication::quit();
  });
  return QApplication::exec();
}
