#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_throwknives.h"

#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SPMD_ThrowKnives, "kxPlAct_3_YEK_SPMD_ThrowKnives", kxPlAct_SpecialMove_Decorator);

namespace {
// A skill object was fired (its id is the event's value).
constexpr int32_t kSkillFired = 18;
}  // namespace

kxPlAct_3_YEK_SPMD_ThrowKnives::kxPlAct_3_YEK_SPMD_ThrowKnives(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_3_YEK_SPMD_ThrowKnives::ReadParameters(const cmnXmlElement* element) {
  (void)element;
  return true;
}

bool kxPlAct_3_YEK_SPMD_ThrowKnives::IsExecutable(int32_t button) {
  if (!kxPlAct_SpecialMove_Decorator::IsExecutable(button)) return false;
  const auto* yek = IsKindOf<kxPlayer_3_YEK>(owner);
  return yek == nullptr || yek->CanThrowKnife();
}

bool kxPlAct_3_YEK_SPMD_ThrowKnives::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillFired)
    if (auto* yek = IsKindOf<kxPlayer_3_YEK>(owner)) yek->NoteThrownKnife(parameter);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}
