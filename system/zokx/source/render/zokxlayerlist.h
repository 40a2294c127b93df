#pragma once
// The render layer kinds, the layer selector kinds and the layer lists that
// the engine's layer tree is built from. A list row names a layer kind, the
// layer's name and id and its sort key; rows are kept in ascending key
// order. The layer objects themselves (and their creation callbacks) come
// with the render passes; until then the kinds are registered without one.

#include <cstdint>
#include <string>
#include <vector>

using zokxLayerCreateFn = void* (*)(const char* name, int32_t id);

// Name -> creation callback, in registration order. Used for both the
// layer kinds and the selector kinds.
class zokxLayerKindRegistry {
 public:
  // A name already registered keeps its first callback.
  void Register(const char* name, zokxLayerCreateFn create);
  bool Contains(const char* name) const;
  int32_t GetCount() const { return static_cast<int32_t>(names_.size()); }
  const char* GetName(int32_t index) const;
  void Clear();

 private:
  std::vector<std::string> names_;
  std::vector<zokxLayerCreateFn> creates_;
};

class zokxLayerTypeManager : public zokxLayerKindRegistry {};
class zokxLayerSelectorTypeManager : public zokxLayerKindRegistry {};

struct zokxLayerListRow {
  std::string kind;
  std::string name;
  int32_t id;
  int16_t key;
  int32_t flag;
};

struct zokxLayerListSelector {
  std::string kind;
  std::string name;
  int32_t id;
  std::string layers;  // comma-separated layer names
};

class zokxLayerList {
 public:
  // Inserted after every row of a key not above its own (stable order).
  void AddLayer(const char* kind, const char* name, int32_t id, int16_t key, int32_t flag);
  void AddSelector(const char* kind, const char* name, int32_t id, const char* layers);
  void Clear();

  int32_t GetRowCount() const { return static_cast<int32_t>(rows_.size()); }
  const zokxLayerListRow& GetRow(int32_t index) const { return rows_[static_cast<size_t>(index)]; }
  int32_t GetSelectorCount() const { return static_cast<int32_t>(selectors_.size()); }
  const zokxLayerListSelector& GetSelector(int32_t index) const { return selectors_[static_cast<size_t>(index)]; }

 private:
  std::vector<zokxLayerListRow> rows_;
  std::vector<zokxLayerListSelector> selectors_;
};

// The library's registries and lists (null before start-up and after
// shutdown).
zokxLayerTypeManager* zokxGetLayerTypeManager();
zokxLayerSelectorTypeManager* zokxGetLayerSelectorTypeManager();
zokxLayerList* zokxGetDefaultLayerList();
zokxLayerList* zokxGetCurrentLayerList();
void zokxSetCurrentLayerList(zokxLayerList* list);

// Creates both kind registries with the engine's kinds and the default layer
// list, and makes the default list current.
void zokxRegisterRenderLayers();
// Deletes the default list, the selector kinds and the layer kinds (each
// cleared first); the current list is reset.
void zokxReleaseRenderLayers();
