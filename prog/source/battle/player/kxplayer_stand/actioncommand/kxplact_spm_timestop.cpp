#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_TimeStop, "kxPlAct_SPM_TimeStop", kxPlAct_SPM_Owner_Stand);

kxPlAct_SPM_TimeStop::kxPlAct_SPM_TimeStop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority) {}

bool kxPlAct_SPM_TimeStop::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SPM_Owner_Stand::ReadParameters(element)) return false;
  kxSpmData::ReadAnimationId(element, "secondAnmID", &secondAnimationId);
  return true;
}

bool kxPlAct_SPM_TimeStop::IsExecutable(int32_t button) {
  if (owner == nullptr) return false;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool otherSideStops = duel != nullptr && duel->GetTimeStopManager().IsActive() && !owner->IsStoppingTime();
  return !otherSideStops && kxPlAct_SPM_Owner_Stand::IsExecutable(button);
}

bool kxPlAct_SPM_TimeStop::Ctrl() {
  if (owner == nullptr || manager == nullptr) return true;
  // A direction of the enemy's side holds the move where it is.
  if (const kxPlayer* enemy = GetEnemy())
    if (kxBattleDirectionManager::IsDirecting(enemy->GetSide())) return false;
  if (CurrentAnm() == GetStartAnimationId() && owner->IsAnmEnd()) {
    const bool started = style != nullptr && style->HasAnm(secondAnimationId) &&
                         style->SetOwnerAnm(secondAnimationId, 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0);
    if (started) {
      kxBattleDirectionManager::BeginDirection(owner->GetSide(), kDirectionTimeStop);
      owner->SetInvincibleWord(1);
      owner->SetDirectionOnDuelAxis(owner->GetFacing(), 0, 1);
      owner->UpdateFacing(0);
    } else {
      manager->RequestFallOrFallback();
    }
  }
  return kxPlAct_SPM_Owner_Stand::Ctrl();
}

bool kxPlAct_SPM_TimeStop::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != kEventEndTimeStopMove) return kxPlAct_SPM_Owner_Stand::OnMotionEvent(kind, parameter);
  if (manager != nullptr) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_SPM_TimeStop::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr) owner->SetInvincibleWord(0);
  kxPlAct_SPM_Owner_Stand::End(nextId, next);
  kxBattleDirectionManager::EndDirection(kDirectionTimeStop);
}
