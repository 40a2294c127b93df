#pragma once
// Special move "3vuz_styleOff": lands the fighter out of its flight (the
// flight ends with the "FLYING_END" of its animation). From a crouch it
// first plays the crouch neutral; when the move's animation ends it
// falls. "actID" names its own action id for the forced change.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_StyleOff : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // Special move n (its "actID") is action 66 + n.
  static constexpr int32_t kFirstSpecialMoveId = 66;
  static constexpr int32_t kCrouchNutAnm = 46;

  kxPlAct_3_VUZ_StyleOff(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_3_VUZ* vuz = nullptr;
  // 1 "crNut", 2 "styOff", 0 done.
  int32_t phase = 0;
};
