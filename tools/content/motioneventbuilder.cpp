#include "motioneventbuilder.h"

#include "battle/player/param/kxmotionevent.h"
#include "lebytes.h"

namespace testsupport {

MotionEvent::MotionEvent(const std::string& command, int32_t frame) {
  const int32_t kind = kxFindMotionEventCommand(command.c_str());
  spec_.kind = kind >= 0 ? static_cast<uint16_t>(kind) : 0xFFFFu;
  spec_.frame = frame;
}

MotionEvent& MotionEvent::Params(std::initializer_list<int32_t> params) {
  int32_t i = 0;
  for (int32_t p : params)
    if (i < 5) spec_.params[i++] = p;
  return *this;
}

MotionEventSpec DirectHitEvent(int32_t frame, int32_t damage) {
  DamageSpecBlock block;
  block.name = "DAMAGE_ID_SMALL_UC";
  block.damageId = 1;
  block.attributePreset = 14;
  block.damage = damage;
  block.guardDamage = 10;
  block.damageLookId = 1;
  block.hitStopFrames = 6;
  block.guardStopFrames = 4;
  block.effectCoordName = "r hand";
  MotionEventSpec hit = MotionEvent("ME_DAMAGE_SET_DIRECT", frame).Text("trall").Attack(block);
  PutLe32(hit.damageBlock, 108, static_cast<uint32_t>(damage));
  return hit;
}

}  // namespace testsupport
