// The model group built from a clump chunk: a transform node (its own
// placement) with one coord node per coord of the chunk, the model objects
// of both group lists, the bounds, the reference node and the spring
// controller. The animation and model code extends it (object lookups by
// name, patterns, sorting); this holds what the scene data needs.
#pragma once

#include <cstdint>

#include "model/zokxchunkclump.h"
#include "model/zokxtransformnode.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxChunk;
struct zokxChunkType;
class zokxModel;
class zokxSpringCtrl;

class zokxClump : public zokxTransformNode {
 public:
  static constexpr uint32_t kVisible = 1;  // bit of `flags`

  struct Group {
    zokxModel** models = nullptr;  // an entry may be null
    uint32_t count = 0;
    float value = 0.0f;
  };

  // Coord nodes bound to the chunk's coords (a root coord hangs on the
  // clump's own node), model objects built from the group entries through
  // their chunks' CreateInstance with the clump's object table, and a spring
  // controller when the chunk has dynamics. Entered into `owner` when given.
  zokxClump(zokxChunkClump* chunk, zokxObjectTable* owner, uint32_t optionA, uint32_t optionB);
  ~zokxClump() override;

  // Recomputes the clump's node and every coord node.
  void UpdateMatrices();
  // When visible: brings the coord nodes up to date for drawing (driven
  // nodes face the camera) and draws every model.
  void Draw();
  // End of frame: recomputes the transforms and flips every world buffer.
  void FinishFrame();

  // Steps the spring controller when there is one; ticks must not be 0.
  void UpdateDynamics(uint32_t ticks);
  // Resets the springs now (immediate) or inside the next step.
  void ResetDynamics(uint32_t immediate);
  // Replaces the spring controller by one for `dynamics` (null: none).
  void SetDynamics(zokxChunk* dynamics);

  // The models of the first group list whose chunk entry has the type and
  // the name key, appended to `out`; returns how many were found.
  uint32_t CollectObjectsByKey(const zokxChunkType* type, uint32_t nameKey, zokxVector<zokxModel*>* out) const;
  // Pattern (variation) index for every model.
  void SetModelPattern(uint32_t index);
  // A substring replacement applied to object names before they are hashed
  // (null or empty texts: none).
  void SetNameReplacement(const char* from, const char* to);
  // `name` with every occurrence of the replacement's text replaced.
  zokxString ReplaceName(const char* name) const;

  zokxTransformNode* GetCoordNode(uint32_t index) const { return index < coordCount ? coordNodes[index] : nullptr; }
  // The coord node a model entry of the chunk's groups hangs on: the group's
  // coord for chunks below version 100 (groups per coord), else the slot's
  // coord (groups per model slot); null when no group holds the entry.
  zokxTransformNode* FindModelCoord(const zokxChunkMapEntry* modelEntry) const;

  zokxChunkClump* chunk = nullptr;
  zokxObjectTable* objects = nullptr;  // the clump's own object table
  zokxTransformNode** coordNodes = nullptr;
  uint32_t coordCount = 0;
  Group* groups = nullptr;
  uint32_t groupCount = 0;
  Group* extraGroups = nullptr;
  uint32_t extraGroupCount = 0;
  zokxClumpBounds bounds{};
  bool hasBounds = false;
  zokxTransformNode* referenceNode = nullptr;
  zokxSpringCtrl* spring = nullptr;
  uint32_t flags = kVisible;
  uint32_t options[2] = {0, 0};
  zokxString replaceFrom;
  zokxString replaceTo;

 private:
  zokxModel* BuildModel(zokxChunkMapEntry* e);
  // True when extra group j's slot holds an object of the first list's group j.
  bool IsShared(uint32_t j, const zokxModel* m) const;
  template <class F>
  void ForEachModel(F&& f) const;
};
