#pragma once
// Walking while the fighter is turned into a snail (id 3 while status
// condition 52 lasts): the snail's crawl both ways.

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

class kxPlAct_SnailsRun : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnm = 663;  // "PL_ANM_SNAILS_MOVE"

  kxPlAct_SnailsRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
};
