#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_down.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Dead_Down, "kxPlAct_Dmg_Dead_Down", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmDeadDown = 599;
constexpr int32_t kSnailsCondition = 52;

}  // namespace

kxPlAct_Dmg_Dead_Down::kxPlAct_Dmg_Dead_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmDeadDown;
}

bool kxPlAct_Dmg_Dead_Down::CanStart(int32_t) { return owner != nullptr && owner->HasAnm(kAnmDeadDown); }

void kxPlAct_Dmg_Dead_Down::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->OnDeathStep();
  if (owner->reactionWords.throwDirection != 0) {
    // Thrown backwards: the fighter keeps its facing; only the movement
    // direction follows it unless attribute 46 keeps that too.
    if (!HitHas(46)) owner->SetSubDirection(owner->GetFacingTarget());
  } else {
    FaceAlongDuelAxis(0, 1);
    owner->UpdateFacing(1);
  }
  owner->RandomizeInputSide();
  const int32_t special = previousId == kPlActDeadDuel ? 624 : 623;
  anmId = IsSpecialFinish() && owner->HasAnm(special) ? special : kAnmDeadDown;
  if (owner->GetHealthConditionCount(kSnailsCondition) > 0) anmId = 666;
  PlayAnm(anmId);
  owner->ClearVelocity();
  owner->SetDownKind(3);
}

bool kxPlAct_Dmg_Dead_Down::Ctrl() { return true; }

void kxPlAct_Dmg_Dead_Down::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner != nullptr) owner->SetDownKind(0);
}
