#pragma once
// Decorator "Ffff01" of the fighter of id 27: a move allowed by its Stand's
// form. "execType" 1: only while the Stand is distorted; 2: only while it
// is not; 3 (the default): always.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_XEJ;

class kxPlAct_5_XEJ_SPMD_01 : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kWhileDistorted = 1;
  static constexpr int32_t kWhileUndistorted = 2;
  static constexpr int32_t kAlways = 3;

  kxPlAct_5_XEJ_SPMD_01(kxPlAct_SpecialMove* inner, kxPlayer_5_XEJ* fighter, kxPlayerActionManager* manager,
                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_XEJ* xej = nullptr;
  int32_t execType = kAlways;
};
