// Index over ZOD model data: pointer tables from group, mesh and material
// numbers to the records inside the data. Building it belongs to the model
// code; the model chunk uses it to count textures and deletes it.
#pragma once

#include <cstdint>

struct zokxZodMaterialEntry {
  uint8_t* record;        // material record in the data
  uint8_t** textureRefs;  // texture-reference pointers, null when none
  uint8_t** params;       // parameter-record pointers
  uint32_t paramCount;
};

struct zokxZodMeshEntry {
  uint8_t* record;
  zokxZodMaterialEntry* materials;
  uint32_t materialCount;  // 0 to 4
};

struct zokxZodGroupEntry {
  uint8_t* record;
  zokxZodMeshEntry* meshes;
};

class zokxZod {
 public:
  // Byte offset of the u16 texture count in a material record.
  static constexpr uint32_t kTextureCountOffset = 10;

  zokxZod() = default;
  // Frees the index buffer (not the data) through the current heap.
  ~zokxZod();
  zokxZod(const zokxZod&) = delete;
  zokxZod& operator=(const zokxZod&) = delete;

  // Texture count of a material; the indices are not range-tested.
  uint16_t GetTextureCount(uint32_t group, uint32_t mesh, uint32_t material) const;

  void* indexBuffer = nullptr;
  uint8_t* data = nullptr;
  zokxZodGroupEntry* groups = nullptr;
  uint8_t* sections[4] = {};
  uint8_t* dataEnd;  // set by the build
};
