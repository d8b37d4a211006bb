/*
 * Draws the shots and the debris enlarged and then shrinks them, which gives smooth edges to
 * shapes only a few pixels wide. One helper paints light straight into a Picture, the other shades
 * a Relief; the public functions just choose their positions, colours and seeds.
 */
#include "bullets.h"

#include <cmath>
#include <vector>

#include "noise.h"
#include "relief.h"
#include "shapes.h"

namespace {

// Lengths inside the helpers are in enlarged pixels, so values given in final pixels must be
// multiplied by this first. The work grows with its square: 16 pixels are computed for each one
// kept.
constexpr int32_t Oversample = 4;

// Light around a rod: a white-hot core fading through `colour` into transparency.
Picture Glow(int32_t width, int32_t height, Point a, Point b, float core, float halo, Rgb colour) {
    Picture big(width * Oversample, height * Oversample);
    const float k = static_cast<float>(Oversample);
    Point A{a.x * k, a.y * k}, B{b.x * k, b.y * k};
    for (int32_t y = 0; y < big.height; ++y) {
        for (int32_t x = 0; x < big.width; ++x) {
            Dome d = Capsule(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, A, B, core * k, core * k, 1.0f);
            float out = std::max(0.0f, d.distance) / (halo * k);
            // Inside the rod the light is full. Outside it starts at 0.9, is down to about 0.1 at
            // one halo's distance and falls under the 0.01 cut-off at about 1.43 halos.
            float light = d.distance <= 0.0f ? 1.0f : std::exp(-2.2f * out * out) * 0.9f;
            if (light < 0.01f) continue;
            float hot = SmoothStep(0.4f * k, -0.6f * k, d.distance);
            big.Over(x, y, Mix(colour, Rgb{1.0f, 1.0f, 1.0f}, hot), light);
        }
    }
    return big.Shrunk(Oversample);
}

// A jagged fragment, shaded like a bit of shell, glowing along its edges when `ember`.
Picture Shard(int32_t width, int32_t height, uint32_t seed, Rgb dark, Rgb light, float ember) {
    Relief relief(width * Oversample, height * Oversample);
    const float cx = relief.Width() * 0.5f, cy = relief.Height() * 0.5f, r = std::min(cx, cy) * 0.92f;
    Rng rng(seed);
    std::vector<Point> outline;
    const int corners = 7;
    for (int i = 0; i < corners; ++i) {
        // The corners stray by at most 0.3 of their slot, so their angles keep rising and the
        // outline does not cross itself.
        float a = (static_cast<float>(i) + rng.Between(-0.3f, 0.3f)) / corners * 6.2831853f;
        float reach = r * rng.Between(0.55f, 1.0f);
        outline.push_back({cx + std::cos(a) * reach, cy + std::sin(a) * reach});
    }
    relief.Add({0.0f, 0.0f, static_cast<float>(relief.Width()), static_cast<float>(relief.Height())},
               [=](float x, float y) {
                   Dome d = Plate(x, y, outline, r * 0.5f, r * 0.5f);
                   Rgb c = Mix(dark, light, Fractal(x / 6.0f, y / 6.0f, seed, 3));
                   float rim = SmoothStep(0.35f, 0.0f, d.depth) * ember;
                   return Surface{d.distance, d.height, Mix(c, Hex(0xFFD070), rim), rim * 1.2f};
               });
    Lighting lighting;
    lighting.ambient = 0.45f;
    lighting.specular = 0.5f;
    return relief.Shade(lighting).Shrunk(Oversample);
}

}  // namespace

Picture DrawPlayerBolt(int32_t width, int32_t height) {
    // Both ends lie half a width in from the border, which leaves the halo as much room there as
    // at the sides: 0.14 + 1.43 * 0.22 is about 0.45 of the width. The height must exceed the
    // width for the bolt to be longer than a dot.
    float w = static_cast<float>(width), h = static_cast<float>(height);
    return Glow(width, height, {w * 0.5f, w * 0.5f}, {w * 0.5f, h - w * 0.5f}, w * 0.14f, w * 0.22f, Hex(0x30D8FF));
}

Picture DrawEnemyOrb(int32_t width, int32_t height) {
    Point c{width * 0.5f, height * 0.5f};
    return Glow(width, height, c, c, width * 0.2f, width * 0.24f, Hex(0xFF3A10));
}

Picture DrawEmberShard(int32_t width, int32_t height) { return Shard(width, height, 201, Hex(0x8A2A08), Hex(0xE07020), 1.0f); }

Picture DrawHullShard(int32_t width, int32_t height) { return Shard(width, height, 202, Hex(0x5A6470), Hex(0xC0CAD6), 0.0f); }
