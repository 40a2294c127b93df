#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportappeal.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SupportAppeal, "kxPlAct_5_WOJ_SupportAppeal", kxPlAct_SupportAppeal);

kxPlAct_5_WOJ_SupportAppeal::kxPlAct_5_WOJ_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_SupportAppeal(owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

void kxPlAct_5_WOJ_SupportAppeal::MemberPlays(int32_t anmId) {
  if (kxPlayer_5_ZEV* member = woj != nullptr ? woj->GetZevPartner() : nullptr)
    member->SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
}

void kxPlAct_5_WOJ_SupportAppeal::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SupportAppeal::Begin(previousId, previous);
  MemberPlays(startAnmId);
}

void kxPlAct_5_WOJ_SupportAppeal::OnEnterLp(zokxString previousState) {
  kxPlAct_SupportAppeal::OnEnterLp(previousState);
  MemberPlays(loopAnmId);
}

void kxPlAct_5_WOJ_SupportAppeal::OnEnterEd(zokxString previousState) {
  kxPlAct_SupportAppeal::OnEnterEd(previousState);
  MemberPlays(endAnmId);
}
