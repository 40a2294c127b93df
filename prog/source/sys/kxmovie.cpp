#include "sys/kxmovie.h"

#include <cstdio>

#include "middleware/mwfs.h"
#include "movie/zokxcrisofdec2manager.h"
#include "sound/kxsndsys.h"

namespace {

const kxMovieEntry kMovies[kMovieCount] = {
    {"opening", 0, 0, 0, 0, "\xe3\x82\xaa\xe3\x83\xbc\xe3\x83\x97\xe3\x83\x8b\xe3\x83\xb3\xe3\x82\xb0", 0.7f, 1, 1, 0},
    {"staffroll", 0, 0, 0, 0, "\xe3\x82\xb9\xe3\x82\xbf\xe3\x83\x83\xe3\x83\x95\xe3\x83\xad\xe3\x83\xbc\xe3\x83\xab",
     0.7f, 1, 1, 0},
};

// Layers of the game screen switched off while a movie plays.
constexpr int32_t kMovieLayers[3] = {4, 5, 6};

kxMovieHooks g_hooks;
kxMovieState g_state;
int32_t g_lastPlayValue = 0;
uint8_t g_savedLayerFlags[3] = {};
bool g_layersOff = false;

void EmptyFileRequest(void*, const char**, mwfs::Binder**) {}

// Saves each layer's flag byte and sets its bit 0. Switching off again while
// off keeps the bytes saved first, so that restoring gives the originals.
void SwitchLayersOff() {
  if (g_hooks.getGameLayerFlags == nullptr || g_layersOff) return;
  for (int i = 0; i < 3; ++i) {
    if (uint8_t* flags = g_hooks.getGameLayerFlags(kMovieLayers[i])) {
      g_savedLayerFlags[i] = *flags;
      *flags |= 1;
    }
  }
  g_layersOff = true;
}

void RestoreLayers() {
  if (g_hooks.getGameLayerFlags == nullptr || !g_layersOff) return;
  for (int i = 0; i < 3; ++i) {
    if (uint8_t* flags = g_hooks.getGameLayerFlags(kMovieLayers[i])) *flags = g_savedLayerFlags[i];
  }
  g_layersOff = false;
}

void ApplyPause(kxMovieState* state) {
  if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) {
    m->SetPause(state->callerPause != 0 || state->suspendPause != 0);
  }
}

}  // namespace

const kxMovieHooks& kxGetMovieHooks() { return g_hooks; }

void kxSetMovieHooks(const kxMovieHooks& hooks) {
  g_hooks = hooks;
  g_layersOff = false;
}

const kxMovieEntry* kxGetMovieEntry(int32_t id) { return id >= 0 && id < kMovieCount ? &kMovies[id] : nullptr; }
kxMovieState& kxGetMovieState() { return g_state; }
int32_t kxGetLastMoviePlayValue() { return g_lastPlayValue; }

bool kxBuildMoviePath(const kxMovieEntry& entry, int32_t region, char* out, size_t size) {
  const char* suffix = "";
  if (entry.regional == 1) {
    if (region == 0) suffix = "_JP";
    if (region == 1) suffix = "_US";
    if (region == 2) suffix = "_EU";
  }
  const int n = std::snprintf(out, size, "data/movie/%s%s.usm", entry.name, suffix);
  return n >= 0 && static_cast<size_t>(n) < size;
}

void SetMovieVolume(float volume) {
  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  if (m == nullptr) return;
  if (kxSndSys* snd = kxSndSys::GetInstance()) volume *= snd->GetVolumeFactor();
  float factor = 1.0f;
  if (g_hooks.getMiddlewareSoundVolumeFactor != nullptr && g_hooks.getMiddlewareSoundVolumeFactor(&factor)) {
    volume *= factor;
  }
  m->SetVolume(volume);
}

int32_t PlayMovieFile(kxMovieState* state, const kxMovieEntry& entry, int32_t value) {
  if (entry.available != 1) return 0;
  g_lastPlayValue = value;
  char path[256];
  const int32_t region = g_hooks.getRegion != nullptr ? g_hooks.getRegion() : 0;
  const bool pathFits = kxBuildMoviePath(entry, region, path, sizeof(path));

  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  if (m != nullptr && m->GetWork() != nullptr && pathFits) {
    m->Prepare();
    SetMovieVolume(entry.volume);
    if (entry.audioMode == 0) {
      m->SetAudioTrack(0);
    } else if (entry.audioMode == 2) {
      kxSndSys* snd = kxSndSys::GetInstance();
      const int32_t running = snd != nullptr ? snd->GetRunningFlag() : 0;
      if (running == 0) m->SetAudioTrack(1);
      if (running == 1) m->SetAudioTrack(0);
    }
    // Every movie plays once.
    if (entry.requestMode == 1) m->SetDataRequestCallback(&EmptyFileRequest, nullptr);
    SwitchLayersOff();
    // A data folder played loose (no archive holds the movie) has it as a
    // file of the folder, as every other file of the game.
    mwfs::Binder* binder = m->GetBinder();
    if (mwfs::GetFileSize(binder, path) < 0 && mwfs::GetFileSize(nullptr, path) >= 0) binder = nullptr;
    m->Start(binder, path);
  }
  if (kxSndSys* snd = kxSndSys::GetInstance()) snd->StopMainBgm();
  state->currentId = -1;
  state->callerPause = 0;
  state->suspendPause = 0;
  return 1;
}

int32_t PlayMovie(kxMovieState* state, int32_t id, int32_t value) {
  const kxMovieEntry* entry = kxGetMovieEntry(id);
  if (entry == nullptr) return 0;
  const int32_t result = PlayMovieFile(state, *entry, value);
  if (result != 0) state->currentId = id;
  return result;
}

void StopMovie(kxMovieState* state) {
  if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) {
    RestoreLayers();
    m->Stop();
  }
  state->currentId = -1;
}

void AbortMovie(kxMovieState* state) {
  if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) m->Stop();
  state->currentId = -1;
}

void RestartMovie(kxMovieState* state) {
  state->callerPause = 0;
  state->suspendPause = 0;
  if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) {
    SwitchLayersOff();
    m->Restart();
  }
}

void UpdateMovie(kxMovieState* state) {
  const int32_t suspended = g_hooks.isAppSuspended != nullptr && g_hooks.isAppSuspended() ? 1 : 0;
  if (suspended != state->suspendPause) {
    state->suspendPause = suspended;
    ApplyPause(state);
  }
  if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) m->Update();
}

void DrawMovie(kxMovieState*, int32_t, int32_t, int32_t) {
  if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) m->Draw();
}

void SetMoviePause(kxMovieState* state, int32_t on) {
  state->callerPause = on;
  ApplyPause(state);
}

int32_t IsMovieFinished(kxMovieState*) {
  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  return m != nullptr && m->IsStopped() ? 1 : 0;
}

int32_t IsMoviePaused(kxMovieState*) {
  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  return m != nullptr && m->IsPaused() ? 1 : 0;
}

const char* GetMovieName(kxMovieState*, int32_t id) {
  const kxMovieEntry* entry = kxGetMovieEntry(id);
  return entry != nullptr ? entry->name : nullptr;
}

int32_t GetMovieAudioMode(kxMovieState*, int32_t id) {
  const kxMovieEntry* entry = kxGetMovieEntry(id);
  return entry != nullptr ? entry->audioMode : 0;
}
