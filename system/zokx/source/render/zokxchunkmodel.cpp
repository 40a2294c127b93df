// Loading and preparation of the model chunk (model/zokxchunkmodel.h).
#include "model/zokxchunkmodel.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>

#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxmodel.h"
#include "model/zokxmodelkey.h"
#include "renderbridge/zokxzod.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "zokxsystem.h"

namespace {
constexpr uint32_t kBaseShaders[17] = {0xF000,   0x2F000,  0x3F000, 0x8F000, 0xAF000, 0x18F000,
                                       0x1AF000, 0xF00A,   0x1F00A, 0x2F00A, 0x8F00A, 0xAF00A,
                                       0x18F00A, 0x1AF00A, 0xF001,  0x2F001, 0xF002};
constexpr uint32_t kShader7F00F = 0x7F00F;
constexpr uint32_t kShaderE002 = 0xE002;
constexpr char kOutlineParam[] = "ZO_outlineID";

std::atomic<uint32_t> g_usesShader7F00F{0};

template <class T>
T Get(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// One (material chunk, entry index) pair of the variant assignment.
struct UseKey {
  zokxChunkMaterial* material;
  uint32_t entry;
  bool operator<(const UseKey& o) const {
    return material != o.material ? std::less<const void*>()(material, o.material) : entry < o.entry;
  }
  bool operator==(const UseKey& o) const { return material == o.material && entry == o.entry; }
};
struct UseValue {
  uint32_t shaderId;
  uint32_t count;
};
// What a loading thread collects between two assignments: the use counts of
// every pair and one key set per model chunk.
struct ThreadState {
  std::map<UseKey, UseValue> uses;
  std::vector<std::vector<UseKey>> keySets;
};
thread_local ThreadState* t_state = nullptr;

zokxShaderManager* ShaderManager() { return zokxShaderManager::Get(); }

uint32_t HandleOf(uint32_t shaderId) {
  zokxShaderManager* m = ShaderManager();
  return m != nullptr ? m->GetEntryIndex(shaderId) : 0;
}

// The texture chunk at index l of entry k of a material, null when missing.
zokxChunkTexture* TextureOf(const zokxChunkMaterial* material, uint32_t k, uint32_t l) {
  if (k >= material->groupTotal || k >= material->groupCount) return nullptr;
  const zokxMaterialTextureGroup& group = material->textureGroups[k];
  if (l >= group.entryCount || group.entries == nullptr || group.entries[l] == nullptr) return nullptr;
  zokxChunkMapEntry* e = group.entries[l];
  if (e->GetType() != &zokxChunkTypeTexture) return nullptr;
  return static_cast<zokxChunkTexture*>(e->GetChunk());
}

uint32_t EntryCount(const zokxChunkMaterial* m) { return std::min<uint32_t>(m->groupCount, m->groupTotal); }

void* IndexAlloc(size_t bytes) { return zokxMemAlloc(bytes, kZokxAllocRaw, __FILE__, __LINE__); }
void IndexFree(void* p) { zokxDelete(p); }
}  // namespace

zokxChunkMaterial* zokxModelGroupRecord::GetMaterialChunk(uint32_t j) const {
  if (j >= meshes.size() || meshes[j].material == nullptr) return nullptr;
  zokxChunkMapEntry* e = meshes[j].material;
  if (e->GetType() != &zokxChunkTypeMaterial) return nullptr;
  return static_cast<zokxChunkMaterial*>(e->GetChunk());
}

zokxChunk* zokxModelGroupRecord::GetAttachedChunk() const { return attached ? attached->GetChunk() : nullptr; }

uint16_t zokxZodCullCode(uint16_t cull) {
  if (cull == 0 || cull == 0x408) return 0;
  return cull == 0x404 ? 1 : 2;
}

void zokxZodCopyMaterialSettings(zokxChunkMaterial* material, const zokxZod& zod, uint32_t g, uint32_t m) {
  if (material == nullptr || zod.MaterialCount(g, m) == 0) return;
  const uint8_t* r = zod.MaterialRecord(g, m, 0);
  material->renderValue = Get<uint16_t>(r + 8);
  material->blendValue = Get<uint16_t>(r + 12) & 0xF;
  material->secondValue = Get<uint16_t>(r + 14);
  material->cullCode = zokxZodCullCode(Get<uint16_t>(r + 18));
  material->slopeBiasBits = Get<uint32_t>(r + 24);
  material->depthBiasBits = Get<uint32_t>(r + 28);
}

zokxChunkModel::~zokxChunkModel() {
  if (zokxTextureIdManager* ids = zokxTextureIdManager::Get())
    for (const TexturePair& t : textures) ids->Release(t.path.c_str(), t.name.c_str());
  const zokxChunkModelVertex::Hooks& hooks = zokxChunkModelVertex::GetHooks();
  if (buffersMade && modelKey != 0 && hooks.releaseBuffer) hooks.releaseBuffer(modelKey);
  FreeZod();
  zokxDestroy(box);
}

void zokxChunkModel::FreeZod() {
  if (zod != nullptr) {
    zokxDestroy(zod);
    zod = nullptr;
  }
  zokxDeleteAligned(zodBlock);
  zodBlock = nullptr;
}

void* zokxChunkModel::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxModel(entry, owner); }

zokxChunk* zokxChunkModel::GetClumpChunk() const { return clump ? clump->GetChunk() : nullptr; }

uint32_t zokxChunkModel::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  auto done = [&] { return stream->Tell() - start; };
  auto refuse = [&] {
    parser->Fail();
    return done();
  };

  // Header: 24 bytes up to version 115, 28 after; from 118 the draw kind,
  // draw value and stored word move in front of the indices.
  const uint32_t headSize = version <= 115 ? 24 : 28;
  uint8_t h[28] = {};
  if (stream->Read(h, headSize) != headSize) return done();
  const uint16_t groupsStored = zokxReadBE16(h);
  modelFlags = zokxReadBE16(h + 2);
  drawFlags = zokxReadBE16(h + 4);
  const uint8_t* indices = h + 8;
  if (version >= 118) {
    drawKind = h[6];
    drawValue = h[7];
    std::memcpy(&storedWord, h + 8, 4);
    indices = h + 12;
  } else if (version >= 116) {
    drawKind = h[24];
    drawValue = h[26];
  }
  const uint32_t clumpIndex = zokxReadBE32(indices);
  const uint32_t attachedIndex = zokxReadBE32(indices + 4);
  coordIndex = static_cast<uint16_t>(zokxReadBE32(indices + 8));
  const uint32_t size = zokxReadBE32(indices + 12);
  zokxDestroy(box);
  box = nullptr;

  if (drawFlags & kDrawHasBox) {
    uint8_t b[24];
    if (stream->Read(b, 24) != 24) return done();
    float f[6];
    for (int i = 0; i < 6; ++i) {
      const uint32_t w = zokxReadBE32(b + 4 * i);
      std::memcpy(&f[i], &w, 4);
    }
    box = ZOKX_NEW zokxBoundingBox(zokxVector3(f[0], f[1], f[2]), zokxVector3(f[3], f[4], f[5]));
  }
  if (zokxChunkModelVertex::GetSystemOptionFlags() & 1) modelFlags |= kKeepZod;

  // The ZOD block: a size beyond what is left of the file is refused before
  // anything is allocated. Its counts and indices are checked as it is
  // indexed below; the vertex values carry no checksum, so a damaged one
  // draws a point of the surface elsewhere (another picture, no read past
  // the block).
  if (size > parser->GetRemaining() || size < kZokxZodHeaderSize) return refuse();
  zodBlock = static_cast<uint8_t*>(zokxAllocAligned(size, 4, kZokxAllocRaw, __FILE__, __LINE__));
  if (zodBlock == nullptr) return refuse();
  if (stream->Read(zodBlock, size) != size) return done();
  zodSize = size;
  if (!zokxZodSwapBlock(zodBlock, size)) return refuse();
  zod = ZOKX_NEW zokxZod();
  if (zokxSystem* s = zokxSystem::Get()) s->PushTextureHeap();
  const bool indexed = zod->BuildWith(zodBlock, size, &IndexAlloc, &IndexFree);
  if (zokxSystem::Get() != nullptr) PopHeapId();
  if (!indexed) return refuse();
  std::memcpy(sphere, zodBlock + 32, 16);

  clump = parser->GetMapEntry(clumpIndex);
  zokxChunkMapEntry* attached = parser->GetMapEntry(attachedIndex);
  // Every group of the payload names the meshes of the ZOD group of the
  // same number: counts that differ would read past the index.
  if (groupsStored != zod->GroupCount()) return refuse();
  groupCount = groupsStored;
  groups.resize(groupCount);
  zokxVector<uint32_t> ids;
  for (uint32_t g = 0; g < groupCount; ++g) {
    uint8_t w[4];
    if (stream->Read(w, 2) != 2) return done();
    const uint16_t n = zokxReadBE16(w);
    if (n != zod->MeshCount(g)) return refuse();
    if (uint64_t(n) * 4 > parser->GetRemaining()) return refuse();
    zokxModelGroupRecord& group = groups[g];
    const uint8_t* gr = zod->GroupRecord(g);
    std::memcpy(group.sphere, gr, 16);
    group.wordA = Get<uint32_t>(gr + 16);
    group.wordB = Get<uint32_t>(gr + 20);
    group.wordC = Get<uint32_t>(gr + 24);
    group.wordD = Get<uint32_t>(gr + 28);
    group.valueE = Get<uint16_t>(gr + 38);
    group.valueF = Get<uint16_t>(gr + 40);
    group.attached = attached;
    group.meshes.resize(n);
    meshCount = static_cast<uint16_t>(meshCount + n);
    for (uint32_t m = 0; m < n; ++m) {
      if (stream->Read(w, 4) != 4) return done();
      zokxModelMeshRecord& mesh = group.meshes[m];
      mesh.material = parser->GetMapEntry(zokxReadBE32(w));
      const uint8_t* mr = zod->MeshRecord(g, m);
      mesh.vertexCount = Get<uint16_t>(mr + 12);
      mesh.vertexCode = mr[14];
      mesh.uvCode = mr[15];
      mesh.indexCount = Get<uint16_t>(mr + 32);
      indexCount += mesh.indexCount;
      // The distinct materials grow with the model (no fixed limit).
      if (mesh.material != nullptr && std::find(materials.begin(), materials.end(), mesh.material) == materials.end())
        materials.push_back(mesh.material);
      for (uint32_t k = 0; k < zod->MaterialCount(g, m); ++k) {
        const uint8_t* r = zod->MaterialRecord(g, m, k);
        const uint32_t id = Get<uint32_t>(r);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        if (Get<uint16_t>(r + 12) != 0) modelFlags |= kBlended;
      }
    }
  }

  // Shader handles and the OR of their parameter masks.
  if (ShaderManager() != nullptr) {
    const zokxShaderParamTbl* table = zokxShaderParamTbl::Get();
    for (uint32_t id : ids) {
      shaderHandles.push_back(HandleOf(id));
      shaderIds.push_back(id);
      zokxShaderMask mask{{~0ull, ~0ull}};
      if (table != nullptr) table->GetMask(id, &mask);
      parameterMask[0] |= mask.words[0];
      parameterMask[1] |= mask.words[1];
    }
  }
  for (uint32_t id : ids) {
    if (id == kShaderE002) usesShaderE002 = 1;
    if (IsBaseShader(id)) usesBaseShader = 1;
  }
  return done();
}

void zokxChunkModel::ResolveReferences(zokxTgbinParser*) {
  if (zod == nullptr || ShaderManager() == nullptr) return;
  std::vector<UseKey> keys;
  for (uint32_t g = 0; g < groups.size(); ++g) {
    for (uint32_t m = 0; m < groups[g].meshes.size(); ++m) {
      zokxChunkMaterial* material = groups[g].GetMaterialChunk(m);
      if (material == nullptr) continue;
      zokxZodCopyMaterialSettings(material, *zod, g, m);
      const uint32_t n = std::min(EntryCount(material), zod->MaterialCount(g, m));
      for (uint32_t k = 0; k < n; ++k) {
        const uint32_t id = Get<uint32_t>(zod->MaterialRecord(g, m, k));
        const UseKey key{material, k};
        if (t_state != nullptr) {
          auto [it, added] = t_state->uses.emplace(key, UseValue{id, 1});
          if (!added) ++it->second.count;
          if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        if (id == kShader7F00F) g_usesShader7F00F.store(1);
      }
    }
  }
  if (t_state != nullptr) t_state->keySets.push_back(std::move(keys));
}

void zokxChunkModel::InitThreadState() {
  if (t_state == nullptr) t_state = new ThreadState();
}

void zokxChunkModel::TermThreadState() {
  delete t_state;
  t_state = nullptr;
}

bool zokxChunkModel::HasThreadState() { return t_state != nullptr; }

bool zokxChunkModel::IsBaseShader(uint32_t id) {
  return std::find(std::begin(kBaseShaders), std::end(kBaseShaders), id) != std::end(kBaseShaders);
}

bool zokxChunkModel::UsesShader7F00F() { return g_usesShader7F00F.load() != 0; }

void zokxChunkModel::AssignShaderVariants() {
  ThreadState* s = t_state;
  if (s == nullptr || s->uses.empty()) return;
  // Highest count first; equal counts in the reverse of the map's order.
  std::vector<std::pair<UseKey, UseValue>> order(s->uses.rbegin(), s->uses.rend());
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
  auto effective = [s](const UseKey& k) {
    const uint32_t stored = k.material->textureGroups[k.entry].shaderId;
    return stored != 0 ? stored : s->uses.at(k).shaderId;
  };
  for (const auto& [key, use] : order) {
    zokxMaterialTextureGroup& entry = key.material->textureGroups[key.entry];
    const uint32_t w = entry.shaderFlags;
    uint32_t chosen = entry.shaderId != 0 ? entry.shaderId : use.shaderId;
    uint8_t variant = 0;
    for (uint32_t i = 0; i < 4; ++i) {
      const uint32_t candidate = use.shaderId + (((w + i) & 3u) << 24);
      bool conflict = false;
      for (const std::vector<UseKey>& set : s->keySets) {
        if (std::find(set.begin(), set.end(), key) == set.end()) continue;
        uint32_t same = 1;  // the pair itself, with the candidate
        for (const UseKey& other : set)
          if (!(other == key) && effective(other) == candidate) ++same;
        if (same > 1) {
          conflict = true;
          break;
        }
      }
      if (!conflict) {
        chosen = candidate;
        variant = static_cast<uint8_t>(i);
        break;
      }
    }
    entry.shaderId = chosen;
    entry.shaderEntry = HandleOf(chosen);
    entry.shaderFlags = variant;
  }
  s->uses.clear();
  s->keySets.clear();
}

bool zokxChunkModel::FindOutline(uint32_t out[4], uint32_t materialIndex, uint32_t shaderId) const {
  if (materialIndex >= outlines.size()) return false;
  const auto it = outlines[materialIndex].find(shaderId);
  if (it == outlines[materialIndex].end()) return false;
  out[0] = it->second;
  out[1] = out[2] = out[3] = 0;
  return true;
}

void zokxChunkModel::PostLoad(zokxTgbinParser* parser) {
  if (zodBlock == nullptr || zod == nullptr) return;
  const zokxZod& z = *zod;
  zokxTextureIdManager* ids = zokxTextureIdManager::Get();

  // Textures: the ZOD materials take their entries' shader ids, then every
  // texture of an entry whose ZOD slot has no id yet is registered.
  for (uint32_t g = 0; g < groups.size(); ++g) {
    for (uint32_t m = 0; m < groups[g].meshes.size(); ++m) {
      zokxChunkMaterial* material = groups[g].GetMaterialChunk(m);
      if (material == nullptr) continue;
      const uint32_t n = std::min(EntryCount(material), z.MaterialCount(g, m));
      if (ShaderManager() != nullptr)
        for (uint32_t k = 0; k < n; ++k)
          std::memcpy(z.MaterialRecord(g, m, k), &material->textureGroups[k].shaderId, 4);
      zokxZodCopyMaterialSettings(material, z, g, m);
      for (uint32_t k = 0; k < n; ++k) {
        const uint32_t count = z.GetTextureCount(g, m, k);
        for (uint32_t l = 0; l < count; ++l) {
          zokxChunkTexture* texture = TextureOf(material, k, l);
          uint8_t* slot = z.TextureEntry(g, m, k, l);
          if (texture == nullptr || Get<uint32_t>(slot) != 0 || ids == nullptr) continue;
          const char* path = texture->entry ? texture->entry->GetPath() : "";
          const char* name = texture->entry ? texture->entry->GetName() : "";
          const uint32_t id = ids->Register(path, name, 1);
          std::memcpy(slot, &id, 4);
          textures.push_back(TexturePair{path, name});
        }
      }
    }
  }

  // Outline values of the "ZO_outlineID" parameters, per distinct material.
  outlines.clear();
  outlines.resize(materials.size());
  for (uint32_t g = 0; g < groups.size(); ++g) {
    for (uint32_t m = 0; m < groups[g].meshes.size(); ++m) {
      const auto it = std::find(materials.begin(), materials.end(), groups[g].meshes[m].material);
      if (it == materials.end()) continue;
      zokxMap<uint32_t, uint32_t>& map = outlines[it - materials.begin()];
      for (uint32_t k = 0; k < z.MaterialCount(g, m); ++k) {
        const uint32_t shaderId = Get<uint32_t>(z.MaterialRecord(g, m, k));
        for (uint32_t l = 0; l < z.ParamCount(g, m, k); ++l) {
          const uint8_t* p = z.ParamRecord(g, m, k, l);
          if (p[11] == 0) continue;
          const char* name = reinterpret_cast<const char*>(z.StringTable() + Get<uint32_t>(p + 4));
          if (std::strcmp(name, kOutlineParam) == 0) map.emplace(shaderId, Get<uint32_t>(p + 16));
        }
      }
    }
  }

  // The model buffers under a key of their own (two chunks never share one).
  const zokxChunkModelVertex::Hooks& hooks = zokxChunkModelVertex::GetHooks();
  modelKey = zokxNewModelKey();
  uint64_t figures[3] = {0, 0, 0};
  if (hooks.registerBuffer != nullptr) {
    const uint32_t mode =
        (modelFlags & kKeepZod) ? zokxChunkModelVertex::kModeKeepCopy : zokxChunkModelVertex::kModeFreeCopy;
    buffersMade = hooks.registerBuffer(modelKey, zodBlock, zodSize, mode, figures);
  }
  if (buffersMade) {
    // Pattern textures: a texture whose id the thread's texture id base
    // offsets, or, with none loaded, one named with "_#0".
    for (uint32_t g = 0; g < groups.size() && !(modelFlags & kPatternTextures); ++g)
      for (uint32_t m = 0; m < groups[g].meshes.size(); ++m) {
        zokxChunkMaterial* material = groups[g].GetMaterialChunk(m);
        if (material == nullptr) continue;
        const uint32_t n = std::min(EntryCount(material), z.MaterialCount(g, m));
        for (uint32_t k = 0; k < n; ++k)
          for (uint32_t l = 0; l < z.GetTextureCount(g, m, k); ++l) {
            const zokxChunkTexture* t = TextureOf(material, k, l);
            if (t == nullptr) continue;
            const char* name = t->entry ? t->entry->GetName() : "";
            if ((t->GetId() != 0 && t->GetId() < kZokxTextureIdSingle) ||
                (t->GetId() == 0 && name != nullptr && std::strstr(name, "_#0") != nullptr))
              modelFlags |= kPatternTextures;
          }
      }
    if (zokxTgbinDocument* d = parser ? parser->GetDocument() : nullptr) d->AddGeometryUsage(figures);
  }

  if (!(modelFlags & kKeepZod)) {
    FreeZod();
  } else {
    zokxDestroy(zod);
    zod = nullptr;
  }
}
