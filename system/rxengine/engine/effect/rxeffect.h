// An effect: shaders, samplers, textures and techniques by name, filled from
// an effect description (rxEffectReader).
#pragma once

#include <map>
#include <memory>

#include "text/rxstring.h"

class rxShader;
class rxTechnique;
class rxTextureHandle;
struct rxSamplerDesc;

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
  rxTechnique* FindTechnique(const char* name) const;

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
};
