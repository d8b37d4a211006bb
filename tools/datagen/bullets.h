// The small bright things: the player's bolt, the fighter's fire ball and the two kinds of debris.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawPlayerBolt(int32_t width, int32_t height);
Picture DrawEnemyOrb(int32_t width, int32_t height);
Picture DrawEmberShard(int32_t width, int32_t height);
Picture DrawHullShard(int32_t width, int32_t height);
