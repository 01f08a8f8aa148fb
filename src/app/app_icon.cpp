#include "app/app_icon.h"

#include <QPixmap>

// The picture itself is a text file among the resources, read in as code so
// that the program carries it.
#include "qz_icon.xpm"

namespace qz {

QIcon GameIcon() { return QIcon(QPixmap(kQzIcon)); }

}  // namespace qz
