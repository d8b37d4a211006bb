// Seeded randomness for the generator: the same seed always gives the same pictures and sounds.
#pragma once

#include <cstdint>

// A small, fully defined generator (SplitMix64), so the output never depends on the library's engines.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float Unit();                          // [0, 1)
    float Between(float low, float high);  // [low, high)

private:
    uint64_t state_;
};

// Smooth value noise in [0, 1] over the plane; `period` > 0 makes it repeat every `period` lattice cells
// in x and y (for seamless tiles).
float ValueNoise(float x, float y, uint32_t seed, int32_t period = 0);
// Several octaves of value noise, each twice as fine and half as strong; result in [0, 1].
float Fractal(float x, float y, uint32_t seed, int32_t octaves, int32_t period = 0);

// Cellular noise: distances (in cells) from the point to the nearest and second-nearest of a jittered grid of
// seed points. Where the two are nearly equal lies a wall between cells.
struct CellDistances {
    float nearest, second;
};
CellDistances Cells(float x, float y, uint32_t seed);
