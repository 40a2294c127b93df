#pragma once
// The opening movie over the title: clears the fade, plays
// "data/movie/opening.usm" full screen and pops once it has ended or the
// player skipped it (decide, START or a left click). A movie that cannot
// start (no movie player, a missing or unreadable file) counts as ended, so
// the title never waits behind an empty screen.

#include <cstdint>

#include "kxstatetablescene.h"

class kxSceneOpeningMovie : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 63;
  static constexpr int32_t kMovieId = 0;
  static constexpr uint32_t kSkipBit = 0x8;
  enum State : int32_t { kFadeClear = 0, kPlayMovie = 1, kFadeOutExit = 2, kStateCount = 3 };

  kxSceneOpeningMovie();
  ~kxSceneOpeningMovie() override;

  void Begin(const char* previousName) override;
  void End() override;

  // The frame's pad and pointer presses include decide or START.
  static bool IsSkipPressed();
  // True when the movie has ended or cannot play.
  static bool IsMovieOver();

 private:
  static void FadeClear(kxStateTableScene* scene, int32_t phase);
  static void PlayMovieState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutExit(kxStateTableScene* scene, int32_t phase);
  void CtrlMovie();
  void DrawMovieTask();

  int32_t ended_ = 0;
};
