#include "standfixture.h"

#include <cstring>

#include "battle/player/param/kxmotionevent.h"

namespace testsupport {

kxMotionEventRecord StandEvent(const char* text, std::initializer_list<int32_t> args, float value, int32_t frame) {
  kxMotionEventRecord e;
  std::memset(&e, 0, sizeof e);
  std::strncpy(e.text, text, sizeof e.text - 1);
  int32_t* slots[] = {&e.a0, &e.a1, &e.a2, &e.a3, &e.a4};
  int32_t i = 0;
  for (int32_t a : args)
    if (i < 5) *slots[i++] = a;
  e.value = value;
  e.frame = frame;
  return e;
}

void RunOwnerFrameSteps(kxPlayer_StandStyle& owner) {
  owner.PreCtrl();
  owner.Ctrl();
  owner.CtrlAnmAndMove();
  owner.AfterCharacterCollisionA();
  owner.PostAfterCharacterCollisionA();
  owner.AfterCharacterCollision0();
}

}  // namespace testsupport
