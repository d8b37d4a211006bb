/*
 * Builds two ships as relief canvases and returns them as finished pictures. Each drawing lays
 * mirrored side parts first, then the hull and the glass, with stripes and grooves marked onto
 * surfaces already laid. The canvas is then shaded, lights and exhaust are painted over the
 * result, and the picture is shrunk to the requested size. Design coordinates pass through Frame,
 * while thicknesses and heights are given in multiples of px, so both follow the picture's size.
 */
#include "ships.h"

#include <cmath>
#include <vector>

#include "noise.h"
#include "relief.h"
#include "shapes.h"

namespace {

// Canvas pixels per finished pixel along each side; the same factor must be used to enlarge the
// canvas and to shrink the picture.
constexpr int32_t Oversample = 4;

// Designs are drawn in a frame where x runs -1 to 1 across and y 0 (nose) to 1 (tail), a little inside the
// picture so that no part is cut off at its edge.
struct Frame {
    float width, height;
    Point operator()(float u, float v) const {
        // Leaves a margin of 3% on every side: u = -1 lands at 0.03 of the width and u = 1 at
        // 0.97, and v does the same over the height.
        return {width * 0.5f * (1.0f + 0.94f * u), height * (0.03f + 0.94f * v)};
    }
};

// Mirroring negates x and so reverses the direction of the corners, which Plate's inside test does
// not mind.
std::vector<Point> Outline(const Frame& f, std::initializer_list<Point> design, bool mirrored) {
    std::vector<Point> out;
    for (Point p : design) out.push_back(f(mirrored ? -p.x : p.x, p.y));
    return out;
}

// Starts inside out so that the first corner sets all four sides. The bevel slopes inwards, so a
// plate needs no margin beyond its polygon.
Box Bounds(const std::vector<Point>& polygon) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Point p : polygon) b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    return b;
}

// Metal plating: brushed streaks along the length and a slight unevenness.
Rgb Metal(Rgb base, float x, float y, uint32_t seed) {
    // The noise changes about thirteen times faster down the canvas than across it, which draws it
    // out into streaks. The units are canvas pixels, so the grain does not scale with px.
    float streak = Fractal(x / 40.0f, y / 3.0f, seed, 3);
    return base * (0.88f + 0.22f * streak);
}

void AddPlate(Relief& relief, const std::vector<Point>& polygon, float bevel, float top, Rgb colour, uint32_t seed,
              float blend = 1.0f) {
    // The polygon is captured by copy, so the shape does not depend on the caller's temporary
    // outline.
    relief.Add(Bounds(polygon), [=](float x, float y) {
        Dome d = Plate(x, y, polygon, bevel, top);
        return Surface{d.distance, d.height, Metal(colour, x, y, seed)};
    }, blend);
}

// A thin groove between panels, or a painted stripe, along a line.
void AddLine(Relief& relief, Point a, Point b, float width, Rgb colour, float weight, float depth) {
    // `width` is the capsule's radius, so the stroke is twice as thick, and the box grows by that
    // radius on each side to hold the round ends.
    relief.Mark({std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                 std::max(a.y, b.y) + width},
                [=](float x, float y) {
                    Dome d = Capsule(x, y, a, b, width, width, 1.0f);
                    // Softens the edge over one canvas pixel: full at a distance of -0.5, half on
                    // the outline, nothing at 0.5.
                    float on = Clamp01(0.5f - d.distance);
                    // A positive depth lowers the surface into a groove; a depth of 0 only paints
                    // it.
                    return Detail{on * weight, -on * depth, colour};
                });
}

// Exhaust light below a nozzle, laid over the shaded picture.
void AddFlame(Picture& picture, Point at, float radiusX, float radiusY, Rgb hot, Rgb cool) {
    // Reaches one radius up but two down, because the halved v below the nozzle makes the glow
    // fall off half as fast there.
    for (int32_t y = static_cast<int32_t>(at.y - radiusY); y < static_cast<int32_t>(at.y + radiusY * 2.0f); ++y) {
        for (int32_t x = static_cast<int32_t>(at.x - radiusX); x <= static_cast<int32_t>(at.x + radiusX); ++x) {
            float u = (static_cast<float>(x) + 0.5f - at.x) / radiusX, v = (static_cast<float>(y) + 0.5f - at.y) / radiusY;
            float stretch = v > 0.0f ? v * 0.5f : v;
            // The same falloff picks the colour and the opacity: at the centre it is 1, giving the
            // hot colour at 0.95, and one radius to the side it is about 0.05, nearly all cool and
            // faint.
            float e = std::exp(-3.0f * (u * u + stretch * stretch));
            if (e < 0.02f) continue;
            picture.Over(x, y, Mix(cool, hot, e), e * 0.95f);
        }
    }
}

}  // namespace

// Overlaps are settled by height: the wings top out at 5 px and the hull at 8 px, so the hull
// covers their inner ends. Changing one height can therefore change which part shows.
Picture DrawPlayerShip(int32_t width, int32_t height) {
    Relief relief(width * Oversample, height * Oversample);
    Frame f{static_cast<float>(relief.Width()), static_cast<float>(relief.Height())};
    const float px = f.width / 60.0f;   // one pixel of the finished picture, roughly
    for (bool m : {false, true}) {
        AddPlate(relief, Outline(f, {{0.1f, 0.42f}, {0.96f, 0.76f}, {0.97f, 0.87f}, {0.6f, 0.86f}, {0.12f, 0.84f}}, m),
                 3.0f * px, 5.0f * px, Hex(0x8E96A2), 1);
        AddPlate(relief, Outline(f, {{0.78f, 0.56f}, {0.84f, 0.56f}, {0.9f, 0.84f}, {0.74f, 0.84f}}, m), 1.5f * px,
                 8.0f * px, Hex(0xA8B0BA), 2);
        Point nozzleTop = f(m ? -0.33f : 0.33f, 0.58f), nozzleEnd = f(m ? -0.33f : 0.33f, 0.93f);
        // The margin of 5 px must stay above the larger radius, 4.2 px, or the rounded ends would
        // be cut.
        relief.Add({nozzleTop.x - 5 * px, nozzleTop.y - 5 * px, nozzleTop.x + 5 * px, nozzleEnd.y + 5 * px},
                   [=](float x, float y) {
                       Dome d = Capsule(x, y, nozzleTop, nozzleEnd, 3.6f * px, 4.2f * px, 1.0f);
                       // Starting at 4 px lifts the tube to about 8.2 px at its crest, clear of
                       // the 5 px wing it lies on.
                       return Surface{d.distance, 4.0f * px + d.height, Metal(Hex(0x9AA2AE), x, y, 3)};
                   });
        AddLine(relief, f(m ? -0.42f : 0.42f, 0.57f), f(m ? -0.9f : 0.9f, 0.8f), 0.7f * px, Hex(0x2F6FD0), 1.0f, 0.0f);
        AddLine(relief, f(m ? -0.3f : 0.3f, 0.84f), f(m ? -0.96f : 0.96f, 0.86f), 0.35f * px, Hex(0x4A505A), 0.8f, 0.5f * px);
    }
    AddPlate(relief, Outline(f, {{0.0f, 0.01f}, {0.14f, 0.22f}, {0.2f, 0.5f}, {0.18f, 0.86f}, {0.09f, 0.97f},
                                 {-0.09f, 0.97f}, {-0.18f, 0.86f}, {-0.2f, 0.5f}, {-0.14f, 0.22f}}, false),
             5.0f * px, 8.0f * px, Hex(0xC4CAD2), 4, 2.0f * px);
    Point canopy = f(0.0f, 0.36f);
    relief.Add(Around(canopy.x, canopy.y, 10.0f * px), [=](float x, float y) {
        // The dome starts from the hull's 8 px top and adds up to 0.9 * 3.6 = 3.24 px, so it shows
        // above the hull.
        Dome d = Ellipse(x, y, canopy.x, canopy.y, 3.6f * px, 8.5f * px, 0.0f, 0.9f);
        // The ramp runs from 1 at the front tip through 0.5 at the middle to 0 at the rear, so the
        // glass is brightest towards the nose.
        Rgb glass = Mix(Hex(0x0A3A70), Hex(0x50D8FF), SmoothStep(0.0f, 1.0f, (canopy.y - y) / (8.5f * px) * 0.5f + 0.5f));
        return Surface{d.distance, 8.0f * px + d.height, glass, 0.25f};
    });
    // These come after the hull because a marking only alters what has already been laid.
    for (float v : {0.55f, 0.72f}) AddLine(relief, f(-0.17f, v), f(0.17f, v), 0.35f * px, Hex(0x5A606A), 0.8f, 0.6f * px);
    AddLine(relief, f(0.0f, 0.52f), f(0.0f, 0.95f), 0.35f * px, Hex(0x5A606A), 0.6f, 0.4f * px);
    Lighting light;
    light.specular = 0.55f;
    light.shininess = 30.0f;
    light.rim = 0.15f;
    light.ambient = 0.35f;
    Picture big = relief.Shade(light);
    // Painted after shading, so the lighting does not alter the flames, and before shrinking,
    // because f gives positions in canvas pixels.
    for (float u : {-0.33f, 0.33f}) AddFlame(big, f(u, 0.955f), 3.4f * px, 2.2f * px, Hex(0xFFF0B0), Hex(0xFF6A10));
    Point tipL = f(-0.95f, 0.8f), tipR = f(0.95f, 0.8f);
    AddFlame(big, tipL, 1.2f * px, 1.2f * px, Hex(0xFFB0B0), Hex(0xFF2020));
    AddFlame(big, tipR, 1.2f * px, 1.2f * px, Hex(0xB0FFB0), Hex(0x20FF40));
    return big.Shrunk(Oversample);
}

// Follows the same order as DrawPlayerShip, but px is 1/120 of the width, so equal multiples of px
// are half as large relative to the picture. The heights step up from wings at 8 px through wing
// tips at 10 and prongs at 14 to the hull at 18.
Picture DrawFighter(int32_t width, int32_t height) {
    Relief relief(width * Oversample, height * Oversample);
    Frame f{static_cast<float>(relief.Width()), static_cast<float>(relief.Height())};
    const float px = f.width / 120.0f;
    const Rgb gunmetal = Hex(0x5E646E), dark = Hex(0x40454E), red = Hex(0xC81E1E);
    for (bool m : {false, true}) {
        // Wings swept forward, then the long cannon prongs that give the fighter its claw.
        AddPlate(relief, Outline(f, {{0.16f, 0.58f}, {0.9f, 0.36f}, {0.99f, 0.42f}, {0.9f, 0.68f}, {0.22f, 0.88f}}, m),
                 4.0f * px, 8.0f * px, dark, 11);
        // Reuses two of the wing's corners and stands 2 px higher, which is what lets the red tip
        // show over the wing.
        AddPlate(relief, Outline(f, {{0.9f, 0.36f}, {0.99f, 0.42f}, {0.94f, 0.56f}, {0.86f, 0.48f}}, m), 2.0f * px,
                 10.0f * px, red, 12);
        AddPlate(relief, Outline(f, {{0.4f, 0.03f}, {0.47f, 0.0f}, {0.54f, 0.05f}, {0.56f, 0.66f}, {0.36f, 0.7f},
                                     {0.34f, 0.12f}}, m),
                 4.0f * px, 14.0f * px, gunmetal, 13, 2.0f * px);
        AddLine(relief, f(m ? -0.45f : 0.45f, 0.06f), f(m ? -0.45f : 0.45f, 0.22f), 1.6f * px, red, 1.0f, 0.0f);
        AddLine(relief, f(m ? -0.36f : 0.36f, 0.3f), f(m ? -0.55f : 0.55f, 0.3f), 0.5f * px, Hex(0x2A2E34), 0.8f, 0.8f * px);
        AddLine(relief, f(m ? -0.2f : 0.2f, 0.7f), f(m ? -0.86f : 0.86f, 0.5f), 0.5f * px, Hex(0x2A2E34), 0.8f, 0.8f * px);
    }
    AddPlate(relief, Outline(f, {{0.0f, 0.1f}, {0.16f, 0.3f}, {0.24f, 0.62f}, {0.14f, 0.96f}, {-0.14f, 0.96f},
                                 {-0.24f, 0.62f}, {-0.16f, 0.3f}}, false),
             8.0f * px, 18.0f * px, gunmetal, 14, 3.0f * px);
    Point cockpit = f(0.0f, 0.42f);
    relief.Add(Around(cockpit.x, cockpit.y, 14.0f * px), [=](float x, float y) {
        Dome d = Ellipse(x, y, cockpit.x, cockpit.y, 6.0f * px, 12.0f * px, 0.0f, 0.8f);
        // Same ramp as the player's canopy in another form: the range -1 to 1 runs from the rear
        // tip to the front one.
        Rgb glass = Mix(Hex(0x500808), Hex(0xFF6A30), SmoothStep(-1.0f, 1.0f, (cockpit.y - y) / (12.0f * px)));
        return Surface{d.distance, 18.0f * px + d.height, glass, 0.3f};
    });
    AddLine(relief, f(-0.2f, 0.7f), f(0.2f, 0.7f), 0.5f * px, Hex(0x2A2E34), 0.8f, 0.8f * px);
    AddLine(relief, f(0.0f, 0.58f), f(0.0f, 0.94f), 0.5f * px, Hex(0x2A2E34), 0.6f, 0.6f * px);
    Lighting light;
    light.specular = 0.5f;
    light.shininess = 26.0f;
    light.rim = 0.12f;
    light.ambient = 0.38f;
    Picture big = relief.Shade(light);
    for (float u : {-0.08f, 0.08f}) AddFlame(big, f(u, 0.965f), 5.0f * px, 3.0f * px, Hex(0xFFD0FF), Hex(0xC020FF));
    // Sits near the front tips of the prongs; moving the prong outlines means moving these too.
    for (float u : {-0.45f, 0.45f}) AddFlame(big, f(u, 0.02f), 2.2f * px, 2.2f * px, Hex(0xFFE0A0), Hex(0xFF3010));
    return big.Shrunk(Oversample);
}
