// A heavy moment of play, the same on every run: level 10 at 1920 x 1080 on the headless backend, 200 live enemies
// each with its bot, 100 live bullets, 10 live particle bursts, the ship moving right and firing. It is built with
// the game's own application and managers, and also holds what a long fight leaves behind: dead enemies and
// bullets waiting to be reused and finished bursts still in the list. Restore puts every record back as it was
// built, so that the same updates can be run from it again and again.
#pragma once

#include <cstdint>
#include <vector>

#include "app/globals.h"
#include "app/tamberlinox.h"

class HeavyPlay {
public:
    static constexpr int32_t Width = 1920;
    static constexpr int32_t Height = 1080;
    static constexpr int32_t LiveEnemies = 200;
    static constexpr int32_t LiveBullets = 100;
    static constexpr int32_t LiveBursts = 10;

    void Build();
    // Back to the moment Build made, clock and random generator included, without dropping any capacity.
    void Restore();
    // The clock of the n-th update after the moment (n from 0), at 60 updates per second.
    static int32_t ClockOfUpdate(int32_t n);

    int32_t CountLiveEnemies() const;
    int32_t CountLiveBullets() const;
    int32_t CountLiveBursts() const;

    Tamberlinox game;

private:
    struct BurstRecord {
        CParticleSystem system;
        size_t capacity;
    };
    struct BotRecord {
        int32_t entity;   // the index in the main list, or -1
        bool dead;
    };

    void PlaceEnemies();
    void PlaceBullets();
    void PlaceBursts();
    void Take();

    static void RestoreList(CEntityMgr& manager, const std::vector<Entity>& saved);

    int32_t state_ = 0;
    int32_t level_ = 0;
    std::vector<Entity> entities_;
    int32_t player_ = -1;
    std::vector<Entity> bullets_;
    std::vector<BotRecord> bots_;
    int32_t lastSlot_ = 0;
    std::vector<BurstRecord> bursts_;
    int32_t activeBursts_ = 0;
    std::vector<CPlayer> players_;
    TileGrid tiles_;
};
