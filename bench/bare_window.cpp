// The floor the game is measured against: the same stack doing nothing. It opens a full-screen GLFW window on
// the primary monitor at the desktop's mode with an OpenGL 3.3 core context (through libepoxy, as the game
// draws), opens the OpenAL device, and then clears to black and presents 60 times a second, sleeping between
// frames. Escape, closing the window, SIGTERM or SIGINT end it with status 0.
#include <AL/alc.h>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

constexpr int FramesPerSecond = 60;

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

GLFWwindow* OpenWindow() {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    // The game's window has no depth or stencil buffer either.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return nullptr;
    }
    GLFWwindow* window = glfwCreateWindow(mode->width, mode->height, "bare window", monitor, nullptr);
    if (window != nullptr) {
        glfwMakeContextCurrent(window);
        glfwSwapInterval(1);
    }
    return window;
}

}  // namespace

int main() {
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    if (glfwInit() != GLFW_TRUE) {
        std::fprintf(stderr, "bare window: cannot open the X display\n");
        return 1;
    }
    GLFWwindow* window = OpenWindow();
    if (window == nullptr) {
        std::fprintf(stderr, "bare window: cannot create a full-screen window with an OpenGL 3.3 core context\n");
        glfwTerminate();
        return 1;
    }
    // Without a sound device the floor simply has none, as the game then has none either.
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context != nullptr) {
        alcMakeContextCurrent(context);
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (long frame = 1; gStop == 0 && glfwWindowShouldClose(window) == GLFW_FALSE; ++frame) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 1000000 / FramesPerSecond));
        glfwPollEvents();
        if (glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS) {
            break;
        }
    }

    if (context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr) {
        alcCloseDevice(device);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
