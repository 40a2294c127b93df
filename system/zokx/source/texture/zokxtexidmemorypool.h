// Id records of the texture id manager, handed out from blocks of a fixed
// count. Record n of the pool has id index n; blocks stay until the pool is
// destroyed, and released records are reused first. Record 0 is never
// handed out (a multi-texture id of record 0 would be 0, "no texture").
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"

struct zokxTexIdRecord {
  char* strings = nullptr;  // path, terminator, name, terminator
  uint16_t nameOffset = 0;
  uint16_t refCount = 0;
  uint8_t kind = 0;
  uint32_t index = 0;
  zokxTexIdRecord* prev = nullptr;  // in-use chain only
  zokxTexIdRecord* next = nullptr;  // free or in-use chain

  const char* Path() const { return strings; }
  const char* Name() const { return strings + nameOffset; }
};

class zokxTexIdMemoryPool : public zokxStlAllocator {
 public:
  // Allocates the first block of `blockSize` records (at least 1).
  explicit zokxTexIdMemoryPool(uint32_t blockSize);
  ~zokxTexIdMemoryPool() override;
  zokxTexIdMemoryPool(const zokxTexIdMemoryPool&) = delete;
  zokxTexIdMemoryPool& operator=(const zokxTexIdMemoryPool&) = delete;

  // The head of the free chain, moved to the in-use chain; a new block
  // continues the ids when the chain is empty. Null when no memory is left
  // or the ids would pass the 20 bits of an id.
  zokxTexIdRecord* Take();
  // Back to the head of the free chain; its strings must be freed already.
  void Give(zokxTexIdRecord* record);
  zokxTexIdRecord* FirstInUse() const { return inUse_; }
  uint32_t BlockCount() const { return blockCount_; }

 private:
  bool AddBlock();

  struct Block {
    Block* next;
    zokxTexIdRecord* records;
  };
  uint32_t blockSize_;
  uint32_t blockCount_ = 0;
  Block* blocks_ = nullptr;
  zokxTexIdRecord* free_ = nullptr;
  zokxTexIdRecord* inUse_ = nullptr;
};
