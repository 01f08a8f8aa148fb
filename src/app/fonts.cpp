/*
 * Picks, once per run, the first installed family from fixed lists of Japanese gothic and serif
 * faces, and makes fonts of those families at any point size; the gothic one also becomes the
 * application font.
 */
#include "app/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace qz {

// The first installed family of a list of Japanese faces that Debian ships.
static QString FirstInstalled(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : families) {
    if (installed.contains(family)) return family;
  }
  // When no listed family is installed, the first name is still returned, so the result is never
  // empty.
  return families.front();
}

static QString GothicFamily() {
  // Being a function-local static, the font database is searched only on the first call.
  static const QString family = FirstInstalled(
      {"IPAGothic", "IPAexGothic", "VL Gothic", "Noto Sans CJK JP", "TakaoGothic"});
  return family;
}

static QString SerifFamily() {
  static const QString family = FirstInstalled(
      {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "TakaoMincho", "IPAGothic"});
  return family;
}

void UseJapaneseFonts() { QApplication::setFont(GothicFont(11)); }

QFont GothicFont(int pointSize) { return QFont(GothicFamily(), pointSize); }
QFont SerifFont(int pointSize) { return QFont(SerifFamily(), pointSize); }

}  // namespace qz
