#pragma once
// Texture containers ("ZTP3", .zot): one block holding one or more textures
// with their mip chains, read with the bridge's archive. Per texture: a
// 48-byte entry header, optional cube-face values, an optional mip-size table
// padded to 16 bytes, two tagged blocks (the second holds the texture id) and
// the pixel data, which begins at the header size plus the data offset from
// the entry's start. The next entry begins at the entry's start plus its
// total size. The pixel data holds the levels largest first, each starting
// on a 16-byte boundary; a cube map's level holds its six faces. Stored 16-
// and 32-bit fields are big-endian.

#include <cstdint>
#include <memory>
#include <vector>

#include "renderbridge/zorxarchive.h"
#include "renderbridge/zorxtexturecreator.h"

struct zorxTaggedBlock {
  char tag[4] = {};
  uint32_t value1 = 0;
  uint32_t value2 = 0;
};

// Frees with the C runtime (pixel data lives there).
struct zorxFreeDeleter {
  void operator()(uint8_t* p) const;
};

class zorxTextureContainerEntry final : public zorxSerializable, public zorxTextureCreator {
 public:
  zorxTextureContainerEntry() = default;
  zorxTextureContainerEntry(zorxTextureContainerEntry&&) = default;
  zorxTextureContainerEntry& operator=(zorxTextureContainerEntry&&) = default;

  void Serialize(zorxArchive& archive) override;
  // Creates the GPU texture into the manager entry's handle; false when the
  // entry describes no texture that can be made (unknown format, zero size,
  // pixel data shorter than the chain) or the device refuses it.
  bool Create(zorxTextureEntry* entry) override;

  uint32_t TextureId() const { return idBlock.value2; }
  bool IsCube() const { return cubeMap != 0; }
  const uint8_t* Pixels() const { return pixels.get(); }
  uint8_t* Pixels() { return pixels.get(); }
  void ReleasePixels() { pixels.reset(); }

  // The 48-byte entry header, in stored order.
  uint32_t entrySize = 0;
  uint32_t value4 = 0;
  uint32_t pixelDataSize = 0;
  uint16_t headerSize = 0;
  uint16_t value14 = 0;
  uint8_t value16 = 0;
  uint8_t mipCount = 0;
  uint8_t value18 = 0;
  uint8_t pixelFormat = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t value24 = 0;
  uint32_t cubeMap = 0;
  uint32_t value32 = 0;  // data offset, added to the header size
  uint32_t faceValues[2] = {};
  std::vector<uint32_t> mipSizes;  // only when the mip count is above 1
  zorxTaggedBlock firstBlock;
  zorxTaggedBlock idBlock;
  // Set by the texture manager before it creates the texture.
  uint32_t loadFlags = 0;
  // The container kind whose level-size table lays out the pixel data (0 for
  // "ZTP3" and for tags the reader does not know).
  uint8_t kind = 0;

  // Bytes from the entry's start to the end of the id block.
  uint32_t BlocksEnd() const;
  // Bytes from the entry's start to its pixel data: header size + data offset.
  uint64_t DataStart() const;

 private:
  std::unique_ptr<uint8_t, zorxFreeDeleter> pixels;
};

class zorxTextureContainer final : public zorxSerializable {
 public:
  void Serialize(zorxArchive& archive) override;
  // Frees the pixel data of every entry.
  void ReleasePixels();

  char tag[4] = {};
  uint8_t version1 = 0;
  uint8_t version2 = 0;
  uint16_t textureCount = 0;
  std::vector<zorxTextureContainerEntry> entries;
};

// Bytes of padding that bring a table of n 32-bit sizes to a multiple of 16.
constexpr uint32_t zorxMipTablePadding(uint32_t n) { return ((n * 4 + 15) & ~15u) - n * 4; }
