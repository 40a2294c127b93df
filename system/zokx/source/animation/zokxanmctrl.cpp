#include "animation/zokxanmctrl.h"

#include "memory/zokxmemory.h"
#include "std/zokxstlallocator.h"

zokxAnmCtrlBinding::~zokxAnmCtrlBinding() { Destroy(); }

zokxAnmCtrlBinding::zokxAnmCtrlBinding(zokxAnmCtrlBinding&& other) noexcept
    : controller(other.controller),
      target(other.target),
      clumpEntryIndex(other.clumpEntryIndex),
      objectIndex(other.objectIndex),
      flags(other.flags) {
  other.controller = nullptr;
  other.target = nullptr;
  other.flags = 0;
}

zokxAnmCtrlBinding& zokxAnmCtrlBinding::operator=(zokxAnmCtrlBinding&& other) noexcept {
  if (this == &other) return *this;
  Destroy();
  controller = other.controller;
  target = other.target;
  clumpEntryIndex = other.clumpEntryIndex;
  objectIndex = other.objectIndex;
  flags = other.flags;
  other.controller = nullptr;
  other.target = nullptr;
  other.flags = 0;
  return *this;
}

void zokxAnmCtrlBinding::Destroy() {
  if (flags & kOwnsTarget) {
    flags &= static_cast<uint8_t>(~kOwnsTarget);
    zokxDestroy(static_cast<zokxStlAllocator*>(target));
  }
  target = nullptr;
  zokxDestroy(controller);
  controller = nullptr;
}

void zokxAnmCtrlBinding::ReleaseTarget() {
  if (flags & kOwnsTarget) zokxDestroy(static_cast<zokxStlAllocator*>(target));
  target = nullptr;
}

zokxAnmCurveRef zokxAnmCurveTable::Claim(uint16_t slot) {
  zokxAnmCurveRef ref;
  for (uint32_t i = 0; i < count && i < kMaxCurves; ++i) {
    Curve& c = curves[i];
    if (c.taken || c.slot != slot) continue;
    c.taken = true;
    ref.kind = static_cast<int32_t>(c.kind);
    ref.data = c.data;
    ref.keyCount = c.keyCount;
    break;
  }
  return ref;
}
