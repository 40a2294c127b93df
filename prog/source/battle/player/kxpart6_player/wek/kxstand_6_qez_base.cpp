#include "battle/player/kxpart6_player/wek/kxstand_6_qez_base.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_QEZ_Base, "kxStand_6_QEZ_Base", kxCharacter_Stand);

kxStand_6_QEZ_Base::kxStand_6_QEZ_Base(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_6_QEZ_Base::kxStand_6_QEZ_Base() { Construct(); }

kxStand_6_QEZ_Base::~kxStand_6_QEZ_Base() = default;

void kxStand_6_QEZ_Base::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 10.0f), 1.1f);
}

void kxStand_6_QEZ_Base::PlaceLevelWithOwner() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 0.0f), 1.1f);
  noStandOffsetDefault.current.z = 0.0f;
  noStandOffset = noStandOffsetDefault;
}

void kxStand_6_QEZ_Base::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
}
