// Particle bursts: sprays of coloured dots (type 1) or of spinning, shrinking picture debris (type 2).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

class CParticle {
public:
    CParticle& Init(const std::array<float, 3>& newColor, int32_t newLife, float newX, float newY, float newDx,
                    float newDy, float newScale);

    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    std::array<float, 3> color{0.0f, 0.0f, 0.0f};
    int32_t life = 0;
    float scale = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    // Scale lost per update, 1 / (life + 1) for debris: a life of 49 ends at 0.02, so the scale
    // stays above 0.
    float shrink = 0.0f;
};

class CParticleSystem {
public:
    CParticleSystem& Init(int32_t newCount, const ImageRef& newImage, int32_t newType, float newX, float newY);
    // Appends to particles without emptying it first; an unknown type adds none.
    void Spawn();
    void Update();
    int32_t AliveCount() const;
    void Render() const;

    int32_t count = 0;
    float x = 0.0f;
    float y = 0.0f;
    ImageRef image;
    int32_t type = 0;
    std::vector<CParticle> particles;
    // Counted before ageing, so a burst whose last particles expire in this update still counts as
    // active until the next.
    int32_t aliveCount = 0;
};

class CParticleSysMgr {
public:
    void Add(int32_t type, const ImageRef& image, float x, float y);
    void Update();
    int32_t ActiveCount() const;
    void Render() const;

    std::vector<CParticleSystem> systems;
    // Refreshed only by Update, so a burst just added is not counted until then.
    int32_t activeCount = 0;
};
