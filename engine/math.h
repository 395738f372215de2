// Vectors, colours, quaternions and matrices for the whole game, plus the scalar helpers
// gameplay code leans on (clamp, repeat, delta angle, smooth damp).
// Conventions: left-handed, Y up, Z forward; angles in degrees at the API; matrices are
// column-major with column vectors (m * v).
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Length at or below which the Normalized methods give up dividing and return a fallback: zero for
// vectors, identity for quaternions.
inline constexpr float kEpsilon = 1e-5f;

// ---------------------------------------------------------------------------------------
// Scalars
// ---------------------------------------------------------------------------------------
namespace mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Stays between a and b whatever t is: from 10 to 20, t = 1.5 gives 20.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Extrapolates when t leaves 0..1: from 10 to 20, t = 1.5 gives 25.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    // floor rounds towards minus infinity, so negative input wraps upwards: t = -30 with length
    // 360 gives -30 + 360 = 330. The length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, above 180, so it
    // becomes -20. Exactly opposite angles give +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself, not a sum, lets callers compare with it exactly once it is
    // reached. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, with a floor of about 9.5e-7 that
    // takes over for small values. So 1000 and 1000.0005 match, the tolerance there being 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::epsilon() * 8.0f);
}
// Critically damped spring towards target; velocity is carried between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
    // The floor keeps the division for omega finite when a caller passes zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the speed by limiting the gap the spring sees. With the default infinite maxSpeed
    // this changes nothing.
    change = Clamp(change, -maxChange, maxChange);
    // The spring now pulls towards a point at most maxChange away; originalTo keeps the real
    // target for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // Both comparisons agree when the step went past the target, from below or from above.
        // Landing on it exactly and stopping prevents an oscillation, and the velocity below comes
        // out as 0.
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}
}  // namespace mathf

// ---------------------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------------------
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector too short to have a reliable direction becomes zero instead of being divided by
    // almost nothing, so callers can test the result for zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > kEpsilon ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    // Equality within the engine's vector tolerance (squared distance below 1e-10).
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
};
// Lets the scalar stand on the left, which the member operator cannot do.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    // Pointers to members turn an index into a field without treating three separate floats as an
    // array.
    static constexpr float Vector3::*kAxes[3] = {&Vector3::x, &Vector3::y, &Vector3::z};
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 converts silently wherever a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Axis 0, 1 or 2 by one table lookup: hot loops (the ray cast's box tests) index by axis.
    float& operator[](int i) {
        // The assert disappears in builds that define NDEBUG, so callers must keep i within 0..2
        // themselves; beyond that the table is read out of bounds.
        assert(i >= 0 && i < 3);
        return this->*kAxes[i];
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return this->*kAxes[i];
    }
    // Enough for comparing lengths, and it spares the square root: compare it with the limit
    // squared, as ClampMagnitude does.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Zero, not NaN, for a vector of no usable length. AngleAxis, LookRotation and Ray all
        // normalise their input through here.
        return m > kEpsilon ? *this / m : Vector3{};
    }
    Vector2 XY() const { return {x, y}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Order matters: Right x Up
    // gives Forward, Up x Right gives Back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0). Bounds builds its corners this way.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The second test matters only for a negative maxDelta, where it keeps a zero distance out
        // of the division below.
        if (m <= maxDelta || m == 0.0f) return target;
        // Towards (3, 4, 0) from the origin with maxDelta 2, the length is 5, the direction (0.6,
        // 0.8, 0) and the result (1.2, 1.6, 0).
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Comparing squares avoids a root for vectors already short enough. An infinite maxLength
        // leaves v as it is, which SmoothDamp relies on by default.
        if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
        return v;
    }
    // Dividing by the squared length means the normal need not be a unit vector: (3, 4, 0) with
    // normal (0, 2, 0) loses 8 / 4 * (0, 2, 0) and leaves (3, 0, 0). With a zero normal v comes
    // back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
        float sq = normal.SqrMagnitude();
        if (sq < 1e-12f) return v;
        return v - normal * (Dot(v, normal) / sq);
    }
    // The part ProjectOnPlane removes, so the two results add up to v, even for a zero normal,
    // where this one is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = onNormal.SqrMagnitude();
        if (sq < 1e-12f) return Zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // The normal must have unit length, since nothing here divides by it. With normal Up, (1, -1,
    // 0) has dot -1 and bounces to (1, 1, 0).
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    // Unsigned angle between two directions, in degrees.
    static float Angle(Vector3 a, Vector3 b) {
        const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // A zero vector has no direction, so the angle is taken as 0.
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN;
        // the clamp prevents that.
        return std::acos(mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) *
               (180.0f / 3.14159265358979323846f);
    }
    // The critically damped spring of mathf::SmoothDamp on a whole vector: it never
    // overshoots the target along the way, and velocity is carried between calls.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime,
                              float maxSpeed = std::numeric_limits<float>::infinity()) {
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 originalTo = target;
        // The gap is limited by its length, not per axis, so the speed limit does not bend the
        // path.
        Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const Vector3 temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * exp;
        Vector3 output = target + (change + temp) * exp;
        // A positive dot product means the output lies beyond the target as seen from the start.
        // Snapping there and dropping the velocity ends the motion; sideways motion alone does not
        // trigger it.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            velocity = Zero();
        }
        return output;
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    // Points closer than 1e-5 count as equal. Such equality is not transitive: a may match b and b
    // match c while a and c differ, so it does not suit hashing or strict ordering.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Use w = 1 for a point, so that a matrix translates it, and w = 0 for a direction, so that it
    // does not.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Vector3 XYZ() const { return {x, y, z}; }
    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    bool operator==(Vector4 o) const {
        Vector4 d = *this - o;
        return Dot(d, d) < 1e-10f;
    }
};

struct Vector2Int {
    int x = 0, y = 0;
    // Integer cells compare exactly, unlike the float vectors above.
    bool operator==(const Vector2Int&) const = default;
};

// RGBA in floats, 0..1 per channel.
struct Color {
    // Alpha starts at 1, so a default Color is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Scales alpha along with the colour: White() * 0.5f is half transparent as well as grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Tints channel by channel; White() leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Sums are not limited to 1; Color32::From clamps them when they are stored.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Exact comparison, with no tolerance: colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color a, Color b, float t) {
        t = mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// 8-bit RGBA texel, the storage format of every texture.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c) {
        // Clamps first, since a value out of range would wrap in eight bits, then rounds to
        // nearest: 0.5 gives 127.5 and is stored as 128.
        auto q = [](float v) {
            return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    // Dividing by 255 maps the full byte to exactly 1, and From turns the result back into the
    // same byte.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// ---------------------------------------------------------------------------------------
// Quaternion (unit quaternions for rotations)
// ---------------------------------------------------------------------------------------
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // The product a * b applies b first and then a, like the matrices. Swapping the operands
    // generally gives another rotation.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v)
        Vector3 u{x, y, z};
        // The doubled cross product appears in both terms, so it is computed once. The formula
        // holds for unit quaternions only; other lengths also distort the vector.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // For unit quaternions this is the cosine of half the angle between the rotations. A negative
    // value means one of them is written with the opposite sign.
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Quaternion Normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        // A zero quaternion describes no rotation, so the fallback is identity rather than zero.
        return m > kEpsilon ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        // Quaternions hold the half angle: 90 degrees about Up gives h = 45 degrees and (0,
        // 0.7071, 0, 0.7071), which turns Forward into Right.
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation about Z, then X, then Y (roll, pitch, yaw), in degrees.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, so roll is applied, then pitch, then yaw. EulerAngles
        // undoes this same order, so the two must change together.
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
               AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
    Vector3 EulerAngles() const {
        // Rotation matrix entries needed for the ZXY decomposition.
        const float m12 = 2.0f * (y * z - w * x);  // row 1, col 2
        // In this rotation order the entry is minus the sine of the pitch.
        float sx = -m12;
        // Rounding may leave the sine slightly outside -1..1, where asin would return NaN.
        sx = mathf::Clamp(sx, -1.0f, 1.0f);
        float ex, ey, ez;
        // Beyond a pitch of about 89.2 degrees the entries used for yaw and roll are nearly zero,
        // and their ratios would be mostly rounding noise.
        if (std::fabs(sx) < 0.9999f) {
            ex = std::asin(sx);
            const float m02 = 2.0f * (x * z + w * y);
            const float m22 = 1.0f - 2.0f * (x * x + y * y);
            const float m10 = 2.0f * (x * y + w * z);
            const float m11 = 1.0f - 2.0f * (x * x + z * z);
            // m02 and m22 are the sine and cosine of yaw, both times the cosine of pitch. That
            // factor is positive here and cancels in atan2; m10 and m11 give the roll likewise.
            ey = std::atan2(m02, m22);
            ez = std::atan2(m10, m11);
        } else {
            // Gimbal lock: roll folds into yaw. With roll 0 the right axis maps to
            // (cos yaw, 0, -sin yaw), so the yaw is read from it.
            ex = sx > 0 ? kPi / 2 : -kPi / 2;
            const Vector3 r = (*this) * Vector3::Right();
            ey = std::atan2(-r.z, r.x);
            ez = 0.0f;
        }
        // Moves negative angles into the positive turn: -30 degrees becomes 330.
        auto wrap = [](float r) { return mathf::Repeat(r * kRad2Deg, 360.0f); };
        Vector3 out{wrap(ex), wrap(ey), wrap(ez)};
        // A tiny negative angle can round up to exactly 360 in Repeat, so it is folded back to 0.
        if (out.x >= 360.0f) out.x = 0;
        if (out.y >= 360.0f) out.y = 0;
        if (out.z >= 360.0f) out.z = 0;
        return out;
    }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as the same rotation; the cap at 1 keeps rounding out
        // of acos.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // The dot product gives half the angle, hence the factor 2. Rotations closer than about
        // 0.16 degrees count as equal and give exactly 0, which RotateTowards tests for.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float d = Dot(a, b);
        // q and -q are the same rotation, but blending towards the far one would take the long way
        // round. Negating b picks the shorter arc.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations the sine below approaches 0 and the weights lose precision,
        // while a straight blend is almost indistinguishable.
        if (d > 0.9995f) return LerpUnclamped(a, b, t);
        float theta = std::acos(d);
        float s = std::sin(theta);
        // The weights keep the turning speed constant. At t = 0 they are 1 and 0; at t = 0.5 with
        // theta 60 degrees both are 0.5 / 0.866 = 0.577.
        float wa = std::sin((1.0f - t) * theta) / s;
        float wb = std::sin(t * theta) / s;
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                          a.w * wa + b.w * wb}
            .Normalized();
    }
    // Normalised linear interpolation.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
        // Takes the shorter arc as in SlerpUnclamped; when called from there the sign is already
        // right. Turning speed varies slightly along the blend, since only the length is
        // corrected.
        if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to) {
        Vector3 f = from.Normalized(), t = to.Normalized();
        float d = Vector3::Dot(f, t);
        // Directions within about 0.08 degrees of each other need no turn.
        if (d >= 1.0f - 1e-6f) return Identity();
        // For opposite directions the cross product and 1 + d both vanish, and many axes would do.
        // Cross with Right, or with Up when f itself lies along Right, to get one perpendicular to
        // f.
        if (d <= -1.0f + 1e-6f) {
            Vector3 axis = Vector3::Cross(Vector3::Right(), f);
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), f);
            return AngleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::Cross(f, t);
        // The cross product has length sin a and the last part is 1 + cos a, so normalising yields
        // the half angle without trigonometry. At 90 degrees, 1 and 1 become 0.7071 each. A zero
        // input vector ends up as identity.
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
    }
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        // Close enough to count as arrived; this also keeps zero out of the division below.
        if (angle == 0.0f) return to;
        // Turns by a fraction of the arc: 30 of 90 degrees gives t = 1/3. The cap at 1 stops it
        // from overshooting.
        return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
    }
    // The sign is ignored, as q and -q turn alike, and rotations within about 0.16 degrees are
    // equal.
    bool operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
};

// ---------------------------------------------------------------------------------------
// 4x4 matrix, column-major: m[col * 4 + row]
// ---------------------------------------------------------------------------------------
struct Matrix4x4 {
    // Starts as identity; the builders below rely on this and set only the entries that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another, so the translation, column 3, sits in m[12], m[13] and m[14].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    static Matrix4x4 Identity() { return {}; }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                // Row of this matrix times column of the other, so a * b applied to a vector
                // performs b first. The sum goes into a separate matrix, so m = m * n does not
                // read entries already overwritten.
                for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
                r.At(rr, c) = s;
            }
        return r;
    }
    Vector4 operator*(Vector4 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
                At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 r = (*this) * Vector4(p, 1.0f);
        // Divides by w to undo a projection. The division is skipped when w is 1, as for affine
        // matrices, and when w is almost 0, where the point has no finite image.
        return std::fabs(r.w) > 1e-12f && r.w != 1.0f ? r.XYZ() * (1.0f / r.w) : r.XYZ();
    }
    // Affine transforms only (no projective divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const { return ((*this) * Vector4(p, 1.0f)).XYZ(); }
    // With w = 0 the translation drops out, while rotation and scale still apply. Under uneven
    // scale a transformed surface normal no longer stays perpendicular to its surface.
    Vector3 MultiplyVector(Vector3 v) const { return ((*this) * Vector4(v, 0.0f)).XYZ(); }

    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.At(0, 0) = s.x;
        r.At(1, 1) = s.y;
        r.At(2, 2) = s.z;
        return r;
    }
    // Expects a unit quaternion. The first three columns are the images of Right, Up and Forward:
    // for 90 degrees about Up, the third column is (1, 0, 0), so Forward becomes Right.
    static Matrix4x4 Rotate(Quaternion q) {
        Matrix4x4 r;
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        r.At(0, 0) = 1 - 2 * (yy + zz);
        r.At(0, 1) = 2 * (xy - wz);
        r.At(0, 2) = 2 * (xz + wy);
        r.At(1, 0) = 2 * (xy + wz);
        r.At(1, 1) = 1 - 2 * (xx + zz);
        r.At(1, 2) = 2 * (yz - wx);
        r.At(2, 0) = 2 * (xz - wy);
        r.At(2, 1) = 2 * (yz + wx);
        r.At(2, 2) = 1 - 2 * (xx + yy);
        return r;
    }
    // Translate(t) * Rotate(q) * Scale(s), built directly: transforms are rebuilt per query.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Matrix4x4 r = Rotate(q);
        for (int row = 0; row < 3; ++row) {
            // Multiplying whole columns equals multiplying by a scale matrix on the right, so the
            // scale acts along the object's own axes before the rotation.
            r.At(row, 0) *= s.x;
            r.At(row, 1) *= s.y;
            r.At(row, 2) *= s.z;
        }
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    // Left-handed perspective projection to OpenGL clip space (z in -1..1), camera looks down +Z.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
        Matrix4x4 r;
        // The cotangent of half the vertical field of view: 90 degrees gives 1, and a narrower
        // view gives more and so magnifies.
        const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        // With the divide by depth, this row takes nearZ to -1 and farZ to 1. For 1 and 3 it holds
        // 2 and -3: depth 1 gives -1 / 1 and depth 3 gives 3 / 3. The planes must differ, and
        // nearZ must be above 0.
        r.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
        r.At(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
        // Copies the depth into w, so the later divide by w shrinks distant things. The next line
        // clears the 1 that identity left there.
        r.At(3, 2) = 1.0f;
        r.At(3, 3) = 0.0f;
        return r;
    }
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ,
                           float farZ) {
        Matrix4x4 r;
        // Maps left..right onto -1..1 together with the offset below: for 0..200, x = 50 gives 0.5
        // - 1 = -0.5. Opposite edges must differ, or this divides by zero; w stays 1.
        r.At(0, 0) = 2.0f / (right - left);
        r.At(1, 1) = 2.0f / (top - bottom);
        r.At(2, 2) = 2.0f / (farZ - nearZ);
        r.At(0, 3) = -(right + left) / (right - left);
        r.At(1, 3) = -(top + bottom) / (top - bottom);
        r.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
        return r;
    }
    Matrix4x4 Inverse() const;  // general inverse; identity when singular
};

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // A zero forward vector gives no direction to look in, so there is no turn.
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    // The right axis is perpendicular to up and forward; up need not be a unit vector or
    // perpendicular to forward.
    Vector3 r = Vector3::Cross(up, f);
    // With up parallel to forward, no right axis exists, so any rotation that reaches the forward
    // direction has to do.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    // Recomputed from two perpendicular unit vectors, so it is a unit vector too and replaces the
    // caller's up by the nearest valid one.
    Vector3 u = Vector3::Cross(f, r);
    // Matrix columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive trace means w is large enough to divide by; s is
    // then 4w.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

inline Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    // These sixteen entries are signed 3x3 determinants of the source, already transposed;
    // dividing them by the full determinant gives the inverse. A wrong sign or index here spoils
    // just some matrices, so test changes with ones that have no zero entries.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant along the first stored column, reusing the four matching entries
    // from above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // r is still identity here. The limit is absolute, so a tiny scale counts as singular too: a
    // uniform 1e-7 has determinant 1e-21.
    if (std::fabs(det) < 1e-20f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

// ---------------------------------------------------------------------------------------
// Rays, boxes and rectangles
// ---------------------------------------------------------------------------------------
// A half-line; the direction is kept at unit length so distances along it are world units.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();
    Ray() = default;
    // Only this constructor normalises; code that assigns direction directly must keep it at unit
    // length. A zero direction stays zero.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box as centre and half size.
struct Bounds {
    // A default box is a single point at the origin, and encapsulating into it keeps the origin
    // inside. Start from the first point or box instead when that is not wanted.
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    // Takes the full size, not the half size it stores.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    // Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and extents (2, 1, 1). Each component
    // of mn must not exceed that of mx, or the extents turn negative.
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    void SetMinMax(Vector3 mn, Vector3 mx) { *this = FromMinMax(mn, mx); }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max()));
    }
    // The amount is added to the full size, so Expand(2) moves each face out by 1.
    void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
    // Points on the faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z &&
               p.z <= mx.z;
    }
    // Boxes overlap only if their ranges overlap on all three axes; merely touching counts.
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // Clamps each coordinate into the box, so a point inside comes back unchanged and SqrDistance
    // gives 0 for it.
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    // Distance along the ray to the box (0 when the origin is inside); false on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Keeps the stretch of the ray that lies between the faces on every axis so far. Starting
        // at 0 rejects boxes behind the origin and yields 0 from inside.
        float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
        Vector3 mn = Min(), mx = Max();
        for (int i = 0; i < 3; ++i) {
            const float o = ray.origin[i], d = ray.direction[i];
            // A ray parallel to these two faces never crosses them: it misses if it starts outside
            // them, and otherwise this axis sets no limit. This also avoids dividing by zero.
            if (std::fabs(d) < 1e-12f) {
                if (o < mn[i] || o > mx[i]) return false;
                continue;
            }
            float t0 = (mn[i] - o) / d, t1 = (mx[i] - o) / d;
            // A ray heading in the negative direction meets the maximum face first.
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            // The stretches no longer overlap, so the ray misses and distance is left untouched.
            // From (-5, 0, 0) along Right at a box of size 2 around the origin, x gives 4..6, the
            // other axes set no limit, and distance is 4.
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
};

// The box around `b` carried by m: around its eight corners wherever m takes them.
inline Bounds TransformBounds(const Matrix4x4& m, const Bounds& b) {
    Bounds out;
    // The centre moves as a point. Each new half size then sums the absolute matrix entries times
    // the old ones, the farthest reach of the corners without visiting all eight. Turning a cube
    // of half size 1 by 45 degrees about Up gives 0.707 + 0.707 = 1.414 in x and z. The matrix
    // must be affine.
    out.center = m.MultiplyPoint3x4(b.center);
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::fabs(m.At(row, 0)) * b.extents.x +
                           std::fabs(m.At(row, 1)) * b.extents.y +
                           std::fabs(m.At(row, 2)) * b.extents.z;
    return out;
}

// Screen or layout rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        // The lower and left edges are inside, the upper and right ones are not, so rectangles
        // sharing an edge do not both claim a point on it. A rectangle without width or height
        // contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Exact comparison of all four fields, unlike the vectors with their tolerance.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
