// The desktop framework's run: window, devices and font, the application's create handler once, then the
// frame loop until the game quits, the window closes or a termination signal arrives.
#pragma once

#include <cstdint>

// The process's exit status: 0 after a normal end, 1 when the display or OpenGL is not there.
int32_t RunFramework();
