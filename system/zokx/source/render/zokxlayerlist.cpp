#include "render/zokxlayerlist.h"

#include <algorithm>

#include "memory/zokxmemory.h"

namespace {

zokxLayerTypeManager* g_layerKinds = nullptr;
zokxLayerSelectorTypeManager* g_selectorKinds = nullptr;
zokxLayerList* g_defaultList = nullptr;
zokxLayerList* g_currentList = nullptr;

constexpr const char* kLayerKinds[] = {
    "PE_PRE_DRAW", "SHADOW",   "Z_PRE_PASS",      "POUTLINE",   "OUTLINE", "PE_OUTLINE", "PE_DECAL",    "NORMAL",
    "REDUCTION",   "REDUCTION2", "BLUR",          "POUTLINE_CLEARZ", "REFRACTION", "STENCIL", "AFTERIMAGE", "POSTEFFECT",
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

void zokxLayerKindRegistry::Register(const char* name, zokxLayerCreateFn create) {
  if (name == nullptr || Contains(name)) return;
  names_.emplace_back(name);
  creates_.push_back(create);
}

bool zokxLayerKindRegistry::Contains(const char* name) const {
  return name != nullptr && std::find(names_.begin(), names_.end(), name) != names_.end();
}

const char* zokxLayerKindRegistry::GetName(int32_t index) const {
  return index >= 0 && index < GetCount() ? names_[static_cast<size_t>(index)].c_str() : nullptr;
}

void zokxLayerKindRegistry::Clear() {
  names_.clear();
  creates_.clear();
}

void zokxLayerList::AddLayer(const char* kind, const char* name, int32_t id, int16_t key, int32_t flag) {
  auto at = std::upper_bound(rows_.begin(), rows_.end(), key,
                             [](int16_t k, const zokxLayerListRow& row) { return k < row.key; });
  rows_.insert(at, zokxLayerListRow{kind != nullptr ? kind : "", name != nullptr ? name : "", id, key, flag});
}

void zokxLayerList::AddSelector(const char* kind, const char* name, int32_t id, const char* layers) {
  selectors_.push_back(
      zokxLayerListSelector{kind != nullptr ? kind : "", name != nullptr ? name : "", id, layers != nullptr ? layers : ""});
}

void zokxLayerList::Clear() {
  rows_.clear();
  selectors_.clear();
}

zokxLayerTypeManager* zokxGetLayerTypeManager() { return g_layerKinds; }
zokxLayerSelectorTypeManager* zokxGetLayerSelectorTypeManager() { return g_selectorKinds; }
zokxLayerList* zokxGetDefaultLayerList() { return g_defaultList; }
zokxLayerList* zokxGetCurrentLayerList() { return g_currentList; }
void zokxSetCurrentLayerList(zokxLayerList* list) { g_currentList = list; }

void zokxRegisterRenderLayers() {
  if (g_layerKinds == nullptr) {
    g_layerKinds = ZOKX_NEW zokxLayerTypeManager();
    for (const char* kind : kLayerKinds) g_layerKinds->Register(kind, nullptr);
  }
  if (g_selectorKinds == nullptr) {
    g_selectorKinds = ZOKX_NEW zokxLayerSelectorTypeManager();
    g_selectorKinds->Register("SEL_OPACITY", nullptr);
  }
  if (g_defaultList == nullptr) {
    g_defaultList = ZOKX_NEW zokxLayerList();
    for (const DefaultRow& row : kDefaultRows) g_defaultList->AddLayer(row.kind, row.name, row.id, row.key, 1);
    g_defaultList->AddSelector("SEL_OPACITY", "SEL_POUTLINE", 0, "OPAQUE,TRANSPARENT");
  }
  g_currentList = g_defaultList;
}

void zokxReleaseRenderLayers() {
  g_currentList = nullptr;
  if (g_defaultList != nullptr) g_defaultList->Clear();
  zokxDestroy(g_defaultList);
  g_defaultList = nullptr;
  if (g_selectorKinds != nullptr) g_selectorKinds->Clear();
  zokxDestroy(g_selectorKinds);
  g_selectorKinds = nullptr;
  if (g_layerKinds != nullptr) g_layerKinds->Clear();
  zokxDestroy(g_layerKinds);
  g_layerKinds = nullptr;
}
