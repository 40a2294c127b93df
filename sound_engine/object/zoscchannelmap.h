// A channel map from a CHMP record: where each source channel of a
// multi-channel wave goes, an output channel or a value for the voice's
// panner. A map without entries routes by the default table.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

// Type 0: `value` is an output channel (-1 none); type 1: its bits are an
// f32 for the panner.
struct zoscChannelRoute {
  uint32_t type = 0;
  uint32_t value = 0;
};

class zoscChannelMap : public zoscObject {
 public:
  // 0x80000005 without a record, 0x80000016 for an output channel above 7.
  zoscResult Bind(const zoscChannelMapDesc* desc);

  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  // The route of source channel `channel` of `channels`.
  virtual void GetRoute(uint32_t channels, uint32_t channel, zoscChannelRoute* out) const;

 private:
  bool released_ = false;
  const zoscChannelMapDesc* desc_ = nullptr;
};
