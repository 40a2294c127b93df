#include "zokxcriadx2manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "file/zokxfileaccess.h"
#include "kxdebugprintf.h"
#include "memory/zokxmemory.h"
#include "middleware/sound.h"
#include "mixer/zoscoutput.h"

namespace {

zokxCriAdx2Manager* g_soundManager = nullptr;

constexpr char kNoDspBusSetting[] = "NONE";
constexpr char kKitFolder[] = "disc:data/sound/PC/";

// A kit file that cannot be used is named once per run (a voice sheet is
// loaded again for every battle), as the data folder names it.
void ReportKitFile(const std::string& path, const char* why) {
  static std::mutex lock;
  static std::set<std::string> reported;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (!reported.insert(path).second) return;
  }
  const size_t colon = path.find(':');
  std::fprintf(stderr, "data: %s: %s; its sounds will not play\n",
               path.c_str() + (colon != std::string::npos ? colon + 1 : 0), why);
}

void OnKitError(const char* message, void*) {
  kxDebugPrintf("sound kit: %s\n", message);
  if (g_soundManager != nullptr && message != nullptr &&
      (std::strstr(message, "E2012032199") != nullptr || std::strstr(message, "E2012032299") != nullptr)) {
    g_soundManager->kitError = 1;
  }
}

// Work areas the kit sizes itself come from the current heap.
void* KitAlloc(void*, size_t size) { return zokxMemAllocKind4(size, __FILE__, __LINE__); }
void KitFree(void*, void* memory) { zokxDelete(memory); }

float KitClamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

zokxCriAdx2Manager::zokxCriAdx2Manager(uint64_t key) : audioKey(key) {}

zokxCriAdx2Manager::~zokxCriAdx2Manager() {
  PushHeap();
  for (int32_t i = 0; i < kRampCount; ++i) {
    rampValue[i] = 0.0f;
    rampActive[i] = 0;
    rampControlId[i] = -1;
    rampPlayer[i] = nullptr;
  }
  for (int32_t i = 0; i < kBgmPlayerCount; ++i) {
    mwsound::StopPlayer(bgmPlayers[i], true);
    mwsound::DestroyPlayer(bgmPlayers[i]);
    bgmPlayers[i] = nullptr;
  }
  mwsound::DestroyPlayer(voicePlayer);
  voicePlayer = nullptr;
  mwsound::DestroyPlayer(systemPlayer);
  systemPlayer = nullptr;
  mwsound::FreeVoicePool(voicePool);
  voicePool = nullptr;
  if (decrypter != nullptr) {
    mwsound::DestroyDecrypter(decrypter);
    decrypter = nullptr;
  }
  if (dbasId != -1) {
    mwsound::DestroyDbas(dbasId);
    dbasId = -1;
  }
  if (voiceCueSheets != nullptr) {
    zokxDelete(voiceCueSheets);
    voiceCueSheets = nullptr;
  }
  voiceCueSheetCount = 0;
  while (mwsound::CueSheet* sheet = mwsound::FirstCueSheet()) mwsound::ReleaseCueSheet(sheet);
  commonSheet = nullptr;
  systemSheet = nullptr;
  UnregisterAcf();
  mwsound::FinalizeLibrary();
  PopHeap();
}

zokxCriAdx2Manager* zokxCriAdx2Manager::Get() { return g_soundManager; }
zokxCriAdx2Manager* zokxGetSoundManager() { return g_soundManager; }

void zokxCriAdx2Manager::Create(uint64_t audioKey) {
  if (g_soundManager != nullptr) return;
  zokxCriAdx2Manager* m = new (__FILE__, __LINE__) zokxCriAdx2Manager(audioKey);
  if (m == nullptr) return;
  g_soundManager = m;
  m->PushHeap();
  mwsound::SetErrorCallback(&OnKitError, nullptr);
  mwsound::SetMemoryCallbacks(&KitAlloc, &KitFree, nullptr);
  mwsound::InitializeLibrary();
  m->dbasId = mwsound::CreateDbas(6, 0x40000);
  if (audioKey != 0) m->decrypter = mwsound::CreateDecrypter(audioKey);
  m->voicePool = mwsound::CreateVoicePool(8, 2, 48000);
  for (mwsound::Player*& player : m->bgmPlayers) player = mwsound::CreatePlayer();
  m->voicePlayer = mwsound::CreatePlayer();
  m->systemPlayer = mwsound::CreatePlayer();
  for (int32_t i = 0; i < kBgmPlayerCount; ++i) m->ApplyMusicVolume(i, m->musicFactor * m->masterFactor);
  m->voiceVolume = KitClamp01(m->voiceFactor * m->masterFactor);
  mwsound::SetPlayerVolume(m->voicePlayer, m->voiceFactor * m->masterFactor);
  // The kit sounds through the engine's device, beside the engine's mix.
  if (platform::audio::Device* device = zoscOutputGetDevice()) mwsound::AttachOutput(device);
  m->PopHeap();
}

void zokxCriAdx2Manager::Destroy() {
  zokxCriAdx2Manager* m = g_soundManager;
  if (m == nullptr) return;
  PushHeapId(m->GetHeapId());
  zokxDestroy(m);
  g_soundManager = nullptr;
  PopHeapId();
}

void zokxCriAdx2Manager::UpdateInstance() {
  if (g_soundManager != nullptr) g_soundManager->Update();
}

// ---- configuration and sheets

bool zokxCriAdx2Manager::LoadAcf(const char* fileName) {
  if (fileName == nullptr) return false;
  const std::string path = std::string(kKitFolder) + fileName;
  void* image = nullptr;
  int64_t size = 0;
  if (!zokxReadWholeFile(path.c_str(), &image, &size)) {
    ReportKitFile(path, "cannot be read");
    return false;
  }
  const bool registered = mwsound::RegisterAcfData(image, static_cast<size_t>(size));
  zokxDelete(image);
  if (registered) acfRegistered = 1;
  if (!registered) ReportKitFile(path, "not a sound configuration the kit reads");
  return registered;
}

void zokxCriAdx2Manager::UnregisterAcf() {
  if (dspBusSettingKitWork != 0) mwsound::DetachDspBusSetting();
  dspBusSettingKitWork = 0;
  mwsound::UnregisterAcf();
  acfRegistered = 0;
}

void zokxCriAdx2Manager::AttachBusSetting(const char* name, void* work, int32_t workSize, int32_t heapId) {
  if (name == nullptr) return;
  // Compared and stored cut to the field, so a long name never writes past it.
  char cut[kDspBusSettingNameSize];
  std::strncpy(cut, name, sizeof(cut) - 1);
  cut[sizeof(cut) - 1] = '\0';
  if (std::strcmp(cut, dspBusSettingName) == 0) return;
  if (work != nullptr) {
    mwsound::AttachDspBusSetting(cut, work, workSize);
  } else {
    PushHeapId(heapId);
    mwsound::AttachDspBusSetting(cut, nullptr, 0);
    PopHeapId();
    dspBusSettingKitWork = 1;
  }
  std::memcpy(dspBusSettingName, cut, sizeof(cut));
}

void zokxCriAdx2Manager::DetachBusSetting(void* work) {
  if (std::strcmp(dspBusSettingName, kNoDspBusSetting) == 0) return;
  mwsound::DetachDspBusSetting();
  if (work != nullptr) zokxDelete(work);
  std::memcpy(dspBusSettingName, kNoDspBusSetting, sizeof(kNoDspBusSetting));
}

bool zokxCriAdx2Manager::IsCuePlaying(int32_t cueId) const {
  for (int32_t id : bgmCueIds) {
    if (id == cueId) return true;
  }
  return false;
}

void zokxCriAdx2Manager::SetVoiceSheetCount(int32_t count) {
  PushHeap();
  if (voiceCueSheets != nullptr) zokxDelete(voiceCueSheets);
  voiceCueSheets = nullptr;
  voiceCueSheetCount = 0;
  if (count > 0) {
    auto* sheets = static_cast<zokxVoiceCueSheet*>(
        zokxNewArray(sizeof(zokxVoiceCueSheet) * static_cast<size_t>(count), __FILE__, __LINE__));
    if (sheets != nullptr) {
      for (int32_t i = 0; i < count; ++i) new (&sheets[i]) zokxVoiceCueSheet();
      voiceCueSheets = sheets;
      voiceCueSheetCount = count;
    }
  }
  PopHeap();
}

bool zokxCriAdx2Manager::LoadCueSheet(int32_t kind, const char* sheetName, const char* /*waveBankName*/, int32_t slot) {
  // A row's sheet "NULL" (or none) names no sheet: nothing to load, nothing to say.
  if (sheetName == nullptr || sheetName[0] == '\0' || std::strcmp(sheetName, "NULL") == 0) return false;
  if (kind < kCommonSheet || kind > kSystemSheet) return false;
  if (kind == kVoiceSheet && (slot < 0 || slot >= voiceCueSheetCount)) return false;
  const std::string path = std::string(kKitFolder) + (kind == kVoiceSheet ? "JP/" : "") + sheetName;
  void* image = nullptr;
  int64_t size = 0;
  if (!zokxReadWholeFile(path.c_str(), &image, &size)) {
    ReportKitFile(path, "cannot be read");
    return false;
  }
  const bool loaded = LoadCueSheetData(kind, sheetName, image, static_cast<uint32_t>(size), slot);
  zokxDelete(image);
  if (!loaded) ReportKitFile(path, "not a cue sheet the kit reads");
  return loaded;
}

bool zokxCriAdx2Manager::LoadCueSheetData(int32_t kind, const char* sheetName, const void* data, uint32_t size,
                                          int32_t slot) {
  if (kind == kVoiceSheet && (slot < 0 || slot >= voiceCueSheetCount)) return false;
  if (kind < kCommonSheet || kind > kSystemSheet) return false;
  PushHeap();
  mwsound::CueSheet* sheet = mwsound::LoadCueSheetData(sheetName, data, size);
  PopHeap();
  if (sheet == nullptr) return false;
  if (kind == kCommonSheet) {
    commonSheet = sheet;
    commonCueCount = mwsound::CueCount(sheet);
  } else if (kind == kVoiceSheet) {
    voiceCueSheets[slot].sheet = sheet;
    voiceCueSheets[slot].state = mwsound::CueCount(sheet);
  } else {
    systemSheet = sheet;
    systemCueCount = mwsound::CueCount(sheet);
  }
  return true;
}

void zokxCriAdx2Manager::ReleaseCueSheet(int32_t kind, int32_t slot) {
  if (kind == kCommonSheet && commonSheet != nullptr) {
    mwsound::ReleaseCueSheet(commonSheet);
    commonSheet = nullptr;
    commonCueCount = 0;
  } else if (kind == kSystemSheet && systemSheet != nullptr) {
    mwsound::ReleaseCueSheet(systemSheet);
    systemSheet = nullptr;
    systemCueCount = 0;
  } else if (kind == kVoiceSheet && slot >= 0 && slot < voiceCueSheetCount && voiceCueSheets[slot].state >= 0) {
    voiceCueSheets[slot].state = -1;
    mwsound::ReleaseCueSheet(voiceCueSheets[slot].sheet);
    voiceCueSheets[slot].sheet = nullptr;
  }
}

void zokxCriAdx2Manager::StopAndReleaseAll() {
  for (int32_t i = 0; i < kRampCount; ++i) {
    rampActive[i] = 0;
    rampStep[i] = 0.0f;
  }
  for (int32_t i = 0; i < kBgmPlayerCount; ++i) StopNow(kCommonSheet, i);
  while (mwsound::CueSheet* sheet = mwsound::FirstCueSheet()) mwsound::ReleaseCueSheet(sheet);
  commonSheet = nullptr;
  systemSheet = nullptr;
  commonCueCount = 0;
  systemCueCount = 0;
  for (int32_t i = 0; i < voiceCueSheetCount; ++i) voiceCueSheets[i] = zokxVoiceCueSheet();
}

mwsound::CueSheet* zokxCriAdx2Manager::SheetOf(int32_t kind, int32_t slot) const {
  if (kind == kCommonSheet) return commonSheet;
  if (kind == kSystemSheet) return systemSheet;
  if (kind == kVoiceSheet && slot >= 0 && slot < voiceCueSheetCount && voiceCueSheets[slot].state >= 0) {
    return voiceCueSheets[slot].sheet;
  }
  return nullptr;
}

// ---- playback

uint32_t zokxCriAdx2Manager::PlayCue(int32_t cue, int32_t player, int32_t kind, int32_t slot, float gain,
                                     int32_t fadeMs) {
  if (kitError != 0) return 0;
  if (kind == kCommonSheet && player >= 0 && player < kBgmPlayerCount) {
    mwsound::Player* music = bgmPlayers[player];
    mwsound::SetPlayerCue(music, commonSheet, cue);
    mwsound::SetPlayerFadeTime(music, fadeMs >= 0 ? fadeMs : kDefaultMusicFadeMs);
    const uint32_t playback = mwsound::StartPlayer(music);
    bgmCueIds[player] = cue;
    SetMusicVolume(gain, player);
    return playback;
  }
  if (kind == kVoiceSheet && player >= 0 && player < kBgmPlayerCount) {
    mwsound::CueSheet* sheet = SheetOf(kVoiceSheet, slot);
    if (sheet == nullptr) return 0;
    mwsound::SetPlayerCue(voicePlayer, sheet, cue);
    mwsound::SetPlayerFadeTime(voicePlayer, fadeMs >= 0 ? fadeMs : kDefaultVoiceFadeMs);
    const uint32_t playback = mwsound::StartPlayer(voicePlayer);
    SetVoiceVolume(gain);
    return playback;
  }
  if (kind == kSystemSheet) {
    mwsound::SetPlayerCue(systemPlayer, systemSheet, cue);
    mwsound::SetPlayerFadeTime(systemPlayer, 0);
    return mwsound::StartPlayer(systemPlayer);
  }
  return 0;
}

uint32_t zokxCriAdx2Manager::PlayCueByName(const char* cueName, int32_t player, int32_t kind, int32_t slot, float gain,
                                           int32_t fadeMs) {
  const int32_t cue = mwsound::CueIdByName(SheetOf(kind, slot), cueName);
  if (cue < 0 || kitError != 0) return 0;
  return PlayCue(cue, player, kind, slot, gain, fadeMs);
}

void zokxCriAdx2Manager::Stop(int32_t kind, int32_t player) {
  if (kind == kCommonSheet && player >= 0 && player < kBgmPlayerCount) {
    bgmCueIds[player] = -1;
    mwsound::StopPlayer(bgmPlayers[player], false);
  } else if (kind == kVoiceSheet) {
    mwsound::StopPlayer(voicePlayer, false);
  } else if (kind == kSystemSheet) {
    mwsound::StopPlayer(systemPlayer, false);
  }
}

void zokxCriAdx2Manager::StopNow(int32_t kind, int32_t player) {
  if (kind == kCommonSheet && player >= 0 && player < kBgmPlayerCount) {
    bgmCueIds[player] = -1;
    mwsound::StopPlayer(bgmPlayers[player], true);
  } else if (kind == kVoiceSheet) {
    mwsound::StopPlayer(voicePlayer, true);
  } else if (kind == kSystemSheet) {
    mwsound::StopPlayer(systemPlayer, true);
  }
}

void zokxCriAdx2Manager::StopPlayback(uint32_t playback) { mwsound::StopPlayback(playback); }

void zokxCriAdx2Manager::PausePlayback(uint32_t playback, int32_t pause) {
  mwsound::PausePlayback(playback, pause != 0);
}

int32_t zokxCriAdx2Manager::GetPlaybackStatus(uint32_t playback) const { return mwsound::GetPlaybackStatus(playback); }

int64_t zokxCriAdx2Manager::GetPlaybackTime(uint32_t playback) const { return mwsound::GetPlaybackTimeMs(playback); }

int32_t zokxCriAdx2Manager::GetPlayerStatus(int32_t kind, int32_t player) const {
  if (kind == kCommonSheet) {
    if (player < 0 || player >= kBgmPlayerCount) return -1;
    return mwsound::GetPlayerStatus(bgmPlayers[player]);
  }
  if (kind == kVoiceSheet) return mwsound::GetPlayerStatus(voicePlayer);
  if (kind == kSystemSheet) return mwsound::GetPlayerStatus(systemPlayer);
  return -1;
}

void zokxCriAdx2Manager::Pause(int32_t kind, int32_t pause) {
  if (kind == kCommonSheet) {
    for (mwsound::Player* player : bgmPlayers) mwsound::PausePlayer(player, pause != 0);
  } else if (kind == kVoiceSheet) {
    mwsound::PausePlayer(voicePlayer, pause != 0);
  } else if (kind == kSystemSheet) {
    mwsound::PausePlayer(systemPlayer, pause != 0);
  }
}

void zokxCriAdx2Manager::PauseAll(int32_t pause) {
  Pause(kCommonSheet, pause);
  Pause(kVoiceSheet, pause);
  Pause(kSystemSheet, pause);
}

bool zokxCriAdx2Manager::HasCue(int32_t kind, const char* cueName, int32_t slot) const {
  if (kind > kSystemSheet || cueName == nullptr) return false;
  return mwsound::CueIdByName(SheetOf(kind, slot), cueName) >= 0;
}

const char* zokxCriAdx2Manager::GetCueName(int32_t kind, int32_t cue, int32_t slot) const {
  return mwsound::CueName(SheetOf(kind, slot), cue);
}

int32_t zokxCriAdx2Manager::GetCueLength(int32_t kind, int32_t cue, int32_t slot) const {
  if (kind < kCommonSheet || kind > kSystemSheet) return -1;
  if (kind == kVoiceSheet && (slot < 0 || slot >= voiceCueSheetCount)) return -1;
  const mwsound::CueSheet* sheet = SheetOf(kind, slot);
  if (sheet == nullptr) return 0;
  return std::max(mwsound::CueLengthMs(sheet, cue), 0);
}

// ---- volumes, fades and AISAC

void zokxCriAdx2Manager::ApplyMusicVolume(int32_t player, float volume) {
  mwsound::SetPlayerVolume(bgmPlayers[player], volume);
  musicVolumes[player] = volume;
}

void zokxCriAdx2Manager::SetMusicVolume(float gain, int32_t player) {
  if (player < 0 || player >= kBgmPlayerCount) return;
  ApplyMusicVolume(player, musicFactor * masterFactor * gain);
}

void zokxCriAdx2Manager::SetVoiceVolume(float gain) {
  const float volume = voiceFactor * masterFactor * gain;
  mwsound::SetPlayerVolume(voicePlayer, volume);
  voiceVolume = KitClamp01(volume);
}

int32_t zokxCriAdx2Manager::FadeMusic(float gain, int32_t frames, int32_t player) {
  if (frames <= 0 || player < 0 || player >= kBgmPlayerCount) return -1;
  zokxMusicFade& fade = musicFades[player];
  fade.target = musicFactor * masterFactor * std::max(gain, 0.0f);
  fade.current = musicVolumes[player];
  fade.direction = fade.current > fade.target ? 1 : 0;
  fade.step = (fade.target - fade.current) / static_cast<float>(frames);
  return fade.direction;
}

void zokxCriAdx2Manager::CancelFade(int32_t player) {
  if (player >= 0 && player < kBgmPlayerCount) musicFades[player].direction = -1;
}

void zokxCriAdx2Manager::SetMusicAisac(int32_t control, int32_t player) {
  if (player < 0 || player >= kBgmPlayerCount) return;
  mwsound::SetPlayerAisac(bgmPlayers[player], control, 0.0f);
}

void zokxCriAdx2Manager::StartAisacRamp(int32_t control, float from, float to, int32_t frames, int32_t player,
                                        int32_t ramp) {
  if (player < 0 || player >= kBgmPlayerCount || ramp < 0 || ramp >= kRampCount || frames < 0) return;
  if (mwsound::GetPlayerAisac(bgmPlayers[player], control) < 0.0f) return;
  rampValue[ramp] = KitClamp01(from);
  // A ramp of 0 frames jumps to its bound at the next step.
  const float distance = KitClamp01(to) - rampValue[ramp];
  rampStep[ramp] = frames > 0 ? distance / static_cast<float>(frames) : distance;
  rampActive[ramp] = 1;
  rampControlId[ramp] = control;
  rampPlayer[ramp] = bgmPlayers[player];
}

float zokxCriAdx2Manager::GetAisacValue(int32_t ramp) const {
  if (ramp < 0 || ramp >= kRampCount || rampActive[ramp] == 0) return -1.0f;
  return rampValue[ramp];
}

void zokxCriAdx2Manager::Update() {
  for (int32_t i = 0; i < kRampCount; ++i) {
    if (rampActive[i] == 0) continue;
    rampValue[i] += rampStep[i];
    if (rampValue[i] <= 0.0f || rampValue[i] >= 1.0f) {
      rampValue[i] = KitClamp01(rampValue[i]);
      rampStep[i] = 0.0f;
      rampActive[i] = 0;
    }
    mwsound::SetPlayerAisac(rampPlayer[i], rampControlId[i], rampValue[i]);
  }
  for (int32_t i = 0; i < kBgmPlayerCount; ++i) {
    zokxMusicFade& fade = musicFades[i];
    if (fade.direction < 0) continue;
    fade.current += fade.step;
    // Within half a step counts as there, so that the rounding of the sum
    // never adds a frame to the fade (or leaves a fade to 0 just above it).
    const bool reached = (fade.direction == 0 ? fade.current >= fade.target : fade.current <= fade.target) ||
                         std::fabs(fade.target - fade.current) <= std::fabs(fade.step) * 0.5f;
    if (reached) {
      fade.current = fade.target;
      fade.direction = -1;
    }
    ApplyMusicVolume(i, fade.current);
    if (reached && fade.current == 0.0f) {
      bgmCueIds[i] = -1;
      mwsound::StopPlayer(bgmPlayers[i], false);
    }
  }
}
