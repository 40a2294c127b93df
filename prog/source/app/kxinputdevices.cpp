#include "app/kxinputdevices.h"

#include "input/input.h"
#include "sys/kxconfigini.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {

// The back end this module installed (null when one was there before).
platform::input::PadBackend* g_installedPads = nullptr;

void InputBindingCodes(int profile, int set, uint16_t* codes) {
  const int32_t* store = GetKeyboardBindings(profile, set);
  for (int b = 0; b < kKeyBindingButtons; ++b) {
    const int32_t code = store != nullptr ? store[b] : 0;
    // Key codes are HID usages; anything outside 16 bits is no key.
    codes[b] = code > 0 && code <= 0xFFFF ? static_cast<uint16_t>(code) : 0;
  }
}

}  // namespace

void kxApplyKeyBindings() {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  static_assert(kKeyBindingButtons == zokxInputConfig::kButtons, "one key code per logical button");
  for (int profile = 0; profile < kKeyBindingProfiles; ++profile) {
    for (int set = 0; set < kKeyBindingSets; ++set) {
      uint16_t codes[kKeyBindingButtons];
      InputBindingCodes(profile, set, codes);
      system->InputConfig().SetKeyBindings(codes, profile, set);
    }
  }
}

bool kxKeyBindingsApplied() {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return false;
  bool any = false;
  for (int profile = 0; profile < kKeyBindingProfiles; ++profile) {
    for (int set = 0; set < kKeyBindingSets; ++set) {
      uint16_t codes[kKeyBindingButtons];
      InputBindingCodes(profile, set, codes);
      const uint16_t* engine = system->InputConfig().GetKeyBindings(profile, set);
      for (int b = 0; b < kKeyBindingButtons; ++b) {
        if (engine[b] != codes[b]) return false;
        any = any || codes[b] != 0;
      }
    }
  }
  return any;
}

void kxInstallInputDevices() {
  if (!platform::input::HasInstalledPadBackend()) {
    g_installedPads = &platform::input::GetSdlPadBackend();
    platform::input::SetPadBackend(g_installedPads);
  }
}

void kxRemoveInputDevices() {
  if (g_installedPads != nullptr && platform::input::HasInstalledPadBackend() &&
      &platform::input::GetPadBackend() == g_installedPads)
    platform::input::SetPadBackend(nullptr);
  g_installedPads = nullptr;
}

bool kxInputDevicesInstalled() { return platform::input::HasInstalledPadBackend(); }
