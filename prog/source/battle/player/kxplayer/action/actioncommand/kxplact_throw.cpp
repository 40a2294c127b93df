#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxghhasupport.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw, "kxPlAct_Throw", kxPlayerActionCommand);

namespace {

constexpr int32_t kDirLeft = 8, kDirRight = 32;
constexpr int32_t kGaugeSourceThrower = 2, kGaugeSourceThrown = 3;

float ConstantOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

}  // namespace

kxPlAct_Throw::kxPlAct_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_Throw::CanStart(int32_t) {
  if (owner == nullptr) return false;
  for (int32_t anm : {kAnmForwardGrab, kAnmForwardThrow, kAnmBackGrab, kAnmBackThrow})
    if (!owner->HasAnm(anm)) return false;
  return owner->GetGroundState() == kxCharacterBase::kStanding;
}

void kxPlAct_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  FaceAlongDuelAxis(0, 1);
  p.UpdateFacing(0);
  phase = kGrabbing;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    // A computer throws forward only when its current action asks for it.
    backThrow = cpu->IsDirectionFront() != 0 ? 0 : 1;
  } else {
    const int32_t held = p.GetInput().GetDirection();
    backThrow = (held == kDirRight && p.GetFacing() == 0) || (held == kDirLeft && p.GetFacing() == 1) ? 1 : 0;
  }
  PlayAnm(backThrow != 0 ? kAnmBackGrab : kAnmForwardGrab);
  startFacing = p.GetFacing();
  if (kxPlayer* opponent = GetEnemy()) opponent->reactionWords.throwDirection = backThrow;
  p.attackHitAllowed = 1;
}

bool kxPlAct_Throw::OnMotionEvent(int32_t kind, int32_t parameter) {
  // Only the grab's first hit catches.
  if (kind == 0 && parameter == 0 && phase == kGrabbing) OnCatch();
  return true;
}

void kxPlAct_Throw::OnCatch() {
  phase = kCaught;
  if (owner == nullptr) return;
  // A grab that connects on its animation's last frame has asked already
  // to end as a whiff: the catch holds the opponent, so the throw goes on
  // into its throw animation instead.
  if (manager != nullptr && manager->IsPendingValid() != 0 &&
      (manager->GetPending().id == kPlActNut || manager->GetPending().id == kPlActFall))
    manager->CancelPending();
  owner->SetInvincibleWord(1);
  kxBattleDirectionManager::BeginDirection(owner->GetSide(), kDirectionKind);
  kxRemoveSkillObjectsExcept(kxSkillKeepOwnerHash);
}

bool kxPlAct_Throw::Ctrl() {
  if (owner == nullptr) return true;
  kxPlayer& p = *owner;
  if (phase == kCaught) {
    const int32_t anm = backThrow != 0 ? kAnmBackThrow : kAnmForwardThrow;
    PlayAnm(anm);
    manager->ResetCommandList(anm);
    p.StoreThrowOrigin();
    p.ResetAttachAndAttackOrder();
    phase = kThrowing;
    const float gauge = ConstantOr(p, "throwAddHHGauge", 15.0f);
    p.ChangeGauge(gauge, kGaugeSourceThrower);
    if (kxPlayer* opponent = GetEnemy()) {
      opponent->ChangeGauge(gauge, kGaugeSourceThrown);
      opponent->ConsumeGuardPowerRate(ConstantOr(p, "throwGrdDmgRate", 0.25f), false);
    }
  }
  // A whiffed grab ends with its grab animation.
  if (p.IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Throw::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr) {
    kxPlayer& p = *owner;
    if (phase == kThrowing) {
      p.ghaWords.cameraMirror = 1;
      p.OnThrowFinished(nextId, next);
      if (backThrow != 0) p.StartBaseNeutralAnimation();
    }
    FaceAlongDuelAxis(0, 1);
    p.UpdateFacing(0);
    if (phase == kCaught || phase == kThrowing) {
      p.SetInvincibleWord(0);
      if (kxBattleDirectionManager::IsDirectionKind(kDirectionKind, p.GetSide()))
        kxBattleDirectionManager::EndDirection(kDirectionKind);
    }
    ReleaseSeized();
  }
  kxPlayerActionCommand::End(nextId, next);
}

// The throw's slam flings the seized opponent out of its hold; a throw that
// ends without it (a seized opponent its slam missed, the thrower hit out
// of its throw, the round's end) drops the opponent still held or being
// seized. An escape
// has the opponent's next action asked for already and keeps it.
void kxPlAct_Throw::ReleaseSeized() {
  kxPlayer* held = GetEnemy();
  if (held == nullptr || held->holder != owner) return;
  kxPlayerActionManager& actions = held->GetActionManager();
  // A seizure of this very frame is still asked for: it is dropped with the
  // throw, and the opponent lands as from a held throw.
  const bool seizing = actions.IsPendingValid() != 0 && actions.GetPending().id == kPlActDmgThrow;
  if (seizing) {
    actions.CancelPending();
    held->holder = nullptr;
  } else if (actions.GetCurrentId() != kPlActDmgThrow || actions.IsPendingValid() != 0) {
    return;
  }
  held->ChangeAction(kPlActDmgDownLand, 0);
}
