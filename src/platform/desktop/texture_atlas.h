// The GL texture pages that hold every loaded picture, the font and the white block rectangles are filled
// with. A picture added is only kept waiting; the waiting ones are packed together and uploaded when the
// next frame starts (or when one of them is drawn first), onto pages just large enough for them, and then
// no longer kept in memory. Each picture brings its own mipmap levels: generating a page's would cost time
// for every texel of the page, used or not.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop/atlas_block.h"
#include "platform/desktop/sprite_batch.h"

// Where a picture is: its page and the texture coordinates of its whole area.
using AtlasEntry = TextureRegion;

class TextureAtlas {
public:
    // No page is larger than maxTextureSide on either side.
    explicit TextureAtlas(int32_t maxTextureSide);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // The picture's number in the atlas; nothing when its block is larger than the GL can hold.
    std::optional<int32_t> Add(AtlasBlock block);
    // Packs and uploads what is waiting.
    void PlaceWaiting();
    // Nothing while the picture is still waiting.
    const AtlasEntry* EntryOf(int32_t picture) const;
    GLuint Texture(int32_t page) const { return textures_[static_cast<size_t>(page)]; }

private:
    struct Waiting {
        int32_t picture;
        AtlasBlock block;
    };
    int32_t maxSide_;
    std::vector<GLuint> textures_;
    std::vector<std::optional<AtlasEntry>> entries_;
    std::vector<Waiting> waiting_;
};
