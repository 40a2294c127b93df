// A vertex buffer handle: the layout it was made with, its vertex count and
// stride, the bounding box of its positions, an optional CPU copy and the
// stream description draws copy.
#pragma once

#include <cstdint>

#include "device/rxdrawtypes.h"
#include "resource/rxbuffer.h"
#include "vertex/rxvertexlayout.h"

class rxVertexBuffer : public rxBuffer {
 public:
  explicit rxVertexBuffer(const rxVertexLayout& layout) : layout_(layout) {}
  ~rxVertexBuffer() override;

  // Stride = the layout's element sizes; vertex count = byte size / stride.
  // 0x80000000 when the handle holds a buffer, the layout is empty or
  // creation fails.
  rxResult Create(const void* data, uint32_t byteSize, uint32_t usage, uint32_t bind, bool keepCpuCopy);
  // Copies the written bytes into the CPU copy, recounts the vertices and,
  // with a position element, rebuilds the box from the origin outwards.
  void OnUnmap(const Mapping& mapping, uint32_t bytes) override;

  const rxVertexLayout& Layout() const { return layout_; }
  uint32_t VertexCount() const { return count_; }
  uint32_t Stride() const { return stride_; }
  const float* BoxMin() const { return min_; }
  const float* BoxMax() const { return max_; }
  uint8_t* CpuCopy() const { return cpu_; }
  const rxVertexStreamSet& Streams() const { return streams_; }

 private:
  void ExtendBox(const uint8_t* vertices, uint32_t count);

  rxVertexLayout layout_;
  uint32_t count_ = 0, stride_ = 0;
  float min_[3] = {0, 0, 0}, max_[3] = {0, 0, 0};
  uint8_t* cpu_ = nullptr;
  uint32_t cpuSize_ = 0;
  rxVertexStreamSet streams_;
};
