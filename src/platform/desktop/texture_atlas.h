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
    // What all pictures together may take, in texels of their blocks: a 4096 x 4096 page's worth (64 MiB, 85 MiB
    // with the mipmap levels), seven times what the game's own need. Pictures stay for the whole run, a software
    // driver keeps its textures in the machine's memory, and until their first frame they wait here as well:
    // a data folder of huge pictures must not take the machine's memory.
    static constexpr int64_t MaxTexels = int64_t{4096} * 4096;

    // No page is larger than maxTextureSide on either side.
    explicit TextureAtlas(int32_t maxTextureSide);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Whether a picture of this size would be taken: its block fits a page, and the texels left.
    bool HasRoomFor(int32_t pictureWidth, int32_t pictureHeight) const;
    // The picture's number in the atlas; nothing when there is no room for it.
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
    int64_t texelsLeft_ = MaxTexels;
    std::vector<GLuint> textures_;
    std::vector<std::optional<AtlasEntry>> entries_;
    std::vector<Waiting> waiting_;
};
