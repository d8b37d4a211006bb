#include "platform/desktop/atlas_block.h"

#include <algorithm>

#include "platform/desktop/atlas_packer.h"

namespace {

// Every border pixel is a copy of the nearest edge pixel, so that sampling beyond the edge behaves as
// clamping to it. Texels are stored blue first: see NewPageTexture.
std::vector<uint8_t> BlockWithBorder(const DecodedImage& picture, int32_t blockWidth, int32_t blockHeight) {
    std::vector<uint8_t> block(static_cast<size_t>(blockWidth) * blockHeight * 4);
    for (int32_t by = 0; by < blockHeight; ++by) {
        const int32_t sy = std::clamp(by - AtlasPacker::Border, 0, picture.height - 1);
        const uint8_t* sourceRow = picture.rgba.data() + static_cast<size_t>(sy) * picture.width * 4;
        uint8_t* out = block.data() + static_cast<size_t>(by) * blockWidth * 4;
        for (int32_t bx = 0; bx < blockWidth; ++bx, out += 4) {
            const int32_t sx = std::clamp(bx - AtlasPacker::Border, 0, picture.width - 1);
            const uint8_t* texel = sourceRow + static_cast<size_t>(sx) * 4;
            out[0] = texel[2];
            out[1] = texel[1];
            out[2] = texel[0];
            out[3] = texel[3];
        }
    }
    return block;
}

// The level below, each texel the rounded average of the 2 x 2 it covers. Block sides and places are
// multiples of the deepest level's step, so every level halves them exactly and no texel mixes two blocks,
// which is what generating the whole page's mipmaps would give as well.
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

}  // namespace

std::optional<AtlasBlock> MakeAtlasBlock(const DecodedImage& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return std::nullopt;
    }
    const int32_t width = AtlasPacker::BlockSide(picture.width);
    const int32_t height = AtlasPacker::BlockSide(picture.height);
    AtlasBlock block;
    block.pictureWidth = picture.width;
    block.pictureHeight = picture.height;
    block.width = width;
    block.height = height;
    block.levels.push_back(BlockWithBorder(picture, width, height));
    for (int32_t level = 1; level <= AtlasPacker::MaxMipLevel; ++level) {
        block.levels.push_back(HalfSize(block.levels.back(), width >> (level - 1), height >> (level - 1)));
    }
    return block;
}
