#  include "app/qt_ui.h"
#include "town/town.h"
