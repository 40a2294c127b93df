#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_TimeStop_Counter, "kxPlAct_SPM_TimeStop_Counter", kxPlAct_SpecialMove);

namespace {

constexpr int32_t kAnmBasNut = 41;
constexpr const char* kStandSpecialMove = "SpecialMove";
// The colour-flash entry of the break-out.
constexpr int32_t kFlashEntry = 1;

}  // namespace

kxPlAct_SPM_TimeStop_Counter::kxPlAct_SPM_TimeStop_Counter(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

bool kxPlAct_SPM_TimeStop_Counter::ReadParameters(const cmnXmlElement* element) {
  if (owner != nullptr) kxSpmData::ReadActionId(element, "actID", &owner->timeStopCounterActionId);
  SetConditionFlags(kOwnerInDamage);
  return false;
}

bool kxPlAct_SPM_TimeStop_Counter::IsExecutable(int32_t) {
  if (owner == nullptr || kxBattleDirectionManager::IsDirecting(-1)) return false;
  return owner->IsTimeStopped() && owner->HasGauge(requiredGauge);
}

void kxPlAct_SPM_TimeStop_Counter::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  p.QueueDelayedCall20(kFreezeFrames, 0);
  p.OnTimeStopCounter();
  p.attackHitAllowed = 0;
  if (IsKindOf<kxPlAct_Damage>(previous) != nullptr) {
    resumedAction = previousId;
  } else {
    resumedAction = 0;
    if (kxCharacter_Stand* stand = kxStandOf(style)) {
      stand->ResetAttachAndAttackOrder();
      stand->ReturnToIdleState(0);
    }
    if (p.HasAnm(kAnmBasNut)) p.SetAnm(kAnmBasNut, 1.0f, -1, 0, 0, 0, 0);
    p.ResetAttachAndAttackOrder();
  }
  FlashAndAnnounce(p);
}

void kxPlAct_SPM_TimeStop_Counter::FlashAndAnnounce(kxPlayer& p) {
  kxColorFlash flash;
  flash.kind = kxColorFlash::kFadeOut;
  flash.color[0] = flash.color[1] = flash.color[2] = 0.9f;
  flash.value = 0.85f;
  flash.step = 0.06f;
  flash.max = 0.85f;
  p.SetColorFlash(kFlashEntry, flash);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (p.GetSide() == 0 && duel != nullptr && duel->GetJudge().HasGoals())
    duel->GetJudge().NotifyScm("SCM_TIME_STOP_COUNTER", false);
}

bool kxPlAct_SPM_TimeStop_Counter::Ctrl() {
  if (manager == nullptr) return true;
  if (resumedAction != 0) {
    manager->RequestAction(resumedAction, 0);
    return true;
  }
  manager->RequestFallOrFallback();
  if (kxCharacter_Stand* stand = kxStandOf(style)) {
    if (stand->IsStandState(kStandSpecialMove)) stand->LeaveSpecialMove(1);
    style->EnableStandFollow();
  }
  return true;
}
