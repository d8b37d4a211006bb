// Pieces shared by the germ pictures: mottled colour, spheres seen in 3-D and the spikes that stand on them.
#pragma once

#include <cstdint>

#include "relief.h"
#include "shapes.h"

// Colour between `dark` and `light` by smooth noise of the given feature size (pixels).
Rgb Mottle(Rgb dark, Rgb light, float x, float y, float size, uint32_t seed);

// A sphere of radius `radius` about (cx, cy) whose surface stands `radius` + z high, so that things placed
// in front of it or behind it (spikes, knobs) meet it as in 3-D. `paint` colours a point given its depth.
struct Ball {
    float cx, cy, radius;
};
void AddBall(Relief& relief, const Ball& ball, const std::function<Rgb(float x, float y, float depth)>& paint,
             float roughness, uint32_t seed);

// A spike standing out of a ball along a direction: a stalk ending in a knob. A knob with `cupped` has a
// hollow in the middle, like a sucker.
struct Spike {
    float length;        // beyond the ball's surface, in pixels
    float stalkRadius;
    float knobRadius;
    Rgb stalk;
    Rgb knob;
    float knobGlow = 0.0f;
    bool cupped = false;
};
void AddSpike(Relief& relief, const Ball& ball, Vec3 direction, const Spike& spike);
