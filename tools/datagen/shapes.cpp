/*
 * Works out plain geometry for one point at a time: three functions return a signed distance to an
 * outline, the surface height there and a 0 to 1 depth, while the rest make unit vectors,
 * rotations and an icosahedron. The capsule and the polygon share one step, projecting the point
 * onto a segment and clamping to its ends. Nothing is kept between calls, so points may come in
 * any order.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

Dome Ellipse(float x, float y, float cx, float cy, float rx, float ry, float angle, float bulge) {
    float c = std::cos(angle), s = std::sin(angle);
    float dx = x - cx, dy = y - cy;
    // Undoes the turn and divides by the radii, so the outline becomes the circle q = 1; neither
    // radius may be zero.
    float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
    float q = std::sqrt(u * u + v * v);
    float small = std::min(rx, ry);
    float distance;
    // At the centre the formula below would be 0 / 0.
    if (q < 1e-5f) {
        distance = -small;
    } else {
        // The first-order distance: (q - 1) over the length of q's gradient.
        float gu = u / rx, gv = v / ry;
        // Exact for a circle: with both radii 10 and a point 5 from the centre, q is 0.5 and the
        // root 0.05, giving -5.
        distance = (q - 1.0f) * q / std::sqrt(gu * gu + gv * gv);
    }
    float inside = std::max(0.0f, 1.0f - q * q);
    return {distance, bulge * small * std::sqrt(inside), std::max(0.0f, 1.0f - q)};
}

Dome Capsule(float x, float y, Point a, Point b, float ra, float rb, float bulge) {
    float ex = b.x - a.x, ey = b.y - a.y;
    float len2 = ex * ex + ey * ey;
    // Two equal ends leave t at 0, which draws a disc of radius ra around a.
    float t = len2 > 0.0f ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f) : 0.0f;
    float px = a.x + ex * t - x, py = a.y + ey * t - y;
    float d = std::sqrt(px * px + py * py);
    float r = ra + (rb - ra) * t;
    float inside = std::max(0.0f, r * r - d * d);
    return {d - r, bulge * std::sqrt(inside), r > 0.0f ? std::max(0.0f, 1.0f - d / r) : 0.0f, t};
}

Dome Plate(float x, float y, const std::vector<Point>& polygon, float bevel, float top) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Point a = polygon[j], b = polygon[i];
        float ex = b.x - a.x, ey = b.y - a.y;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0.0f ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float px = a.x + ex * t - x, py = a.y + ey * t - y;
        best = std::min(best, px * px + py * py);
        // Each edge crossed to the right of the point flips the answer. Since the ends lie on
        // different sides of y, ey cannot be zero here.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    float d = std::sqrt(best);
    float distance = inside ? -d : d;
    float rise = std::clamp(-distance / bevel, 0.0f, 1.0f);
    float h = top * std::sqrt(rise * (2.0f - rise));   // a rounded shoulder
    return {distance, h, rise};
}

Vec3 Normalised(Vec3 v) {
    float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

Vec3 Rotated(Vec3 v, float ax, float ay, float az) {
    float c = std::cos(ax), s = std::sin(ax);
    v = {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
    c = std::cos(ay);
    s = std::sin(ay);
    v = {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
    c = std::cos(az);
    s = std::sin(az);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

std::vector<Vec3> SphereDirections(int count) {
    std::vector<Vec3> out;
    const float golden = 2.39996323f;
    for (int i = 0; i < count; ++i) {
        // Takes the middle of equal slices in z, which hold equal areas of the sphere: 4
        // directions give 0.75, 0.25, -0.25 and -0.75.
        float z = 1.0f - (2.0f * static_cast<float>(i) + 1.0f) / static_cast<float>(count);
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        float a = golden * static_cast<float>(i);
        out.push_back({r * std::cos(a), r * std::sin(a), z});
    }
    return out;
}

std::array<Vec3, 12> IcosahedronCorners() {
    const float p = 1.61803399f;
    std::array<Vec3, 12> v = {{{-1, p, 0}, {1, p, 0}, {-1, -p, 0}, {1, -p, 0},
                               {0, -1, p}, {0, 1, p}, {0, -1, -p}, {0, 1, -p},
                               {p, 0, -1}, {p, 0, 1}, {-p, 0, -1}, {-p, 0, 1}}};
    for (Vec3& c : v) c = Normalised(c);
    return v;
}

// The numbers index the array of IcosahedronCorners, so reordering the corners means renumbering
// these.
std::array<std::array<int, 3>, 20> IcosahedronFaces() {
    return {{{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
             {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}}};
}
