// The run-time object of a primitive batch chunk: the clump and material
// objects it belongs to (looked up in the owner's object table), its two
// values and byte, and the vertex data the chunk copied from its vertex
// chunk. Drawing belongs to the model code.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunkobject.h"

class zokxChunkModelPrimitiveBatch;
class zokxObjectTable;

class zokxModelPrimitiveBatch : public zokxChunkObject {
 public:
  zokxModelPrimitiveBatch(const zokxChunkModelPrimitiveBatch* chunk, zokxObjectTable* owner);
  ~zokxModelPrimitiveBatch() override = default;

  const zokxChunkModelPrimitiveBatch* chunk;
  void* clump = nullptr;     // object of the clump entry in the owner, or null
  void* material = nullptr;  // object of the material entry in the owner, or null
  uint16_t valueA = 0;
  uint16_t valueB = 0;
  uint8_t byteA = 0;
  uint32_t primitiveValue = 0;
  uint32_t vertexFormat = 0;
  uint32_t stride = 0;
  uint32_t vertexCount = 0;
  const uint8_t* vertices = nullptr;  // the vertex chunk's, not owned
};
