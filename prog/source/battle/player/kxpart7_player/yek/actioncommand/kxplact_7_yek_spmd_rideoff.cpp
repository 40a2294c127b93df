#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_rideoff.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_SPMD_RideOff, "kxPlAct_7_YEK_SPMD_RideOff", kxPlAct_SpecialMove_Decorator);

kxPlAct_7_YEK_SPMD_RideOff::kxPlAct_7_YEK_SPMD_RideOff(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority),
      rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

bool kxPlAct_7_YEK_SPMD_RideOff::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  int32_t count = static_cast<int32_t>(execCnt);
  if (kxSpmData::ReadInt(element, "execCnt", &count)) execCnt = static_cast<uint32_t>(count);
  return read;
}

int32_t kxPlAct_7_YEK_SPMD_RideOff::AnimationFrames() const {
  const kxGameObjDraw* model = rider != nullptr ? rider->GetModel() : nullptr;
  if (model == nullptr) return -1;
  // The model counts 3000 units a second; a step adds 100 times the rate.
  const float units = 100.0f * rider->GetAnmSpeedRate() + static_cast<float>(model->GetTime());
  return static_cast<int32_t>(units * 30.0f / 3000.0f);
}

bool kxPlAct_7_YEK_SPMD_RideOff::IsDue() const {
  if (rider == nullptr || rider->IsRiding() == 0) return false;
  return static_cast<int64_t>(AnimationFrames()) >= static_cast<int64_t>(execCnt);
}

void kxPlAct_7_YEK_SPMD_RideOff::RideOff() {
  if (rider == nullptr) return;
  rider->ReleaseHorseHolds();
  rider->ThrowOffHorse(true);
  rider->horseFollowsRider = 0;
  rider->horseBusy = 1;
  // Where the rider stands, at the height of its own actor.
  zokxVector3 at = rider->GetPositionRef();
  at.z = rider->kxCharacterBase::GetPositionAddress()->z;
  rider->SetPosition(at);
}

void kxPlAct_7_YEK_SPMD_RideOff::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (IsDue()) RideOff();
}

bool kxPlAct_7_YEK_SPMD_RideOff::Ctrl() {
  if (IsDue()) RideOff();
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

void kxPlAct_7_YEK_SPMD_RideOff::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (rider != nullptr) rider->horseBusy = 0;
}

bool kxPlAct_7_YEK_SPMD_RideOff::IsExecutable(int32_t button) { return CallInnerIsExecutable(button); }
