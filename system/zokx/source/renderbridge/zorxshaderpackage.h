#pragma once
// Shader packages ("ZOP4"): per shader an id and two blobs of compiled code
// (vertex, then pixel), stored in the machine's byte order and read with the
// bridge's archive.
//
// Layout: tag "ZOP4", u32, u8 version (3), u8 (0), u32 check word, then,
// only when the three checks hold, a u16 entry count and the entries {u32
// id, blob, blob}; a blob is a u32 size and that many bytes. The check word
// is the CRC-32 (NameCrc32) of the bytes from the entry count to the end of
// the last entry: compiled code carries no check of its own, so a damaged
// byte anywhere in it is found by the package.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "renderbridge/zorxarchive.h"

class zorxShaderBlob final : public zorxSerializable {
 public:
  zorxShaderBlob() = default;
  zorxShaderBlob(zorxShaderBlob&& o) noexcept;
  zorxShaderBlob& operator=(zorxShaderBlob&& o) noexcept;
  ~zorxShaderBlob() override;

  void Serialize(zorxArchive& archive) override;
  void Release();

  uint32_t size = 0;
  uint8_t* data = nullptr;  // 16-byte aligned, owned; null when empty
};

class zorxShaderPackageEntry final : public zorxSerializable {
 public:
  void Serialize(zorxArchive& archive) override;

  uint32_t id = 0;
  zorxShaderBlob vertex;
  zorxShaderBlob pixel;
};

class zorxShaderPackage final : public zorxSerializable {
 public:
  void Serialize(zorxArchive& archive) override;
  // True unless the tag is "ZOP4", the version 3 and the second byte 0.
  bool IsInvalid() const;
  // The check word of a package's stored bytes: the CRC-32 of the bytes
  // from offset 14 to `size` (0 when there are none).
  static uint32_t CheckWord(const uint8_t* bytes, size_t size);
  // Whether the block this package was read from (`bytes`, at least Size()
  // long) matches the check word it stores.
  bool MatchesCheckWord(const void* bytes) const;
  static constexpr size_t kCheckedFrom = 14;

  char tag[4] = {};
  uint32_t value4 = 0;
  uint8_t version = 0;
  uint8_t value9 = 0;
  uint32_t value10 = 0;
  std::vector<zorxShaderPackageEntry> entries;
};
