#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_getactid.h"

#include <cstring>
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_GetActId, "kxPlAct_SPMD_GetActId", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_GetActId::kxPlAct_SPMD_GetActId(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_GetActId::ReadParameters(const cmnXmlElement* element) {
  if (targets == nullptr || targetCount <= 0) return true;
  const int32_t id =
      kxSpmData::ParseSpmIdPair(kxSpmData::FindText(element, "actID"), kxSpmData::FindText(element, "actKind"));
  const char* select = kxSpmData::FindText(element, "selectTag");
  if (select == nullptr) {
    targets[0].actionId = id;
    return true;
  }
  for (int32_t i = targetCount - 1; i >= 0; --i) {
    const char* tag = targets[i].tag != nullptr ? targets[i].tag : "";
    if (*tag != '\0' && std::strcmp(tag, select) != 0) continue;
    targets[i].actionId = id;
    break;
  }
  return true;
}
