#pragma once
// The render layers of one screen: a layer list named after the set, the
// view every layer of the set draws with, 64 selector slots indexed by layer
// id (an empty slot holds the shared empty selector) and the owned layers in
// creation order. A layer reference names a set and two ids; drawing code
// finds its target layer through the reference its draw environment holds.

#include <cstdint>

#include "effects/zokxlayer.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxLayerSelector;
class zokxRenderLayerTable;
class zokxView;

class zokxLayerSet : public zokxStlAllocator {
 public:
  static constexpr uint32_t kSlotCount = 64;

  // One layer per row of the table whose kind is registered (with a
  // "SEL_OPACITY" selector named after it in slot row id), then one selector
  // per selection rule. A null table gives an empty set.
  zokxLayerSet(const char* name, zokxView* view, const zokxRenderLayerTable* table);
  // Releases the selectors, removes and deletes the owned layers, and the
  // embedded list leaves the root list.
  ~zokxLayerSet() override;
  zokxLayerSet(const zokxLayerSet&) = delete;
  zokxLayerSet& operator=(const zokxLayerSet&) = delete;

  // One table row at run time; null for an unregistered kind. An id above
  // 63 gives a sorted layer without a selector.
  zokxLayerBase* AddLayer(const char* kind, const char* name, uint32_t id, int16_t key, zokxView* view,
                          int32_t threadFlag);
  // One selection rule at run time; null for an unregistered kind.
  zokxLayerSelector* AddSelector(const char* kind, const char* name, uint32_t id, const char* option);
  // Null above 63 and for an empty slot.
  zokxLayerSelector* GetSelector(uint32_t id) const;

  void Draw();
  void Clear();

  const char* GetName() const { return list_.GetName(); }
  zokxView* GetView() const { return view_; }
  zokxLayerList& GetList() { return list_; }
  uint32_t GetLayerCount() const { return static_cast<uint32_t>(layers_.size()); }
  zokxLayerBase* GetOwnedLayer(uint32_t index) const { return index < layers_.size() ? layers_[index] : nullptr; }

 private:
  void Build(const zokxRenderLayerTable* table);
  void Install(uint32_t id, zokxLayerSelector* selector, const char* option);
  const char* KeepName(const char* name);

  zokxLayerList list_;
  zokxView* view_;
  zokxLayerSelector* slots_[kSlotCount];
  zokxVector<zokxLayerBase*> layers_;
  zokxList<zokxString> names_;  // rule names the selectors point at
};

// {primary id, secondary id, a third byte, the set}; owns the set.
class zokxLayerSetRef {
 public:
  explicit zokxLayerSetRef(zokxLayerSet* set) : set_(set) {}
  ~zokxLayerSetRef();
  zokxLayerSetRef(const zokxLayerSetRef&) = delete;
  zokxLayerSetRef& operator=(const zokxLayerSetRef&) = delete;

  zokxLayerSelector* GetSelector(uint32_t id) const;
  // The layer the primary (secondary) id's selector selects at opacity 1.0;
  // null without a selector.
  zokxLayer* GetPrimaryLayer() const;
  zokxLayer* GetSecondaryLayer() const;
  zokxLayerSet* GetLayerSet() const { return set_; }

  uint8_t primary = 0xFF;
  uint8_t secondary = 0xFF;
  uint8_t third = 0xFF;

 private:
  zokxLayerSet* set_;
};
