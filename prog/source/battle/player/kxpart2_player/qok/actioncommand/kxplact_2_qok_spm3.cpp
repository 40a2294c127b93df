#include "battle/player/kxpart2_player/qok/actioncommand/kxplact_2_qok_spm3.h"

#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_QOK_SPM3, "kxPlAct_2_QOK_SPM3", kxPlAct_SPM_SLE);

namespace {

// The skill-object kind of the owner's launch notice.
constexpr int32_t kQokLaunchEvent = 18;

}  // namespace

kxPlAct_2_QOK_SPM3::kxPlAct_2_QOK_SPM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority), qok(IsKindOf<kxPlayer_2_QOK>(owner)) {}

void kxPlAct_2_QOK_SPM3::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_SLE::Begin(previousId, previous);
  projectileAnm = 1;
  if (qok != nullptr) qok->ClearProjectiles();
  RequestState(kStateStart);
}

void kxPlAct_2_QOK_SPM3::End(int32_t nextId, kxPlayerActionCommand* next) {
  const zokxString& state = GetCurrentStateName();
  if (qok != nullptr && (state == kStateStart || state == kStateLoop)) qok->EndProjectiles();
  kxPlAct_SPM_SLE::End(nextId, next);
}

bool kxPlAct_2_QOK_SPM3::Ctrl() {
  CtrlStateManager();
  return kxPlAct_SPM_SLE::Ctrl();
}

bool kxPlAct_2_QOK_SPM3::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool handled = kxPlAct_SPM_SLE::OnMotionEvent(kind, parameter);
  if (kind == kQokLaunchEvent && qok != nullptr) qok->AddProjectile(qok->GetLastSkillObjectId());
  return handled;
}

// The start animation plays from the special move's own start; the loop
// and the end start from the updates, where their start is checked.
void kxPlAct_2_QOK_SPM3::OnEnterSt(zokxString) {}
void kxPlAct_2_QOK_SPM3::OnEnterLp(zokxString) {}

void kxPlAct_2_QOK_SPM3::OnEnterEd(zokxString) {
  if (qok == nullptr) return;
  zokxVector<kxGameObjectSkill*> live;
  qok->CollectProjectiles(&live);
  for (kxGameObjectSkill* skill : live) skill->RequestAction(projectileAnm);
}

bool kxPlAct_2_QOK_SPM3::StartQokPhase(int32_t animationId) {
  if (!PlayAnm(animationId, -1, GetButtonStrength() | GetAttackFlags())) return false;
  if (manager != nullptr) manager->ResetCommandList(animationId);
  return true;
}

bool kxPlAct_2_QOK_SPM3::IsHeld() const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    const int32_t frames = manager != nullptr ? manager->GetFrameCounter().wholeFrames : 0;
    return cpu->IsWithinKeepTime(frames) != 0;
  }
  return owner->GetInput().TestButton(button);
}

int32_t kxPlAct_2_QOK_SPM3::UpdateSt(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 0;
  if (StartQokPhase(loopAnimationId))
    RequestState(kStateLoop);
  else
    RequestNeutral();
  return 0;
}

int32_t kxPlAct_2_QOK_SPM3::UpdateLp(int32_t) {
  if (owner == nullptr || qok == nullptr) return 0;
  const bool held = IsHeld();
  zokxVector<kxGameObjectSkill*> live;
  qok->CollectProjectiles(&live);
  if (live.empty()) {
    qok->EndProjectiles();
    RequestNeutral();
  } else if (!held) {
    if (StartQokPhase(endAnimationId))
      RequestState(kStateEnd);
    else
      RequestNeutral();
  }
  return 0;
}

int32_t kxPlAct_2_QOK_SPM3::UpdateEd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestNeutral();
  return 0;
}
