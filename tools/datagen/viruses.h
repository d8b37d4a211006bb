// The viruses among the enemies: a red crowned virus, a faceted capsid with spikes at its corners, a pale
// virus with curling tentacles and a green one studded with suckers.
#pragma once

#include <cstdint>

#include "picture.h"

Picture DrawCrownedVirus(int32_t width, int32_t height);
Picture DrawCapsidVirus(int32_t width, int32_t height);
Picture DrawTentacledVirus(int32_t width, int32_t height);
Picture DrawGreenVirus(int32_t width, int32_t height);
