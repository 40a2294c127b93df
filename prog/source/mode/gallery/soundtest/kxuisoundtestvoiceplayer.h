#pragma once
// The voice test's list: the voices of one character that are owned or
// known, in table order. A voice plays a cue of its message record's voice
// sheet on the cue (voice) player and stops by itself at its end; pause
// and resume act on that player only.

#include <cstdint>
#include <string>

#include "mode/gallery/soundtest/kxuisoundtestplayerbase.h"

class kxUiSoundTestVoicePlayer : public kxUiSoundTestPlayerBase {
 public:
  static constexpr const char* kClassName = "kxUiSoundTestVoicePlayer";

  kxUiSoundTestVoicePlayer();
  ~kxUiSoundTestVoicePlayer() override;

  // The screen is built by SetCharacter.
  void ResetState() override {}
  // Marks the cursor voice seen when new, then resumes the voice player.
  void ReleaseAll() override;
  // 0 requests the opening, 3 shows it open; other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  // Stores the code and builds the screen.
  void SetCharacter(const char* code);

  const std::string& GetCharacter() const { return code_; }
  float GetCueSeconds() const { return cueSeconds_; }

 protected:
  void BuildList() override;
  bool IsEntryNew(const kxSoundTestEntry& entry) const override;
  void MarkEntrySeen(const kxSoundTestEntry& entry) override;
  bool ShowsLock(const kxSoundTestEntry& /*entry*/, int32_t /*owned*/) const override { return false; }
  void StartPlay(const kxSoundTestEntry& entry) override;
  void StopPlay() override;
  void PausePlayers() override;
  void ResumePlayers() override;
  bool HasPlaybackEnded() const override;

 private:
  std::string code_;
  float cueSeconds_ = -1.0f;
};
