#include "playfield/particles.h"

#include <algorithm>

namespace {

constexpr int32_t TYPE_DOTS = 1;
constexpr int32_t TYPE_DEBRIS = 2;

constexpr std::array<float, 3> DOTS_COLOR{196.0f, 223.0f, 168.0f};
constexpr std::array<float, 3> DEBRIS_COLOR{255.0f, 255.0f, 255.0f};

// The most particles a burst has: dots draw their count from 50 up to 100.
constexpr int32_t LARGEST_BURST = 100;

}  // namespace

CParticle& CParticle::Init(const std::array<float, 3>& newColor, int32_t newLife, float newX, float newY, float newDx,
                           float newDy, float newScale) {
    x = newX;
    y = newY;
    dx = newDx;
    dy = newDy;
    life = newLife;
    scale = newScale;
    color = newColor;
    angle = 0.0f;
    spin = 0.0f;
    shrink = 0.0f;
    return *this;
}

CParticleSystem& CParticleSystem::Init(int32_t newCount, const ImageRef& newImage, int32_t newType, float newX,
                                       float newY) {
    count = newCount;
    image = newImage;
    type = newType;
    x = newX;
    y = newY;
    Spawn();
    return *this;
}

void CParticleSystem::Spawn() {
    if (type != TYPE_DOTS && type != TYPE_DEBRIS) {
        return;
    }
    const std::array<float, 3>& color = type == TYPE_DOTS ? DOTS_COLOR : DEBRIS_COLOR;
    // Room for the largest burst whatever this one's count, so that any finished burst's room fits any new one.
    particles.reserve(static_cast<size_t>(std::max(count, LARGEST_BURST)));
    for (int32_t i = 0; i < count; i++) {
        // The order of the draws is part of the game's behaviour: life, then dy before dx, then angle and spin.
        // The velocity ranges run -2 to 3 on purpose: a burst drifts a little to the right and downward.
        const int32_t life = static_cast<int32_t>(RandomBetween(20.0f, 100.0f));
        const float dy = RandomBetween(-2.0f, 3.0f);
        const float dx = RandomBetween(-2.0f, 3.0f);
        CParticle particle;
        particle.Init(color, life, x, y, dx, dy, 1.0f);
        if (type == TYPE_DEBRIS) {
            particle.angle = RandomBetween(0.0f, 360.0f);
            particle.spin = RandomBetween(-4.0f, 5.0f);
            particle.shrink = 1.0f / static_cast<float>(life + 1);
        }
        particles.push_back(particle);
    }
}

void CParticleSystem::Update() {
    aliveCount = 0;
    for (CParticle& particle : particles) {
        if (particle.life <= 0) {
            continue;
        }
        aliveCount += 1;
        particle.life -= 1;
        particle.x += particle.dx;
        particle.y += particle.dy;
        particle.angle += particle.spin;
        particle.scale -= particle.shrink;
    }
    if (aliveCount == 0) {
        particles.clear();
    }
}

int32_t CParticleSystem::AliveCount() const { return aliveCount; }

void CParticleSystem::Render() const {
    for (const CParticle& particle : particles) {
        if (particle.life <= 0) {
            continue;
        }
        if (type == TYPE_DOTS) {
            // Each dot puts the colour back, so whatever is drawn after a burst is not tinted.
            const std::array<float, 3> saved = GetDrawColor();
            SetDrawColor(particle.color[0], particle.color[1], particle.color[2]);
            FillRectangle(particle.x, particle.y, 2.0f, 2.0f);
            SetDrawColor(saved[0], saved[1], saved[2]);
        } else if (type == TYPE_DEBRIS) {
            // An absent picture draws nothing here (the framework skips a null image), but the debris still
            // ages, so a burst of it ends like any other.
            DrawImageTransformed(image, particle.x, particle.y, particle.angle, particle.scale, particle.scale, 0);
        }
    }
}

void CParticleSysMgr::Add(int32_t type, const ImageRef& image, float x, float y) {
    // The count is drawn before any of the burst's particles.
    const int32_t count = type == TYPE_DOTS ? static_cast<int32_t>(RandomBetween(50.0f, 101.0f))
                                            : static_cast<int32_t>(RandomBetween(20.0f, 50.0f));
    // A finished burst keeps the room its particles took, and shows and counts nothing with it: the new burst
    // takes that room over where it is large enough, so that a long fight does not ask for memory at every hit.
    std::vector<CParticle> room;
    for (CParticleSystem& system : systems) {
        if (system.particles.empty() && system.particles.capacity() >= static_cast<size_t>(count)) {
            room.swap(system.particles);
            break;
        }
    }
    CParticleSystem& added = systems.emplace_back();
    added.particles.swap(room);
    added.Init(count, image, type, x, y);
}

void CParticleSysMgr::Update() {
    activeCount = 0;
    for (CParticleSystem& system : systems) {
        system.Update();
        if (system.AliveCount() > 0) {
            activeCount += 1;
        }
    }
    // Finished bursts are not dropped one by one: the list goes as a whole once none is active.
    if (activeCount == 0) {
        systems.clear();
    }
}

int32_t CParticleSysMgr::ActiveCount() const { return activeCount; }

void CParticleSysMgr::Render() const {
    for (const CParticleSystem& system : systems) {
        system.Render();
    }
}
