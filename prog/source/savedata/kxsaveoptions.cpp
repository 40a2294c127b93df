#include "savedata/kxsaveoptions.h"

#include <cstddef>
#include <cstring>

#include "kxpadinput.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kSaveRoundCounts[] = {1, 3, 5};
constexpr int32_t kSaveRoundTimes[] = {30, 60, 99, -1};

uint32_t MapSavedPreset(int32_t group, int32_t pad, uint32_t buttons, bool logical) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return buttons;
  const kxKeyConfigProfile* preset = FindKeyConfigProfile(save->options.keyPresets, group, pad, nullptr);
  return logical ? MapToLogical(preset, buttons) : MapToPhysical(preset, buttons);
}

}  // namespace

void kxSavePracticeBlock::Reset() {
  std::memset(this, 0, sizeof *this);
  word32 = 2;
  word36 = 1;
  word40 = 1;
  for (uint32_t& word : words100) word = 10;
}

void kxSavePracticeBlock::ForgetRecordedPositions() {
  word44 = 0;
  for (float& v : vector48) v = 0.0f;
  for (float& v : vector60) v = 0.0f;
  word72 = word76 = word80 = word84 = word88 = 0;
}

void kxSaveOptions::Construct() {
  std::memset(this, 0, sizeof *this);
  for (auto& set : keyPresets)
    for (kxKeyConfigProfile& preset : set) ResetKeyConfigProfile(&preset, -1, -1);
  practice.Reset();
}

void kxSaveOptions::Reset() {
  // Everything before the presets, and the zero block after the practice
  // settings.
  std::memset(this, 0, offsetof(kxSaveOptions, keyPresets));
  std::memset(zero59664, 0, sizeof zero59664);
  roundCountOption = 1;
  roundTimeOption = 2;
  playerOption = 2;
  bgmVolume = 10;
  seVolume = 10;
  voiceVolume = 10;
  const zokxSystem* system = zokxSystem::Get();
  voiceFlag = system != nullptr && system->GetRegion() == 0 ? 1 : 0;
  brightness = 5;
  practice.Reset();
  for (int32_t s = 0; s < kKeyGroups; ++s)
    for (int32_t p = 0; p < kKeyConfigProfiles; ++p) ResetKeyConfigProfile(&keyPresets[s][p], s, p);
}

int32_t GetOptionRoundCount(int32_t index) { return kSaveRoundCounts[index >= 0 && index < 3 ? index : 1]; }

int32_t GetOptionTimeLimit(int32_t index) { return kSaveRoundTimes[index >= 0 && index < 4 ? index : 2]; }

void ApplySaveOptions() {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  kxSaveOptions& options = save->options;
  // The display gamma the brightness stands for (0.8 to 1.2) has no setter
  // on this platform.
  [[maybe_unused]] const float gamma = 0.8f + 0.04f * static_cast<float>(options.brightness);
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->SetBgmVolume(0.1f * static_cast<float>(options.bgmVolume));
    sound->SetSeVolume(0.1f * static_cast<float>(options.seVolume));
    sound->SetVoiceVolume(0.1f * static_cast<float>(options.voiceVolume));
    sound->SetVoiceLanguage(options.voiceFlag);
  }
  RebuildAllRemapTables(options.keyPresets);
}

void InstallKeyPresetHooks() {
  kxPadInput::SetMenuRemap(&MapPadToLogicalPlayer1);
  kxPadInput::SetBattleRemap(&MapPadToLogicalPlayer0);
}

kxKeyConfigProfile* FindKeyConfigProfile(kxSaveData* saveData, int32_t group, int32_t pad, const char* deviceName) {
  return FindKeyConfigProfile(saveData != nullptr ? saveData->options.keyPresets : nullptr, group, pad, deviceName);
}

uint32_t MapPadToLogicalPlayer0(int32_t pad, uint32_t buttons) { return MapSavedPreset(0, pad, buttons, true); }
uint32_t MapPadToLogicalPlayer1(int32_t pad, uint32_t buttons) { return MapSavedPreset(1, pad, buttons, true); }
uint32_t MapPadToPhysicalPlayer0(int32_t pad, uint32_t buttons) { return MapSavedPreset(0, pad, buttons, false); }
uint32_t MapPadToPhysicalPlayer1(int32_t pad, uint32_t buttons) { return MapSavedPreset(1, pad, buttons, false); }
