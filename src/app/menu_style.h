#pragma once
// The look every menu of the game shares.

#include <QColor>

class QWidget;

namespace qz {

class ListEx;

void StyleMenu(ListEx* list);

// Colours a label's text through its palette. The windows built at start-up
// use this rather than a style sheet: each style sheet gives its widget a
// style object of its own, and a few dozen of them held the title back by
// milliseconds.
void SetTextColor(QWidget* label, const QColor& color);

}  // namespace qz
