// The GL texture pages that hold every loaded picture, the font and the white block rectangles are filled
// with. Pictures are uploaded once, with their border and their own mipmap levels, and not kept in memory.
// The levels are worked out per picture as it is added: regenerating a whole page's mipmaps would cost time
// for every texel of the page, used or not.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/decode.h"
#include "platform/desktop/atlas_packer.h"
#include "platform/desktop/sprite_batch.h"

// Where a picture is: its page and the texture coordinates of its whole area.
using AtlasEntry = TextureRegion;

class TextureAtlas {
public:
    // Shared pages are pageSide square; no page is larger than maxTextureSide.
    TextureAtlas(int32_t pageSide, int32_t maxTextureSide);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Nothing when the picture is empty or larger than the GL can hold.
    std::optional<AtlasEntry> Add(const DecodedImage& picture);
    GLuint Texture(int32_t page) const { return textures_[static_cast<size_t>(page)]; }

private:
    AtlasPacker packer_;
    int32_t maxSide_;
    std::vector<GLuint> textures_;
};
