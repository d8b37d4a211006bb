#include "platform/desktop/texture_atlas.h"

#include <algorithm>

namespace {

// The block around a picture: the picture in the middle, every border pixel a copy of the nearest edge
// pixel, so that sampling beyond the edge behaves as clamping to it. Texels are stored blue first (see
// NewPageTexture).
std::vector<uint8_t> BlockWithBorder(const DecodedImage& picture, const AtlasPlacement& placement) {
    std::vector<uint8_t> block(static_cast<size_t>(placement.blockWidth) * placement.blockHeight * 4);
    const int32_t offsetX = placement.x - placement.blockX;
    const int32_t offsetY = placement.y - placement.blockY;
    for (int32_t by = 0; by < placement.blockHeight; ++by) {
        const int32_t sy = std::clamp(by - offsetY, 0, picture.height - 1);
        const uint8_t* sourceRow = picture.rgba.data() + static_cast<size_t>(sy) * picture.width * 4;
        uint8_t* row = block.data() + static_cast<size_t>(by) * placement.blockWidth * 4;
        for (int32_t bx = 0; bx < placement.blockWidth; ++bx) {
            const int32_t sx = std::clamp(bx - offsetX, 0, picture.width - 1);
            const uint8_t* texel = sourceRow + static_cast<size_t>(sx) * 4;
            uint8_t* out = row + static_cast<size_t>(bx) * 4;
            out[0] = texel[2];
            out[1] = texel[1];
            out[2] = texel[0];
            out[3] = texel[3];
        }
    }
    return block;
}

// The block one mipmap level down, each texel the rounded average of the 2 x 2 it covers. Block sides and
// places are multiples of the deepest level's step, so every level halves them exactly and no texel mixes two
// blocks, which is what generating the whole page's mipmaps would give as well.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& block, int32_t width, int32_t height) {
    const int32_t halfWidth = width / 2;
    const int32_t halfHeight = height / 2;
    std::vector<uint8_t> half(static_cast<size_t>(halfWidth) * halfHeight * 4);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < halfHeight; ++y) {
        const uint8_t* top = block.data() + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* bottom = top + rowBytes;
        uint8_t* out = half.data() + static_cast<size_t>(y) * halfWidth * 4;
        for (int32_t x = 0; x < halfWidth; ++x) {
            const size_t left = static_cast<size_t>(x) * 8;
            for (size_t channel = 0; channel < 4; ++channel) {
                const size_t i = left + channel;
                const int32_t sum = top[i] + top[i + 4] + bottom[i] + bottom[i + 4];
                out[static_cast<size_t>(x) * 4 + channel] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// Filtering is the sampler's business (see GlRenderer). The unsized internal format given blue-first texels
// lets the driver store them blue first, the one order the software rasteriser's fast path for rectangles
// reads; a sized GL_RGBA8 would be stored red first.
GLuint NewPageTexture(int32_t width, int32_t height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, AtlasPacker::MaxMipLevel);
    for (int32_t level = 0; level <= AtlasPacker::MaxMipLevel; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, std::max(1, width >> level), std::max(1, height >> level), 0,
                     GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    return texture;
}

}  // namespace

TextureAtlas::TextureAtlas(int32_t pageSide, int32_t maxTextureSide) : packer_(pageSide), maxSide_(maxTextureSide) {}

TextureAtlas::~TextureAtlas() {
    if (!textures_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }
}

std::optional<AtlasEntry> TextureAtlas::Add(const DecodedImage& picture) {
    if (picture.width <= 0 || picture.height <= 0 || AtlasPacker::BlockSide(picture.width) > maxSide_ ||
        AtlasPacker::BlockSide(picture.height) > maxSide_) {
        return std::nullopt;
    }
    const AtlasPlacement placement = packer_.Place(picture.width, picture.height);
    const auto page = static_cast<size_t>(placement.page);
    const int32_t pageWidth = packer_.PageWidth(placement.page);
    const int32_t pageHeight = packer_.PageHeight(placement.page);
    if (page == textures_.size()) {
        textures_.push_back(NewPageTexture(pageWidth, pageHeight));
    }
    glBindTexture(GL_TEXTURE_2D, textures_[page]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<uint8_t> block = BlockWithBorder(picture, placement);
    int32_t x = placement.blockX;
    int32_t y = placement.blockY;
    int32_t width = placement.blockWidth;
    int32_t height = placement.blockHeight;
    for (int32_t level = 0; level <= AtlasPacker::MaxMipLevel; ++level) {
        if (level > 0) {
            block = HalfSize(block, width, height);
            x /= 2;
            y /= 2;
            width /= 2;
            height /= 2;
        }
        glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, block.data());
    }

    AtlasEntry entry;
    entry.page = placement.page;
    entry.u0 = static_cast<float>(placement.x) / static_cast<float>(pageWidth);
    entry.v0 = static_cast<float>(placement.y) / static_cast<float>(pageHeight);
    entry.u1 = static_cast<float>(placement.x + picture.width) / static_cast<float>(pageWidth);
    entry.v1 = static_cast<float>(placement.y + picture.height) / static_cast<float>(pageHeight);
    return entry;
}
