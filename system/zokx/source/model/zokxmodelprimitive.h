// A small mesh built at run time: game code fills a vertex array of one of
// four vertex kinds (and optionally a 16-bit index list), the matrix, the
// alpha and the layer id; the primitive draws like a model, into a render
// layer through a model draw state, optionally dressed with the material,
// texture and render states of a template model chunk. Draw and Execute
// live in render/zokxmodelprimitivedraw.cpp.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "renderbridge/zorxpolygon.h"
#include "std/zokxstlallocator.h"

class zokxChunkModel;
class zokxChunkTexture;
class zokxModel;
class zokxView;
struct zokxModelDrawState;

// Vertex data of a model primitive. The kind is kept by the primitive and
// passed to every operation; the vertex count bounds the setters.
struct zokxPrimitiveVertices {
  // Bytes per vertex of kinds 0 to 3, 0 for any other kind.
  static uint32_t Stride(uint32_t kind);
  // count × stride bytes, 16-byte aligned and zero-filled; colour 1.0 in
  // the kinds that have one. Any other kind allocates nothing.
  static void Allocate(zokxPrimitiveVertices* v, uint32_t kind, uint32_t count);
  static void Free(zokxPrimitiveVertices* v);

  // Each writes one attribute of vertex (index mod 65536); kinds without the
  // attribute and indices at or past the vertex count leave the data alone.
  static void SetPosition(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, const zokxVector3& p);
  static void SetNormal(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, const zokxVector3& n);
  static void SetColor(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, float r, float g, float b, float a);
  static void SetTexCoord(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, float u, float vv);

  uint8_t* data = nullptr;
  uint32_t count = 0;
};

class zokxModelPrimitive : public zokxStlAllocator {
 public:
  static constexpr uint16_t kHidden = 1;  // bit of `stateBits`
  static constexpr uint32_t kCelshadeTextureId = 0x10000001;
  // Render-state bits every Setup starts from (cull code 2: no culling).
  static constexpr uint32_t kBaseRenderState = 0x20;
  // The index count that keeps the list of an earlier Setup.
  static constexpr int32_t kKeepIndices = -1;
  // The shader a primitive without template draws with.
  static constexpr uint32_t kDefaultShaderId = 0x1F002;

  zokxModelPrimitive() = default;
  // Release, then the index list.
  ~zokxModelPrimitive() override;
  zokxModelPrimitive(const zokxModelPrimitive&) = delete;
  zokxModelPrimitive& operator=(const zokxModelPrimitive&) = delete;

  // A vertex array of `vertexCount` vertices of `kind` (0-3), `indexCount`
  // indices (none for 0; the earlier list for kKeepIndices). The polygon
  // description starts over: `primitiveType` (0 strip, 1 list), the kind as
  // its layout, render-state bits 0x20 and texture 0x10000001. A template
  // given to a primitive without one dresses it with the first material of
  // the template's first group: its blend value, depth test (value bit
  // 0x0002: always, else no depth write), cull code (0: 0x20, 2: 0x10) and
  // first texture; the template's model object supplies the materials.
  void Setup(uint16_t vertexCount, int32_t indexCount, zokxChunkModel* templateChunk, uint32_t primitiveType,
             uint32_t kind);
  // Frees the vertex array and the template model, forgets the template;
  // nothing when not set up.
  void Release();

  // The texture chunk's current id at the time of the call (a later change
  // of the chunk does not reach the primitive); null changes nothing.
  void SetTexture(const zokxChunkTexture* texture);
  void SetTextureId(uint32_t id) { desc.texture = id; }
  void SetMatrix(const zokxMatrix44& m) { matrix = m; }

  // Queues one draw item on the layer of `layerId` of every active layer
  // set (resolved for the effective alpha). Nothing when hidden, not set up
  // or the alpha (primitive alpha x draw-environment alpha) is 0 or less.
  virtual void Draw(uint32_t option = 0);
  virtual void SetLayerId(uint32_t id) { layerId = id; }
  virtual void ResetDrawKind() { drawKind = 0; }
  virtual uint32_t ResetDrawFlags() {
    drawFlags = 0;
    return 0;
  }
  // What the primitive's item runs when its layer renders: the shaders and
  // materials of the template (or the default shader), the world matrix of
  // `state`, and the bridge's polygon draw (indexed when there are indices).
  virtual void Execute(zokxModelDrawState* state, const zokxView* view);

  bool IsHidden() const { return (stateBits & kHidden) != 0; }

 private:
  void ApplyTemplate(zokxChunkModel* templ);

 public:
  void* chunkEntry = nullptr;
  void* nameEntry = nullptr;
  uint16_t stateBits = 0;
  uint8_t drawKind = 0;
  uint8_t drawValue = 0;
  uint8_t drawFlags = 0;
  zorxPolygonDesc desc;
  zokxPrimitiveVertices vertexArray;
  zokxChunkModel* templateChunk = nullptr;  // not owned
  zokxModel* templateModel = nullptr;       // owned
  uint16_t* indices = nullptr;
  uint32_t indexCount = 0;
  uint16_t vertexCount = 0;
  zokxMatrix44 matrix;
  float valueX = 0.75f;
  float alpha = 1.0f;
  uint32_t valueY = 0;
  bool ready = false;
  uint32_t layerId = 0;
  int32_t lastValue = -1;
};
