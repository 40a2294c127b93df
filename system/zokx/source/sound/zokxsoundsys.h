#pragma once
// The engine's sound system as far as the application checks it at start-up:
// whether it exists and whether its audio output started. The in-house sound
// engine creates and installs it; until then there is none.

#include <cstdint>

class zokxSoundSys {
 public:
  // Null when the sound system was never created (counts as not started).
  static zokxSoundSys* Get();
  static void SetInstance(zokxSoundSys* instance);

  int32_t outputStarted = 0;
};
