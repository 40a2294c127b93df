// Geometry chunks of the model objects: the model vertex block, the plain
// primitive vertex array, the primitive batch over it and the two morph
// lists.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

// A block of model vertex data that becomes a GPU model buffer. The block's
// swapper and the buffer registration belong to the model code and the
// system object; they install themselves here.
class zokxChunkModelVertex : public zokxChunk {
 public:
  // Registration modes: the CPU copy is kept (keep-vertex-data option) or
  // freed after the buffer is made.
  static constexpr uint32_t kModeFreeCopy = 1;
  static constexpr uint32_t kModeKeepCopy = 5;
  struct Hooks {
    // Converts the block in place; false for a block that fails its check,
    // which the chunk then drops (nothing is registered).
    bool (*swap)(void* block, uint32_t size) = nullptr;
    // Registers the block under the key in `mode` and stores the three
    // memory figures the registration took; false when it failed.
    bool (*registerBuffer)(uint32_t key, void* block, uint32_t size, uint32_t mode, uint64_t figures[3]) = nullptr;
    void (*releaseBuffer)(uint32_t key) = nullptr;
  };
  static void SetHooks(const Hooks& hooks);
  static const Hooks& GetHooks();
  // The system object's option flags; bit 0 keeps the vertex data on the
  // CPU after registration. 0 until the system object sets them.
  static void SetSystemOptionFlags(uint32_t flags);
  static uint32_t GetSystemOptionFlags();

  ~zokxChunkModelVertex() override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  void PostLoad(zokxTgbinParser* parser) override;

  uint8_t* vertexBlock = nullptr;
  uint32_t blockSize = 0;
  uint32_t bufferKey = 0;
  bool registered = false;
};

class zokxChunkPrimitiveVertex : public zokxChunk {
 public:
  // Bytes of each format's swapped layout; 0 for formats without one.
  static uint32_t LayoutSize(uint32_t format);
  static void SwapVertex(uint8_t* vertex, uint32_t format);

  ~zokxChunkPrimitiveVertex() override;
  // A stride smaller than the format's layout is refused: the payload is
  // skipped and no vertices are kept.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint32_t primitiveValue = 0;
  uint32_t vertexFormat = 0;
  uint32_t stride = 0;
  uint32_t vertexCount = 0;
  uint8_t* vertices = nullptr;  // 128-byte aligned
};

class zokxChunkModelPrimitiveBatch : public zokxChunk {
 public:
  ~zokxChunkModelPrimitiveBatch() override;
  // Builds a zokxModelPrimitiveBatch.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Copies the vertex chunk's header and data pointer.
  void PostLoad(zokxTgbinParser* parser) override;

  uint16_t GetSubBatchIndex(uint32_t i) const { return subBatchIndices[i]; }
  uint16_t GetSubBatchVertexCount(uint32_t i) const { return subBatchVertexCounts[i]; }
  // Vertex data of sub-batch i: after the vertices of sub-batches 0 .. i-1.
  uint8_t* GetSubBatchVertices(uint32_t i) const;

  zokxChunkMapEntry* clumpEntry = nullptr;
  uint16_t* subBatchIndices = nullptr;
  uint16_t* subBatchVertexCounts = nullptr;
  zokxChunkMapEntry* materialEntry = nullptr;
  zokxChunkMapEntry* vertexEntry = nullptr;
  uint16_t subBatchCount = 0;  // the batch's primitive count
  uint16_t batchKind = 0;      // 1: the extra block is present
  uint16_t batchFlags = 0;
  uint16_t drawFlags = 0;
  int32_t batchInt = -1;
  uint32_t drawValue = 0;  // a byte
  uint32_t drawKind = 0;   // a byte; 0 lets the batch derive it
  // The polygon description template: render-state bits, shader id and the
  // texture level; its primitive kind, vertex layout and stride come from
  // the vertex chunk (below).
  uint32_t renderStateBits = 0;
  uint32_t shaderId = 0;
  float textureLevel = 0.0f;
  uint32_t extraParam = 0;
  float extraParamValue = 0.0f;
  uint32_t primitiveValue = 0;  // the primitive kind (0 strip, 1 list)
  uint32_t vertexFormat = 0;    // the vertex layout code
  uint32_t stride = 0;
  uint32_t vertexCount = 0;
  uint8_t* vertices = nullptr;  // the vertex chunk's, not owned
};

// Weighted morph targets of a primitive (with its morph flags) or of a
// model: the morphed (base) chunk and per target its chunk and initial
// weight.
class zokxChunkMorph : public zokxChunk {
 public:
  ~zokxChunkMorph() override;
  zokxChunkMapEntry* GetMorphEntry(uint32_t i) const { return i < morphCount ? morphEntries[i] : nullptr; }
  float GetMorphWeight(uint32_t i) const { return i < morphCount ? morphWeights[i] : 0.0f; }

  zokxChunkMapEntry* targetEntry = nullptr;
  uint32_t morphCount = 0;
  zokxChunkMapEntry** morphEntries = nullptr;
  float* morphWeights = nullptr;

 protected:
  uint32_t LoadMorph(zokxTgbinParser* parser, zokxBinaryStream* stream, bool withValue, uint32_t recordSize);
};

class zokxChunkMorphPrimitive : public zokxChunkMorph {
 public:
  // Builds a zokxMorphPrimitive.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  uint32_t morphFlags = 0;  // bit 0: blend on the processor
};

class zokxChunkMorphModel : public zokxChunkMorph {
 public:
  // Builds a zokxMorphModel.
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
};
