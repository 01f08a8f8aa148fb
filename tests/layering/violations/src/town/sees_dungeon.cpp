#include "core/game.h"
#include "dungeon/maze.h"
