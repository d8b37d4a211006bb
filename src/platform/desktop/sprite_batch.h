// The CPU side of sprite drawing: quads accumulate in one vertex array and go out together, in as few
// submissions as texture changes force. What a submission does (GL, or a counter in a benchmark) is up to the
// function the batch is given, so the batch itself needs no GL context.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/sprite_geometry.h"

struct SpriteVertex {
    float x, y;       // device pixels, origin top-left
    float u, v;       // texture coordinates on the texture page
    uint8_t r, g, b, a;
};

// A rectangle of one texture page, in texture coordinates.
struct TextureRegion {
    int32_t page = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The colour a quad's texels are multiplied by, 0 to 255 per channel.
using VertexColor = std::array<uint8_t, 4>;
VertexColor VertexColorOf(const std::array<float, 3>& drawColor);

// How a submission reads its texels. A quad drawn at least as large as its picture reads the picture itself;
// only a smaller one needs the mipmaps, and a submission without one can be drawn by the rasteriser's much
// cheaper path for unmipmapped rectangles. Filtering a picture that is not shrunk gives the same either way.
enum class Sampling { Direct, Mipmapped };

class SpriteBatch {
public:
    static constexpr int32_t QuadCapacity = 16384;
    static constexpr int32_t VerticesPerQuad = 4;

    using Submit =
        std::function<void(int32_t page, Sampling sampling, const SpriteVertex* vertices, int32_t quadCount)>;
    explicit SpriteBatch(Submit submit);

    // Corners in the order top-left, top-right, bottom-right, bottom-left of the unrotated picture, which
    // take the region's corners in the same order. Shrunk: drawn smaller than the region on either axis.
    void AddQuad(const Quad& corners, const TextureRegion& region, const VertexColor& color, bool shrunk);
    // Sends what is pending; called when the frame ends and before anything that must not be overtaken.
    void Flush();

    int32_t SubmitCount() const { return submitCount_; }
    void ResetSubmitCount() { submitCount_ = 0; }

private:
    Submit submit_;
    std::vector<SpriteVertex> vertices_;
    int32_t page_ = -1;
    bool anyShrunk_ = false;
    int32_t submitCount_ = 0;
};
