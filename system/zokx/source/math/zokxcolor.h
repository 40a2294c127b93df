#pragma once
// Float colour with components clamped into [-1, 1] on every write, and its
// packed form 0xRRGGBBAA (red in the most significant byte).

#include <cstdint>

struct zokxVector4;

struct zokxColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  // 1 above 1, -1 below -1, anything else (NaN included) unchanged.
  static float Clamp(float v) { return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v); }

  zokxColor() = default;
  zokxColor(float r_, float g_, float b_, float a_) { Set(r_, g_, b_, a_); }
  explicit zokxColor(uint32_t packed) { FromRgba8(*this, packed); }
  zokxColor(const zokxColor&) = default;
  zokxColor& operator=(const zokxColor&) = default;
  // Copy, then Scale.
  zokxColor(const zokxColor& c, float factor) : r(c.r), g(c.g), b(c.b), a(c.a) { Scale(factor); }
  // Each byte / 255 with no clamping (the bytes keep the result in [0, 1]).
  static zokxColor FromPackedUnclamped(uint32_t packed);

  zokxColor& Set(float r_, float g_, float b_, float a_) {
    r = Clamp(r_);
    g = Clamp(g_);
    b = Clamp(b_);
    a = Clamp(a_);
    return *this;
  }
  zokxColor& SetRed(float v) {
    r = Clamp(v);
    return *this;
  }
  zokxColor& SetGreen(float v) {
    g = Clamp(v);
    return *this;
  }
  zokxColor& SetBlue(float v) {
    b = Clamp(v);
    return *this;
  }
  zokxColor& SetAlpha(float v) {
    a = Clamp(v);
    return *this;
  }

  static zokxColor& FromRgba8(zokxColor& out, uint32_t packed);

  // Note the order: output first.
  static zokxColor& Add(zokxColor& out, const zokxColor& x, const zokxColor& y) {
    return out.Set(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
  }
  static zokxColor& Sub(zokxColor& out, const zokxColor& x, const zokxColor& y) {
    return out.Set(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
  }
  zokxColor& AddInPlace(const zokxColor& y) { return Set(r + y.r, g + y.g, b + y.b, a + y.a); }
  zokxColor& Scale(float factor) { return Set(r * factor, g * factor, b * factor, a * factor); }

  // alpha·255 truncated toward zero.
  int GetAlpha8() const;
  // Each component ·255 truncated toward zero, low 8 bits packed 0xRRGGBBAA.
  uint32_t ToRGBA8() const;

  // Component-for-component copies to and from the four-float layout.
  static zokxColor FromVector4(const zokxVector4& v);
  static zokxVector4& ToVector4(const zokxColor& c, zokxVector4& out);
};

static_assert(sizeof(zokxColor) == 16);
