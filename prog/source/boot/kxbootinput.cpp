#include "boot/kxbootinput.h"

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {
constexpr int32_t kInputOwner = 2;
constexpr int32_t kDeviceCount = 8;
constexpr int32_t kKeyboardMode = 1;
}  // namespace

uint32_t kxReadBootTriggers() {
  uint32_t bits = 0;
  if (const zokxSystem* system = zokxSystem::Get()) {
    for (int32_t device = 0; device < kDeviceCount; ++device) {
      if (const zokxInputState* input = system->GetDeviceInputFor(device, kInputOwner)) bits |= input->triggered;
    }
    for (int32_t keyboard = 0; keyboard < 2; ++keyboard) {
      if (const zokxInputState* input = system->GetKeyboardInput(keyboard, kKeyboardMode)) bits |= input->triggered;
    }
  }
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) bits |= pointer->GetButtonTriggers();
  return bits;
}
