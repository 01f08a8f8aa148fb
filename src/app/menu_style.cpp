/*
 * Applies the colours, fonts and selection look the game's menus share to a list, and colours a
 * label's text through its palette.
 */
#include "app/menu_style.h"

#include <QWidget>

#include "app/fonts.h"
#include "controls/list_ex.h"

namespace qz {

void StyleMenu(ListEx* list) {
  list->setFont(GothicFont(13));
  list->SetSelectionFont(GothicFont(13));
  list->SetBackColor(QColor(12, 16, 48));
  list->SetForeColor(QColor(230, 230, 230));
  list->SetSelectStyle(3);
  list->SetShadowColor(QColor(0, 0, 0));
  list->SetSelectBackColor(QColor(60, 70, 140));
  list->SetSelectBorderColor(QColor(220, 190, 110));
  list->SetSelectForeColor(QColor(255, 240, 190));
  list->SetListHeight(8);
  list->SetIndent(10);
  list->SetBorderStyle(1);
  list->SetBorderWidth(2);
  list->SetCursorLoop(true);
}

void SetTextColor(QWidget* label, const QColor& color) {
  // Only the WindowText role of a copy of the label's palette is changed, so the label keeps every
  // other colour it had.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace qz
