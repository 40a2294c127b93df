#pragma once
// The member's trap move: a start, loop and end whose skill object becomes
// the owner's trap, held with the move's button; its data names the
// member's eleven moves while the trap holds. Its motion events reach no
// cancel window.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlayer_5_ZEV;

class kxPlAct_5_ZEV_SPM5 : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()
 public:
  // The data's names of the trap-hold animations, in the member's order.
  static constexpr const char* kMoveNames[11] = {
      "nutAnmID",      "turnAnmID",        "walkFrontAnmID", "walkBackAnmID",  "stepFrontAnmID", "stepFrontEndAnmID",
      "stepBackAnmID", "stepBackEndAnmID", "dashFrontAnmID", "axisFrontAnmID", "axisBackAnmID"};

  kxPlAct_5_ZEV_SPM5(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  // A skill object made by the move (kind 18) starts the owner's trap.
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  kxPlayer_5_ZEV* zev = nullptr;
};
