// A randomizer from a RAND record: when a voice starts it draws the random
// offsets of its volume, pan, pitch, filters and four integer settings from
// the engine's random source.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

// The offsets a randomizer writes, one 32-bit value per target 0-9.
struct zoscVariation {
  float volumeDb = 0.0f;
  float pan = 0.0f;
  float pitch = 0.0f;
  float lowPass = 0.0f;
  float highPass = 0.0f;
  int32_t integers[4] = {};
  float extra = 0.0f;
};
static_assert(sizeof(zoscVariation) == kZoscToneVariationBytes);

class zoscRandomizer : public zoscObject {
 public:
  // 0x80000005 without a record.
  zoscResult Bind(const zoscRandDesc* desc);

  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  // One draw per record entry, in order: (draw / 32767 - offset) x range;
  // the integer targets are truncated and kept at 0 or above. Fields
  // without an entry keep what the caller put there.
  virtual void Generate(zoscVariation* out) const;

 private:
  bool released_ = false;
  const zoscRandDesc* desc_ = nullptr;
};
