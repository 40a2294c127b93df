#include "battle/player/kxpart6_player/wek/kxstand_6_jev.h"

#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_JEV, "kxStand_6_JEV", kxCharacter_Stand);

kxStand_6_JEV::kxStand_6_JEV(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_6_JEV::kxStand_6_JEV() { Construct(); }

kxStand_6_JEV::~kxStand_6_JEV() = default;

void kxStand_6_JEV::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(50.0f, 40.0f, 10.0f), 1.1f);
}

void kxStand_6_JEV::Raise(float height) {
  zokxVector3 at = GetPositionRef();
  at.z += height;
  SetPosition(at);
  SnapToGround(0);
}

void kxStand_6_JEV::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field command(event->text);
  if (command.Is("WARP_HIGH"))
    Raise(200.0f);
  else if (command.Is("WARP_HIGH2"))
    Raise(300.0f);
}
