// The run-time object of a primitive batch chunk: up to 256 small
// primitives (runs of vertices of the chunk's vertex chunk, each attached
// to one coord node of the batch's clump, such as grass blades or leaves)
// drawn as one polygon through the bridge's polygon renderer. Every frame
// the batch writes its vertices into the CPU vertex ring: transformed and
// depth-sorted by a CPU transform when it holds more than one primitive,
// written by an attached morph, or copied unchanged. Draw and Execute live
// in render/zokxmodelprimitivebatchdraw.cpp.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "model/zokxprimitivesource.h"
#include "renderbridge/zorxpolygon.h"
#include "std/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunkModelPrimitiveBatch;
class zokxClump;
class zokxMaterial;
class zokxObjectTable;
class zokxPrimitiveTransform;
class zokxTransformNode;
class zokxView;
struct zokxModelDrawState;

// The render state of a batch draw for its effective alpha.
struct zokxBatchOpacity {
  uint32_t bits = 0;
  bool translucent = false;
  float sortValue = 0.0f;  // the alpha the draw's layer is chosen for
};

class zokxModelPrimitiveBatch : public zokxChunkObject, public zokxPrimitiveSource {
 public:
  static constexpr uint32_t kMaxPrimitives = 256;
  static constexpr uint16_t kHidden = 1;  // bit of `stateBits`
  // Batch flags: draw kind 1 when the chunk gives none; translucent draws
  // use the alternative blend set-up.
  static constexpr uint16_t kBatchAltBlend = 0x0040;
  // Draw flag: the draw state's bounds are opened as for models.
  static constexpr uint16_t kDrawUnbounded = 0x0002;

  // One primitive: its node (null when the clump does not resolve), its
  // colour (alpha: node visibility chain x batch alpha), its matrix and the
  // run of vertices it draws.
  struct Primitive {
    zokxTransformNode* node = nullptr;
    float colour[4] = {1, 1, 1, 1};
    zokxMatrix44 matrix;
    uint32_t vertexCount = 0;
    const uint8_t* vertices = nullptr;
  };

  // A batch of `chunk` (none: an empty batch) filed in `table`; without a
  // table the batch makes and owns one for the material it creates.
  static zokxModelPrimitiveBatch* Create(const zokxChunkModelPrimitiveBatch* chunk, zokxObjectTable* table);
  zokxModelPrimitiveBatch(const zokxChunkModelPrimitiveBatch* chunk, zokxObjectTable* table);
  // Tells an attached deformer the batch is gone, deletes the transform.
  ~zokxModelPrimitiveBatch() override;
  zokxModelPrimitiveBatch(const zokxModelPrimitiveBatch&) = delete;
  zokxModelPrimitiveBatch& operator=(const zokxModelPrimitiveBatch&) = delete;

  // Stores the deformer and returns true only when the batch has exactly
  // one primitive and none is attached.
  bool AttachDeformer(zokxPrimitiveDeformer* deformer);
  // Clears it and returns true only when `deformer` is the attached one.
  bool DetachDeformer(zokxPrimitiveDeformer* deformer);
  zokxPrimitiveDeformer* GetDeformer() const { return morphSource; }
  zokxPrimitiveTransform* GetTransform() const { return transform; }
  // The node of primitive i, null when none or out of range.
  zokxTransformNode* GetNode(uint32_t i) const { return i < primitives.size() ? primitives[i].node : nullptr; }

  // The render-state bits and sort value of a draw at effective alpha `d`
  // (at most 1): template bits with a blend code draw translucent at sort
  // value 0.5; below alpha 1 the batch turns translucent (with the
  // alternative blend under kBatchAltBlend); else it draws opaque.
  static zokxBatchOpacity ResolveOpacity(uint32_t templateBits, uint16_t batchFlags, float d);

  // Writes this frame's vertices into the CPU ring and queues one draw item
  // per active layer set on the layer of the draw kind (resolved for the
  // sort value). Nothing when hidden, empty, at an effective alpha (batch
  // alpha x draw-environment alpha) of 0 or less, or when the vertex stride
  // is not the layout's.
  virtual void Draw(uint32_t option = 0);
  // What the batch's item runs when its layer renders: the material, the
  // world matrix of `state` and the bridge's polygon draw of the vertices
  // written by the last Draw. Nothing while the transform or the deformer
  // is not ready.
  void Execute(zokxModelDrawState* state, const zokxView* view);

  virtual void SetDrawKind(uint8_t kind) { drawKind = kind; }
  // The chunk's draw kind; when that is 0: 1 with batch flag 0x40, else 3
  // when the template's bits carry a blend code, else 0.
  virtual void ResetDrawKind();
  // The chunk's draw flags.
  virtual void ResetDrawFlags();

  bool IsHidden() const { return (stateBits & kHidden) != 0; }

  // zokxPrimitiveSource.
  uint32_t GetPrimitiveKind() const override { return templateDesc.kind; }
  uint32_t GetLayout() const override { return templateDesc.layout; }
  uint32_t GetStride() const override { return stride; }
  uint32_t GetPrimitiveCount() const override { return static_cast<uint32_t>(primitives.size()); }
  const uint32_t* GetVertexCount(uint32_t i) const override { return &primitives[i].vertexCount; }
  const zokxMatrix44* GetMatrix(uint32_t i) const override { return &primitives[i].matrix; }
  const float* GetColour(uint32_t i) const override { return primitives[i].colour; }
  const uint8_t* GetVertexData(uint32_t i) const override { return primitives[i].vertices; }

  const zokxChunkModelPrimitiveBatch* chunk = nullptr;
  uint16_t stateBits = 0;
  uint8_t drawKind = 0;
  uint8_t drawValue = 0;
  uint16_t drawFlags = 0;
  zokxPrimitiveTransform* transform = nullptr;   // owned, null below two primitives
  zokxPrimitiveDeformer* morphSource = nullptr;  // not owned
  zokxObjectTable* owner = nullptr;
  bool ownsTable = false;
  float batchAlpha = 1.0f;
  uint16_t batchFlags = 0;
  zokxClump* clump = nullptr;        // null when the clump entry does not resolve
  zokxMaterial* material = nullptr;  // null without a material chunk
  zokxVector<Primitive> primitives;
  uint32_t totalVertexCount = 0;
  uint32_t stride = 0;           // bytes per vertex of the vertex chunk
  zorxPolygonDesc templateDesc;  // from the chunk
  zorxPolygonDesc desc;          // the working description of the current draw
  int32_t textureId = -1;
  int32_t ringView = -1;
  void* vertexPointer = nullptr;  // this frame's ring allocation
  void* drawnPointer = nullptr;   // the vertices Execute draws, null before the first draw
};
