/*
 * Translates GLFW's key and mouse button numbers into the codes the game works with. Keys in
 * unbroken runs are converted by arithmetic, the others looked up in a table. Neither function
 * keeps state, and both answer -1 for what they do not know, so callers must check for that.
 */
#include "platform/desktop/key_map.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input.h"

namespace {

// One GLFW key and its code. Several keys may share a code: left and right Shift both give 16, so
// the game cannot tell them apart.
struct KeyRow {
    int32_t glfwKey;
    int32_t code;
};

// Keys whose code is not their own character. Letters and digits map to their upper-case ASCII below.
constexpr KeyRow KeyTable[] = {
    {GLFW_KEY_BACKSPACE, 8},
    {GLFW_KEY_TAB, 9},
    {GLFW_KEY_ENTER, 13},
    {GLFW_KEY_KP_ENTER, 13},
    {GLFW_KEY_LEFT_SHIFT, 16},
    {GLFW_KEY_RIGHT_SHIFT, 16},
    {GLFW_KEY_LEFT_CONTROL, KeyCodeControl},
    {GLFW_KEY_RIGHT_CONTROL, KeyCodeControl},
    {GLFW_KEY_LEFT_ALT, 18},
    {GLFW_KEY_RIGHT_ALT, 18},
    {GLFW_KEY_PAUSE, 19},
    {GLFW_KEY_CAPS_LOCK, 20},
    {GLFW_KEY_ESCAPE, KeyCodeEscape},
    {GLFW_KEY_SPACE, 32},
    {GLFW_KEY_PAGE_UP, 33},
    {GLFW_KEY_PAGE_DOWN, 34},
    {GLFW_KEY_END, 35},
    {GLFW_KEY_HOME, 36},
    {GLFW_KEY_LEFT, KeyCodeLeft},
    {GLFW_KEY_UP, 38},
    {GLFW_KEY_RIGHT, KeyCodeRight},
    {GLFW_KEY_DOWN, 40},
    {GLFW_KEY_INSERT, 45},
    {GLFW_KEY_DELETE, 46},
    {GLFW_KEY_KP_MULTIPLY, 106},
    {GLFW_KEY_KP_ADD, 107},
    {GLFW_KEY_KP_SUBTRACT, 109},
    {GLFW_KEY_KP_DECIMAL, 110},
    {GLFW_KEY_KP_DIVIDE, 111},
    {GLFW_KEY_NUM_LOCK, 144},
    {GLFW_KEY_SCROLL_LOCK, 145},
    {GLFW_KEY_SEMICOLON, 186},
    {GLFW_KEY_EQUAL, 187},
    {GLFW_KEY_COMMA, 188},
    {GLFW_KEY_MINUS, 189},
    {GLFW_KEY_PERIOD, 190},
    {GLFW_KEY_SLASH, 191},
    {GLFW_KEY_GRAVE_ACCENT, 192},
    {GLFW_KEY_LEFT_BRACKET, 219},
    {GLFW_KEY_BACKSLASH, 220},
    {GLFW_KEY_RIGHT_BRACKET, 221},
    {GLFW_KEY_APOSTROPHE, 222},
};

constexpr int32_t FirstFunctionKeyCode = 112;   // F1; F12 is 123
constexpr int32_t FirstNumpadDigitCode = 96;

}  // namespace

int32_t KeyCodeOfGlfwKey(int32_t glfwKey) {
    if ((glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) || (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)) {
        return glfwKey;   // GLFW numbers these keys by their upper-case ASCII character
    }
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) {
        // F5 is four past F1 and gives 112 + 4 = 116. F13 and above fall through to -1.
        return FirstFunctionKeyCode + (glfwKey - GLFW_KEY_F1);
    }
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) {
        // Keypad 7 gives 96 + 7 = 103, distinct from the 7 in the digit row, which stays 55.
        return FirstNumpadDigitCode + (glfwKey - GLFW_KEY_KP_0);
    }
    for (const KeyRow& row : KeyTable) {
        if (row.glfwKey == glfwKey) {
            return row.code;
        }
    }
    // GLFW_KEY_UNKNOWN ends here as well.
    return -1;
}

// Only these three buttons have codes; extra buttons on a mouse give -1.
int32_t ButtonOfGlfwButton(int32_t glfwButton) {
    switch (glfwButton) {
        case GLFW_MOUSE_BUTTON_LEFT: return KeyCodeMouseLeft;
        case GLFW_MOUSE_BUTTON_RIGHT: return KeyCodeMouseRight;
        case GLFW_MOUSE_BUTTON_MIDDLE: return KeyCodeMouseMiddle;
        default: return -1;
    }
}
