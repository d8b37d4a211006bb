/*
 * Opens font files and turns text into coverage masks, with values from 0 to 1. A line is laid out
 * first and stamped second, while a single character is centred in a cell of fixed size; both use
 * the same stamping step. Masks can then be measured for ink and cropped, and the baseline is
 * carried along.
 */
#include "truetype.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

std::optional<TrueTypeFont> TrueTypeFont::Open(const std::string& fileName) {
    std::ifstream in(std::string(KF_FONT_DIR) + "/" + fileName, std::ios::binary);
    if (!in) return std::nullopt;
    TrueTypeFont font;
    font.data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // stb_truetype keeps a pointer to these bytes instead of copying them, so data_ must be filled
    // first and its buffer must stay in place as long as info_ is used.
    if (font.data_.empty() || !stbtt_InitFont(&font.info_, font.data_.data(), 0)) return std::nullopt;
    return font;
}

const TrueTypeFont& TrueTypeFont::Require(const std::string& fileName) {
    // Entries of a std::map stay put when others are added, so returned references remain valid
    // for later calls.
    static std::map<std::string, TrueTypeFont> opened;
    auto found = opened.find(fileName);
    if (found != opened.end()) return found->second;
    std::optional<TrueTypeFont> font = Open(fileName);
    if (!font) {
        std::fprintf(stderr, "kf_datagen: cannot read the font %s/%s\n", KF_FONT_DIR, fileName.c_str());
        std::exit(1);
    }
    return opened.emplace(fileName, std::move(*font)).first->second;
}

namespace {

// Lays one glyph's coverage into the mask with its origin at (originX, baselineY); sub-pixel in x.
void Stamp(const stbtt_fontinfo& info, int32_t glyph, float scale, float originX, float baselineY, Mask& mask) {
    // Only the fraction goes to the rasteriser; the whole part is added to the position below. An
    // origin of 12.25 gives a shift of 0.25 and column 12.
    float shift = originX - std::floor(originX);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A glyph without ink, such as a space, has an empty box.
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> bits(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmapSubpixel(&info, bits.data(), w, h, w, scale, scale, shift, 0.0f, glyph);
    int ox = static_cast<int>(std::floor(originX)) + x0, oy = static_cast<int>(std::lround(baselineY)) + y0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int mx = ox + x, my = oy + y;
            if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
            float& c = mask.cover[static_cast<size_t>(my) * mask.width + mx];
            // Adds to what is there, capped at 1, so neighbouring glyphs that touch do not erase
            // each other.
            c = std::min(1.0f, c + bits[static_cast<size_t>(y) * w + x] / 255.0f);
        }
    }
}

}  // namespace

// Works in two passes because the mask's width is known only once the pen has passed the last
// glyph. Each byte of the text is taken as one code point from 0 to 255.
Mask TrueTypeFont::RenderLine(const std::string& text, float pixelSize) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&info_, pixelSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    float pen = 0.0f;
    std::vector<std::pair<int32_t, float>> placed;
    int32_t previous = 0;
    for (unsigned char ch : text) {
        int32_t glyph = stbtt_FindGlyphIndex(&info_, ch);
        // Glyph 0 means no glyph, so neither the first character nor one after a missing glyph is
        // kerned.
        if (previous) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, previous, glyph));
        placed.push_back({glyph, pen});
        int advance, bearing;
        stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = glyph;
    }
    Mask line;
    // A border of one em on each side leaves room for strokes that reach past their advance or the
    // font's nominal height.
    int32_t pad = static_cast<int32_t>(pixelSize);
    line.width = static_cast<int32_t>(std::ceil(pen)) + 2 * pad;
    // The descent is normally negative, so subtracting it adds the part below the baseline.
    line.height = static_cast<int32_t>(std::ceil(scale * static_cast<float>(ascent - descent))) + 2 * pad;
    line.cover.assign(static_cast<size_t>(line.width) * line.height, 0.0f);
    line.baseline = std::round(static_cast<float>(pad) + scale * static_cast<float>(ascent));
    for (auto [glyph, x] : placed) Stamp(info_, glyph, scale, static_cast<float>(pad) + x, line.baseline, line);
    return line;
}

InkBox InkBounds(const Mask& mask) {
    // Starts inside out, so a mask without ink returns right = -1, less than left. Right and
    // bottom are inclusive: the ink's width is right - left + 1.
    InkBox box{mask.width, mask.height, -1, -1};
    for (int32_t y = 0; y < mask.height; ++y) {
        for (int32_t x = 0; x < mask.width; ++x) {
            if (mask.At(x, y) <= 0.0f) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    }
    return box;
}

Mask Crop(const Mask& mask, int32_t left, int32_t top, int32_t width, int32_t height) {
    Mask out;
    out.width = width;
    out.height = height;
    // The baseline is measured from the new top edge: 40 with a top of 12 becomes 28.
    out.baseline = mask.baseline - static_cast<float>(top);
    out.cover.assign(static_cast<size_t>(width) * height, 0.0f);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) out.cover[static_cast<size_t>(y) * width + x] = mask.At(left + x, top + y);
    }
    return out;
}

Mask TrueTypeFont::RenderInCell(int32_t codepoint, float pixelSize, int32_t cellWidth, int32_t cellHeight,
                                float baseline) const {
    Mask cell;
    cell.width = cellWidth;
    cell.height = cellHeight;
    cell.cover.assign(static_cast<size_t>(cellWidth) * cellHeight, 0.0f);
    float scale = stbtt_ScaleForMappingEmToPixels(&info_, pixelSize);
    int32_t glyph = stbtt_FindGlyphIndex(&info_, codepoint);
    // A character the font lacks yields a blank cell, not the font's placeholder box.
    if (glyph == 0) return cell;
    int advance, bearing;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    // Centres the advance width, not the ink, so the glyph's own side bearings are kept.
    float origin = (static_cast<float>(cellWidth) - scale * static_cast<float>(advance)) * 0.5f;
    // Snaps to half pixels: a 20 px cell and a 13.4 px advance give 3.3, which becomes 3.5.
    Stamp(info_, glyph, scale, std::round(origin * 2.0f) * 0.5f, baseline, cell);
    return cell;
}
