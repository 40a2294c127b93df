#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportleave.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SupportLeave, "kxPlAct_5_WOJ_SupportLeave", kxPlAct_SupportLeave);

namespace {

constexpr int32_t kAnmStyleOut = 536;  // "PL_ANM_STY_S_OUT"

}  // namespace

kxPlAct_5_WOJ_SupportLeave::kxPlAct_5_WOJ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

void kxPlAct_5_WOJ_SupportLeave::OnEnterPrepare(zokxString previousState) {
  kxPlAct_SupportLeave::OnEnterPrepare(previousState);
  kxPlayer_5_ZEV* member = woj != nullptr ? woj->GetZevPartner() : nullptr;
  if (member == nullptr) return;
  member->ChangeStandState("Out");
  member->SetAnm(kAnmStyleOut, 1.0f, -1, 0, 0, 0, 0);
}
