#include "renderbridge/zokxzotformat.h"

#include <cstring>
#include <initializer_list>

#include "renderbridge/zorxbyteswap.h"

namespace {

uint32_t Ld32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t Ld16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void St32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void St16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
uint16_t Bs16(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
void Swap32At(uint8_t* p) { St32(p, zorxByteSwap32(Ld32(p))); }
void Swap16At(uint8_t* p) { St16(p, Bs16(Ld16(p))); }

uint32_t Align16(uint32_t v) { return (v + 15u) & ~15u; }

// Block tables: (block width, block height, bytes per block).
const zokxZotFormatInfo kKind0[21] = {
    {4, 4, 8}, {4, 4, 16}, {4, 4, 16}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 2},
    {1, 1, 2}, {1, 1, 2},  {1, 1, 2},  {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2},
    {1, 1, 4}, {1, 1, 4},  {1, 1, 4},  {1, 1, 4}, {1, 1, 4}, {1, 1, 8}, {1, 1, 32},
};

zokxZotFormatInfo Kind12(uint32_t f) {
  if (f == 0) return {4, 4, 8};
  if (f <= 2) return {4, 4, 16};
  if (f <= 6) return {1, 1, 1};
  if (f <= 13) return {1, 1, 2};
  if (f <= 18) return {1, 1, 2};
  if (f <= 36) return {1, 1, 4};
  if (f <= 43) return {1, 1, 8};
  return {1, 1, 16};
}

// The blocks behind the fixed 48 bytes of a record, from already-native
// field values.
struct Blocks {
  uint32_t cube, sizes, ext, id, end;  // offsets from the record start
};
Blocks LayOutBlocks(uint32_t cubeFlags, uint32_t mips) {
  Blocks b{};
  uint32_t at = kZotRecordFixedSize;
  b.cube = cubeFlags ? at : 0;
  if (cubeFlags) at += 16;
  b.sizes = mips > 1 ? at : 0;
  if (mips > 1) at += Align16(mips * 4);
  b.ext = at;
  b.id = at + 16;
  b.end = at + 32;
  return b;
}

// Native field values of a record at `p`, read in the container's order.
struct RecordFields {
  uint32_t total, dataSize, cubeFlags, dataOffset;
  uint16_t headerSize, width, height;
  uint8_t mips, format;
};
RecordFields ReadFields(const uint8_t* p, bool swapped) {
  auto r32 = [&](uint32_t o) { return swapped ? zorxByteSwap32(Ld32(p + o)) : Ld32(p + o); };
  auto r16 = [&](uint32_t o) { return swapped ? Bs16(Ld16(p + o)) : Ld16(p + o); };
  RecordFields f{};
  f.total = r32(kZotRecTotal);
  f.dataSize = r32(kZotRecDataSize);
  f.headerSize = r16(kZotRecHeaderSize);
  f.mips = p[kZotRecMipCount];
  f.format = p[kZotRecFormat];
  f.width = r16(kZotRecWidth);
  f.height = r16(kZotRecHeight);
  f.cubeFlags = r32(kZotRecCubeFlags);
  f.dataOffset = r32(kZotRecDataOffset);
  return f;
}

// Checks the record at `offset`; false when it or its blocks leave the
// container.
bool RecordFits(uint32_t offset, uint32_t size, const RecordFields& f) {
  if (offset > size || size - offset < kZotRecordFixedSize) return false;
  if (f.total < kZotRecordFixedSize || f.total > size - offset) return false;
  if (f.mips < 1 || f.mips > kZotMaxLevels) return false;
  return LayOutBlocks(f.cubeFlags, f.mips).end <= f.total;
}

// Walks the records of a container whose fields are read in the given
// order; calls fn(offset, fields) for each, false when one does not fit.
template <class F>
bool WalkRecords(uint8_t* c, uint32_t size, uint16_t count, bool swapped, F&& fn) {
  uint32_t offset = kZotHeaderSize;
  for (uint32_t i = 0; i < count; ++i) {
    if (offset > size || size - offset < kZotRecordFixedSize) return false;
    const RecordFields f = ReadFields(c + offset, swapped);
    if (!RecordFits(offset, size, f)) return false;
    if (!fn(offset, f)) return false;
    offset += f.total;
  }
  return true;
}

}  // namespace

uint8_t zokxZotContainerKind(const void* container, uint32_t size) {
  if (!container || size < kZotHeaderSize) return 255;
  for (uint8_t k = 0; k < 3; ++k)
    if (std::memcmp(container, kZotMagic[k], 4) == 0) return k;
  return 255;
}

bool zokxZotFormat(uint8_t kind, uint32_t format, zokxZotFormatInfo* out) {
  if (kind == 0) {
    if (format >= 21) return false;
    *out = kKind0[format];
    return true;
  }
  if (kind == 1 || kind == 2) {
    if (format >= 47) return false;
    *out = Kind12(format);
    return true;
  }
  return false;
}

uint32_t zokxZotLevelLayout(uint8_t kind, uint32_t format, uint32_t width, uint32_t height, uint32_t faces,
                            uint32_t count, uint32_t* sizes, uint32_t* offsets) {
  if (count > kZotMaxLevels) count = kZotMaxLevels;
  zokxZotFormatInfo info{};
  const bool known = zokxZotFormat(kind, format, &info);
  uint32_t at = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    if (known) {
      const uint32_t w = (width >> i) ? (width >> i) : 1;
      const uint32_t h = (height >> i) ? (height >> i) : 1;
      uint32_t across = w / info.blockWidth, down = h / info.blockHeight;
      if (!across) across = 1;
      if (!down) down = 1;
      size = info.bytesPerBlock * faces * across * down;
    }
    if (sizes) sizes[i] = size;
    if (offsets) offsets[i] = at;
    at += Align16(size);
  }
  return at;
}

uint16_t zokxZotRecordCount(const void* container, uint32_t size) {
  if (zokxZotContainerKind(container, size) == 255) return 0;
  return Ld16(static_cast<const uint8_t*>(container) + 6);
}

bool zokxZotConvertToNative(void* container, uint32_t size, bool fromFile) {
  const uint8_t kind = zokxZotContainerKind(container, size);
  if (kind == 255) return false;
  auto* c = static_cast<uint8_t*>(container);
  const uint16_t count = fromFile ? Bs16(Ld16(c + 6)) : Ld16(c + 6);
  // Check the whole chain before changing a byte.
  if (!WalkRecords(c, size, count, fromFile, [](uint32_t, const RecordFields&) { return true; })) return false;

  Swap16At(c + 6);
  WalkRecords(c, size, count, fromFile, [&](uint32_t offset, const RecordFields& f) {
    uint8_t* r = c + offset;
    for (uint32_t o : {0u, 4u, 8u, 24u, 28u, 32u}) Swap32At(r + o);
    for (uint32_t o : {12u, 14u, 20u, 22u}) Swap16At(r + o);
    const Blocks b = LayOutBlocks(f.cubeFlags, f.mips);
    if (f.cubeFlags) {
      Swap32At(r + b.cube);
      Swap32At(r + b.cube + 4);
    }
    if (f.mips > 1)
      for (uint32_t i = 0; i < f.mips; ++i) Swap32At(r + b.sizes + 4 * i);
    Swap32At(r + b.ext + 4);
    Swap32At(r + b.ext + 8);
    Swap32At(r + b.id + 4);
    Swap32At(r + b.id + 8);

    // Texels of 2 or 4 bytes are swapped as units; the rest stays as is.
    zokxZotFormatInfo info{};
    if (!zokxZotFormat(kind, f.format, &info) || info.blockWidth != 1 ||
        (info.bytesPerBlock != 2 && info.bytesPerBlock != 4))
      return true;
    uint32_t sizes[kZotMaxLevels], offsets[kZotMaxLevels];
    zokxZotLevelLayout(kind, f.format, f.width, f.height, f.cubeFlags ? 6 : 1, f.mips, sizes, offsets);
    const uint64_t base = uint64_t(f.headerSize) + f.dataOffset;
    for (uint32_t i = 0; i < f.mips; ++i) {
      const uint64_t from = base + offsets[i];
      if (from > f.total) break;
      // Only the part of the level inside the record is touched.
      uint64_t n = sizes[i];
      if (n > f.total - from) n = f.total - from;
      uint8_t* p = r + from;
      if (info.bytesPerBlock == 2)
        for (uint64_t k = 0; k + 2 <= n; k += 2) Swap16At(p + k);
      else
        for (uint64_t k = 0; k + 4 <= n; k += 4) Swap32At(p + k);
    }
    return true;
  });
  return true;
}

uint32_t zokxZotRecord::TextureId() const { return Ld32(idBlock + 8); }
void zokxZotRecord::SetTextureId(uint32_t id) { St32(idBlock + 8, id); }

bool zokxZotLocateRecord(void* container, uint32_t size, uint32_t index, zokxZotRecord* out) {
  const uint16_t count = zokxZotRecordCount(container, size);
  if (index >= count) return false;
  auto* c = static_cast<uint8_t*>(container);
  bool found = false;
  uint32_t i = 0;
  WalkRecords(c, size, static_cast<uint16_t>(index + 1), false, [&](uint32_t offset, const RecordFields& f) {
    if (i++ != index) return true;
    const Blocks b = LayOutBlocks(f.cubeFlags, f.mips);
    uint8_t* r = c + offset;
    out->container = c;
    out->start = r;
    out->cubeBlock = f.cubeFlags ? r + b.cube : nullptr;
    out->levelSizes = f.mips > 1 ? r + b.sizes : nullptr;
    out->extBlock = r + b.ext;
    out->idBlock = r + b.id;
    out->idBlockEnd = r + b.end;
    out->total = f.total;
    out->dataSize = f.dataSize;
    out->headerSize = f.headerSize;
    out->mipCount = f.mips;
    out->format = f.format;
    out->width = f.width;
    out->height = f.height;
    out->cubeFlags = f.cubeFlags;
    out->dataOffset = f.dataOffset;
    found = true;
    return true;
  });
  return found;
}
