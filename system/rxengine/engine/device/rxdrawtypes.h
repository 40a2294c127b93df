// What the device's drawing operations read of the objects handed to them:
// shader stages, vertex-stream sets, index streams and viewport records.
#pragma once

#include <cstdint>
#include <vector>

#include "gpu/gpu.h"

class rxGpuBuffer;

// The part of a shader-stage object the device reads when it binds the
// shader and draws: the device shader, the registers reflection found in use
// (bit n of a mask: register n of that kind) and, for a vertex stage, its
// input layout (one input slot per element) and the vertex attribute ids of
// its inputs in input-slot order.
struct rxDeviceShader {
  enum Mask { kConstantBuffers = 0, kTextures = 1, kSamplers = 2 };
  gpu::ShaderHandle shader;
  uint64_t masks[3] = {0, 0, 0};
  gpu::InputLayoutHandle inputLayout;
  std::vector<uint32_t> attributes;
};

// Where one vertex element is read from.
struct rxStreamBinding {
  const rxGpuBuffer* buffer = nullptr;
  uint32_t count = 0;   // elements in the range
  uint32_t stride = 0;  // bytes per vertex
  uint32_t offset = 0;  // byte offset of the element in the buffer
  uint32_t format = 0;  // engine format of the element
};

// Vertex-stream set of a draw: bindings by vertex attribute id. A vertex
// layout has at most 16 elements; the first binding of an id wins.
class rxVertexStreamSet {
 public:
  static constexpr uint32_t kCapacity = 16;
  // False when the id is already bound or the set is full.
  bool Insert(uint32_t id, const rxStreamBinding& binding);
  const rxStreamBinding* Find(uint32_t id) const;
  uint32_t Size() const { return count_; }
  uint32_t IdAt(uint32_t i) const { return ids_[i]; }
  const rxStreamBinding& At(uint32_t i) const { return bindings_[i]; }
  void Clear() { count_ = 0; }

 private:
  uint32_t count_ = 0;
  uint32_t ids_[kCapacity] = {};
  rxStreamBinding bindings_[kCapacity];
};

// Index data of an indexed draw.
struct rxIndexStream {
  const rxGpuBuffer* buffer = nullptr;
  uint32_t is32Bit = 0;
  uint32_t offset = 0;  // bytes
};

// Viewport and scissor record: corners in a coordinate space (0 pixels, 1 a
// virtual 1920x1080 screen, 2 and 3 normalised device coordinates with y up,
// 4 the unit square) and a depth range.
struct rxViewport {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  uint32_t space = 0;
  float minDepth = 0, maxDepth = 1;
};

// A rectangle as two float corners.
struct rxRectF {
  float left = 0, top = 0, right = 0, bottom = 0;
};
