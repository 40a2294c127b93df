#include "vertex/rxvertexlayout.h"

#include <algorithm>
#include <new>

#include "math/rxmath.h"
#include "resource/rxbuffer.h"

namespace {
uint32_t formatSize(uint32_t format) { return rxFormatBitsPerPixel(format) / 8; }
}  // namespace

bool rxVertexLayout::AddElement(uint32_t id, uint32_t format) {
  if (ids_.size() >= kMaxElements || std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return false;
  stride_ += formatSize(format);
  ids_.push_back(id);
  formats_.push_back(format);
  return true;
}

uint32_t rxVertexLayout::GetFormat(uint32_t id) const {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  return it == ids_.end() ? 0 : formats_[size_t(it - ids_.begin())];
}

bool rxVertexLayout::GetOffset(uint32_t id, uint32_t* offset) const {
  uint32_t sum = 0;
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) {
      if (offset) *offset = sum;
      return true;
    }
    sum += formatSize(formats_[i]);
  }
  return false;
}

uint32_t rxVertexLayout::GetSize(uint32_t id) const { return formatSize(GetFormat(id)); }

void rxVertexLayout::Clear() {
  ids_.clear();
  formats_.clear();
  stride_ = 0;
}

bool rxVertexStream::InitVertex(const std::vector<uint32_t>& ids, const std::vector<uint32_t>& formats,
                                uint32_t rangeLength, uint32_t base) {
  if (ids.empty() || ids.size() != formats.size() || ids.size() > 16) return false;
  bindingCount = 0;
  uint32_t offset = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    // Kept sorted by id.
    uint32_t at = bindingCount;
    while (at > 0 && bindings[at - 1].id > ids[i]) {
      bindings[at] = bindings[at - 1];
      --at;
    }
    bindings[at] = Binding{ids[i], formats[i], offset};
    ++bindingCount;
    offset += formatSize(formats[i]);
  }
  stride = offset;
  count = stride ? rangeLength / stride : 0;
  baseOffset = base;
  return true;
}

bool rxVertexStream::InitIndex(uint32_t formatCode, uint32_t rangeLength, uint32_t base) {
  if (formatCode > 1) return false;
  bindingCount = 0;
  stride = formatCode == 0 ? 2 : 4;
  count = rangeLength / stride;
  baseOffset = base;
  return true;
}

rxStreamBinding rxVertexStream::GetBinding(uint32_t id, const rxGpuBuffer* buffer) const {
  for (uint32_t i = 0; i < bindingCount; ++i)
    if (bindings[i].id == id)
      return rxStreamBinding{buffer, count, stride, bindings[i].offset + baseOffset, bindings[i].format};
  return rxStreamBinding{};
}

void rxVertexStream::CopyBindings(rxVertexStreamSet& destination, const rxGpuBuffer* buffer) const {
  for (uint32_t i = 0; i < bindingCount; ++i)
    destination.Insert(bindings[i].id,
                       rxStreamBinding{buffer, count, stride, bindings[i].offset + baseOffset, bindings[i].format});
}

namespace {
rxVertexStream* newRecord(rxDynamicBuffer& buffer) {
  void* p = buffer.Allocator().Alloc(sizeof(rxVertexStream));
  return p ? new (p) rxVertexStream : nullptr;
}
}  // namespace

uint32_t rxDynamicBuffer::AddStream(const rxVertexLayout& layout, uint32_t rangeLength, uint32_t baseOffset) {
  rxVertexStream* s = newRecord(*this);
  if (!s || !s->InitVertex(layout.Ids(), layout.Formats(), rangeLength, baseOffset)) return 0xFFFFFFFFu;
  return AppendStream(s);
}

uint32_t rxDynamicBuffer::AddStream(uint32_t formatCode, uint32_t rangeLength, uint32_t baseOffset) {
  rxVertexStream* s = newRecord(*this);
  if (!s || !s->InitIndex(formatCode, rangeLength, baseOffset)) return 0xFFFFFFFFu;
  return AppendStream(s);
}

bool rxBindStreamElement(rxVertexStreamSet& destination, uint32_t key, uint32_t id, const rxDynamicBuffer& buffer,
                         uint32_t streamIndex) {
  const rxVertexStream* s = buffer.GetStream(streamIndex);
  return s && destination.Insert(key, s->GetBinding(id, buffer.GpuBuffer()));
}

bool rxBindDynamicStream(rxVertexStreamSet& destination, const rxDynamicBuffer& buffer, uint32_t streamIndex) {
  const rxVertexStream* s = buffer.GetStream(streamIndex);
  if (!s) return false;
  s->CopyBindings(destination, buffer.GpuBuffer());
  return true;
}
