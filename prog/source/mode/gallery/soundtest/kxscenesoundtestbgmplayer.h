#pragma once
// The music player scene (79), opened above the sound test: loads the
// screen's files while the guide says its line (decide, cancel or the skip
// button end it), opens the music list and, once it has closed and the
// guide is quiet, pops itself with a value of 0. Leaving resumes the music
// players a pause left stopped.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiSoundTestBgmPlayer;

class kxSceneSoundTestBgmPlayer : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 79;
  static constexpr uint32_t kGuideLine = 0x225A822Cu;
  enum State : int32_t { kLoad = 0, kPass = 1, kRun = 2, kReturn = 3, kStateCount = 4 };

  kxSceneSoundTestBgmPlayer();
  ~kxSceneSoundTestBgmPlayer() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiSoundTestBgmPlayer* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PassState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();

  kxUiSoundTestBgmPlayer* screen_ = nullptr;
  int32_t result_ = 0;
  int32_t popRequested_ = 0;
};
