// The enemy spawner: one enemy at the start of every second spawn slot, and a bot record for each.
#pragma once

#include <cstdint>
#include <vector>

#include "playfield/entity.h"

class CBot {
public:
    EntityRef entity;
    bool dead = false;
};

class CBotMgr {
public:
    CBotMgr& Init();
    int32_t SpawnSlot(int32_t level) const;
    void SetLevel(int32_t level);
    void Update(int32_t level);
    void Kill(const EntityRef& entity);
    CBot* FindFree();

    int32_t lastSlot = 0;
    int32_t slotsPerSpawn = 0;
    std::vector<CBot> bots;
};
