#pragma once
// The jump (id 9): launches the fighter forward, straight up or backward
// (a back jump moves away while still facing the opponent) and hands over
// to the fall once it stops rising. A back jump leaves a landing stiffness
// for the landing or the normal attack that follows it.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Jmp : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // Directions.
  static constexpr int32_t kForward = 0, kUp = 1, kBackward = 2;

  kxPlAct_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CtrlInterFrame() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  virtual int32_t GetDirection() const { return direction; }

  int32_t direction = kForward;
  // 1 when the model was not flipped at the start.
  int32_t facingAtStart = 1;
  // The take-off came out of a running front step dash.
  int32_t dashJump = 0;
};

// A fighter's tuning constant truncated to whole frames; `fallback` when
// the fighter's constants do not name it.
int32_t kxActionConstFrames(const kxPlayer* owner, const char* name, float fallback);
