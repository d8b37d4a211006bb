// The heads-up display: the status line during play and while dying, the texts of the game-over screen.
#pragma once

#include <cstdint>

// Draws what the game state shows on top of the play field; nothing in the other states, or without a font.
void DrawHud(int32_t state);
