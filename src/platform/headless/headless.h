// The headless backend's controls, for tests only: a settable screen and clock, scripted input, logs of what
// was drawn and played, and the captured standard output. Game code never includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace headless {

struct Point {
    float x;
    float y;
};

struct DrawCall {
    enum class Kind { Clear, Image, Rectangle, Text };
    Kind kind;
    std::array<float, 3> color;   // the drawing colour (or the clear colour) in effect, 0 to 255
    // Image: the picture drawn and its arguments.
    const Image* image = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 0, scaleY = 0;
    int32_t frame = 0;
    // Rectangle: x, y above and its size. Text: the text and its computed top-left corner (left, top).
    float width = 0, height = 0;
    std::string text;
    int32_t left = 0, top = 0;
    // Image and Rectangle: the quad's corners on screen, in order top-left, top-right, bottom-right,
    // bottom-left of the unrotated picture.
    std::array<Point, 4> corners{};
};

struct SoundEvent {
    enum class Kind { Play, Stop };
    Kind kind;
    int32_t channel;
    const Sound* sound = nullptr;   // Play only
    bool loop = false;              // Play only
};

// Starts afresh: screen size, clock at 0, no input, empty logs, no registered handlers called yet, the random
// generator at a fixed seed, 60 updates per second, the data folder beside the test executable.
void Reset(int32_t screenWidth = 800, int32_t screenHeight = 600);
void SetDataFolder(const std::string& folder);
void SetDesktopSize(int32_t width, int32_t height);   // what DesktopVideoMode reports
void SetLocalDate(const std::array<int32_t, 7>& date);

void SetClock(int32_t milliseconds);
void AdvanceClock(int32_t milliseconds);

// Scripted input, as the desktop backend would collect it before the next update.
void KeyDown(int32_t keyCode);
void KeyUp(int32_t keyCode);
void TapKey(int32_t keyCode);               // a press and release between two updates
void SetPointer(float x, float y);
void ClickButton(int32_t button);           // a press and release of a mouse button
void SetFocus(bool focused);                // focus lost suspends updates and pauses sound

// Drives the registered application.
void RunCreate();                           // Main has run: calls Create once
void RunUpdate();                           // one update, then press counts are cleared
void RunRender();                           // one frame: the draw log starts afresh
// One pass of the real loop at the current clock: render, then the updates due (0 to 4); returns how many ran.
int32_t RunPass();

bool QuitRequested();
const std::vector<DrawCall>& DrawLog();
const std::vector<SoundEvent>& SoundLog();
void ClearSoundLog();
// Playing or looping now, by the account of the plays and stops and the clock: a once sound sounds for its
// duration from its start; time without focus does not count, and a paused channel still counts as playing.
// ClearSoundLog does not silence a channel.
bool ChannelPlaying(int32_t channel);
const std::vector<std::string>& Output();   // lines printed with PrintLine
void ClearOutput();
const std::vector<std::string>& OpenedAddresses();
std::string WindowCaption();
bool SoundPaused();

}  // namespace headless
