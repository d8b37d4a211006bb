#include "playfield/weapon_type_mgr.h"

namespace {

constexpr int32_t kDelayOfUnknownType = 10;

// Base fire delays in hundredths of a second, in the order that gives them the ids 1 to 5.
constexpr int32_t kWeaponTable[] = {
    0,    // 1 Fists
    0,    // 2 Sword
    0,    // 3 Axe
    40,   // 4 PlayerLaser: the player's ship
    60,   // 5 Ship3Laser: the fighter
};

}  // namespace

CWeaponTypeMgr& CWeaponTypeMgr::Init() {
    idCounter = 0;
    for (int32_t delay : kWeaponTable) {
        Add(0, delay);
    }
    return *this;
}

// The counter goes up on every add, also when an id is given, so it always equals the number of types.
void CWeaponTypeMgr::Add(int32_t id, int32_t delay) {
    idCounter = idCounter + 1;
    TWeaponTypeData type;
    type.id = id != 0 ? id : idCounter;
    type.delay = delay;
    types.push_back(type);
}

// Every type is visited, so of two types with the same id the later one wins.
int32_t CWeaponTypeMgr::FireDelay(int32_t id) const {
    int32_t delay = kDelayOfUnknownType;
    for (const TWeaponTypeData& type : types) {
        if (type.id == id) {
            delay = type.delay;
        }
    }
    return delay;
}
