// Texture ids for (file path, texture name) pairs, with reference counts, so
// that one texture named from several places shares one id.
//
// Id layout: bits 8-27 the index of an id record, bits 0-7 a sub-index (a
// "#" suffix's number or a position in a container), bit 28 set for single
// textures. 0 means none, 0xFFFFFFFF a failed registration.
//
// A name of at least 5 characters may end in "_#N" or "_@N" (N one to three
// digits; three only for names longer than 5): the part before "_" becomes
// the name. "@N" strips N levels from the path, a path ending in ".zot" one
// more; "#N" gives the sub-index N and makes a single-texture registration a
// multi-texture one.
#pragma once

#include <cstdint>
#include <map>

#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"

class zokxTexIdMemoryPool;
struct zokxTexIdRecord;

constexpr uint32_t kZokxTextureIdSingle = 0x10000000;
constexpr uint32_t kZokxTextureIdCelShade = 0x10000001;
constexpr uint32_t kZokxTextureIdFailed = 0xFFFFFFFF;

class zokxTextureIdManager : public zokxStlAllocator {
 public:
  // Creates the singleton in the current heap once; a second call does
  // nothing.
  static void Create(uint32_t blockSize);
  static void Destroy();
  static zokxTextureIdManager* Get();

  // Kind 1: model chunks and read buffers; 2: single textures; 3: a
  // container of several textures.
  uint32_t Register(const char* path, const char* name, int32_t kind);
  // The id of a registered pair, or 0; takes no reference.
  uint32_t Find(const char* path, const char* name);
  // Drops one reference; at zero the record is freed for reuse.
  void Release(const char* path, const char* name);
  // References of a registered pair (0 when unknown).
  uint32_t GetReferenceCount(const char* path, const char* name);

  explicit zokxTextureIdManager(uint32_t blockSize);
  ~zokxTextureIdManager() override;
  zokxTextureIdManager(const zokxTextureIdManager&) = delete;
  zokxTextureIdManager& operator=(const zokxTextureIdManager&) = delete;

 private:
  struct Key;
  // The record of a pair, under the lock; null when not registered.
  zokxTexIdRecord* Lookup(const Key& key) const;

  using HashMap = std::multimap<uint16_t, zokxTexIdRecord*, std::less<uint16_t>,
                                zokxStdAllocator<std::pair<const uint16_t, zokxTexIdRecord*>>>;
  zokxTexIdMemoryPool* pool_ = nullptr;
  HashMap byHash_;
  zokxCriticalSection lock_;
};
