#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_timestop_counter.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_TimeStop_Counter, "kxPlAct_P_PPP_TimeStop_Counter", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kPppCounterActStyle = 112, kPppActQuickMount = 140;
constexpr int32_t kPppCounterAnmNut = 41, kPppCounterNutLoop = 42;
}  // namespace

kxPlAct_P_PPP_TimeStop_Counter::kxPlAct_P_PPP_TimeStop_Counter(kxPlayer* owner, kxPlayerActionManager* manager,
                                                               const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), player(kxPppOf(owner)) {}

bool kxPlAct_P_PPP_TimeStop_Counter::ReadParameters(const cmnXmlElement* element) {
  if (owner != nullptr) kxSpmData::ReadActionId(element, "actID", &owner->timeStopCounterActionId);
  SetConditionFlags(kOwnerInDamage);
  return true;
}

bool kxPlAct_P_PPP_TimeStop_Counter::IsExecutable(int32_t) {
  if (owner == nullptr || manager == nullptr || kxBattleDirectionManager::IsDirecting(-1)) return false;
  const int32_t current = manager->GetCurrentId();
  return owner->IsTimeStopped() && owner->HasGauge(gaugeCost) && current != kPppCounterActStyle &&
         current != kPppActQuickMount;
}

void kxPlAct_P_PPP_TimeStop_Counter::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr || manager == nullptr) return;
  kxPlayer& p = *owner;
  p.QueueDelayedCall20(kFreezeFrames, 0);
  p.BeginTimeStop();
  p.attackHitAllowed = 0;
  if (IsKindOf<kxPlAct_Damage>(manager->GetAction(previousId)) != nullptr) {
    returnActionId = previousId;
  } else {
    returnActionId = 0;
    if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) {
      const int32_t rest = kxPppCompanionAnm(player, kPppCounterNutLoop);
      if (companion->HasAnm(rest)) companion->SetAnm(companion->GetMappedAnmId(rest), 1.0f, -1, 0, 0, 0, 0);
      companion->ResetAttachAndAttackOrder();
    }
    if (p.HasAnm(kPppCounterAnmNut)) p.SetAnm(kPppCounterAnmNut, 1.0f, -1, 0, 0, 0, 0);
    p.ResetAttachAndAttackOrder();
  }
  kxPlAct_SPM_TimeStop_Counter::FlashAndAnnounce(p);
}

bool kxPlAct_P_PPP_TimeStop_Counter::Ctrl() {
  if (manager == nullptr) return true;
  if (returnActionId != 0) {
    manager->RequestAction(returnActionId, 0);
    return true;
  }
  manager->RequestFallOrFallback();
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) {
    if (companion->IsStandState("SpecialMove")) companion->LeaveSpecialMove(1);
    companion->follow = 1;
    companion->motionFollow = 1;
  }
  return true;
}
