#include "battle/player/kxplayer/action/actioncommand/kxplact_situationfinish_loser.h"

#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SituationFinish_Loser, "kxPlAct_SituationFinish_Loser", kxPlAct_Damage);

namespace {

constexpr int32_t kFinishActionId = 151;
// The finishing animation's coordinates the loser is placed against.
constexpr const char* kFinishBone = "0cmn01t0 trall";
constexpr const char* kFinishRoot = "0cmn01t0";

}  // namespace

kxPlAct_SituationFinish_Loser::kxPlAct_SituationFinish_Loser(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 1;
}

void kxPlAct_SituationFinish_Loser::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->ClearVelocity();
  owner->reactionWords.endOfSequence = 1;
}

// Nothing may interrupt the loser.
void kxPlAct_SituationFinish_Loser::PostBegin(int32_t, kxPlayerActionCommand*) {
  const kxCancelMaskEvent closed{0, 0u, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&closed);
}

void kxPlAct_SituationFinish_Loser::PlaceOnFinish() {
  if (owner == nullptr) return;
  const kxSituationFinish& finish = kxSituationFinish::Get();
  if (!finish.IsActive()) return;
  kxHoldAttachSource source;
  if (!finish.GetAnmMatrix(&source.world)) return;
  const zokxTransformNode* bone = finish.FindCoord(kFinishBone);
  if (bone == nullptr) bone = finish.FindCoord(kFinishRoot);
  if (bone == nullptr) return;
  source.bone = bone->GetWorldMatrix();
  source.animationName = finish.GetSelectedId();
  source.animationFrame = finish.GetAnmFrame();
  const zokxVector3 t = source.world.GetTranslation();
  source.position = t;
  AttachToSituationFinish(source);
}

bool kxPlAct_SituationFinish_Loser::Ctrl() {
  PlaceOnFinish();
  return true;
}

bool kxPlAct_SituationFinish_Loser::CtrlInterFrame() {
  kxPlAct_Damage::CtrlInterFrame();
  PlaceOnFinish();
  return true;
}

void kxPlAct_SituationFinish_Loser::End(int32_t nextId, kxPlayerActionCommand* next) {
  // Into another loser placement both playback factors stay as they are.
  const float rateA = owner != nullptr ? owner->GetAnmSpeedRate() : 1.0f;
  const float rateB = owner != nullptr ? owner->GetAnmSecondSpeedRate() : 1.0f;
  kxPlAct_Damage::End(nextId, next);
  if (owner != nullptr) {
    owner->OnSituationFinishEnd(0);
    owner->OnSituationFinishEnd(1);
    owner->ResetHeight();
    if (nextId == kFinishActionId) {
      owner->SetAnmSpeedRate(rateA);
      owner->SetAnmSecondSpeedRate(rateB);
    }
  }
  EndHold();
}
