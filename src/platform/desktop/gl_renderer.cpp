/*
 * Compiles the sprite shader, sets up the buffers and samplers, and draws batches of quads with
 * them. Init leaves its program, vertex array, vertex buffer and texture unit bound, and the later
 * calls rely on that without binding them again; code that binds others in between would break
 * them. BeginFrame must come before Draw, since it gives the shader the screen size. Release needs
 * the context still current.
 */
#include "platform/desktop/gl_renderer.h"

#include <cstddef>
#include <vector>

namespace {

// Pixels to clip space with y pointing down; texels are premultiplied, so the colour multiplies all four.
// The colour is passed on before the texture coordinates: Mesa 22's software rasteriser, on its fast path
// for rectangles, multiplies by the texture coordinates instead when they come first.
constexpr const char* VertexShaderSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
uniform vec2 screenSize;
out vec4 fragmentColor;
out vec2 fragmentTexCoord;
void main() {
    gl_Position = vec4(position.x / screenSize.x * 2.0 - 1.0, 1.0 - position.y / screenSize.y * 2.0, 0.0, 1.0);
    fragmentColor = color;
    fragmentTexCoord = texCoord;
}
)";

// Texel and colour are multiplied channel by channel, so the result is premultiplied, as the
// blending expects, only if both are.
constexpr const char* FragmentShaderSource = R"(#version 330 core
in vec4 fragmentColor;
in vec2 fragmentTexCoord;
uniform sampler2D picture;
out vec4 outColor;
void main() {
    outColor = texture(picture, fragmentTexCoord) * fragmentColor;
}
)";

// Returns 0 on failure, which is never the name of a real shader. GL reports a failed compilation
// only when asked for the status; the log is cut to 511 characters.
GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compilation failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(std::string& error) {
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, VertexShaderSource, error);
    // Skipped when the vertex shader failed, so error keeps the first message.
    const GLuint fragmentShader = vertexShader ? CompileShader(GL_FRAGMENT_SHADER, FragmentShaderSource, error) : 0;
    if (!fragmentShader) {
        // Deleting the name 0 is ignored by GL, so this holds whichever shader failed.
        glDeleteShader(vertexShader);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader linking failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A bound sampler overrides the filter and wrap settings of the texture itself, so one page can be
// drawn either way.
GLuint NewSampler(GLint minification) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minification);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

}  // namespace

bool GlRenderer::Init(std::string& error) {
    program_ = LinkProgram(error);
    if (!program_) {
        return false;
    }
    glUseProgram(program_);
    // Sets the texture unit, not a texture name. It acts on the program in use, hence after
    // glUseProgram.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    screenSizeUniform_ = glGetUniformLocation(program_, "screenSize");

    glGenVertexArrays(1, &vertexArray_);
    // Bound before the attributes and the index buffer are set, because it is what records them.
    glBindVertexArray(vertexArray_);

    // Its storage is given with each draw's vertices.
    glGenBuffers(1, &vertexBuffer_);
    // Each attribute pointer takes the buffer bound at the time of its call, so this binding must
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    // Four bytes, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, r)));

    // Every quad is two triangles over its four corners; the pattern never changes, so it is built once.
    std::vector<GLuint> indices;
    indices.reserve(static_cast<size_t>(SpriteBatch::QuadCapacity) * 6);
    for (GLuint quad = 0; quad < static_cast<GLuint>(SpriteBatch::QuadCapacity); ++quad) {
        const GLuint first = quad * 4;
        // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6, 6, 7, 4.
        for (GLuint corner : {0u, 1u, 2u, 2u, 3u, 0u}) {
            indices.push_back(first + corner);
        }
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);

    glEnable(GL_BLEND);
    // The source is added whole and the destination scaled by what its alpha leaves: 0.5 at alpha
    // 0.5 over 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // A mirrored quad has its corners in the opposite winding and would vanish with culling on.
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    directSampler_ = NewSampler(GL_LINEAR);
    mipmappedSampler_ = NewSampler(GL_LINEAR_MIPMAP_LINEAR);
    return true;
}

void GlRenderer::Release() {
    glDeleteSamplers(1, &directSampler_);
    glDeleteSamplers(1, &mipmappedSampler_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
    // GL ignores the name 0 when deleting, so a second Release does no harm.
    program_ = vertexArray_ = vertexBuffer_ = indexBuffer_ = directSampler_ = mipmappedSampler_ = 0;
}

void GlRenderer::BeginFrame(int32_t framebufferWidth, int32_t framebufferHeight) {
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glUniform2f(screenSizeUniform_, static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
}

// The quad count must not exceed SpriteBatch::QuadCapacity, as the index buffer holds no more.
void GlRenderer::Draw(GLuint texture, Sampling sampling, const SpriteVertex* vertices, int32_t quadCount) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, sampling == Sampling::Mipmapped ? mipmappedSampler_ : directSampler_);
    const auto bytes = static_cast<GLsizeiptr>(sizeof(SpriteVertex)) * quadCount * SpriteBatch::VerticesPerQuad;
    // New storage of just the size needed, filled at once: the driver may go on drawing from the old contents,
    // and it does not first clear a buffer of the batch's whole capacity, as it would for storage without data.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices, GL_STREAM_DRAW);
    // The null pointer is an offset: the indices are read from the start of the bound index
    // buffer.
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::Clear(float red, float green, float blue) {
    // The components run from 0 to 255. Clearing ignores the viewport and covers the whole
    // framebuffer.
    glClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
