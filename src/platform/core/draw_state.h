// The drawing state that both backends share: the drawing colour, back to white at the start of every frame.
#pragma once

#include <array>

namespace draw_state {

void BeginFrame();                          // colour 255, 255, 255
const std::array<float, 3>& Color();

}  // namespace draw_state
