#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_spmd.h"

#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WUJ_SPMD_02, "kxPlAct_4_WUJ_SPMD_02", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WUJ_SPMD_01, "kxPlAct_4_WUJ_SPMD_01", kxPlAct_SpecialMove);

kxPlAct_4_WUJ_SPMD_02::kxPlAct_4_WUJ_SPMD_02(kxPlAct_SpecialMove* inner, kxPlayer_4_WUJ* owner,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), wuj(owner) {}

bool kxPlAct_4_WUJ_SPMD_02::IsExecutable(int32_t button) {
  if (wuj == nullptr || (wuj->formationMode & modeMask) == 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_4_WUJ_SPMD_02::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "mode", &modeMask);
  return true;
}

kxPlAct_4_WUJ_SPMD_01::kxPlAct_4_WUJ_SPMD_01(kxPlAct_SpecialMove* inner, kxPlayer_4_WUJ* owner,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), wuj(owner) {}

int32_t kxPlAct_4_WUJ_SPMD_01::RequiredCount(int32_t button) const {
  switch (button) {
    case kButtonLight: return light;
    case kButtonMedium: return medium;
    case kButtonHeavy: return heavy;
    default: return 0;
  }
}

bool kxPlAct_4_WUJ_SPMD_01::IsExecutable(int32_t button) {
  if (wuj == nullptr || wuj->GetIdleCount() < RequiredCount(button)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_4_WUJ_SPMD_01::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "L", &light);
  kxSpmData::ReadInt(element, "M", &medium);
  kxSpmData::ReadInt(element, "H", &heavy);
  return true;
}
