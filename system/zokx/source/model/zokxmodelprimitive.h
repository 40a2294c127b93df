// A small mesh built at run time: a vertex array of one of four vertex
// kinds, an optional index list, a texture id, a world matrix and the render
// layer it draws in. Drawing belongs to the model code.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class zokxChunk;
class zokxChunkTexture;
struct zokxShaderDrawInputs;
class zokxView;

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
  static constexpr uint32_t kCelshadeTextureId = 0x10000001;
  static constexpr uint16_t kNoIndices = 0xFFFF;

  zokxModelPrimitive() = default;
  ~zokxModelPrimitive() override;

  // Vertex array of the kind, index list unless indexCount is 0xFFFF.
  // Material texture and draw flags come with the model code.
  void Create(uint16_t vertexCount, uint16_t indexCount, zokxChunk* material, uint32_t value, uint32_t kind);
  void SetTextureId(uint32_t id) { textureId = id; }
  // The texture chunk's current id at the time of the call (a later change
  // of the chunk does not reach the primitive); null changes nothing.
  void SetTexture(const zokxChunkTexture* texture);
  void SetMatrix(const zokxMatrix44& m) { matrix = m; }
  virtual void SetLayerId(uint32_t id) { layerId = static_cast<uint8_t>(id); }
  // What a draw node of the primitive runs when its layer draws: fills the
  // node's render state for the view (null when the layer has none) and
  // draws the vertices. The model code supplies the drawing; until then a
  // node draws nothing.
  virtual void DrawWithState(zokxShaderDrawInputs* state, zokxView* view) {
    (void)state;
    (void)view;
  }

  uint32_t vertexKind = 0;
  uint32_t textureId = 0;
  zokxPrimitiveVertices vertexArray;
  uint16_t* indices = nullptr;
  uint16_t indexCount = 0;
  uint32_t value = 0;
  zokxMatrix44 matrix;
  uint8_t layerId = 0;
  bool ready = false;
};
