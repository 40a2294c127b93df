#include "sound/zokxsoundsys.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "api/zoscapi.h"
#include "file/zokxfileaccess.h"
#include "math/zokxvector.h"
#include "memory/zokxmemory.h"
#include "mixer/zoscoutput.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "os/os.h"
#include "file/zokxfilepathcheck.h"

namespace {

std::atomic<zokxSoundSys*> g_soundSys{nullptr};

// Game coordinates (x, y, z) are the engine's (x, z, -y).
void SoundSysPost(zoscHandle& handle, const zokxVector3& v, bool velocity) {
  if (velocity) {
    handle.SetVelocity(v.x, v.z, -v.y);
  } else {
    handle.SetPosition(v.x, v.z, -v.y);
  }
}

bool SoundSysDead(const zoscHandle* handle) { return handle == nullptr || handle->IsDead(); }

// Commits and waits (1 ms between checks) until the handle is dead. The
// output thread finishes the bank; when it mixes no period for the engine's
// stall time, it will not, and the spin ends.
void SoundSysSpinUntilDead(zoscHandle& handle) {
  const zoscEngineState& engine = zoscEngine();
  uint64_t seen = engine.periods.load(std::memory_order_acquire);
  uint64_t since = os::NowMicroseconds();
  while (!handle.IsDead()) {
    if (zoscUpdate() != kZoscOk) return;
    const uint64_t periods = engine.periods.load(std::memory_order_acquire);
    const uint64_t now = os::NowMicroseconds();
    if (periods != seen) {
      seen = periods;
      since = now;
    } else if (now - since >= uint64_t{engine.shutdownStallMs} * 1000) {
      return;
    }
    os::Sleep(1);
  }
}

// The file layer resolves the path through the mount table.
bool SoundSysReadConfig(const char* path, void** image, int64_t* size) { return zokxReadWholeFile(path, image, size); }

}  // namespace

zokxSoundSys* zokxSoundSys::Get() { return g_soundSys.load(); }

int32_t zokxSoundSys::IsReady() {
  const zokxSoundSys* sys = Get();
  return sys != nullptr ? sys->ready : 0;
}

int32_t zokxSoundSys::Initialize(const char* path) {
  if (Get() != nullptr) return 0;
  auto* sys = ZOKX_NEW zokxSoundSys();
  if (sys == nullptr) return 0;
  g_soundSys.store(sys);
  sys->ready = 0;
  void* image = nullptr;
  int64_t size = 0;
  const char* configPath = path != nullptr ? path : kConfigPath;
  if (!SoundSysReadConfig(configPath, &image, &size) || size <= 0) {
    std::fprintf(stderr, "data: %s: %s; the game runs without sound\n", zokxShownDataPath(configPath),
                 size <= 0 && image != nullptr ? "empty" : "cannot be read");
    zokxDelete(image);
    return 0;
  }
  sys->configImage = image;
  sys->configSize = static_cast<uint32_t>(size);
  sys->ready = 1;
  sys->engineMemory = zokxMemAllocKind4(kEngineMemoryBytes, __FILE__, __LINE__);
  zoscSettings settings;
  settings.memory = sys->engineMemory;
  settings.memorySize = sys->engineMemory != nullptr ? kEngineMemoryBytes : 0;
  settings.fileThreadPriority = -1;
  settings.streamChunkSize = 65536;
  settings.streamBufferCount = 2;
  if (const zoscResult started = zoscInitialize(&settings, nullptr); started != kZoscOk) {
    // Without an audio device the engine does not start: the line names
    // the device, and the configuration is not the engine's to read.
    const char* device = zoscOutputGetDeviceError();
    if (device[0] != '\0')
      std::fprintf(stderr, "audio: %s; the game runs without sound\n", device);
    else
      std::fprintf(stderr, "audio: the sound engine cannot start (0x%08x); the game runs without sound\n",
                   static_cast<unsigned>(started));
    sys->ready = 0;
  } else if (const zoscResult loaded = zoscLoadConfig(sys->configImage, sys->configSize, nullptr); loaded != kZoscOk) {
    // The audio failure the game reports next is this file's.
    std::fprintf(stderr, "data: %s: not a sound configuration the engine reads (0x%08x); the game runs without sound\n",
                 zokxShownDataPath(configPath), static_cast<unsigned>(loaded));
    sys->ready = 0;
  }
  uint32_t channels = 0;
  zoscGetChannelCount(&channels);
  sys->stereo = channels <= 2 ? 1 : 0;
  zoscSetSpeakerMode(sys->stereo != 0 ? 1 : 0);
  for (zoscHandle& emitter : sys->fixedEmitters) zoscCreatePlayer(&emitter);
  for (zoscHandle& emitter : sys->rotatingEmitters) zoscCreatePlayer(&emitter);
  sys->rotatingIndex = 0;
  zoscSetCoordinateSystem(0);
  return 1;
}

void zokxSoundSys::Update() { zoscUpdate(); }

zoscResult zokxSoundSys::Shutdown() {
  zokxSoundSys* sys = Get();
  if (sys == nullptr) return zoscShutdown();
  SoundSysSpinUntilDead(sys->bankKind0);
  SoundSysSpinUntilDead(sys->banksKind3[0]);
  for (zoscHandle& emitter : sys->fixedEmitters) emitter.Release();
  for (zoscHandle& emitter : sys->rotatingEmitters) emitter.Release();
  zoscUpdate();
  return zoscShutdown();
}

void zokxSoundSys::Destroy() {
  zokxSoundSys* sys = Get();
  if (sys == nullptr) return;
  auto resetBackwards = [](zoscHandle* handles, int count) {
    for (int i = count - 1; i >= 0; --i) handles[i].Reset();
  };
  resetBackwards(sys->buses, kBusSlots);
  resetBackwards(sys->rotatingEmitters, kRotatingEmitters);
  resetBackwards(sys->fixedEmitters, kFixedEmitters);
  resetBackwards(sys->banksKind3, kKind3Banks);
  resetBackwards(sys->banksKind1, kKind1Banks);
  resetBackwards(sys->banksKind2, kKind2Banks);
  sys->bankKind0.Reset();
  sys->listener.Reset();
  g_soundSys.store(nullptr);
  // The engine is shut down: neither its memory nor the configuration it
  // pointed into is read any more.
  zokxDelete(sys->engineMemory);
  zokxDelete(sys->configImage);
  zokxDestroy(sys);
}

zoscHandle* zokxSoundSys::GetBankHandle(int32_t kind, int32_t slot) {
  zokxSoundSys* sys = Get();
  if (sys == nullptr || slot < 0) return nullptr;
  switch (kind) {
    case 0: return slot == 0 ? &sys->bankKind0 : nullptr;
    case 1: return slot < kKind1Banks ? &sys->banksKind1[slot] : nullptr;
    case 2: return slot < kKind2Banks ? &sys->banksKind2[slot] : nullptr;
    case 3: return slot < kKind3Banks ? &sys->banksKind3[slot] : nullptr;
    default: return nullptr;
  }
}

zoscResult zokxSoundSys::LoadBank(const void* data, uint32_t size, zoscHandle* bank) {
  if (data == nullptr) return kZoscOk;
  return zoscLoadBank(data, size, bank);
}

void zokxSoundSys::UnloadBank(zoscHandle* bank) {
  if (bank != nullptr) bank->Release();
}

bool zokxSoundSys::IsBankReleased(zoscHandle* bank) {
  if (bank == nullptr) return false;
  bank->Stop(0);
  return bank->IsDead();
}

bool zokxSoundSys::HasBank(const char* name) { return zoscIsBankLoaded(name); }

int32_t zokxSoundSys::Play(const zokxSoundPlayRequest& request, zoscHandle* voice) {
  if (SoundSysDead(request.bank)) return -1;
  const zoscResult played = request.bank->Play(static_cast<uint32_t>(request.cue), voice);
  if (voice != nullptr) {
    voice->SetVolumeDb(zoscDecibel(request.volume), 0);
    voice->SetPitch(static_cast<float>(request.pitch));
    voice->SetPan(request.pan);
  }
  return played == kZoscOk ? 1 : -1;
}

int32_t zokxSoundSys::Play3D(const zokxSoundPlayRequest& request, const zokxVector3& position,
                             const zokxVector3& velocity, zoscHandle* voice) {
  zokxSoundSys* sys = Get();
  if (sys == nullptr || SoundSysDead(request.bank)) return -1;
  const int32_t bankId = request.bank->GetId();
  const auto cue = static_cast<uint32_t>(request.cue);
  zoscResult played = kZoscOk;
  // Fixed emitters beyond the sixteen (support voices) take the next
  // rotating emitter.
  if (request.emitter < 0 || request.emitter >= kFixedEmitters) {
    zoscHandle& emitter = sys->rotatingEmitters[sys->rotatingIndex];
    SoundSysPost(emitter, position, false);
    played = emitter.Play3D(bankId, cue, voice);
    sys->rotatingIndex = (sys->rotatingIndex + 1) % kRotatingEmitters;
  } else {
    zoscHandle& emitter = sys->fixedEmitters[request.emitter];
    SoundSysPost(emitter, position, false);
    SoundSysPost(emitter, velocity, true);
    played = emitter.Play3D(bankId, cue, voice);
    if (voice != nullptr) voice->SetVolumeDb(zoscDecibel(request.volume), 0);
  }
  if (voice != nullptr) voice->SetPitch(static_cast<float>(request.pitch));
  return played == kZoscOk ? 1 : -1;
}

zoscResult zokxSoundSys::StopVoice(zoscHandle* voice, int32_t frames) {
  if (SoundSysDead(voice)) return static_cast<zoscResult>(-1);
  return voice->KeyOff(FramesToMs(frames), 0);
}

bool zokxSoundSys::IsVoiceFinished(zoscHandle* voice) { return voice != nullptr && voice->HasEnded(); }

void zokxSoundSys::PauseVoice(zoscHandle* voice) {
  if (!SoundSysDead(voice)) voice->SetPaused(true);
}

void zokxSoundSys::ResumeVoice(zoscHandle* voice) {
  if (!SoundSysDead(voice)) voice->SetPaused(false);
}

void zokxSoundSys::PauseAll() {
  zokxSoundSys* sys = Get();
  zoscSetPause(true);
  if (sys != nullptr) ++sys->pauseCount;
}

void zokxSoundSys::ResumeAll() {
  zokxSoundSys* sys = Get();
  if (sys == nullptr) return;
  --sys->pauseCount;
  if (sys->pauseCount <= 0) {
    zoscSetPause(false);
    sys->pauseCount = 0;
  }
}

zoscResult zokxSoundSys::KeyOffAll() {
  // The client checks first (0x80000002, 0x80000003): nothing is posted
  // outside a run.
  uint32_t channels = 0;
  if (const zoscResult state = zoscGetChannelCount(&channels); state != kZoscOk) return state;
  return zoscReleaseAll(0);
}

void zokxSoundSys::KeyOffBank(int32_t kind, int32_t slot) {
  zoscHandle* bank = GetBankHandle(kind, slot);
  if (!SoundSysDead(bank)) bank->KeyOff(500, 0);
}

void zokxSoundSys::SetListener(const zokxVector3& position, const zokxVector3& /*ignored*/, const zokxVector3& target,
                               const zokxVector3& up) {
  zokxSoundSys* sys = Get();
  if (sys == nullptr || zoscGetListener(&sys->listener) != kZoscOk) return;
  sys->listener.SetPosition(position.x, position.z, -position.y);
  sys->listener.SetTarget(target.x, target.z, -target.y);
  sys->listener.SetUp(up.x, up.z, -up.y);
}

void zokxSoundSys::SetSeVolume(float volume) {
  zokxSoundSys* sys = Get();
  if (sys == nullptr) return;
  sys->seVolume = std::clamp(volume, 0.0f, 1.0f);
  zoscHandle master;
  zoscHandle group;
  zoscGetMasterBus(&master);
  zoscGetGroup("BUS02_SE", &group);
  const float db = zoscDecibel(sys->seVolume);
  group.SetVolumeDb(db, 0);
  master.SetPostGain(db);
  group.Reset();
  master.Reset();
}

void zokxSoundSys::SetBusVolume(int32_t index, float gain) {
  zokxSoundSys* sys = Get();
  if (sys == nullptr || index < 0 || index >= kBusSlots) return;
  sys->buses[index].SetVolumeDb(zoscDecibel(gain), 0);
}

void zokxSoundSys::BindBus(int32_t index, const char* name) {
  zokxSoundSys* sys = Get();
  if (sys == nullptr || index < 0 || index >= kBusSlots || name == nullptr) return;
  zoscGetGroup(name, &sys->buses[index]);
}

void zokxSoundSys::SetDistanceFactor(float factor) { zoscSetDistanceFactor(factor); }

int32_t zokxSoundSys::ResetHandle(zoscHandle* handle) {
  if (handle != nullptr) handle->Reset();
  return -1;
}
