// Up to eight colour targets and one depth-stencil target drawn into
// together, all of one size.
#pragma once

#include <cstdint>

#include "base/rxholder.h"
#include "device/rxdrawtypes.h"

class rxTextureHandle;

// The targets, their count and the size are the device-side fields the
// device reads; the set adds filling them from texture handles.
class rxRenderTargetSet : public rxDeviceTargetSet {
 public:
  static constexpr uint32_t kDepthSlot = 9;

  // Slots 0-7 colour, 9 depth-stencil; null unbinds. Returns false for any
  // other slot. The colour count is one more than the highest bound slot.
  bool SetTarget(uint32_t slot, const rxTextureHandle* texture);
  // A set is not created by itself; it is filled with SetTarget.
  bool Create() { return false; }
};

// Binds a texture to a slot of the set while keeping all targets of the set
// at one size: the first target of an empty set gives the size, a texture of
// another size is ignored, and an emptied set has size 0 x 0.
void rxSetRenderTarget(rxHolder<rxRenderTargetSet>* set, uint32_t slot, const rxTextureHandle* texture);
