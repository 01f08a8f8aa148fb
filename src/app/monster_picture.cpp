#include "app/monster_picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include "core/config.h"

namespace qz {

void ShowMonsterPicture(QLabel* box, std::string_view name, const Config& config) {
  if (!box) return;
  const QString path = QString::fromStdString(MonsterPicture(config, name));
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    box->hide();
    return;
  }
  // The format is told by the file's contents, so a JPEG named .bmp still shows.
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    qWarning("picture: cannot read %s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return;
  }
  box->setPixmap(QPixmap::fromImage(image));
  box->resize(image.size());
  box->show();
}

void CenterPicture(QWidget* window, QWidget* box) {
  if (!window || !box) return;
  const QRect client = window->contentsRect();
  const QPoint centre(client.left() + (client.width() - box->width()) / 2,
                      client.top() + client.height() * 6 / 10 - box->height() / 2);
  // The box may sit in a panel of the window rather than in the window itself.
  QWidget* parent = box->parentWidget();
  box->move(parent && parent != window && window->isAncestorOf(parent)
                ? parent->mapFrom(window, centre)
                : centre);
}

}  // namespace qz
