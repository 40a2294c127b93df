// The model object: the run-time object of one model chunk inside one clump.
// It binds the chunk to the clump's coord node and to one material object
// per distinct material, carries what animation and game code set on a
// model (hidden bit, alpha, pattern, model float and int, draw kind, own
// fade) and submits draw items for the main, extra, shadow and blur passes.
// The passes and their item execution are in render/zokxmodeldraw.cpp.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "std/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunkMapEntry;
class zokxChunkModel;
class zokxClump;
class zokxLayer;
class zokxMaterial;
class zokxObjectTable;
class zokxZSortHandle;
class zokxZSortManager;
class zokxTransformNode;
class zokxView;
struct zokxModelDrawState;

// The fields of a material that billboard tracks drive, as 32-bit words
// (the opacity as a float from 0 to 1).
struct zokxModelMaterialParams {
  uint32_t pairA[2] = {0, 0};
  uint32_t pairB[2] = {0, 0};
  uint32_t wordA = 0;
  uint32_t wordB = 0;
  uint32_t wordC = 0;
  uint32_t pairC[2] = {0, 0};
  uint32_t pairD[2] = {0, 0};
  float opacity = 1.0f;
  uint32_t lastWord = 0;
};

// A source of morph targets a model draws with: writes the base weight into
// weights[0] and, for up to `capacity` active targets k, weights[k + 1] and
// targetIds[k] (the bridge's ids of the target meshes); returns how many
// targets it wrote.
class zokxModelDeformer {
 public:
  virtual ~zokxModelDeformer() = default;
  virtual uint32_t Fill(float* weights, int32_t* targetIds, uint32_t capacity) = 0;
};

class zokxModel : public zokxChunkObject {
 public:
  static constexpr uint32_t kHidden = 1;  // bit of `flags` (the state bits)
  // Targets asked of a deformer: the weight arrays hold eight entries and
  // target k's weight goes to entry k + 1.
  static constexpr uint32_t kMaxMorphTargets = 7;

  // The model of `modelEntry`'s chunk, entered into `owner` under `entry`
  // (the model chunk's entry when null). Without a table the model makes
  // and owns one. A chunk that is not a loaded model chunk gives a model
  // without materials that draws nothing.
  zokxModel(zokxChunkMapEntry* modelEntry, zokxObjectTable* owner, zokxChunkMapEntry* entry = nullptr);
  ~zokxModel() override;

  // Main pass (option bit 0: the clump's header flags say the model keeps
  // its outline values and takes its own fade).
  virtual void Draw(uint32_t option = 0) {
    drawOption = option;
    DrawModel();
  }
  // The main pass with the option of the current Draw.
  virtual void DrawModel();
  virtual void DrawBlur();
  virtual void DrawShadow();
  virtual void DrawExtra();
  // Replaces the depth-sort entries of the groups: one, linked into the
  // manager's lists, per group whose attached chunk is loaded (nothing
  // without a manager). The entries are the manager's handles
  // (render/zokxmodelzsort.cpp).
  virtual void AttachZSort(zokxZSortManager* manager);
  // Unlinks and frees the groups' depth-sort entries.
  virtual void DetachZSort();
  virtual void SetDrawKind(uint8_t kind) { drawKind = kind; }
  // The chunk's draw kind; when that is 0: 1 with model flag 0x0040, else 3
  // with 0x8000, else 0.
  virtual void ResetDrawKind();
  virtual void ResetDrawFlags();
  // matrix := translation(its translation) x the view's billboard rotation
  // x scale(the lengths of its three axes).
  virtual void MakeBillboard(zokxMatrix44& matrix, const zokxView* view) const;
  zokxChunkModel* GetChunk() const { return chunk; }

  // Draw-environment alpha x model alpha x the node's visibility up its
  // parent chain.
  float GetEffectiveAlpha() const;
  bool AttachDeformer(zokxModelDeformer* d);
  void DetachDeformer() { deformer = nullptr; }
  // Mirrors the culling of the model's materials in the bridge while the
  // value is non-zero.
  void SetBridgeOption(int value) const;
  // out = transpose(base x view), base the clump's root matrix for a
  // skinned model and the node's world matrix otherwise.
  void ComputeItemMatrix(float out[16], const float view[16]) const;
  bool IsCulled(const zokxView* view, uint32_t cullingFlags, float scale) const;

  // Item execution, called when the layers draw.
  void ExecuteMain(zokxModelDrawState* state, const zokxView* view);
  void ExecuteShadow(const float matrix[16]);
  void ExecuteExtra(const float matrix[16], zokxModelDrawState* saved);
  void ExecuteBlur(const float current[16], const float previous[16], const float views[4][16]);

  bool IsHidden() const { return (flags & kHidden) != 0; }
  bool IsSkinned() const;
  // The clump's palette for a skinned draw, null when none.
  const float* GetPalette() const;

  zokxChunkMapEntry* modelEntry = nullptr;
  zokxObjectTable* owner = nullptr;
  zokxChunkModel* chunk = nullptr;
  float value = 1.0f;    // the billboard's model value
  uint32_t pattern = 0;  // pattern index
  uint32_t flags = 0;    // state bits
  float alpha = 1.0f;    // model alpha
  uint8_t drawKind = 0;  // layer id of the main pass
  uint8_t drawValue = 0;
  uint8_t drawFlags = 0;  // low byte of the chunk's draw flags
  uint32_t drawOption = 0;
  zokxClump* clump = nullptr;
  zokxTransformNode* node = nullptr;
  bool ownsTable = false;
  zokxVector<zokxMaterial*> materialObjects;  // one per distinct material
  zokxVector<float> outlineValues;
  // Depth-sort entry per chunk group (null where none), from AttachZSort.
  zokxVector<zokxZSortHandle*> groupAttachments;
  zokxModelDrawState* lastDrawState = nullptr;
  uint16_t ownFade = 0;
  zokxModelDeformer* deformer = nullptr;
  zokxMatrix44 blurMatrices[2];
  uint32_t blurIndex = 0;
  int64_t paletteCacheA = -1;
  int64_t paletteCacheB = -1;
  uint32_t shadowCulling = 1;
  uint32_t outlineModulation = 1;
  // Set from the drawing clump's extra-pass flag before each main pass.
  uint8_t extraPassAllowed = 1;
  float modelFloat = 0.0f;
  float modelFloatScale = 1.0f;
  int32_t modelInt = 0;
  // Material parameter blocks of the billboard tracks; owned by the code
  // that sets them.
  zokxModelMaterialParams* materials = nullptr;
  uint32_t materialCount = 0;
};
