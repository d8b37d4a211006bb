// The body's own cells gone wrong: a cancer cell caught dividing in two, and a lumpy germ-cell tumour.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawDividingCell(int32_t width, int32_t height);
Picture DrawTumourCell(int32_t width, int32_t height);
