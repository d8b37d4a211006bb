/*
 * Draws four enemy sprites by building a Relief, a field of heights and colours, and lighting it.
 * Each function adds a body and its limbs or spikes, fills in a Lighting and returns the shaded
 * picture. Three of them work on an enlarged relief and shrink the result by the same factor; the
 * capsid is drawn at final size. Noise scales are in relief pixels, so a larger picture gets more
 * mottling, not coarser mottling.
 */
#include "viruses.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "germ_parts.h"
#include "noise.h"
#include "relief.h"
#include "shapes.h"

namespace {

// Small pictures are drawn this many times larger and shrunk, so thin spikes stay smooth.
constexpr int32_t Oversample = 4;

}  // namespace

Picture DrawCrownedVirus(int32_t width, int32_t height) {
    Relief relief(width * Oversample, height * Oversample);
    // Body and spikes are sized from the shorter side of the enlarged relief, so the virus stays
    // round in a picture that isn't square.
    const float size = static_cast<float>(std::min(width, height) * Oversample);
    Ball ball{relief.Width() * 0.5f, relief.Height() * 0.5f, size * 0.31f};
    AddBall(relief, ball, [](float x, float y, float depth) {
        Rgb c = Mottle(Hex(0x88082A), Hex(0xE02850), x, y, 16.0f, 51);
        float spot = SmoothStep(0.75f, 0.88f, ValueNoise(x / 10.0f, y / 10.0f, 52));
        c = Mix(c, Hex(0x5A0414), spot * 0.7f);
        return Mix(c, Hex(0xFF8080), SmoothStep(0.1f, 0.0f, depth) * 0.5f);
    }, 6.0f, 53);
    Spike spike{size * 0.09f, size * 0.017f, size * 0.036f, Hex(0xD04060), Hex(0xFFB0A0), 0.25f};
    for (Vec3 v : SphereDirections(64)) AddSpike(relief, ball, Rotated(v, 0.4f, 0.3f, 0.0f), spike);
    Lighting light;
    light.rimColour = Hex(0xFF7070);
    light.rim = 0.3f;
    light.specular = 0.5f;
    return relief.Shade(light).Shrunk(Oversample);
}

Picture DrawCapsidVirus(int32_t width, int32_t height) {
    Relief relief(width, height);
    const float cx = width * 0.5f, cy = height * 0.5f, radius = std::min(width, height) * 0.3f;
    // A real icosahedron seen from a slant: its visible faces come out as flat facets.
    std::array<Vec3, 12> corners = IcosahedronCorners();
    for (Vec3& c : corners) c = Rotated(c, 0.35f, 0.55f, 0.2f);
    struct Plane {
        float nx, ny, nz, d;
    };
    std::vector<Plane> planes;
    for (const auto& f : IcosahedronFaces()) {
        Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
        Vec3 n = Normalised({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x});
        Vec3 mid{(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f};
        // The cross product's sign depends on the order of a face's corners. The solid is centred
        // on the origin, so a normal pointing against the face's middle points inwards and is
        // turned round; solid() tells front from back by the sign of nz.
        if (n.x * mid.x + n.y * mid.y + n.z * mid.z < 0.0f) n = {-n.x, -n.y, -n.z};
        planes.push_back({n.x, n.y, n.z, (n.x * a.x + n.y * a.y + n.z * a.z) * radius});
    }
    // Top and bottom of the solid above a point: inside where the top is above the bottom.
    auto solid = [planes](float px, float py, int* face) {
        float top = 1e30f, bottom = -1e30f;
        for (size_t i = 0; i < planes.size(); ++i) {
            const Plane& p = planes[i];
            // Faces seen edge-on are skipped, as nz near zero would blow up the division below.
            // For the others z is where the plane passes over (px, py): with normal (0.6, 0, 0.8),
            // d = 80 and px = 40 it is (80 - 24) / 0.8 = 70.
            if (std::fabs(p.nz) < 1e-4f) continue;
            float z = (p.d - p.nx * px - p.ny * py) / p.nz;
            // The solid lies below all its front planes, so the lowest of them is the surface seen
            // here, and its index picks the face's mottling.
            if (p.nz > 0.0f && z < top) {
                top = z;
                if (face) *face = static_cast<int>(i);
            }
            if (p.nz < 0.0f) bottom = std::max(bottom, z);
        }
        return std::pair<float, float>{top, bottom};
    };
    relief.Add(Around(cx, cy, radius * 1.05f), [=](float x, float y) {
        int face = 0;
        auto [top, bottom] = solid(x - cx, y - cy, &face);
        float gap = top - bottom;
        auto [tx, bx] = solid(x - cx + 1.0f, y - cy, nullptr);
        auto [ty, by] = solid(x - cx, y - cy + 1.0f, nullptr);
        float gx = (tx - bx) - gap, gy = (ty - by) - gap;
        // Dividing the gap by its change per pixel gives a rough distance in pixels, negative
        // inside: a gap of 6 that shrinks by 3 per pixel gives -2. Between parallel front and back
        // faces the gap does not change, and the 0.05 floor keeps the division finite.
        float distance = -gap / std::max(0.05f, std::sqrt(gx * gx + gy * gy));
        // Capsomeres: a fine lattice of knobs over every face.
        float lx = x / 13.0f, ly = y / 13.0f;
        // Distance to the nearest lattice point, in cells of 13 pixels: 0 at x = 26, y = 39, about
        // 0.71 midway between four knobs.
        float cell = std::hypot(lx - std::round(lx), ly - std::round(ly));
        float knob = SmoothStep(0.45f, 0.15f, cell);
        Rgb colour = Mottle(Hex(0x8C1068), Hex(0xE04AB4), x, y, 30.0f, 61 + static_cast<uint32_t>(face));
        colour = Mix(colour, Hex(0xFF9AE0), knob * 0.25f);
        float edge = SmoothStep(0.0f, 6.0f, -distance);
        return Surface{distance, radius + top + knob * 2.5f * edge, colour};
    }, 0.0f);
    Ball ball{cx, cy, radius};
    Spike corner{radius * 0.42f, radius * 0.045f, radius * 0.11f, Hex(0xF0A8DC), Hex(0xFFD84A), 0.35f};
    for (Vec3 c : corners) AddSpike(relief, ball, c, corner);
    Spike stub{radius * 0.12f, radius * 0.035f, radius * 0.065f, Hex(0xF0A8DC), Hex(0xFFE890), 0.2f};
    for (const auto& f : IcosahedronFaces()) {
        Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        AddSpike(relief, ball, {a.x + b.x + c.x, a.y + b.y + c.y, a.z + b.z + c.z}, stub);
    }
    Lighting light;
    light.rimColour = Hex(0xFF80D0);
    light.rim = 0.25f;
    light.specular = 0.4f;
    light.shininess = 16.0f;
    return relief.Shade(light);
}

Picture DrawTentacledVirus(int32_t width, int32_t height) {
    const int32_t over = 2;
    Relief relief(width * over, height * over);
    const float w = static_cast<float>(relief.Width()), h = static_cast<float>(relief.Height());
    const float hx = w * 0.5f, hy = h * 0.3f, hrx = w * 0.27f, hry = h * 0.21f;
    Rng rng(71);
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        float spread = (static_cast<float>(i) - (count - 1) * 0.5f) / ((count - 1) * 0.5f);   // -1 to 1
        // Angles grow from +x towards +y, so 1.5708 is straight down and spread fans the tentacles
        // up to one radian to each side: the first, at spread -1, starts at 2.57, down and to the
        // left.
        float heading = 1.5708f - spread * 1.0f;
        float curl = (spread < 0.0f ? 1.0f : -1.0f) * rng.Between(2.0f, 3.0f);
        float phase = rng.Unit() * 6.28f, len = h * rng.Between(0.58f, 0.7f);
        Point p{hx + spread * hrx * 0.75f, hy + hry * 0.6f};
        const float step = 4.0f;
        for (float t = 0.0f; t < len; t += step) {
            float f = t / len;
            // The curl grows with the square of f: a curl of 2.4 turns the tentacle by 0.6 halfway
            // and by nearly 2.4 at the tip, so roots stay fairly straight and tips hook outwards.
            float dir = heading + 0.35f * std::sin(t * 0.03f + phase) + curl * f * f;
            Point q{p.x + std::cos(dir) * step, p.y + std::sin(dir) * step};
            float thick = w * (0.05f - 0.038f * f), room = thick + 8.0f;
            // Ends the tentacle before a step would come within its own thickness plus 8 pixels of
            // the border, so it stops short instead of being cut off.
            if (q.x < room || q.y < room || q.x > w - room || q.y > h - room) break;
            float sucker = (static_cast<int>(t / step) % 5 == 0 && f > 0.3f) ? 1.0f : 0.0f;
            float lift = 20.0f * (1.0f - f);
            relief.Add(Around(p.x, p.y, step + thick + 2.0f), [=](float x, float y) {
                Dome d = Capsule(x, y, p, q, thick, thick, 1.0f);
                Rgb c = Mix(Hex(0xC8B8F0), Hex(0x6A3CC0), SmoothStep(0.2f, 1.0f, f));
                return Surface{d.distance, lift + d.height, c};
            }, 3.0f);
            if (sucker > 0.0f) {
                float sx = p.x - std::sin(dir) * thick * 0.45f, sy = p.y + std::cos(dir) * thick * 0.45f;
                float sr = thick * 0.38f;
                relief.Mark(Around(sx, sy, sr), [=](float x, float y) {
                    Dome d = Ellipse(x, y, sx, sy, sr, sr, 0.0f, 1.0f);
                    return Detail{d.depth > 0.0f ? 0.8f : 0.0f, d.depth > 0.5f ? -d.height * 0.5f : d.height * 0.6f,
                                  Hex(0xF0E0FF)};
                });
            }
            p = q;
        }
    }
    // The head: a soft mantle of irregular plates, over the tentacles' roots.
    relief.Add(Around(hx, hy, std::max(hrx, hry)), [=](float x, float y) {
        Dome d = Ellipse(x, y, hx, hy, hrx, hry, 0.0f, 0.9f);
        Rgb c = Mottle(Hex(0xA898DC), Hex(0xEDE6FF), x, y, 22.0f, 72);
        CellDistances plates = Cells(x / 22.0f, y / 22.0f, 74);
        // The two distances are almost equal on the border between cells, so seam is 1 there and 0
        // well inside a plate.
        float seam = SmoothStep(0.12f, 0.02f, plates.second - plates.nearest);
        float swell = 1.0f - plates.nearest;
        c = Mix(c, Hex(0x6A50A8), seam * 0.55f);
        float spot = SmoothStep(0.8f, 0.92f, ValueNoise(x / 12.0f, y / 12.0f, 73));
        c = Mix(c, Hex(0x8A4AD8), spot * 0.6f);
        // A plate's centre rises by 4, while a border with nearest at 0.5 drops to 2 - 3 = -1. The
        // last factor fades this out towards the rim, which keeps the outline smooth.
        float relief = (swell * 4.0f - seam * 3.0f) * SmoothStep(0.0f, 0.2f, d.depth);
        return Surface{d.distance, 40.0f + d.height + relief, c};
    }, 8.0f);
    Lighting light;
    light.rimColour = Hex(0xE0D0FF);
    light.rim = 0.35f;
    light.occlusion = 0.5f;
    light.occlusionRadius = 10;
    return relief.Shade(light).Shrunk(over);
}

Picture DrawGreenVirus(int32_t width, int32_t height) {
    const int32_t over = 2;
    Relief relief(width * over, height * over);
    const float size = static_cast<float>(std::min(relief.Width(), relief.Height()));
    Ball ball{relief.Width() * 0.5f, relief.Height() * 0.5f, size * 0.31f};
    AddBall(relief, ball, [](float x, float y, float depth) {
        Rgb c = Mottle(Hex(0x15601C), Hex(0x58C844), x, y, 20.0f, 81);
        // A web of darker veins over the coat.
        float web = std::fabs(Fractal(x / 30.0f, y / 30.0f, 82, 3) - 0.5f);
        // The value is near 0 only where the noise crosses 0.5, and those crossings form thin
        // lines: darkest up to 0.01, gone from 0.035.
        c = Mix(c, Hex(0x0A3A10), SmoothStep(0.035f, 0.01f, web) * 0.8f);
        float glint = SmoothStep(0.82f, 0.92f, ValueNoise(x / 9.0f, y / 9.0f, 83));
        c = Mix(c, Hex(0xD8FF70), glint * 0.7f);
        return Mix(c, Hex(0x9CFF80), SmoothStep(0.1f, 0.0f, depth) * 0.5f);
    }, 10.0f, 84);
    Spike sucker{size * 0.07f, size * 0.03f, size * 0.045f, Hex(0x3E9E30), Hex(0xB8F060), 0.2f, true};
    for (Vec3 v : SphereDirections(34)) AddSpike(relief, ball, Rotated(v, 0.9f, 0.2f, 0.5f), sucker);
    Lighting light;
    light.rimColour = Hex(0x90FF70);
    light.rim = 0.35f;
    light.specular = 0.45f;
    return relief.Shade(light).Shrunk(over);
}
