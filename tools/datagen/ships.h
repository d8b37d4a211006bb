// The two craft: the player's silver ship and the enemy's gunmetal fighter, both nose up.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawPlayerShip(int32_t width, int32_t height);
Picture DrawFighter(int32_t width, int32_t height);
