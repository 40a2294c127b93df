#pragma once
// Special move "3vuz_spm01": the move that fires the charged bullets;
// "actID" names its own action id for the fighter's fire request. It
// starts only with the bullets out (waiting or requested).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SPM01 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // Special move n (its "actID") is action 66 + n.
  static constexpr int32_t kFirstSpecialMoveId = 66;
  kxPlAct_3_VUZ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsExecutable(int32_t buttonKind) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_3_VUZ* vuz = nullptr;
};
