// The middleware sound manager: the engine's one object over the middleware
// sound kit (platform/middleware/sound.h). The sound front end creates it,
// loads the ACF and cue sheets through it and plays music and voices on its
// players; this file holds its set-up, its teardown, the DSP bus setting
// switch and the background-music cue query.
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"

namespace mwsound {
struct VoicePool;
struct Player;
struct Decrypter;
struct CueSheet;
}  // namespace mwsound

struct zokxVoiceCueSheet {
  mwsound::CueSheet* sheet = nullptr;
  int32_t state = -1;  // -1 while nothing is loaded in the entry
  int32_t reserved = 0;
};

class zokxCriAdx2Manager : public zokxStlAllocator {
 public:
  static constexpr int32_t kBgmPlayerCount = 3;
  static constexpr int32_t kRampCount = 3;
  static constexpr int32_t kDspBusSettingNameSize = 64;

  // Fields of the set-up; the kit objects are made by InitializeSoundManager.
  zokxCriAdx2Manager(uint64_t audioKey);
  // Takes down everything the set-up built, in a fixed order, and finalises
  // the kit library. Run by ShutdownSoundManager with the manager's heap
  // current.
  ~zokxCriAdx2Manager() override;
  zokxCriAdx2Manager(const zokxCriAdx2Manager&) = delete;
  zokxCriAdx2Manager& operator=(const zokxCriAdx2Manager&) = delete;

  // Switches the DSP bus setting by name. The same name again does nothing.
  // With a work area the caller owns it; without one the kit allocates it
  // with `heapId` current. Names are cut to 63 characters.
  void AttachDspBusSetting(const char* name, void* work, int32_t workSize, int32_t heapId);
  // Detaches the setting when one is attached and frees `work` (a caller's
  // work area) with zokxDelete; the name becomes "NONE".
  void DetachDspBusSetting(void* work);
  // True when the cue is the one a background-music player was last started
  // with (and not stopped since). The kit is not asked.
  bool IsBgmCuePlaying(int32_t cueId) const;
  void AllocateVoiceCueSheets(int32_t count);
  void UnloadAcf();

  mwsound::VoicePool* voicePool = nullptr;
  int32_t dbasId = -1;
  mwsound::Player* bgmPlayers[kBgmPlayerCount] = {};
  mwsound::Player* voicePlayer = nullptr;
  zokxVoiceCueSheet* voiceCueSheets = nullptr;
  int32_t voiceCueSheetCount = 0;
  mwsound::Player* systemPlayer = nullptr;
  int32_t bgmCueIds[kBgmPlayerCount] = {-1, -1, -1};
  int32_t dspBusSettingKitWork = 0;
  char dspBusSettingName[kDspBusSettingNameSize] = "NONE";
  int32_t acfRegistered = 0;
  mwsound::Decrypter* decrypter = nullptr;
  float rampValue[kRampCount] = {};
  float rampStep[kRampCount] = {};
  int32_t rampActive[kRampCount] = {};
  int32_t rampControlId[kRampCount] = {-1, -1, -1};
  mwsound::Player** rampPlayer[kRampCount] = {};
  float volumeFactors[kBgmPlayerCount + 2] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  uint64_t audioKey = 0;
};

// The process's manager, null when there is none.
zokxCriAdx2Manager* zokxGetSoundManager();
// Creates the manager in the current heap and sets up the kit through it:
// error callback and memory hooks, library, streaming buffer, decrypter
// (with a non-zero key), voice pool (8 voices, 2 channels, 48,000 Hz), the
// three background-music players, the voice player and the system player.
// Nothing when a manager exists.
void InitializeSoundManager(uint64_t audioKey);
// Deletes the manager with its own heap current and clears the singleton;
// nothing when there is none.
void ShutdownSoundManager();
