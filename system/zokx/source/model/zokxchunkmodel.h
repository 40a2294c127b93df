// The model chunk: one renderable model of a scene file, attached to one
// coord of one clump. It reads a small header, an optional bounding box, an
// embedded ZOD block and the material chunk of every mesh; after the file is
// loaded it prepares the materials (render settings, shader variants,
// textures, outline values) and has the render bridge build the model's GPU
// buffers. CreateInstance makes the run-time model object.
//
// The loading and preparation live with the drawing code
// (render/zokxchunkmodel.cpp), because they read the shader manager; this
// header only holds the data that the model and clump objects read.
#pragma once

#include <cstdint>

#include "math/zokxboundingbox.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "tgbin/zokxchunk.h"

class zokxChunkMaterial;
class zokxZod;

// One mesh of a group: its material chunk and the ZOD mesh fields.
struct zokxModelMeshRecord {
  zokxChunkMapEntry* material = nullptr;
  uint32_t word = 0;
  uint16_t vertexCount = 0;
  uint8_t vertexCode = 0;
  uint8_t uvCode = 0;
  uint16_t indexCount = 0;
};

// One group: the ZOD group's sphere and words, its meshes and the chunk
// attached to it (null when none).
struct zokxModelGroupRecord {
  float sphere[4] = {0, 0, 0, 0};
  uint32_t wordA = 0, wordB = 0, wordC = 0, wordD = 0;
  uint16_t valueE = 0, valueF = 0;
  zokxVector<zokxModelMeshRecord> meshes;
  zokxChunkMapEntry* attached = nullptr;

  // The material chunk of mesh j, null when missing.
  zokxChunkMaterial* GetMaterialChunk(uint32_t j) const;
  // The attached chunk, null when the reference or its chunk is missing.
  zokxChunk* GetAttachedChunk() const;
};

class zokxChunkModel : public zokxChunk {
 public:
  // Model flags.
  static constexpr uint16_t kSkinned = 0x0002;
  static constexpr uint16_t kSecondPass = 0x0004;  // sub-pass 1 for some draw kinds, own fade
  static constexpr uint16_t kBlur = 0x0010;
  static constexpr uint16_t kShadow = 0x0020;
  static constexpr uint16_t kDrawKind1 = 0x0040;
  static constexpr uint16_t kPatternTextures = 0x0080;
  static constexpr uint16_t kNoShadow = 0x0400;
  static constexpr uint16_t kKeepZod = 0x4000;
  static constexpr uint16_t kBlended = 0x8000;  // draw kind 3 by default
  // Draw flags.
  static constexpr uint16_t kDrawBillboard = 0x0001;
  static constexpr uint16_t kDrawUnbounded = 0x0002;
  static constexpr uint16_t kDrawHasBox = 0x0004;

  zokxChunkModel() = default;
  ~zokxChunkModel() override;

  // A zokxModel of this chunk registered in `owner`.
  void* CreateInstance(zokxObjectTable* owner) override;
  // Reads the header of the version's layout, the box, the ZOD block and the
  // groups' material indices. Refuses (fails the load on) a ZOD size beyond
  // the bytes left, a block that fails its check, and a group count or a
  // group's mesh count unlike the ZOD block's.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Notes the (material, entry) pairs of every mesh for the file's shader
  // variant assignment and copies the render settings into the materials.
  void ResolveReferences(zokxTgbinParser* parser) override;
  // Registers the textures, builds the outline maps, has the bridge build
  // the model buffers and frees the ZOD data no longer needed.
  void PostLoad(zokxTgbinParser* parser) override;

  // The outline value {value, 0, 0, 0} of `shaderId` in distinct material
  // `materialIndex`; false (out untouched) when the map has none.
  bool FindOutline(uint32_t out[4], uint32_t materialIndex, uint32_t shaderId) const;

  // Per-thread state of the variant assignment: made by every thread that
  // loads files, dropped at its end.
  static void InitThreadState();
  static void TermThreadState();
  // After every chunk of a file had ResolveReferences: gives the (material,
  // entry) pairs that would share a shader id inside one model distinct
  // variants of that id, then empties the thread's state.
  static void AssignShaderVariants();
  // Whether the calling thread's state exists.
  static bool HasThreadState();
  // The 17 shader ids of the base shader set.
  static bool IsBaseShader(uint32_t shaderId);
  // Set (never cleared) once some loaded model uses shader 0x7F00F.
  static bool UsesShader7F00F();

  zokxChunk* GetClumpChunk() const;
  uint16_t GetModelFlags() const { return modelFlags; }
  bool IsSkinned() const { return (modelFlags & kSkinned) != 0; }

  zokxVector<zokxChunkMapEntry*> materials;  // distinct, in order of first use
  zokxVector<uint32_t> shaderHandles;        // one per distinct shader id
  zokxVector<uint32_t> shaderIds;            // the ids of the handles
  zokxChunkMapEntry* clump = nullptr;
  zokxBoundingBox* box = nullptr;
  float sphere[4] = {0, 0, 0, 0};
  zokxVector<zokxModelGroupRecord> groups;
  uint16_t modelFlags = 0;
  uint16_t drawFlags = 0;
  uint16_t coordIndex = 0;
  uint8_t drawValue = 0;
  uint8_t drawKind = 0;
  uint32_t storedWord = 0xFFFFFFFFu;  // the bytes as stored (versions from 118)
  uint8_t* zodBlock = nullptr;
  uint32_t zodSize = 0;
  uint16_t groupCount = 0;
  uint16_t meshCount = 0;
  uint32_t indexCount = 0;
  uint32_t modelKey = 0;  // 0: no buffers
  bool buffersMade = false;
  // Copies of the registered (path, name) pairs: the texture chunks may
  // belong to a document released before this one.
  struct TexturePair {
    zokxString path;
    zokxString name;
  };
  zokxVector<TexturePair> textures;
  zokxZod* zod = nullptr;  // between Load and PostLoad
  uint64_t parameterMask[2] = {0, 0};
  zokxVector<zokxMap<uint32_t, uint32_t>> outlines;  // per distinct material: shader id -> value
  uint32_t usesShaderE002 = 0;
  uint32_t usesBaseShader = 0;

 private:
  void FreeZod();
};

// Copies the render settings of mesh (g, m)'s first ZOD material into the
// material chunk: value, blend value (+12 low four bits), second value,
// cull code (0 for 0 and 0x408, 1 for 0x404, 2 otherwise) and the two bias
// words. A mesh without ZOD materials changes nothing.
void zokxZodCopyMaterialSettings(zokxChunkMaterial* material, const zokxZod& zod, uint32_t g, uint32_t m);
// The cull code of a ZOD cull value, as the render bridge reads it.
uint16_t zokxZodCullCode(uint16_t cull);
