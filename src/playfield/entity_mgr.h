// A list of entities: handing them out (dead ones reused first), naming the one under a point, moving the ship,
// collision, drawing, and every update's movement, firing and hits.
#pragma once

#include <string>
#include <vector>

#include "playfield/collision_box.h"
#include "playfield/entity.h"

class CEntityMgr {
public:
    // entity_mgr.cpp
    EntityRef FindFree() const;
    EntityRef Add(const ImageRef& image, const std::string& name, float x, float y);
    std::string NameAt(float x, float y) const;
    void Clear();
    void Move(const EntityRef& entity, bool doMove, float angle, float step) const;
    bool Collide(const EntityRef& a, const EntityRef& b) const;
    void Render() const;

    // entity_update.cpp
    void Update();
    void Fire(const EntityRef& shooter);
    void CheckHits(const std::vector<EntityRef>& projectiles);

    std::vector<EntityRef> entities;
    EntityRef player;

private:
    // CheckHits' boxes of this list's entities, kept so that working them out allocates nothing once it has
    // room for the list.
    std::vector<CollisionBox> hitBoxes_;
};
