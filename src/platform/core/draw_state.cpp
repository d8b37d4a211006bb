/*
 * One colour sits behind both interfaces: SetDrawColor stores its floats unclamped, Color returns
 * a live reference to it and GetDrawColor a copy.
 */
#include "platform/core/draw_state.h"

#include "platform/graphics.h"

namespace {

constexpr std::array<float, 3> White = {255.0f, 255.0f, 255.0f};

std::array<float, 3> gColor = White;

}  // namespace

namespace draw_state {

void BeginFrame() { gColor = White; }

const std::array<float, 3>& Color() { return gColor; }

}  // namespace draw_state

std::array<float, 3> GetDrawColor() { return gColor; }

void SetDrawColor(float red, float green, float blue) { gColor = {red, green, blue}; }
