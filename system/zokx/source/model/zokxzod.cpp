#include "model/zokxzod.h"

#include <cstring>

#include "memory/zokxmemory.h"

zokxZod::~zokxZod() {
  if (indexBuffer) {
    zokxDelete(indexBuffer);
    indexBuffer = nullptr;
  }
}

uint16_t zokxZod::GetTextureCount(uint32_t group, uint32_t mesh, uint32_t material) const {
  const uint8_t* record = groups[group].meshes[mesh].materials[material].record;
  uint16_t count;
  std::memcpy(&count, record + kTextureCountOffset, 2);
  return count;
}
