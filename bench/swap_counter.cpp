// An LD_PRELOAD library for the measuring scripts: it logs every buffer swap of the program it is loaded into,
// with the wall-clock time at which the swap returned (the frame is then on the X server's screen) and the GL
// draw calls made since the previous swap.
//
// GLFW and libepoxy both open libGL themselves and look its functions up with dlsym on that handle, which never
// reaches a preloaded library's own definitions. So dlsym is wrapped: asked for glXSwapBuffers, a draw call, or
// glXGetProcAddress(ARB) (through which the others may be fetched), it hands out the wrappers below instead.
// GLFW itself swaps once inside glfwCreateWindow, to clear the new window; that swap is not one of the program's
// frames, so glfwCreateWindow is wrapped too and its swaps are marked.
//
// KF_SWAP_LOG   file to append one line per swap:
//               "swap <seconds since the epoch> <draw calls> <picture> <0 inside glfwCreateWindow, else 1>"
// KF_SWAP_PROBE when set, after each of the program's swaps the screen is read back from the X server, until a
//               frame shows a pixel that is not black; that frame's <picture> is 1 (else 0). The time each reading
//               took is logged as "probe <seconds>": it delays the program's next frame, so the scripts take it
//               out of the program's own time.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using DlsymFunction = void* (*)(void*, const char*);
using SwapFunction = void (*)(Display*, GLXDrawable);
using ProcAddress = void (*)();
using GetProcFunction = ProcAddress (*)(const GLubyte*);
using DrawArraysFunction = void (*)(GLenum, GLint, GLsizei);
using DrawElementsFunction = void (*)(GLenum, GLsizei, GLenum, const void*);
using CreateWindowFunction = GLFWwindow* (*)(int, int, const char*, GLFWmonitor*, GLFWwindow*);

DlsymFunction realDlsym;
SwapFunction realSwap;
GetProcFunction realGetProc;
GetProcFunction realGetProcArb;
DrawArraysFunction realDrawArrays;
DrawElementsFunction realDrawElements;

int logFile = -1;
bool probing;
long drawCalls;
bool creatingWindow;

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void WriteLine(const char* line) {
    if (logFile >= 0) {
        const ssize_t written = write(logFile, line, std::strlen(line));
        static_cast<void>(written);
    }
}

__attribute__((constructor)) void Start() {
    realDlsym = reinterpret_cast<DlsymFunction>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34"));
    if (realDlsym == nullptr) {
        realDlsym = reinterpret_cast<DlsymFunction>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5"));
    }
    if (const char* path = std::getenv("KF_SWAP_LOG")) {
        logFile = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    probing = std::getenv("KF_SWAP_PROBE") != nullptr;
}

// Whether the screen, as the X server shows it now, has any pixel that is not black.
bool ScreenShowsPicture(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, root, &attributes) == 0) {
        return false;
    }
    const auto width = static_cast<unsigned>(attributes.width);
    const auto height = static_cast<unsigned>(attributes.height);
    XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool found = false;
    for (unsigned row = 0; row < height && !found; ++row) {
        for (unsigned column = 0; column < width && !found; ++column) {
            found = (XGetPixel(image, static_cast<int>(column), static_cast<int>(row)) & 0xFFFFFFu) != 0;
        }
    }
    XDestroyImage(image);
    return found;
}

void CountedDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++drawCalls;
    realDrawArrays(mode, first, count);
}

void CountedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++drawCalls;
    realDrawElements(mode, count, type, indices);
}

void LoggedSwap(Display* display, GLXDrawable drawable) {
    realSwap(display, drawable);
    const double shown = WallSeconds();
    bool picture = false;
    if (probing && !creatingWindow) {
        picture = ScreenShowsPicture(display);
        char line[64];
        std::snprintf(line, sizeof line, "probe %.6f\n", WallSeconds() - shown);
        WriteLine(line);
        probing = !picture;
    }
    char line[96];
    std::snprintf(line, sizeof line, "swap %.6f %ld %d %d\n", shown, drawCalls, picture ? 1 : 0,
                  creatingWindow ? 0 : 1);
    WriteLine(line);
    drawCalls = 0;
}

// Returns the wrapper for the functions of interest, remembering the real one; anything else as it is.
void* Wrapped(const char* name, void* real) {
    if (real == nullptr) {
        return nullptr;
    }
    if (std::strcmp(name, "glXSwapBuffers") == 0) {
        realSwap = reinterpret_cast<SwapFunction>(real);
        return reinterpret_cast<void*>(LoggedSwap);
    }
    if (std::strcmp(name, "glDrawArrays") == 0) {
        realDrawArrays = reinterpret_cast<DrawArraysFunction>(real);
        return reinterpret_cast<void*>(CountedDrawArrays);
    }
    if (std::strcmp(name, "glDrawElements") == 0) {
        realDrawElements = reinterpret_cast<DrawElementsFunction>(real);
        return reinterpret_cast<void*>(CountedDrawElements);
    }
    return real;
}

ProcAddress WrappedGetProc(const GLubyte* name) {
    return reinterpret_cast<ProcAddress>(
        Wrapped(reinterpret_cast<const char*>(name), reinterpret_cast<void*>(realGetProc(name))));
}

ProcAddress WrappedGetProcArb(const GLubyte* name) {
    return reinterpret_cast<ProcAddress>(
        Wrapped(reinterpret_cast<const char*>(name), reinterpret_cast<void*>(realGetProcArb(name))));
}

}  // namespace

extern "C" GLFWwindow* glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                        GLFWwindow* share) {
    static const auto real = reinterpret_cast<CreateWindowFunction>(realDlsym(RTLD_NEXT, "glfwCreateWindow"));
    creatingWindow = true;
    GLFWwindow* window = real(width, height, title, monitor, share);
    creatingWindow = false;
    return window;
}

extern "C" void* dlsym(void* __restrict handle, const char* __restrict name) noexcept {
    void* real = realDlsym(handle, name);
    if (real == nullptr) {
        return nullptr;
    }
    if (std::strcmp(name, "glXGetProcAddress") == 0) {
        realGetProc = reinterpret_cast<GetProcFunction>(real);
        return reinterpret_cast<void*>(WrappedGetProc);
    }
    if (std::strcmp(name, "glXGetProcAddressARB") == 0) {
        realGetProcArb = reinterpret_cast<GetProcFunction>(real);
        return reinterpret_cast<void*>(WrappedGetProcArb);
    }
    return Wrapped(name, real);
}
