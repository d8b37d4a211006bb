// The play field's background tile: dark fluid with faint drifting cells, seamless on all four sides.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawBackgroundTile(int32_t width, int32_t height);
