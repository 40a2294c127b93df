// The kit's voice sheets in the sound system's 20 slots and the three voice
// channels that play their lines.
#include <algorithm>

#include "file/zokxcrifsmanager.h"
#include "kxframework.h"
#include "middleware/sound.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"
#include "ui/kxmessagemanager.h"

namespace {

constexpr int32_t kSndStandardSheets[4] = {0, 1, 56, 57};
struct kxSndGatedSheet {
  int32_t version;
  int32_t id;
};
constexpr kxSndGatedSheet kSndGatedSheets[9] = {{130, 61}, {140, 63}, {140, 59}, {150, 65}, {160, 67},
                                                {170, 69}, {210, 71}, {220, 73}, {230, 75}};

bool SndPlaying(int32_t status) { return status == 1 || status == 2; }

}  // namespace

// The save data's (savedata/kxsavedata.h, which includes this folder).
int32_t GetSaveDataVersion();

int32_t kxSoundSystem::GetVoiceSheet(int32_t slot) const {
  return slot >= 0 && slot < kVoiceSheetSlots ? voiceSheets_[slot] : -1;
}

void kxSoundSystem::LoadVoiceSheet(int32_t mode, int32_t id, int32_t slot) {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (mode == 0) {
    const kxSndCriRow* row = param != nullptr ? param->GetCriRow(1) : nullptr;
    if (kit != nullptr && row != nullptr && zokxCriFsManager::Exists()) {
      kit->voiceLanguage = voiceLanguage_;
      kit->LoadCueSheet(row->kind, row->sheet, row->waveBank, 0);
    }
    return;
  }
  if (mode != 1 || id < 0 || id > kVoiceSheetIdMax) return;
  const kxSndCriRow* row = param != nullptr ? param->GetCriRow(id + 2) : nullptr;
  if (row != nullptr && row->config[0] != '\0' && kit != nullptr) {
    kit->DetachBusSetting(nullptr);
    kit->AttachBusSetting(row->config, nullptr, 0, row->heapId);
  }
  if (slot == -1) slot = row != nullptr ? row->defaultSlot : 0;
  if (slot < 0 || slot >= kVoiceSheetSlots) return;
  if (voiceSheets_[slot] == id) return;
  if (voiceSheets_[slot] >= 0) UnloadVoiceSheetSlot(1, slot);
  voiceSheets_[slot] = id;
  if (kit != nullptr && row != nullptr && zokxCriFsManager::Exists()) {
    kit->voiceLanguage = voiceLanguage_;
    kit->LoadCueSheet(row->kind, row->sheet, row->waveBank, slot);
  }
}

void kxSoundSystem::LoadStandardVoiceSheets() {
  for (int32_t id : kSndStandardSheets) LoadVoiceSheet(1, id, GetVoiceSheetSlot(id));
  for (const kxSndGatedSheet& gated : kSndGatedSheets) {
    if (GetSaveDataVersion() >= gated.version) LoadVoiceSheet(1, gated.id, GetVoiceSheetSlot(gated.id));
  }
}

void kxSoundSystem::UnloadStandardVoiceSheets() {
  for (int32_t id : kSndStandardSheets) UnloadVoiceSheetSlot(1, GetVoiceSheetSlot(id));
  for (const kxSndGatedSheet& gated : kSndGatedSheets) UnloadVoiceSheetSlot(1, GetVoiceSheetSlot(gated.id));
}

void kxSoundSystem::UnloadVoiceSheetSlot(int32_t kind, int32_t slot) {
  // Negative slots do nothing, like those above the table.
  if (kind > 2 || slot < 0 || slot >= kVoiceSheetSlots || voiceSheets_[slot] < 0) return;
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->ReleaseCueSheet(zokxCriAdx2Manager::kVoiceSheet, slot);
  voiceSheets_[slot] = -1;
}

int32_t kxSoundSystem::GetVoiceSheetSlot(int32_t id) const {
  if (id < 0 || id > kVoiceSheetIdMax) return -1;
  for (int32_t slot = 0; slot < kVoiceSheetSlots; ++slot) {
    if (voiceSheets_[slot] == id) return slot;
  }
  return -1;
}

int32_t kxSoundSystem::FindVoiceSheetByCueName(const char* name) const {
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || name == nullptr) return -1;
  for (int32_t id = 0; id <= kVoiceSheetIdMax; ++id) {
    const int32_t slot = GetVoiceSheetSlot(id);
    if (slot >= 0 && kit->HasCue(zokxCriAdx2Manager::kVoiceSheet, name, slot)) return id;
  }
  return -1;
}

int32_t kxSoundSystem::PlayVoiceCue(int32_t id, int32_t cue, int32_t channel, int32_t fadeMs) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr) return 0;
  const int32_t slot = GetVoiceSheetSlot(id);
  if (slot < 0) return -1;
  const uint32_t playback = kit->PlayCue(cue, 0, zokxCriAdx2Manager::kVoiceSheet, slot, volumes_[kVoice],
                                         fadeMs < 0 ? zokxCriAdx2Manager::kDefaultVoiceFadeMs : fadeMs);
  if (channel >= 0 && channel < kVoiceChannels) {
    voiceChannels_[channel] = playback;
    voiceChannelGroups_[channel] = pauseGroup_;
  }
  return static_cast<int32_t>(playback);
}

int32_t kxSoundSystem::PlayVoiceCueByName(int32_t id, const char* name, int32_t channel, int32_t fadeMs) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr) return 0;
  const int32_t slot = GetVoiceSheetSlot(id);
  if (slot < 0) return -1;
  const mwsound::CueSheet* sheet =
      kit->voiceCueSheets != nullptr && slot < kit->voiceCueSheetCount ? kit->voiceCueSheets[slot].sheet : nullptr;
  const int32_t cue = mwsound::CueIdByName(sheet, name);
  if (cue < 0) return 0;
  return PlayVoiceCue(id, cue, channel, fadeMs);
}

int32_t kxSoundSystem::PlayVoiceLine(const char* name, int32_t channel, int32_t fadeMs) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || name == nullptr) return 0;
  for (int32_t slot = 0; slot < kVoiceSheetSlots; ++slot) {
    if (voiceSheets_[slot] >= 0 && kit->HasCue(zokxCriAdx2Manager::kVoiceSheet, name, slot)) {
      return PlayVoiceCueByName(voiceSheets_[slot], name, channel, fadeMs);
    }
  }
  return 0;
}

bool kxSoundSystem::IsVoiceChannelPlaying(int32_t channel) const {
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr) return false;
  if (channel == 1 || channel == 2) return SndPlaying(kit->GetPlaybackStatus(voiceChannels_[channel]));
  return SndPlaying(kit->GetPlayerStatus(zokxCriAdx2Manager::kVoiceSheet, 0));
}

bool kxSoundSystem::IsPlaybackPlaying(int32_t playback) const {
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  return kit != nullptr && SndPlaying(kit->GetPlaybackStatus(static_cast<uint32_t>(playback)));
}

void kxSoundSystem::StopVoiceChannel(int32_t channel) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr) return;
  if (channel == 1 || channel == 2) {
    kit->StopPlayback(voiceChannels_[channel]);
    voiceChannels_[channel] = 0;
    voiceChannelGroups_[channel] = 1;
  } else {
    kit->Stop(zokxCriAdx2Manager::kVoiceSheet, 0);
  }
}

void kxSoundSystem::StopPlayback(int32_t playback) {
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->StopPlayback(static_cast<uint32_t>(playback));
}

void kxSoundSystem::PauseVoiceChannel(int32_t channel, int32_t pause) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || channel < 0 || channel >= kVoiceChannels) return;
  if ((voiceChannelGroups_[channel] & pauseGroup_) != 0) kit->PausePlayback(voiceChannels_[channel], pause);
}

int32_t kxSoundSystem::GetCueMilliseconds(int32_t kind, int32_t cue, int32_t id) const {
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr) return 0;
  const int32_t slot = kind == zokxCriAdx2Manager::kVoiceSheet ? GetVoiceSheetSlot(id) : 0;
  return kit->GetCueLength(kind, cue, slot);
}

int32_t kxSoundSystem::GetMessageVoiceLength(const char* textId) const {
  if (textId == nullptr) return 0;
  const kxMessageManager* messages = kxFramework::Get().messages;
  const kxMessageRecord* record = messages != nullptr ? messages->FindById(textId) : nullptr;
  if (record == nullptr) return 0;
  return std::max(GetCueMilliseconds(zokxCriAdx2Manager::kVoiceSheet, record->bgmCue, record->bgmId), 0);
}
