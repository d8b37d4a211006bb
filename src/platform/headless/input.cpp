// Scripted input: the events the desktop backend would collect before the next update.
#include "platform/core/input_state.h"
#include "platform/headless/headless.h"

namespace headless {

void KeyDown(int32_t keyCode) { input_state::KeyEvent(keyCode, true); }

void KeyUp(int32_t keyCode) { input_state::KeyEvent(keyCode, false); }

void TapKey(int32_t keyCode) {
    input_state::KeyEvent(keyCode, true);
    input_state::KeyEvent(keyCode, false);
}

void SetPointer(float x, float y) { input_state::PointerMoved(x, y); }

void ClickButton(int32_t button) {
    input_state::ButtonEvent(button, true);
    input_state::ButtonEvent(button, false);
}

}  // namespace headless
