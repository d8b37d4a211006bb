// The input side of the framework. Held keys and the pointer are sampled once per loop pass;
// press counts are those since the previous update and are cleared after every update.
#pragma once

#include <cstdint>

constexpr int32_t KeyCodeControl = 17;
constexpr int32_t KeyCodeEscape = 27;
constexpr int32_t KeyCodeLeft = 37;
constexpr int32_t KeyCodeRight = 39;
constexpr int32_t KeyCodeS = 83;
constexpr int32_t KeyCodeF12 = 123;

// The mouse buttons, as ButtonPressCount numbers them (they are not key codes of KeyIsDown or KeyPressCount).
constexpr int32_t KeyCodeMouseLeft = 0;
constexpr int32_t KeyCodeMouseRight = 1;
constexpr int32_t KeyCodeMouseMiddle = 2;

int32_t KeyIsDown(int32_t keyCode);         // not 0 while held
int32_t KeyPressCount(int32_t keyCode);
int32_t ButtonPressCount(int32_t button);   // KeyCodeMouseLeft, KeyCodeMouseRight or KeyCodeMouseMiddle
float PointerX();                           // device pixels, origin top-left
float PointerY();
