#pragma once
// Speaking-line calls: show a speaking line (a subtitle with its voice) and
// stop voices on the three music players. Every call does nothing and
// returns 0 while the speaking-line manager does not exist.

#include <cstdint>

// What the calls read of the game: the frame rate and the duel fighters'
// lip-sync tracks. Installed by the game state; null hooks give 60 frames per
// second and no fighters.
struct kxSpeakingLineHooks {
  int32_t (*getFrameRate)() = nullptr;
  // Stops and deletes the first lip-sync track of the duel fighter on `side`
  // (0 or 1), when there is one.
  void (*stopDuelLipSync)(int32_t side) = nullptr;
};
void kxSetSpeakingLineHooks(const kxSpeakingLineHooks& hooks);

int32_t PlaySpeakingLine(const char* textId, int32_t style, int32_t playerPlusOne, int32_t kind, float displayTime,
                         float x, float y, int32_t extra);
int32_t PlaySpeakingLineAuto(const char* textId, int32_t player, float displayTime);
void StopSpeakingLines();
void StopSpeakingVoice(int32_t player);
int32_t IsSpeakingLineIdle();
int32_t IsSpeakingVoiceFree(int32_t player);
int32_t IsSpeakingVoicePlaying(int32_t player);
