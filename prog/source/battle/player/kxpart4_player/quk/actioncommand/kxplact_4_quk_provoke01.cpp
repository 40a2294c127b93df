#include "battle/player/kxpart4_player/quk/actioncommand/kxplact_4_quk_provoke01.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QUK_Provoke01, "kxPlAct_4_QUK_Provoke01", kxPlAct_Provoke_Stand);

kxPlAct_4_QUK_Provoke01::kxPlAct_4_QUK_Provoke01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Provoke_Stand(owner, manager, name, priority) {}

void kxPlAct_4_QUK_Provoke01::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  counterProvoke = owner != nullptr && owner->GetMotionEventState().provoked != 0 ? 1 : 0;
  kxPlAct_Provoke_Stand::Begin(previousId, previous);
}

void kxPlAct_4_QUK_Provoke01::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Provoke_Stand::End(nextId, next);
  counterProvoke = 0;
}

void kxPlAct_4_QUK_Provoke01::ChooseAnms() {
  if (counterProvoke == 0) {
    kxPlAct_Provoke_Stand::ChooseAnms();
    return;
  }
  if (owner != nullptr && owner->HasAnm(kSpecialAnm)) {
    startAnm = 463;  // PL_ANM_BAS_SPECIAL_01
    loopAnm = 466;   // PL_ANM_BAS_SPECIAL_02
    endAnm = 469;    // PL_ANM_BAS_SPECIAL_03
  } else {
    startAnm = kFirstAppealAnm;
    loopAnm = kFirstAppealAnm + 1;
    endAnm = kFirstAppealAnm + 2;
  }
}

void kxPlAct_4_QUK_Provoke01::OnEnterSt(zokxString previousState) {
  if (counterProvoke == 0 || owner == nullptr) {
    kxPlAct_Provoke_Stand::OnEnterSt(previousState);
    return;
  }
  const int32_t slot = owner->GetSide() + 1;
  const kxPlayerCaptionHooks& lines = kxGetPlayerCaptionHooks();
  const int32_t kind = kxBattleDirectionManager::IsDirectionKind(kDirectionKind, -1) ? 0 : 1;
  if (lines.play != nullptr) lines.play(kCounterLine, 0, slot, kind, -1.0f, -1.0f, -1.0f);
  owner->ChangeGauge(kCounterGauge, kGaugeKind);
  kxUiBattleHud::NotifyActionDone(owner, owner->GetSide(), kHudNotice);
  const int32_t frames = static_cast<int32_t>(static_cast<float>(GetVoiceCueLength(kCounterLine) * 30) * 0.001f);
  lineFrames = frames < kMinLineFrames ? kMinLineFrames : frames;
}
