#pragma once
// The engine's small float vector types. All arithmetic is single precision.
//
// Argument order: an operation that yields a new value takes (first operand,
// output, second operand or scalar) and returns the output; the output may be
// the same object as an operand. In-place operations are members and return
// the object. Nothing here allocates.

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zokxmath_detail {
inline uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
inline float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
inline float Sqrt(float v) { return __builtin_sqrtf(v); }
// True when the exponent bits are not all set (neither infinite nor NaN).
inline bool IsFiniteBits(float f) { return (FloatBits(f) & 0x7F800000u) != 0x7F800000u; }
}  // namespace zokxmath_detail

// Four-lane constants of the math layer (lanes x, y, z, w), as bit patterns.
struct alignas(16) zokxVecConst {
  uint32_t lane[4];
};
inline constexpr zokxVecConst zokxVecEpsilon{{0x38D1B717u, 0x38D1B717u, 0x38D1B717u, 0x38D1B717u}};
inline constexpr zokxVecConst zokxVecMaskXyz{{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u}};
inline constexpr zokxVecConst zokxVecOne{{0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3F800000u}};
inline constexpr zokxVecConst zokxVecSignXyz{{0x80000000u, 0x80000000u, 0x80000000u, 0u}};
inline constexpr zokxVecConst zokxVecSignXyzw{{0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}};
inline constexpr zokxVecConst zokxVecZero{{0u, 0u, 0u, 0u}};

struct zokxVector2 {
  float x = 0.0f, y = 0.0f;

  zokxVector2() = default;
  zokxVector2(float x_, float y_) : x(x_), y(y_) {}
  explicit zokxVector2(float s) : x(s), y(s) {}
  explicit zokxVector2(const float* p) : x(p[0]), y(p[1]) {}
  static zokxVector2 FromScalar(float s) { return zokxVector2(s); }

  static const zokxVector2& OneVector();
  static const zokxVector2& ZeroVector();

  zokxVector2& Zero() {
    x = y = 0.0f;
    return *this;
  }
  zokxVector2& Set(float x_, float y_) {
    x = x_;
    y = y_;
    return *this;
  }

  static zokxVector2& Add(const zokxVector2& a, zokxVector2& out, const zokxVector2& b) {
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    return out;
  }
  static zokxVector2& Sub(const zokxVector2& a, zokxVector2& out, const zokxVector2& b) {
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    return out;
  }
  static zokxVector2& Scale(const zokxVector2& a, zokxVector2& out, float s) {
    out.x = a.x * s;
    out.y = a.y * s;
    return out;
  }
  zokxVector2& AddInPlace(const zokxVector2& b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  static zokxVector2& AddX(const zokxVector2& a, zokxVector2& out, float s) {
    out.x = a.x + s;
    out.y = a.y;
    return out;
  }
  static zokxVector2& AddY(const zokxVector2& a, zokxVector2& out, float s) {
    out.x = a.x;
    out.y = a.y + s;
    return out;
  }
  static zokxVector2& SubX(const zokxVector2& a, zokxVector2& out, float s) {
    out.x = a.x - s;
    out.y = a.y;
    return out;
  }
  static zokxVector2& SubY(const zokxVector2& a, zokxVector2& out, float s) {
    out.x = a.x;
    out.y = a.y - s;
    return out;
  }

  // Direction angle measured from the +y axis, wrapped like zokxWrapAngle.
  static float Angle(const zokxVector2& v);
};

struct zokxVector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  zokxVector3() = default;
  zokxVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit zokxVector3(float s) : x(s), y(s), z(s) {}
  explicit zokxVector3(const float* p) : x(p[0]), y(p[1]), z(p[2]) {}
  // The interpolation Lerp(a, this, b, t).
  zokxVector3(const zokxVector3& a, const zokxVector3& b, float t) { Lerp(a, *this, b, t); }
  zokxVector3(const zokxVector3&) = default;
  zokxVector3& operator=(const zokxVector3&) = default;
  static zokxVector3& FromVector2(zokxVector3& out, const zokxVector2& p, float z_) {
    out.x = p.x;
    out.y = p.y;
    out.z = z_;
    return out;
  }

  static const zokxVector3& ZeroVector();
  static const zokxVector3& OneVector();
  static const zokxVector3& UnitX();
  static const zokxVector3& UnitY();
  static const zokxVector3& UnitZ();

  zokxVector3& Zero() {
    x = y = z = 0.0f;
    return *this;
  }
  zokxVector3& Set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
    return *this;
  }

  // Index 0, 1, 2 address x, y, z; any other index addresses x.
  float& At(unsigned i) { return i == 1 ? y : i == 2 ? z : x; }
  // Index 0, 1, 2 give x, y, z; any other index gives a quiet NaN.
  float Get(unsigned i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : zokxmath_detail::BitsFloat(0x7FC00000u); }
  zokxVector3& SetAt(unsigned i, float v) {
    At(i) = v;
    return *this;
  }

  static zokxVector3& Add(const zokxVector3& a, zokxVector3& out, const zokxVector3& b) {
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    out.z = a.z + b.z;
    return out;
  }
  static zokxVector3& Sub(const zokxVector3& a, zokxVector3& out, const zokxVector3& b) {
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    return out;
  }
  static zokxVector3& Multiply(const zokxVector3& a, zokxVector3& out, const zokxVector3& b) {
    out.x = a.x * b.x;
    out.y = a.y * b.y;
    out.z = a.z * b.z;
    return out;
  }
  static zokxVector3& Scale(const zokxVector3& a, zokxVector3& out, float s) {
    out.x = a.x * s;
    out.y = a.y * s;
    out.z = a.z * s;
    return out;
  }
  static zokxVector3& Divide(const zokxVector3& a, zokxVector3& out, float s) {
    out.x = a.x / s;
    out.y = a.y / s;
    out.z = a.z / s;
    return out;
  }
  zokxVector3& AddInPlace(const zokxVector3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  zokxVector3& SubInPlace(const zokxVector3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  zokxVector3& ScaleInPlace(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // Multiplies by the reciprocal, computed once (unlike Divide).
  zokxVector3& DivideInPlace(float s) {
    const float r = 1.0f / s;
    x *= r;
    y *= r;
    z *= r;
    return *this;
  }
  static zokxVector3& AddX(const zokxVector3& a, zokxVector3& out, float s) {
    out.x = a.x + s;
    out.y = a.y;
    out.z = a.z;
    return out;
  }
  static zokxVector3& Negate(const zokxVector3& a, zokxVector3& out) {
    out.x = -a.x;
    out.y = -a.y;
    out.z = -a.z;
    return out;
  }
  zokxVector3 Negate() const { return zokxVector3(-x, -y, -z); }
  static zokxVector3& Reciprocal(const zokxVector3& a, zokxVector3& out) {
    out.x = 1.0f / a.x;
    out.y = 1.0f / a.y;
    out.z = 1.0f / a.z;
    return out;
  }

  static float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static zokxVector3& Cross(const zokxVector3& a, zokxVector3& out, const zokxVector3& b) {
    const float cx = a.y * b.z - a.z * b.y;
    const float cy = a.z * b.x - a.x * b.z;
    const float cz = a.x * b.y - a.y * b.x;
    out.x = cx;
    out.y = cy;
    out.z = cz;
    return out;
  }
  float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const { return zokxmath_detail::Sqrt(LengthSquared()); }

  // Scales to unit length and returns the former length; a vector of length
  // 1e-6 or less becomes (1, 0, 0) and 0 is returned.
  float Normalize() {
    const float len = Length();
    if (len > 1e-6f) {
      const float r = 1.0f / len;
      x *= r;
      y *= r;
      z *= r;
      return len;
    }
    x = 1.0f;
    y = 0.0f;
    z = 0.0f;
    return 0.0f;
  }
  static zokxVector3& Normalized(const zokxVector3& a, zokxVector3& out) {
    out = a;
    out.Normalize();
    return out;
  }
  // v divided by its length; a zero-length vector is copied unchanged.
  static zokxVector3& NormalizedOrZero(zokxVector3& out, const zokxVector3& v) {
    const float len = v.Length();
    if (len == 0.0f) {
      out = v;
      return out;
    }
    out.x = v.x / len;
    out.y = v.y / len;
    out.z = v.z / len;
    return out;
  }

  // out = b·t + a·(1 - t) per component.
  static zokxVector3& Lerp(const zokxVector3& a, zokxVector3& out, const zokxVector3& b, float t) {
    const float u = 1.0f - t;
    out.x = b.x * t + a.x * u;
    out.y = b.y * t + a.y * u;
    out.z = b.z * t + a.z * u;
    return out;
  }
  // out = t·p + (1 - t)·q per component.
  static zokxVector3& LerpWeighted(zokxVector3& out, const zokxVector3& p, const zokxVector3& q, float t) {
    const float u = 1.0f - t;
    out.x = t * p.x + u * q.x;
    out.y = t * p.y + u * q.y;
    out.z = t * p.z + u * q.z;
    return out;
  }

  // Equal or unordered components take the one of b.
  static zokxVector3& Min(const zokxVector3& a, zokxVector3& out, const zokxVector3& b) {
    out.x = a.x < b.x ? a.x : b.x;
    out.y = a.y < b.y ? a.y : b.y;
    out.z = a.z < b.z ? a.z : b.z;
    return out;
  }
  static zokxVector3& Max(const zokxVector3& a, zokxVector3& out, const zokxVector3& b) {
    out.x = a.x > b.x ? a.x : b.x;
    out.y = a.y > b.y ? a.y : b.y;
    out.z = a.z > b.z ? a.z : b.z;
    return out;
  }
  float MaxComponent() const {
    const float m = x > y ? x : y;
    return m > z ? m : z;
  }

  // Every |a_i - b_i| < 0.001 (strict).
  static bool NearlyEquals(const zokxVector3& a, const zokxVector3& b) {
    return __builtin_fabsf(a.x - b.x) < 0.001f && __builtin_fabsf(a.y - b.y) < 0.001f &&
           __builtin_fabsf(a.z - b.z) < 0.001f;
  }
  static bool NotNearlyEquals(const zokxVector3& a, const zokxVector3& b) { return !NearlyEquals(a, b); }
  bool IsNearlyZero() const { return LengthSquared() <= 1e-6f; }
  bool IsFinite() const {
    using zokxmath_detail::IsFiniteBits;
    return IsFiniteBits(x) && IsFiniteBits(y) && IsFiniteBits(z);
  }
  static zokxVector2& GetXY(const zokxVector3& v, zokxVector2& out) {
    out.x = v.x;
    out.y = v.y;
    return out;
  }

  // Gram-Schmidt on a, b, c in place; degenerate vectors become (1, 0, 0).
  static void Orthonormalize(zokxVector3& a, zokxVector3& b, zokxVector3& c);

  // Transform by the top of the calling thread's render matrix stack (row
  // vectors: p·M). The direction form uses the rotation rows only.
  static zokxVector3& TransformDirectionByCurrentMatrix(zokxVector3& out, const zokxVector3& v);
  static zokxVector3& TransformPointByCurrentMatrix(zokxVector3& out, const zokxVector3& v);
};

struct zokxVector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

  zokxVector4() = default;
  zokxVector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  zokxVector4(const zokxVector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static const zokxVector4& ZeroVector();

  zokxVector4& Set(float x_, float y_, float z_, float w_) {
    x = x_;
    y = y_;
    z = z_;
    w = w_;
    return *this;
  }
  // (x, y, z, 0).
  zokxVector4& SetXyz(float x_, float y_, float z_) { return Set(x_, y_, z_, 0.0f); }
  // Copies 16 bytes; a null source leaves this unchanged.
  zokxVector4& Copy(const zokxVector4* src) {
    if (src) {
      x = src->x;
      y = src->y;
      z = src->z;
      w = src->w;
    }
    return *this;
  }

  static zokxVector4& Add(const zokxVector4& a, zokxVector4& out, const zokxVector4& b) {
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    out.z = a.z + b.z;
    out.w = a.w + b.w;
    return out;
  }
  static zokxVector4& Sub(const zokxVector4& a, zokxVector4& out, const zokxVector4& b) {
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    out.w = a.w - b.w;
    return out;
  }
  static zokxVector4& Scale(const zokxVector4& a, zokxVector4& out, float s) {
    out.x = a.x * s;
    out.y = a.y * s;
    out.z = a.z * s;
    out.w = a.w * s;
    return out;
  }
  static zokxVector4& Divide(const zokxVector4& a, zokxVector4& out, float s) {
    out.x = a.x / s;
    out.y = a.y / s;
    out.z = a.z / s;
    out.w = a.w / s;
    return out;
  }
  static float Dot3(const zokxVector4& a, const zokxVector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Dot4(const zokxVector4& a, const zokxVector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static zokxVector4& Cross3(const zokxVector4& a, zokxVector4& out, const zokxVector4& b) {
    const float cx = a.y * b.z - a.z * b.y;
    const float cy = a.z * b.x - a.x * b.z;
    const float cz = a.x * b.y - a.y * b.x;
    out.x = cx;
    out.y = cy;
    out.z = cz;
    out.w = 0.0f;
    return out;
  }
  float LengthSquared3() const { return x * x + y * y + z * z; }
  float LengthSquared4() const { return x * x + y * y + z * z + w * w; }
  float Length4() const { return zokxmath_detail::Sqrt(LengthSquared4()); }

  // x, y, z divided by their length; below 1e-4 they become (1, 0, 0). w kept.
  zokxVector4& Normalize3() {
    const float len = zokxmath_detail::Sqrt(LengthSquared3());
    if (len < zokxmath_detail::BitsFloat(zokxVecEpsilon.lane[0])) {
      x = 1.0f;
      y = 0.0f;
      z = 0.0f;
    } else {
      x /= len;
      y /= len;
      z /= len;
    }
    return *this;
  }
  static zokxVector4& Normalized3(const zokxVector4& a, zokxVector4& out) {
    out = a;
    return out.Normalize3();
  }
  bool IsFinite() const {
    using zokxmath_detail::IsFiniteBits;
    return IsFiniteBits(x) && IsFiniteBits(y) && IsFiniteBits(z) && IsFiniteBits(w);
  }
  // Note the order: output first. a + (b - a)·t in all four lanes.
  static zokxVector4& Lerp(zokxVector4& out, const zokxVector4& a, const zokxVector4& b, float t) {
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
    out.z = a.z + (b.z - a.z) * t;
    out.w = a.w + (b.w - a.w) * t;
    return out;
  }
  // out = t·p + (1 - t)·q in all four lanes.
  static zokxVector4& LerpWeighted(zokxVector4& out, const zokxVector4& p, const zokxVector4& q, float t) {
    const float u = 1.0f - t;
    out.x = t * p.x + u * q.x;
    out.y = t * p.y + u * q.y;
    out.z = t * p.z + u * q.z;
    out.w = t * p.w + u * q.w;
    return out;
  }
};

static_assert(sizeof(zokxVector2) == 8);
static_assert(sizeof(zokxVector3) == 12);
static_assert(sizeof(zokxVector4) == 16);
static_assert(std::is_trivially_copyable_v<zokxVector3> && std::is_trivially_copyable_v<zokxVector4>);
