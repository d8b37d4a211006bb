// The GL texture pages that hold every loaded picture, the font and the white block rectangles are filled
// with. Pictures are uploaded once, with their border, and not kept in memory; mipmaps of a changed page are
// rebuilt once, before the next draw from it.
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
    // The page's texture, its mipmaps rebuilt first if pictures were added since they last were.
    GLuint TextureForDrawing(int32_t page);

private:
    AtlasPacker packer_;
    int32_t maxSide_;
    std::vector<GLuint> textures_;
    std::vector<bool> mipmapsStale_;
};
