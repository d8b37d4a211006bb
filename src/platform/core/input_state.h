// The input state behind the input operations, shared by both backends: each backend feeds it the events it
// collected once per loop pass; press counts are cleared after every update.
#pragma once

#include <cstdint>

namespace input_state {

constexpr int32_t KeyCount = 256;   // key codes 0 to 255
constexpr int32_t ButtonCount = 3;

void KeyEvent(int32_t keyCode, bool down);      // a press counts once; a release after it keeps the count
void ButtonEvent(int32_t button, bool down);
void PointerMoved(float x, float y);
void ClearPresses();                            // after every update
void ReleaseAll();                              // when focus is lost: nothing stays held
void Reset();

}  // namespace input_state
