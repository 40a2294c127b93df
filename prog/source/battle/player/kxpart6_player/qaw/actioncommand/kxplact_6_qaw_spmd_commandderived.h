#pragma once
// The command-derived decorator of fighter 6_QAW: its derived moves cost a
// bullet. With an empty magazine no derived move can be entered; a move
// that ends into the derived move it requested spends one bullet with the
// muzzle flash and the shot's sound.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"

class kxPlayer_6_QAW;

class kxPlAct_6_QAW_SPMD_CommandDerived : public kxPlAct_SPMD_CommandDerived {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_QAW_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                    const char* name, int32_t priority);
  ~kxPlAct_6_QAW_SPMD_CommandDerived() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInput() override;

  kxPlayer_6_QAW* qaw = nullptr;

 private:
  bool MagazineEmpty() const;
};
