#include "battle/camera/duel/kxcamerajudgeduel.h"

#include <cstdint>

#include "cmn/kxgameutil.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

namespace {

// The current slot of screen 0's camera table; false without one.
bool CurrentSlot(uint32_t* slot) {
  const kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (table == nullptr) return false;
  *slot = table->current;
  return true;
}

}  // namespace

bool kxIsCameraAnimating() {
  uint32_t slot = 0;
  return CurrentSlot(&slot) && slot != 0 && slot != 7;
}

bool kxIsCameraFree() {
  uint32_t slot = 0;
  return CurrentSlot(&slot) && (slot == 0 || slot == 1 || slot == 7);
}

bool kxIsSmashCamera() {
  uint32_t slot = 0;
  return CurrentSlot(&slot) && slot == 1;
}
