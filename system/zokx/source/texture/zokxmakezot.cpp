#include "texture/zokxmakezot.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "zokxmemorystream.h"

namespace {

void St32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void St16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
uint32_t Align16(uint32_t v) { return (v + 15u) & ~15u; }

}  // namespace

// ---- builder ----

zokxMakeZot::zokxMakeZot(uint8_t kind) : kind_(kind), textures_(zokxStdAllocator<zokxZotTextureDesc>(GetHeapId())) {
  std::memcpy(header_, kZotMagic[kind < 3 ? kind : 0], 4);
  header_[4] = 1;
  std::memcpy(ext_, "eXt", 4);
  St32(ext_ + 4, 32);
  St32(ext_ + 8, 16);
}

zokxMakeZot::~zokxMakeZot() { Clear(); }

bool zokxMakeZot::AddTexture(const zokxZotTextureDesc& desc) {
  if (desc.mipCount > kZotMaxLevels) return false;
  PushHeap();
  textures_.push_back(desc);
  PopHeap();
  return true;
}

void zokxMakeZot::Clear() {
  PushHeap();
  textures_.clear();
  textures_.shrink_to_fit();
  PopHeap();
}

bool zokxMakeZot::Build(uint8_t** container, uint32_t* size, int32_t heapId) {
  struct Layout {
    uint32_t headerSize, dataSize, offsets[kZotMaxLevels];
  };
  zokxVector<Layout> layouts{zokxStdAllocator<Layout>(GetHeapId())};
  PushHeap();
  layouts.resize(textures_.size());
  PopHeap();
  uint64_t total = kZotHeaderSize;
  for (size_t t = 0; t < textures_.size(); ++t) {
    const zokxZotTextureDesc& d = textures_[t];
    Layout& l = layouts[t];
    l.headerSize = kZotRecordFixedSize + (d.cube ? 16 : 0) + (d.mipCount > 1 ? Align16(d.mipCount * 4u) : 0) + 32;
    uint32_t at = 0;
    for (uint32_t i = 0; i < d.mipCount; ++i) {
      l.offsets[i] = at;
      at += Align16(d.levelSizes[i]);
    }
    l.dataSize = at;
    total += uint64_t(l.headerSize) + l.dataSize;
  }
  if (total > INT32_MAX) return false;

  if (heapId == -1) {
    const zokxMemoryBlockManager* m = GetMemoryBlockManager();
    heapId = m ? m->textureHeapId : -1;
  }
  PushHeapId(heapId < 0 ? 0 : heapId);
  auto* block = static_cast<uint8_t*>(zokxMemAlloc(static_cast<size_t>(total), kZokxAllocRaw, __FILE__, __LINE__));
  PopHeapId();
  if (!block) return false;
  std::memset(block, 0, static_cast<size_t>(total));

  zokxMemoryStream s(block, static_cast<int32_t>(total));
  uint8_t head[16];
  std::memcpy(head, header_, 16);
  St16(head + 6, static_cast<uint16_t>(textures_.size()));
  s.Write(head, 16);
  static const uint8_t zeros[16] = {};
  for (size_t t = 0; t < textures_.size(); ++t) {
    const zokxZotTextureDesc& d = textures_[t];
    const Layout& l = layouts[t];
    uint8_t rec[kZotRecordFixedSize] = {};
    St32(rec + kZotRecTotal, l.headerSize + l.dataSize);
    St32(rec + kZotRecDataSize, l.dataSize);
    St16(rec + kZotRecHeaderSize, static_cast<uint16_t>(l.headerSize));
    rec[kZotRecMipCount] = d.mipCount;
    rec[kZotRecFormat] = d.format;
    St16(rec + kZotRecWidth, d.width);
    St16(rec + kZotRecHeight, d.height);
    St32(rec + kZotRecCubeFlags, d.cube ? kZotCubeFlags : 0);
    s.Write(rec, sizeof rec);
    if (d.cube) {
      uint8_t cube[16] = {};
      St32(cube, d.levelSizes[0] / 6);
      St32(cube + 4, d.levelSizes[0] / 6);
      s.Write(cube, 16);
    }
    if (d.mipCount > 1) {
      for (uint32_t i = 0; i < d.mipCount; ++i) {
        uint8_t w[4];
        St32(w, d.levelSizes[i]);
        s.Write(w, 4);
      }
      s.Write(zeros, static_cast<int32_t>(Align16(d.mipCount * 4u) - d.mipCount * 4u));
    }
    s.Write(ext_, 16);
    uint8_t id[16] = {'G', 'I', 'D', 'X'};
    St32(id + 4, 16);
    St32(id + 8, d.textureId);
    s.Write(id, 16);
    for (uint32_t i = 0; i < d.mipCount; ++i) {
      // A level without data stays zero.
      if (d.levels[i])
        s.Write(d.levels[i], static_cast<int32_t>(d.levelSizes[i]));
      else
        s.Seek(static_cast<int32_t>(d.levelSizes[i]), 1);
      s.Seek(static_cast<int32_t>(Align16(d.levelSizes[i]) - d.levelSizes[i]), 1);
    }
  }
  *container = block;
  *size = static_cast<uint32_t>(total);
  return true;
}

// ---- mip repair ----

bool zokxZotRepairMips(void* container, uint32_t size, uint8_t** repaired, uint32_t* repairedSize) {
  const uint8_t kind = zokxZotContainerKind(container, size);
  if (kind == 255) return false;
  const uint16_t count = zokxZotRecordCount(container, size);
  bool lost = false;
  for (uint32_t t = 0; t < count; ++t) {
    zokxZotRecord r;
    if (!zokxZotLocateRecord(container, size, t, &r)) return false;
    if (r.format > 2) continue;
    const uint32_t bpb = r.format == 0 ? 8 : 16;
    uint32_t w = r.width, h = r.height;
    uint64_t sum = 0;
    uint32_t fit = 0;
    for (uint32_t i = 0; i < r.mipCount; ++i) {
      sum += uint64_t((w + 3) / 4) * ((h + 3) / 4) * bpb;
      if (sum > r.dataSize) break;
      ++fit;
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
    if (fit < r.mipCount) lost = true;
  }
  if (!lost) return false;

  zokxMakeZot make(kind);
  for (uint32_t t = 0; t < count; ++t) {
    zokxZotRecord r;
    zokxZotLocateRecord(container, size, t, &r);
    zokxZotTextureDesc d;
    d.textureId = r.TextureId();
    d.width = r.width;
    d.height = r.height;
    d.format = r.format;
    d.cube = r.cubeFlags ? 1 : 0;
    d.mipCount = r.mipCount;
    const uint8_t* end = r.start + r.total;
    const uint8_t* data = r.Data();
    if (data > end) return false;
    uint32_t sizes[kZotMaxLevels], offsets[kZotMaxLevels];
    zokxZotLevelLayout(kind, r.format, r.width, r.height, d.cube ? 6 : 1, r.mipCount, sizes, offsets);
    if (r.format <= 2) {
      // Levels that fit the data, back to back from the first one.
      const uint32_t bpb = r.format == 0 ? 8 : 16;
      uint32_t w = r.width, h = r.height;
      uint64_t sum = 0;
      uint32_t fit = 0;
      for (uint32_t i = 0; i < r.mipCount; ++i) {
        const uint32_t s = ((w + 3) / 4) * ((h + 3) / 4) * bpb;
        if (sum + s > r.dataSize || sum + s > uint64_t(end - data)) break;
        d.levelSizes[i] = s;
        d.levels[i] = data + sum;
        sum += s;
        ++fit;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
      }
      if (fit == 0) return false;
      if (fit < r.mipCount) {
        d.mipCount = static_cast<uint8_t>(fit);
      } else {
        for (uint32_t i = 0; i < fit; ++i) {
          if (uint64_t(offsets[i]) + sizes[i] > uint64_t(end - data)) return false;
          d.levelSizes[i] = sizes[i];
          d.levels[i] = data + offsets[i];
        }
      }
    } else {
      for (uint32_t i = 0; i < r.mipCount; ++i) {
        // A level that is not inside its record cannot be copied.
        if (uint64_t(offsets[i]) + sizes[i] > uint64_t(end - data)) return false;
        d.levelSizes[i] = sizes[i];
        d.levels[i] = data + offsets[i];
      }
    }
    make.AddTexture(d);
  }
  return make.Build(repaired, repairedSize, -1);
}
