#include "playfield/entity_mgr.h"

#include "app/globals.h"
#include "playfield/collision_box.h"

EntityRef CEntityMgr::FindFree() const {
    for (const EntityRef& entity : entities) {
        if (entity->dead) {
            return entity;
        }
    }
    return nullptr;
}

// A dead entity is reused where it stands, even while a bot still refers to it; only when none is dead does
// the list grow, by one.
EntityRef CEntityMgr::Add(const ImageRef& image, const std::string& name, float x, float y) {
    EntityRef entity = FindFree();
    if (!entity) {
        entity = std::make_shared<Entity>();
        entities.push_back(entity);
    }
    entity->x = x;
    entity->y = y;
    entity->image = image;
    entity->name = name;

    // 80 % of the scaled picture, centred in it. An absent picture measures 0 x 0, so its box is empty.
    const float w = static_cast<float>(FrameWidthOf(image));
    const float h = static_cast<float>(FrameHeightOf(image));
    const float s = gImageMgr->ScaleOf(image);
    entity->colW = w * s * 0.8f;
    entity->colH = h * s * 0.8f;
    entity->colOffX = (w * s - entity->colW) * 0.5f;
    entity->colOffY = (h * s - entity->colH) * 0.5f;

    entity->dead = false;
    entity->canShoot = false;
    entity->spin = 0.0f;
    entity->speed = 0.0f;
    entity->direction = 0.0f;
    entity->angle = 0.0f;
    entity->lastShot = 0;
    entity->weaponType = 0;
    entity->ownerId = 0;
    return entity;
}

// The picture as loaded, unscaled and unturned, edges included; dead entities count too. An entity without a
// picture is never clicked.
std::string CEntityMgr::NameAt(float x, float y) const {
    for (const EntityRef& entity : entities) {
        if (!entity->image) {
            continue;
        }
        const float left = entity->x - PivotXOf(entity->image);
        const float top = entity->y - PivotYOf(entity->image);
        const float right = left + static_cast<float>(FrameWidthOf(entity->image));
        const float bottom = top + static_cast<float>(FrameHeightOf(entity->image));
        if (left <= x && x <= right && top <= y && y <= bottom) {
            return entity->name;
        }
    }
    return "";
}

// The ship and the bots may still hold dropped entities; they live on through those references alone.
void CEntityMgr::Clear() { entities.clear(); }

// The edge is tested before the step and the step is never shortened, so the ship may end up to one step
// past the edge, where it stops.
void CEntityMgr::Move(const EntityRef& entity, bool doMove, float angle, float step) const {
    if (!entity || !doMove) {
        return;
    }
    if (angle == 270.0f) {
        if (entity->x > 0.0f) {
            entity->x = entity->x - step;
        }
    } else if (angle == 90.0f) {
        if (entity->x < static_cast<float>(ScreenWidth())) {
            entity->x = entity->x + step;
        }
    }
}

// Boxes that only touch do not collide. An entity without a picture is never hit (its empty box would
// otherwise count inside another box).
bool CEntityMgr::Collide(const EntityRef& a, const EntityRef& b) const {
    if (!a || !b || !a->image || !b->image) {
        return false;
    }
    return Overlap(CollisionBoxOf(*a), CollisionBoxOf(*b));
}

// Later entities are drawn over earlier ones; the framework draws nothing for an absent picture.
void CEntityMgr::Render() const {
    for (const EntityRef& entity : entities) {
        if (!entity->dead) {
            const float s = gImageMgr->ScaleOf(entity->image);
            DrawImageTransformed(entity->image, entity->x, entity->y, entity->angle, s, s, 0);
        }
    }
}
