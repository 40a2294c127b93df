#include "mode/gallery/soundtest/kxuisoundtestbgmplayer.h"

#include "kxframework.h"
#include "mode/gallery/soundtest/kxsoundtestitems.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuianm.h"

kxUiSoundTestBgmPlayer::kxUiSoundTestBgmPlayer()
    : kxUiSoundTestPlayerBase(kMusic, "kxUiSoundTestBgmPlayer::Ctrl", "kxUiSoundTestBgmPlayer::Draw") {}

kxUiSoundTestBgmPlayer::~kxUiSoundTestBgmPlayer() { ReleaseAll(); }

void kxUiSoundTestBgmPlayer::BuildList() {
  entries_.clear();
  owned_.clear();
  if (const kxSoundTestParam* table = GetSoundTestParam()) {
    for (const kxSoundTestEntry& entry : table->GetMusicList()) {
      const bool owned = IsMusicOwned(entry.unlock.id);
      if (!owned && !IsMusicKnown(entry.unlock.id) && entry.unlock.kind != kLockedKind) continue;
      entries_.push_back(entry);
      owned_.push_back(owned ? 1 : 0);
    }
  }
  list_.Reset(static_cast<int32_t>(entries_.size()));
}

bool kxUiSoundTestBgmPlayer::IsEntryNew(const kxSoundTestEntry& entry) const { return IsMusicNew(entry.unlock.id); }

void kxUiSoundTestBgmPlayer::MarkEntrySeen(const kxSoundTestEntry& entry) { MarkMusicSeen(entry.unlock.id); }

bool kxUiSoundTestBgmPlayer::ShowsLock(const kxSoundTestEntry& entry, int32_t owned) const {
  return owned == 0 && entry.unlock.kind == kLockedKind;
}

void kxUiSoundTestBgmPlayer::StartPlay(const kxSoundTestEntry& entry) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  const kxMessageRecord* record = messages != nullptr ? messages->FindByHash(entry.unlock.subTextHash) : nullptr;
  const int32_t number = record != nullptr ? record->bgmCue : 0;
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->StopBgmSlot(0);
    sound->ResumeCategories();
    if (number == 200) {
      sound->PlaySceneBgm(13, -1);
    } else if (number == 1) {
      sound->PlaySceneBgm(10, -1);
    } else {
      sound->PlayBgmCue(number, 0);
    }
  }
  playingCue_ = number;
}

void kxUiSoundTestBgmPlayer::StopPlay() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->StopBgmSlot(0);
    sound->PlaySceneBgm(kGalleryMusicSituation, -1);
    sound->ResumeCategories();
  }
  playingCue_ = -1;
}

void kxUiSoundTestBgmPlayer::PausePlayers() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PauseCategories();
}

void kxUiSoundTestBgmPlayer::ResumePlayers() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->ResumeCategories();
}

void kxUiSoundTestBgmPlayer::StopIfPlaying() {
  if (nowPlayingRow_ < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->StopBgmSlot(0);
    sound->PlaySceneBgm(kGalleryMusicSituation, -1);
  }
}

bool kxUiSoundTestBgmPlayer::HasPlaybackEnded() const {
  if (repeat_ != 0) return false;
  const kxSndSys* sound = kxSndSys::GetInstance();
  const int32_t status = sound != nullptr ? sound->GetBgmPlayerStatus(0, 0) : 0;
  return status == 0 || status == 3;
}
