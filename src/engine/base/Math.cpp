/*
 * Implements the rotation, matrix and colour arithmetic. Angles are degrees at the interface and
 * radians inside. Matrices multiply column vectors, with translation in column 3, and the matrix
 * builders set only some cells, relying on a default Matrix4 for the others. The quaternion
 * formulas for rotating vectors and building matrices expect unit length, which AngleAxis provides
 * for a nonzero axis.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

// atan2 uses only the ratio and signs of cross and dot, so the vectors need not be normalized. The
// result lies between -180 and 180: from (1, 0) to (0, 1) the cross is 1 and the dot 0, giving
// +90.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float cross = from.x * to.y - from.y * to.x;
    float dot = Dot(from, to);
    return std::atan2(cross, dot) * kRadToDeg;
}

// Accepts six or eight hex digits after an optional '#'; without the last pair alpha stays 255.
// "#FF8000" gives about (1, 0.502, 0, 1). `out` is written only on success.
bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[i * 2], text[i * 2 + 1], 0};
        // strtoul alone would accept a pair such as "+5", so both characters are checked first.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        v[i] = static_cast<unsigned>(std::strtoul(pair, nullptr, 16));
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and then
// becomes 270.
float WrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 in the addition above; this
    // turns it into 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 a = axis.Normalized();
    // A unit quaternion stores the sine and cosine of half the angle: 90 degrees about y gives
    // about (0, 0.707, 0, 0.707).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(const Vector3& d) {
    // The order must match EulerAngles, which takes the angles apart as Ry * Rx * Rz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no usable direction, and dividing by it would give huge or invalid
    // components.
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

// Rotates without building a matrix, using two cross products. For 90 degrees about y and v = (0,
// 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross adds (0, 0, -1), leaving (1,
// 0, 0).
Vector3 Quaternion::operator*(const Vector3& v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz (row, column).
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    float m12 = 2 * (y * z - w * x);
    float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
    // m12 is minus the sine of the x angle. Rounding can push it just past 1, where asin would
    // return NaN, hence the clamp.
    float ex = std::asin(Clamp(-m12, -1.0f, 1.0f));
    float ey, ez;
    if (std::fabs(m12) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // gimbal lock: fold z into y
        // With x near 90 or -90 the entries used above vanish and only a combination of y and z
        // remains. Euler angles (90, 30, 10) come back as about (90, 20, 0), the same rotation.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot is dropped and the angle stays within
    // 0 to 180. The upper limit keeps rounding from handing acos a value above 1.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (cosom < 0) { b = {-b.x, -b.y, -b.z, -b.w}; cosom = -cosom; }
    float s0 = 1 - t, s1 = t;
    // For nearly equal rotations sinom approaches zero, so the plain linear weights stay in use
    // and the final normalization restores unit length. This also keeps a cosom slightly above 1
    // away from acos.
    if (cosom < 0.9995f) {
        float omega = std::acos(cosom), sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}.Normalized();
}

// Each column of the rotation is multiplied by one scale factor, so a point is scaled first, then
// rotated, then moved.
Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.At(0, 1) = 2 * (xy - wz) * s.y;       r.At(0, 2) = 2 * (xz + wy) * s.z;
    r.At(1, 0) = 2 * (xy + wz) * s.x;       r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.At(1, 2) = 2 * (yz - wx) * s.z;
    r.At(2, 0) = 2 * (xz - wy) * s.x;       r.At(2, 1) = 2 * (yz + wx) * s.y;       r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x; r.At(1, 3) = t.y; r.At(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Translation(const Vector3& t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }

// Row 3 copies z into w, so the later division shrinks distant points and the view looks along +z.
// Depth n maps to -1 and f to 1: with n = 1 and f = 3, z = 3 gives (2 * 3 - 3) / 3 = 1. n and f
// must differ.
Matrix4 Matrix4::Perspective(float fovY, float aspect, float n, float f) {
    Matrix4 r;
    float k = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
    r.At(0, 0) = k / aspect; r.At(1, 1) = k;
    r.At(2, 2) = (f + n) / (f - n); r.At(2, 3) = -2 * f * n / (f - n);
    r.At(3, 2) = 1; r.At(3, 3) = 0;
    return r;
}

// Depth also maps to -1 to 1, but linearly and without a division by z. A halfHeight of 5 with
// aspect 2 shows x from -10 to 10.
Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Matrix4 r;
    r.At(0, 0) = 1.0f / (halfHeight * aspect); r.At(1, 1) = 1.0f / halfHeight;
    r.At(2, 2) = 2.0f / (f - n); r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// The right-hand matrix acts first on a point. Sums go into a separate result, so a matrix may be
// multiplied by itself.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    Vector3 v = MultiplyPoint3x4(p);
    // The division by w makes projection matrices work; when w is almost zero the undivided point
    // is returned.
    return std::fabs(w) > 1e-12f ? v / w : v;
}

Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out column 3, so directions are rotated and scaled but not moved.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion (the classic MESA gluInvertMatrix layout).
    const float* a = m;
    float inv[16];
    // These sixteen terms are the cofactors already transposed, so dividing by the determinant is
    // all that remains. Transposing a matrix transposes its inverse too, so the formulas hold for
    // row or column storage.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    // A matrix treated as singular yields a default Matrix4 with no error signal. The limit is
    // absolute: a uniform scale of 1e-7 has determinant 1e-21 and falls under it.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

}  // namespace engine
