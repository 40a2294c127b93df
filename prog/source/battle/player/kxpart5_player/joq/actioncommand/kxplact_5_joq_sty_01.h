#pragma once
// The style action of the revolver fighter (action 112): calls companions
// into the cylinder one by one. Its first update calls one; a human then
// calls one more with every press of the style button, a computer one
// every few updates up to a count its pattern gives. The loop goes on in
// windows of 15 updates while the last call of each window succeeded.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_STY_01 : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateStart = "st";
  static constexpr const char* kStateLoop = "lp";
  static constexpr const char* kStateEnd = "ed";
  static constexpr int32_t kLoopAnm = 463;
  static constexpr int32_t kStartAnm = 464;
  static constexpr int32_t kEndAnm = 465;
  // Updates of one window of the loop.
  static constexpr int32_t kWindow = 15;

  kxPlAct_5_JOQ_STY_01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_STY_01() override;
  bool CanStart(int32_t previousId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  void EnterStart(zokxString state);
  int32_t UpdateStart(int32_t argument);
  void EnterLoop(zokxString state);
  int32_t UpdateLoop(int32_t argument);
  void EnterEnd(zokxString state);
  int32_t UpdateEnd(int32_t argument);
  // One call attempt of this update (see the class comment).
  void TickCall();

  kxPlayer_5_JOQ* joq = nullptr;
  bool called = false;
  bool firstTick = false;
  int32_t loopCountdown = 0;
  int32_t cpuCalls = 0;
  int32_t cpuDelay = 0;
  int32_t cpuInterval = 1;
};
