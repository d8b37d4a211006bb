/*
 * Holds pictures in GL textures, in two stages. Add books the texels and queues the block under a
 * new number; PlaceWaiting later packs the queue, makes the pages, uploads each level and fills in
 * the entries that EntryOf returns. Pages from an earlier placement are not added to, as each
 * placement makes its own. Placing and destruction need the GL context to be current.
 */
#include "platform/desktop/texture_atlas.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/atlas_packer.h"

namespace {

// Filtering is the sampler's business (see GlRenderer). The unsized internal format given blue-first texels
// lets the driver store them blue first, the one order the software rasteriser's fast path for rectangles
// reads; a sized GL_RGBA8 would be stored red first.
GLuint NewPageTexture(const AtlasPageSize& size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Without this limit GL would expect levels down to 1 x 1 and treat the texture as incomplete
    // when mipmapped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, AtlasPacker::MaxMipLevel);
    for (int32_t level = 0; level <= AtlasPacker::MaxMipLevel; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, std::max(1, size.width >> level),
                     std::max(1, size.height >> level), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    return texture;
}

}  // namespace

TextureAtlas::TextureAtlas(int32_t maxTextureSide) : maxSide_(maxTextureSide) {}

TextureAtlas::~TextureAtlas() {
    if (!textures_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }
}

bool TextureAtlas::HasRoomFor(int32_t pictureWidth, int32_t pictureHeight) const {
    const int32_t width = AtlasPacker::BlockSide(pictureWidth);
    const int32_t height = AtlasPacker::BlockSide(pictureHeight);
    // texelsLeft_ starts at 16777216, so a single 4096 x 4096 block would use it all. The product
    // is taken in 64 bits, as two large sides could overflow 32.
    return width <= maxSide_ && height <= maxSide_ && int64_t{width} * height <= texelsLeft_;
}

std::optional<int32_t> TextureAtlas::Add(AtlasBlock block) {
    if (!HasRoomFor(block.pictureWidth, block.pictureHeight)) {
        return std::nullopt;
    }
    texelsLeft_ -= int64_t{block.width} * block.height;
    const auto picture = static_cast<int32_t>(entries_.size());
    // Empty until PlaceWaiting fills it, which is how EntryOf tells a waiting picture.
    entries_.emplace_back();
    waiting_.push_back({picture, std::move(block)});
    return picture;
}

// The pointer leads into entries_, which Add may move, so it must not be kept across an Add. The
// number is not checked and must be one that Add returned.
const AtlasEntry* TextureAtlas::EntryOf(int32_t picture) const {
    const std::optional<AtlasEntry>& entry = entries_[static_cast<size_t>(picture)];
    return entry ? &*entry : nullptr;
}

void TextureAtlas::PlaceWaiting() {
    if (waiting_.empty()) {
        return;
    }
    std::vector<AtlasPageSize> sizes;
    for (const Waiting& waiting : waiting_) {
        sizes.push_back({waiting.block.pictureWidth, waiting.block.pictureHeight});
    }
    const AtlasPacking packing = AtlasPacker::Pack(sizes, maxSide_, static_cast<int32_t>(textures_.size()));
    for (const AtlasPageSize& page : packing.pages) {
        textures_.push_back(NewPageTexture(page));
    }
    // Pages are numbered across the whole atlas, but packing.pages holds only the new ones: with 2
    // older pages, page 2 is packing.pages[0].
    const size_t firstNewPage = textures_.size() - packing.pages.size();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const AtlasPlacement& placed = packing.placements[i];
        const AtlasPageSize& page = packing.pages[static_cast<size_t>(placed.page) - firstNewPage];
        AtlasBlock& block = waiting_[i].block;
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(placed.page)]);
        // Position and size halve with each level: a block at x 64 lies at x 32 on level 1.
        for (int32_t level = 0; level <= AtlasPacker::MaxMipLevel; ++level) {
            glTexSubImage2D(GL_TEXTURE_2D, level, placed.blockX >> level, placed.blockY >> level,
                            block.width >> level, block.height >> level, GL_BGRA, GL_UNSIGNED_BYTE,
                            block.levels[static_cast<size_t>(level)].data());
        }
        block.levels.clear();
        block.levels.shrink_to_fit();

        AtlasEntry entry;
        entry.page = placed.page;
        // The coordinates span the picture alone, not its block: x 8 and width 56 on a page 256
        // wide give u0 0.03125 and u1 0.25.
        entry.u0 = static_cast<float>(placed.x) / static_cast<float>(page.width);
        entry.v0 = static_cast<float>(placed.y) / static_cast<float>(page.height);
        entry.u1 = static_cast<float>(placed.x + block.pictureWidth) / static_cast<float>(page.width);
        entry.v1 = static_cast<float>(placed.y + block.pictureHeight) / static_cast<float>(page.height);
        entries_[static_cast<size_t>(waiting_[i].picture)] = entry;
    }
    waiting_.clear();
    waiting_.shrink_to_fit();
}
