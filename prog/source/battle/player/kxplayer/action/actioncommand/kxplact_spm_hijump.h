#pragma once
// A special move that jumps high with its own take-off animations: front
// ("frontAnmID"), back ("backAnmID") or up (the start animation, "upAnmID")
// by the lever (the side or upward direction held when the move was
// requested, if the lever is back to neutral) or the computer's choice. The
// fighter leaves the ground after "prepareCnt" frames; the flight is an
// embedded jump's.

#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_HiJump : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kVoiceSlot = 8192;
  static constexpr int32_t kJumpSound = 4105;

  kxPlAct_SPM_HiJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  int32_t GetJumpDirection() const override { return jump.GetDirection(); }
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlAct_Jmp jump;
  int32_t frontAnimationId = 0;
  int32_t backAnimationId = 0;
  int32_t takeOffFrames = 1;  // "prepareCnt"
  int32_t rememberedDirection = 0;

 private:
  static bool IsSideOrUp(int32_t direction);
};
