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
// A cue of the common music sheet on a music player, and that player's
// stop (nothing without the game's sound system).
void kxDemoPlayMusic(int32_t cue, int32_t player);
void kxDemoStopMusicPlayer(int32_t player);
// Spoken lines through the speaking-line manager (nothing, 0 or idle
// without one): a line of a text id on voice slot 1 in display mode
// `kind`, the stop of the line and of the voices, and whether none plays.
int32_t kxDemoPlaySpeakingLine(const char* textId, int32_t kind);
void kxDemoStopSpeakingLines();
int32_t kxDemoIsSpeakingLineIdle();

// The movie control the cutscene's movie track drives. The shell installs
// its movie functions at start-up; while none are installed nothing plays.
struct kxDemoMovieCalls {
  // Starts "data/movie/" + name + ".usm" (no region suffix).
  void (*play)(const char* name) = nullptr;
  void (*stop)() = nullptr;    // stops and gives the hidden layers back
  void (*halt)() = nullptr;    // stops the player only
  void (*resume)() = nullptr;  // starts the player again
  void (*pause)(int32_t on) = nullptr;
  void (*update)() = nullptr;
  void (*draw)() = nullptr;
};
void kxDemoSetMovieCalls(const kxDemoMovieCalls* calls);  // null removes them
const kxDemoMovieCalls& kxDemoGetMovieCalls();
