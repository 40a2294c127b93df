// Key evaluators: one curve of an animation read in place and answered for a
// frame in animation units (3,000 a second). A curve's kind fixes its key
// layout and timing: one constant key; keys at explicit frames {u32 frame,
// values...} that start at frame 0 and end with a terminating key beyond
// every frame asked for; or keys sampled every `step` units, the step word
// in front of the keys. Quaternion keys are stored as the conjugate of the
// rotation they stand for. The base answers nothing; the three linear
// tracks (explicit floats, vectors, quaternions) are declared here because
// the blend controller embeds them, the other kinds come from Create.
// Evaluators never own their keys.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"
#include "math/zokxvector.h"

// One curve of an animation chunk as its controller holds it: the kind
// (0: no curve), the data inside the chunk's controller block (for sampled
// kinds the key step comes first) and the key count (for explicit frames
// the terminating key included).
struct zokxAnmCurveRef {
  int32_t kind = 0;
  void* data = nullptr;
  uint16_t keyCount = 0;
};

class zokxAnmKey {
 public:
  static constexpr uint32_t kMaxKind = 29;

  // The evaluator of the curve's kind over its data, prepared (and its
  // quaternion keys normalised for the sampled quaternion kinds). None for
  // kind 0, a kind that yields no value (1-4, 18, 19, 28, above 29), or a
  // curve with too few keys to read: no key for constant and sampled kinds,
  // fewer than two (the terminator included) for explicit frames.
  // `stepFlag` makes kind 22 answer key values without interpolation.
  static zokxAnmKey* Create(const zokxAnmCurveRef& curve, bool stepFlag = false);
  // Bytes of one stored key of the kind (0 for kinds without key data);
  // kind 9 has a 64-byte base matrix in front of its keys.
  static uint32_t KeyBytes(uint32_t kind);
  // Kinds whose keys are sampled at the chunk's key step.
  static bool IsSampledKind(uint32_t kind);

  zokxAnmKey() = default;
  zokxAnmKey(const zokxAnmKey&) = delete;
  zokxAnmKey& operator=(const zokxAnmKey&) = delete;
  virtual ~zokxAnmKey() = default;

  // The value at `frame`; an evaluator that does not answer a kind of value
  // leaves `out` as it is. GetFloat returns the key index it used.
  virtual uint32_t GetFloat(float& out, uint32_t frame);
  virtual void GetVector2(zokxVector2& out, uint32_t frame);
  virtual void GetVector3(zokxVector3& out, uint32_t frame);
  // The rotation part of `out` (its translation stays).
  virtual void GetMatrix(zokxMatrix44& out, uint32_t frame);
  virtual void GetMatrixDelta(zokxMatrix44& out, uint32_t frame);
  virtual void GetQuaternion(zokxQuaternion& out, uint32_t frame);
  virtual void GetQuaternionDelta(zokxQuaternion& out, uint32_t frame);
  // Stores the key count (terminator included) and the end frame: the frame
  // of the last real key plus 100, 0 below two keys.
  virtual void Prepare(uint32_t count);
  // Quaternion kinds: normalise the stored keys / whether they all are.
  virtual void NormalizeKeys();
  virtual bool IsNormalized() const;

  // Key pointer and search start := the array.
  void SetKeys(void* keys);

  uint16_t keyCount = 0;
  uint32_t endFrame = 0;
  uint32_t sampled = 0;  // set by sampled kinds; 0 for keys at explicit frames
  uint8_t* keys = nullptr;
  uint8_t* searchStart = nullptr;

 protected:
  explicit zokxAnmKey(uint32_t keyBytes) : keyBytes_(keyBytes) {}

  uint32_t KeyFrame(uint32_t index) const;
  const uint8_t* KeyValues(uint32_t index) const { return keys + index * keyBytes_ + 4; }
  // The pair of keys around `frame` and the blend factor between them,
  // walking from the search start. Frames are clamped to the real keys:
  // before the first key it answers key 0, at or past the last real key
  // (the one before the terminator) that key, both with factor 0, so the
  // walk never reaches past the terminator. False when fewer than two keys
  // are counted; `index` is then 0.
  bool Search(uint32_t frame, uint32_t& index, float& factor) const;

  uint32_t keyBytes_ = 0;
};

// Float keys {frame, value}.
class zokxAnmKeyLinearFloat : public zokxAnmKey {
 public:
  static constexpr uint32_t kKeyBytes = 8;
  explicit zokxAnmKeyLinearFloat(void* keyArray = nullptr) : zokxAnmKey(kKeyBytes) { SetKeys(keyArray); }
  uint32_t GetFloat(float& out, uint32_t frame) override;
};

// Vector keys {frame, x, y, z}.
class zokxAnmKeyLinearVector3 : public zokxAnmKey {
 public:
  static constexpr uint32_t kKeyBytes = 16;
  explicit zokxAnmKeyLinearVector3(void* keyArray = nullptr) : zokxAnmKey(kKeyBytes) { SetKeys(keyArray); }
  void GetVector3(zokxVector3& out, uint32_t frame) override;
};

// Quaternion keys {frame, x, y, z, w}, each the conjugate of its rotation.
class zokxAnmKeyLinearQuaternion : public zokxAnmKey {
 public:
  static constexpr uint32_t kKeyBytes = 20;
  explicit zokxAnmKeyLinearQuaternion(void* keyArray = nullptr) : zokxAnmKey(kKeyBytes) { SetKeys(keyArray); }
  // Slerp of the two conjugated keys (shorter arc).
  void GetQuaternion(zokxQuaternion& out, uint32_t frame) override;
  void GetMatrix(zokxMatrix44& out, uint32_t frame) override;
  // Every counted key normalised in place (a key shorter than 1e-4 stays).
  void NormalizeKeys() override;
  // True when every counted key is a unit quaternion (true for none).
  bool IsNormalized() const override;
};
