#include "battle/player/kxpart6_player/yez/kxstand_6_zuy.h"

#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_zuy_spmd_commandderived.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_ZUY, "kxStand_6_ZUY", kxCharacter_Stand);

kxStand_6_ZUY::kxStand_6_ZUY(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_6_ZUY::kxStand_6_ZUY() { Construct(); }

kxStand_6_ZUY::~kxStand_6_ZUY() = default;

void kxStand_6_ZUY::Construct() {
  // Make leaves no transition running (both frame counts -1).
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 10.0f), 1.1f);
}

void kxStand_6_ZUY::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
}

kxPlAct_SpecialMove* kxStand_6_ZUY::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                       int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "6zuy_cmdDerived")
    return kxMakeSpmDecorator<kxPlAct_6_ZUY_SPMD_CommandDerived>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}
