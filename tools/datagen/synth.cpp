/*
 * Supplies timing, level and fade helpers along with the oscillator and filter that generate
 * sound. Oscillator and LowPass hold state that moves on by one sample per call, so each signal
 * needs its own object, called once per sample in order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TwoPi = 6.283185307179586;
}

int32_t SampleCount(float seconds) { return static_cast<int32_t>(std::lround(seconds * SampleRate)); }

float TimeOf(int32_t sample) { return static_cast<float>(sample) / static_cast<float>(SampleRate); }

void FadeEnds(Samples& samples, float inSeconds, float outSeconds) {
    const int32_t count = static_cast<int32_t>(samples.size());
    // Each fade is capped at the whole sound; in a very short one they overlap and multiply.
    const int32_t in = std::min(count, SampleCount(inSeconds)), out = std::min(count, SampleCount(outSeconds));
    for (int32_t i = 0; i < in; ++i) {
        samples[i] *= 0.5f - 0.5f * static_cast<float>(std::cos(TwoPi * 0.5 * i / in));
    }
    for (int32_t i = 0; i < out; ++i) {
        samples[count - 1 - i] *= 0.5f - 0.5f * static_cast<float>(std::cos(TwoPi * 0.5 * i / out));
    }
}

void Normalise(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence stays as it is, which also avoids dividing by zero.
    if (loudest <= 0.0f) return;
    for (float& s : samples) s *= peak / loudest;
}

void Oscillator::Advance(float frequency) {
    phase_ += static_cast<double>(frequency) / SampleRate;
    // Keeps the phase within one cycle, so precision does not drift in long sounds.
    phase_ -= std::floor(phase_);
}

float Oscillator::Sine(float frequency) {
    float v = static_cast<float>(std::sin(TwoPi * phase_));
    Advance(frequency);
    return v;
}

float Oscillator::Saw(float frequency) {
    float v = 0.0f;
    // At 1800 Hz the limit of 17640 Hz admits 9 harmonics; below 441 Hz the cap of 40 applies.
    for (int k = 1; k * frequency < SampleRate * 0.4f && k <= 40; ++k) {
        v += static_cast<float>(std::sin(TwoPi * k * phase_)) / static_cast<float>(k);
    }
    Advance(frequency);
    return v * 0.55f;
}

float LowPass::Filter(float input, float cutoff, float resonance) {
    double w = TwoPi * std::clamp(cutoff, 20.0f, SampleRate * 0.45f) / SampleRate;
    double alpha = std::sin(w) / (2.0 * resonance), c = std::cos(w);
    double a0 = 1.0 + alpha;
    double b0 = (1.0 - c) * 0.5 / a0, b1 = (1.0 - c) / a0, a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    float y = static_cast<float>(b0 * input + b1 * x1_ + b0 * x2_ - a1 * y1_ - a2 * y2_);
    // The older values must be shifted before the newer ones are overwritten.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = y;
    return y;
}
