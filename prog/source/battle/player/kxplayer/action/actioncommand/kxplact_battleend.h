#pragma once
// Round-end pose (id 147): the end pose the side chose, held.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_BattleEnd : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // "PL_ANM_DEM_END_01"; the side's choice n (0-2) plays 585 + n.
  static constexpr int32_t kFirstEndAnm = 585;

  kxPlAct_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // The end-pose choice of the fighter's side in the duel parameters (0
  // without a duel).
  virtual int32_t GetEndPoseChoice() const;
};
