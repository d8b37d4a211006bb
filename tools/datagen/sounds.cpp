/*
 * Synthesises each effect sample by sample into a buffer of floats. A maker turns the index into a
 * time, derives pitch, filter cutoff and loudness from it, and feeds oscillators and filters that
 * carry their state from one sample to the next. The one-shot sounds then pass through a shared
 * finish, while the engine loop is only normalised.
 */
#include "sounds.h"

#include <cmath>

#include "noise.h"

namespace {

constexpr float Pi2 = 6.2831853f;

// One-shot sounds end like this: headroom below full scale and a fade at each end.
Samples Finished(Samples s, float peak, float tail = 0.012f) {
    Normalise(s, peak);
    FadeEnds(s, 0.004f, tail);
    return s;
}

}  // namespace

// In the 22050 samples the 110 Hz tone makes 55 cycles, the 112 Hz one 56 and the 4 Hz gate 2. It
// skips Finished because fades would leave a dip at each repeat.
Samples MakeEngineLoop() {
    // Every partial makes a whole number of cycles in the loop's half second (all are multiples of 2 Hz) and
    // starts at phase 0, so the last sample runs straight into the first: no click at the seam.
    const int32_t n = SampleRate / 2;
    Samples s(n);
    for (int32_t i = 0; i < n; ++i) {
        float t = TimeOf(i);
        float hum = 0.0f;
        const float weights[] = {1.0f, 0.55f, 0.35f, 0.2f, 0.12f};
        for (int k = 0; k < 5; ++k) hum += weights[k] * std::sin(Pi2 * 110.0f * static_cast<float>(k + 1) * t);
        hum += 0.6f * std::sin(Pi2 * 112.0f * t);                          // beats against the hum twice a second
        float throb = 0.75f + 0.25f * std::sin(Pi2 * 8.0f * t);
        // Opens twice per loop; squaring it below narrows the beeps and softens their edges.
        float gate = 0.5f - 0.5f * std::cos(Pi2 * 4.0f * t);
        float beep = 0.35f * gate * gate * std::sin(Pi2 * 880.0f * t);
        s[i] = hum * throb + beep;
    }
    Normalise(s, 0.6f);
    return s;
}

Samples MakeZap() {
    Samples s(SampleCount(0.28f));
    Oscillator saw, sub;
    LowPass tone;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int32_t>(i));
        // Falls from 1960 Hz towards 160 Hz, passing about 759 Hz after 0.1 s.
        float f = 1800.0f * std::exp(-t * 11.0f) + 160.0f;
        float v = saw.Saw(f) + 0.4f * sub.Sine(f * 0.5f);
        s[i] = tone.Filter(v, 6000.0f * std::exp(-t * 6.0f) + 600.0f, 1.2f) * std::exp(-t * 9.0f);
    }
    return Finished(s, 0.7f);
}

Samples MakeSoftExplosion() {
    Samples s(SampleCount(1.15f));
    Rng rng(401);
    // Each filter remembers its own past samples, so the two bands cannot share one.
    LowPass dull, rumbleFilter;
    Oscillator rumble;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int32_t>(i));
        float noise = rng.Between(-1.0f, 1.0f);
        float body = dull.Filter(noise, 2600.0f * std::exp(-t * 3.2f) + 140.0f, 0.8f);
        float low = rumbleFilter.Filter(noise, 180.0f, 1.0f) * 2.0f + 0.25f * rumble.Sine(58.0f - 20.0f * t);
        // The second factor starts at 0 and reaches about 63% after 4 ms, giving a quick but soft
        // attack; the first is the decay.
        float envelope = std::exp(-t * 3.6f) * (1.0f - std::exp(-t * 250.0f));
        s[i] = (body + low * std::exp(-t * 1.5f)) * envelope;
    }
    return Finished(s, 0.8f, 0.15f);   // the tail dies away rather than stopping
}

Samples MakeMenuClick() {
    Samples s(SampleCount(0.09f));
    Oscillator a, b;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int32_t>(i));
        s[i] = (a.Sine(1320.0f) + 0.3f * b.Sine(2640.0f)) * std::exp(-t * 45.0f);
    }
    return Finished(s, 0.6f);
}

Samples MakeTeleport() {
    Samples s(SampleCount(0.45f));
    Oscillator main, shimmer;
    const float length = 0.45f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int32_t>(i));
        // Climbs by equal ratios from 300 Hz to 1800 Hz, with about 735 Hz at the midpoint, and a
        // 4% vibrato on top.
        float f = 300.0f * std::pow(6.0f, t / length) * (1.0f + 0.04f * std::sin(Pi2 * 30.0f * t));
        float envelope = std::sin(3.14159265f * t / length);
        s[i] = (main.Sine(f) + 0.35f * shimmer.Sine(f * 2.01f)) * envelope;
    }
    return Finished(s, 0.6f);
}

Samples MakeBoink() {
    Samples s(SampleCount(0.22f));
    Oscillator tone, third;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int32_t>(i));
        // Drops from 720 Hz and is within about 23 Hz of 260 after 0.1 s.
        float f = 260.0f + 460.0f * std::exp(-t * 30.0f);
        s[i] = (tone.Sine(f) + 0.25f * third.Sine(f * 3.0f)) * std::exp(-t * 14.0f);
    }
    return Finished(s, 0.7f);
}

Samples MakeWobblyBoink() {
    Samples s(SampleCount(0.42f));
    Oscillator tone, third;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int32_t>(i));
        // The falling pitch, 450 Hz towards 170 Hz, swings 12% either way eleven times a second.
        float f = (170.0f + 280.0f * std::exp(-t * 14.0f)) * (1.0f + 0.12f * std::sin(Pi2 * 11.0f * t));
        s[i] = (tone.Sine(f) + 0.12f * third.Sine(f * 3.0f)) * std::exp(-t * 7.0f);
    }
    return Finished(s, 0.7f);
}
