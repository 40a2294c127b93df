#pragma once
// The morph controller instance: one weight evaluator per curve of its
// template, applied to the weights of a morph model or morph primitive.

#include <cstdint>

#include "animation/zokxanmctrl.h"

class zokxAnmKey;
class zokxChunkAnmCtrlMorph;

class zokxAnmCtrlMorph : public zokxAnmCtrl {
 public:
  explicit zokxAnmCtrlMorph(const zokxChunkAnmCtrlMorph& source);
  ~zokxAnmCtrlMorph() override;
  zokxAnmCtrlMorph(const zokxAnmCtrlMorph&) = delete;
  zokxAnmCtrlMorph& operator=(const zokxAnmCtrlMorph&) = delete;

  // Weight i := curve i at the frame, for every curve with an evaluator,
  // when the target was made from a morph model or morph primitive chunk;
  // any other target is left alone.
  void Apply(void* target, float frame) override;

  uint32_t GetCount() const { return count_; }
  zokxAnmKey* GetKey(uint32_t i) const { return i < count_ ? keys_[i] : nullptr; }

 private:
  uint32_t count_ = 0;
  zokxAnmKey** keys_ = nullptr;  // owned, count_ of them
};
