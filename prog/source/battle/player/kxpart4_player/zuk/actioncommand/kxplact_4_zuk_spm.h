#pragma once
// The electric fighter ZUK's own moves: its hold move whose loop also ends
// when its last skill object reaches a phase ("4zukAirplane"), its charge
// performed by the Stand ("4zukElcCharge"), the decorator refusing a move
// without usable electricity ("4zukElectric") and the one naming the move
// forced when the electricity runs out ("4zukEleZero").

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlayer_4_ZUK;

class kxPlAct_4_ZUK_SPM01 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_ZUK_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  int32_t UpdateLp(int32_t argument) override;

  // The skill object's phase that ends the loop.
  uint8_t skillAction = 0;
};

class kxPlAct_4_ZUK_SPM_ElectricCharge : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_ZUK_SPM_ElectricCharge(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanCpuKeepLoop() override;
};

class kxPlAct_4_ZUK_SPMD_ElectricCheck : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_ZUK_SPMD_ElectricCheck(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;

  int32_t checkStart = 0;
  kxPlayer_4_ZUK* fighter = nullptr;
};

class kxPlAct_4_ZUK_SPMD_ElectricZero : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kSound = 79;

  kxPlAct_4_ZUK_SPMD_ElectricZero(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_4_ZUK* fighter = nullptr;
};
