#include "renderbridge/zorxshaderpackage.h"

#include <cstring>
#include <utility>

#include "base/rxmemory.h"
#include "zokxhash.h"

zorxShaderBlob::zorxShaderBlob(zorxShaderBlob&& o) noexcept
    : size(std::exchange(o.size, 0)), data(std::exchange(o.data, nullptr)) {}

zorxShaderBlob& zorxShaderBlob::operator=(zorxShaderBlob&& o) noexcept {
  if (this != &o) {
    Release();
    size = std::exchange(o.size, 0);
    data = std::exchange(o.data, nullptr);
  }
  return *this;
}

zorxShaderBlob::~zorxShaderBlob() { Release(); }

void zorxShaderBlob::Release() {
  rxMemFree(data);
  data = nullptr;
}

void zorxShaderBlob::Serialize(zorxArchive& ar) {
  ar << zorxSerialU32(&size);
  if (ar.Failed()) return;
  if (ar.Reading()) {
    Release();
    // The stored size must lie inside the block before anything is allocated.
    if (!ar.CanRead(size)) {
      ar.Fail();
      return;
    }
    if (size) {
      data = static_cast<uint8_t*>(rxMemAlloc(size, 16));
      if (!data) {
        ar.Fail();
        return;
      }
    }
  }
  ar << zorxSerialBlock(data, data ? size : 0);
}

void zorxShaderPackageEntry::Serialize(zorxArchive& ar) { ar << zorxSerialU32(&id) << vertex << pixel; }

uint32_t zorxShaderPackage::CheckWord(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size <= kCheckedFrom || size - kCheckedFrom > 0x7FFFFFFFu) return 0;
  return NameCrc32(bytes + kCheckedFrom, static_cast<int32_t>(size - kCheckedFrom));
}

bool zorxShaderPackage::MatchesCheckWord(const void* bytes) const {
  return CheckWord(static_cast<const uint8_t*>(bytes), static_cast<size_t>(Size())) == value10;
}

bool zorxShaderPackage::IsInvalid() const { return std::memcmp(tag, "ZOP4", 4) != 0 || version != 3 || value9 != 0; }

void zorxShaderPackage::Serialize(zorxArchive& ar) {
  ar << zorxSerialChars(tag, 4) << zorxSerialU32(&value4) << zorxSerialU8(&version) << zorxSerialU8(&value9)
     << zorxSerialU32(&value10);
  if (ar.Failed() || IsInvalid()) return;
  // Every entry takes at least 12 bytes (an id and two empty blobs).
  ar << zorxSerialObjectArray<zorxShaderPackageEntry>(&entries, 12);
}
