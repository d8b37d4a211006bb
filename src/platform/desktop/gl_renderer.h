// The GL side of sprite drawing: one shader, one vertex buffer and a fixed index pattern, drawing the quads a
// SpriteBatch hands over with premultiplied-alpha blending in a device-pixel projection, origin top-left,
// through one of two samplers: with mipmaps, or (for a submission with nothing shrunk) without.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/desktop/sprite_batch.h"

class GlRenderer {
public:
    // Needs the current GL context; on failure, error says why and nothing is drawn.
    bool Init(std::string& error);
    void Release();

    void BeginFrame(int32_t framebufferWidth, int32_t framebufferHeight);
    void Draw(GLuint texture, Sampling sampling, const SpriteVertex* vertices, int32_t quadCount);
    void Clear(float red, float green, float blue);

private:
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint screenSizeUniform_ = -1;
    GLuint directSampler_ = 0;
    GLuint mipmappedSampler_ = 0;
};
