/*
 * Builds germs from simple solids by handing Relief::Add small functions that answer, for a pixel
 * centre, how far it lies from the edge, how high the surface stands and its colour. Balls and
 * spikes share one height scale, so the relief's height comparison alone settles which part is in
 * front.
 */
#include "germ_parts.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

Rgb Mottle(Rgb dark, Rgb light, float x, float y, float size, uint32_t seed) {
    return Mix(dark, light, SmoothStep(0.2f, 0.8f, Fractal(x / size, y / size, seed, 4)));
}

void AddBall(Relief& relief, const Ball& ball, const std::function<Rgb(float x, float y, float depth)>& paint,
             float roughness, uint32_t seed) {
    relief.Add(Around(ball.cx, ball.cy, ball.radius), [=](float x, float y) {
        Dome d = Ellipse(x, y, ball.cx, ball.cy, ball.radius, ball.radius, 0.0f, 1.0f);
        // The noise is centred on zero, so bumps rise or sink by at most half of `roughness`,
        // scaled by the depth at that point.
        float bumps = (Fractal(x / 14.0f, y / 14.0f, seed, 3) - 0.5f) * roughness;
        return Surface{d.distance, ball.radius + d.height + bumps * d.depth, paint(x, y, d.depth)};
    });
}

void AddSpike(Relief& relief, const Ball& ball, Vec3 direction, const Spike& spike) {
    Vec3 v = Normalised(direction);
    // The stalk starts inside the ball, at 0.8 of its radius. With radius 100, length 20 and
    // direction (0, 0, 1) the knob's centre stands at 220, above the ball's top at 200; with z =
    // -1 it is at -20, behind the ball.
    float r0 = ball.radius * 0.8f, r1 = ball.radius + spike.length;
    Point a{ball.cx + v.x * r0, ball.cy + v.y * r0}, b{ball.cx + v.x * r1, ball.cy + v.y * r1};
    float za = ball.radius + v.z * r0, zb = ball.radius + v.z * r1;
    float reach = spike.length + ball.radius * 0.2f + spike.knobRadius * 2.0f;
    Box box{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
            std::max(a.y, b.y) + reach};
    relief.Add(box, [=](float x, float y) {
        Dome d = Capsule(x, y, a, b, spike.stalkRadius * 1.5f, spike.stalkRadius, 1.0f);
        return Surface{d.distance, za + (zb - za) * d.along + d.height, spike.stalk};
    }, 1.5f);
    relief.Add(Around(b.x, b.y, spike.knobRadius), [=](float x, float y) {
        Dome d = Ellipse(x, y, b.x, b.y, spike.knobRadius, spike.knobRadius, 0.0f, 1.0f);
        float h = d.height;
        // A cup lowers the middle by up to 0.9 of the knob's radius.
        if (spike.cupped) h -= 0.9f * spike.knobRadius * SmoothStep(0.35f, 0.75f, d.depth);
        Rgb c = spike.cupped ? Mix(spike.knob, spike.stalk, SmoothStep(0.45f, 0.8f, d.depth)) : spike.knob;
        return Surface{d.distance, zb + h, c, spike.knobGlow};
    }, 1.5f);
}
