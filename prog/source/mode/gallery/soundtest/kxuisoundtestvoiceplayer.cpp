#include "mode/gallery/soundtest/kxuisoundtestvoiceplayer.h"

#include "kxframework.h"
#include "mode/gallery/soundtest/kxsoundtestitems.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuianm.h"

kxUiSoundTestVoicePlayer::kxUiSoundTestVoicePlayer()
    : kxUiSoundTestPlayerBase(kVoice, "kxUiSoundTestVoicePlayer::Ctrl", "kxUiSoundTestVoicePlayer::Draw") {}

kxUiSoundTestVoicePlayer::~kxUiSoundTestVoicePlayer() { ReleaseAll(); }

void kxUiSoundTestVoicePlayer::ReleaseAll() {
  kxUiSoundTestPlayerBase::ReleaseAll();
  ResumePlayers();
}

void kxUiSoundTestVoicePlayer::RequestOpenClose(int32_t kind) {
  if (kind == 3) {
    SetState(kCmnOpen);
    return;
  }
  kxUiSoundTestPlayerBase::RequestOpenClose(kind);
}

void kxUiSoundTestVoicePlayer::SetCharacter(const char* code) {
  code_ = code != nullptr ? code : "";
  Setup();
}

void kxUiSoundTestVoicePlayer::BuildList() {
  entries_.clear();
  owned_.clear();
  const kxSoundTestParam* table = GetSoundTestParam();
  const kxSoundTestParam::VoiceList* voices = table != nullptr ? table->GetVoicesOfCharacter(code_.c_str()) : nullptr;
  if (voices != nullptr) {
    for (const kxSoundTestEntry* voice : *voices) {
      if (voice == nullptr) continue;
      const bool owned = IsVoiceOwned(voice->unlock.id);
      if (!owned && !IsVoiceKnown(voice->unlock.id)) continue;
      entries_.push_back(*voice);
      owned_.push_back(owned ? 1 : 0);
    }
  }
  list_.Reset(static_cast<int32_t>(entries_.size()));
}

bool kxUiSoundTestVoicePlayer::IsEntryNew(const kxSoundTestEntry& entry) const { return IsVoiceNew(entry.unlock.id); }

void kxUiSoundTestVoicePlayer::MarkEntrySeen(const kxSoundTestEntry& entry) { MarkVoiceSeen(entry.unlock.id); }

void kxUiSoundTestVoicePlayer::StartPlay(const kxSoundTestEntry& entry) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  const kxMessageRecord* record = messages != nullptr ? messages->FindByHash(entry.unlock.subTextHash) : nullptr;
  const int32_t sheet = record != nullptr ? record->bgmId : 0;
  const int32_t cue = record != nullptr ? record->bgmCue : -1;
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->StopBgm(0);
    sound->ResumeVoicePlayer();
    sound->PlayBgm(sheet, cue, 0, -1.0f);
    cueSeconds_ = sound->GetCueLength(1, cue, sheet);
  }
  playingCue_ = cue;
}

void kxUiSoundTestVoicePlayer::StopPlay() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopBgm(0);
  cueSeconds_ = -1.0f;
  playingCue_ = -1;
}

void kxUiSoundTestVoicePlayer::PausePlayers() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PauseVoicePlayer();
}

void kxUiSoundTestVoicePlayer::ResumePlayers() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->ResumeVoicePlayer();
}

bool kxUiSoundTestVoicePlayer::HasPlaybackEnded() const {
  const kxSndSys* sound = kxSndSys::GetInstance();
  return sound == nullptr || !sound->IsBgmPlaying(0);
}
