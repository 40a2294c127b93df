#pragma once
// The game's full-screen movies: the movie table and the functions that
// start, pause, draw and stop one on the engine's movie manager. Every
// function tolerates a missing movie manager.

#include <cstddef>
#include <cstdint>

struct kxMovieEntry {
  const char* name;  // file name without folder and extension
  int32_t reserved;
  int32_t requestMode;  // 1: empty file-request callback and loop 0; else loop -1
  int32_t audioMode;    // 0: audio track 0; 2: track chosen by the sound system's running flag
  int32_t regional;     // 1: the file name gets the region suffix
  const char* displayName;
  float volume;
  int32_t flag;
  int32_t available;  // 1: may be played
  int32_t reserved2;
};

struct kxMovieState {
  int32_t currentId = -1;
  int32_t reserved = 0;
  int32_t callerPause = 0;
  int32_t suspendPause = 0;
};

// What the movie functions read of the application, the engine system, the
// game screen and the middleware sound manager. Installed by the owners at
// start-up; a null hook reads as "not suspended", region 0, no layer and no
// middleware sound manager.
struct kxMovieHooks {
  bool (*isAppSuspended)() = nullptr;
  int32_t (*getRegion)() = nullptr;
  // The flag byte of the game screen's layer with that id, or null.
  uint8_t* (*getGameLayerFlags)(int32_t layerId) = nullptr;
  // False when the middleware sound manager does not exist.
  bool (*getMiddlewareSoundVolumeFactor)(float* factor) = nullptr;
};
void kxSetMovieHooks(const kxMovieHooks& hooks);
const kxMovieHooks& kxGetMovieHooks();

constexpr int32_t kMovieCount = 2;
const kxMovieEntry* kxGetMovieEntry(int32_t id);  // null for an unknown id
// The process-wide movie state.
kxMovieState& kxGetMovieState();
// The third argument of the last PlayMovieFile.
int32_t kxGetLastMoviePlayValue();
// "data/movie/" + name + region suffix when regional + ".usm"; false when it
// does not fit.
bool kxBuildMoviePath(const kxMovieEntry& entry, int32_t region, char* out, size_t size);

int32_t PlayMovieFile(kxMovieState* state, const kxMovieEntry& entry, int32_t value);
int32_t PlayMovie(kxMovieState* state, int32_t id, int32_t value);
void StopMovie(kxMovieState* state);
void AbortMovie(kxMovieState* state);
void RestartMovie(kxMovieState* state);
void UpdateMovie(kxMovieState* state);
void DrawMovie(kxMovieState* state, int32_t a, int32_t b, int32_t c);
void SetMoviePause(kxMovieState* state, int32_t on);
int32_t IsMovieFinished(kxMovieState* state);
int32_t IsMoviePaused(kxMovieState* state);
const char* GetMovieName(kxMovieState* state, int32_t id);
int32_t GetMovieAudioMode(kxMovieState* state, int32_t id);
void SetMovieVolume(float volume);
