#pragma once
// The grand opening (scene 84): hides the common menu, plays a movie over
// the whole screen, fades back and pops. The movie index it asks for names
// no movie of the table, so the player starts nothing and the scene only
// fades.

#include <cstdint>

#include "kxstatetablescene.h"

// The movie player as the story scenes drive it. The shell installs its
// movie functions at start-up; while none are installed nothing plays and
// every movie counts as finished.
struct kxStoryMovieCalls {
  int32_t (*play)(int32_t index, int32_t option) = nullptr;
  int32_t (*isFinished)() = nullptr;
  void (*setPaused)(int32_t on) = nullptr;
  void (*stop)() = nullptr;
  void (*update)() = nullptr;
  void (*draw)() = nullptr;
};
void kxSetStoryMovieCalls(const kxStoryMovieCalls* calls);  // null removes them
const kxStoryMovieCalls& kxGetStoryMovieCalls();

class kxSceneStoryGrandOpening : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 84;
  // The movie of the opening: none of the table's.
  static constexpr int32_t kMovieIndex = -1;
  static constexpr uint32_t kMovieTaskMask = 0xFFFDFFFDu;
  enum State : int32_t { kWaitFade = 0, kMovie = 1, kStopped = 2, kPop = 3, kStateCount = 4 };

  kxSceneStoryGrandOpening();
  void Begin(const char* previousName) override;
  void End() override;

  int32_t IsMovieStarted() const { return movieStarted_; }

 private:
  static void WaitFadeState(kxStateTableScene* scene, int32_t phase);
  static void MovieState(kxStateTableScene* scene, int32_t phase);
  static void StoppedState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);
  static void MovieCtrl();
  static void MovieDraw();
  static void ShowMenu(int32_t on);

  int32_t movieStarted_ = 0;
};
