#pragma once
// The speaking-line display the fighters' caption events use. The game's
// speaking-line manager lives in the shell, above the battle code; its
// start-up installs these (kxInstallSpeakingLineHooks). Until then the
// caption events show nothing.

#include <cstdint>

struct kxPlayerCaptionHooks {
  // A line on voice slot `slot` (the fighter's side + 1): kind 0 subtitle
  // and voice, the subtitle held `holdFrames` frames.
  int32_t (*play)(const char* textId, int32_t display, int32_t slot, int32_t kind, float holdFrames, float x,
                  float y) = nullptr;
  // A fighter's line for side `player`, shown `displayTime` frames.
  int32_t (*playAuto)(const char* textId, int32_t player, float displayTime) = nullptr;
  // The round poses and the taunt: whether no line runs (0 while the hook
  // or the manager is missing), stop every line and voice, stop the voice of
  // one slot, whether a slot's voice plays.
  int32_t (*idle)() = nullptr;
  void (*stopAll)() = nullptr;
  void (*stopVoice)(int32_t slot) = nullptr;
  int32_t (*voicePlaying)(int32_t slot) = nullptr;
};

// Copies the table; null restores the empty one.
void kxSetPlayerCaptionHooks(const kxPlayerCaptionHooks* hooks);
const kxPlayerCaptionHooks& kxGetPlayerCaptionHooks();
