// The floor the game is measured against: the same stack doing nothing. It opens a full-screen GLFW window on
// the primary monitor at the desktop's mode with an OpenGL 3.3 core context (through libepoxy, as the game
// draws), opens the OpenAL device, and then clears to black and presents 60 times a second, sleeping between
// frames. Escape, closing the window, SIGTERM or SIGINT end it with status 0.
// With KF_BARE_TEXTURED_QUAD set it also draws one small textured quad a frame: what the GL driver costs as
// soon as anything at all is drawn with a shader and a texture (its shader compiler and code generator), a
// second floor the measuring scripts report beside the first.
#include <AL/alc.h>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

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

// A 64 x 64 quad in the middle of the screen, sampling a 16 x 16 grey texture.
void PrepareTexturedQuad() {
    const char* vertexSource = "#version 330 core\n"
                               "layout(location = 0) in vec2 position;\n"
                               "out vec2 texCoord;\n"
                               "void main() {\n"
                               "    texCoord = position * 0.5 + 0.5;\n"
                               "    gl_Position = vec4(position * 0.05, 0.0, 1.0);\n"
                               "}\n";
    const char* fragmentSource = "#version 330 core\n"
                                 "in vec2 texCoord;\n"
                                 "uniform sampler2D picture;\n"
                                 "out vec4 color;\n"
                                 "void main() { color = texture(picture, texCoord); }\n";
    const GLuint program = glCreateProgram();
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, vertexSource},
                                                     {GL_FRAGMENT_SHADER, fragmentSource}};
    for (const auto& [kind, source] : stages) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vertexArray = 0, buffer = 0, texture = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<unsigned char> grey(16 * 16 * 4, 160);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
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

    const bool texturedQuad = std::getenv("KF_BARE_TEXTURED_QUAD") != nullptr;
    if (texturedQuad) {
        PrepareTexturedQuad();
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (long frame = 1; gStop == 0 && glfwWindowShouldClose(window) == GLFW_FALSE; ++frame) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (texturedQuad) {
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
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
