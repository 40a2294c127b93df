#pragma once
// The engine library's front of the in-house sound engine: it starts the
// engine with its own memory and the game's configuration file, owns every
// handle the game plays through (bank slots, positional emitters, the
// listener, named groups used as volume buses) and offers the game's sound
// system a few operations in game terms. Positions and velocities go to the
// engine as (x, z, -y); fades are counted in 30-Hz frames. Main thread only.

#include <cstdint>

#include "api/zoschandle.h"
#include "core/zoscresult.h"

struct zokxVector3;

// What the game asks to play: the bank's handle, its slot (not read here),
// an emitter (negative: the next rotating one; 0-15 a fixed one), the cue,
// the volume as a linear gain, the pan and the pitch.
struct zokxSoundPlayRequest {
  zoscHandle* bank = nullptr;
  int32_t bankSlot = 0;
  int32_t emitter = -1;
  int32_t cue = 0;
  float volume = 1.0f;
  float pan = 0.0f;
  int32_t pitch = 0;
};

class zokxSoundSys {
 public:
  static constexpr const char* kConfigPath = "disc:data/sound/PC/config.zos3conf";
  static constexpr uint32_t kEngineMemoryBytes = 4194304;
  static constexpr int kFixedEmitters = 16;
  static constexpr int kRotatingEmitters = 128;
  static constexpr int kBusSlots = 10;
  static constexpr int kKind1Banks = 7;
  static constexpr int kKind2Banks = 16;
  static constexpr int kKind3Banks = 12;

  // Null before Initialize and after Destroy.
  static zokxSoundSys* Get();
  // 1 when the object was made; 0 when it exists already or the
  // configuration (the given path, else kConfigPath) could not be read
  // (the object then exists but the engine did not start).
  static int32_t Initialize(const char* path = nullptr);
  // Commits the frame's commands (the engine library's end of frame).
  static void Update();
  // Spins until the released banks are gone, releases the emitters and
  // shuts the engine down; the engine's answer.
  static zoscResult Shutdown();
  // After Shutdown: resets every handle and frees the object, so that a
  // later Initialize starts again.
  static void Destroy();
  // 1 when the configuration was read and the engine started and loaded it.
  static int32_t IsReady();

  // The handle of a bank slot: kind 0 (slot 0), 1 (0-6), 2 (0-15), 3 (0-11);
  // null for any other.
  static zoscHandle* GetBankHandle(int32_t kind, int32_t slot);
  static zoscResult LoadBank(const void* data, uint32_t size, zoscHandle* bank);
  static void UnloadBank(zoscHandle* bank);
  static bool IsBankReleased(zoscHandle* bank);
  static bool HasBank(const char* name);
  // 1 when the engine took the play, else -1.
  static int32_t Play(const zokxSoundPlayRequest& request, zoscHandle* voice);
  static int32_t Play3D(const zokxSoundPlayRequest& request, const zokxVector3& position, const zokxVector3& velocity,
                        zoscHandle* voice);
  // -1 for a dead handle, else the key-off's answer.
  static zoscResult StopVoice(zoscHandle* voice, int32_t frames);
  static bool IsVoiceFinished(zoscHandle* voice);
  static void PauseVoice(zoscHandle* voice);
  static void ResumeVoice(zoscHandle* voice);
  static void PauseAll();
  static void ResumeAll();
  static zoscResult KeyOffAll();
  static void KeyOffBank(int32_t kind, int32_t slot);
  static void SetListener(const zokxVector3& position, const zokxVector3& ignored, const zokxVector3& target,
                          const zokxVector3& up);
  static void SetSeVolume(float volume);
  static void SetBusVolume(int32_t index, float gain);
  static void BindBus(int32_t index, const char* name);
  static void SetDistanceFactor(float factor);
  static int32_t ResetHandle(zoscHandle* handle);

  // Frames of 30 Hz as milliseconds.
  static uint32_t FramesToMs(int32_t frames) { return frames > 0 ? static_cast<uint32_t>(frames) * 1000 / 30 : 0; }

  void* configImage = nullptr;
  float seVolume = 1.0f;
  int32_t stereo = 0;
  int32_t pauseCount = 0;
  zoscHandle listener;
  int32_t ready = 0;
  zoscHandle bankKind0;
  zoscHandle banksKind2[kKind2Banks];
  zoscHandle banksKind1[kKind1Banks];
  zoscHandle banksKind3[kKind3Banks];
  zoscHandle fixedEmitters[kFixedEmitters];
  zoscHandle rotatingEmitters[kRotatingEmitters];
  int32_t rotatingIndex = 0;
  zoscHandle buses[kBusSlots];
  // The engine's memory block (kept while the engine may run).
  void* engineMemory = nullptr;
  uint32_t configSize = 0;
};
