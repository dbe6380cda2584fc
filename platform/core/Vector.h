/*
 * Small value types for positions, rectangles and colours, with exact member-by-member equality
 * and no tolerance for rounding.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vector2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
};

struct Vector3 {
    // Zero by default, so Vector3{} is the origin that SetPosition uses for an object without a
    // parent.
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector2 XY() const { return {x, y}; }
};

// A rectangle in reference-screen pixels (1920x1080, y down): top-left and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(Vector2 p) const {
        // All four edges count as inside: with x 100 and width 50, both 100 and 150 match, so a
        // point on a shared border lies in both rectangles.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Colour with straight alpha, each channel 0..1.
struct Color {
    // The default is opaque white.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
