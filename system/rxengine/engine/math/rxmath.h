#pragma once
// Small value functions shared by the device, textures, vertex code and the
// render bridge: the 4x4 matrix, planes, tolerant comparison, the bits per
// pixel of the engine texture formats, vertex attribute ranges, byte swaps.

#include <cstdint>

// 16 floats in row order: the first four values are the first row.
struct rxMatrix44 {
  float m[16];

  rxMatrix44() : m{} {}
  rxMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
             float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33} {}

  float& operator()(int row, int col) { return m[row * 4 + col]; }
  float operator()(int row, int col) const { return m[row * 4 + col]; }

  rxMatrix44& SetIdentity();
  rxMatrix44 Transposed() const;
};

struct rxVector3 {
  float x, y, z;
};

// a*x + b*y + c*z + d = 0; (a, b, c) is the normal.
struct rxPlane {
  float a = 0, b = 0, c = 0, d = 0;

  static rxPlane FromNormalAndPoint(const rxVector3& normal, const rxVector3& point);
  float Distance(const rxVector3& point) const;
  // Divides by the normal's length unless that is exactly 1, zero, negative
  // or not a number.
  rxPlane& Normalize();
};

// True when a - tolerance <= b <= a + tolerance.
bool rxNearlyEqual(float a, float b, float tolerance);

// Engine texture formats 0-69; block-compressed formats count their average.
constexpr int kRxFormatCount = 70;
std::uint32_t rxFormatBitsPerPixel(std::uint32_t format);
std::uint32_t rxFormatBytesPerPixel(std::uint32_t format);

bool rxIsPositionAttribute(std::uint32_t id);
bool rxIsNormalAttribute(std::uint32_t id);
bool rxIsBinormalAttribute(std::uint32_t id);
bool rxIsTangentAttribute(std::uint32_t id);
bool rxIsBlendIndicesAttribute(std::uint32_t id);
bool rxIsBlendWeightAttribute(std::uint32_t id);

constexpr std::uint16_t rxByteSwap16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }
constexpr std::uint32_t rxByteSwap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}
