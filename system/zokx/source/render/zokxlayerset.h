// A screen's set of render layers and layer selectors. This holds the layer
// and selector records a set is built from; the render-layer subsystem
// creates the layers through its layer-kind and selector registries.
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxChunkLayerSet;
class zokxView;

class zokxLayerSet : public zokxStlAllocator {
 public:
  struct LayerRow {
    uint8_t id;
    zokxString name;
    zokxString kindName;
    int16_t sortKey;
  };
  struct SelectorRow {
    uint8_t id;
    zokxString name;
    zokxString kindName;
    zokxString layerNames;
  };

  // From a layer-set chunk: one layer row per layer record and one selector
  // row per selector record, in payload order.
  zokxLayerSet(const char* name, zokxView* view, const zokxChunkLayerSet* chunk);
  ~zokxLayerSet() override = default;

  const char* GetName() const { return name_.c_str(); }
  const zokxVector<LayerRow>& GetLayers() const { return layers_; }
  const zokxVector<SelectorRow>& GetSelectors() const { return selectors_; }

 private:
  zokxString name_;
  zokxView* view_;
  zokxVector<LayerRow> layers_;
  zokxVector<SelectorRow> selectors_;
};
