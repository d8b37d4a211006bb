// An entity's collision box as placed now, and the overlap test two boxes are hit by.
#pragma once

#include "playfield/entity.h"

struct CollisionBox {
    float left;
    float top;
    float right;
    float bottom;
};

// With the draw scale asked of the image registry at the time of the call.
CollisionBox CollisionBoxOf(const Entity& entity);

// Strict comparisons: boxes that only touch do not overlap. All four are made every time (& rather than &&):
// most pairs are far apart in a way no branch predictor guesses, and comparisons have no side effects.
inline bool Overlap(const CollisionBox& a, const CollisionBox& b) {
    return static_cast<bool>(static_cast<int>(a.left < b.right) & static_cast<int>(b.left < a.right) &
                             static_cast<int>(a.top < b.bottom) & static_cast<int>(b.top < a.bottom));
}
