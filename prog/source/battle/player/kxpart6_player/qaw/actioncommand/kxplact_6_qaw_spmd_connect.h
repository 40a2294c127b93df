#pragma once
// The connect decorator of fighter 6_QAW: with an empty magazine the move
// refuses every cancel; a move that ends into one of the shooting special
// moves (1, 3, 4, 6, 7 and 9) other than its own "connectActID" spends a
// bullet with the muzzle flash and the shot's sound.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_connect.h"

class kxPlayer_6_QAW;

class kxPlAct_6_QAW_SPMD_Connect : public kxPlAct_SPMD_Connect {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_QAW_SPMD_Connect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  ~kxPlAct_6_QAW_SPMD_Connect() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanCancelInto(int32_t requestedId) override;

  // Whether a move ending into `id` spends a bullet.
  bool SpendsBulletInto(int32_t id) const;

  kxPlayer_6_QAW* qaw = nullptr;
};
