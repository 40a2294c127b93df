// Vertex layouts (which elements a vertex has, in which format and order),
// the stream records that say where each element of a buffer range is
// found, and the bindings draws copy from them.
#pragma once

#include <cstdint>
#include <vector>

#include "device/rxdrawtypes.h"

class rxDynamicBuffer;
class rxGpuBuffer;

class rxVertexLayout {
 public:
  static constexpr uint32_t kMaxElements = 16;
  // False when the layout is full or already has the id.
  bool AddElement(uint32_t id, uint32_t format);
  uint32_t GetFormat(uint32_t id) const;  // 0 when absent
  bool GetOffset(uint32_t id, uint32_t* offset) const;
  uint32_t GetSize(uint32_t id) const;
  void Clear();

  uint32_t Stride() const { return stride_; }
  uint32_t ElementCount() const { return uint32_t(ids_.size()); }
  const std::vector<uint32_t>& Ids() const { return ids_; }
  const std::vector<uint32_t>& Formats() const { return formats_; }

 private:
  // Elements in the order they were added.
  std::vector<uint32_t> ids_;
  std::vector<uint32_t> formats_;
  uint32_t stride_ = 0;
};

// One buffer range that draws read: element bindings by id (ascending), base
// offset, stride (the index size for an index stream) and element count.
// Trivially destructible: records live in a dynamic buffer's allocator.
class rxVertexStream {
 public:
  struct Binding {
    uint32_t id = 0, format = 0, offset = 0;
  };
  // A vertex stream over a layout; false for a layout without elements.
  bool InitVertex(const std::vector<uint32_t>& ids, const std::vector<uint32_t>& formats, uint32_t rangeLength,
                  uint32_t baseOffset);
  // An index stream: code 0 16-bit, 1 32-bit indices; false for other codes.
  bool InitIndex(uint32_t formatCode, uint32_t rangeLength, uint32_t baseOffset);

  // The element must be present (callers ask only for their layout's elements);
  // an absent one gives an empty binding.
  rxStreamBinding GetBinding(uint32_t id, const rxGpuBuffer* buffer) const;
  // Inserts every element's binding (ascending id) unless the set binds the id already.
  void CopyBindings(rxVertexStreamSet& destination, const rxGpuBuffer* buffer) const;

  uint32_t baseOffset = 0;
  uint32_t stride = 0;
  uint32_t count = 0;
  uint32_t bindingCount = 0;
  Binding bindings[16];
};

// Binds one element of a dynamic buffer's stream under a key; false when the
// stream does not exist or the key is bound.
bool rxBindStreamElement(rxVertexStreamSet& destination, uint32_t key, uint32_t id, const rxDynamicBuffer& buffer,
                         uint32_t streamIndex);
// Copies all bindings of a dynamic buffer's stream.
bool rxBindDynamicStream(rxVertexStreamSet& destination, const rxDynamicBuffer& buffer, uint32_t streamIndex);
