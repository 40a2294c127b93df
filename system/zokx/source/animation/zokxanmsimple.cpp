#include "animation/zokxanmsimple.h"

#include "animation/zokxanmutil.h"
#include "animation/zokxchunkanm.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxclump.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

// ---- simple ----

zokxAnmSimple::zokxAnmSimple(zokxChunkAnm* anm) { SetAnm(anm, 0); }

zokxAnmSimple::~zokxAnmSimple() {
  ReleaseBase();
  PushHeap();
  zokxAnmUtil::ResetEntries(0, entries);
  PopHeap();
}

void zokxAnmSimple::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  StopEffects();
  StopEffect();
  ReleaseControllers();
  FreeStandaloneObjects();
  PushHeap();
  zokxAnmUtil::BuildEntries(objectTable_, entries, anm, false);
  zokxAnmUtil::ApplyLinks(entries, anm);
  PopHeap();
  BuildStandaloneObjects(anm);
  BuildControllers(anm, &standalone);
  camera = nullptr;
  for (const zokxAnmCtrlBinding& b : bindings) {
    const auto* o = static_cast<const zokxChunkObject*>(b.target);
    if (o != nullptr && o->entry != nullptr && o->entry->GetType() == &zokxChunkTypeCamera)
      camera = static_cast<zokxCamera*>(b.target);
  }
  zokxAnmBase::SetAnm(anm, startFrame);
}

int32_t zokxAnmSimple::Step(int32_t frames) {
  const float delta = static_cast<float>(frames) * speed;
  frameValue += delta;
  frame = static_cast<int32_t>(frameValue + 0.5f);
  const int32_t result = AdvanceFrame(delta);
  StepParticles(static_cast<float>(static_cast<int32_t>(delta)) * particleSpeed);
  return result;
}

void zokxAnmSimple::Apply() {
  zokxAnmUtil::ApplyControllers(entries, bindings, frame);
  UpdateParticles();
}

void zokxAnmSimple::Update() { zokxAnmUtil::UpdateClumps(entries); }

void zokxAnmSimple::Draw() {
  if (anm_ == nullptr) return;
  zokxAnmCore::Draw();
  if (particleHandle > 0) zokxParticleRootManager::GetInstance()->DrawRoot(particleHandle);
}

// ---- lite ----

zokxAnmLite::zokxAnmLite(zokxChunkAnm* anm) { SetAnm(anm); }

zokxAnmLite::~zokxAnmLite() {
  PushHeap();
  zokxAnmUtil::ResetEntries(0, entries);
  PopHeap();
}

int32_t zokxAnmLite::Step(int32_t frames) {
  const float delta = static_cast<float>(frames) * speed;
  frameValue += delta;
  frame = static_cast<int32_t>(frameValue + 0.5f);
  return AdvanceFrame(delta);
}

void zokxAnmLite::Apply() { zokxAnmUtil::ApplyControllers(entries, bindings, frame); }

bool zokxAnmLite::KeepsEntries(zokxChunkAnm* anm) {
  if (anm == nullptr || entries.empty() || entries.size() != anm->clumpEntries.size()) return false;
  for (size_t j = 0; j < entries.size(); ++j) {
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[j];
    const zokxAnmEntry& e = entries[j];
    const zokxChunk* wanted = source.clumpRef != nullptr ? source.clumpRef->GetChunk() : nullptr;
    if (e.clump == nullptr || wanted != static_cast<const zokxChunk*>(e.clump->chunk)) return false;
    for (zokxChunkMapEntry* ref : source.objectRefs)
      if (zokxAnmFindClumpObject(e.clump, zokxAnmOwnRef(ref)) == nullptr) return false;
  }
  PushHeap();
  for (size_t j = 0; j < entries.size(); ++j) {
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[j];
    zokxAnmEntry& e = entries[j];
    e.objects.assign(source.objectRefs.size(), nullptr);
    for (size_t k = 0; k < source.objectRefs.size(); ++k)
      e.objects[k] = zokxAnmFindClumpObject(e.clump, zokxAnmOwnRef(source.objectRefs[k]));
  }
  PopHeap();
  return true;
}

void zokxAnmLite::SetAnm(zokxChunkAnm* anm) { SetAnm(anm, 0); }

void zokxAnmLite::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  ReleaseControllers();
  if (!KeepsEntries(anm)) {
    PushHeap();
    zokxAnmUtil::BuildEntries(nullptr, entries, anm, false);
    PopHeap();
  }
  BuildControllers(anm, nullptr);
  zokxAnmCore::SetAnm(anm, startFrame);
}
