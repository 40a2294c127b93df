#pragma once
// One delayed fighter operation: its kind (0 to 22) and an argument area of
// ten 32-bit words read from the start in the order of the kind's
// arguments; a pointer argument takes two words. Queued records are owned by
// the fighter's queue and freed after they ran.

#include <cstdint>
#include <cstring>

#include "kxkernelmemory.h"

enum kxDelayedFunctionKind : int32_t {
  kDelayedSetAnm = 0,
  kDelayedSetScaleRateA = 1,
  kDelayedPlayCloneAnm = 2,
  kDelayedSetCloneAnmValue = 3,
  kDelayedPlayFaceAnm = 4,
  kDelayedApplyRootPosition = 5,
  kDelayedSubLife = 6,
  kDelayedAddLife = 7,
  kDelayedChangeGauge = 8,
  kDelayedSetModelFlip = 9,
  kDelayedOpposeEnemyFacing = 10,
  kDelayedMoveAlongMoveDirection = 11,
  kDelayedMoveByVector = 12,
  kDelayedEnemyMotionEvent = 13,
  kDelayedPositionedMotionEvent = 14,
  kDelayedMotionCommand = 15,
  kDelayedPlayLipAnm = 16,
  kDelayedRequestEnableCtrl = 17,
  kDelayedRequestDisableCtrl = 18,
  kDelayedCancelCtrlStop = 19,
  kDelayedRequestCtrlStop = 20,
  kDelayedEnemyDynamicsCtrlOn = 21,
  kDelayedEnemyDynamicsCtrlOff = 22,
  kDelayedKindCount = 23,
};

struct kxDelayedFunctionRecord : public zokxStlAllocator {
  static constexpr int32_t kWords = 10;

  explicit kxDelayedFunctionRecord(int32_t recordKind) : kind(recordKind) {}

  // Typed access to the argument area; `word` is the first word used.
  void SetInt(int32_t word, int32_t value) { Put(word, &value, sizeof value); }
  void SetUint(int32_t word, uint32_t value) { Put(word, &value, sizeof value); }
  void SetFloat(int32_t word, float value) { Put(word, &value, sizeof value); }
  void SetPointer(int32_t word, const void* value) { Put(word, &value, sizeof value); }
  int32_t GetInt(int32_t word) const { return Get<int32_t>(word); }
  uint32_t GetUint(int32_t word) const { return Get<uint32_t>(word); }
  float GetFloat(int32_t word) const { return Get<float>(word); }
  const void* GetPointer(int32_t word) const { return Get<const void*>(word); }

  int32_t kind;
  alignas(void*) uint32_t words[kWords] = {};

 private:
  void Put(int32_t word, const void* value, size_t size) {
    if (word < 0 || static_cast<size_t>(word) * 4 + size > sizeof words) return;
    std::memcpy(&words[word], value, size);
  }
  template <typename T>
  T Get(int32_t word) const {
    T value{};
    if (word < 0 || static_cast<size_t>(word) * 4 + sizeof value > sizeof words) return value;
    std::memcpy(&value, &words[word], sizeof value);
    return value;
  }
};
