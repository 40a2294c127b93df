#include "effects/zokxrenderlayertable.h"

#include <cstring>

#include <algorithm>

#include "memory/zokxmemory.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerafterimage.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxlayertransparent.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxlayerstencil.h"
#include "effects/zokxlayerselector.h"

namespace {

zokxLayerTypeManager* g_layerKinds = nullptr;
zokxLayerSelectorTypeManager* g_selectorKinds = nullptr;
zokxRenderLayerTable* g_defaultTable = nullptr;
zokxRenderLayerTable* g_currentTable = nullptr;

zokxLayerBase* CreatePreDraw(const char* name, zokxView*) { return ZOKX_NEW zokxLayerPostEffectPreDraw(name); }
template <class Kind>
zokxLayerBase* Create(const char* name, zokxView* view) {
  return ZOKX_NEW Kind(name, view);
}

struct LayerKind {
  const char* name;
  zokxLayerCreateFn create;
};
constexpr LayerKind kLayerKinds[] = {
    {"PE_PRE_DRAW", &CreatePreDraw},
    {"SHADOW", &Create<zokxLayerShadow>},
    {"Z_PRE_PASS", &Create<zokxLayerZPrePass>},
    {"POUTLINE", &Create<zokxLayerOpaque>},
    {"OUTLINE", &Create<zokxLayerOutline>},
    {"PE_OUTLINE", &Create<zokxLayerPostOutline>},
    {"PE_DECAL", &Create<zokxLayerPostDecal>},
    {"NORMAL", &Create<zokxLayerTransparent>},
    {"REDUCTION", &Create<zokxLayerReduction>},
    {"REDUCTION2", &Create<zokxLayerReduction2>},
    {"BLUR", &Create<zokxLayerMotionBlur>},
    {"POUTLINE_CLEARZ", &Create<zokxLayerOpaqueClearZ>},
    {"REFRACTION", &Create<zokxLayerRefraction>},
    {"STENCIL", &Create<zokxLayerStencil>},
    {"AFTERIMAGE", &Create<zokxLayerAfterImage>},
    {"POSTEFFECT", &Create<zokxLayerPostEffect>},
};

struct DefaultRow {
  const char* kind;
  const char* name;
  int32_t id;
  int16_t key;
};
// Two rows share id 20, and "CLEARZ" is not a registered kind: the rows are
// kept as they are and the layer tree decides what they yield.
constexpr DefaultRow kDefaultRows[] = {
    {"PE_PRE_DRAW", "PE_PRE_DRAW", 7, -1500},
    {"SHADOW", "SHADOW", 4, -1000},
    {"POUTLINE_CLEARZ", "Z_PRE_PASS", 16, -500},
    {"POUTLINE", "OPAQUE", 2, 0},
    {"REFRACTION", "WATER_SURFACE", 19, 50},
    {"POUTLINE", "OPAQUE_PL", 8, 100},
    {"POUTLINE", "OPAQUE_BG_FAR", 9, 200},
    {"OUTLINE", "OUTLINE", 17, 300},
    {"PE_OUTLINE", "PE_OUTLINE", 6, 1000},
    {"NORMAL", "TRANS_BG_FAR", 10, 1100},
    {"NORMAL", "TRANS_BG_MID", 11, 1200},
    {"NORMAL", "TRANSPARENT", 3, 2000},
    {"NORMAL", "TRANS_EFF", 12, 2100},
    {"AFTERIMAGE", "AFTERIMAGE", 20, 2500},
    {"REDUCTION", "REDUCTION", 1, 3000},
    {"REDUCTION2", "REDUCTION2", 15, 3050},
    {"NORMAL", "TRANS_EFF_NEAR", 13, 3100},
    {"BLUR", "BLUR", 5, 3150},
    {"REFRACTION", "REFRACTION", 14, 3200},
    {"POSTEFFECT", "POSTEFFECT", 20, 4000},
    {"CLEARZ", "CLEARZ", 18, 5000},
};

}  // namespace

template <class Fn>
void zokxLayerKindRegistry<Fn>::Register(const char* name, Fn create) {
  if (name == nullptr || Contains(name)) return;
  names_.emplace_back(name);
  creates_.push_back(create);
}

template <class Fn>
int32_t zokxLayerKindRegistry<Fn>::Find(const char* name) const {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

template <class Fn>
const char* zokxLayerKindRegistry<Fn>::GetName(int32_t index) const {
  return index >= 0 && index < GetCount() ? names_[static_cast<size_t>(index)].c_str() : nullptr;
}

template <class Fn>
void zokxLayerKindRegistry<Fn>::Clear() {
  names_.clear();
  creates_.clear();
}

template class zokxLayerKindRegistry<zokxLayerCreateFn>;
template class zokxLayerKindRegistry<zokxLayerSelectorCreateFn>;

zokxLayerBase* zokxLayerTypeManager::CreateLayer(uint8_t id, const char* kind, const char* name, zokxView* view,
                                                 int32_t threadFlag) const {
  const int32_t at = Find(kind);
  if (at < 0 || creates_[static_cast<size_t>(at)] == nullptr) return nullptr;
  zokxLayerBase* layer = creates_[static_cast<size_t>(at)](name, view);
  if (layer == nullptr) return nullptr;
  layer->threadFlag = threadFlag;
  layer->id = id;
  return layer;
}

zokxLayerSelector* zokxLayerSelectorTypeManager::CreateSelector(const char* kind, const char* name) const {
  const int32_t at = Find(kind);
  if (at < 0 || creates_[static_cast<size_t>(at)] == nullptr) return nullptr;
  return creates_[static_cast<size_t>(at)](name);
}

void zokxRenderLayerTable::AddLayer(const char* kind, const char* name, int32_t id, int16_t key, int32_t flag) {
  rows_.push_back(zokxRenderLayerRow{kind != nullptr ? kind : "", name != nullptr ? name : "", id, key, flag});
}

void zokxRenderLayerTable::AddSelectRule(const char* kind, const char* name, int32_t id, const char* option) {
  rules_.push_back(zokxRenderLayerRule{kind != nullptr ? kind : "", name != nullptr ? name : "", id,
                                       option != nullptr ? option : ""});
}

void zokxRenderLayerTable::Clear() {
  rows_.clear();
  rules_.clear();
}

zokxLayerTypeManager* zokxGetLayerTypeManager() { return g_layerKinds; }
zokxLayerSelectorTypeManager* zokxGetLayerSelectorTypeManager() { return g_selectorKinds; }
zokxRenderLayerTable* zokxGetDefaultRenderLayerTable() { return g_defaultTable; }
zokxRenderLayerTable* zokxGetCurrentRenderLayerTable() { return g_currentTable; }
void zokxSetCurrentRenderLayerTable(zokxRenderLayerTable* table) { g_currentTable = table; }

void zokxRegisterRenderLayers() {
  if (g_layerKinds == nullptr) {
    g_layerKinds = ZOKX_NEW zokxLayerTypeManager();
    for (const LayerKind& kind : kLayerKinds) g_layerKinds->Register(kind.name, kind.create);
  }
  if (g_selectorKinds == nullptr) {
    g_selectorKinds = ZOKX_NEW zokxLayerSelectorTypeManager();
    g_selectorKinds->Register("SEL_OPACITY", &zokxLayerSelOpacity::CreateKind);
  }
  if (g_defaultTable == nullptr) {
    g_defaultTable = ZOKX_NEW zokxRenderLayerTable();
    for (const DefaultRow& row : kDefaultRows) g_defaultTable->AddLayer(row.kind, row.name, row.id, row.key, 1);
    g_defaultTable->AddSelectRule("SEL_OPACITY", "SEL_POUTLINE", 0, "OPAQUE,TRANSPARENT");
  }
  g_currentTable = g_defaultTable;
}

void zokxReleaseRenderLayers() {
  g_currentTable = nullptr;
  if (g_defaultTable != nullptr) g_defaultTable->Clear();
  zokxDestroy(g_defaultTable);
  g_defaultTable = nullptr;
  if (g_selectorKinds != nullptr) g_selectorKinds->Clear();
  zokxDestroy(g_selectorKinds);
  g_selectorKinds = nullptr;
  if (g_layerKinds != nullptr) g_layerKinds->Clear();
  zokxDestroy(g_layerKinds);
  g_layerKinds = nullptr;
}
