#include "effect/rxeffect.h"

#include "shader/rxpass.h"
#include "shader/rxshader.h"
#include "state/rxrenderstatedesc.h"
#include "texture/rxtexture.h"

namespace {

template <class T>
T* find(const std::map<rxString, std::unique_ptr<T>>& table, const char* name) {
  auto it = table.find(rxString(name ? name : ""));
  return it == table.end() ? nullptr : it->second.get();
}

template <class T>
bool add(std::map<rxString, std::unique_ptr<T>>& table, const char* name, std::unique_ptr<T> object) {
  // The later object is released when it goes out of scope unregistered.
  return table.emplace(rxString(name ? name : ""), std::move(object)).second;
}

}  // namespace

rxEffect::rxEffect() = default;
rxEffect::~rxEffect() { Clear(); }

rxShader* rxEffect::FindVertexShader(const char* n) const { return find(vertexShaders, n); }
rxShader* rxEffect::FindPixelShader(const char* n) const { return find(pixelShaders, n); }
rxSamplerDesc* rxEffect::FindSampler(const char* n) const { return find(samplers, n); }
rxTextureHandle* rxEffect::FindTexture(const char* n) const { return find(textures, n); }
rxTechnique* rxEffect::FindTechnique(const char* n) const { return find(techniques, n); }

bool rxEffect::AddVertexShader(const char* n, std::unique_ptr<rxShader> s) { return add(vertexShaders, n, std::move(s)); }
bool rxEffect::AddPixelShader(const char* n, std::unique_ptr<rxShader> s) { return add(pixelShaders, n, std::move(s)); }
bool rxEffect::AddSampler(const char* n, std::unique_ptr<rxSamplerDesc> s) { return add(samplers, n, std::move(s)); }
bool rxEffect::AddTexture(const char* n, std::unique_ptr<rxTextureHandle> t) { return add(textures, n, std::move(t)); }
bool rxEffect::AddTechnique(const char* n, std::unique_ptr<rxTechnique> t) { return add(techniques, n, std::move(t)); }

void rxEffect::Clear() {
  // Techniques first: their passes point at the shaders, samplers and textures.
  techniques.clear();
  samplers.clear();
  textures.clear();
  vertexShaders.clear();
  pixelShaders.clear();
}

bool rxEffect::Empty() const {
  return vertexShaders.empty() && pixelShaders.empty() && samplers.empty() && textures.empty() && techniques.empty();
}
