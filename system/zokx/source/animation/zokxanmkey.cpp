#include "animation/zokxanmkey.h"

#include <cmath>
#include <cstring>

#include "memory/zokxmemory.h"

namespace {

float ReadFloat(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t ReadU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
int16_t ReadI16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
zokxQuaternion ReadQuaternion(const uint8_t* p) {
  float v[4];
  std::memcpy(v, p, 16);
  return zokxQuaternion(v[0], v[1], v[2], v[3]);
}
void WriteQuaternion(uint8_t* p, const zokxQuaternion& q) {
  const float v[4] = {q.x, q.y, q.z, q.w};
  std::memcpy(p, v, 16);
}

// Half float: sign bit 15, 5-bit exponent with bias 15, 10-bit mantissa; an
// exponent of 0 reads as 0.
float HalfToFloat(uint16_t h) {
  const uint32_t exponent = (h >> 10) & 0x1Fu;
  if (exponent == 0) return 0.0f;
  const float magnitude = std::ldexp(1.0f + static_cast<float>(h & 0x3FFu) / 1024.0f, static_cast<int>(exponent) - 15);
  return (h & 0x8000u) ? -magnitude : magnitude;
}

float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// The rotation part of `out` := the 3x3 part of `from`.
void SetRotationPart(zokxMatrix44& out, const zokxMatrix44& from) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.m[i][j] = from.m[i][j];
}

// ---- constant kinds: the first key at every frame ----

class ConstFloatKey : public zokxAnmKey {
 public:
  explicit ConstFloatKey(void* data) { SetKeys(data); }
  uint32_t GetFloat(float& out, uint32_t) override {
    out = ReadFloat(keys);
    return 0;
  }
};

class ConstVector2Key : public zokxAnmKey {
 public:
  explicit ConstVector2Key(void* data) { SetKeys(data); }
  void GetVector2(zokxVector2& out, uint32_t) override { out = zokxVector2(ReadFloat(keys), ReadFloat(keys + 4)); }
};

class ConstVector3Key : public zokxAnmKey {
 public:
  explicit ConstVector3Key(void* data) { SetKeys(data); }
  void GetVector3(zokxVector3& out, uint32_t) override {
    out = zokxVector3(ReadFloat(keys), ReadFloat(keys + 4), ReadFloat(keys + 8));
  }
};

// Three angles in degrees: the rotation Rx(x)·Ry(y)·Rz(z), as a matrix and a
// quaternion computed once.
class EulerRotationKey : public zokxAnmKey {
 public:
  explicit EulerRotationKey(void* data) {
    SetKeys(data);
    constexpr float kToRadians = 3.1415927f / 180.0f;
    zokxMatrix44::RotationZYX(matrix_, ReadFloat(keys + 8) * kToRadians, ReadFloat(keys + 4) * kToRadians,
                              ReadFloat(keys) * kToRadians);
    zokxQuaternion::FromMatrix(quaternion_, matrix_);
  }
  void GetMatrix(zokxMatrix44& out, uint32_t) override { SetRotationPart(out, matrix_); }
  void GetMatrixDelta(zokxMatrix44& out, uint32_t) override { SetRotationPart(out, matrix_); }
  void GetQuaternion(zokxQuaternion& out, uint32_t) override { out = quaternion_; }
  void GetQuaternionDelta(zokxQuaternion& out, uint32_t) override { out = quaternion_; }

 private:
  zokxMatrix44 matrix_;
  zokxQuaternion quaternion_;
};

// ---- keys at explicit frames ----

// Kind 7: keys of ten words that yield nothing; only the end frame is kept.
class FramesOnlyKey : public zokxAnmKey {
 public:
  explicit FramesOnlyKey(void* data) : zokxAnmKey(40) { SetKeys(data); }
};

class LinearVector2Key : public zokxAnmKey {
 public:
  explicit LinearVector2Key(void* data) : zokxAnmKey(12) { SetKeys(data); }
  void GetVector2(zokxVector2& out, uint32_t frame) override {
    uint32_t k;
    float t;
    if (!Search(frame, k, t)) return;
    const uint8_t* a = KeyValues(k);
    const uint8_t* b = KeyValues(k + 1);
    out = zokxVector2(Lerp(ReadFloat(a), ReadFloat(b), t), Lerp(ReadFloat(a + 4), ReadFloat(b + 4), t));
  }
};

// Kind 25: {frame, three half floats, two unused bytes}.
class LinearHalfVector3Key : public zokxAnmKey {
 public:
  explicit LinearHalfVector3Key(void* data) : zokxAnmKey(12) { SetKeys(data); }
  void GetVector3(zokxVector3& out, uint32_t frame) override {
    uint32_t k;
    float t;
    if (!Search(frame, k, t)) return;
    const uint8_t* a = KeyValues(k);
    const uint8_t* b = KeyValues(k + 1);
    float v[3];
    for (int i = 0; i < 3; ++i) v[i] = Lerp(HalfToFloat(ReadU16(a + 2 * i)), HalfToFloat(ReadU16(b + 2 * i)), t);
    out = zokxVector3(v[0], v[1], v[2]);
  }
};

// Kind 9: a base rotation (a 64-byte matrix stored transposed) followed by
// keys {frame, x, y, z, w}. The rotation at a frame is the base (or the
// identity, for the delta forms) times the quaternion of every key before
// the found key, times the found key's quaternion with its w scaled by the
// blend factor.
class AccumulatedRotationKey : public zokxAnmKey {
 public:
  // A curve without real keys answers nothing, so its base matrix is not
  // read (a curve that short may hold none).
  AccumulatedRotationKey(void* data, bool withKeys) : zokxAnmKey(20) {
    SetKeys(static_cast<uint8_t*>(data) + 64);
    base_ = zokxQuaternion::IdentityConstant();
    if (!withKeys) return;
    float stored[16];
    std::memcpy(stored, data, 64);
    zokxMatrix44 m;
    zokxMatrix44::Transposed(stored, m);
    zokxQuaternion::FromMatrix(base_, m);
  }
  void GetQuaternion(zokxQuaternion& out, uint32_t frame) override { Accumulate(out, base_, frame); }
  void GetQuaternionDelta(zokxQuaternion& out, uint32_t frame) override {
    Accumulate(out, zokxQuaternion::IdentityConstant(), frame);
  }
  void GetMatrix(zokxMatrix44& out, uint32_t frame) override {
    zokxQuaternion q;
    GetQuaternion(q, frame);
    out.SetRotationFromQuaternion(q);
  }
  void GetMatrixDelta(zokxMatrix44& out, uint32_t frame) override {
    zokxQuaternion q;
    GetQuaternionDelta(q, frame);
    out.SetRotationFromQuaternion(q);
  }

 private:
  void Accumulate(zokxQuaternion& out, const zokxQuaternion& start, uint32_t frame) const {
    uint32_t k;
    float t;
    if (!Search(frame, k, t)) return;
    zokxQuaternion q = start;
    for (uint32_t j = 0; j < k; ++j) zokxQuaternion::Multiply(q, q, ReadQuaternion(KeyValues(j)));
    zokxQuaternion last = ReadQuaternion(KeyValues(k));
    last.w *= t;
    zokxQuaternion::Multiply(q, out, last);
  }

  zokxQuaternion base_;
};

// ---- keys sampled at a fixed step ----

// The data starts with the step word; key i stands at frame i x step.
class SampledKey : public zokxAnmKey {
 public:
  SampledKey(void* data, uint32_t keyBytes, bool linear) : zokxAnmKey(keyBytes), linear_(linear) { SetKeys(data); }

  // End frame (count - 1) x step; 0 without keys.
  void Prepare(uint32_t count) override {
    keyCount = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
    sampled = 1;
    endFrame = keyCount > 0 ? (keyCount - 1u) * Step() : 0u;
  }

 protected:
  uint32_t Step() const {
    uint32_t step;
    std::memcpy(&step, keys, 4);
    return step;
  }
  const uint8_t* Key(uint32_t i) const { return keys + 4 + i * keyBytes_; }
  // Key i at `frame` and the factor towards key i + 1 (0: key i alone).
  // Frames past the last key answer the last key; a step of 0 answers
  // key 0. False without keys.
  bool Locate(uint32_t frame, uint32_t& i, float& t) const {
    i = 0;
    t = 0.0f;
    if (keyCount == 0) return false;
    const uint32_t step = Step();
    if (step == 0) return true;
    i = frame / step;
    if (i >= keyCount - 1u) {
      i = keyCount - 1u;
      return true;
    }
    const uint32_t rest = frame % step;
    if (linear_ && rest != 0) t = static_cast<float>(rest) / static_cast<float>(step);
    return true;
  }

  bool linear_;
};

// Key decoders of the sampled kinds: stored bytes, and the value(s).
struct U16Unit {  // kinds 15, 29: value / 32768, unsigned
  static constexpr uint32_t kBytes = 2;
  static float Read(const uint8_t* p) { return static_cast<float>(ReadU16(p)) / 32768.0f; }
};
struct F32Value {  // kinds 22, 24
  static constexpr uint32_t kBytes = 4;
  static float Read(const uint8_t* p) { return ReadFloat(p); }
};
struct I16Vector {  // kind 16: components / 4096
  static constexpr uint32_t kBytes = 6;
  static float Read(const uint8_t* p, int i) { return static_cast<float>(ReadI16(p + 2 * i)) / 4096.0f; }
};
struct U8Colour {  // kind 20: components / 255
  static constexpr uint32_t kBytes = 3;
  static float Read(const uint8_t* p, int i) { return static_cast<float>(p[i]) / 255.0f; }
};
struct F32Vector {  // kinds 21, 26
  static constexpr uint32_t kBytes = 12;
  static float Read(const uint8_t* p, int i) { return ReadFloat(p + 4 * i); }
};

template <class Codec>
class SampledFloatKey : public SampledKey {
 public:
  SampledFloatKey(void* data, bool linear) : SampledKey(data, Codec::kBytes, linear) {}
  uint32_t GetFloat(float& out, uint32_t frame) override {
    uint32_t i;
    float t;
    if (!Locate(frame, i, t)) return 0;
    const float a = Codec::Read(Key(i));
    out = t == 0.0f ? a : Lerp(a, Codec::Read(Key(i + 1)), t);
    return i;
  }
};

template <class Codec>
class SampledVector3Key : public SampledKey {
 public:
  SampledVector3Key(void* data, bool linear) : SampledKey(data, Codec::kBytes, linear) {}
  void GetVector3(zokxVector3& out, uint32_t frame) override {
    uint32_t i;
    float t;
    if (!Locate(frame, i, t)) return;
    const uint8_t* a = Key(i);
    if (t == 0.0f) {
      out = zokxVector3(Codec::Read(a, 0), Codec::Read(a, 1), Codec::Read(a, 2));
      return;
    }
    const uint8_t* b = Key(i + 1);
    out = zokxVector3(Lerp(Codec::Read(a, 0), Codec::Read(b, 0), t), Lerp(Codec::Read(a, 1), Codec::Read(b, 1), t),
                      Lerp(Codec::Read(a, 2), Codec::Read(b, 2), t));
  }
};

// Sampled quaternions: 16-bit components / 16384 (kinds 17, 27) or floats
// (kind 23); the answer is the conjugate of the stored key, slerped between
// two keys for kind 17.
template <bool kShort>
class SampledQuaternionKey : public SampledKey {
 public:
  SampledQuaternionKey(void* data, bool linear) : SampledKey(data, kShort ? 8 : 16, linear) {}

  void GetQuaternion(zokxQuaternion& out, uint32_t frame) override {
    uint32_t i;
    float t;
    if (!Locate(frame, i, t)) return;
    const zokxQuaternion a = Read(Key(i)).Conjugated();
    if (t == 0.0f) {
      out = a;
      return;
    }
    zokxQuaternion::Slerp(a, out, Read(Key(i + 1)).Conjugated(), t);
  }
  void GetMatrix(zokxMatrix44& out, uint32_t frame) override {
    if (keyCount == 0) return;
    zokxQuaternion q;
    GetQuaternion(q, frame);
    out.SetRotationFromQuaternion(q);
  }
  // A key shorter than 1e-4 stays; 16-bit keys are written back as
  // component x 16384, truncated.
  void NormalizeKeys() override {
    for (uint32_t i = 0; i < keyCount; ++i) {
      uint8_t* p = keys + 4 + i * keyBytes_;
      zokxQuaternion q = Read(p);
      if (std::sqrt(q.LengthSquared()) < 1e-4f) continue;
      q.NormalizeSafe();
      if constexpr (kShort) {
        const float c[4] = {q.x, q.y, q.z, q.w};
        for (int j = 0; j < 4; ++j) {
          const int16_t v = static_cast<int16_t>(c[j] * 16384.0f);
          std::memcpy(p + 2 * j, &v, 2);
        }
      } else {
        WriteQuaternion(p, q);
      }
    }
  }
  bool IsNormalized() const override {
    for (uint32_t i = 0; i < keyCount; ++i)
      if (!Read(Key(i)).IsNormalized()) return false;
    return true;
  }

 private:
  static zokxQuaternion Read(const uint8_t* p) {
    if constexpr (kShort) {
      return zokxQuaternion(ReadI16(p) / 16384.0f, ReadI16(p + 2) / 16384.0f, ReadI16(p + 4) / 16384.0f,
                            ReadI16(p + 6) / 16384.0f);
    } else {
      return ReadQuaternion(p);
    }
  }
};

enum class Timing { kNone, kConstant, kExplicit, kSampled };

Timing TimingOf(uint32_t kind) {
  switch (kind) {
    case 5:
    case 8:
    case 11:
    case 13: return Timing::kConstant;
    case 6:
    case 7:
    case 9:
    case 10:
    case 12:
    case 14:
    case 25: return Timing::kExplicit;
    case 15:
    case 16:
    case 17:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 29: return Timing::kSampled;
    default: return Timing::kNone;
  }
}

zokxAnmKey* MakeKey(uint32_t kind, void* data, bool stepFlag, uint32_t keyCount) {
  switch (kind) {
    case 5: return ZOKX_NEW ConstVector3Key(data);
    case 6: return ZOKX_NEW zokxAnmKeyLinearVector3(data);
    case 7: return ZOKX_NEW FramesOnlyKey(data);
    case 8: return ZOKX_NEW EulerRotationKey(data);
    case 9: return ZOKX_NEW AccumulatedRotationKey(data, keyCount >= 2);
    case 10: return ZOKX_NEW zokxAnmKeyLinearQuaternion(data);
    case 11: return ZOKX_NEW ConstFloatKey(data);
    case 12: return ZOKX_NEW zokxAnmKeyLinearFloat(data);
    case 13: return ZOKX_NEW ConstVector2Key(data);
    case 14: return ZOKX_NEW LinearVector2Key(data);
    case 15: return ZOKX_NEW SampledFloatKey<U16Unit>(data, true);
    case 16: return ZOKX_NEW SampledVector3Key<I16Vector>(data, true);
    case 17: return ZOKX_NEW SampledQuaternionKey<true>(data, true);
    case 20: return ZOKX_NEW SampledVector3Key<U8Colour>(data, true);
    case 21: return ZOKX_NEW SampledVector3Key<F32Vector>(data, true);
    case 22: return ZOKX_NEW SampledFloatKey<F32Value>(data, !stepFlag);
    case 23: return ZOKX_NEW SampledQuaternionKey<false>(data, false);
    case 24: return ZOKX_NEW SampledFloatKey<F32Value>(data, false);
    case 25: return ZOKX_NEW LinearHalfVector3Key(data);
    case 26: return ZOKX_NEW SampledVector3Key<F32Vector>(data, false);
    case 27: return ZOKX_NEW SampledQuaternionKey<true>(data, false);
    case 29: return ZOKX_NEW SampledFloatKey<U16Unit>(data, false);
    default: return nullptr;
  }
}

}  // namespace

uint32_t zokxAnmKey::KeyBytes(uint32_t kind) {
  switch (kind) {
    case 1:
    case 20: return 3;
    case 3:
    case 11:
    case 22:
    case 24: return 4;
    case 12:
    case 13:
    case 17:
    case 27: return 8;
    case 5:
    case 8:
    case 14:
    case 21:
    case 25:
    case 26: return 12;
    case 4:
    case 6:
    case 23: return 16;
    case 9:
    case 10: return 20;
    case 7: return 40;
    case 15:
    case 29: return 2;
    case 16: return 6;
    default: return 0;
  }
}

bool zokxAnmKey::IsSampledKind(uint32_t kind) { return TimingOf(kind) == Timing::kSampled; }

zokxAnmKey* zokxAnmKey::Create(const zokxAnmCurveRef& curve, bool stepFlag) {
  if (curve.kind <= 0 || curve.data == nullptr) return nullptr;
  const uint32_t kind = static_cast<uint32_t>(curve.kind);
  const Timing timing = TimingOf(kind);
  // An explicit-frame curve with fewer than two keys still gets its
  // evaluator: it answers nothing and ends at frame 0. Constant and
  // sampled curves need the one key they read.
  const uint32_t fewest = timing == Timing::kExplicit ? 0u : 1u;
  if (timing == Timing::kNone || curve.keyCount < fewest) return nullptr;
  zokxAnmKey* key = MakeKey(kind, curve.data, stepFlag, curve.keyCount);
  if (key == nullptr) return nullptr;
  key->Prepare(curve.keyCount);
  if (kind == 17 || kind == 23 || kind == 27) key->NormalizeKeys();
  return key;
}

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
  const uint32_t lastReal = keyCount - 2u;
  if (frame <= KeyFrame(0)) return true;
  if (frame >= KeyFrame(lastReal)) {
    index = lastReal;
    return true;
  }
  // The frame lies after key 0 and before the last real key, so the walk
  // ends on a pair of real keys.
  uint32_t k = searchStart != nullptr ? static_cast<uint32_t>(searchStart - keys) / keyBytes_ : 0;
  if (k >= lastReal) k = lastReal - 1u;
  if (frame < KeyFrame(k + 1)) {
    while (k > 0 && KeyFrame(k) > frame) --k;
  } else {
    while (k + 1u < lastReal && KeyFrame(k + 1) <= frame) ++k;
  }
  index = k;
  const uint32_t from = KeyFrame(k), to = KeyFrame(k + 1);
  if (frame <= from || to <= from) return true;
  factor = static_cast<float>(frame - from) / static_cast<float>(to - from);
  if (factor > 1.0f) factor = 1.0f;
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
    WriteQuaternion(p, q);
  }
}

bool zokxAnmKeyLinearQuaternion::IsNormalized() const {
  if (keys == nullptr) return true;
  for (uint32_t i = 0; i < keyCount; ++i)
    if (!ReadQuaternion(KeyValues(i)).IsNormalized()) return false;
  return true;
}
