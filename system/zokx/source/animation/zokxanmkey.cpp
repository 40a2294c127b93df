#include "animation/zokxanmkey.h"

#include <cstring>

namespace {
float ReadFloat(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}
zokxQuaternion ReadQuaternion(const uint8_t* p) {
  float v[4];
  std::memcpy(v, p, 16);
  return zokxQuaternion(v[0], v[1], v[2], v[3]);
}
}  // namespace

uint32_t zokxAnmKey::GetFloat(float&, uint32_t) { return 0; }
void zokxAnmKey::GetVector2(zokxVector2&, uint32_t) {}
void zokxAnmKey::GetVector3(zokxVector3&, uint32_t) {}
void zokxAnmKey::GetMatrix(zokxMatrix44&, uint32_t) {}
void zokxAnmKey::GetMatrixDelta(zokxMatrix44&, uint32_t) {}
void zokxAnmKey::GetQuaternion(zokxQuaternion&, uint32_t) {}
void zokxAnmKey::GetQuaternionDelta(zokxQuaternion&, uint32_t) {}
void zokxAnmKey::NormalizeKeys() {}
bool zokxAnmKey::IsNormalized() const { return true; }

void zokxAnmKey::SetKeys(void* keyArray) {
  keys = static_cast<uint8_t*>(keyArray);
  searchStart = keys;
}

void zokxAnmKey::Prepare(uint32_t count) {
  keyCount = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
  sampled = 0;
  endFrame = keyCount >= 2 && keys != nullptr && keyBytes_ != 0 ? KeyFrame(keyCount - 2u) + 100u : 0u;
}

uint32_t zokxAnmKey::KeyFrame(uint32_t index) const {
  uint32_t frame;
  std::memcpy(&frame, keys + index * keyBytes_, 4);
  return frame;
}

bool zokxAnmKey::Search(uint32_t frame, uint32_t& index, float& factor) const {
  index = 0;
  factor = 0.0f;
  if (keys == nullptr || keyBytes_ == 0 || keyCount < 2) return false;
  const uint32_t lastPair = keyCount - 2u;
  uint32_t k = searchStart != nullptr ? static_cast<uint32_t>(searchStart - keys) / keyBytes_ : 0;
  if (k > lastPair) k = lastPair;
  if (frame < KeyFrame(k + 1)) {
    while (k > 0 && KeyFrame(k) > frame) --k;
  } else {
    while (k < lastPair && KeyFrame(k + 1) <= frame) ++k;
  }
  index = k;
  const uint32_t from = KeyFrame(k), to = KeyFrame(k + 1);
  if (frame <= from || to <= from) return true;  // before the first key: key 0
  factor = static_cast<float>(frame - from) / static_cast<float>(to - from);
  if (factor > 1.0f) factor = 1.0f;  // at or past the last key
  return true;
}

uint32_t zokxAnmKeyLinearFloat::GetFloat(float& out, uint32_t frame) {
  uint32_t k;
  float f;
  if (!Search(frame, k, f)) return 0;
  out = (1.0f - f) * ReadFloat(KeyValues(k)) + f * ReadFloat(KeyValues(k + 1));
  return k;
}

void zokxAnmKeyLinearVector3::GetVector3(zokxVector3& out, uint32_t frame) {
  uint32_t k;
  float f;
  if (!Search(frame, k, f)) return;
  const uint8_t* a = KeyValues(k);
  const uint8_t* b = KeyValues(k + 1);
  float v[3];
  for (int i = 0; i < 3; ++i) {
    const float va = ReadFloat(a + 4 * i), vb = ReadFloat(b + 4 * i);
    v[i] = va + (vb - va) * f;
  }
  out = zokxVector3(v[0], v[1], v[2]);
}

void zokxAnmKeyLinearQuaternion::GetQuaternion(zokxQuaternion& out, uint32_t frame) {
  uint32_t k;
  float f;
  if (!Search(frame, k, f)) return;
  const zokxQuaternion a = ReadQuaternion(KeyValues(k)).Conjugated();
  const zokxQuaternion b = ReadQuaternion(KeyValues(k + 1)).Conjugated();
  zokxQuaternion::Slerp(a, out, b, f);
}

void zokxAnmKeyLinearQuaternion::GetMatrix(zokxMatrix44& out, uint32_t frame) {
  if (keyCount < 2 || keys == nullptr) return;
  zokxQuaternion q = zokxQuaternion::IdentityConstant();
  GetQuaternion(q, frame);
  out.SetRotationFromQuaternion(q);
}

void zokxAnmKeyLinearQuaternion::NormalizeKeys() {
  if (keys == nullptr) return;
  for (uint32_t i = 0; i < keyCount; ++i) {
    uint8_t* p = keys + i * kKeyBytes + 4;
    zokxQuaternion q = ReadQuaternion(p);
    q.NormalizeSafe();
    std::memcpy(p, &q.x, 16);
  }
}

bool zokxAnmKeyLinearQuaternion::IsNormalized() const {
  if (keys == nullptr) return true;
  for (uint32_t i = 0; i < keyCount; ++i)
    if (!ReadQuaternion(KeyValues(i)).IsNormalized()) return false;
  return true;
}
