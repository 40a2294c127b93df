#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard_nut.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Stylish_Guard_Nut, "kxPlAct_Stylish_Guard_Nut", kxPlayerActionCommand);

namespace {

constexpr int32_t kActStylishGuard = 138;
constexpr int32_t kRequestStylish = 10;
constexpr int32_t kEventStylishGuard = 27;
constexpr int32_t kConditionSnails = 52;
constexpr int32_t kCancelEffect = 33, kCancelSound = 4152;

}  // namespace

kxPlAct_Stylish_Guard_Nut::kxPlAct_Stylish_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_Stylish_Guard_Nut::CanStart(int32_t) {
  if (owner == nullptr || !owner->CanStylishGuardNut() || !owner->HasAnm(anmId)) return false;
  if (owner->GetHealthConditionCount(kConditionSnails) > 0) return false;
  const kxHealthManager* health = owner->GetHealthManager();
  return health == nullptr || !health->IsStyleSealed();
}

void kxPlAct_Stylish_Guard_Nut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  // Turning keeps a running slide going the same way in the world.
  FaceAndTurnKeepingSpeed(owner->GetFacing(), true);
  if (useCancelEffect != 0 && IsKindOf<kxPlAct_NormalAttack>(manager->GetAction(previousId)) != nullptr) {
    owner->GetEffects()->PlayOnCoord(kCancelEffect, "DEF", "trall", "spine1", 0, 0, nullptr, -1);
    owner->PlaySound(kCancelSound, 0);
  }
  if (!PlayAnm(anmId)) manager->RequestFallOrFallback();
}

bool kxPlAct_Stylish_Guard_Nut::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventStylishGuard) manager->RequestAction(kActStylishGuard, kRequestStylish);
  return true;
}

bool kxPlAct_Stylish_Guard_Nut::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
