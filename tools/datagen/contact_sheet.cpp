/*
 * Puts the pictures of the table and samples of the bitmap font on one page, for checking by eye.
 * Pictures are held with their colour already multiplied by alpha: Load brings them into that
 * form, Resized averages in it, and Paste divides the alpha out again before drawing. The page is
 * written last, so a picture that cannot be read ends the run with no sheet written.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <stb/stb_image.h>

#include "picture_table.h"
#include "truetype.h"

namespace {

constexpr int32_t Columns = 6, CellWidth = 280, CellHeight = 250, PanelWidth = 260, PanelHeight = 200;

Picture Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the alpha is found at i + 3
    // even for a picture without one. A failed load becomes an empty picture, which the caller
    // knows by its width of 0.
    unsigned char* bytes = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!bytes) return Picture(0, 0);
    Picture p(w, h);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        float a = bytes[i + 3] / 255.0f;
        // Multiplying by alpha here lets Resized take plain averages: a transparent pixel adds no
        // colour, so no dark or tinted fringe appears at the edges.
        for (size_t c = 0; c < 3; ++c) p.rgba[i + c] = bytes[i + c] / 255.0f * a;
        p.rgba[i + 3] = a;
    }
    stbi_image_free(bytes);
    return p;
}

// The picture resized to w x h: areas averaged when shrinking, nearest pixel when enlarging.
Picture Resized(const Picture& src, int32_t w, int32_t h) {
    Picture out(w, h);
    float sx = static_cast<float>(src.width) / static_cast<float>(w), sy = static_cast<float>(src.height) / static_cast<float>(h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t x0 = static_cast<int32_t>(x * sx), y0 = static_cast<int32_t>(y * sy);
            // At least one source pixel is read. Shrinking 100 to 25, column 3 averages pixels 12
            // to 15; enlarging 10 to 30, column 4 would get the empty range 1 to 1 and is widened
            // to take pixel 1.
            int32_t x1 = std::max(x0 + 1, static_cast<int32_t>((x + 1) * sx)), y1 = std::max(y0 + 1, static_cast<int32_t>((y + 1) * sy));
            float* o = out.At(x, y);
            for (int32_t v = y0; v < y1; ++v) {
                for (int32_t u = x0; u < x1; ++u) {
                    const float* p = src.At(std::min(u, src.width - 1), std::min(v, src.height - 1));
                    for (int c = 0; c < 4; ++c) o[c] += p[c];
                }
            }
            for (int c = 0; c < 4; ++c) o[c] /= static_cast<float>((x1 - x0) * (y1 - y0));
        }
    }
    return out;
}

void Paste(Picture& page, const Picture& p, int32_t left, int32_t top) {
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            const float* q = p.At(x, y);
            // The test also keeps the division away from an alpha of 0.
            if (q[3] > 0.0f) page.Over(left + x, top + y, Rgb{q[0] / q[3], q[1] / q[3], q[2] / q[3]}, q[3]);
        }
    }
}

void Fill(Picture& page, int32_t left, int32_t top, int32_t w, int32_t h, Rgb colour) {
    for (int32_t y = top; y < top + h; ++y) {
        for (int32_t x = left; x < left + w; ++x) page.Over(x, y, colour, 1.0f);
    }
}

void Label(Picture& page, const std::string& text, int32_t left, int32_t top, Rgb colour) {
    Mask m = TrueTypeFont::Require("DejaVuSans.ttf").RenderLine(text, 13.0f);
    // Starting at the first inked column lines the text up exactly with the panel above. The rows
    // drawn run from 12 above the baseline to 3 below it, so labels share a baseline whatever
    // their letters.
    const int32_t inkLeft = InkBounds(m).left, baseline = static_cast<int32_t>(m.baseline);
    for (int32_t y = baseline - 12; y < baseline + 4; ++y) {
        for (int32_t x = inkLeft; x < m.width; ++x) page.Over(left + x - inkLeft, top + y - baseline + 12, colour, m.At(x, y));
    }
}

// A line of text set in the game's own bitmap font, the way the heads-up display draws it.
void BitmapText(Picture& page, const Picture& font, const std::string& text, int32_t left, int32_t top, int32_t zoom) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. 'A' is 65, so cell 33, read from
        // column 330 of the strip. A character without a cell is skipped but still takes up its
        // width, as the position comes from i.
        int32_t cell = static_cast<unsigned char>(text[i]) - 32;
        if (cell < 0 || cell >= FontCells) continue;
        for (int32_t y = 0; y < FontCellHeight * zoom; ++y) {
            for (int32_t x = 0; x < FontCellWidth * zoom; ++x) {
                const float* q = font.At(cell * FontCellWidth + x / zoom, y / zoom);
                page.Over(left + static_cast<int32_t>(i) * FontCellWidth * zoom + x, top + y, Rgb{1, 1, 1}, q[3]);
            }
        }
    }
}

}  // namespace

bool WriteContactSheet(const std::string& dataFolder, const std::string& outPath) {
    // Rounds up, so a last row that is not full still gets its space: 13 pictures make (13 + 5) /
    // 6 = 3 rows.
    const int32_t rows = (static_cast<int32_t>(PictureTable.size()) + Columns - 1) / Columns;
    const int32_t fontTop = rows * CellHeight + 10;
    Picture page(Columns * CellWidth, fontTop + 130);
    Fill(page, 0, 0, page.width, page.height, Hex(0x383838));
    for (size_t i = 0; i < PictureTable.size(); ++i) {
        const PictureRow& row = PictureTable[i];
        Picture p = Load(dataFolder + "/" + row.path);
        if (p.width == 0) {
            std::fprintf(stderr, "kf_datagen: cannot read %s/%s\n", dataFolder.c_str(), row.path);
            return false;
        }
        int32_t left = static_cast<int32_t>(i % Columns) * CellWidth + 10, top = static_cast<int32_t>(i / Columns) * CellHeight + 10;
        Fill(page, left, top, PanelWidth, PanelHeight, Rgb{0, 0, 0});
        int32_t sw = std::max(1, static_cast<int32_t>(std::lround(p.width * row.scale)));
        int32_t sh = std::max(1, static_cast<int32_t>(std::lround(p.height * row.scale)));
        if (sw <= 100 && sh <= 80) {
            // Enlarged on the left, and in the lower right corner at the size the game draws it.
            float fit = std::min(150.0f / static_cast<float>(p.width), 150.0f / static_cast<float>(p.height));
            // Enlarging uses whole factors up to 6, so each source pixel becomes an equal square:
            // a 20 x 20 picture could grow 7.5 times, is held to 6 and shown at 120. A picture too
            // big for the 150-pixel square is shrunk by the exact fraction.
            fit = fit > 1.0f ? std::min(std::floor(fit), 6.0f) : fit;
            int32_t bw = std::max(1, static_cast<int32_t>(std::lround(p.width * fit)));
            int32_t bh = std::max(1, static_cast<int32_t>(std::lround(p.height * fit)));
            Paste(page, Resized(p, bw, bh), left + 8 + (150 - bw) / 2, top + 8 + (150 - bh) / 2);
            Paste(page, Resized(p, sw, sh), left + PanelWidth - 6 - sw, top + PanelHeight - 6 - sh);
        } else {
            // Large on screen already: shown once, at that size or shrunk to fit.
            float fit = std::min({1.0f, static_cast<float>(PanelWidth - 8) / sw, static_cast<float>(PanelHeight - 8) / sh});
            int32_t bw = std::max(1, static_cast<int32_t>(sw * fit)), bh = std::max(1, static_cast<int32_t>(sh * fit));
            Paste(page, Resized(p, bw, bh), left + (PanelWidth - bw) / 2, top + (PanelHeight - bh) / 2);
        }
        std::string name = row.path;
        // Drops the folder from the label. For a path without a slash, find gives npos, and npos +
        // 1 wraps to 0, which keeps the whole name.
        Label(page, std::to_string(i + 1) + "  " + name.substr(name.find('/') + 1), left, top + PanelHeight + 6, Hex(0xF0F0F0));
        char size[96];
        std::snprintf(size, sizeof size, "%dx%d  x%.2f = %dx%d on screen", p.width, p.height, row.scale, sw, sh);
        Label(page, size, left, top + PanelHeight + 22, Hex(0xA8A8A8));
    }
    Picture font = Load(dataFolder + "/" + FontRow.path);
    if (font.width == 0) {
        std::fprintf(stderr, "kf_datagen: cannot read %s/%s\n", dataFolder.c_str(), FontRow.path);
        return false;
    }
    Fill(page, 10, fontTop, page.width - 20, 110, Rgb{0, 0, 0});
    Paste(page, font, 20, fontTop + 8);
    BitmapText(page, font, "SCORE: 12340   LIVES: 3   LEVEL: 5   The quick brown fox jumps over the lazy dog.", 20, fontTop + 34, 1);
    BitmapText(page, font, "Game Over! Click to play again  {[(0O1lI|)]} @#$%&*+-=/\\<>?~^_`'\"", 20, fontTop + 56, 1);
    BitmapText(page, font, "SCORE: 12340  Lives: 3  gjpqy", 20, fontTop + 78, 2);
    // The comma expression prints the message and then yields false, so a failed write is reported
    // and returned in one step.
    return SavePng(page, outPath) || (std::fprintf(stderr, "kf_datagen: cannot write %s\n", outPath.c_str()), false);
}
