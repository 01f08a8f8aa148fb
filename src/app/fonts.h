#pragma once
// The Japanese fonts of the game: an installed gothic for most text and a
// serif where the screens want a brush-like face.

#include <QFont>

namespace qz {

// Picks the installed Japanese gothic as the application font.
void UseJapaneseFonts();
QFont GothicFont(int pointSize);
QFont SerifFont(int pointSize);

}  // namespace qz
