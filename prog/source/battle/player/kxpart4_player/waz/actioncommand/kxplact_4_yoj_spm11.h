#pragma once
// The slide home of the Stand YOJ ("4yoj_hurricaneSpm"): the Stand lets go
// of its owner, waits two frames, then glides to its home spot beside the
// owner over four eased frames and lands there on the fifth. Its start
// animation is the far-side one when it stood on the owner's side away
// from the opponent.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxStand_4_YOJ;

class kxPlAct_4_YOJ_SPM11 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kLength = 5;
  static constexpr int32_t kStartCounter = 7;
  static constexpr int32_t kFarSideAnm = 313;   // "PL_ANM_SPA_11"
  static constexpr int32_t kNearSideAnm = 314;  // "PL_ANM_SPA_12"

  kxPlAct_4_YOJ_SPM11(kxStand_4_YOJ* stand, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  // The start animation for the Stand's place beside its owner.
  static int32_t ChooseStartAnimation(const kxPlayer& owner, const zokxVector3& standPosition);

  kxStand_4_YOJ* yoj = nullptr;
  int32_t active = 0;
  int32_t length = kLength;
  int32_t counter = 0;
  zokxVector3 startPosition{0.0f, 0.0f, 0.0f};

 private:
  void Slide();
};
