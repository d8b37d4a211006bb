#include "platform/desktop/texture_atlas.h"

#include <algorithm>
#include <cstring>

namespace {

// The block around a picture: the picture in the middle, every border pixel a copy of the nearest edge
// pixel, so that sampling beyond the edge behaves as clamping to it.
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
            std::memcpy(row + static_cast<size_t>(bx) * 4, sourceRow + static_cast<size_t>(sx) * 4, 4);
        }
    }
    return block;
}

GLuint NewPageTexture(int32_t width, int32_t height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, AtlasPacker::MaxMipLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    for (int32_t level = 0; level <= AtlasPacker::MaxMipLevel; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, std::max(1, width >> level), std::max(1, height >> level), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
        mipmapsStale_.push_back(true);
    }
    const std::vector<uint8_t> block = BlockWithBorder(picture, placement);
    glBindTexture(GL_TEXTURE_2D, textures_[page]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, placement.blockX, placement.blockY, placement.blockWidth,
                    placement.blockHeight, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    mipmapsStale_[page] = true;

    AtlasEntry entry;
    entry.page = placement.page;
    entry.u0 = static_cast<float>(placement.x) / static_cast<float>(pageWidth);
    entry.v0 = static_cast<float>(placement.y) / static_cast<float>(pageHeight);
    entry.u1 = static_cast<float>(placement.x + picture.width) / static_cast<float>(pageWidth);
    entry.v1 = static_cast<float>(placement.y + picture.height) / static_cast<float>(pageHeight);
    return entry;
}

GLuint TextureAtlas::TextureForDrawing(int32_t page) {
    const auto index = static_cast<size_t>(page);
    glBindTexture(GL_TEXTURE_2D, textures_[index]);
    if (mipmapsStale_[index]) {
        glGenerateMipmap(GL_TEXTURE_2D);
        mipmapsStale_[index] = false;
    }
    return textures_[index];
}
