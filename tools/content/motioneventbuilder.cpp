#include "motioneventbuilder.h"

#include "battle/player/param/kxmotionevent.h"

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

}  // namespace testsupport
