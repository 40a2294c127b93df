// ZOD mesh data: the block that carries a model's groups, meshes, materials,
// 16-bit strip indices, vertex streams and parameter names; its check, its
// in-place conversion from the stored big-endian order, the vertex-format
// decode, and the index of pointer tables from group, mesh and material
// numbers to the records inside the block.
//
// Block: a 48-byte header, four sections (records, indices, vertex stream 1,
// vertex stream 2) whose sizes the header gives, then the string table.
// Every count, offset, chain step, range and index value of a block is
// checked against its size before anything is converted or indexed; a block
// that fails is left untouched. The model code (model chunks) and the render
// bridge (render models) both read blocks through this file.
#pragma once

#include <cstddef>
#include <cstdint>

// Layout record of a mesh's two format codes.
struct zokxZodLayout {
  uint32_t positionKind = 0;  // 1 four 32-bit words, 2 three, 0 none
  uint32_t positionSize = 0;
  uint32_t normalKind = 0;  // 0-8 by the vertex code's low bits
  uint32_t normalSize = 0;  // bytes of the whole normal block
  uint32_t colorKind = 0;   // 1 four bytes, 2 four 16-bit words, 0 none
  uint32_t colorSize = 0;
  uint32_t uvKind = 0;  // 1 16-bit words, 2 32-bit words, 0 none
  uint32_t uvSize = 0;  // bytes of one uv set
  uint32_t uvCount = 0;
  uint32_t skinKind = 0;  // 1 eight 32-bit words, 0 none
  uint32_t skinSize = 0;
  // Sizes of the elements inside the normal block, in this order.
  uint32_t normalElementSize = 0;
  uint32_t binormalElementSize = 0;
  uint32_t tangentElementSize = 0;

  // Bytes per vertex of stream 1 and stream 2.
  uint32_t Stride1() const {
    return skinKind ? colorSize + uvSize * uvCount : positionSize + normalSize + colorSize + uvSize * uvCount;
  }
  uint32_t Stride2() const { return skinKind ? positionSize + normalSize + skinSize : 0; }
};

// Fills out (cleared first) from the codes; returns the vertex code's low
// four bits.
uint32_t zokxZodDecodeVertexFormat(uint8_t vertexCode, uint8_t uvCode, zokxZodLayout* out);

// Fixed sizes and field offsets of the records.
constexpr uint32_t kZokxZodHeaderSize = 48;
constexpr uint32_t kZokxZodGroupSize = 48;
constexpr uint32_t kZokxZodMeshSize = 48;
constexpr uint32_t kZokxZodMaterialSize = 32;
constexpr uint32_t kZokxZodTextureSize = 24;
constexpr uint32_t kZokxZodParamHeaderSize = 16;
constexpr uint16_t kZokxZodRestart = 0xFFFF;

// Checks a block of `size` bytes whose fields are big-endian (stored) or in
// the machine's order: section sizes, group and mesh tables, material
// offsets, texture entries, parameter chains and name offsets, index and
// vertex ranges (each belonging to one mesh only), index values below the
// mesh's vertex count (restarts aside), and the skinned mark agreeing with
// the vertex code.
bool zokxZodCheckBlock(const void* block, uint32_t size, bool bigEndian);
// Checks a stored block and converts it in place to the machine's order;
// false (and nothing changed) for a block that fails the check. Call it
// once per block, before anything else reads it.
bool zokxZodSwapBlock(void* block, uint32_t size);
// The render bridge's name for the same conversion.
inline bool zorxZodSwapBlock(void* block, uint32_t size) { return zokxZodSwapBlock(block, size); }

struct zokxZodMaterialEntry {
  uint8_t* record;        // material record in the data
  uint8_t** textureRefs;  // texture entries, null when none
  uint8_t** params;       // parameter records, the last (size 0) included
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
  uint32_t meshCount = 0;
};

class zokxZod {
 public:
  // Byte offset of the u16 texture count in a material record.
  static constexpr uint32_t kTextureCountOffset = 10;

  zokxZod() = default;
  // Frees the index block (not the data).
  ~zokxZod();
  zokxZod(const zokxZod&) = delete;
  zokxZod& operator=(const zokxZod&) = delete;

  // Builds the index over a block already in the machine's order, in the
  // current engine heap (model/zokxzod.cpp), replacing an index block it
  // owns; false (and no index) when the block fails the check or no memory
  // is left. The block must outlive the index.
  bool Build(uint8_t* block, uint32_t size);
  // The same with the index block from `allocate` (zero-filled by the
  // build), given back through `release`.
  bool BuildWith(uint8_t* block, uint32_t size, void* (*allocate)(size_t), void (*release)(void*));
  // Frees the index block.
  void Release();

  uint32_t GroupCount() const { return groupCount; }
  uint8_t* GroupRecord(uint32_t g) const { return groups[g].record; }
  uint32_t MeshCount(uint32_t g) const { return groups[g].meshCount; }
  uint8_t* MeshRecord(uint32_t g, uint32_t m) const { return groups[g].meshes[m].record; }
  uint32_t MaterialCount(uint32_t g, uint32_t m) const { return groups[g].meshes[m].materialCount; }
  uint8_t* MaterialRecord(uint32_t g, uint32_t m, uint32_t k) const { return groups[g].meshes[m].materials[k].record; }
  // Texture count of a material; the indices are not range-tested.
  uint16_t GetTextureCount(uint32_t group, uint32_t mesh, uint32_t material) const;
  uint8_t* TextureEntry(uint32_t g, uint32_t m, uint32_t k, uint32_t l) const {
    return groups[g].meshes[m].materials[k].textureRefs[l];
  }
  uint32_t ParamCount(uint32_t g, uint32_t m, uint32_t k) const { return groups[g].meshes[m].materials[k].paramCount; }
  uint8_t* ParamRecord(uint32_t g, uint32_t m, uint32_t k, uint32_t l) const {
    return groups[g].meshes[m].materials[k].params[l];
  }
  uint8_t* IndexData(uint32_t g, uint32_t m) const;
  uint8_t* Stream1Data(uint32_t g, uint32_t m) const;
  uint8_t* Stream2Data(uint32_t g, uint32_t m) const;
  uint8_t* Block() const { return data; }
  uint8_t* StringTable() const { return strings; }
  uint32_t BlockSize() const { return static_cast<uint32_t>(dataEnd - data); }

  void* indexBuffer = nullptr;
  uint8_t* data = nullptr;
  zokxZodGroupEntry* groups = nullptr;
  uint8_t* sections[4] = {};
  uint8_t* strings = nullptr;
  uint8_t* dataEnd = nullptr;  // set by the build
  uint32_t groupCount = 0;
  void (*releaseIndex)(void*) = nullptr;  // gives the index block back
};

// The render bridge's build of the same index, with the index block from the
// C runtime heap (the bridge's models live outside the engine heaps).
bool zorxBuildZodIndex(zokxZod* index, uint8_t* block, uint32_t size);
