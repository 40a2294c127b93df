// The middleware sound manager: the engine's one object over the middleware
// sound kit (platform/middleware/sound.h). Music, the kit's voice sheets and
// system sounds play through it: it registers the ACF, loads cue sheets,
// owns five players (three music players, the voice player, the system
// player), starts cues by id or name with a fade time and a volume from the
// sound system's factors, runs music volume fades and AISAC ramps, and steps
// the kit once per frame (installed as the end of frame's sound manager
// update). Main thread only.
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"

namespace mwsound {
struct VoicePool;
struct Player;
struct Decrypter;
struct CueSheet;
}  // namespace mwsound

// A voice sheet slot: its cue sheet and cue count (-1: not loaded).
struct zokxVoiceCueSheet {
  mwsound::CueSheet* sheet = nullptr;
  int32_t state = -1;
  int32_t reserved = 0;
};

// A music player's volume fade: direction -1 none, 0 up, 1 down.
struct zokxMusicFade {
  int16_t direction = -1;
  float current = 0.0f;
  float target = 0.0f;
  float step = 0.0f;
};

class zokxCriAdx2Manager : public zokxStlAllocator {
 public:
  static constexpr int32_t kBgmPlayerCount = 3;
  static constexpr int32_t kRampCount = 3;
  static constexpr int32_t kDspBusSettingNameSize = 64;
  // Cue sheet kinds: the common sheet on the music players, the voice
  // sheets on the voice player, the system sheet on the system player.
  enum SheetKind : int32_t { kCommonSheet = 0, kVoiceSheet = 1, kSystemSheet = 2 };
  static constexpr int32_t kDefaultMusicFadeMs = 1000;
  static constexpr int32_t kDefaultVoiceFadeMs = 500;

  explicit zokxCriAdx2Manager(uint64_t audioKey);
  // Takes down everything the set-up built, in a fixed order, and finalises
  // the kit library. Run by Destroy with the manager's heap current.
  ~zokxCriAdx2Manager() override;
  zokxCriAdx2Manager(const zokxCriAdx2Manager&) = delete;
  zokxCriAdx2Manager& operator=(const zokxCriAdx2Manager&) = delete;

  // Creates the manager in the current heap and sets up the kit through it
  // (nothing when one exists); the kit renders into the sound engine's
  // output device when the engine runs on one.
  static void Create(uint64_t audioKey);
  // Deletes the manager with its own heap current; nothing without one.
  static void Destroy();
  static zokxCriAdx2Manager* Get();
  // The end of frame's step of the running manager.
  static void UpdateInstance();

  // Switches the DSP bus setting by name. The same name again does nothing.
  // With a work area the caller owns it; without one the kit allocates it
  // with `heapId` current. Names are cut to 63 characters.
  void AttachBusSetting(const char* name, void* work, int32_t workSize, int32_t heapId);
  // Detaches the setting when one is attached and frees `work` (a caller's
  // work area) with zokxDelete; the name becomes "NONE".
  void DetachBusSetting(void* work);
  // True when a music player's current cue id is `cueId`.
  bool IsCuePlaying(int32_t cueId) const;
  void SetVoiceSheetCount(int32_t count);
  // "disc:data/sound/PC/" + name, registered with the kit; false when the
  // file is missing or the kit refuses it.
  bool LoadAcf(const char* fileName);
  void UnregisterAcf();
  // Loads a cue sheet file ("disc:data/sound/PC/" + name, "JP/" between for
  // the voice sheets) as the common sheet, a voice sheet slot or the system
  // sheet; the wave bank of the kit's own format lives inside the sheet.
  bool LoadCueSheet(int32_t kind, const char* sheetName, const char* waveBankName, int32_t slot);
  // The same from an image in memory.
  bool LoadCueSheetData(int32_t kind, const char* sheetName, const void* data, uint32_t size, int32_t slot);
  void ReleaseCueSheet(int32_t kind, int32_t slot);
  void StopAndReleaseAll();

  // The kit's playback id, 0 when nothing started. fadeMs -1: the default
  // (1000 ms on a music player, 500 on the voice player).
  uint32_t PlayCue(int32_t cue, int32_t player, int32_t kind, int32_t slot, float gain, int32_t fadeMs);
  uint32_t PlayCueByName(const char* cueName, int32_t player, int32_t kind, int32_t slot, float gain, int32_t fadeMs);
  // A music player (kind 0; its cue id becomes -1), the voice player (1) or
  // the system player (2): with the release, or at once.
  void Stop(int32_t kind, int32_t player);
  void StopNow(int32_t kind, int32_t player);
  void StopPlayback(uint32_t playback);
  void PausePlayback(uint32_t playback, int32_t pause);
  // 1 preparing and 2 playing count as playing.
  int32_t GetPlaybackStatus(uint32_t playback) const;
  int64_t GetPlaybackTime(uint32_t playback) const;
  // -1 for bad arguments.
  int32_t GetPlayerStatus(int32_t kind, int32_t player) const;
  void Pause(int32_t kind, int32_t pause);
  void PauseAll(int32_t pause);
  bool HasCue(int32_t kind, const char* cueName, int32_t slot) const;
  const char* GetCueName(int32_t kind, int32_t cue, int32_t slot) const;
  // Milliseconds; -1 for a bad kind or slot, 0 without a sheet.
  int32_t GetCueLength(int32_t kind, int32_t cue, int32_t slot) const;

  // Volume = music factor x master factor x gain, applied at once and kept
  // as the player's current volume.
  void SetMusicVolume(float gain, int32_t player);
  // Volume = voice factor x master factor x gain; kept clamped to 0-1.
  void SetVoiceVolume(float gain);
  // 1 fading down, 0 fading up, -1 for frames <= 0 or a player above 2.
  int32_t FadeMusic(float gain, int32_t frames, int32_t player);
  void CancelFade(int32_t player);
  void SetMusicAisac(int32_t control, int32_t player);
  void StartAisacRamp(int32_t control, float from, float to, int32_t frames, int32_t player, int32_t ramp);
  // -1 while the ramp is not active.
  float GetAisacValue(int32_t ramp) const;
  // The frame's step: AISAC ramps, music fades.
  void Update();

  mwsound::Player* MusicPlayer(int32_t player) const {
    return player >= 0 && player < kBgmPlayerCount ? bgmPlayers[player] : nullptr;
  }

  mwsound::VoicePool* voicePool = nullptr;
  int32_t dbasId = -1;
  mwsound::Player* bgmPlayers[kBgmPlayerCount] = {};
  mwsound::CueSheet* commonSheet = nullptr;
  mwsound::Player* voicePlayer = nullptr;
  zokxVoiceCueSheet* voiceCueSheets = nullptr;
  int32_t voiceCueSheetCount = 0;
  mwsound::Player* systemPlayer = nullptr;
  mwsound::CueSheet* systemSheet = nullptr;
  int32_t commonCueCount = 0;
  int32_t systemCueCount = 0;
  int32_t bgmCueIds[kBgmPlayerCount] = {-1, -1, -1};
  int32_t voiceLanguage = -1;
  float voiceVolume = 0.0f;
  float masterFactor = 1.0f;
  float musicFactor = 1.0f;
  float voiceFactor = 1.0f;
  float fourthFactor = 1.0f;
  int32_t dspBusSettingKitWork = 0;
  char dspBusSettingName[kDspBusSettingNameSize] = "NONE";
  int32_t acfRegistered = 0;
  mwsound::Decrypter* decrypter = nullptr;
  zokxMusicFade musicFades[kBgmPlayerCount];
  float musicVolumes[kBgmPlayerCount] = {};
  float rampValue[kRampCount] = {};
  float rampStep[kRampCount] = {};
  int32_t rampActive[kRampCount] = {};
  int32_t rampControlId[kRampCount] = {-1, -1, -1};
  mwsound::Player* rampPlayer[kRampCount] = {};
  // Set once the kit reported "E2012032199" or "E2012032299"; no cue starts
  // from then on.
  int32_t kitError = 0;
  uint64_t audioKey = 0;

 private:
  mwsound::CueSheet* SheetOf(int32_t kind, int32_t slot) const;
  void ApplyMusicVolume(int32_t player, float volume);
};

// The process's manager, null when there is none.
zokxCriAdx2Manager* zokxGetSoundManager();
