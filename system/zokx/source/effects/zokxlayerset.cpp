#include "effects/zokxlayerset.h"

#include "memory/zokxmemory.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxrenderlayertable.h"

zokxLayerSet::zokxLayerSet(const char* name, zokxView* view, const zokxRenderLayerTable* table)
    : list_(name != nullptr ? name : ""), view_(view) {
  Build(table);
}

void zokxLayerSet::Build(const zokxRenderLayerTable* table) {
  for (zokxLayerSelector*& slot : slots_) slot = zokxLayerSelector::GetEmpty();
  if (table == nullptr) return;
  for (int32_t i = 0; i < table->GetRowCount(); ++i) {
    const zokxRenderLayerRow& row = table->GetRow(i);
    AddLayer(row.kind.c_str(), row.name.c_str(), static_cast<uint32_t>(row.id), row.key, view_, row.flag);
  }
  for (int32_t i = 0; i < table->GetRuleCount(); ++i) {
    const zokxRenderLayerRule& rule = table->GetRule(i);
    AddSelector(rule.kind.c_str(), rule.name.c_str(), static_cast<uint32_t>(rule.id), rule.option.c_str());
  }
}

zokxLayerSet::~zokxLayerSet() {
  PushHeap();
  for (zokxLayerSelector*& slot : slots_) {
    if (slot != nullptr && slot != zokxLayerSelector::GetEmpty()) zokxDestroy(slot);
    slot = nullptr;
  }
  for (zokxLayerBase* layer : layers_) {
    list_.Remove(layer);
    zokxDestroy(layer);
  }
  layers_.clear();
  names_.clear();
  PopHeap();
}

const char* zokxLayerSet::KeepName(const char* name) {
  names_.emplace_back(name != nullptr ? name : "");
  return names_.back().c_str();
}

void zokxLayerSet::Install(uint32_t id, zokxLayerSelector* selector, const char* option) {
  if (id >= kSlotCount) {
    zokxDestroy(selector);
    return;
  }
  zokxLayerSelector*& slot = slots_[id];
  if (slot != nullptr && slot != zokxLayerSelector::GetEmpty()) zokxDestroy(slot);
  slot = selector;
  if (selector == nullptr) return;
  selector->SetOption(option);
  selector->Resolve(this);
}

zokxLayerBase* zokxLayerSet::AddLayer(const char* kind, const char* name, uint32_t id, int16_t key, zokxView* view,
                                      int32_t threadFlag) {
  const zokxLayerTypeManager* kinds = zokxGetLayerTypeManager();
  if (kinds == nullptr) return nullptr;
  PushHeap();
  zokxLayerBase* layer = kinds->CreateLayer(static_cast<uint8_t>(id), kind, name, view, threadFlag);
  if (layer != nullptr) {
    layer->sortKey = key;
    list_.Insert(layer);
    layers_.push_back(layer);
    if (id < kSlotCount) {
      // The selector is named after the layer; the layer's name field lives
      // as long as the set.
      Install(id, ZOKX_NEW zokxLayerSelOpacity(layer->name), layer->name);
    }
  }
  PopHeap();
  return layer;
}

zokxLayerSelector* zokxLayerSet::AddSelector(const char* kind, const char* name, uint32_t id, const char* option) {
  const zokxLayerSelectorTypeManager* kinds = zokxGetLayerSelectorTypeManager();
  if (kinds == nullptr) return nullptr;
  PushHeap();
  zokxLayerSelector* selector = kinds->CreateSelector(kind, KeepName(name));
  if (id < kSlotCount) {
    Install(id, selector, option);
  } else {
    zokxDestroy(selector);
    selector = nullptr;
  }
  PopHeap();
  return selector;
}

zokxLayerSelector* zokxLayerSet::GetSelector(uint32_t id) const {
  if (id >= kSlotCount) return nullptr;
  zokxLayerSelector* selector = slots_[id];
  return selector == zokxLayerSelector::GetEmpty() ? nullptr : selector;
}

void zokxLayerSet::Draw() {
  PushHeap();
  list_.Draw();
  PopHeap();
}

void zokxLayerSet::Clear() {
  PushHeap();
  list_.Clear();
  PopHeap();
}

zokxLayerSetRef::~zokxLayerSetRef() { zokxDestroy(set_); }

zokxLayerSelector* zokxLayerSetRef::GetSelector(uint32_t id) const {
  return set_ != nullptr ? set_->GetSelector(id) : nullptr;
}

zokxLayer* zokxLayerSetRef::GetPrimaryLayer() const {
  const zokxLayerSelector* selector = GetSelector(primary);
  return selector != nullptr ? selector->Select(1.0f) : nullptr;
}

zokxLayer* zokxLayerSetRef::GetSecondaryLayer() const {
  const zokxLayerSelector* selector = GetSelector(secondary);
  return selector != nullptr ? selector->Select(1.0f) : nullptr;
}
