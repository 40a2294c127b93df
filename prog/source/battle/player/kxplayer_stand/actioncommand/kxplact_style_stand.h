#pragma once
// The Stand toggle (id 112): on the ground the fighter calls its Stand out
// (animation 535) or puts it away (536) and stands until the animation ends.
#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_StandStyle;

class kxPlAct_Style_Stand : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmStandIn = 535, kAnmStandOut = 536;

  kxPlAct_Style_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Style_Stand() override = default;
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The toggle leaves the state machine and the end request as they are.
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_StandStyle* style;
};
