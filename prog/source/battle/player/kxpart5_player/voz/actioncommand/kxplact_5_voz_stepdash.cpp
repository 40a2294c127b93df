#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_stepdash.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_FrontStepDash, "kxPlAct_5_VOZ_FrontStepDash", kxPlAct_FrontStepDash);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_BackStepDash, "kxPlAct_5_VOZ_BackStepDash", kxPlAct_BackStepDash);

kxPlAct_5_VOZ_FrontStepDash::kxPlAct_5_VOZ_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_FrontStepDash(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_FrontStepDash::ReportStep() {
  if (voz != nullptr && voz->IsStyleOn()) kxPlAct_FrontStepDash::ReportStep();
}

void kxPlAct_5_VOZ_FrontStepDash::ReportDash() {
  if (voz != nullptr && voz->IsStyleOn()) kxPlAct_FrontStepDash::ReportDash();
}

kxPlAct_5_VOZ_BackStepDash::kxPlAct_5_VOZ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_BackStepDash(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_BackStepDash::ReportStep() {
  if (voz != nullptr && voz->IsStyleOn()) kxPlAct_BackStepDash::ReportStep();
}

void kxPlAct_5_VOZ_BackStepDash::ReportDash() {
  if (voz != nullptr && voz->IsStyleOn()) kxPlAct_BackStepDash::ReportDash();
}
