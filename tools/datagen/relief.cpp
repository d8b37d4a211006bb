/*
 * Models a picture as a height field and lights it. Add merges solids into four parallel maps of
 * coverage, height, colour and glow, and lets the higher surface win; Mark then alters the colour,
 * glow or height of what is already there. Shade reads the finished maps, takes surface directions
 * from height differences and returns a premultiplied picture. Calls therefore run in the order
 * Add, Mark, Shade, since a mark on a still empty pixel is lost.
 */
#include "relief.h"

#include <algorithm>
#include <cmath>

Box Around(float cx, float cy, float radius) { return {cx - radius, cy - radius, cx + radius, cy + radius}; }

// The other maps take their size from alpha_, so the class must declare alpha_ ahead of them.
Relief::Relief(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      alpha_(static_cast<size_t>(width) * height, 0.0f),
      heightMap_(alpha_.size(), 0.0f),
      glow_(alpha_.size(), 0.0f),
      colour_(alpha_.size(), Rgb{0.0f, 0.0f, 0.0f}) {}

namespace {

struct Span {
    int32_t x0, y0, x1, y1;
};

// The result excludes x1 and y1 and allows a little extra for soft edges: a box from 10 to 20
// covers pixels 9 to 21. A box wholly outside the picture gives an empty span, and the loops do
// nothing.
Span Clip(const Box& box, int32_t width, int32_t height) {
    return {std::max(0, static_cast<int32_t>(std::floor(box.left)) - 1),
            std::max(0, static_cast<int32_t>(std::floor(box.top)) - 1),
            std::min(width, static_cast<int32_t>(std::ceil(box.right)) + 2),
            std::min(height, static_cast<int32_t>(std::ceil(box.bottom)) + 2)};
}

// Polynomial smooth maximum: equal to max() away from the seam, rounded over `k` near it.
float SmoothMax(float a, float b, float k) {
    if (k <= 0.0f) return std::max(a, b);
    // The rounding is strongest where both heights agree and ends once they differ by `k`: 10 and
    // 10 with k = 4 give 11, while 10 and 14 give 14.
    float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::max(a, b) + h * h * k * 0.25f;
}

}  // namespace

void Relief::Add(const Box& box, const Shape& shape, float blend) {
    Span s = Clip(box, width_, height_);
    for (int32_t y = s.y0; y < s.y1; ++y) {
        for (int32_t x = s.x0; x < s.x1; ++x) {
            Surface surface = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Distance is negative inside the shape. A centre right on the edge gets half
            // coverage, one half a pixel inside gets all of it.
            float cover = Clamp01(0.5f - surface.distance);
            if (cover <= 0.0f) continue;
            size_t i = Index(x, y);
            float oldAlpha = alpha_[i];
            // The first surface on a pixel is stored as it is; blending it with the initial height
            // of 0 and black would falsify both.
            if (oldAlpha <= 0.0f) {
                alpha_[i] = cover;
                heightMap_[i] = surface.height;
                colour_[i] = surface.colour;
                glow_[i] = surface.glow;
                continue;
            }
            float alpha = cover + oldAlpha * (1.0f - cover);
            // 1 when the new surface is in front, 0 when it is behind. With a blend of 1.5, equal
            // heights give 0.5 and a lead of 1.5 gives 1.
            float front = blend > 0.0f ? SmoothStep(-blend, blend, surface.height - heightMap_[i])
                                       : (surface.height > heightMap_[i] ? 1.0f : 0.0f);
            // The new surface over the old one, or under it; the seam mixes the two.
            float overNew = cover / alpha, underNew = cover * (1.0f - oldAlpha) / alpha;
            // The new colour's part of the result. On an opaque pixel a fully covering shape gets
            // 1 in front, 0 behind and 0.5 at equal height.
            float share = underNew + (overNew - underNew) * front;
            colour_[i] = Mix(colour_[i], surface.colour, share);
            glow_[i] += (surface.glow - glow_[i]) * share;
            heightMap_[i] = SmoothMax(heightMap_[i], surface.height, blend);
            alpha_[i] = alpha;
        }
    }
}

void Relief::Mark(const Box& box, const Marking& marking) {
    Span s = Clip(box, width_, height_);
    for (int32_t y = s.y0; y < s.y1; ++y) {
        for (int32_t x = s.x0; x < s.x1; ++x) {
            size_t i = Index(x, y);
            // Marks stay within the shapes and leave the coverage alone. `weight` scales only the
            // colour, so a marking has to return zero glow and lift wherever it should have no
            // effect.
            if (alpha_[i] <= 0.0f) continue;
            Detail d = marking(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float w = Clamp01(d.weight);
            if (w > 0.0f) colour_[i] = Mix(colour_[i], d.colour, w);
            glow_[i] += d.glow;
            heightMap_[i] += d.lift;
        }
    }
}

float Relief::HeightOrZero(int32_t x, int32_t y) const {
    // Beyond the border the height is 0, the same as on empty pixels, so shapes slope down steeply
    // at their outline.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
    return heightMap_[Index(x, y)];
}

Picture Relief::Shade(const Lighting& lighting) const {
    // A blurred copy of the heights tells how deep each point lies below its surroundings.
    std::vector<float> around;
    if (lighting.occlusion > 0.0f) {
        int32_t r = lighting.occlusionRadius;
        // A summed-area table: T(x, y) is the sum of all heights above and to the left. The extra
        // row and column of zeros spare the edges a special case, and any window's sum takes four
        // reads whatever the radius.
        std::vector<double> table(static_cast<size_t>(width_ + 1) * (height_ + 1), 0.0);
        auto T = [&](int32_t x, int32_t y) -> double& { return table[static_cast<size_t>(y) * (width_ + 1) + x]; };
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                T(x + 1, y + 1) = heightMap_[Index(x, y)] + T(x, y + 1) + T(x + 1, y) - T(x, y);
            }
        }
        around.resize(alpha_.size());
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                int32_t x0 = std::max(0, x - r), x1 = std::min(width_, x + r + 1);
                int32_t y0 = std::max(0, y - r), y1 = std::min(height_, y + r + 1);
                double sum = T(x1, y1) - T(x0, y1) - T(x1, y0) + T(x0, y0);
                // Divides by the full window even where the picture cuts it off, so the outside
                // counts as height 0. With r = 2 a corner pixel sees 9 of 25 cells; at height 10
                // its average is 3.6.
                around[Index(x, y)] = static_cast<float>(sum / ((2 * r + 1) * (2 * r + 1)));
            }
        }
    }
    const float lx = -0.48f, ly = -0.62f, lz = 0.62f;   // light from the upper left, towards the viewer
    const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    const float Lx = lx / ln, Ly = ly / ln, Lz = lz / ln;
    float hx0 = Lx, hy0 = Ly, hz0 = Lz + 1.0f;   // half-way vector towards a viewer straight above
    float hn = std::sqrt(hx0 * hx0 + hy0 * hy0 + hz0 * hz0);
    hx0 /= hn;
    hy0 /= hn;
    hz0 /= hn;

    Picture out(width_, height_);
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            size_t i = Index(x, y);
            float a = alpha_[i];
            if (a <= 0.0f) continue;
            float gx = (HeightOrZero(x + 1, y) - HeightOrZero(x - 1, y)) * 0.5f;
            float gy = (HeightOrZero(x, y + 1) - HeightOrZero(x, y - 1)) * 0.5f;
            float n = std::sqrt(gx * gx + gy * gy + 1.0f);
            // The normal leans against the slope: where the height rises to the right it tilts
            // left, towards the light. A rise of 1 per pixel gives nx = -0.71 and nz = 0.71.
            float nx = -gx / n, ny = -gy / n, nz = 1.0f / n;
            float lambert = std::max(0.0f, nx * Lx + ny * Ly + nz * Lz);
            float highlight = std::pow(std::max(0.0f, nx * hx0 + ny * hy0 + nz * hz0), lighting.shininess);
            // Zero on surfaces facing the viewer and growing towards 1 on steep ones, so it traces
            // the outline.
            float rim = (1.0f - nz) * (1.0f - nz) * lighting.rim;
            float shade = 1.0f;
            if (!around.empty()) {
                float depth = std::max(0.0f, around[i] - heightMap_[i]);
                // A point 5 below its surroundings with radius 10 and occlusion 0.6 keeps 0.7 of
                // its light; higher points are not brightened. The radius must be above 0 whenever
                // occlusion is on.
                shade = 1.0f - lighting.occlusion * Clamp01(depth / static_cast<float>(lighting.occlusionRadius));
            }
            Rgb c = colour_[i] * ((lighting.ambient + lighting.diffuse * lambert) * shade);
            c = c + Rgb{1.0f, 1.0f, 1.0f} * (lighting.specular * highlight * shade) + lighting.rimColour * rim;
            // Glow is added after shading, so glowing parts stay bright in hollows and on the side
            // away from the light.
            c = c + colour_[i] * glow_[i];
            float* p = out.At(x, y);
            // Clamping before the multiplication keeps each channel at or below alpha, as
            // premultiplied colour requires.
            p[0] = Clamp01(c.r) * a;
            p[1] = Clamp01(c.g) * a;
            p[2] = Clamp01(c.b) * a;
            p[3] = a;
        }
    }
    return out;
}
