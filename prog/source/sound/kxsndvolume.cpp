// The sound system's four volumes, on the engine's bus slots and the sound
// kit's factors, and its pauses: the global pause state, the pause group
// recorded with every sound, and the pauses of slots, kit players and the
// engine.
#include <algorithm>

#include "sound/kxsndcmnparam.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndstagesemanager.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"
#include "sound/zokxsoundsys.h"

namespace {

float SndVolumeClamp(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void kxSoundSystem::SetMasterVolume(float volume) {
  volumes_[kMaster] = SndVolumeClamp(volume);
  zokxSoundSys::SetSeVolume(volumes_[kMaster]);
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->masterFactor = volumes_[kMaster] * 0.6f;
}

void kxSoundSystem::SetMusicVolume(float volume) {
  volumes_[kMusic] = SndVolumeClamp(volume);
  zokxSoundSys::SetBusVolume(1, volumes_[kMusic] * volumes_[kMaster]);
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) {
    kit->musicFactor = volumes_[kMusic] * 0.7f;
    for (int32_t player = 0; player < zokxCriAdx2Manager::kBgmPlayerCount; ++player) kit->SetMusicVolume(1.0f, player);
  }
}

void kxSoundSystem::SetSeVolume(float volume) {
  volumes_[kEffects] = SndVolumeClamp(volume);
  zokxSoundSys::SetBusVolume(2, volumes_[kEffects] * volumes_[kMaster]);
  zokxSoundSys::SetBusVolume(4, volumes_[kEffects] * volumes_[kMaster]);
}

void kxSoundSystem::SetVoiceVolume(float volume) {
  volumes_[kVoice] = SndVolumeClamp(volume);
  zokxSoundSys::SetBusVolume(3, volumes_[kVoice] * volumes_[kMaster]);
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) {
    kit->voiceFactor = volumes_[kVoice] * 0.8f;
    kit->SetVoiceVolume(1.0f);
  }
}

float kxSoundSystem::GetVolume(int32_t volume) const {
  return volume >= 0 && volume < kVolumeCount ? volumes_[volume] : 0.0f;
}

void kxSoundSystem::SetVolume(int32_t volume, float value) {
  switch (volume) {
    case kMaster: SetMasterVolume(value); break;
    case kMusic: SetMusicVolume(value); break;
    case kEffects: SetSeVolume(value); break;
    case kVoice: SetVoiceVolume(value); break;
    default: break;
  }
}

// ---- pauses

void kxSoundSystem::PauseSlotsWhere(int32_t owner, bool pause) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const kxSndSlot& slot = slots_[i];
    if (slot.voiceIndex < 0 || slot.pausable == 0 || (slot.pauseGroup & pauseGroup_) == 0) continue;
    if (owner != kAnyOwner && slot.owner != owner) continue;
    if (pause) {
      zokxSoundSys::PauseVoice(&handles_[i]);
    } else {
      zokxSoundSys::ResumeVoice(&handles_[i]);
    }
  }
}

void kxSoundSystem::PauseSlot(int32_t slot, bool pause) {
  if (!ValidSlot(slot)) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (slots_[slot].voiceIndex < 0) return;
  if (pause) {
    zokxSoundSys::PauseVoice(&handles_[slot]);
  } else {
    zokxSoundSys::ResumeVoice(&handles_[slot]);
  }
}

void kxSoundSystem::PauseMusicPlayers(bool pause) {
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->Pause(zokxCriAdx2Manager::kCommonSheet, pause ? 1 : 0);
}

int32_t kxSoundSystem::GetBgmPlayerStatus(int32_t kind, int32_t player) const {
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  return kit != nullptr ? kit->GetPlayerStatus(kind, player) : 0;
}

void kxSoundSystem::PauseVoicePlayer(bool pause) {
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->Pause(zokxCriAdx2Manager::kVoiceSheet, pause ? 1 : 0);
}

void kxSoundSystem::PauseEngine(bool pause) {
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->PauseAll(pause ? 1 : 0);
  if (pause) {
    zokxSoundSys::PauseAll();
  } else {
    zokxSoundSys::ResumeAll();
  }
}

void kxSoundSystem::PauseAllSound() {
  pauseState_ = 1;
  PauseEngine(true);
  if (kxSndEventManager* events = GetSndEventManager()) events->SetAllPaused(1);
}

void kxSoundSystem::ResumeAllSound() {
  pauseState_ = 0;
  PauseEngine(false);
  if (kxSndEventManager* events = GetSndEventManager()) events->SetAllPaused(0);
}

bool kxSoundSystem::MusicDucked() const {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  return volumes_[kMusic] > 0.0f && (IsAppealVoiceActive() != 0 || (param != nullptr && param->musicDuck != 0));
}

void kxSoundSystem::PauseGameSound() {
  pauseState_ = 1;
  PauseSlots();
  for (int32_t channel = 0; channel < kVoiceChannels; ++channel) PauseVoiceChannel(channel, 1);
  const kxSndStageSeManager* stage = GetStageSeManager();
  kxSndCmnParam* param = kxSndCmnParam::Get();
  if (param != nullptr && (stage == nullptr || !stage->IsPaused())) param->stagePausedByBattle = 1;
  if (param != nullptr && param->stagePausedByBattle != 0) PauseStageSe(1);
  if (kxSndEventManager* events = GetSndEventManager()) events->SetAllPaused(1);
  // Music ducked for an appeal voice or a fighter comes back while paused.
  if (MusicDucked()) FadeMusicPlayer(0, volumes_[kMusic], 30, 0);
}

void kxSoundSystem::ResumeGameSound() {
  pauseState_ = 0;
  ResumeSlots();
  for (int32_t channel = 0; channel < kVoiceChannels; ++channel) PauseVoiceChannel(channel, 0);
  kxSndCmnParam* param = kxSndCmnParam::Get();
  if (param != nullptr && param->stagePausedByBattle != 0) {
    PauseStageSe(0);
    param->stagePausedByBattle = 0;
  }
  if (kxSndEventManager* events = GetSndEventManager()) events->SetAllPaused(0);
  if (MusicDucked()) FadeMusicPlayer(1, 0.001f, 30, 0);
}

void kxSoundSystem::SetVoicesPaused(bool paused) {
  if (kxSndEventManager* events = GetSndEventManager()) events->SetAllPaused(paused ? 1 : 0);
  PauseSlotsWhere(kAnyOwner, paused);
  PauseVoicePlayer(paused);
}
