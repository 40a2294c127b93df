// The fighter's animation: requests and starts on top of the character
// base's (a held animation makes the next one restart, a sub-character's
// request is marked, the synchronised effects of the animation's part files
// are requested), the model's step of a logic frame with the fighter's speed
// and the aura that follows the model, the pose update under the model lock,
// the standing animation a round restarts with, and the clone that super
// attacks show.

#include <cstdio>

#include "animation/zokxchunkanm.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "kxdebugprintf.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr int32_t kStandAnm = 41;
// Set in the condition word of a sub-character's animation request.
constexpr uint32_t kSubCharacterCondition = 0x2000000u;
constexpr int32_t kSyncEffectSlot = 5;

}  // namespace

void kxPlayer::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                              int32_t privateRow) {
  anmId = GetMappedAnmId(anmId);
  GetEffects()->StopGroup("THROW", 0);
  const kxGameObjDraw* model = GetModel();
  const kxMotionRow* current = model != nullptr ? GetMotionRow(model->anmId) : nullptr;
  // A held animation hands over without a blend (the base drops it) and the
  // next one starts from its first frame.
  if (current != nullptr && current->hold != 0) m_anmRestartFlag = 1;
  if (IsSubCharacter()) conditionFlags |= kSubCharacterCondition;
  kxCharacterBase::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  ResetMultiHit(0);
}

bool kxPlayer::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                      uint32_t conditionFlags, int32_t privateRow) {
  if (GetModel() == nullptr) return false;
  if (m_anmState == 2) {
    // The facing was just applied again: the animation starts over.
    m_anmRestartFlag = 1;
    start = 0;
  }
  return kxCharacterBase::SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
}

bool kxPlayer::AttachTrailEffects(int32_t keep) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || IsAnimationPending() == 0) return false;
  const int32_t previous = model->anmId;
  const int32_t anmId = GetPendingAnimation().anmId;
  if (!ApplyPendingAnimation(keep, 1, 2)) return false;
  // The start re-armed the new motion's events (positions past them empty).
  if (model->anmId != previous) UpdateBookPages(0);

  // The synchronised effects: chunks named after the animation with these
  // suffixes in the files of the row's effect list.
  const zokxChunkAnm* entry = GetAnmData(anmId, 0);
  const kxMotionRow* row = GetMotionRow(anmId);
  const kxMotionEffectLists* lists = GetMotionEffectLists();
  if (entry == nullptr || entry->entry == nullptr || row == nullptr || lists == nullptr) return true;
  const int32_t list = row->effectListIndex;
  if (list < 0 || list >= kxMotionEffectLists::kListCount) return true;
  int32_t count = lists->counts[list];
  if (count > kxMotionEffectLists::kNamesPerList) count = kxMotionEffectLists::kNamesPerList;
  for (const char* suffix : {"_e_sync", "_e_nsync"}) {
    char chunkName[128];
    std::snprintf(chunkName, sizeof chunkName, "%s%s", entry->entry->GetName(), suffix);
    for (int32_t i = 0; i < count; ++i) {
      const zokxString& file = lists->names[list][i];
      const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(file.c_str());
      if (document == nullptr || document->FindChunk(&zokxChunkTypeAnm, chunkName) == nullptr) continue;
      kxEffectRequest request;
      request.SetCoord("trall");
      request.SetSubEffect(file.c_str(), chunkName);
      GetEffects()->PlayRequest(kSyncEffectSlot, "AUTO", request);
    }
  }
  return true;
}

void kxPlayer::CtrlAnm() {
  if (GetModel() == nullptr) return;
  // The base's step: the speeds (speed rate x slow motion x the speed
  // factors), the advance by one frame, the evaluation on the floor, and
  // the events of a looping animation that wrapped armed again.
  UpdateModel();
  // The aura and the named skill objects follow the model: shown once
  // they may be, hidden once not.
  const int32_t aura = CanShowAura() != 0 ? 1 : 0;
  if (aura != m_auraShown) {
    if (aura != 0) {
      ShowAuraEffects();
      ShowNamedSkills();
    } else {
      HideAuraEffects();
      HideNamedSkills();
    }
    m_auraShown = aura;
  }
  UpdateModelAfterAnm();
}

void kxPlayer::CtrlAnmNoSpeed() {
  const float a = GetAnmSpeedRate();
  const float b = GetAnmSecondSpeedRate();
  SetAnmSpeedRate(0.0f);
  SetAnmSecondSpeedRate(0.0f);
  CtrlAnm();
  SetAnmSpeedRate(a);
  SetAnmSecondSpeedRate(b);
}

void kxPlayer::UpdateModelAfterAnm() {
  if (!kxBattleDirectionManager::IsDirectionKind(6, -1)) SyncModelTransform();
}

bool kxPlayer::IsModelPoseUpdated() const { return !IsTimeStopped(); }

void kxPlayer::UpdateModelPose() {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || !IsModelPoseUpdated()) return;
  zokxCriticalSection& lock = GetModelLock();
  lock.Lock();
  model->Refresh();
  lock.Unlock();
}

void kxPlayer::RestartStandAnm() {
  if (GetModel() != nullptr && GetModel()->clump != nullptr && m_isSetUp != 0) SetAnm(kStandAnm, 1.0f, 0, 0, 0, 0, 0);
  StopVibration();
}

// ---- The clone ----

namespace {

// The clone super attacks show is the model's third attached part.
constexpr int32_t kClonePart = 2;

}  // namespace

void kxPlayer::StartCloneAnm(int32_t anmId) {
  kxGameObjAttachDraw* clone = GetModel() != nullptr ? GetModel()->GetAttach(kClonePart) : nullptr;
  if (clone == nullptr) {
    kxDebugPrintf("GHA用の分身オブジェクトがありません。%s", GetCharaCode() != nullptr ? GetCharaCode() : "");
    return;
  }
  clone->PlayAnm(GetAnmData(anmId, 0));
  OnCloneAnm(clone);
}

void kxPlayer::SetCloneAnmParam(float value) {
  if (kxGameObjAttachDraw* clone = GetModel() != nullptr ? GetModel()->GetAttach(kClonePart) : nullptr)
    clone->GetPlayer().SetModelFloat(value);
}

void kxPlayer::StopClone() {
  if (kxGameObjAttachDraw* clone = GetModel() != nullptr ? GetModel()->GetAttach(kClonePart) : nullptr)
    clone->StopAnm();
}

void kxPlayer::ResetClone() {
  kxGameObjAttachDraw* clone = GetModel() != nullptr ? GetModel()->GetAttach(kClonePart) : nullptr;
  if (clone == nullptr) return;
  clone->ResetAnm();
  clone->flags = 0;
  OnCloneAnm(clone);
}

// ---- Variant ----

int32_t kxPlayer::GetAnmVariant(int32_t id) const {
  (void)id;
  if (m_forcedAnmVariant != 0) return m_forcedAnmVariant;
  // Dead; a hit reaction to an attribute-32 hit; any hit reaction; then by
  // the life left.
  int32_t variant = 3;
  if (IsDead())
    variant = 6;
  else if (IsInAttribute32Damage())
    variant = 5;
  else if (IsInDamageAction())
    variant = 4;
  else if (GetLife() >= 350.0f)
    variant = 2;
  return MapAnmRowB(variant);
}
