// The desktop window: GLFW's connection to the X display, one window with its GL 3.3 core context, and its
// input, size and focus events fed to the framework.
#pragma once

#include <cstdint>
#include <string>

namespace window {

// Connects to the display and notes the desktop's video mode. On failure error says why.
bool Connect(std::string& error);
// A hidden window with its context current, and any caption or display mode asked for before.
bool Open(std::string& error);
void Show();
// Destroys the window (which gives back the monitor) and disconnects.
void Close();

void PollEvents();
void WaitEvents(double seconds);
void Present();
bool CloseRequested();

int32_t FramebufferWidth();
int32_t FramebufferHeight();

// Called with false when the window loses the focus and with true when it gets it back.
void SetFocusHandler(void (*handler)(bool focused));

}  // namespace window
