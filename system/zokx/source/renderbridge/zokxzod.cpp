#include "renderbridge/zokxzod.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

uint16_t Load16(const uint8_t* p, bool be) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return be ? __builtin_bswap16(v) : v;
}
uint32_t Load32(const uint8_t* p, bool be) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return be ? __builtin_bswap32(v) : v;
}

void Swap16(uint8_t* p, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i, p += 2) std::swap(p[0], p[1]);
}
void Swap32(uint8_t* p, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i, p += 4) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
  }
}

// Offsets inside the records.
constexpr uint32_t kGroupMeshCount = 42, kGroupFirstMesh = 44;
constexpr uint32_t kMeshIndexOffset = 0, kMeshStream1 = 4, kMeshStream2 = 8, kMeshVertexCount = 12;
constexpr uint32_t kMeshVertexCode = 14, kMeshUvCode = 15, kMeshMaterials = 16, kMeshIndexCount = 32, kMeshFlags = 34;
constexpr uint32_t kMaterialTextureCount = 10;
constexpr uint32_t kParamSize = 0, kParamName = 4, kParamValueCount = 11;
constexpr uint16_t kMeshSkinned = 0x4;

uint32_t Align4(uint32_t v) { return (v + 3u) & ~3u; }

// The values a walk over a block reads, in either byte order.
struct BlockView {
  const uint8_t* p;
  uint32_t size;
  bool be;
  uint32_t sectionSize[4];
  uint32_t sectionStart[4];
  uint32_t stringsStart;
  uint32_t groupCount;
  uint16_t U16(uint32_t at) const { return Load16(p + at, be); }
  uint32_t U32(uint32_t at) const { return Load32(p + at, be); }
};

bool ReadHeader(const uint8_t* p, uint32_t size, bool be, BlockView* v) {
  if (!p || size < kZokxZodHeaderSize) return false;
  *v = BlockView{p, size, be, {}, {}, 0, 0};
  uint64_t at = kZokxZodHeaderSize;
  for (int i = 0; i < 4; ++i) {
    v->sectionSize[i] = v->U32(16 + 4 * i);
    v->sectionStart[i] = static_cast<uint32_t>(std::min<uint64_t>(at, size));
    at += v->sectionSize[i];
  }
  if (at > size) return false;
  v->stringsStart = static_cast<uint32_t>(at);
  v->groupCount = v->U16(10);
  return true;
}

// Number of materials of a mesh record: offsets up to the first zero.
uint32_t MaterialCountOf(const BlockView& v, uint32_t mesh) {
  uint32_t n = 0;
  while (n < 4 && v.U32(mesh + kMeshMaterials + 4 * n) != 0) ++n;
  return n;
}

// The walk over every record shared by the check and the conversion: it
// visits each mesh with its index, stream and material positions. The check
// runs it with `check` set and stops at the first inconsistency.
struct Range {
  uint64_t begin, end;
};

class Checker {
 public:
  explicit Checker(const BlockView& v) : v_(v) {}

  bool Run() {
    const uint64_t end0 = uint64_t(v_.sectionStart[0]) + v_.sectionSize[0];
    const uint64_t table = kZokxZodHeaderSize + uint64_t(kZokxZodGroupSize) * v_.groupCount;
    if (table > end0) return false;
    Claim(kZokxZodHeaderSize, table);
    uint64_t next = table;  // mesh records follow the group table, group after group
    for (uint32_t g = 0; g < v_.groupCount; ++g) {
      const uint32_t group = kZokxZodHeaderSize + g * kZokxZodGroupSize;
      const uint32_t meshes = v_.U16(group + kGroupMeshCount);
      if (v_.U32(group + kGroupFirstMesh) != next) return false;
      const uint64_t after = next + uint64_t(kZokxZodMeshSize) * meshes;
      if (after > end0) return false;
      Claim(next, after);
      for (uint32_t m = 0; m < meshes; ++m)
        if (!CheckMesh(static_cast<uint32_t>(next + uint64_t(m) * kZokxZodMeshSize), end0)) return false;
      next = after;
    }
    std::sort(claims_.begin(), claims_.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < claims_.size(); ++i)
      if (claims_[i].begin < claims_[i - 1].end) return false;
    return true;
  }

 private:
  void Claim(uint64_t begin, uint64_t end) {
    if (end > begin) claims_.push_back({begin, end});
  }

  bool CheckMesh(uint32_t mesh, uint64_t end0) {
    zokxZodLayout layout;
    const uint8_t vertexCode = v_.p[mesh + kMeshVertexCode];
    zokxZodDecodeVertexFormat(vertexCode, v_.p[mesh + kMeshUvCode], &layout);
    const bool skinned = layout.skinKind != 0;
    if (((v_.U16(mesh + kMeshFlags) & kMeshSkinned) != 0) != skinned) return false;
    const uint32_t vertices = v_.U16(mesh + kMeshVertexCount);

    // Vertex ranges.
    const uint64_t bytes1 = uint64_t(vertices) * layout.Stride1();
    const uint64_t at1 = v_.U32(mesh + kMeshStream1);
    if (at1 + bytes1 > v_.sectionSize[2]) return false;
    Claim(v_.sectionStart[2] + at1, v_.sectionStart[2] + at1 + bytes1);
    if (skinned) {
      const uint64_t bytes2 = uint64_t(vertices) * layout.Stride2();
      const uint64_t at2 = v_.U32(mesh + kMeshStream2);
      if (at2 + bytes2 > v_.sectionSize[3]) return false;
      Claim(v_.sectionStart[3] + at2, v_.sectionStart[3] + at2 + bytes2);
    }

    // Indices: inside section 1, each a vertex of the mesh or a restart.
    const uint32_t count = v_.U16(mesh + kMeshIndexCount);
    const uint64_t at = v_.U32(mesh + kMeshIndexOffset);
    if (at + 2ull * count > v_.sectionSize[1]) return false;
    const uint64_t start = v_.sectionStart[1] + at;
    Claim(start, start + 2ull * count);
    for (uint32_t i = 0; i < count; ++i) {
      const uint16_t index = v_.U16(static_cast<uint32_t>(start + 2ull * i));
      if (index != kZokxZodRestart && index >= vertices) return false;
    }

    // Materials with their textures and parameter chains.
    const uint32_t materials = MaterialCountOf(v_, mesh);
    for (uint32_t k = 0; k < materials; ++k) {
      const uint64_t record = v_.U32(mesh + kMeshMaterials + 4 * k);
      if (record % 4 != 0 || record < kZokxZodHeaderSize || record + kZokxZodMaterialSize > end0) return false;
      const uint32_t textures = v_.U16(static_cast<uint32_t>(record) + kMaterialTextureCount);
      const uint64_t paramsAt = record + kZokxZodMaterialSize + uint64_t(kZokxZodTextureSize) * textures;
      if (paramsAt > end0) return false;
      Claim(record, paramsAt);
      uint64_t r = paramsAt;
      for (;;) {
        if (r + kZokxZodParamHeaderSize > end0) return false;
        const uint32_t values = v_.p[r + kParamValueCount];
        const uint64_t extent = kZokxZodParamHeaderSize + 4ull * values;
        if (r + extent > end0) return false;
        Claim(r, r + extent);
        if (!CheckName(v_.U32(static_cast<uint32_t>(r) + kParamName))) return false;
        const uint32_t step = v_.U32(static_cast<uint32_t>(r) + kParamSize);
        if (step == 0) break;
        if (step < extent || step % 4 != 0) return false;
        r += step;
      }
    }
    return true;
  }

  // A name: inside the string table and terminated before the block's end.
  bool CheckName(uint32_t offset) const {
    const uint64_t at = uint64_t(v_.stringsStart) + offset;
    if (at >= v_.size) return false;
    return std::memchr(v_.p + at, 0, v_.size - at) != nullptr;
  }

  const BlockView& v_;
  std::vector<Range> claims_;
};

void SwapVertices(uint8_t* p, uint32_t count, const zokxZodLayout& l, int stream) {
  const bool skinned = l.skinKind != 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (stream == 2 || !skinned) {
      Swap32(p, l.positionSize / 4);
      p += l.positionSize;
      if (l.normalKind == 2 || l.normalKind == 8)
        Swap16(p, l.normalSize / 2);
      else
        Swap32(p, l.normalSize / 4);
      p += l.normalSize;
    }
    if (stream == 2) {
      Swap32(p, l.skinSize / 4);
      p += l.skinSize;
      continue;
    }
    if (l.colorKind == 2) Swap16(p, l.colorSize / 2);
    p += l.colorSize;
    for (uint32_t u = 0; u < l.uvCount; ++u) {
      if (l.uvKind == 1)
        Swap16(p, l.uvSize / 2);
      else if (l.uvKind == 2)
        Swap32(p, l.uvSize / 4);
      p += l.uvSize;
    }
  }
}

}  // namespace

uint32_t zokxZodDecodeVertexFormat(uint8_t vertexCode, uint8_t uvCode, zokxZodLayout* out) {
  *out = zokxZodLayout{};
  const uint32_t low = vertexCode & 0xF;
  // Normal kind, block size and element sizes by the low bits.
  static constexpr uint32_t kNormal[8][5] = {
      {0, 0, 0, 0, 0}, {1, 16, 16, 0, 0}, {5, 32, 16, 16, 0}, {6, 48, 16, 16, 16},
      {4, 4, 4, 0, 0}, {7, 12, 4, 4, 4},  {2, 8, 8, 0, 0},    {8, 24, 8, 8, 8},
  };
  if (low < 8) {
    out->positionKind = low < 4 ? 1 : 2;
    out->positionSize = low < 4 ? 16 : 12;
    out->normalKind = kNormal[low][0];
    out->normalSize = kNormal[low][1];
    out->normalElementSize = kNormal[low][2];
    out->binormalElementSize = kNormal[low][3];
    out->tangentElementSize = kNormal[low][4];
  }
  if (vertexCode >= 16 && vertexCode < 32) {
    out->skinKind = 1;
    out->skinSize = 32;
  }
  if (uvCode != 0) {
    const uint32_t uvLow = uvCode & 0xF;
    out->uvCount = uvCode >> 4;
    if (uvLow < 6) {
      out->uvKind = (uvLow & 1) ? 2 : 1;
      out->uvSize = (uvLow & 1) ? 8 : 4;
      if (uvLow >= 2) {
        out->colorKind = uvLow < 4 ? 1 : 2;
        out->colorSize = uvLow < 4 ? 4 : 8;
      }
    }
  }
  return low;
}

bool zokxZodCheckBlock(const void* block, uint32_t size, bool bigEndian) {
  BlockView v;
  if (!ReadHeader(static_cast<const uint8_t*>(block), size, bigEndian, &v)) return false;
  return Checker(v).Run();
}

bool zokxZodSwapBlock(void* block, uint32_t size) {
  if (!zokxZodCheckBlock(block, size, true)) return false;
  uint8_t* p = static_cast<uint8_t*>(block);
  Swap32(p + 4, 1);
  Swap16(p + 10, 3);
  Swap32(p + 16, 8);
  BlockView v;
  ReadHeader(p, size, false, &v);
  for (uint32_t g = 0; g < v.groupCount; ++g) {
    uint8_t* group = p + kZokxZodHeaderSize + g * kZokxZodGroupSize;
    Swap32(group, 9);
    Swap16(group + 36, 4);
    Swap32(group + 44, 1);
    const uint32_t meshes = Load16(group + kGroupMeshCount, false);
    const uint32_t first = Load32(group + kGroupFirstMesh, false);
    for (uint32_t m = 0; m < meshes; ++m) {
      uint8_t* mesh = p + first + m * kZokxZodMeshSize;
      Swap32(mesh, 3);
      Swap16(mesh + 12, 1);
      Swap32(mesh + 16, 4);
      Swap16(mesh + 32, 2);
      Swap32(mesh + 40, 2);
      const uint32_t materials = MaterialCountOf(v, static_cast<uint32_t>(mesh - p));
      for (uint32_t k = 0; k < materials; ++k) {
        uint8_t* material = p + Load32(mesh + kMeshMaterials + 4 * k, false);
        Swap32(material, 1);
        Swap16(material + 8, 6);
        Swap32(material + 24, 2);
        const uint32_t textures = Load16(material + kMaterialTextureCount, false);
        uint8_t* texture = material + kZokxZodMaterialSize;
        for (uint32_t t = 0; t < textures; ++t, texture += kZokxZodTextureSize) {
          Swap32(texture, 1);
          Swap16(texture + 10, 1);
          Swap32(texture + 20, 1);
        }
        uint8_t* r = material + Align4(kZokxZodMaterialSize + textures * kZokxZodTextureSize);
        for (;;) {
          Swap32(r, 2);
          Swap16(r + 8, 1);
          Swap32(r + 16, r[kParamValueCount]);
          const uint32_t step = Load32(r + kParamSize, false);
          if (step == 0) break;
          r += step;
        }
      }
      Swap16(p + v.sectionStart[1] + Load32(mesh + kMeshIndexOffset, false), Load16(mesh + kMeshIndexCount, false));
      zokxZodLayout layout;
      zokxZodDecodeVertexFormat(mesh[kMeshVertexCode], mesh[kMeshUvCode], &layout);
      const uint32_t vertices = Load16(mesh + kMeshVertexCount, false);
      SwapVertices(p + v.sectionStart[2] + Load32(mesh + kMeshStream1, false), vertices, layout, 1);
      if (layout.skinKind)
        SwapVertices(p + v.sectionStart[3] + Load32(mesh + kMeshStream2, false), vertices, layout, 2);
    }
  }
  return true;
}

// ---- index --------------------------------------------------------------------------------

zokxZod::~zokxZod() { Release(); }

void zokxZod::Release() {
  if (indexBuffer && releaseIndex) releaseIndex(indexBuffer);
  indexBuffer = nullptr;
  groups = nullptr;
  groupCount = 0;
}

bool zorxBuildZodIndex(zokxZod* index, uint8_t* block, uint32_t size) {
  return index->BuildWith(block, size, &std::malloc, &std::free);
}

bool zokxZod::BuildWith(uint8_t* block, uint32_t size, void* (*allocate)(size_t), void (*release)(void*)) {
  Release();
  BlockView v;
  if (!ReadHeader(block, size, false, &v) || !Checker(v).Run()) return false;

  // Room for every table: groups, meshes, materials, then the pointer tables.
  size_t meshes = 0, materials = 0, pointers = 0;
  for (uint32_t g = 0; g < v.groupCount; ++g) {
    const uint32_t group = kZokxZodHeaderSize + g * kZokxZodGroupSize;
    const uint32_t n = v.U16(group + kGroupMeshCount), first = v.U32(group + kGroupFirstMesh);
    meshes += n;
    for (uint32_t m = 0; m < n; ++m) {
      const uint32_t mesh = first + m * kZokxZodMeshSize;
      const uint32_t count = MaterialCountOf(v, mesh);
      materials += count;
      for (uint32_t k = 0; k < count; ++k) {
        const uint32_t record = v.U32(mesh + kMeshMaterials + 4 * k);
        const uint32_t textures = v.U16(record + kMaterialTextureCount);
        pointers += textures;
        uint32_t r = record + Align4(kZokxZodMaterialSize + textures * kZokxZodTextureSize);
        for (;;) {
          ++pointers;
          const uint32_t step = v.U32(r + kParamSize);
          if (step == 0) break;
          r += step;
        }
      }
    }
  }
  const size_t bytes = sizeof(zokxZodGroupEntry) * v.groupCount + sizeof(zokxZodMeshEntry) * meshes +
                       sizeof(zokxZodMaterialEntry) * materials + sizeof(uint8_t*) * pointers;
  void* memory = allocate(bytes ? bytes : 1);
  if (!memory) return false;
  std::memset(memory, 0, bytes);
  indexBuffer = memory;
  releaseIndex = release;
  data = block;
  dataEnd = block + size;
  for (int i = 0; i < 4; ++i) sections[i] = block + v.sectionStart[i];
  strings = block + v.stringsStart;
  groupCount = v.groupCount;

  auto* groupTable = static_cast<zokxZodGroupEntry*>(memory);
  auto* meshTable = reinterpret_cast<zokxZodMeshEntry*>(groupTable + v.groupCount);
  auto* materialTable = reinterpret_cast<zokxZodMaterialEntry*>(meshTable + meshes);
  auto* pointerTable = reinterpret_cast<uint8_t**>(materialTable + materials);
  groups = groupTable;
  for (uint32_t g = 0; g < v.groupCount; ++g) {
    uint8_t* group = block + kZokxZodHeaderSize + g * kZokxZodGroupSize;
    const uint32_t n = Load16(group + kGroupMeshCount, false);
    uint8_t* firstMesh = block + Load32(group + kGroupFirstMesh, false);
    groupTable[g] = zokxZodGroupEntry{group, meshTable, n};
    for (uint32_t m = 0; m < n; ++m, ++meshTable) {
      uint8_t* mesh = firstMesh + m * kZokxZodMeshSize;
      const uint32_t count = MaterialCountOf(v, static_cast<uint32_t>(mesh - block));
      *meshTable = zokxZodMeshEntry{mesh, materialTable, count};
      for (uint32_t k = 0; k < count; ++k, ++materialTable) {
        uint8_t* record = block + Load32(mesh + kMeshMaterials + 4 * k, false);
        const uint32_t textures = Load16(record + kMaterialTextureCount, false);
        zokxZodMaterialEntry& e = *materialTable;
        e.record = record;
        e.textureRefs = nullptr;
        if (textures) {
          e.textureRefs = pointerTable;
          for (uint32_t t = 0; t < textures; ++t)
            *pointerTable++ = record + kZokxZodMaterialSize + t * kZokxZodTextureSize;
        }
        e.params = pointerTable;
        e.paramCount = 0;
        uint8_t* r = record + Align4(kZokxZodMaterialSize + textures * kZokxZodTextureSize);
        for (;;) {
          *pointerTable++ = r;
          ++e.paramCount;
          const uint32_t step = Load32(r + kParamSize, false);
          if (step == 0) break;
          r += step;
        }
      }
    }
  }
  return true;
}

uint16_t zokxZod::GetTextureCount(uint32_t group, uint32_t mesh, uint32_t material) const {
  const uint8_t* record = groups[group].meshes[mesh].materials[material].record;
  uint16_t count;
  std::memcpy(&count, record + kTextureCountOffset, 2);
  return count;
}

uint8_t* zokxZod::IndexData(uint32_t g, uint32_t m) const {
  return sections[1] + Load32(MeshRecord(g, m) + kMeshIndexOffset, false);
}
uint8_t* zokxZod::Stream1Data(uint32_t g, uint32_t m) const {
  return sections[2] + Load32(MeshRecord(g, m) + kMeshStream1, false);
}
uint8_t* zokxZod::Stream2Data(uint32_t g, uint32_t m) const {
  return sections[3] + Load32(MeshRecord(g, m) + kMeshStream2, false);
}
