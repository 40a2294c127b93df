#include <algorithm>
#include <cstring>
#include <mutex>

#include "base/rxmemory.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxshaderpackage.h"
#include "renderbridge/zorxshaderstage.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

zorxShaderManager* g_shaderManager = nullptr;

// Tables of drawing threads that registered while no manager existed (the
// engine's draw workers start before the shader pack is loaded): the manager
// takes them over when it is made, so that those threads record their own
// shader values instead of drawing with whatever another thread uploaded.
std::mutex g_waitingTablesLock;
std::vector<zorxShaderThreadTables*> g_waitingTables;

void ForgetWaitingTables(zorxShaderThreadTables* tables) {
  std::lock_guard<std::mutex> hold(g_waitingTablesLock);
  g_waitingTables.erase(std::remove(g_waitingTables.begin(), g_waitingTables.end(), tables), g_waitingTables.end());
}

// The calling thread's shader tables, unregistered when the thread ends.
struct ThreadTables {
  std::unique_ptr<zorxShaderThreadTables> tables;
  ~ThreadTables() {
    if (!tables) return;
    ForgetWaitingTables(tables.get());
    if (g_shaderManager) g_shaderManager->UnregisterThread(tables.get());
  }
};
thread_local ThreadTables t_tables;

class SectionLock {
 public:
  explicit SectionLock(rxCriticalSection& s) : s_(s) { rxEnterCriticalSection(&s_); }
  ~SectionLock() { rxLeaveCriticalSection(&s_); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

 private:
  rxCriticalSection& s_;
};

// The polygon renderers' shader set-up while the manager exists: the
// description's shader with the calling thread's world-view-projection
// matrix, recorded under the draw's key, and the description's texture (when
// its id names one) at slot 0 with its sampler value and level.
bool ApplyPolygonShader(const zorxPolygonDesc& desc, const float* worldViewProjection, rxCommandList*, uint64_t key) {
  zorxShader* shader = zorxFindShader(desc.shader);
  if (!shader) return false;
  shader->SetParam(shader->WellKnownParam(zorxShader::kWorldViewProj), worldViewProjection);
  shader->Apply(key);
  if (zorxTextureManager* textures = zorxGetTextureManager()) {
    zorxRecursiveLockScope hold(&textures->ManagerLock());
    const zorxTextureEntry* entry = textures->Find(desc.texture);
    if (entry && entry->handle) shader->BindTextureSampler(0, entry->handle, desc.sampler, desc.textureLevel, key);
  }
  return true;
}
const zorxPolygonShaderHooks kPolygonShaderHooks{&ApplyPolygonShader};

const char* const kWellKnownNames[zorxShader::kWellKnownCount] = {"g_matWorldViewProj", "transform", "textureSize",
                                                                  "color", "alphaTestVal"};

}  // namespace

// ---- per-shader pieces -----------------------------------------------------------

zorxShaderConstantBuffer::zorxShaderConstantBuffer() { rxCreateCriticalSection(&lock); }
zorxShaderConstantBuffer::~zorxShaderConstantBuffer() {
  buffer.Release();
  rxDestroyCriticalSection(&lock);
}

zorxShaderThreadRecord::~zorxShaderThreadRecord() {
  for (Copy& c : copies) rxMemFree(c.bytes);
}

zorxShader::zorxShader(int32_t slot, int32_t position, int32_t id) : slot_(slot), position_(position), id_(id) {}

zorxShader::~zorxShader() = default;

bool zorxShader::Build(const void* vertexCode, size_t vertexSize, const void* pixelCode, size_t pixelSize) {
  bool ok = true;
  if (vertexCode && vertexSize) {
    vertex_ = zorxMakeShaderStage(1, vertexCode, vertexSize);
    ok = ok && vertex_ != nullptr;
  }
  if (pixelCode && pixelSize) {
    pixel_ = zorxMakeShaderStage(2, pixelCode, pixelSize);
    ok = ok && pixel_ != nullptr;
  }
  zorxMergeShaderReflection(vertex_.get(), pixel_.get(), constantBuffers_, textures_, samplers_);
  for (const zorxConstantBufferDesc& d : constantBuffers_) {
    auto b = std::make_unique<zorxShaderConstantBuffer>();
    b->desc = &d;
    b->buffer.Create(d.size);
    buffers_.push_back(std::move(b));
  }
  return ok;
}

const rxDeviceShader* zorxShader::VertexShader() const { return vertex_ ? vertex_->DeviceShader() : nullptr; }
const rxDeviceShader* zorxShader::PixelShader() const { return pixel_ ? pixel_->DeviceShader() : nullptr; }

int zorxShader::TextureSlot(const std::string& name) const {
  const rxResourceNameTable::Entry* e = textures_.Find(name.c_str());
  return e ? e->slot : -1;
}

zorxShaderThreadRecord* zorxShader::ThreadRecord() const {
  zorxShaderThreadTables* t = t_tables.tables.get();
  if (!t) return nullptr;
  std::lock_guard<std::mutex> l(t->lock);
  auto it = t->slots[slot_].find(position_);
  return it == t->slots[slot_].end() || it->second->shader != this ? nullptr : it->second;
}

int zorxShader::FindParam(const char* name) const {
  if (!name) return -1;
  auto c = constantNames_.find(name);
  if (c != constantNames_.end()) return c->second;
  auto t = textureNames_.find(name);
  if (t != textureNames_.end() && g_shaderManager) return g_shaderManager->ConstantParamCount() + t->second;
  return -1;
}

void zorxShader::SetId(int32_t id) {
  if (id == id_ || !g_shaderManager) return;
  const int32_t old = id_;
  id_ = id;
  g_shaderManager->RepointId(old, this);
  g_shaderManager->ids_[id] = this;
}

// ---- the manager -------------------------------------------------------------------

zorxShaderManager::zorxShaderManager() { rxCreateCriticalSection(&lock_); }

zorxShaderManager::~zorxShaderManager() {
  for (int s = 0; s < kZorxShaderSlotCount; ++s) {
    for (zorxShader* sh : slots_[s]) DestroyShader(sh);
    slots_[s].clear();
  }
  for (zorxShaderThreadTables* t : threads_) {
    std::lock_guard<std::mutex> l(t->lock);
    for (auto& slot : t->slots) {
      for (auto& [position, record] : slot) delete record;
      slot.clear();
    }
  }
  threads_.clear();
  rxDestroyCriticalSection(&lock_);
}

zorxShader* zorxShaderManager::Find(int32_t id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

int zorxShaderManager::SlotCount(int32_t slot) const {
  return slot >= 0 && slot < kZorxShaderSlotCount ? static_cast<int>(slots_[slot].size()) : 0;
}

zorxShader* zorxShaderManager::ShaderAt(int32_t slot, int index) const {
  if (slot < 0 || slot >= kZorxShaderSlotCount || index < 0 || index >= static_cast<int>(slots_[slot].size()))
    return nullptr;
  return slots_[slot][index];
}

void zorxShaderManager::RepointId(int32_t oldId, const zorxShader* except) {
  for (const auto& slot : slots_)
    for (zorxShader* s : slot)
      if (s != except && s->id_ == oldId) {
        ids_[oldId] = s;
        return;
      }
  ids_.erase(oldId);
}

void zorxShaderManager::AddThreadRecord(zorxShaderThreadTables* tables, zorxShader* shader) {
  auto* record = new zorxShaderThreadRecord();
  record->shader = shader;
  for (const auto& b : shader->buffers_) {
    auto* bytes = static_cast<uint8_t*>(rxMemAlloc(b->desc->size ? b->desc->size : 1, 16));
    if (bytes) std::memset(bytes, 0, b->desc->size);
    record->copies.push_back({b.get(), bytes, bytes ? b->desc->size : 0});
  }
  std::lock_guard<std::mutex> l(tables->lock);
  auto& map = tables->slots[shader->slot_];
  auto it = map.find(shader->position_);
  if (it != map.end()) delete it->second;
  map[shader->position_] = record;
}

void zorxShaderManager::RemoveThreadRecord(zorxShaderThreadTables* tables, zorxShader* shader) {
  std::lock_guard<std::mutex> l(tables->lock);
  auto& map = tables->slots[shader->slot_];
  auto it = map.find(shader->position_);
  if (it == map.end() || it->second->shader != shader) return;
  delete it->second;
  map.erase(it);
}

void zorxShaderManager::AddConstantParams(zorxShader* shader) {
  for (const zorxConstantBufferDesc& b : shader->constantBuffers_)
    for (const zorxConstantBufferDesc::Variable& v : b.variables) {
      constantParams_.push_back({shader, &b, &v});
      shader->constantNames_[v.name] = static_cast<int>(constantParams_.size()) - 1;
    }
}

int zorxShaderManager::LoadPackage(const void* bytes, size_t size, int32_t firstId, bool assignIds, int32_t slot) {
  if (slot < 0 || slot >= kZorxShaderSlotCount) return -2;
  zorxShaderPackage package;
  if (!zorxSerializable::Load(package, bytes, size, 0) || package.IsInvalid()) return -2;
  // Bytes damaged inside the code would be read as other code: the package
  // is refused whole.
  if (!package.MatchesCheckWord(bytes)) return -3;
  for (size_t i = 0; i < package.entries.size(); ++i) {
    const zorxShaderPackageEntry& e = package.entries[i];
    auto* shader = new zorxShader(slot, static_cast<int32_t>(slots_[slot].size()), static_cast<int32_t>(e.id));
    // A stage whose code cannot be made stays empty; the shader keeps its
    // place so that ids and positions stay as the package gives them.
    shader->Build(e.vertex.data, e.vertex.size, e.pixel.data, e.pixel.size);
    {
      SectionLock l(lock_);
      for (zorxShaderThreadTables* t : threads_) AddThreadRecord(t, shader);
    }
    const int32_t wanted = firstId + static_cast<int32_t>(i);
    if (assignIds && shader->id_ != wanted) {
      const int32_t old = shader->id_;
      shader->id_ = wanted;
      RepointId(old, shader);
    }
    slots_[slot].push_back(shader);
    ids_[shader->id_] = shader;
    AddConstantParams(shader);
    for (int w = 0; w < zorxShader::kWellKnownCount; ++w) shader->wellKnown_[w] = shader->FindParam(kWellKnownNames[w]);
  }
  return static_cast<int>(package.entries.size());
}

void zorxShaderManager::DestroyShader(zorxShader* shader) {
  {
    SectionLock l(lock_);
    for (zorxShaderThreadTables* t : threads_) RemoveThreadRecord(t, shader);
  }
  // Texture parameter records outlive their shader: they no longer name it.
  for (auto& p : textureParams_)
    if (p->shader == shader) p->shader = nullptr;
  delete shader;
}

int zorxShaderManager::UnloadSlot(int32_t slot) {
  if (slot < 0 || slot >= kZorxShaderSlotCount) return 0;
  std::vector<zorxShader*> shaders;
  shaders.swap(slots_[slot]);
  for (zorxShader* shader : shaders) {
    // Its constant parameters are contiguous; later ones move down, and the
    // name maps of the shaders they belong to follow them.
    auto first = std::find_if(constantParams_.begin(), constantParams_.end(),
                              [&](const ConstantParam& p) { return p.shader == shader; });
    auto last = std::find_if(first, constantParams_.end(), [&](const ConstantParam& p) { return p.shader != shader; });
    const int from = static_cast<int>(first - constantParams_.begin());
    const int removed = static_cast<int>(last - first);
    constantParams_.erase(first, last);
    if (removed) {
      for (auto& s : slots_)
        for (zorxShader* other : s) {
          for (auto& [name, index] : other->constantNames_)
            if (index >= from) index -= removed;
          for (int w = 0; w < zorxShader::kWellKnownCount; ++w)
            if (other->wellKnown_[w] >= from) other->wellKnown_[w] = other->FindParam(kWellKnownNames[w]);
        }
    }
    ids_.erase(shader->id_);
    DestroyShader(shader);
  }
  return static_cast<int>(shaders.size());
}

void zorxShaderManager::RegisterThread(zorxShaderThreadTables* tables) {
  SectionLock l(lock_);
  if (std::find(threads_.begin(), threads_.end(), tables) != threads_.end()) return;
  threads_.push_back(tables);
  for (auto& slot : slots_)
    for (zorxShader* s : slot) AddThreadRecord(tables, s);
}

void zorxShaderManager::UnregisterThread(zorxShaderThreadTables* tables) {
  SectionLock l(lock_);
  auto it = std::find(threads_.begin(), threads_.end(), tables);
  if (it == threads_.end()) return;
  for (auto& slot : slots_)
    for (auto s = slot.rbegin(); s != slot.rend(); ++s) RemoveThreadRecord(tables, *s);
  threads_.erase(it);
}

// ---- bridge functions ----------------------------------------------------------------

zorxShaderManager* zorxGetShaderManager() { return g_shaderManager; }

int zorxCreateShaderManager() {
  if (!g_shaderManager) {
    g_shaderManager = new zorxShaderManager();
    zorxRegisterShaderThread();
    std::lock_guard<std::mutex> hold(g_waitingTablesLock);
    for (zorxShaderThreadTables* tables : g_waitingTables) g_shaderManager->RegisterThread(tables);
    g_waitingTables.clear();
    zorxSetPolygonShaderHooks(&kPolygonShaderHooks);
  }
  return 1;
}

int zorxDestroyShaderManager() {
  if (!g_shaderManager) return 1;
  zorxSetPolygonShaderHooks(nullptr);
  zorxUnregisterShaderThread();
  delete g_shaderManager;
  g_shaderManager = nullptr;
  return 1;
}

void zorxRegisterShaderThread() {
  if (!t_tables.tables) t_tables.tables = std::make_unique<zorxShaderThreadTables>();
  {
    // Checked under the waiting lock: a manager made meanwhile either finds
    // the tables waiting or is seen here.
    std::lock_guard<std::mutex> hold(g_waitingTablesLock);
    if (!g_shaderManager) {
      if (std::find(g_waitingTables.begin(), g_waitingTables.end(), t_tables.tables.get()) == g_waitingTables.end())
        g_waitingTables.push_back(t_tables.tables.get());
      return;
    }
  }
  g_shaderManager->RegisterThread(t_tables.tables.get());
}

void zorxUnregisterShaderThread() {
  if (!t_tables.tables) return;
  ForgetWaitingTables(t_tables.tables.get());
  if (g_shaderManager) g_shaderManager->UnregisterThread(t_tables.tables.get());
  t_tables.tables.reset();
}

int zorxLoadShaders(const void* package, size_t size, int32_t firstId, uint32_t flags, int32_t slot) {
  return g_shaderManager ? g_shaderManager->LoadPackage(package, size, firstId, (flags & 1) != 0, slot) : -2;
}

int zorxUnloadShaders(int32_t slot) { return g_shaderManager ? g_shaderManager->UnloadSlot(slot) : 0; }

int zorxGetShaderCount(int32_t slot) { return g_shaderManager ? g_shaderManager->SlotCount(slot) : 0; }

int32_t zorxGetShaderIdAt(int32_t slot, int index) {
  zorxShader* s = g_shaderManager ? g_shaderManager->ShaderAt(slot, index) : nullptr;
  return s ? s->Id() : -1;
}

zorxShader* zorxFindShader(int32_t id) { return g_shaderManager ? g_shaderManager->Find(id) : nullptr; }
