// Geometry of the shapes the pictures are built from: each answers, for one point, how far it is from the
// outline, how high the surface stands there and how deep inside it lies.
#pragma once

#include <array>
#include <vector>

struct Point {
    float x, y;
};

struct Dome {
    float distance;   // signed, pixels, negative inside
    float height;     // pixels
    float depth;      // 0 at the outline to 1 at the middle
    float along = 0.0f;   // capsules: 0 at the first end to 1 at the second
};

// An ellipse turned by `angle` radians, domed: `bulge` 1 is a half ellipsoid as high as its smaller radius.
Dome Ellipse(float x, float y, float cx, float cy, float rx, float ry, float angle, float bulge);
// A rounded rod from a to b whose radius runs from ra to rb, domed like a tube.
Dome Capsule(float x, float y, Point a, Point b, float ra, float rb, float bulge);
// A flat-topped polygon whose edges slope down over `bevel` pixels; the top stands `top` pixels high.
Dome Plate(float x, float y, const std::vector<Point>& polygon, float bevel, float top);

struct Vec3 {
    float x, y, z;
};
Vec3 Normalised(Vec3 v);
// Turns about x, then y, then z (radians).
Vec3 Rotated(Vec3 v, float ax, float ay, float az);
// `count` directions spread evenly over a sphere.
std::vector<Vec3> SphereDirections(int count);
// The twelve corners of an icosahedron with circumradius 1, and its twenty faces as corner indices.
std::array<Vec3, 12> IcosahedronCorners();
std::array<std::array<int, 3>, 20> IcosahedronFaces();
