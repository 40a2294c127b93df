#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spmd_guardderived.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KUJ_SPMD_GuardDerived, "kxPlAct_3_KUJ_SPMD_GuardDerived",
                      kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kGuarded = 13;
constexpr int32_t kRequestKind = 11;
}  // namespace

kxPlAct_3_KUJ_SPMD_GuardDerived::kxPlAct_3_KUJ_SPMD_GuardDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_3_KUJ_SPMD_GuardDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (kind == kGuarded && manager != nullptr)
    manager->RequestActionEx(guardDerivedId, GetButton(), true, false, kRequestKind, -1);
  return true;
}

bool kxPlAct_3_KUJ_SPMD_GuardDerived::ReadParameters(const cmnXmlElement* element) {
  if (const char* text = kxSpmData::FindText(element, "guardDrvID")) guardDerivedId = kxSpmData::ParseSpmActionId(text);
  return true;
}
