/*
 * Supplies repeatable randomness in two forms. Rng is a sequence whose state advances with every
 * draw, so the order of calls matters. The noise functions keep no state: Lattice hashes a grid
 * point and a seed into a number, ValueNoise blends four of these, Fractal sums several layers of
 * that, and Cells uses them to scatter points.
 */
#include "noise.h"

#include <cmath>

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the largest result is 1 - 1/2^24 and
// rounding cannot reach 1.
float Rng::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }

float Rng::Between(float low, float high) { return low + (high - low) * Unit(); }

namespace {

float Lattice(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

int32_t Wrap(int32_t i, int32_t period) {
    if (period <= 0) return i;
    // C++ keeps the sign in a remainder: with period 8, -1 gives -1 and is moved up to 7.
    int32_t m = i % period;
    return m < 0 ? m + period : m;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, uint32_t seed, int32_t period) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    // Both corners wrap on their own, so with period 8 the cell after 7 meets cell 0 without a
    // seam.
    int32_t x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
    int32_t y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    float a = Lattice(x0, y0, seed), b = Lattice(x1, y0, seed);
    float c = Lattice(x0, y1, seed), d = Lattice(x1, y1, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fractal(float x, float y, uint32_t seed, int32_t octaves, int32_t period) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int32_t i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u, period);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // The coordinates have doubled, so the period must double too for each octave to repeat
        // over the same distance; 0 stays 0.
        period *= 2;
        weight *= 0.5f;
    }
    // Four octaves weigh 0.9375 together; dividing by that restores the full range. `octaves` must
    // be at least 1.
    return sum / total;
}

CellDistances Cells(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    CellDistances d{1e9f, 1e9f};
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            int32_t cx = ix + dx, cy = iy + dy;
            float px = static_cast<float>(cx) + 0.1f + 0.8f * Lattice(cx, cy, seed);
            // Another seed gives y an offset of its own; with the same one the points would all
            // lie on their cells' diagonals.
            float py = static_cast<float>(cy) + 0.1f + 0.8f * Lattice(cx, cy, seed + 1);
            float dist = std::hypot(px - x, py - y);
            if (dist < d.nearest) {
                // The old nearest has to move to second place before it is overwritten.
                d.second = d.nearest;
                d.nearest = dist;
            } else if (dist < d.second) {
                d.second = dist;
            }
        }
    }
    return d;
}
