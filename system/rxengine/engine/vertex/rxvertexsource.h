// A vertex source with one vertex buffer per vertex element (the render
// bridge's model data): the elements it may hold, their buffers, the vertex
// count, the box of the positions and the stream bindings draws copy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "base/rxresult.h"
#include "device/rxdrawtypes.h"
#include "vertex/rxvertexelement.h"
#include "vertex/rxvertexlayout.h"

class rxCommandList;
class rxVertexBuffer;

class rxVertexSource {
 public:
  explicit rxVertexSource(const rxVertexLayout& layout) : layout(layout) {}
  virtual ~rxVertexSource();
  rxVertexSource(const rxVertexSource&) = delete;
  rxVertexSource& operator=(const rxVertexSource&) = delete;

  // Each forwards to the element's buffer, which must exist.
  virtual void* MapDeferred(uint32_t element, rxCommandList* list, uint64_t key, void** out);
  virtual void* MapImmediate(uint32_t element, void** out);
  virtual void Unmap(uint32_t element, uint32_t bytes);
  virtual void UnmapAll(uint32_t element);

  // 0, or 0x80000000 when the element has a buffer already, is not in the
  // layout, or its buffer cannot be created.
  rxResult AddElementBuffer(uint32_t element, const void* data, uint32_t byteLength, uint32_t usage, uint32_t bind,
                            bool keepCpuCopy);
  rxVertexBuffer* ElementBuffer(uint32_t element) const;
  void Clear();

  rxVertexLayout layout;
  uint32_t vertexCount[2] = {0, 0};
  rxBoundingBox box;
  std::map<uint32_t, std::unique_ptr<rxVertexBuffer>> buffers;
  rxVertexStreamSet streams;
};

// Binds one element of a vertex source's element buffer under a key; false
// when the source has no buffer for it or the key is bound.
bool rxBindStreamElement(rxVertexStreamSet& destination, uint32_t key, uint32_t id, const rxVertexSource& source);
// Copies every binding of a vertex buffer's stream description (the first
// binding of an id in the destination wins).
void rxBindVertexBufferStream(rxVertexStreamSet& destination, const rxVertexBuffer& buffer);
