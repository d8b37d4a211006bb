/*
 * Turns an entity's pivot position into box edges; only the pivot is scaled here, as Add already
 * scaled offsets and size.
 */
#include "playfield/collision_box.h"

#include "app/globals.h"

CollisionBox CollisionBoxOf(const Entity& entity) {
    const float s = gImageMgr->ScaleOf(entity.image);
    const float left = (entity.x - PivotXOf(entity.image) * s) + entity.colOffX;
    const float top = (entity.y - PivotYOf(entity.image) * s) + entity.colOffY;
    return {left, top, left + entity.colW, top + entity.colH};
}
