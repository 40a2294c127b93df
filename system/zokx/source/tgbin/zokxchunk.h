// Chunk objects, their static type descriptors and the chunk-type registry,
// plus the byte-order helpers every payload loader uses.
#pragma once

#include <cstdint>
#include <new>

#include "renderbridge/zorxbyteswap.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"

class zokxBinaryStream;
class zokxChunkMapEntry;
class zokxObjectTable;
class zokxTgbinParser;

// Base of every chunk object. A chunk belongs to the map entry of its
// container, which deletes it.
class zokxChunk {
 public:
  zokxChunk() = default;
  zokxChunk(const zokxChunk&) = delete;
  zokxChunk& operator=(const zokxChunk&) = delete;

  // Builds the run-time object of this chunk; the base builds nothing.
  virtual void* CreateInstance(zokxObjectTable* owner) {
    (void)owner;
    return nullptr;
  }
  virtual ~zokxChunk() = default;
  // Reads the payload; it must consume exactly the record's payload size.
  // The result is informative only.
  virtual uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
    (void)parser;
    (void)stream;
    (void)version;
    return 0;
  }
  virtual void PostLoad(zokxTgbinParser* parser) { (void)parser; }
  virtual void ResolveReferences(zokxTgbinParser* parser) { (void)parser; }

  zokxChunkMapEntry* entry = nullptr;
};

using zokxChunkCreateFn = zokxChunk* (*)();
// Builds the chunk object in memory given by the caller.
using zokxChunkPlaceFn = zokxChunk* (*)(void* memory);

// A type descriptor: one static object per type name, never freed.
struct zokxChunkType {
  // Computes the key from the name; index and flags start at 0.
  zokxChunkType(const char* typeName, zokxChunkCreateFn createFn);
  // The same with the object's size, alignment and in-place constructor: the
  // parser then builds the chunks of a file side by side in memory their
  // document owns, instead of one heap block each (zokxMakeChunkType).
  zokxChunkType(const char* typeName, zokxChunkCreateFn createFn, uint32_t objectSize, uint32_t objectAlign,
                zokxChunkPlaceFn placeFn);

  const char* name;
  uint16_t key;
  uint16_t index = 0;
  uint16_t flags = 0;
  zokxChunkCreateFn create;
  uint32_t size = 0;
  uint32_t align = 0;
  zokxChunkPlaceFn place = nullptr;
};

// The descriptor of chunk class T, with its in-place constructor.
template <class T>
zokxChunkType zokxMakeChunkType(const char* typeName, zokxChunkCreateFn createFn) {
  return zokxChunkType(typeName, createFn, sizeof(T), alignof(T),
                       [](void* memory) -> zokxChunk* { return new (memory) T(); });
}

// The descriptors. Types whose chunk class is not part of the engine yet
// have no create callback: their records are skipped like unknown ones.
extern zokxChunkType zokxChunkTypePage;
extern zokxChunkType zokxChunkTypeTexture;
extern zokxChunkType zokxChunkTypeMaterial;
extern zokxChunkType zokxChunkTypeModel;
extern zokxChunkType zokxChunkTypeClump;
extern zokxChunkType zokxChunkTypeModelHit;
extern zokxChunkType zokxChunkTypePrimitiveVertex;
extern zokxChunkType zokxChunkTypeModelPrimitiveBatch;
extern zokxChunkType zokxChunkTypeCamera;
extern zokxChunkType zokxChunkTypeAnm;
extern zokxChunkType zokxChunkTypeCoord;
extern zokxChunkType zokxChunkTypeBillboard;
extern zokxChunkType zokxChunkTypeSprite;
extern zokxChunkType zokxChunkTypeParticle;
extern zokxChunkType zokxChunkTypeDynamics;
extern zokxChunkType zokxChunkTypeBinary;
extern zokxChunkType zokxChunkTypeLightDirc;
extern zokxChunkType zokxChunkTypeLightPoint;
extern zokxChunkType zokxChunkTypeAmbient;
extern zokxChunkType zokxChunkTypeSpriteAnm;
extern zokxChunkType zokxChunkTypeFont;
extern zokxChunkType zokxChunkTypeTrail;
extern zokxChunkType zokxChunkTypeMorphPrimitive;
extern zokxChunkType zokxChunkTypeLayerSet;
extern zokxChunkType zokxChunkTypeModelVertex;
extern zokxChunkType zokxChunkTypeMorphModel;
extern zokxChunkType zokxChunkTypeSprite2;
extern zokxChunkType zokxChunkTypeSprite2Anm;
extern zokxChunkType zokxChunkTypeNub;
extern zokxChunkType zokxChunkTypeLightSet;
extern zokxChunkType zokxChunkTypeUnknown;

// The registry: u16 key -> descriptor.
class zokxChunkTypeManager : public zokxStlAllocator {
 public:
  // Singleton made and filled by library start-up; Create on an existing
  // registry does nothing.
  static void Create();
  static void Destroy();
  static zokxChunkTypeManager* Get();

  // Registers the engine's 29 types in their fixed order (indices 0-28).
  void RegisterEngineTypes();
  // A key already present leaves the descriptor unregistered.
  void RegisterType(zokxChunkType* type);
  // The registered descriptor of the name's key, else the unknown type.
  zokxChunkType* FindType(const char* name) const;
  void Clear();

  zokxChunkTypeManager() = default;
  ~zokxChunkTypeManager() override = default;

 private:
  uint16_t next_ = 0;
  zokxMap<uint16_t, zokxChunkType*> types_;
};

// FindType of the registry, or the unknown type without a registry.
zokxChunkType* zokxFindChunkType(const char* name);

// The page chunk closes a page of records; its payload moves the parser's
// page bases.
class zokxChunkPage : public zokxChunk {
 public:
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
};

// ---- byte order ----
inline uint16_t zokxByteSwap16(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
inline uint16_t zokxByteSwap16If(int flag, uint16_t v) { return flag ? zokxByteSwap16(v) : v; }
inline uint32_t zokxByteSwap32If(int flag, uint32_t v) { return flag ? zorxByteSwap32(v) : v; }
void zokxByteSwap16Array(void* values, uint32_t count);
inline void zokxByteSwapVector2(void* p) { zorxByteSwap32Array(p, 2); }
inline void zokxByteSwapVector3(void* p) { zorxByteSwap32Array(p, 3); }
inline void zokxByteSwapVector4(void* p) { zorxByteSwap32Array(p, 4); }
inline void zokxByteSwapMatrix44(void* p) { zorxByteSwap32Array(p, 16); }
// Big-endian field readers over a byte buffer.
inline uint32_t zokxReadBE32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline uint16_t zokxReadBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
