// Animation control of the character: a request is recorded and later
// started on the model object (with the end events of the old motion, the
// loop range, the condition word, the re-armed events and the start events
// of the new one), the automatic trail effects of an animation, the model's
// step of a frame and the end-of-animation tests.

#include <cfloat>
#include <cstdio>

#include "sound/kxsndevent.h"
#include "animation/zokxchunkanm.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "math/zokxcdspringctrl.h"
#include "model/zokxclump.h"
#include "sound/kxsndevent.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 30;
}

}  // namespace

void kxCharacterBase::EvaluateModelOnFloor() {
  if (model_ == nullptr) return;
  // The dynamics floor is the engine's: it is set and put back under the
  // dynamics lock, so an evaluation on the other side's thread never sees
  // this character's floor.
  zokxCriticalSection& lock = zokxSpringCtrl::DynamicsLock();
  lock.Lock();
  zokxSpringCtrl::Settings().floorHeight = groundPosition_.z;
  model_->Evaluate();
  zokxSpringCtrl::Settings().floorHeight = -FLT_MAX;
  lock.Unlock();
}

void kxCharacterBase::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                     uint32_t conditionFlags, int32_t privateRow) {
  // Without a model there is nothing to start: the request is ignored.
  if (model_ == nullptr) return;
  const kxMotionRow* current = GetMotionRow(model_->anmId);
  const uint16_t hold = current != nullptr ? current->hold : 0;
  GetConditionFlags(&conditionFlags);
  int32_t blend = blendFrames;
  if (hold != 0) {
    blend = 0;
  } else if (blendFrames == -1) {
    const kxMotionRow* next = GetMotionRow(anmId);
    const uint32_t frames = next != nullptr ? static_cast<uint32_t>(next->blend) : 0u;
    blend = static_cast<int32_t>(frames * 3000u / 30u);
  }
  const int32_t scaled = static_cast<int32_t>(GetTimeScale() * static_cast<float>(blend));
  pendingAnm_.anmId = anmId;
  pendingAnm_.speed = speed;
  pendingAnm_.blend = scaled > 0 ? scaled : 0;
  pendingAnm_.start = start;
  pendingAnm_.conditionFlags = conditionFlags;
  pendingAnm_.privateRow = privateRow;
  animationPending_ = 1;
  model_->stepsSinceAnm = 0;
}

bool kxCharacterBase::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                             uint32_t conditionFlags, int32_t privateRow) {
  if (model_ == nullptr) return false;
  if (noBlendNext_ == 1) {
    noBlendNext_ = 0;
    blendFrames = 0;
  }
  SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  if (!StartPendingAnimation(flag)) return false;
  EvaluateModelOnFloor();
  return true;
}

bool kxCharacterBase::ApplyPendingAnimation(int32_t flag, int32_t faceFlag, int32_t callerKind) {
  (void)flag;
  if (animationPending_ == 0 || model_ == nullptr) return false;
  const int32_t anmId = pendingAnm_.anmId < 0 || pendingAnm_.anmId >= kxAnimationIdCount ? 1 : pendingAnm_.anmId;
  zokxChunkAnm* entry = nullptr;
  alternateColumn_ = 0;
  if (model_->GetFlip() != 0) {
    entry = GetAnmData(anmId, 1);
    if (entry != nullptr) alternateColumn_ = 1;
  }
  if (entry == nullptr) entry = GetAnmData(anmId, 0);
  if (entry == nullptr) {
    // The old animation keeps playing.
    animationPending_ = 0;
    return false;
  }
  DispatchMotionEvents(-1, kxMotionEventFrameSpecial2);

  privateRowOn_ = 0;
  const kxMotionRow* row = GetMotionRow(anmId);
  static const kxMotionRow kEmptyRow;
  if (row == nullptr) row = &kEmptyRow;
  model_->loopForever = row->loopForever;
  privateRowOn_ = pendingAnm_.privateRow;

  ResetAttackShapes();
  ResetGuardPointShapes();
  ResetGuardResponseShapes();
  if (row->commonReplacement != 0) {
    if (model_->clump != nullptr) model_->clump->ResetDynamics(1);
  } else {
    model_->pendingDynamicsSteps = 1;
  }
  model_->anmId = anmId;
  // A scene effect belongs to the motion that loaded it.
  model_->ReleaseSceneEffect();
  const int32_t noFace = row->noFace > 0 && callerKind != 40 ? 1 : 0;
  model_->PlayAnm(entry, pendingAnm_.speed, pendingAnm_.blend, pendingAnm_.start, row->commonReplacement, noFace, anmId,
                  faceFlag, GetCharaCodeWithColour());
  model_->loopCount = -1;
  const int32_t rate = FrameRate();
  model_->SetLoopFrames(row->loopStart * rate / 30, row->loopEnd * rate / 30, pendingAnm_.start == 0 ? 1 : 0);
  SetEventCondition(pendingAnm_.conditionFlags);

  // Every event of the new motion armed; positions past its events empty.
  const kxMotionRow* current = GetCurrentMotionRow();
  const int32_t count = current != nullptr ? current->eventCount : 0;
  for (int32_t i = 0; i < 256; ++i) eventStates_[i] = i < count ? 1 : 0;
  DispatchMotionEvents(75, 0);  // "ME_ANMCAMERA_OFF" at frame 0
  DispatchMotionEvents(-1, kxMotionEventFrameSpecial1);
  trailRefresh_ = 0;
  animationPending_ = 0;
  // The sound events of the new animation.
  if (CanStartAnimationSound()) AttachCharacterEvents(static_cast<const kxCharacterBase*>(this));
  return true;
}

bool kxCharacterBase::StartPendingAnimation(int32_t flag) {
  // The flag changes nothing here; fighters read it.
  const int32_t anmId = pendingAnm_.anmId;
  if (ApplyPendingAnimation(flag, 1, 2)) PlayTrailEffects(anmId);
  return true;
}

void kxCharacterBase::PlayTrailEffects(int32_t anmId) {
  const zokxChunkAnm* entry = GetAnmData(anmId, 0);
  const kxMotionRow* row = GetMotionRow(anmId);
  if (entry == nullptr || entry->entry == nullptr || motionEffectLists_ == nullptr || row == nullptr) return;
  // The list index and its count come from data: both are checked.
  const int32_t list = row->effectListIndex;
  if (list < 0 || list >= kxMotionEffectLists::kListCount) return;
  int32_t count = motionEffectLists_->counts[list];
  if (count > kxMotionEffectLists::kNamesPerList) count = kxMotionEffectLists::kNamesPerList;
  for (const char* suffix : {"_eff0", "_eff1"}) {
    char chunkName[128];
    std::snprintf(chunkName, sizeof chunkName, "%s%s", entry->entry->GetName(), suffix);
    for (int32_t i = 0; i < count; ++i) {
      const zokxString& file = motionEffectLists_->names[list][i];
      const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(file.c_str());
      if (document == nullptr || document->FindChunk(&zokxChunkTypeAnm, chunkName) == nullptr) continue;
      kxEffectRequest request;
      request.SetCoord("trall");
      request.SetSubEffect(file.c_str(), chunkName);
      effects_.PlayRequest(5, "AUTO", request);
    }
  }
}

void kxCharacterBase::UpdateModel() {
  CountShake();
  if (model_ == nullptr || model_->visible == 0) return;
  const float scale = GetTimeScale();
  model_->SetSpeed(scale * anmSpeedRateA_);
  model_->SetSecondSpeed(scale * anmSpeedRateB_);
  const int32_t before = model_->GetTime();
  model_->Step(3000 / FrameRate());
  model_->UpdateMatrices();
  EvaluateModelOnFloor();
  // A looping animation that wrapped plays its events again.
  if ((model_->IsAnmLooping() || model_->IsLoopPending()) && model_->GetTime() < before)
    for (int32_t& state : eventStates_) state = 1;
  RefreshTrailMatrix();
  UpdateTrallOffset();
}

bool kxCharacterBase::IsAnmEnd() const {
  if (model_ == nullptr || animationPending_ != 0 || model_->IsAnmLooping() || model_->IsLoopPending()) return false;
  const int32_t endTime = model_->GetEndTime();
  const int32_t end = model_->loopEnd > 0 && model_->loopEnd < endTime ? model_->loopEnd : endTime;
  return model_->GetTime() + static_cast<int32_t>(model_->GetSpeed() * 100.0f) >= end;
}

bool kxCharacterBase::IsAnmEndRounded() const {
  if (model_ == nullptr || animationPending_ != 0 || model_->IsAnmLooping() || model_->IsLoopPending()) return false;
  const int32_t endTime = model_->GetEndTime();
  const int32_t end = model_->loopEnd > 0 && model_->loopEnd < endTime ? model_->loopEnd : endTime;
  const float exact = model_->GetMainPlayer().frameValue;
  return static_cast<int32_t>(exact + model_->GetSpeed() * 100.0f + 0.5f) >= end;
}

void kxCharacterBase::SetAnmSpeedRate(float rate) {
  anmSpeedRateA_ = rate;
  if (model_ != nullptr) model_->SetSpeed(GetTimeScale() * rate);
}

void kxCharacterBase::SetAnmSecondSpeedRate(float rate) {
  anmSpeedRateB_ = rate;
  if (model_ != nullptr) model_->SetSecondSpeed(GetTimeScale() * rate);
}
