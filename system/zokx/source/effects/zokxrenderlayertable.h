#pragma once
// The render layer kinds, the layer selector kinds and the render layer
// tables that describe a screen's layers. A table row names a layer kind,
// the layer's name, id, sort key and thread flag; a selection rule names a
// selector kind, the selector's name, its id and its option text. Readers
// walk both in insertion order.

#include <cstdint>
#include <string>
#include <vector>

class zokxLayerBase;
class zokxLayerSelector;
class zokxView;

using zokxLayerCreateFn = zokxLayerBase* (*)(const char* name, zokxView* view);
using zokxLayerSelectorCreateFn = zokxLayerSelector* (*)(const char* name);

// Name -> creation callback, in registration order; a name already
// registered keeps its first callback.
template <class Fn>
class zokxLayerKindRegistry {
 public:
  void Register(const char* name, Fn create);
  bool Contains(const char* name) const { return Find(name) >= 0; }
  int32_t GetCount() const { return static_cast<int32_t>(names_.size()); }
  const char* GetName(int32_t index) const;
  void Clear();

 protected:
  int32_t Find(const char* name) const;
  std::vector<std::string> names_;
  std::vector<Fn> creates_;
};

class zokxLayerTypeManager : public zokxLayerKindRegistry<zokxLayerCreateFn> {
 public:
  // Null for an unregistered kind (or one without a callback); otherwise the
  // new layer with the thread flag and id stored, sort key 0.
  zokxLayerBase* CreateLayer(uint8_t id, const char* kind, const char* name, zokxView* view, int32_t threadFlag) const;
};

class zokxLayerSelectorTypeManager : public zokxLayerKindRegistry<zokxLayerSelectorCreateFn> {
 public:
  // Null for an unregistered kind; the new selector has no option yet.
  zokxLayerSelector* CreateSelector(const char* kind, const char* name) const;
};

struct zokxRenderLayerRow {
  std::string kind;
  std::string name;
  int32_t id;
  int16_t key;
  int32_t flag;  // thread flag
};

struct zokxRenderLayerRule {
  std::string kind;
  std::string name;
  int32_t id;
  std::string option;  // for "SEL_OPACITY": two layer names, comma-separated
};

class zokxRenderLayerTable {
 public:
  // Appended in insertion order.
  void AddLayer(const char* kind, const char* name, int32_t id, int16_t key, int32_t flag);
  void AddSelectRule(const char* kind, const char* name, int32_t id, const char* option);
  void Clear();

  int32_t GetRowCount() const { return static_cast<int32_t>(rows_.size()); }
  const zokxRenderLayerRow& GetRow(int32_t index) const { return rows_[static_cast<size_t>(index)]; }
  int32_t GetRuleCount() const { return static_cast<int32_t>(rules_.size()); }
  const zokxRenderLayerRule& GetRule(int32_t index) const { return rules_[static_cast<size_t>(index)]; }

 private:
  std::vector<zokxRenderLayerRow> rows_;
  std::vector<zokxRenderLayerRule> rules_;
};

// The library's registries and tables (null before start-up and after
// shutdown).
zokxLayerTypeManager* zokxGetLayerTypeManager();
zokxLayerSelectorTypeManager* zokxGetLayerSelectorTypeManager();
zokxRenderLayerTable* zokxGetDefaultRenderLayerTable();
zokxRenderLayerTable* zokxGetCurrentRenderLayerTable();
void zokxSetCurrentRenderLayerTable(zokxRenderLayerTable* table);

// Creates both kind registries with the engine's kinds and the default
// table, and makes the default table current.
void zokxRegisterRenderLayers();
// Deletes the default table, the selector kinds and the layer kinds (each
// cleared first); the current table is reset.
void zokxReleaseRenderLayers();
