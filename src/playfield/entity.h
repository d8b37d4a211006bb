// One drawable, movable, collidable thing: a title item, the ship, an enemy or a bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

class Entity {
public:
    float x = 0.0f;
    float y = 0.0f;
    ImageRef image;
    bool dead = false;
    std::string name;
    float colW = 0.0f;
    float colH = 0.0f;
    float colOffX = 0.0f;
    float colOffY = 0.0f;
    float spin = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f;
    float angle = 0.0f;
    bool canShoot = false;
    int32_t lastShot = 0;
    int32_t weaponType = 0;
    int32_t ownerId = 0;
};

// Entities are shared: a manager's list owns them, and the ship reference and the bots refer to them too.
using EntityRef = std::shared_ptr<Entity>;
