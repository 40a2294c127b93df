#include "effect/rxeffect.h"

#include <cstring>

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

uint32_t rxFnv1Hash32(const char* bytes, size_t length) {
  uint32_t h = 0x811C9DC5u;
  for (size_t i = 0; i < length; ++i) {
    h *= 0x01000193u;
    h ^= static_cast<uint8_t>(bytes[i]);
  }
  return h;
}

void rxEffectNameIndex::Add(const rxString& name, void* object) {
  const uint32_t h = rxFnv1Hash32(name.data(), name.size());
  buckets_[h % kBuckets].push_back(Entry{h, name, object});
}

void* rxEffectNameIndex::Find(const char* name) const {
  if (!name) return nullptr;
  const size_t length = std::strlen(name);
  const uint32_t h = rxFnv1Hash32(name, length);
  for (const Entry& e : buckets_[h % kBuckets])
    if (e.hash == h && e.name.size() == length && std::memcmp(e.name.data(), name, length) == 0) return e.object;
  return nullptr;
}

void rxEffectNameIndex::Clear() {
  for (std::vector<Entry>& b : buckets_) b.clear();
}

rxEffect::rxEffect() = default;
rxEffect::~rxEffect() { Clear(); }

rxShader* rxEffect::FindVertexShader(const char* n) const { return find(vertexShaders, n); }
rxShader* rxEffect::FindPixelShader(const char* n) const { return find(pixelShaders, n); }
rxSamplerDesc* rxEffect::FindSampler(const char* n) const { return find(samplers, n); }
rxTextureHandle* rxEffect::FindTexture(const char* n) const { return find(textures, n); }
rxTechnique* rxEffect::FindTechnique(const char* n) const { return static_cast<rxTechnique*>(techniqueIndex_.Find(n)); }
rxShader* rxEffect::FindShader(const char* n) const {
  if (void* s = vertexIndex_.Find(n)) return static_cast<rxShader*>(s);
  return static_cast<rxShader*>(pixelIndex_.Find(n));
}

bool rxEffect::AddVertexShader(const char* n, std::unique_ptr<rxShader> s) {
  rxShader* object = s.get();
  if (!add(vertexShaders, n, std::move(s))) return false;
  vertexIndex_.Add(rxString(n ? n : ""), object);
  return true;
}
bool rxEffect::AddPixelShader(const char* n, std::unique_ptr<rxShader> s) {
  rxShader* object = s.get();
  if (!add(pixelShaders, n, std::move(s))) return false;
  pixelIndex_.Add(rxString(n ? n : ""), object);
  return true;
}
bool rxEffect::AddSampler(const char* n, std::unique_ptr<rxSamplerDesc> s) { return add(samplers, n, std::move(s)); }
bool rxEffect::AddTexture(const char* n, std::unique_ptr<rxTextureHandle> t) { return add(textures, n, std::move(t)); }
bool rxEffect::AddTechnique(const char* n, std::unique_ptr<rxTechnique> t) {
  rxTechnique* object = t.get();
  if (!add(techniques, n, std::move(t))) return false;
  techniqueIndex_.Add(rxString(n ? n : ""), object);
  return true;
}

void rxEffect::Clear() {
  // Techniques first: their passes point at the shaders, samplers and textures.
  techniqueIndex_.Clear();
  vertexIndex_.Clear();
  pixelIndex_.Clear();
  techniques.clear();
  samplers.clear();
  textures.clear();
  vertexShaders.clear();
  pixelShaders.clear();
}

bool rxEffect::Empty() const {
  return vertexShaders.empty() && pixelShaders.empty() && samplers.empty() && textures.empty() && techniques.empty();
}
