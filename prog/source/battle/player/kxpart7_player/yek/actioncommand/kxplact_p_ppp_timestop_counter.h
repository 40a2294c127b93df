#pragma once
// The counter of the fighter 102 while the other side's time stop holds it
// ("timeStopCounter"): with 100 gauge (tested, never taken), not while it
// mounts, it freezes the duel for 10 frames, starts its own time stop with
// a colour flash and, on its first step, goes back into the damage
// reaction it interrupted, or stands with its companion in their neutral
// poses and falls back.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_TimeStop_Counter : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kFreezeFrames = 10;

  kxPlAct_P_PPP_TimeStop_Counter(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  // Only "actID" (the fighter's counter action); the move may be asked for
  // in a damage reaction.
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_P_PPP* player = nullptr;
  float gaugeCost = 100.0f;
  int32_t returnActionId = 0;
};
