// The weapon types: an id and a base fire delay in hundredths of a second each.
#pragma once

#include <cstdint>
#include <vector>

class TWeaponTypeData {
public:
    int32_t id = 0;
    int32_t delay = 0;
};

class CWeaponTypeMgr {
public:
    CWeaponTypeMgr& Init();
    void Add(int32_t id, int32_t delay);
    int32_t FireDelay(int32_t id) const;

    int32_t idCounter = 0;
    std::vector<TWeaponTypeData> types;
};
