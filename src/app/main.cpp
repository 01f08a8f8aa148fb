// The game program: one instance, the title, the data, the main window.
#include <QApplication>
#include <QDir>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/qt_ports.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("QZ");

  qz::InstanceLock lock;
  if (!lock.TryLock()) return 0;  // another instance runs: end without a word

  qz::AppOptions options =
      qz::ParseOptions(QApplication::arguments().mid(1),
                       QDir(QApplication::applicationDirPath()).absolutePath().toStdString());
  if (!options.error.empty()) {
    fprintf(stderr, "qz: %s\nusage: qz [--data-dir DIR] [--seed N] [--script FILE --transcript FILE] [--timing]\n",
            options.error.c_str());
    return 2;
  }
  qz::GameApp game(options);
  if (!game.Start()) return game.exitCode();
  return QApplication::exec();
}
