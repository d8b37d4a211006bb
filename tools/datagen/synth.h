// The building blocks of the synthesised sounds.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t SampleRate = 44100;
using Samples = std::vector<float>;

int32_t SampleCount(float seconds);
float TimeOf(int32_t sample);

// Raised-cosine fades over the first and last stretch, so no sound starts or stops with a click.
void FadeEnds(Samples& samples, float inSeconds, float outSeconds);
// Scaled so that the loudest sample reaches `peak` (below 1: headroom, never clipping).
void Normalise(Samples& samples, float peak);

// A sine oscillator whose frequency may change every sample without jumps in its phase.
class Oscillator {
public:
    float Sine(float frequency);
    // A sawtooth made of its harmonics below the Nyquist frequency only, so a fast sweep does not alias.
    float Saw(float frequency);

private:
    double phase_ = 0.0;   // cycles
    void Advance(float frequency);
};

// A resonant two-pole low-pass filter (the usual biquad), retuned every sample.
class LowPass {
public:
    float Filter(float input, float cutoff, float resonance);

private:
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
