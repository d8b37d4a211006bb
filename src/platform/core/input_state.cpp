// The input state, and the input operations that read it.
#include "platform/core/input_state.h"

#include <array>
#include <cstddef>

#include "platform/input.h"

namespace {

// One key or button: presses counts changes from up to down, so a tap that starts and ends between
// two updates still shows.
struct Switch {
    bool down = false;
    int32_t presses = 0;   // since the previous update
};

std::array<Switch, input_state::KeyCount> gKeys{};
std::array<Switch, input_state::ButtonCount> gButtons{};
float gPointerX = 0.0f;
float gPointerY = 0.0f;

void Toggle(Switch& entry, bool down) {
    // A down while already held (an auto-repeat) is not a new press.
    if (down && !entry.down) {
        ++entry.presses;
    }
    // Stored for releases too, which leave presses alone: down, down, up, down gives 2 presses.
    entry.down = down;
}

template <std::size_t N>
Switch* Find(std::array<Switch, N>& table, int32_t index) {
    // The sign is tested before the cast, as a negative index would become a huge size_t. With 256
    // keys, 255 finds the last entry, while -1 and 256 give nullptr, which the callers turn into
    // an ignored event or a result of 0.
    return index >= 0 && index < static_cast<int32_t>(N) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

namespace input_state {

void KeyEvent(int32_t keyCode, bool down) {
    if (Switch* key = Find(gKeys, keyCode)) {
        Toggle(*key, down);
    }
}

void ButtonEvent(int32_t button, bool down) {
    if (Switch* entry = Find(gButtons, button)) {
        Toggle(*entry, down);
    }
}

void PointerMoved(float x, float y) {
    gPointerX = x;
    gPointerY = y;
}

// Leaves down as it is, so the auto-repeat of a key still held is not counted again.
void ClearPresses() {
    for (Switch& key : gKeys) {
        key.presses = 0;
    }
    for (Switch& button : gButtons) {
        button.presses = 0;
    }
}

// Presses already counted stay until ClearPresses. A further down event for a key cleared here
// counts as a new press.
void ReleaseAll() {
    for (Switch& key : gKeys) {
        key.down = false;
    }
    for (Switch& button : gButtons) {
        button.down = false;
    }
}

void Reset() {
    gKeys = {};
    gButtons = {};
    gPointerX = 0.0f;
    gPointerY = 0.0f;
}

}  // namespace input_state

int32_t KeyIsDown(int32_t keyCode) {
    const Switch* key = Find(gKeys, keyCode);
    return key != nullptr && key->down ? 1 : 0;
}

int32_t KeyPressCount(int32_t keyCode) {
    const Switch* key = Find(gKeys, keyCode);
    return key != nullptr ? key->presses : 0;
}

int32_t ButtonPressCount(int32_t button) {
    const Switch* entry = Find(gButtons, button);
    return entry != nullptr ? entry->presses : 0;
}

float PointerX() { return gPointerX; }

float PointerY() { return gPointerY; }
