#pragma once
// The sound calls of the cutscene player, in one place: each forwards to
// the sound system's operation of that name, or does nothing where the
// sound system has none yet.

#include <cstdint>

// The cutscene's pause of all sound and its resume.
void kxDemoPauseAllSound();
void kxDemoResumeAllSound();
// Music players 1 and 2 and the voice player stop.
void kxDemoStopAllMusicAndVoices();
// One of the sound event manager's events goes (the sound system has no
// sound events yet: nothing).
void kxDemoDeleteSoundEvent(int32_t index);
// The in-house engine's sounds of the battle and stage banks stop.
void kxDemoStopEngineGroups();
// The cutscene voice sheets of slots 9 and 10 are released.
void kxDemoReleaseDemoVoiceBanks();
// A demo is about to play (nothing is prepared yet).
void kxDemoPrepareDemoSound(const char* name);
