#pragma once
// The music player's list: every track of the sound test table that is
// owned, known or of unlock kind 6, in table order. Grey rows are not owned
// (a kind-6 one carries a lock); numbers 1 and 200 play through the music
// situations 10 and 13, any other number on music player 0; a track ends by
// itself unless it repeats, and then the gallery music comes back.

#include <cstdint>

#include "mode/gallery/soundtest/kxuisoundtestplayerbase.h"

class kxUiSoundTestBgmPlayer : public kxUiSoundTestPlayerBase {
 public:
  static constexpr const char* kClassName = "kxUiSoundTestBgmPlayer";
  static constexpr int32_t kLockedKind = 6;
  static constexpr int32_t kGalleryMusicSituation = 24;

  kxUiSoundTestBgmPlayer();
  ~kxUiSoundTestBgmPlayer() override;

  // A playing track is stopped and the gallery music comes back.
  void StopIfPlaying();

 protected:
  void BuildList() override;
  bool IsEntryNew(const kxSoundTestEntry& entry) const override;
  void MarkEntrySeen(const kxSoundTestEntry& entry) override;
  bool ShowsLock(const kxSoundTestEntry& entry, int32_t owned) const override;
  void StartPlay(const kxSoundTestEntry& entry) override;
  void StopPlay() override;
  void PausePlayers() override;
  void ResumePlayers() override;
  bool HasPlaybackEnded() const override;
};
