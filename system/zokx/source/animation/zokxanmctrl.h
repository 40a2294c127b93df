#pragma once
// Animation controllers as the players bind them: the template that an
// animation chunk keeps per controller record, the per-player instance that
// sets its target object at a frame, and the slot that ties an instance to
// its target. The controller kinds and their curves belong to the animation
// code that loads the chunk.

#include <cstdint>

#include "animation/zokxanmkey.h"

class zokxChunkMapEntry;
class zokxObjectTable;

// The curves of one controller record while the animation chunk loads it:
// kind, slot, key count and data of each, in file order. A controller
// claims its curves by slot as it is constructed.
class zokxAnmCurveTable {
 public:
  static constexpr uint32_t kMaxCurves = 32;

  struct Curve {
    uint32_t kind = 0;
    uint16_t slot = 0;
    uint16_t keyCount = 0;
    uint32_t paddedSize = 0;  // bytes in the file
    void* data = nullptr;
    bool taken = false;
  };

  // The first curve of the slot not yet taken, now taken; a slot without
  // one gives kind 0, no data and no keys.
  zokxAnmCurveRef Claim(uint16_t slot);

  Curve curves[kMaxCurves];
  uint32_t count = 0;
};

class zokxAnmCtrl {
 public:
  virtual ~zokxAnmCtrl() = default;
  // Writes the target's animated properties at the frame.
  virtual void Apply(void* target, float frame) {
    (void)target;
    (void)frame;
  }
  virtual void Reserved() {}
};

class zokxChunkAnmCtrl {
 public:
  static constexpr uint16_t kStandalone = 0xFFFF;  // clump entry index of a standalone object

  virtual ~zokxChunkAnmCtrl() = default;
  // A new instance for one player (none from the base).
  virtual zokxAnmCtrl* CreateInstance() { return nullptr; }
  // The object this controller animates, made for a player (none from the base).
  virtual void* CreateObject(zokxObjectTable* table) {
    (void)table;
    return nullptr;
  }

  zokxChunkMapEntry* chunkRef = nullptr;
  uint16_t objectIndex = 0;  // into the clump entry's objects, or the standalone objects
  uint16_t clumpEntryIndex = kStandalone;
};

// One controller of a player and the object it drives. The slot owns its
// controller, and its target only when flag bit 0 is set (an engine object
// whose allocator part comes first). Moving a slot moves the ownership.
class zokxAnmCtrlBinding {
 public:
  static constexpr uint8_t kOwnsTarget = 1;

  zokxAnmCtrlBinding() = default;
  ~zokxAnmCtrlBinding();
  zokxAnmCtrlBinding(const zokxAnmCtrlBinding&) = delete;
  zokxAnmCtrlBinding& operator=(const zokxAnmCtrlBinding&) = delete;
  zokxAnmCtrlBinding(zokxAnmCtrlBinding&& other) noexcept;
  zokxAnmCtrlBinding& operator=(zokxAnmCtrlBinding&& other) noexcept;

  void SetController(zokxAnmCtrl* c) { controller = c; }
  // The object driven: in the bound clump entry (0xFFFF: the animation's
  // own objects) at the given object index.
  void SetTarget(void* object, uint16_t entryIndex, uint16_t index) {
    target = object;
    clumpEntryIndex = entryIndex;
    objectIndex = index;
  }
  // Deletes the target when the slot owns it; the pointer becomes null.
  void ReleaseTarget();

  zokxAnmCtrl* controller = nullptr;
  void* target = nullptr;
  uint16_t clumpEntryIndex = 0xFFFF;
  uint16_t objectIndex = 0;
  uint8_t flags = 0;

 private:
  void Destroy();
};
