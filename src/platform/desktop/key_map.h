// GLFW's key and mouse-button numbers in the framework's own codes.
#pragma once

#include <cstdint>

// The framework's code for a GLFW key, or -1 for a key the framework has no code for.
int32_t KeyCodeOfGlfwKey(int32_t glfwKey);
// KeyCodeMouseLeft, KeyCodeMouseRight or KeyCodeMouseMiddle, or -1 for the other buttons.
int32_t ButtonOfGlfwButton(int32_t glfwButton);
