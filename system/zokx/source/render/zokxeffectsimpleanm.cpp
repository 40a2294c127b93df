#include "render/zokxeffectsimpleanm.h"

#include <cstdlib>

#include "animation/zokxanmbase.h"
#include "animation/zokxanmsimple.h"
#include "animation/zokxchunkanm.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// Animation units of one display frame (50 at 60 frames a second).
int32_t FrameUnits() { return static_cast<int32_t>(3000 / zokxAnmFrameRate()); }

// Every clump of the animation, in entry order.
template <class Fn>
void ForEachClump(const zokxAnmBase* anm, Fn fn) {
  zokxVector<void*> clumps;
  anm->CollectObjectsAll(&zokxChunkTypeClump, &clumps);
  for (void* clump : clumps)
    if (clump != nullptr) fn(static_cast<zokxClump*>(clump));
}

}  // namespace

zokxEffectSimpleAnm* zokxEffectSimpleAnm::Create() { return ZOKX_NEW zokxEffectSimpleAnm(); }

int32_t zokxEffectSimpleAnm::Init(int32_t slotIndex) {
  (void)slotIndex;
  return 1;
}

bool zokxEffectSimpleAnm::StepAnimation(zokxAnmBase* anm, float value) {
  anm->speed = value * speed;
  const int32_t result = anm->Step(FrameUnits());
  anm->Apply();
  return result < 0;
}

int32_t zokxEffectSimpleAnm::Step() {
  if (anm_ == nullptr) return 0;
  anm_->ApplyToClumps();
  anm_->SetRootTransform(worldMatrix);
  int32_t result = 1;
  if (frameCounter != lastSteppedFrame_) {
    lastSteppedFrame_ = frameCounter;
    result = StepAnimation(anm_, anmSpeed_) ? 1 : 0;
    if (rebase_ != 0) anm_->RebaseFirstClump();
  }
  if (fadeStep_ != 0.0f) {
    fadeValue_ -= fadeStep_;
    if (fadeValue_ <= 0.0f) result = 0;
    anm_->SetVisibility(fadeValue_);
  }
  if (clumpDynamics_ != 0 && anm_->IsBound()) {
    const auto units = static_cast<uint32_t>(FrameUnits());
    ForEachClump(anm_, [units](zokxClump* clump) { clump->UpdateDynamics(units); });
  }
  return result;
}

int32_t zokxEffectSimpleAnm::Draw() {
  if (preDraw_ != nullptr) preDraw_(this);
  if (anm_ != nullptr) {
    anm_->SetRootTransform(worldMatrix);
    anm_->Draw();
  }
  if (postDraw_ != nullptr) postDraw_(this);
  return 1;
}

void zokxEffectSimpleAnm::Finish() {
  if (anm_ == nullptr) return;
  zokxScopedHeapId heap(anm_->GetHeapId());
  zokxDestroy(anm_);
  anm_ = nullptr;
}

int32_t zokxEffectSimpleAnm::PlayFrom(int32_t frame) {
  if (anm_ == nullptr || anmChunk_ == nullptr) return 0;
  anm_->PlayFrom(anmChunk_, frame);
  return 1;
}

int32_t zokxEffectSimpleAnm::AdvanceFrames(int32_t frames) {
  if (anm_ == nullptr) return 0;
  anm_->Step(frames * FrameUnits());
  anm_->Apply();
  return 1;
}

void zokxEffectSimpleAnm::SetPaused(int32_t on) {
  if (anm_ == nullptr) return;
  if (anm_->particleHandle > 0) zokxParticleRootManager::GetInstance()->SetRootPaused(anm_->particleHandle, on);
  if (anm_->effectHandle >= 0) zokxEffectManager::GetInstance()->SetPaused(anm_->effectHandle, on != 0);
}

void zokxEffectSimpleAnm::SetHidden(int32_t on) {
  if (anm_ == nullptr) return;
  if (anm_->particleHandle > 0) zokxParticleRootManager::GetInstance()->SetRootHidden(anm_->particleHandle, on);
  if (anm_->effectHandle >= 0) zokxEffectManager::GetInstance()->SetHidden(anm_->effectHandle, on != 0);
}

void zokxEffectSimpleAnm::StartFadeOut(int32_t frames) {
  if (anm_ != nullptr && frames != 0) fadeStep_ = 1.0f / static_cast<float>(std::abs(frames));
}

zokxAnmBase* zokxEffectSimpleAnm::GetAnm(int32_t index) const {
  (void)index;
  return anm_;
}

void zokxEffectSimpleAnm::OnStop(int32_t fadeFrames) {
  (void)fadeFrames;
  frozen = 1;
}

bool zokxEffectSimpleAnm::Load(const char* path, const zokxChunkKey& key) {
  zokxTgbinDocument* document = path != nullptr ? zokxTgbinDocManager::Get().GetDocument(path) : nullptr;
  return document != nullptr && LoadFromDocument(document, key);
}

bool zokxEffectSimpleAnm::LoadFromDocument(zokxTgbinDocument* document, const zokxChunkKey& key) {
  if (anm_ != nullptr || document == nullptr) return false;
  auto* chunk = static_cast<zokxChunkAnm*>(zokxTgbinDocument::FindChunk(document, &zokxChunkTypeAnm, key));
  if (chunk == nullptr) return false;
  anmChunk_ = chunk;
  anm_ = ZOKX_NEW zokxAnmSimple(chunk);
  if (anm_ == nullptr) return false;
  if (clumpDynamics_ != 0 && anm_->IsBound()) ForEachClump(anm_, [](zokxClump* clump) { clump->ResetDynamics(0); });
  return true;
}
