// The application side of the framework: the one application object, the frame loop's rate,
// the screen, the clock and the date, leaving the process and opening web addresses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The game derives one class from App; the framework calls its handlers on the game's one thread:
// Create once, then per loop pass Render once and Update 1 to 4 times.
class App {
public:
    virtual ~App() = default;
    virtual void Create() {}
    virtual void Update() {}
    virtual void Render() {}

    // Makes this object the application the framework drives. The framework does not own it.
    static void Register(App* app);
    static App* Registered();
};

// Defined by the game: creates and registers the application object. The framework calls it
// once before it opens its window, and then drives the registered object.
int32_t Main();

void SetUpdatesPerSecond(int32_t rate);
int32_t ScreenWidth();   // the framebuffer's size in device pixels
int32_t ScreenHeight();

int32_t ElapsedMilliseconds();               // monotonic, from the framework's start
std::array<int32_t, 7> ReadLocalDate();      // year, month 1-12, day, hour, minute, second, millisecond (0)

// Ends the application with status 0 once the current update returns: no further update or render.
void QuitProcess();

// Hands the address, as one argument and without a shell, to the desktop's program for opening addresses.
void OpenInBrowser(const std::string& address);

void SetWindowCaption(const std::string& caption);

class DisplayMode {
public:
    DisplayMode(int32_t width, int32_t height) : width_(width), height_(height) {}
    int32_t PixelWidth() const { return width_; }
    int32_t PixelHeight() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
};

// The desktop's resolution as the framework found it when it started.
DisplayMode DesktopVideoMode();

constexpr int32_t DisplayFlagFullscreen = 1;
void OpenDisplay(int32_t width, int32_t height, int32_t flags);
