#pragma once
// Battle-wide event sending on the duel's frames, and the gate of the duel
// collision step.
//
// At 60 frames per second the duel logic advances every second frame, so an
// event with a delay sent on an even duel frame would be dispatched one
// logic step early: the sending functions add one frame to a non-negative
// delay on even duel frames at 60 frames per second. Negative delays
// (dispatch at once) and other frame rates pass unchanged.

#include <cstdint>

#include "kxeventmanager.h"

// The delay an event sent now must wait.
int32_t kxDuelEventDelay(int32_t delay);
void kxPostEvent(const char* name, int32_t delay);
void kxPostEventArgs(const char* name, int32_t delay, uint32_t count, const kxEventArg* args);
// One integer argument.
void kxPostEventTo(const char* name, int32_t delay, int32_t argument);

// The task "kxDuelCollisionTaskController::CtrlExecutionTask" (priority 12,
// registered by the battle scene only at 60 frames per second): the duel's
// collision passes run only on odd duel frames.
class kxDuelCollisionTaskController {
 public:
  static constexpr int32_t kPriority = 12;
  static constexpr uint32_t kMask = 0xfffdfffd;
  static void CtrlExecutionTask();
};

// The situation finish as the round end drives it, in its least form until
// the finish itself is built: it never triggers, so the round end plays the
// finish animation and the plain announcements instead. The round end's
// calls are those of the full finish.
struct zokxColor;
class kxSituationFinish {
 public:
  static constexpr int32_t kSleep = 0, kPlaying = 1, kKo = 2;

  // The battle-wide instance.
  static kxSituationFinish& Get();

  // The finish can play this round: never yet.
  bool CanTrigger() const { return false; }
  // Starts the finish of the losing side; false while none can start.
  bool Begin(int32_t side, int32_t useSub);
  void End();
  // Once per finish: the fade plate takes the colour and covers the screen.
  void StartFade(const zokxColor& colour);
  bool IsFadeDone() const;
  bool IsKo() const { return state_ == kKo; }

 private:
  int32_t state_ = kSleep;
};
