// What the device's drawing operations read of the objects handed to them:
// shader stages, vertex-stream sets, index streams, viewport records, and the
// device side of constant buffers, textures and render-target sets (the
// engine's kinds derive from these and keep their fields up to date).
#pragma once

#include <cstdint>
#include <vector>

#include "base/rxgpuobject.h"
#include "gpu/gpu.h"

class rxGpuBuffer;

// What the device reads of a constant buffer: the device buffer, the size an
// upload writes, and whether it has received data (binding rules skip a
// buffer that never has).
class rxDeviceConstantBuffer : public rxGpuObject {
 public:
  uint64_t Size() const { return size_; }
  gpu::BufferHandle Buffer() const { return buffer_; }
  // True once data has been uploaded; until then binding it is skipped.
  bool HasData() const { return hasData_; }
  void MarkHasData() { hasData_ = true; }

 protected:
  uint64_t size_ = 0;
  bool hasData_ = false;
  gpu::BufferHandle buffer_;
};

// What the device reads of a texture: the device texture, its views and its
// engine format.
class rxDeviceTexture : public rxGpuObject {
 public:
  uint32_t Format() const { return format_; }
  gpu::TextureHandle Resource() const { return resource_; }
  gpu::ViewHandle ShaderView() const { return srv_; }
  gpu::ViewHandle TargetView() const { return rtv_; }
  gpu::ViewHandle DepthView() const { return dsv_; }

 protected:
  uint32_t format_ = 0;
  gpu::TextureHandle resource_;
  gpu::ViewHandle srv_, rtv_, dsv_;
};

// What the device reads of a render-target set: up to eight colour targets
// and one depth-stencil target, all of one size.
class rxDeviceTargetSet : public rxGpuObject {
 public:
  static constexpr uint32_t kColourSlots = 8;

  uint32_t width = 0, height = 0;
  rxDeviceTexture* depthTarget = nullptr;
  rxDeviceTexture* colourTargets[kColourSlots] = {};
  uint8_t colourCount = 0;
};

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
