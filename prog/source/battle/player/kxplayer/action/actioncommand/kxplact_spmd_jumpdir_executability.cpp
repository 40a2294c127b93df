#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_executability.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_JumpDir_Executability, "kxPlAct_SPMD_JumpDir_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_JumpDir_Executability::kxPlAct_SPMD_JumpDir_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                       kxPlayerActionManager* manager, const char* name,
                                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

// The jump direction an action answers: a jump's own, a special move's;
// -1 for any other action.
int32_t JumpDirectionOf(kxPlayerActionCommand* action) {
  if (const kxPlAct_Jmp* jump = IsKindOf<kxPlAct_Jmp>(action)) return jump->GetDirection();
  if (const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(action)) return move->GetJumpDirection();
  return -1;
}

}  // namespace

bool kxPlAct_SPMD_JumpDir_Executability::IsExecutable(int32_t button) {
  if (jumpDir == 0) return CallInnerIsExecutable(button);
  if (owner == nullptr || owner->GetGroundState() != kxCharacterBase::kInAir) return false;
  const kxPlayerActionManager& m = owner->GetActionManager();
  int32_t direction = JumpDirectionOf(m.GetCurrentAction());
  if (direction < 0) {
    // Falling out of a jump or attacking in it: the jump that started it.
    const int32_t current = m.GetCurrentId();
    if (current != kPlActJmp && current != kPlActFall && (current < kPlActAtkL || current > kPlActAtkH)) return false;
    direction = JumpDirectionOf(m.GetAction(m.GetLastJumpLikeId()));
  }
  static constexpr int32_t kBits[3] = {0x1, 0x2, 0x4};
  if (direction < 0 || direction > 2 || (jumpDir & kBits[direction]) == 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_JumpDir_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "jumpDir", &jumpDir);
  return true;
}
