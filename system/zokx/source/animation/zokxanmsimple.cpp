#include "animation/zokxanmsimple.h"

#include <cmath>

#include "memory/zokxmemory.h"
#include "animation/zokxanmctrl.h"
#include "animation/zokxchunkanm.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxclump.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxsystem.h"

namespace {

zokxAnmParticleOps g_particles;

zokxChunk* ChunkOf(const zokxChunkMapEntry* ref) { return ref != nullptr ? ref->GetChunk() : nullptr; }

// The object of `clump` that a reference of the animation names: a coord
// node made from the same chunk, else an object entered in the clump's
// table under the reference's type and name.
void* FindClumpObject(const zokxClump* clump, const zokxChunkMapEntry* ref) {
  if (clump == nullptr || ref == nullptr) return nullptr;
  const zokxChunk* wanted = ChunkOf(ref);
  for (uint32_t k = 0; k < clump->coordCount; ++k) {
    zokxTransformNode* node = clump->coordNodes[k];
    if (node == nullptr || node->entry == nullptr) continue;
    if (node->entry == ref || (wanted != nullptr && ChunkOf(node->entry) == wanted)) return node;
  }
  return clump->objects != nullptr ? clump->objects->Find(ref) : nullptr;
}

bool IsCameraRef(const zokxChunkMapEntry* ref) { return dynamic_cast<const zokxChunkCamera*>(ChunkOf(ref)) != nullptr; }

int32_t EngineTimeStep() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return static_cast<int32_t>(3000 / rate);
}

}  // namespace

void zokxSetAnmParticleOps(const zokxAnmParticleOps* ops) {
  g_particles = ops != nullptr ? *ops : zokxAnmParticleOps{};
}

zokxAnmCore::~zokxAnmCore() { zokxAnmCore::Release(); }

void zokxAnmCore::Release() {
  chunk = nullptr;
  frame = 0;
  length = 0;
  ReleaseControllers();
  ReleaseBinding();
  PushHeap();
  clumps.clear();
  PopHeap();
}

void zokxAnmCore::BindClump(zokxClump* clump) {
  PushHeap();
  clumps.push_back(clump);
  PopHeap();
}

void zokxAnmCore::ReleaseBinding() {
  PushHeap();
  for (zokxAnmEntry& e : binding) {
    // The table deletes the clump filed in it; an unnamed clump is the
    // binding's own.
    if (e.table == nullptr || !e.table->Holds(e.clump)) zokxDestroy(e.clump);
    zokxDestroy(e.table);
  }
  binding.clear();
  clumps.clear();
  PopHeap();
}

void zokxAnmCore::ReleaseControllers() {
  PushHeap();
  entries.clear();  // each slot deletes its controller
  PopHeap();
}

void zokxAnmCore::BuildBinding(zokxChunkAnm* anm) {
  ReleaseBinding();
  if (anm == nullptr) return;
  PushHeap();
  binding.resize(anm->clumpEntries.size());
  for (size_t j = 0; j < anm->clumpEntries.size(); ++j) {
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[j];
    zokxChunk* clumpChunk = ChunkOf(source.clumpRef);
    if (clumpChunk == nullptr) continue;
    zokxAnmEntry& e = binding[j];
    e.table = ZOKX_NEW zokxObjectTable();
    e.clump = static_cast<zokxClump*>(clumpChunk->CreateInstance(e.table));
    if (e.clump == nullptr) continue;
    clumps.push_back(e.clump);
    e.objects.resize(source.objectRefs.size(), nullptr);
    for (size_t k = 0; k < source.objectRefs.size(); ++k) e.objects[k] = FindClumpObject(e.clump, source.objectRefs[k]);
  }
  PopHeap();
}

void zokxAnmCore::BuildControllers(zokxChunkAnm* anm, const zokxVector<void*>* standalone) {
  ReleaseControllers();
  if (anm == nullptr) return;
  PushHeap();
  entries.resize(anm->controllers.size());
  for (size_t i = 0; i < anm->controllers.size(); ++i) {
    zokxChunkAnmCtrl* t = anm->controllers[i];
    if (t == nullptr) continue;
    zokxAnmCtrlSlot& b = entries[i];
    void* target = nullptr;
    if (t->clumpEntryIndex == zokxChunkAnmCtrl::kStandalone) {
      if (standalone != nullptr && t->objectIndex < standalone->size()) target = (*standalone)[t->objectIndex];
    } else if (t->clumpEntryIndex < binding.size()) {
      const zokxAnmEntry& e = binding[t->clumpEntryIndex];
      if (e.clump != nullptr && t->objectIndex < e.objects.size()) target = e.objects[t->objectIndex];
    }
    b.SetTarget(target, t->clumpEntryIndex, t->objectIndex);
    b.SetController(t->CreateInstance());
  }
  PopHeap();
}

void zokxAnmCore::SetupChunk(zokxChunkAnm* anm, int32_t startFrame) {
  chunk = anm;
  length = anm != nullptr ? static_cast<int32_t>(anm->endFrame) : 0;
  loop = anm != nullptr ? (anm->loop & 1) : 0;
  speed = 1.0f;
  frame = startFrame;
  time = static_cast<float>(startFrame);
}

int32_t zokxAnmCore::WrapFrame(float advance) {
  if (advance > 0.0f) {
    if (frame <= length) return -1;
    if (loop != 0) {
      frame = length > 0 ? frame % length : 0;
      time = static_cast<float>(frame);
      return -1;
    }
    const int32_t past = frame - length;
    frame = length;
    time = static_cast<float>(length);
    return past;
  }
  if (frame >= 0) return -1;
  if (loop != 0) {
    frame = length > 0 ? length - ((-frame) % length) : 0;
    time = static_cast<float>(frame);
    return -1;
  }
  const int32_t past = frame;
  frame = 0;
  time = 0.0f;
  return past;
}

int32_t zokxAnmCore::Step(int32_t frames) {
  const float advance = static_cast<float>(frames) * speed;
  time += advance;
  frame = static_cast<int32_t>(time + 0.5f);
  return WrapFrame(advance);
}

void zokxAnmCore::Apply() {
  const float at = static_cast<float>(frame);
  for (zokxAnmCtrlSlot& b : entries) {
    if (b.controller != nullptr && b.target != nullptr) b.controller->Apply(b.target, at);
  }
  for (zokxClump* clump : clumps) {
    if (clump != nullptr) clump->dirty = 1;
  }
}

void zokxAnmBase::StopEffects() {
  if (particleRoot >= 0 && g_particles.release != nullptr) g_particles.release(particleRoot);
  particleRoot = -1;
}

void zokxAnmCore::Draw() {
  if (chunk == nullptr) return;
  for (zokxClump* clump : clumps) {
    if (clump != nullptr) clump->Draw();
  }
}

void zokxAnmCore::Update() {
  for (zokxClump* clump : clumps) {
    if (clump != nullptr) clump->UpdateMatrices();
  }
}

zokxAnmSimple::zokxAnmSimple(zokxChunkAnm* anm) { SetAnm(anm, 0); }

zokxAnmSimple::~zokxAnmSimple() {
  StopEffects();
  zokxAnmCore::Release();
  ReleaseObjects();
  PushHeap();
  zokxDestroy(objectTable_);
  PopHeap();
}

void zokxAnmSimple::ReleaseObjects() {
  PushHeap();
  // The table deletes the objects filed in it; the others (unnamed ones,
  // dropped duplicates) are engine objects with a virtual destructor whose
  // allocator part comes first.
  for (void* object : objects_)
    if (objectTable_ == nullptr || !objectTable_->Holds(object)) zokxDestroy(static_cast<zokxStlAllocator*>(object));
  objects_.clear();
  if (objectTable_ != nullptr) objectTable_->Clear();
  PopHeap();
}

void zokxAnmSimple::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  StopEffects();
  ReleaseControllers();
  BuildBinding(anm);

  // The standalone objects, made by their chunks in the animation's table.
  ReleaseObjects();
  PushHeap();
  zokxDestroy(objectTable_);
  objectTable_ = ZOKX_NEW zokxObjectTable();
  if (anm != nullptr) {
    objects_.resize(anm->objectRefs.size(), nullptr);
    for (size_t k = 0; k < anm->objectRefs.size(); ++k) {
      zokxChunk* c = ChunkOf(anm->objectRefs[k]);
      objects_[k] = c != nullptr ? c->CreateInstance(objectTable_) : nullptr;
    }
  }
  PopHeap();

  specialTarget = nullptr;
  BuildControllers(anm, &objects_);
  if (anm != nullptr) {
    for (const zokxAnmCtrlSlot& b : entries) {
      if (b.target == nullptr) continue;
      const zokxChunkMapEntry* ref = nullptr;
      if (b.clumpEntryIndex == zokxChunkAnmCtrl::kStandalone) {
        if (b.objectIndex < anm->objectRefs.size()) ref = anm->objectRefs[b.objectIndex];
      } else if (b.clumpEntryIndex < anm->clumpEntries.size()) {
        const zokxChunkAnmClumpEntry& e = anm->clumpEntries[b.clumpEntryIndex];
        if (b.objectIndex < e.objectRefs.size()) ref = e.objectRefs[b.objectIndex];
      }
      if (IsCameraRef(ref)) specialTarget = b.target;
    }
  }
  SetupChunk(anm, startFrame);
}

int32_t zokxAnmSimple::Step(int32_t frames) {
  const int32_t result = zokxAnmCore::Step(frames);
  if (particleRoot >= 0 && g_particles.advance != nullptr) {
    const int32_t whole = static_cast<int32_t>(static_cast<float>(frames) * speed);
    g_particles.advance(particleRoot,
                        static_cast<int32_t>(static_cast<float>(whole) * particleRate) / EngineTimeStep());
  }
  return result;
}

void zokxAnmSimple::Apply() {
  zokxAnmCore::Apply();
  if (particleRoot >= 0 && g_particles.update != nullptr) g_particles.update(particleRoot);
}

void zokxAnmSimple::Draw() {
  if (chunk == nullptr) return;
  zokxAnmCore::Draw();
  if (particleRoot > 0 && g_particles.draw != nullptr) g_particles.draw(particleRoot);
}

zokxAnmLite::zokxAnmLite(zokxChunkAnm* anm) { SetAnm(anm); }

zokxAnmLite::~zokxAnmLite() = default;

bool zokxAnmLite::KeepsBinding(zokxChunkAnm* anm) {
  if (anm == nullptr || binding.empty() || binding.size() != anm->clumpEntries.size()) return false;
  for (size_t j = 0; j < binding.size(); ++j) {
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[j];
    zokxAnmEntry& e = binding[j];
    if (e.clump == nullptr || ChunkOf(source.clumpRef) != static_cast<zokxChunk*>(e.clump->chunk)) return false;
    for (const zokxChunkMapEntry* ref : source.objectRefs)
      if (FindClumpObject(e.clump, ref) == nullptr) return false;
  }
  PushHeap();
  for (size_t j = 0; j < binding.size(); ++j) {
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[j];
    zokxAnmEntry& e = binding[j];
    e.objects.assign(source.objectRefs.size(), nullptr);
    for (size_t k = 0; k < source.objectRefs.size(); ++k) e.objects[k] = FindClumpObject(e.clump, source.objectRefs[k]);
  }
  PopHeap();
  return true;
}

void zokxAnmLite::SetAnm(zokxChunkAnm* anm) {
  ReleaseControllers();
  if (!KeepsBinding(anm)) BuildBinding(anm);
  BuildControllers(anm, nullptr);
  SetupChunk(anm, 0);
}
