#pragma once
// The super-attack cinematic's leader for the JJJ fighter (id 125): the
// Stand style's leader, except that the Stand is neither put away when the
// demo starts nor called out again when the opponent is released; while it
// runs the side's support character cannot be called.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlAct_J_JJJ_GHHA_L : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_J_JJJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void StartDemo() override;
  void ReleaseOpponent() override;

  // The control-flag bit that keeps the side's support character away.
  static constexpr uint32_t kSupportBlockBit = 0x4u;
};
