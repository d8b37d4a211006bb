// The bacteria among the enemies: an oval cell with hair-like pili, a grape-like cluster of cocci, a rod with
// flagella and a chain of paired cocci.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawOvalBacterium(int32_t width, int32_t height);
Picture DrawCoccusCluster(int32_t width, int32_t height);
Picture DrawRodBacterium(int32_t width, int32_t height);
Picture DrawCoccusChain(int32_t width, int32_t height);
