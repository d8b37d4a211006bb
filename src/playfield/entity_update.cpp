// Every update's work on an entity list: movement, leaving the screen, touching the ship, firing and hits.
#include <string>

#include "app/globals.h"
#include "playfield/entity_mgr.h"

namespace {

// Names held once, so that firing and hits build no strings as they go.
const std::string kFighterKey = "Ship3GreyFighter1";
const std::string kPlayerBulletName = "playerBullet";
const std::string kEnemyBulletName = "Ship3GreyFighter1Bullet";

void Advance(Entity& entity) {
    if (entity.direction == 0.0f) {
        entity.y -= entity.speed;
    } else if (entity.direction == 90.0f) {
        entity.x += entity.speed;
    } else if (entity.direction == 180.0f) {
        entity.y += entity.speed;
    } else if (entity.direction == 270.0f) {
        entity.x -= entity.speed;
    }
    entity.angle += entity.spin;
}

// Out only when the centre lies more than one whole unscaled picture beyond an edge; on the bound it stays.
bool HasLeftScreen(const Entity& entity) {
    const int32_t w = FrameWidthOf(entity.image);
    const int32_t h = FrameHeightOf(entity.image);
    return entity.x < static_cast<float>(-w) || entity.x > static_cast<float>(ScreenWidth() + w) ||
           entity.y < static_cast<float>(-h) || entity.y > static_cast<float>(ScreenHeight() + h);
}

// The first of the boxes from `from` on that overlaps `box`, or `count` if none does: a plain scan over the
// boxes alone, which is most of the work of a busy screen. Whole blocks are tested first without stopping
// early, which lets the compiler test several boxes at once; the block that holds an overlap is then searched
// box by box.
size_t NextOverlap(const CollisionBox* boxes, size_t count, size_t from, const CollisionBox& box) {
    constexpr size_t Block = 16;
    size_t i = from;
    for (; i + Block <= count; i += Block) {
        int any = 0;
        for (size_t k = 0; k < Block; ++k) {
            any |= static_cast<int>(Overlap(box, boxes[i + k]));
        }
        if (any != 0) {
            break;
        }
    }
    for (; i < count; ++i) {
        if (Overlap(box, boxes[i])) {
            return i;
        }
    }
    return count;
}

// What an entity is and is worth by its picture. One whose picture is absent is known by its name (for every
// enemy, its picture's key) and worth nothing: the registry's answer for an absent picture belongs to another entry.
const std::string& KeyOf(const Entity& entity) {
    return entity.image ? gImageMgr->KeyOf(entity.image) : entity.name;
}
int32_t PointsOf(const Entity& entity) { return entity.image ? gImageMgr->PointsOf(entity.image) : 0; }

}  // namespace

void CEntityMgr::Update() {
    // Firing only ever adds to the bullet list, so this pass sees exactly the entities it began with.
    const size_t count = entities.size();
    for (size_t i = 0; i < count; ++i) {
        const EntityRef entity = entities[i];
        if (entity->dead) {
            continue;
        }
        Advance(*entity);

        const bool left = HasLeftScreen(*entity);
        if (left) {
            entity->dead = true;
            if (KeyOf(*entity) == kFighterKey) {
                // All fighters share one engine channel: the first to go silences every one of them.
                gSoundMgr->Stop("ship3");
            }
            if (player) {
                // Half the points, truncated: an enemy worth 15 costs 7.
                const float points = static_cast<float>(PointsOf(*entity));
                gPlayerMgr->SubtractScore(gPlayerId, static_cast<int32_t>(points * 0.5f));
            }
        }

        if (entity != player && !left && player && Collide(entity, player)) {
            // The enemy that touched the ship flies on unharmed; the play state plays the explosion.
            gParticleSysMgr->Add(1, player->image, player->x, player->y);
            player->dead = true;
            player.reset();
        }

        // Even an entity that has just left the screen fires once more: its bullet starts beyond the edge.
        if (entity->canShoot) {
            Fire(entity);
        }
    }
}

void CEntityMgr::Fire(const EntityRef& shooter) {
    if (!shooter) {
        return;
    }
    int32_t delay = gWeaponTypeMgr->FireDelay(shooter->weaponType) + 3 - 3 * gLevel;
    if (delay < 10) {
        delay = 10;
    }
    const int32_t now = ElapsedMilliseconds() / 10;
    if (now - shooter->lastShot < delay) {
        return;
    }
    shooter->lastShot = ElapsedMilliseconds() / 10;

    if (shooter->ownerId == gPlayerId) {
        const EntityRef bullet =
            gBulletMgr->Add(gImageMgr->ByKey("bullet4"), kPlayerBulletName, shooter->x, shooter->y);
        bullet->speed = 8.0f;
        bullet->direction = 0.0f;
        bullet->ownerId = shooter->ownerId;
        return;
    }

    const EntityRef bullet = gBulletMgr->Add(gImageMgr->ByKey("Bullet5"), kEnemyBulletName, shooter->x, shooter->y);
    bullet->direction = 180.0f;
    bullet->angle = RandomBetween(0.0f, 360.0f);
    bullet->spin = RandomBetween(-4.0f, 5.0f);
    bullet->speed = static_cast<float>(gLevel + 6);
    bullet->ownerId = shooter->ownerId;
    gSoundMgr->Play("ship3shoot", false);
}

void CEntityMgr::CheckHits(const std::vector<EntityRef>& projectiles) {
    // Nothing a hit does moves an entity, changes its picture or a picture's scale, so each box is worked out
    // once here instead of once per pair; the dead flags, which hits do change, are read as the pairs come.
    // The tests of a pair have no side effects, so their order cannot show in what a hit does; what matters is
    // that the cheap ones come first, and with the boxes side by side in one array the box test is the cheap
    // one, while the owner and the dead flag are read only for the few pairs whose boxes overlap.
    hitBoxes_.clear();
    for (const EntityRef& entity : entities) {
        hitBoxes_.push_back(CollisionBoxOf(*entity));
    }
    for (const EntityRef& projectile : projectiles) {
        // A dead projectile hits nothing, and one that hits is dead: after its hit the rest of the list is
        // left alone.
        if (projectile->dead || !projectile->image) {
            continue;
        }
        const CollisionBox projectileBox = CollisionBoxOf(*projectile);
        const size_t count = hitBoxes_.size();
        for (size_t i = NextOverlap(hitBoxes_.data(), count, 0, projectileBox); i < count;
             i = NextOverlap(hitBoxes_.data(), count, i + 1, projectileBox)) {
            const EntityRef& entity = entities[i];
            // An entity without a picture is never hit, as in Collide.
            if (!entity->image || entity->ownerId == projectile->ownerId || entity->dead) {
                continue;
            }
            projectile->dead = true;
            entity->dead = true;
            gBotMgr->Kill(entity);

            const std::string& key = KeyOf(*entity);
            if (key == kFighterKey) {
                gSoundMgr->Stop("ship3");
                gSoundMgr->Play("ship3Exp", false);
            }
            if (key == "asteroid1" || key == "meteoroid1") {
                gSoundMgr->Play("asteroidExp", false);
                // The debris picture is drawn before the burst draws its own numbers.
                const int32_t debris = static_cast<int32_t>(RandomBetween(1.0f, 3.0f));
                const ImageRef debrisImage = gImageMgr->ByKey(debris == 1 ? "particle1" : "particle2");
                gParticleSysMgr->Add(2, debrisImage, entity->x, entity->y);
            } else {
                gSoundMgr->Play(key == "windowsCircle" ? "windowsExp" : "asteroidExp", false);
                gParticleSysMgr->Add(1, entity->image, entity->x, entity->y);
            }

            if (projectile->ownerId == gPlayerId) {
                gPlayerMgr->AddScore(gPlayerId, PointsOf(*entity));
            }
            if (entity->ownerId == gPlayerId && player) {
                player->dead = true;
                player.reset();
            }
            break;
        }
    }
}
