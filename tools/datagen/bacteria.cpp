/*
 * Paints four germs by calculation alone. Each function fills a Relief with shapes, given as a box
 * and a function that returns distance, height and colour for a pixel, and then shades it with its
 * own Lighting. Bodies scale with the picture's size, but the noise is measured in pixels, so
 * another size changes how coarse the texture looks against the body. The random numbers come from
 * a generator with a fixed seed, so adding, dropping or reordering a draw changes what is drawn
 * after it.
 */
#include "bacteria.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "germ_parts.h"
#include "noise.h"
#include "relief.h"
#include "shapes.h"

Picture DrawOvalBacterium(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float cx = width * 0.5f, cy = height * 0.5f;
    const float rx = width * 0.34f, ry = height * 0.3f, angle = -0.12f;
    const float c = std::cos(angle), s = std::sin(angle);
    Rng rng(11);
    // Pili first, so the body covers their roots.
    for (int i = 0; i < 46; ++i) {
        // Each hair has 1/46 of the turn and strays by at most 0.3 of that slot, so neighbours
        // stay at least 0.4 of a slot apart and cannot swap places.
        float t = (static_cast<float>(i) + rng.Between(-0.3f, 0.3f)) / 46.0f * 6.2831853f;
        float ex = rx * std::cos(t), ey = ry * std::sin(t);
        // This is the ellipse's normal, not the direction from its centre, so the hairs stand
        // upright on the long flat sides too. It is brought to length 1 so that len below is a
        // length in pixels.
        float nx = std::cos(t) / rx, ny = std::sin(t) / ry, nn = std::sqrt(nx * nx + ny * ny);
        nx /= nn;
        ny /= nn;
        Point root{cx + (ex * c - ey * s) * 0.92f, cy + (ex * s + ey * c) * 0.92f};
        float len = rng.Between(0.07f, 0.12f) * static_cast<float>(width), bend = rng.Between(-0.35f, 0.35f);
        float dx = nx * c - ny * s, dy = nx * s + ny * c;
        // The bend moves the tip sideways by up to 0.35 of len, which makes the hair up to about
        // 1.06 times as long as len. The 8 pixels added to the box below are room for that and for
        // the thickness.
        Point tip{root.x + (dx - dy * bend) * len, root.y + (dy + dx * bend) * len};
        float r = rng.Between(2.2f, 3.2f);
        relief.Add(Around(root.x, root.y, len + 8.0f), [=](float x, float y) {
            Dome d = Capsule(x, y, root, tip, r, r * 0.6f, 1.0f);
            return Surface{d.distance, d.height + 4.0f, Mix(Hex(0xF7D9A0), Hex(0xB87838), d.along)};
        });
    }
    relief.Add(Around(cx, cy, rx + 2.0f), [=](float x, float y) {
        Dome d = Ellipse(x, y, cx, cy, rx, ry, angle, 0.55f);
        Rgb colour = Mottle(Hex(0xC0561A), Hex(0xF29C34), x, y, 24.0f, 12);
        float core = Fractal(x / 45.0f, y / 45.0f, 13, 3);
        // The noise shifts the depth at which the dark core begins, so its outline is ragged
        // instead of a smaller ellipse. With core at 0.7, a depth of 0.4 counts as 0.52 and is
        // already slightly tinted.
        float nucleoid = SmoothStep(0.5f, 0.62f, d.depth + (core - 0.5f) * 0.6f);
        colour = Mix(colour, Hex(0x85360E), nucleoid * 0.55f);
        float grain = ValueNoise(x / 8.0f, y / 8.0f, 14);
        float granule = SmoothStep(0.8f, 0.9f, grain) * SmoothStep(0.05f, 0.2f, d.depth);
        colour = Mix(colour, Hex(0x5E2406), granule * 0.8f);
        colour = Mix(colour, Hex(0xFFD98A), SmoothStep(0.09f, 0.015f, d.depth) * 0.8f);   // the cell wall
        float lift = (Fractal(x / 16.0f, y / 16.0f, 15, 3) - 0.5f) * 7.0f + granule * 3.0f;
        return Surface{d.distance, d.height + 6.0f + lift * SmoothStep(0.0f, 0.15f, d.depth), colour};
    });
    Lighting light;
    light.rimColour = Hex(0xFFD080);
    light.rim = 0.35f;
    return relief.Shade(light);
}

Picture DrawCoccusCluster(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float cx = width * 0.5f, cy = height * 0.5f, spread = std::min(width, height) * 0.3f;
    struct Coccus {
        float x, y, r, lift;
        Rgb dark, light;
    };
    std::vector<Coccus> cocci;
    Rng rng(21);
    // The first coccus is placed by hand because a later one is accepted only if it touches one
    // already there; from an empty list nothing could be added.
    cocci.push_back({cx, cy, spread * 0.42f, spread * 0.3f, Hex(0x5E2AA8), Hex(0xA668F0)});
    for (int attempt = 0; attempt < 4000 && cocci.size() < 15; ++attempt) {
        // The square root spreads the centres evenly over the disc's area; a plain random distance
        // would crowd them in the middle.
        float a = rng.Unit() * 6.2831853f, dist = std::sqrt(rng.Unit()) * spread;
        float x = cx + std::cos(a) * dist, y = cy + std::sin(a) * dist * 0.95f;
        float r = spread * rng.Between(0.33f, 0.42f);
        bool clear = true, touching = false;
        // A candidate must keep 0.82 of the summed radii from all the others and be within 1.02 of
        // that sum of at least one. For two radii of 10, that is no nearer than 16.4 to any, and
        // at most 20.4 from some neighbour. The attempt limit ends the search even if fewer than
        // 15 fit.
        for (const Coccus& o : cocci) {
            float d = std::hypot(x - o.x, y - o.y);
            clear = clear && d >= 0.82f * (r + o.r);
            touching = touching || d <= 1.02f * (r + o.r);
        }
        if (!clear || !touching) continue;
        float depthShade = rng.Unit();
        cocci.push_back({x, y, r, spread * 0.3f * (1.0f - dist / spread) + rng.Between(0.0f, 6.0f),
                         Mix(Hex(0x4A2090), Hex(0x6A34B8), depthShade), Mix(Hex(0x9058E0), Hex(0xBC84FF), depthShade)});
    }
    // Raised before use, so the first coccus gets 23. A seed for each keeps their mottling from
    // being copies of one another.
    uint32_t seed = 22;
    for (const Coccus& k : cocci) {
        ++seed;
        relief.Add(Around(k.x, k.y, k.r), [=](float x, float y) {
            Dome d = Ellipse(x, y, k.x, k.y, k.r, k.r, 0.0f, 0.95f);
            Rgb colour = Mottle(k.dark, k.light, x, y, 10.0f, seed);
            float speck = SmoothStep(0.82f, 0.92f, ValueNoise(x / 5.0f, y / 5.0f, seed + 100));
            colour = Mix(colour, Hex(0xE8D0FF), speck * 0.5f);
            colour = Mix(colour, Hex(0xD8B8FF), SmoothStep(0.12f, 0.02f, d.depth) * 0.6f);
            return Surface{d.distance, k.lift + d.height + speck * 1.5f, colour};
        }, 2.0f);
    }
    Lighting light;
    light.rimColour = Hex(0xC8A0FF);
    light.occlusion = 0.7f;
    light.occlusionRadius = 14;
    light.specular = 0.45f;
    return relief.Shade(light);
}

Picture DrawRodBacterium(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Point a{w * 0.24f, h * 0.64f}, m{w * 0.5f, h * 0.47f}, b{w * 0.76f, h * 0.38f};
    const float r = h * 0.17f;
    Rng rng(31);
    // Flagella: long wavy whips trailing from the ends and the sides.
    const Point roots[] = {a, a, m, b, b};
    const float headings[] = {2.7f, 2.0f, 1.7f, -0.3f, 0.5f};
    for (int i = 0; i < 5; ++i) {
        float heading = headings[i], phase = rng.Unit() * 6.28f, len = rng.Between(0.36f, 0.5f) * w;
        Point p = roots[i];
        float step = 5.0f;
        for (float t = 0.0f; t < len; t += step) {
            // The turn is added to the fixed heading and not summed up from step to step, so the
            // whip swings at most 0.5 radians to either side and cannot curl back. One full wave
            // takes about 140 pixels.
            float turn = 0.5f * std::sin(t * 0.045f + phase);
            Point q{p.x + std::cos(heading + turn) * step, p.y + std::sin(heading + turn) * step};
            // Ends the whip 8 pixels before the border, so it stops short instead of being cut off
            // by the picture's edge.
            if (q.x < 8.0f || q.y < 8.0f || q.x > w - 8.0f || q.y > h - 8.0f) break;
            float thick = 5.0f - 2.5f * t / len;
            relief.Add(Around(p.x, p.y, step + thick + 2.0f), [=](float x, float y) {
                Dome d = Capsule(x, y, p, q, thick, thick, 1.0f);
                return Surface{d.distance, d.height + 3.0f, Mix(Hex(0xA8F8EC), Hex(0x4CB8AC), t / len)};
            }, 2.0f);
            p = q;
        }
    }
    // The body: a slightly bent rod, pinched in the middle where it is about to divide.
    const float ax = b.x - a.x, ay = b.y - a.y, alen = std::hypot(ax, ay);
    // Both halves of the rod use this, with their own p and q. along and across are measured on
    // the straight line from a to b, not on the half being drawn, so the streaks and the pinch run
    // on unbroken where the halves meet at m.
    auto body = [=](float x, float y, Point p, Point q) {
        Dome d = Capsule(x, y, p, q, r, r, 0.8f);
        float along = ((x - a.x) * ax + (y - a.y) * ay) / alen, across = ((x - a.x) * -ay + (y - a.y) * ax) / alen;
        Rgb colour = Mix(Hex(0x12786E), Hex(0x3ED2C2), SmoothStep(0.2f, 0.8f, Fractal(along / 70.0f, across / 8.0f, 32, 4)));
        float pinch = std::exp(-std::pow((along - alen * 0.5f) / 10.0f, 2.0f));
        colour = Mix(colour, Hex(0x0A4A44), pinch * 0.5f);
        float grain = SmoothStep(0.78f, 0.9f, ValueNoise(x / 9.0f, y / 9.0f, 33)) * SmoothStep(0.1f, 0.3f, d.depth);
        colour = Mix(colour, Hex(0xB8FFF4), grain * 0.6f);
        colour = Mix(colour, Hex(0xB0FFF0), SmoothStep(0.1f, 0.02f, d.depth) * 0.7f);
        float lift = (Fractal(x / 18.0f, y / 18.0f, 34, 3) - 0.5f) * 6.0f + grain * 2.0f - pinch * 10.0f;
        return Surface{d.distance, d.height + 8.0f + lift * d.depth, colour};
    };
    relief.Add({a.x - r, std::min(a.y, m.y) - r, m.x + r, std::max(a.y, m.y) + r},
               [=](float x, float y) { return body(x, y, a, m); });
    relief.Add({m.x - r, std::min(m.y, b.y) - r, b.x + r, std::max(m.y, b.y) + r},
               [=](float x, float y) { return body(x, y, m, b); }, 6.0f);
    Lighting light;
    light.rimColour = Hex(0x90FFF0);
    light.rim = 0.4f;
    return relief.Shade(light);
}

Picture DrawCoccusChain(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // An S-shaped path across the picture, walked by arc length.
    auto path = [=](float t) {
        return Point{w * (0.5f - 0.35f * std::cos(t * 3.14159265f)), h * (0.5f + 0.3f * std::sin(t * 6.2831853f))};
    };
    std::vector<Point> samples;
    // lengths[i] is the distance walked to samples[i], hence the 0 it starts with. The table is
    // needed because equal steps of t do not cover equal distances on the curve.
    std::vector<float> lengths{0.0f};
    for (int i = 0; i <= 400; ++i) samples.push_back(path(static_cast<float>(i) / 400.0f));
    for (size_t i = 1; i < samples.size(); ++i) {
        lengths.push_back(lengths.back() + std::hypot(samples[i].x - samples[i - 1].x, samples[i].y - samples[i - 1].y));
    }
    const float total = lengths.back();
    const int count = 6;
    // The loop below puts the centres at 0, 1.8, 4.1, 5.9, 8.2 and 10 radii. Of the path's 12.8
    // radii that leaves 1.4 at each end, enough for the 1.08 radii that a coccus reaches along it.
    // Change the spacing or the count and 12.8 must change too.
    const float r = total / 12.8f;
    // Pairs sit close together, the pairs a little apart: the way these cocci divide.
    float offsets[count];
    float pos = 0.0f;
    for (int i = 0; i < count; ++i) {
        offsets[i] = pos;
        pos += (i % 2 == 0) ? 1.8f * r : 2.3f * r;
    }
    float start = (total - offsets[count - 1]) * 0.5f;
    uint32_t seed = 40;
    for (int i = 0; i < count; ++i) {
        float at = start + offsets[i];
        size_t k = static_cast<size_t>(std::lower_bound(lengths.begin(), lengths.end(), at) - lengths.begin());
        // The search gives 0 for a distance of 0 and one past the end for a distance beyond the
        // last sample. The angle below reads both k - 1 and k, so both cases must be pulled back
        // into the table.
        k = std::clamp<size_t>(k, 1, samples.size() - 1);
        Point p = samples[k];
        float angle = std::atan2(samples[k].y - samples[k - 1].y, samples[k].x - samples[k - 1].x);
        float lift = (i == 2 || i == 3) ? 10.0f : 0.0f;
        ++seed;
        relief.Add(Around(p.x, p.y, r * 1.1f), [=](float x, float y) {
            Dome d = Ellipse(x, y, p.x, p.y, r * 1.08f, r * 0.94f, angle, 0.9f);
            Rgb colour = Mottle(Hex(0xC08A0C), Hex(0xF8DC50), x, y, 14.0f, seed);
            float pit = SmoothStep(0.8f, 0.9f, ValueNoise(x / 7.0f, y / 7.0f, seed + 50));
            colour = Mix(colour, Hex(0x7A5206), pit * 0.6f * SmoothStep(0.1f, 0.25f, d.depth));
            colour = Mix(colour, Hex(0xFFF0A0), SmoothStep(0.1f, 0.02f, d.depth) * 0.7f);
            float rough = (Fractal(x / 12.0f, y / 12.0f, seed + 60, 3) - 0.5f) * 5.0f - pit * 2.0f;
            return Surface{d.distance, d.height + lift + rough * d.depth, colour};
        }, 2.0f);
    }
    Lighting light;
    light.rimColour = Hex(0xFFE890);
    light.occlusion = 0.6f;
    light.occlusionRadius = 12;
    light.specular = 0.4f;
    return relief.Shade(light);
}
