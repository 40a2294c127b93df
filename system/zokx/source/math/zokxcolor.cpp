#include "math/zokxcolor.h"

#include "math/zokxmathutil.h"
#include "math/zokxvector.h"

zokxColor zokxColor::FromPackedUnclamped(uint32_t packed) {
  zokxColor c;
  c.r = static_cast<float>((packed >> 24) & 0xFF) / 255.0f;
  c.g = static_cast<float>((packed >> 16) & 0xFF) / 255.0f;
  c.b = static_cast<float>((packed >> 8) & 0xFF) / 255.0f;
  c.a = static_cast<float>(packed & 0xFF) / 255.0f;
  return c;
}

zokxColor& zokxColor::FromRgba8(zokxColor& out, uint32_t packed) {
  const zokxColor c = FromPackedUnclamped(packed);
  return out.Set(c.r, c.g, c.b, c.a);
}

int zokxColor::GetAlpha8() const { return zokxTruncToInt(a * 255.0f); }

uint32_t zokxColor::ToRGBA8() const {
  const uint32_t rr = static_cast<uint32_t>(zokxTruncToInt(r * 255.0f)) & 0xFF;
  const uint32_t gg = static_cast<uint32_t>(zokxTruncToInt(g * 255.0f)) & 0xFF;
  const uint32_t bb = static_cast<uint32_t>(zokxTruncToInt(b * 255.0f)) & 0xFF;
  const uint32_t aa = static_cast<uint32_t>(zokxTruncToInt(a * 255.0f)) & 0xFF;
  return (rr << 24) | (gg << 16) | (bb << 8) | aa;
}

zokxColor zokxColor::FromVector4(const zokxVector4& v) {
  zokxColor c;
  c.r = v.x;
  c.g = v.y;
  c.b = v.z;
  c.a = v.w;
  return c;
}

zokxVector4& zokxColor::ToVector4(const zokxColor& c, zokxVector4& out) { return out.Set(c.r, c.g, c.b, c.a); }
