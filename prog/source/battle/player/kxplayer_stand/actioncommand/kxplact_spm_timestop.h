#pragma once
// The special move of a Stand-style fighter that stops time ("timeStop"):
// a Stand-owner move whose start animation is followed by "secondAnmID"
// inside battle direction 8, the fighter invincible meanwhile. The fighter's
// own class begins and ends the duel's time stop from its motion commands;
// motion event 21 ends the move. It is refused while the other side's time
// stop runs.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlAct_SPM_TimeStop : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kDirectionTimeStop = 8;
  static constexpr int32_t kEventEndTimeStopMove = 21;

  kxPlAct_SPM_TimeStop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_TimeStop() override = default;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t secondAnimationId = 0;
};
