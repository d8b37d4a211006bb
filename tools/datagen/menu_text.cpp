/*
 * Turns lines of text into finished menu pictures by stacking tinted copies of one coverage mask.
 * Text renders and crops the letters, then lays glow, shadow, outline and bevelled fill over each
 * other from back to front. Grown and Blurred derive the wider and softer masks for those layers,
 * and Lay paints each of them into the picture. The Draw functions choose only words, style and
 * reference, except for the badge, which also draws a framed plate and sets its words on it.
 */
#include "menu_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "truetype.h"

namespace {

// The outline, glow and shadow sizes also decide the margin in Text, so enlarging one of them
// makes the letters smaller in a picture of the same height.
struct TextStyle {
    const char* fontFile;
    Rgb top, bottom;          // the fill, top to bottom
    Rgb outline;
    float outlineWidth;
    Rgb glow;
    float glowRadius;         // 0: none
    float emboss;             // how strongly the letters are bevelled
    int32_t shadow;           // offset of the drop shadow, pixels (0: none)
    float shine;              // a glossy band over the upper half of the letters (0: none)
};

// Each pixel the strongest coverage within `radius`, softened at the rim: the letters grown outwards.
Mask Grown(const Mask& mask, float radius) {
    // Results go to a copy while `mask` stays as it was; growing in place would let pixels already
    // grown spread further.
    Mask out = mask;
    int32_t r = static_cast<int32_t>(std::ceil(radius));
    for (int32_t y = 0; y < mask.height; ++y) {
        for (int32_t x = 0; x < mask.width; ++x) {
            float best = 0.0f;
            for (int32_t dy = -r; dy <= r; ++dy) {
                for (int32_t dx = -r; dx <= r; ++dx) {
                    // With radius 2.5, a neighbour 2 pixels away counts fully, one at (2, 2) for
                    // about 0.17 and one 3 away not at all.
                    float reach = Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                    best = std::max(best, mask.At(x + dx, y + dy) * reach);
                }
            }
            out.cover[static_cast<size_t>(y) * mask.width + x] = best;
        }
    }
    return out;
}

Mask Blurred(const Mask& mask, int32_t radius) {
    Mask out = mask;
    // A box blur split in two: the first pass averages along rows, the second averages those
    // results along columns. Radius 1 thus gives a 3 x 3 mean for 6 reads a pixel instead of 9.
    for (int pass = 0; pass < 2; ++pass) {
        Mask src = out;
        for (int32_t y = 0; y < mask.height; ++y) {
            for (int32_t x = 0; x < mask.width; ++x) {
                float sum = 0.0f;
                for (int32_t d = -radius; d <= radius; ++d) sum += pass == 0 ? src.At(x + d, y) : src.At(x, y + d);
                out.cover[static_cast<size_t>(y) * mask.width + x] = sum / static_cast<float>(2 * radius + 1);
            }
        }
    }
    return out;
}

// Lays the mask into the picture in one colour (or a colour per row), shifted by (dx, dy).
template <typename Paint>
void Lay(Picture& picture, const Mask& mask, float strength, int32_t dx, int32_t dy, Paint paint) {
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            // The mask is read at the position before the shift, so positive offsets move it right
            // and down.
            float a = mask.At(x - dx, y - dy) * strength;
            if (a > 0.0f) picture.Over(x, y, paint(x, y), a);
        }
    }
}

// The text in a picture of the given height. `reference` fixes the letter size and the baseline, so that
// several items drawn alike line up (its ink fills the height between the margins).
Picture Text(const std::string& text, const std::string& reference, int32_t height, const TextStyle& style) {
    const TrueTypeFont& font = TrueTypeFont::Require(style.fontFile);
    // Room on every side for the outline, glow and shadow. The title style needs ceil(2.5 + 4) + 1
    // + 0 = 8 pixels, which leaves 34 rows of ink in a height of 50; `height` must exceed twice
    // the margin.
    int32_t margin = static_cast<int32_t>(std::ceil(style.outlineWidth + style.glowRadius)) + 1 + style.shadow;
    InkBox probe = InkBounds(font.RenderLine(reference, 100.0f));
    // A trial at size 100 shows how tall the reference's ink is, and the size is scaled from that:
    // 75 rows of ink for 34 wanted gives about 45.3. The + 1 is there because `bottom` is itself
    // an ink row.
    float em = 100.0f * static_cast<float>(height - 2 * margin) / static_cast<float>(probe.bottom - probe.top + 1);
    InkBox ref = InkBounds(font.RenderLine(reference, em));
    Mask line = font.RenderLine(text, em);
    InkBox ink = InkBounds(line);
    // Sides come from the text's own ink, but the top comes from the reference, so "Exit" is cut
    // at the same row as "Options" and does not slide up or down.
    Mask letters = Crop(line, ink.left - margin, ref.top - margin, ink.right - ink.left + 1 + 2 * margin, height);

    Picture picture(letters.width, letters.height);
    Mask rim = Grown(letters, style.outlineWidth);
    if (style.glowRadius > 0.0f) {
        // Half the glow radius goes into growing and half into blurring. For the title that is 4.5
        // and 2 pixels, which the margin of 8 still holds.
        Mask glow = Blurred(Grown(letters, style.outlineWidth + style.glowRadius * 0.5f),
                            static_cast<int32_t>(std::ceil(style.glowRadius * 0.5f)));
        Lay(picture, glow, 0.9f, 0, 0, [&](int32_t, int32_t) { return style.glow; });
    }
    if (style.shadow > 0) Lay(picture, rim, 0.7f, style.shadow, style.shadow, [](int32_t, int32_t) { return Rgb{0, 0, 0}; });
    Lay(picture, rim, 1.0f, 0, 0, [&](int32_t, int32_t) { return style.outline; });
    // The fill, bevelled: the blurred letters act as a height field lit from the upper left.
    Mask bevel = Blurred(letters, 1);
    const float inkTop = static_cast<float>(margin), inkHeight = static_cast<float>(height - 2 * margin);
    Lay(picture, letters, 1.0f, 0, 0, [&](int32_t x, int32_t y) {
        // Runs from 0 at the top ink row to 1 at the bottom one, leaving the margins out of the
        // gradient.
        float t = Clamp01((static_cast<float>(y) + 0.5f - inkTop) / inkHeight);
        // The first SmoothStep has its edges swapped, so it falls: the shine fades in down to t =
        // 0.15, is full until 0.4 and is gone at 0.5.
        Rgb c = Mix(style.top, style.bottom, t) + Rgb{1, 1, 1} * (style.shine * SmoothStep(0.5f, 0.4f, t) * SmoothStep(0.0f, 0.15f, t));
        float gx = (bevel.At(x + 1, y) - bevel.At(x - 1, y)) * style.emboss;
        float gy = (bevel.At(x, y + 1) - bevel.At(x, y - 1)) * style.emboss;
        float n = std::sqrt(gx * gx + gy * gy + 1.0f);
        // Flat parts have no gradient and get 0.62, which makes the factor below 0.55 + 0.72 x
        // 0.62, almost 1: they keep their fill colour while the slopes turn lighter or darker.
        float lambert = (0.48f * gx + 0.62f * gy + 0.62f) / n;
        return c * (0.55f + 0.72f * std::max(0.0f, lambert)) + Rgb{1, 1, 1} * (0.25f * std::pow(std::max(0.0f, lambert), 8.0f));
    });
    return picture;
}

const TextStyle TitleStyle{"DejaVuSans-Bold.ttf", Hex(0xF4FF60), Hex(0x10C080), Hex(0x021A10), 2.5f,
                           Hex(0x30FFB0), 4.0f, 3.0f, 0, 0.3f};
const TextStyle ItemStyle{"DejaVuSans-Bold.ttf", Hex(0xFFFFFF), Hex(0x8CB8FF), Hex(0x0C1A44), 1.5f,
                          Rgb{0, 0, 0}, 0.0f, 1.5f, 1, 0.0f};

}  // namespace

// The width is ignored, since the text decides it; the parameter is there to fit PictureRow::draw.
Picture DrawTitle(int32_t, int32_t height) { return Text("Kelpfrazzle", "Kelpfrazzle", height, TitleStyle); }
Picture DrawStartItem(int32_t, int32_t height) { return Text("Start Game", "Options", height, ItemStyle); }
Picture DrawOptionsItem(int32_t, int32_t height) { return Text("Options", "Options", height, ItemStyle); }
Picture DrawExitItem(int32_t, int32_t height) { return Text("Exit", "Options", height, ItemStyle); }

Picture DrawMakerBadge(int32_t, int32_t height) {
    const TextStyle style{"DejaVuSerif-Bold.ttf", Hex(0xFFEEB0), Hex(0xD89A28), Hex(0x1A1208), 1.0f,
                          Rgb{0, 0, 0}, 0.0f, 1.2f, 0, 0.0f};
    // For a height of 44 the words get 24 rows, with 16 pixels of padding at each side and 10 rows
    // above them.
    Picture words = Text("Vantorellworks", "Vantorellworks", height * 11 / 20, style);
    const int32_t padX = height * 3 / 8;
    Picture badge(words.width + 2 * padX, height);
    const float w = static_cast<float>(badge.width), h = static_cast<float>(badge.height), corner = h * 0.3f;
    for (int32_t y = 0; y < badge.height; ++y) {
        for (int32_t x = 0; x < badge.width; ++x) {
            // Distance to a rounded rectangle filling the picture, inset by half a pixel.
            float qx = std::fabs(static_cast<float>(x) + 0.5f - w * 0.5f) - (w * 0.5f - 0.5f - corner);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - h * 0.5f) - (h * 0.5f - 0.5f - corner);
            // Negative inside, zero on the edge. The hypot term measures around the corners, the
            // min term inside the plate.
            float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
            float inside = Clamp01(0.5f - d);
            if (inside <= 0.0f) continue;
            float t = (static_cast<float>(y) + 0.5f) / h;
            Rgb fill = Mix(Hex(0x24385C), Hex(0x080E1C), t);
            // The bright border is full from 1 to 2 pixels inside the edge and fades out at 0 and
            // 3; the fainter inner line peaks 4.5 pixels in.
            float border = Clamp01(0.5f - std::fabs(d + 1.5f) + 1.0f);
            float inner = Clamp01(0.5f - std::fabs(d + 4.5f) + 0.3f);
            fill = Mix(fill, Mix(Hex(0xFFE090), Hex(0xB07818), t), border);
            fill = Mix(fill, Hex(0x8A6A30), inner * 0.8f);
            badge.Over(x, y, fill, inside);
        }
    }
    const int32_t top = (height - words.height) / 2;
    for (int32_t y = 0; y < words.height; ++y) {
        for (int32_t x = 0; x < words.width; ++x) {
            const float* p = words.At(x, y);
            if (p[3] <= 0.0f) continue;
            // Over multiplies by alpha again, so the premultiplied colour is divided first: 0.4 at
            // alpha 0.5 goes in as 0.8 and is stored as 0.4. The test above keeps out a division
            // by zero.
            badge.Over(padX + x, top + y, Rgb{p[0] / p[3], p[1] / p[3], p[2] / p[3]}, p[3]);
        }
    }
    return badge;
}
