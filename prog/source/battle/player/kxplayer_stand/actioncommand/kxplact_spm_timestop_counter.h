#pragma once
// The counter of a Stand-style fighter whose time is stopped
// ("timeStopCounter"): usable only while the other side's time stop holds
// the fighter and its gauge holds 100 points (tested, not spent). It breaks
// out with a short duel freeze and a colour flash and, on its first step,
// hands back to the damage reaction it interrupted (or to neutral).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_StandStyle;

class kxPlAct_SPM_TimeStop_Counter : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kFreezeFrames = 10;
  // The break-out's colour flash on `fighter` and, for side 0 when the duel
  // has goals, its mission notice "SCM_TIME_STOP_COUNTER" (also used by the
  // companion fighter's counter).
  static void FlashAndAnnounce(kxPlayer& fighter);

  kxPlAct_SPM_TimeStop_Counter(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_TimeStop_Counter() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  // Only "actID" (into the fighter's counter action); the other special-move
  // attributes are not read. Always false.
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_StandStyle* style;
  float requiredGauge = 100.0f;
  // The damage reaction the counter interrupted; 0 for none.
  int32_t resumedAction = 0;
};
