#include "render/zokxlayerset.h"

#include "render/zokxchunklayerset.h"

zokxLayerSet::zokxLayerSet(const char* name, zokxView* view, const zokxChunkLayerSet* chunk)
    : name_(name ? name : ""), view_(view) {
  if (!chunk) return;
  PushHeap();
  for (const zokxLayerDef& d : chunk->layerDefs) layers_.push_back(LayerRow{d.id, d.name, d.kindName, d.sortKey});
  for (const zokxSelectorDef& d : chunk->selectorDefs)
    selectors_.push_back(SelectorRow{d.id, d.name, d.kindName, d.third});
  PopHeap();
}
