// Drawing on the desktop backend: the frame's sprites, rectangles and text go through one sprite batch into
// the texture atlas's pages. The frame loop drives it; the graphics operations feed it.
#pragma once

#include <cstdint>
#include <string>

namespace drawing {

// With the window's GL context current: the shader, the buffers, the atlas and the default font. On failure
// error says why.
bool Start(std::string& error);
void BeginFrame(int32_t framebufferWidth, int32_t framebufferHeight);
void EndFrame();
// Before the context goes: GL objects are released, and from then on nothing is drawn or loaded.
void Stop();

}  // namespace drawing
