#pragma once
// The colour filters of one draw environment: an ordered list that is
// updated once per frame and drawn either at once or, with a layer id set,
// inside that layer of every screen being drawn.

#include <cstdint>

#include "effects/zokxcolorfilter.h"
#include "std/zokxstlallocator.h"

class zokxColorFilterManager : public zokxStlAllocator {
 public:
  zokxColorFilterManager();
  // Deletes every filter.
  ~zokxColorFilterManager() override;
  zokxColorFilterManager(const zokxColorFilterManager&) = delete;
  zokxColorFilterManager& operator=(const zokxColorFilterManager&) = delete;

  // A new filter of the kind, appended to the list in the manager's heap;
  // null for a kind this engine has no filter class for.
  zokxColorFilter* Create(int32_t kind, int32_t orderKey);
  zokxColorFilter* Find(const zokxColorFilter* filter) const;
  bool Contains(const zokxColorFilter* filter) const { return Find(filter) != nullptr; }
  uint32_t GetCount() const { return static_cast<uint32_t>(list_.size()); }
  // The n-th filter in the list's current order; null from the count on.
  zokxColorFilter* GetAt(uint32_t n) const;
  void SetLayerId(int32_t id) { layerId_ = id; }
  int32_t GetLayerId() const { return layerId_; }
  // Deletes every filter.
  void Clear();
  zokxColorFilterList& GetList() { return list_; }

  // Frame update: live filters with their update switch on update; filters
  // no longer alive are deleted.
  void Ctrl();
  // Frame draw: nothing while disabled; without a layer id the list draws at
  // once; with one, every active layer reference of the calling thread's
  // environment whose set selects a layer at that id gets a draw command of
  // the list from the thread's draw command buffer.
  void Draw();
  // Sorts the list by order key, highest first (unsigned, stable), and
  // draws every live filter whose screen layer is current.
  static void DrawFilters(zokxColorFilterList* list);

  int32_t disabled = 0;

 private:
  zokxColorFilterList list_;
  int32_t layerId_ = -1;
};
