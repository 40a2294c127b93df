#pragma once
// A drawn rush contest (id 132): both fighters are pushed apart, then
// neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

class kxPlAct_RushSpeedCompare_Draw : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // The push-back of a draw: this far over this many duel frames.
  static constexpr float kPushBack = 100.0f;
  static constexpr int32_t kPushFrames = 10;

  kxPlAct_RushSpeedCompare_Draw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanCancelInto(int32_t requestedId) override { return requestedId == kPlActNut; }
  bool Ctrl() override;
};
