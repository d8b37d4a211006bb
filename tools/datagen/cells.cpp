/*
 * Builds two diseased cells from overlapping round lobes, adds nuclei to them and shades the
 * result. The nuclei are marked after the lobes they belong to, at places taken from the same lobe
 * positions. Colour noise is looked up by picture position, not by lobe, so the pattern runs on
 * across the joins.
 */
#include "cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "germ_parts.h"
#include "noise.h"
#include "relief.h"
#include "shapes.h"

namespace {

// A nucleus painted into the cell: a raised, darker region with clumps of chromatin and a bright nucleolus.
void AddNucleus(Relief& relief, float cx, float cy, float r, Rgb tint, Rgb chromatin, uint32_t seed) {
    // The box is wider than the nucleus because the wobble can push its edge outwards past the
    // plain ellipse.
    relief.Mark(Around(cx, cy, r * 1.3f), [=](float x, float y) {
        float wobble = (Fractal(x / 40.0f, y / 40.0f, seed, 2) - 0.5f) * 0.5f;
        Dome d = Ellipse(x, y, cx, cy, r, r * 0.9f, 0.3f, 0.25f);
        float inside = SmoothStep(-0.05f, 0.12f, d.depth + wobble * 0.4f);
        if (inside <= 0.0f) return Detail{0.0f, 0.0f, tint};
        float clump = SmoothStep(0.6f, 0.75f, Fractal(x / 9.0f, y / 9.0f, seed + 1, 3));
        Rgb c = Mix(tint, chromatin, clump);
        float nucleolus = SmoothStep(0.7f, 0.85f, d.depth + wobble * 0.2f);
        c = Mix(c, Hex(0xF8D8F0), nucleolus * 0.7f);
        // Strength and height are both scaled by inside, so the nucleus fades out at its edge
        // instead of ending in a step.
        return Detail{inside * 0.85f, inside * (d.height + 4.0f + clump * 2.0f), c, nucleolus * 0.15f};
    });
}

}  // namespace

Picture DrawDividingCell(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The two lobes together span 2 * (0.84 + 1) = 3.68 radii. At 0.26 of the width that is about
    // 0.96 of it, so a larger factor would soon push the cell over the sides; the second limit
    // does the same for the height.
    const float r = std::min(w * 0.26f, h * 0.34f);
    const Point lobes[2] = {{w * 0.5f - r * 0.84f, h * 0.5f}, {w * 0.5f + r * 0.84f, h * 0.52f}};
    auto paint = [](float x, float y) {
        Rgb c = Mottle(Hex(0xD07858), Hex(0xFCC8A8), x, y, 26.0f, 91);
        float grain = SmoothStep(0.8f, 0.9f, ValueNoise(x / 7.0f, y / 7.0f, 92));
        return Mix(c, Hex(0x8A3A28), grain * 0.45f);
    };
    // Blebs: the ruffled membrane of a cell in division.
    Rng rng(93);
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 34; ++i) {
            float a = static_cast<float>(i) / 34.0f * 6.2831853f + rng.Between(-0.05f, 0.05f);
            // The cosine of the angle to the other lobe, which lies to the right of lobe 0 and to
            // the left of lobe 1. Above 0.55, within about 57 degrees of that direction, the bleb
            // is left out.
            float facing = std::cos(a) * (k == 0 ? 1.0f : -1.0f);
            if (facing > 0.55f) continue;   // none in the furrow
            float br = r * rng.Between(0.07f, 0.12f);
            // The centre lies 0.3 of the bleb's radius inside the circle of radius r, so 0.7 of
            // that radius sticks out.
            float bx = lobes[k].x + std::cos(a) * (r - br * 0.3f), by = lobes[k].y + std::sin(a) * (r - br * 0.3f);
            relief.Add(Around(bx, by, br), [=](float x, float y) {
                Dome d = Ellipse(x, y, bx, by, br, br, 0.0f, 1.0f);
                return Surface{d.distance, d.height + 10.0f, Mix(paint(x, y), Hex(0xFFE0C8), 0.3f)};
            }, 2.0f);
        }
    }
    for (int k = 0; k < 2; ++k) {
        Point c = lobes[k];
        relief.Add(Around(c.x, c.y, r), [=](float x, float y) {
            Dome d = Ellipse(x, y, c.x, c.y, r, r * 0.96f, 0.0f, 0.6f);
            Rgb colour = Mix(paint(x, y), Hex(0xFFE8D0), SmoothStep(0.08f, 0.01f, d.depth) * 0.6f);
            float lift = (Fractal(x / 20.0f, y / 20.0f, 94, 3) - 0.5f) * 10.0f;
            return Surface{d.distance, d.height + 12.0f + lift * d.depth, colour};
        }, 40.0f);
    }
    AddNucleus(relief, lobes[0].x - r * 0.1f, lobes[0].y - r * 0.05f, r * 0.42f, Hex(0x9A3C7A), Hex(0x4A0C3A), 95);
    // AddNucleus uses its seed and the one after it, so 95 and 97 give the two nuclei separate
    // noise.
    AddNucleus(relief, lobes[1].x + r * 0.08f, lobes[1].y + r * 0.02f, r * 0.42f, Hex(0x9A3C7A), Hex(0x4A0C3A), 97);
    Lighting light;
    light.rimColour = Hex(0xFFD0B0);
    light.rim = 0.35f;
    light.occlusion = 0.5f;
    light.occlusionRadius = 16;
    return relief.Shade(light);
}

Picture DrawTumourCell(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float cx = width * 0.5f, cy = height * 0.5f, size = static_cast<float>(std::min(width, height));
    struct Lobe {
        float x, y, r;
    };
    std::vector<Lobe> lobes{{cx, cy, size * 0.27f}};
    Rng rng(101);
    for (int i = 0; i < 7; ++i) {
        float a = static_cast<float>(i) / 7.0f * 6.2831853f + rng.Between(-0.3f, 0.3f);
        // An outer lobe reaches at most 0.24 + 0.18 = 0.42 of the size from the centre, short of
        // the border at 0.5. Its inner edge comes to 0.12 or nearer, well within the middle lobe's
        // 0.27, so the lump has no gaps.
        float dist = size * rng.Between(0.19f, 0.24f), r = size * rng.Between(0.12f, 0.18f);
        lobes.push_back({cx + std::cos(a) * dist, cy + std::sin(a) * dist, r});
    }
    for (const Lobe& l : lobes) {
        relief.Add(Around(l.x, l.y, l.r), [=](float x, float y) {
            Dome d = Ellipse(x, y, l.x, l.y, l.r, l.r, 0.0f, 0.75f);
            Rgb c = Mottle(Hex(0x182A8A), Hex(0x4C78E8), x, y, 28.0f, 102);
            // The noise differs little from 0.5 only along winding lines, so a small value here
            // marks a thin fold.
            float fold = std::fabs(Fractal(x / 34.0f, y / 34.0f, 103, 3) - 0.5f);
            c = Mix(c, Hex(0x0C1450), SmoothStep(0.04f, 0.01f, fold) * 0.7f);
            float vesicle = SmoothStep(0.84f, 0.93f, ValueNoise(x / 8.0f, y / 8.0f, 104));
            c = Mix(c, Hex(0x9CE0FF), vesicle * 0.7f);
            c = Mix(c, Hex(0x90B0FF), SmoothStep(0.08f, 0.0f, d.depth) * 0.4f);
            float lift = (0.5f - SmoothStep(0.01f, 0.06f, fold)) * 8.0f + vesicle * 3.0f;
            return Surface{d.distance, d.height + lift * SmoothStep(0.0f, 0.1f, d.depth), c, vesicle * 0.3f};
        }, 30.0f);
    }
    for (size_t i = 0; i < 4; ++i) {
        // Takes lobes 0, 2, 4 and 6: the middle one and every second one around it. With fewer
        // than seven lobes this would read past the end.
        const Lobe& l = lobes[i * 2];
        AddNucleus(relief, l.x + l.r * 0.1f, l.y - l.r * 0.1f, l.r * 0.45f, Hex(0x1A1E66), Hex(0x060A30),
                   105 + static_cast<uint32_t>(i));
    }
    Lighting light;
    light.rimColour = Hex(0x80A0FF);
    light.rim = 0.4f;
    light.occlusion = 0.6f;
    light.occlusionRadius = 16;
    light.specular = 0.45f;
    return relief.Shade(light);
}
