#include "heavy_play.h"

#include <algorithm>

#include "platform/headless/headless.h"

namespace {

constexpr int32_t kSeed = 20240615;
constexpr int32_t kUpdateSeed = 7;
// Ten minutes into the run, as a long fight would be.
constexpr int32_t kStartClock = 600000;
constexpr int32_t kLevel = 10;
constexpr int32_t kScoreAtLevel10 = 9500;
// One record in six is left dead, as hits and the screen's edges leave them, ready to be reused.
constexpr int32_t kDeadEvery = 6;
constexpr int32_t kFinishedBursts = 80;

bool IsEnemy(const EntityRef& entity) { return entity && !entity->dead && entity != gEntityMgr->player; }

bool TouchesAnEnemy(const EntityRef& bullet) {
    return std::any_of(gEntityMgr->entities.begin(), gEntityMgr->entities.end(), [&bullet](const EntityRef& e) {
        return IsEnemy(e) && gEntityMgr->Collide(bullet, e);
    });
}

int32_t IndexIn(const std::vector<EntityRef>& list, const EntityRef& entity) {
    const auto found = std::find(list.begin(), list.end(), entity);
    return entity && found != list.end() ? static_cast<int32_t>(found - list.begin()) : -1;
}

}  // namespace

int32_t HeavyPlay::ClockOfUpdate(int32_t n) { return kStartClock + n * 1000 / 60; }

void HeavyPlay::Build() {
    headless::Reset(Width, Height);
    game.Init();
    headless::RunCreate();
    headless::RunUpdate();   // the title menu's items
    game.state = STATE_LEVEL_SETUP;
    headless::RunUpdate();   // the ship and the background: play begins
    headless::SetClock(kStartClock);
    RandomSeed(kSeed);

    // The level as the score would have brought it.
    gPlayerMgr->AddScore(gPlayerId, kScoreAtLevel10);
    gLevel = kLevel;
    gBotMgr->SetLevel(gLevel);

    PlaceEnemies();
    PlaceBullets();
    PlaceBursts();

    // The ship can fire at once and the spawner is due: the first update does both.
    gEntityMgr->player->lastShot = kStartClock / 10 - 1000;
    gBotMgr->lastSlot = gBotMgr->SpawnSlot(gLevel) - gBotMgr->slotsPerSpawn;
    headless::KeyDown(KeyCodeRight);
    headless::KeyDown(KeyCodeControl);
    Take();
    Restore();
}

// Through the spawner itself, one due slot at a time; each enemy is then moved to somewhere on its way.
void HeavyPlay::PlaceEnemies() {
    const int32_t total = LiveEnemies + LiveEnemies / (kDeadEvery - 1);
    for (int32_t i = 0; i < total; ++i) {
        gBotMgr->lastSlot = gBotMgr->SpawnSlot(gLevel) - gBotMgr->slotsPerSpawn;
        gBotMgr->Update(gLevel);
        const EntityRef enemy = gBotMgr->bots.back().entity;
        if (enemy->canShoot) {
            // A fighter somewhere along its crossing, its next shot due within one delay.
            enemy->x = RandomUpTo(static_cast<float>(Width));
            enemy->lastShot = kStartClock / 10 - static_cast<int32_t>(RandomUpTo(33.0f));
        } else {
            // Well clear of the ship, which stands on the bottom edge.
            enemy->y = RandomUpTo(static_cast<float>(Height) * 0.6f);
        }
    }
    for (int32_t i = 0; i < total; i += kDeadEvery) {
        const EntityRef enemy = gBotMgr->bots[static_cast<size_t>(i)].entity;
        enemy->dead = true;
        gBotMgr->Kill(enemy);
    }
}

// Fired by the ship, then each moved to a place where it touches no enemy yet.
void HeavyPlay::PlaceBullets() {
    const EntityRef ship = gEntityMgr->player;
    const float shipX = ship->x;
    const int32_t total = LiveBullets + LiveBullets / (kDeadEvery - 1);
    for (int32_t i = 0; i < total; ++i) {
        ship->lastShot = -kStartClock;
        gEntityMgr->Fire(ship);
        const EntityRef bullet = gBulletMgr->entities.back();
        do {
            bullet->x = RandomUpTo(static_cast<float>(Width));
            bullet->y = RandomUpTo(static_cast<float>(Height) - 100.0f);
        } while (TouchesAnEnemy(bullet));
    }
    ship->x = shipX;
    for (int32_t i = 0; i < total; i += kDeadEvery) {
        gBulletMgr->entities[static_cast<size_t>(i)]->dead = true;
    }
}

// Finished bursts first (the list keeps them until none is active, and they keep their particles' room), then
// the live ones at different ages. All are started before any finishes, so that none takes another's room.
void HeavyPlay::PlaceBursts() {
    const ImageRef dotsImage = gImageMgr->ByKey("hVirus");
    const ImageRef debrisImage = gImageMgr->ByKey("particle1");
    for (int32_t i = 0; i < kFinishedBursts + LiveBursts; ++i) {
        const bool dots = i % 2 == 0;
        gParticleSysMgr->Add(dots ? 1 : 2, dots ? dotsImage : debrisImage, RandomUpTo(static_cast<float>(Width)),
                             RandomUpTo(static_cast<float>(Height)));
    }
    for (int32_t i = 0; i < kFinishedBursts + LiveBursts; ++i) {
        CParticleSystem& burst = gParticleSysMgr->systems[static_cast<size_t>(i)];
        if (i < kFinishedBursts) {
            do {
                burst.Update();
            } while (burst.AliveCount() > 0);
        } else {
            for (int32_t age = 0; age < 2 * (i - kFinishedBursts); ++age) {
                burst.Update();
            }
        }
    }
    gParticleSysMgr->activeCount = LiveBursts;
}

void HeavyPlay::Take() {
    state_ = game.state;
    level_ = gLevel;
    entities_.clear();
    for (const EntityRef& entity : gEntityMgr->entities) {
        entities_.push_back(*entity);
    }
    player_ = IndexIn(gEntityMgr->entities, gEntityMgr->player);
    bullets_.clear();
    for (const EntityRef& bullet : gBulletMgr->entities) {
        bullets_.push_back(*bullet);
    }
    bots_.clear();
    for (const CBot& bot : gBotMgr->bots) {
        bots_.push_back({IndexIn(gEntityMgr->entities, bot.entity), bot.dead});
    }
    lastSlot_ = gBotMgr->lastSlot;
    bursts_.clear();
    for (const CParticleSystem& system : gParticleSysMgr->systems) {
        bursts_.push_back({system, system.particles.capacity()});
    }
    activeBursts_ = gParticleSysMgr->activeCount;
    players_ = gPlayerMgr->players;
    tiles_ = gBackGroundMgr->tiles;
}

// The same records keep their identity (the ship reference and the bots point at them), only their contents
// are put back; records added since are dropped.
void HeavyPlay::RestoreList(CEntityMgr& manager, const std::vector<Entity>& saved) {
    manager.entities.resize(std::min(manager.entities.size(), saved.size()));
    while (manager.entities.size() < saved.size()) {
        manager.entities.push_back(std::make_shared<Entity>());
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        *manager.entities[i] = saved[i];
    }
}

void HeavyPlay::Restore() {
    game.state = state_;
    gLevel = level_;
    RestoreList(*gEntityMgr, entities_);
    gEntityMgr->player = player_ >= 0 ? gEntityMgr->entities[static_cast<size_t>(player_)] : nullptr;
    RestoreList(*gBulletMgr, bullets_);
    gBotMgr->bots.resize(bots_.size());
    for (size_t i = 0; i < bots_.size(); ++i) {
        CBot& bot = gBotMgr->bots[i];
        bot.entity = bots_[i].entity >= 0 ? gEntityMgr->entities[static_cast<size_t>(bots_[i].entity)] : nullptr;
        bot.dead = bots_[i].dead;
    }
    gBotMgr->lastSlot = lastSlot_;
    std::vector<CParticleSystem>& systems = gParticleSysMgr->systems;
    systems.resize(bursts_.size());
    for (size_t i = 0; i < bursts_.size(); ++i) {
        systems[i] = bursts_[i].system;
        systems[i].particles.reserve(bursts_[i].capacity);
    }
    gParticleSysMgr->activeCount = activeBursts_;
    gPlayerMgr->players = players_;
    gBackGroundMgr->tiles = tiles_;
    headless::SetClock(ClockOfUpdate(0));
    RandomSeed(kUpdateSeed);
    headless::ClearSoundLog();
}

int32_t HeavyPlay::CountLiveEnemies() const {
    return static_cast<int32_t>(std::count_if(gEntityMgr->entities.begin(), gEntityMgr->entities.end(), IsEnemy));
}

int32_t HeavyPlay::CountLiveBullets() const {
    return static_cast<int32_t>(std::count_if(gBulletMgr->entities.begin(), gBulletMgr->entities.end(),
                                              [](const EntityRef& bullet) { return !bullet->dead; }));
}

int32_t HeavyPlay::CountLiveBursts() const {
    return static_cast<int32_t>(std::count_if(gParticleSysMgr->systems.begin(), gParticleSysMgr->systems.end(),
                                              [](const CParticleSystem& system) {
                                                  return std::any_of(system.particles.begin(),
                                                                     system.particles.end(),
                                                                     [](const CParticle& p) { return p.life > 0; });
                                              }));
}
