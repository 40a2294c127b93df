#include "vertex/rxvertexsource.h"

#include "math/rxmath.h"
#include "vertex/rxvertexbuffer.h"

rxVertexSource::~rxVertexSource() { Clear(); }

rxVertexBuffer* rxVertexSource::ElementBuffer(uint32_t element) const {
  auto it = buffers.find(element);
  return it == buffers.end() ? nullptr : it->second.get();
}

void* rxVertexSource::MapDeferred(uint32_t element, rxCommandList* list, uint64_t key, void** out) {
  void* p = ElementBuffer(element)->MapDeferred(list, key);
  if (out) *out = p;
  return p;
}
void* rxVertexSource::MapImmediate(uint32_t element, void** out) { return ElementBuffer(element)->MapImmediate(out); }
void rxVertexSource::Unmap(uint32_t element, uint32_t bytes) { ElementBuffer(element)->Unmap(bytes); }
void rxVertexSource::UnmapAll(uint32_t element) { ElementBuffer(element)->UnmapAll(); }

rxResult rxVertexSource::AddElementBuffer(uint32_t element, const void* data, uint32_t byteLength, uint32_t usage,
                                          uint32_t bind, bool keepCpuCopy) {
  uint32_t format = layout.GetFormat(element);
  if (buffers.count(element) || format == 0) return kRxFail;
  rxVertexLayout one;
  one.AddElement(element, format);
  auto buffer = std::make_unique<rxVertexBuffer>(one);
  if (rxFailed(buffer->Create(data, byteLength, usage, bind, keepCpuCopy))) return kRxFail;
  if (element == 1) {
    // The box starts at the first position (not at the origin).
    if (byteLength == 0) {
      box = rxBoundingBox{};
    } else if ((format == 1 || format == 4) && data) {
      const uint32_t step = format == 1 ? 4 : 3;
      const uint32_t size = rxFormatBitsPerPixel(format) / 8;
      const uint32_t count = byteLength / size;
      const float* p = static_cast<const float*>(data);
      for (int i = 0; i < 3; ++i) box.min[i] = box.max[i] = count ? p[i] : 0;
      for (uint32_t v = 1; v < count; ++v) rxBoundingBox::ExtendByPoint(box, p + v * step);
    }
  }
  vertexCount[0] = vertexCount[1] = buffer->VertexCount();
  buffers[element] = std::move(buffer);
  rxBindStreamElement(streams, element, element, *this);
  return kRxOk;
}

void rxVertexSource::Clear() {
  layout.Clear();
  buffers.clear();
  streams.Clear();
  vertexCount[0] = vertexCount[1] = 0;
  box = rxBoundingBox{};
}

bool rxBindStreamElement(rxVertexStreamSet& destination, uint32_t key, uint32_t id, const rxVertexSource& source) {
  const rxVertexBuffer* b = source.ElementBuffer(id);
  if (!b) return false;
  const rxStreamBinding* s = b->Streams().Find(id);
  return s && destination.Insert(key, *s);
}

void rxBindVertexBufferStream(rxVertexStreamSet& destination, const rxVertexBuffer& buffer) {
  const rxVertexStreamSet& s = buffer.Streams();
  for (uint32_t i = 0; i < s.Size(); ++i) destination.Insert(s.IdAt(i), s.At(i));
}
