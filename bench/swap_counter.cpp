// An LD_PRELOAD library for the measuring scripts: it logs every buffer swap of the program it is loaded into,
// with the wall-clock time of the swap and the GL draw calls made since the previous one.
//
// GLFW and libepoxy both open libGL themselves and look its functions up with dlsym on that handle, which never
// reaches a preloaded library's own definitions. So dlsym is wrapped: asked for glXSwapBuffers, a draw call, or
// glXGetProcAddress(ARB) (through which the others may be fetched), it hands out the wrappers below instead.
//
// KF_SWAP_LOG   file to append one line per swap: "swap <seconds since the epoch> <draw calls> <probe>"
// KF_SWAP_PROBE when set, the back buffer of each frame is read before it is swapped, until one holds a pixel
//               that is not black; its line's <probe> is 1 (else 0), and the time the reading took is logged
//               as "probe <seconds>" so that the script can take it out of the program's own time.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using DlsymFunction = void* (*)(void*, const char*);
using SwapFunction = void (*)(Display*, GLXDrawable);
using ProcAddress = void (*)();
using GetProcFunction = ProcAddress (*)(const GLubyte*);
using DrawArraysFunction = void (*)(GLenum, GLint, GLsizei);
using DrawElementsFunction = void (*)(GLenum, GLsizei, GLenum, const void*);
using ReadPixelsFunction = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
using GetIntegervFunction = void (*)(GLenum, GLint*);

DlsymFunction realDlsym;
SwapFunction realSwap;
GetProcFunction realGetProc;
GetProcFunction realGetProcArb;
DrawArraysFunction realDrawArrays;
DrawElementsFunction realDrawElements;
void* glHandle;

int logFile = -1;
bool probing;
long drawCalls;

double WallSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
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

void* LookUp(const char* name) {
    const auto* glName = reinterpret_cast<const GLubyte*>(name);
    if (realGetProcArb != nullptr) {
        return reinterpret_cast<void*>(realGetProcArb(glName));
    }
    if (realGetProc != nullptr) {
        return reinterpret_cast<void*>(realGetProc(glName));
    }
    return glHandle != nullptr ? realDlsym(glHandle, name) : nullptr;
}

// Whether the frame about to be shown has any pixel that is not black.
bool FrameHasPicture() {
    const auto readPixels = reinterpret_cast<ReadPixelsFunction>(LookUp("glReadPixels"));
    const auto getIntegerv = reinterpret_cast<GetIntegervFunction>(LookUp("glGetIntegerv"));
    if (readPixels == nullptr || getIntegerv == nullptr) {
        return false;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    getIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 4);
    readPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0) {
            return true;
        }
    }
    return false;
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
    const double at = WallSeconds();
    bool picture = false;
    if (probing) {
        picture = FrameHasPicture();
        char line[64];
        std::snprintf(line, sizeof line, "probe %.6f\n", WallSeconds() - at);
        WriteLine(line);
        probing = !picture;
    }
    char line[96];
    std::snprintf(line, sizeof line, "swap %.6f %ld %d\n", at, drawCalls, picture ? 1 : 0);
    WriteLine(line);
    drawCalls = 0;
    realSwap(display, drawable);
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

extern "C" void* dlsym(void* __restrict handle, const char* __restrict name) noexcept {
    void* real = realDlsym(handle, name);
    if (real == nullptr) {
        return nullptr;
    }
    if (std::strcmp(name, "glXGetProcAddress") == 0) {
        glHandle = handle;
        realGetProc = reinterpret_cast<GetProcFunction>(real);
        return reinterpret_cast<void*>(WrappedGetProc);
    }
    if (std::strcmp(name, "glXGetProcAddressARB") == 0) {
        glHandle = handle;
        realGetProcArb = reinterpret_cast<GetProcFunction>(real);
        return reinterpret_cast<void*>(WrappedGetProcArb);
    }
    if (std::strcmp(name, "glXSwapBuffers") == 0) {
        glHandle = handle;
    }
    return Wrapped(name, real);
}
