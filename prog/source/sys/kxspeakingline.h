#pragma once
// Speaking-line calls of the shell: play a speaking line (a subtitle with
// its voice) through the speaking-line manager, stop it and the voices of
// the three music players, and ask whether a line or a voice is running.
// Every call does nothing and returns 0 while the manager does not exist.

#include <cstdint>

// The manager's Speak: kind 0 subtitle and voice, 1 voice only, 2 subtitle
// only, on voice slot `slot` (a fighter's side + 1), the subtitle held for
// `holdFrames` frames (negative: as long as the voice).
int32_t PlaySpeakingLine(const char* textId, int32_t display, int32_t slot, int32_t kind, float holdFrames, float x,
                         float y);
// A fighter's line for `player` (side 0 or 1): with a display time, the
// subtitle alone for that many frames; without one, subtitle and voice held
// for the voice cue's length plus 0.4 seconds.
int32_t PlaySpeakingLineAuto(const char* textId, int32_t player, float displayTime);
// Stops the line and the voices of the three slots.
void StopSpeakingLines();
void StopSpeakingVoice(int32_t slot);
int32_t IsSpeakingLineIdle();
// 1 when slot 0-2 plays no voice (or for slots above 2).
int32_t IsSpeakingVoiceFree(int32_t slot);
int32_t IsSpeakingVoicePlaying(int32_t slot);
