#include "renderbridge/zorxtexturecontainer.h"

#include <cstdlib>
#include <cstring>

#include "renderbridge/zokxzotformat.h"

void zorxFreeDeleter::operator()(uint8_t* p) const { std::free(p); }

namespace {

void SerializeTagged(zorxArchive& ar, zorxTaggedBlock& b) {
  ar << zorxSerialChars(b.tag, 4) << zorxSerialU32(&b.value1) << zorxSerialU32(&b.value2) << zorxSerialPad(4);
}

}  // namespace

void zorxTextureContainerEntry::Serialize(zorxArchive& ar) {
  ar << zorxSerialU32(&entrySize) << zorxSerialU32(&value4) << zorxSerialU32(&pixelDataSize)
     << zorxSerialU16(&headerSize) << zorxSerialU16(&value14) << zorxSerialU8(&value16) << zorxSerialU8(&mipCount)
     << zorxSerialU8(&value18) << zorxSerialU8(&pixelFormat) << zorxSerialU16(&width) << zorxSerialU16(&height)
     << zorxSerialU32(&value24) << zorxSerialU32(&cubeMap) << zorxSerialU32(&value32) << zorxSerialPad(12);
  if (ar.Failed()) return;
  if (cubeMap != 0) ar << zorxSerialU32(&faceValues[0]) << zorxSerialU32(&faceValues[1]) << zorxSerialPad(8);
  if (mipCount > 1) {
    if (ar.Reading() && !ar.CanRead(uint64_t{mipCount} * 4)) {
      ar.Fail();
      return;
    }
    mipSizes.resize(mipCount);
    for (uint32_t& size : mipSizes) ar << zorxSerialU32(&size);
    ar << zorxSerialPad(zorxMipTablePadding(mipCount));
  }
  SerializeTagged(ar, firstBlock);
  SerializeTagged(ar, idBlock);
  if (ar.Failed()) return;
  // The data begins at the header size plus the data offset from the entry's
  // start, which may leave a gap behind the id block but never lies inside
  // the blocks already read.
  const uint64_t blocksEnd = BlocksEnd();
  const uint64_t dataStart = DataStart();
  if (dataStart < blocksEnd) {
    if (ar.Reading()) ar.Fail();
  } else if (dataStart > blocksEnd) {
    if (!ar.CanRead(dataStart - blocksEnd)) {
      ar.Fail();
      return;
    }
    ar << zorxSerialPad(static_cast<uint32_t>(dataStart - blocksEnd));
  }
  if (ar.Failed()) return;
  if (ar.Reading()) {
    pixels.reset();
    // The stored size must lie inside the block before anything is allocated.
    if (!ar.CanRead(pixelDataSize)) {
      ar.Fail();
      return;
    }
    if (pixelDataSize) {
      pixels.reset(static_cast<uint8_t*>(std::malloc(pixelDataSize)));
      if (!pixels) {
        ar.Fail();
        return;
      }
    }
  }
  ar << zorxSerialBlock(pixels.get(), pixels ? pixelDataSize : 0);
  // The next entry starts at this entry's start plus its total size; an
  // entry whose data runs past that size is refused.
  const uint64_t dataEnd = dataStart + pixelDataSize;
  if (entrySize < dataEnd) {
    if (ar.Reading()) ar.Fail();
  } else if (entrySize > dataEnd) {
    ar << zorxSerialPad(static_cast<uint32_t>(entrySize - dataEnd));
  }
}

uint32_t zorxTextureContainerEntry::BlocksEnd() const {
  return 48 + (cubeMap != 0 ? 16 : 0) + (mipCount > 1 ? mipCount * 4u + zorxMipTablePadding(mipCount) : 0) + 32;
}

uint64_t zorxTextureContainerEntry::DataStart() const { return uint64_t{headerSize} + value32; }

void zorxTextureContainer::Serialize(zorxArchive& ar) {
  ar << zorxSerialChars(tag, 4) << zorxSerialU8(&version1) << zorxSerialU8(&version2) << zorxSerialU16(&textureCount)
     << zorxSerialPad(8);
  if (ar.Failed()) return;
  if (ar.Reading()) {
    // Every entry takes at least its 48-byte header and two tagged blocks.
    if (!ar.CanRead(uint64_t{textureCount} * 80)) {
      ar.Fail();
      return;
    }
    entries.clear();
    entries.resize(textureCount);
    // The tag selects the level-size table; the tag is not checked, and an
    // unknown one reads with the first table.
    uint8_t head[kZotHeaderSize] = {};
    std::memcpy(head, tag, 4);
    uint8_t kind = zokxZotContainerKind(head, sizeof head);
    if (kind == 255) kind = 0;
    for (zorxTextureContainerEntry& e : entries) e.kind = kind;
  }
  for (zorxTextureContainerEntry& e : entries) {
    if (ar.Failed()) return;
    ar << e;
  }
}

void zorxTextureContainer::ReleasePixels() {
  for (zorxTextureContainerEntry& e : entries) e.ReleasePixels();
}
