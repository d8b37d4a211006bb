#include "background.h"

#include <cmath>

#include "noise.h"

Picture DrawBackgroundTile(int32_t width, int32_t height) {
    Picture tile(width, height);
    // Noise whose lattice repeats across the tile, so opposite edges meet without a seam.
    const int32_t cells = 4;
    const float size = static_cast<float>(width) / cells;
    Rng rng(301);
    struct Ring {
        float x, y, r;
    };
    Ring rings[9];
    for (Ring& ring : rings) ring = {rng.Unit() * width, rng.Unit() * height, rng.Between(0.04f, 0.09f) * width};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) * cells / static_cast<float>(height);
            float cloud = Fractal(fx, fy, 302, 5, cells);
            float vein = std::fabs(Fractal(fx * 1.5f, fy * 1.5f, 303, 4, cells * 3 / 2) - 0.5f);
            Rgb c = Mix(Hex(0x02050E), Hex(0x0A1E36), SmoothStep(0.3f, 0.75f, cloud));
            c = Mix(c, Hex(0x143C5A), SmoothStep(0.03f, 0.0f, vein) * 0.45f);
            // Faint cells drifting in the fluid, drawn with wrap-around.
            for (const Ring& ring : rings) {
                float dx = std::fabs(static_cast<float>(x) + 0.5f - ring.x), dy = std::fabs(static_cast<float>(y) + 0.5f - ring.y);
                dx = std::fmin(dx, static_cast<float>(width) - dx);
                dy = std::fmin(dy, static_cast<float>(height) - dy);
                float d = std::sqrt(dx * dx + dy * dy) / ring.r;
                float wall = std::exp(-std::pow((d - 1.0f) * 7.0f, 2.0f)) * 0.5f + (d < 1.0f ? 0.15f * (1.0f - d) : 0.0f);
                c = Mix(c, Hex(0x3A2030), wall * 0.35f);
            }
            // A trace of grain keeps the JPEG from banding the smooth dark gradients into blocks.
            c = c + Rgb{1, 1, 1} * ((rng.Unit() - 0.5f) * (3.0f / 255.0f));
            tile.Over(x, y, c, 1.0f);
        }
    }
    return tile;
}
