// The title menu's pictures, drawn from TrueType text: the game's title, the menu items and the maker's badge.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawTitle(int32_t width, int32_t height);
Picture DrawStartItem(int32_t width, int32_t height);
Picture DrawOptionsItem(int32_t width, int32_t height);
Picture DrawExitItem(int32_t width, int32_t height);
Picture DrawMakerBadge(int32_t width, int32_t height);
