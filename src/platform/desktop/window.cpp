#include "platform/desktop/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/application.h"
#include "platform/core/input_state.h"
#include "platform/desktop/diagnostics.h"
#include "platform/desktop/key_map.h"

namespace {

constexpr int32_t DefaultWidth = 800;
constexpr int32_t DefaultHeight = 600;

struct Size {
    int32_t width;
    int32_t height;
};

struct DisplayRequest {
    Size size;
    bool fullscreen;
};

GLFWwindow* gWindow = nullptr;
std::string gCaption = program_invocation_short_name;
Size gDesktop{DefaultWidth, DefaultHeight};
std::optional<DisplayRequest> gRequested;
Size gWindowSize{DefaultWidth, DefaultHeight};
Size gFramebuffer{DefaultWidth, DefaultHeight};
std::array<bool, GLFW_KEY_LAST + 1> gHeldKeys{};
void (*gFocusHandler)(bool) = nullptr;

// While starting, errors explain a failure that is reported as a whole; afterwards they are diagnostics only,
// each kind reported once so that a repeating one cannot flood the output.
bool gStarting = true;
std::string gLastError;
std::set<int> gReportedErrors;

void OnError(int code, const char* description) {
    if (gStarting) {
        gLastError = description;
        return;
    }
    if (gReportedErrors.insert(code).second) {
        char number[16];
        std::snprintf(number, sizeof number, "0x%X", static_cast<unsigned>(code));
        Diagnose(std::string("GLFW error ") + number + ": " + description);
    }
}

std::string LastErrorOr(const char* fallback) { return gLastError.empty() ? fallback : gLastError; }

void OnKey(GLFWwindow*, int key, int, int action, int) {
    const int32_t code = KeyCodeOfGlfwKey(key);
    if (code < 0 || key < 0 || key > GLFW_KEY_LAST || action == GLFW_REPEAT) {
        return;
    }
    gHeldKeys[static_cast<size_t>(key)] = action == GLFW_PRESS;
    if (action == GLFW_PRESS) {
        input_state::KeyEvent(code, true);
        return;
    }
    // Both Ctrl keys are one code: it is released only when neither is held.
    for (int other = 0; other <= GLFW_KEY_LAST; ++other) {
        if (gHeldKeys[static_cast<size_t>(other)] && KeyCodeOfGlfwKey(other) == code) {
            return;
        }
    }
    input_state::KeyEvent(code, false);
}

void OnMouseButton(GLFWwindow*, int button, int action, int) {
    const int32_t ours = ButtonOfGlfwButton(button);
    if (ours >= 0) {
        input_state::ButtonEvent(ours, action == GLFW_PRESS);
    }
}

// GLFW reports the cursor in screen coordinates; the game works in device pixels.
void OnCursor(GLFWwindow*, double x, double y) {
    const double scaleX = gWindowSize.width > 0 ? static_cast<double>(gFramebuffer.width) / gWindowSize.width : 1.0;
    const double scaleY = gWindowSize.height > 0 ? static_cast<double>(gFramebuffer.height) / gWindowSize.height : 1.0;
    input_state::PointerMoved(static_cast<float>(x * scaleX), static_cast<float>(y * scaleY));
}

void OnFocus(GLFWwindow*, int focused) {
    if (!focused) {
        gHeldKeys = {};
    }
    if (gFocusHandler != nullptr) {
        gFocusHandler(focused == GLFW_TRUE);
    }
}

void OnWindowSize(GLFWwindow*, int width, int height) { gWindowSize = {width, height}; }

void OnFramebufferSize(GLFWwindow*, int width, int height) { gFramebuffer = {width, height}; }

void ApplyDisplay(const DisplayRequest& request) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (request.fullscreen && mode != nullptr) {
        // The monitor's current mode, whatever size was asked for: the desktop is never switched to another.
        const int refresh = mode->refreshRate > 0 ? mode->refreshRate : GLFW_DONT_CARE;
        glfwSetWindowMonitor(gWindow, monitor, 0, 0, mode->width, mode->height, refresh);
        gWindowSize = {mode->width, mode->height};
    } else {
        const Size size{request.size.width > 0 ? request.size.width : DefaultWidth,
                        request.size.height > 0 ? request.size.height : DefaultHeight};
        glfwSetWindowMonitor(gWindow, nullptr, 0, 0, size.width, size.height, GLFW_DONT_CARE);
        gWindowSize = size;
    }
    // On X11 the framebuffer is the window's own size; GLFW's size events correct both if a window manager
    // settles on something else.
    gFramebuffer = gWindowSize;
}

}  // namespace

namespace window {

bool Connect(std::string& error) {
    glfwSetErrorCallback(OnError);
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot open the X display (" + LastErrorOr("GLFW could not start") + ")";
        return false;
    }
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            gDesktop = {mode->width, mode->height};
        }
    }
    return true;
}

bool Open(std::string& error) {
    gLastError.clear();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // Sprites need neither depth nor stencil; without them the software rasteriser can also take its fast
    // path for axis-aligned textured rectangles, and a full-screen depth buffer is not held in memory.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // A full-screen window that loses the focus stays on the screen.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    gWindow = glfwCreateWindow(DefaultWidth, DefaultHeight, gCaption.c_str(), nullptr, nullptr);
    if (gWindow == nullptr) {
        error = "cannot create a window with an OpenGL 3.3 core context (" +
                LastErrorOr("the OpenGL driver offers no such context") + ")";
        return false;
    }
    glfwMakeContextCurrent(gWindow);
    glfwSwapInterval(1);
    glfwSetKeyCallback(gWindow, OnKey);
    glfwSetMouseButtonCallback(gWindow, OnMouseButton);
    glfwSetCursorPosCallback(gWindow, OnCursor);
    glfwSetWindowFocusCallback(gWindow, OnFocus);
    glfwSetWindowSizeCallback(gWindow, OnWindowSize);
    glfwSetFramebufferSizeCallback(gWindow, OnFramebufferSize);
    glfwGetWindowSize(gWindow, &gWindowSize.width, &gWindowSize.height);
    glfwGetFramebufferSize(gWindow, &gFramebuffer.width, &gFramebuffer.height);
    if (gRequested) {
        ApplyDisplay(*gRequested);
    }
    gStarting = false;
    return true;
}

void Show() {
    glfwShowWindow(gWindow);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(gWindow, &x, &y);
    OnCursor(gWindow, x, y);
}

void Close() {
    if (gWindow != nullptr) {
        glfwDestroyWindow(gWindow);
        gWindow = nullptr;
    }
    glfwTerminate();
}

void PollEvents() { glfwPollEvents(); }

void WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }

void Present() { glfwSwapBuffers(gWindow); }

bool CloseRequested() { return gWindow != nullptr && glfwWindowShouldClose(gWindow); }

int32_t FramebufferWidth() { return gFramebuffer.width; }

int32_t FramebufferHeight() { return gFramebuffer.height; }

void SetFocusHandler(void (*handler)(bool focused)) { gFocusHandler = handler; }

}  // namespace window

void SetWindowCaption(const std::string& caption) {
    gCaption = caption;
    if (gWindow != nullptr) {
        glfwSetWindowTitle(gWindow, gCaption.c_str());
    }
}

DisplayMode DesktopVideoMode() { return {gDesktop.width, gDesktop.height}; }

void OpenDisplay(int32_t width, int32_t height, int32_t flags) {
    gRequested = DisplayRequest{{width, height}, (flags & DisplayFlagFullscreen) != 0};
    if (gWindow != nullptr) {
        ApplyDisplay(*gRequested);
    }
}

int32_t ScreenWidth() { return gFramebuffer.width; }

int32_t ScreenHeight() { return gFramebuffer.height; }
