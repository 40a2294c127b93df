// The model group built from a clump chunk: a transform node (its own
// placement) with one coord node per coord of the chunk, the model objects
// of its model levels and draw levels, the bounds, the level-of-detail
// reference node and links, the matrix palette of skinned models and the
// spring controller. Drawing (level selection, culling, the passes of its
// models) is in render/zokxclumpdraw.cpp.
#pragma once

#include <cstdint>

#include "model/zokxchunkclump.h"
#include "model/zokxhitmodel.h"
#include "model/zokxtransformnode.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxChunk;
struct zokxChunkKey;
struct zokxChunkType;
class zokxMaterial;
class zokxModel;
class zokxSpringCtrl;
class zokxZSortHandle;

// The fade a clump's models read while it is active.
struct zokxFade {
  int32_t active = 0;
  float value = 1.0f;
};

class zokxClump : public zokxTransformNode {
 public:
  // Bits of `flags`.
  static constexpr uint32_t kOwnsTable = 0x01;
  static constexpr uint32_t kOwnsBox = 0x02;
  static constexpr uint32_t kVisible = 0x04;
  static constexpr uint32_t kCreated = 0x08;
  static constexpr uint32_t kManyLevels = 0x10;
  static constexpr uint32_t kComputed = 0x20;
  static constexpr uint32_t kAnimated = 0x40;
  static constexpr uint32_t kMotionBlur = 0x80;
  // Forced level: bit 15 set forces the level in the low bits; otherwise the
  // value is the lowest level allowed.
  static constexpr uint16_t kForceLevel = 0x8000;

  // A model level or draw level: its model slots (from version 100; one
  // group per coord below) and its switch distance.
  struct Group {
    zokxModel** models = nullptr;  // an entry may be null
    uint32_t count = 0;
    float value = 0.0f;
  };

  // Built with Build.
  zokxClump(zokxChunkClump* chunk, zokxObjectTable* owner, uint32_t optionA, uint32_t optionB);
  // Without a chunk, for Build or BuildUnposed later.
  zokxClump();
  // Runs Clear.
  ~zokxClump() override;

  // Coord nodes bound to the chunk's coords (a root coord hangs on the
  // clump's own node) with their inverse rest matrices and the palette,
  // model objects of the model and draw levels built from the group entries
  // through their chunks' CreateInstance with the clump's object table,
  // bounds, depth-sort entries, LOD links, attachments and a spring
  // controller when the chunk has dynamics. Entered into `owner` when given.
  // A clump that was built before is cleared first.
  void Build(zokxChunkClump* chunk, zokxObjectTable* owner, uint32_t optionA, uint32_t optionB);
  // The light form for the UI and animation tools: coords placed by their
  // chunks without rest matrices or palette, model levels without draw
  // levels (such a clump draws nothing), and none of the rest.
  void BuildUnposed(zokxChunkClump* chunk, zokxObjectTable* owner);
  // Frees everything a build made (nothing without a chunk).
  void Clear();

  // Recomputes the clump's node and every coord node and marks the matrix
  // palette for a rebuild.
  void UpdateMatrices();
  // When visible: brings the coord nodes up to date for drawing (driven
  // nodes face the camera), then submits the models of the current level
  // (unless the clump is culled) and the blur and shadow items of the draw
  // level (always). Clumps below version 100 draw every model.
  void Draw();
  // End of frame: with the draw environment's motion blur on and the
  // clump's motion-blur bit, flips every world buffer and the blur buffers
  // of the draw level's models; always keeps the local matrix as the
  // previous one.
  void FinishFrame();

  // The level for a camera distance: a forced level (bit 15) as it is;
  // otherwise the last level whose switch distance is at or below the
  // distance, raised to the lowest level allowed; 0 when the lowest level
  // allowed is not below the count.
  static uint16_t ChooseLevel(uint16_t forced, const float* distances, uint32_t count, float distance);
  // Entry `slot` of model level `level` (null outside).
  zokxModel* GetModel(uint32_t slot, uint32_t level) const;
  uint32_t GetModelCount(uint32_t level) const { return level < groupCount ? groups[level].count : 0; }
  // Whether an animation's clump entry names this clump: with a name
  // replacement, the clump's name with the clump-side text replaced by the
  // animation-side text against the entry's name or path key; else the path
  // keys.
  bool MatchesEntry(const zokxChunkMapEntry* entry) const;
  // Every object of the type in the clump's table whose name matches the
  // wildcard pattern (all with null): `out` is sized to the number of
  // objects of the type, filled from the front, the rest null; returns the
  // number that matched.
  uint32_t CollectObjects(const zokxChunkType* type, const char* pattern, zokxVector<zokxChunkObject*>* out) const;
  uint32_t CollectObjectsAll(const zokxChunkType* type, zokxVector<zokxChunkObject*>* out) const {
    return CollectObjects(type, nullptr, out);
  }
  // The coords, then the objects of model level 0.
  void CollectNodes(zokxVector<zokxChunkObject*>* out) const;
  // Bit 2: every coord back on its parent with its chunk's visibility;
  // bit 0: every coord's local matrix from its chunk; bit 1: translation
  // scales 1. Always: bound entries and animated flags cleared.
  void ResetCoords(uint32_t parts);
  void ResetCoordScales() { ResetCoords(2); }
  void ClearDirty();
  // World box := the box of the local box's eight corners placed by the
  // clump's world matrix.
  void UpdateWorldBounds();
  // The box of level 0's models that have a box, each box's corners placed
  // by its model's coord; an empty box (minimum above maximum) without one.
  void CollectModelBounds(zokxClumpBounds& out) const;
  // From version 100: every billboard of model level 0 moves `ticks` on and
  // takes its current key; a billboard under a coord chain whose visibility
  // is not 1 stands still (render/zokxclumpbillboard.cpp).
  void StepBillboards(uint32_t ticks);
  // Each attachment item gets the world matrix of its model's coord.
  void UpdateGroupAttachments();
  // Hidden bit of every model of level 0; visibility of every coord.
  void HideModels();
  void SetCoordVisibility(float visibility);
  const zokxMatrix44& GetPrevLocalMatrix() const { return previousLocal; }

  // The hit-model list: one hit model per model object whose model chunk
  // has a model-hit chunk of the same name in its document, made when the
  // clump binds its models and deleted with them.
  const kxHitModelList& GetHitModels() const { return hitLists.hitModels; }
  // Every hit model takes the current world matrix of its model's coord.
  void RefreshHitModels();

  // Steps the spring controller when there is one; ticks must not be 0.
  void UpdateDynamics(uint32_t ticks);
  // Resets the springs now (immediate) or inside the next step.
  void ResetDynamics(uint32_t immediate);
  // Replaces the spring controller by one for `dynamics` (null: none).
  void SetDynamics(zokxChunk* dynamics);

  // The models of the first group list whose chunk entry has the type and
  // the name key, appended to `out`; returns how many were found.
  uint32_t CollectObjectsByKey(const zokxChunkType* type, uint32_t nameKey, zokxVector<zokxModel*>* out) const;
  // Pattern (variation) index, model float and model int of every model.
  void SetModelPattern(uint32_t index);
  void SetModelFloat(float value);
  void SetModelInt(int32_t value);
  // A substring replacement applied to object names before they are hashed
  // (null or empty texts: none); the clump's object table uses it too.
  // `from` is the animation-side text, `to` the clump-side text.
  void SetNameReplacement(const char* from, const char* to);
  // A suffix appended to object names (after the replacement) when the
  // clump's table looks them up; null or empty: none. It only applies while
  // a replacement is set.
  void SetNameSuffix(const char* suffix);
  // `name` with every occurrence of the replacement's text replaced.
  zokxString ReplaceName(const char* name) const;
  // The object of the type named by the key, looked up through the
  // replacement and the suffix: a coord among the clump's coords, another
  // object in the clump's table.
  zokxChunkObject* FindObject(const zokxChunkType* type, const zokxChunkKey& key) const;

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
  uint32_t flags = kVisible | kCreated | kMotionBlur;
  uint32_t options[2] = {0, 0};
  zokxString replaceFrom;
  zokxString replaceTo;
  zokxString nameSuffix;
  zokxVector<zokxMatrix44> inverseRest;  // one per coord
  zokxMatrix44* palette = nullptr;       // one per coord, for skinned models
  uint8_t matricesUpdated = 0;           // bit 0: the palette is out of date
  uint8_t skinned = 0;
  uint16_t forcedLevel = 0;
  uint16_t currentLevel = 0;
  // While set, the models flagged for the extra draw step get it.
  uint8_t extraPass = 1;
  zokxMatrix44 previousLocal;
  uint32_t shadowSwitch = 1;
  zokxFade fade;
  struct MaterialLink {
    zokxMaterial* source;
    zokxMaterial* target;
  };
  struct LevelLink {
    zokxModel* first;
    zokxModel* other;
  };
  zokxVector<MaterialLink> materialLinks;  // LOD materials follow their source
  zokxVector<LevelLink> levelLinks;        // higher levels follow level 0's state bits

  // The local box (the chunk's, else merged from the models' boxes and
  // spheres) and the world box.
  zokxClumpBounds localBounds{};
  bool hasLocalBounds = false;
  zokxClumpBounds worldBounds{};
  // Depth-sort entries of clumps whose chunk asks for them (header bit 0).
  zokxZSortHandle* zsort = nullptr;
  // One attachment per group of a level-0 model that names an attached
  // chunk: the chunk and the placement of the model's coord.
  struct Attachment {
    zokxModel* model;
    zokxChunk* chunk;
    zokxMatrix44 matrix;
    zokxMatrix44 inverse;
  };
  zokxVector<Attachment> attachments;
  // The clump's hit lists and the (model, hit model) pairs behind them.
  zokxClumpHitLists hitLists;
  struct HitBinding {
    zokxModel* model;
    zokxHitModel* hit;
  };
  zokxVector<HitBinding> hitBindings;

  // The drawing steps and the depth-sort entries (render/zokxclumpdraw.cpp).
  void CreateZSortEntries();
  void DestroyZSortEntries();
  void DrawModels();
  void DrawMain(bool levelChanged);
  void DrawBlurAndShadow();

  // Every model object once: the model levels, then the draw levels' own ones.
  template <class F>
  void ForEachModel(F&& f) const {
    for (uint32_t g = 0; g < groupCount; ++g)
      for (uint32_t i = 0; i < groups[g].count; ++i)
        if (groups[g].models[i]) f(groups[g].models[i]);
    for (uint32_t j = 0; j < extraGroupCount; ++j)
      for (uint32_t i = 0; i < extraGroups[j].count; ++i)
        if (zokxModel* m = extraGroups[j].models[i]; m && !IsShared(j, m)) f(m);
  }

 private:
  // Build steps: clear a previous build, take the chunk, the table and the
  // chunk's switches; the coord nodes; the model (and draw) levels.
  void BeginBuild(zokxChunkClump* chunk, zokxObjectTable* owner);
  void CreateCoords(bool withRest);
  void CreateModels(bool withDrawLevels);
  void LinkLodMaterials();
  void BuildLocalBounds();
  zokxModel* BuildModel(zokxChunkMapEntry* e);
  void CreateHitModels();
  void DestroyHitModels();
  // True when extra group j's slot holds an object of the first list's group j.
  bool IsShared(uint32_t j, const zokxModel* m) const;
};
