#pragma once
// The Stand's super of the later XAW fighter ("4xiq_hha"): a plain special
// move of the Stand that reports strength bit 0x100 while its owner's super
// came out of a cancel.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_4_XIQ_HHA : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kCancelStrengthBit = 0x100;

  kxPlAct_4_XIQ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  uint32_t GetButtonStrength() override;
};
