#include "play/place_flow.h"
