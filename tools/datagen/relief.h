// A relief canvas: shapes lay coloured surfaces with a height, and shading lights the heights as a 3-D body.
// This is what gives the germs and ships their volume instead of flat discs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "picture.h"

// What a shape says about one point.
struct Surface {
    float distance;   // signed distance to the outline in pixels, negative inside
    float height;     // height above the background, in pixels
    Rgb colour;
    float glow = 0.0f;   // light of its own, added after shading
};
using Shape = std::function<Surface(float x, float y)>;

// What a marking does to the surface already there.
struct Detail {
    float weight;     // 0 to 1: how much of `colour` replaces the surface's
    float lift;       // pixels added to the height
    Rgb colour;
    float glow = 0.0f;
};
using Marking = std::function<Detail(float x, float y)>;

struct Box {
    float left, top, right, bottom;
};
Box Around(float cx, float cy, float radius);

struct Lighting {
    float ambient = 0.28f;
    float diffuse = 0.9f;
    float specular = 0.35f;
    float shininess = 24.0f;
    float rim = 0.3f;              // light at the grazing edges, like a membrane under a microscope
    Rgb rimColour{1.0f, 1.0f, 1.0f};
    float occlusion = 0.0f;        // darkening of hollows between bodies
    int32_t occlusionRadius = 8;   // pixels
};

class Relief {
public:
    Relief(int32_t width, int32_t height);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Lays a shape over what is there. Where both overlap the higher surface shows; `blend` pixels of height
    // soften the seam and merge the two bodies smoothly (0: a sharp crease).
    void Add(const Box& box, const Shape& shape, float blend = 1.0f);
    // Paints and raises the surface already there; leaves the outline alone.
    void Mark(const Box& box, const Marking& marking);
    Picture Shade(const Lighting& lighting) const;

private:
    size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * width_ + x; }
    float HeightOrZero(int32_t x, int32_t y) const;

    int32_t width_;
    int32_t height_;
    std::vector<float> alpha_;
    std::vector<float> heightMap_;
    std::vector<float> glow_;
    std::vector<Rgb> colour_;
};
