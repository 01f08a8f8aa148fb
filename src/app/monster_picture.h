#pragma once
// The monster picture of a battle: the file the player configured for the
// monster's true name, shown in a picture box placed over the view.

#include <QLabel>
#include <QWidget>
#include <string_view>

namespace qz {

struct Config;

// Shows the picture configured for the monster (JPEG, BMP or GIF; the first
// frame of an animated GIF), the box sized to it, or hides the box when none
// is configured or the file is not there. A file that exists but cannot be
// read as a picture leaves the box as it was.
void ShowMonsterPicture(QLabel* box, std::string_view name, const Config& config);

// Centres the box horizontally in the window's client area, with its
// vertical centre at 60 % of the client height.
void CenterPicture(QWidget* window, QWidget* box);

}  // namespace qz
