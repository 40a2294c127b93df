#pragma once
// Animation controllers as the players bind them: the template that an
// animation chunk keeps per controller record, and the per-player instance
// that sets its target object at a frame. The controller kinds and their
// curves belong to the animation code that loads the chunk.

#include <cstdint>

class zokxChunkMapEntry;
class zokxObjectTable;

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
