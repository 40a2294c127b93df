// An effect: shaders, samplers, textures and techniques by name, filled from
// an effect description (rxEffectReader).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "text/rxstring.h"

class rxShader;
class rxTechnique;
class rxTextureHandle;
struct rxSamplerDesc;

// 32-bit FNV-1 of the bytes: basis 0x811C9DC5, then per byte multiply by
// 0x01000193 and exclusive-or the byte.
uint32_t rxFnv1Hash32(const char* bytes, size_t length);

// Names to objects in FNV-1 buckets (bucket = hash modulo the bucket count);
// a match needs equal length and bytes.
class rxEffectNameIndex {
 public:
  static constexpr size_t kBuckets = 64;
  void Add(const rxString& name, void* object);
  void* Find(const char* name) const;
  void Clear();

 private:
  struct Entry {
    uint32_t hash;
    rxString name;
    void* object;
  };
  std::vector<Entry> buckets_[kBuckets];
};

class rxEffect {
 public:
  rxEffect();
  ~rxEffect();
  rxEffect(const rxEffect&) = delete;
  rxEffect& operator=(const rxEffect&) = delete;

  // Exact, case-sensitive names; null when absent.
  rxShader* FindVertexShader(const char* name) const;
  rxShader* FindPixelShader(const char* name) const;
  rxSamplerDesc* FindSampler(const char* name) const;
  rxTextureHandle* FindTexture(const char* name) const;
  // Through the hash indexes: a technique, or a shader of either stage
  // (vertex shaders first).
  rxTechnique* FindTechnique(const char* name) const;
  rxShader* FindShader(const char* name) const;

  // Registering a name already present keeps the first object and releases
  // the new one; true when the object was registered.
  bool AddVertexShader(const char* name, std::unique_ptr<rxShader> shader);
  bool AddPixelShader(const char* name, std::unique_ptr<rxShader> shader);
  bool AddSampler(const char* name, std::unique_ptr<rxSamplerDesc> sampler);
  bool AddTexture(const char* name, std::unique_ptr<rxTextureHandle> texture);
  bool AddTechnique(const char* name, std::unique_ptr<rxTechnique> technique);

  // Deletes every object of the five tables.
  void Clear();
  bool Empty() const;

  rxString name;
  std::map<rxString, std::unique_ptr<rxShader>> vertexShaders;
  std::map<rxString, std::unique_ptr<rxShader>> pixelShaders;
  std::map<rxString, std::unique_ptr<rxSamplerDesc>> samplers;
  std::map<rxString, std::unique_ptr<rxTextureHandle>> textures;
  std::map<rxString, std::unique_ptr<rxTechnique>> techniques;

 private:
  rxEffectNameIndex techniqueIndex_;
  rxEffectNameIndex vertexIndex_;
  rxEffectNameIndex pixelIndex_;
};
