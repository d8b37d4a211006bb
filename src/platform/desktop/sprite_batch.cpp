/*
 * Collects quads as vertices and hands them to the submit function in batches of one texture page
 * each. A change of page or a full array flushes first, so quads go out in the order they were
 * added. The last batch waits here until the caller flushes.
 */
#include "platform/desktop/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Rounds after clamping: -3 gives 0, 127.5 gives 128 and 300 gives 255. Alpha is fixed at 255.
VertexColor VertexColorOf(const std::array<float, 3>& drawColor) {
    VertexColor color{0, 0, 0, 255};
    for (size_t i = 0; i < 3; ++i) {
        color[i] = static_cast<uint8_t>(std::lround(std::clamp(drawColor[i], 0.0f, 255.0f)));
    }
    return color;
}

SpriteBatch::SpriteBatch(Submit submit) : submit_(std::move(submit)) {
    vertices_.reserve(static_cast<size_t>(QuadCapacity) * VerticesPerQuad);
}

void SpriteBatch::AddQuad(const Quad& corners, const TextureRegion& region, const VertexColor& color,
                          bool shrunk) {
    const bool full = vertices_.size() == static_cast<size_t>(QuadCapacity) * VerticesPerQuad;
    if (region.page != page_ || full) {
        Flush();
        page_ = region.page;
    }
    // Set after the flush above, so that it describes the batch this quad joins; one shrunk quad
    // makes the whole batch mipmapped.
    anyShrunk_ = anyShrunk_ || shrunk;
    const float us[4] = {region.u0, region.u1, region.u1, region.u0};
    const float vs[4] = {region.v0, region.v0, region.v1, region.v1};
    for (size_t i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, us[i], vs[i], color[0], color[1], color[2], color[3]});
    }
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    submit_(page_, anyShrunk_ ? Sampling::Mipmapped : Sampling::Direct, vertices_.data(),
            static_cast<int32_t>(vertices_.size() / VerticesPerQuad));
    ++submitCount_;
    vertices_.clear();
    anyShrunk_ = false;
}
