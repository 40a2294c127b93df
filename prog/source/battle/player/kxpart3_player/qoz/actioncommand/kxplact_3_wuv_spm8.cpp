#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spm8.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/qoz/kxstand_3_wuv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WUV_SPM8, "kxPlAct_3_WUV_SPM8", kxPlAct_SpecialMove);

namespace {
const char* const kStateAtk = "Atk";
const char* const kStateFull = "Full";
}  // namespace

kxPlAct_3_WUV_SPM8::kxPlAct_3_WUV_SPM8(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), stand(IsKindOf<kxStand_3_WUV>(owner)) {
  using A = kxPlAct_3_WUV_SPM8;
  stateManager.AddState(kStateAtk, this, &A::OnEnterNothing, &A::OnLeaveAtk);
  stateManager.AddStateEvent(kStateAtk, "Update", this, &A::UpdateAtk);
  stateManager.AddState(kStateFull, this, &A::OnEnterNothing, &A::OnEnterNothing);
  stateManager.AddStateEvent(kStateFull, "Update", this, &A::UpdateFull);
}

bool kxPlAct_3_WUV_SPM8::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "fullAnmID", &fullAnmId);
  kxSpmData::ReadInt(element, "btnPushBeginFrame", &btnPushBeginFrame);
  return true;
}

void kxPlAct_3_WUV_SPM8::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  ChangeState(kStateAtk);
}

bool kxPlAct_3_WUV_SPM8::Ctrl() {
  CtrlStateManager();
  return kxPlAct_SpecialMove::Ctrl();
}

int32_t kxPlAct_3_WUV_SPM8::UpdateAtk(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  const kxGameObjDraw* model = owner->GetModel();
  const int32_t frame = model != nullptr ? model->GetFrameUnits() : 0;
  if (!owner->IsAnmEnd()) {
    bool hold;
    if (const kxCpuSequencer* cpu = owner->GetCpu())
      hold = cpu->IsWithinKeepTime(frame) != 0;
    else
      // The pad is read into the fighter's input record, not the Stand's.
      hold = (stand != nullptr && stand->GetOwner() != nullptr ? stand->GetOwner() : owner)
                 ->GetInput()
                 .TestButton(GetButton());
    if (hold || frame <= btnPushBeginFrame) return 0;
  }
  ChangeState(kStateFull);
  return 0;
}

void kxPlAct_3_WUV_SPM8::OnLeaveAtk(zokxString next) {
  // Only the switch to "Full" plays it; the move's end leaves "Atk" too.
  if (next != kStateFull || owner == nullptr || manager == nullptr) return;
  if (!owner->SetAnm(fullAnmId, 1.0f, -1, 0, static_cast<int32_t>(GetButtonStrength() | GetAttackFlags()), 0, 0))
    manager->RequestFallOrFallback();
}

int32_t kxPlAct_3_WUV_SPM8::UpdateFull(int32_t argument) {
  (void)argument;
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 0;
}
