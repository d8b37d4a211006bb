#include "playfield/bot_mgr.h"

#include <string>

#include "app/globals.h"

namespace {

// The enemy kinds, drawn 1 to 11. Each names its picture, and that key is also the enemy's name, by which
// hits pick its explosion. Held as texts once, so that a spawn builds none.
const std::string kEnemyKinds[] = {
    "meteoroid1",         // 1
    "asteroid1",          // 2
    "vesta",              // 3
    "hVirus",             // 4
    "opensuseLg",         // 5
    "redHat",             // 6
    "sccm",               // 7
    "windowsCircle",      // 8
    "missle1",            // 9
    "Ship3GreyFighter1",  // 10: the fighter
    "bactVirusGrn",       // 11
};

const std::string kFighterKey = "Ship3GreyFighter1";

}  // namespace

CBotMgr& CBotMgr::Init() {
    slotsPerSpawn = 2;
    // Whole seconds, not a slot number: the first game's first enemy comes as soon as play starts.
    lastSlot = ElapsedMilliseconds() / 1000;
    return *this;
}

int32_t CBotMgr::SpawnSlot(int32_t level) const {
    // Single precision throughout, the two products in this order: at level 4 a slot is 664.99994 ms.
    const float slotLength = (static_cast<float>(11 - level) * 0.095f) * 1000.0f;
    return static_cast<int32_t>(static_cast<float>(ElapsedMilliseconds()) / slotLength);
}

void CBotMgr::SetLevel(int32_t level) { lastSlot = SpawnSlot(level); }

void CBotMgr::Update(int32_t level) {
    if (SpawnSlot(level) - lastSlot < slotsPerSpawn) {
        return;
    }

    // The order of the random draws is part of the game: x, kind, speed, then spin and angle or the fighter's y.
    const int32_t x = static_cast<int32_t>(RandomUpTo(static_cast<float>(ScreenWidth())));
    lastSlot = SpawnSlot(level);
    const int32_t kind = static_cast<int32_t>(AbsoluteValue(RandomBetween(1.0f, 12.0f)));
    const std::string& key = kEnemyKinds[kind - 1];

    CBot* bot = FindFree();
    if (bot == nullptr) {
        bots.emplace_back();
        bot = &bots.back();
    }
    EntityRef entity = gEntityMgr->Add(gImageMgr->ByKey(key), key, static_cast<float>(x), -50.0f);
    bot->entity = entity;
    bot->dead = false;

    entity->direction = 180.0f;
    entity->speed = RandomBetween(0.5f, static_cast<float>(level) * 0.75f + 4.0f);
    if (key != kFighterKey) {
        entity->spin = RandomBetween(-4.0f, 5.0f);
        entity->angle = RandomBetween(0.0f, 360.0f);
        return;
    }

    // The fighter crosses the top of the screen from beyond its left edge; the x drawn above is discarded.
    entity->spin = 0.0f;
    entity->direction = 90.0f;
    entity->angle = 180.0f;
    entity->x = -50.0f;
    const float pivotY = PivotYOf(entity->image);
    entity->y = RandomBetween(pivotY, static_cast<float>(level * 10) + pivotY);
    entity->canShoot = true;
    entity->weaponType = 5;
    // Whole seconds while the fire gate counts hundredths, so the first shot is never held back.
    entity->lastShot = ElapsedMilliseconds() / 1000;
    gSoundMgr->Play("ship3", true);
}

void CBotMgr::Kill(const EntityRef& entity) {
    for (CBot& bot : bots) {
        if (bot.entity.get() == entity.get()) {
            bot.dead = true;
            bot.entity.reset();
            return;
        }
    }
}

CBot* CBotMgr::FindFree() {
    for (CBot& bot : bots) {
        if (bot.dead) {
            return &bot;
        }
    }
    return nullptr;
}
