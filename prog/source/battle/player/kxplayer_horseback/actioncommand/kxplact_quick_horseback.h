#pragma once
// The quick mount (id 140, "QuickHourseback"): out of a normal attack the
// rider spends gauge ("quickHorsebackCsmGauge", 50 without it) and mounts
// at once with animation 463.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_Quick_Horseback : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmSpecial01 = 463;
  static constexpr int32_t kSound = 4163;
  static constexpr int32_t kGaugeReason = 6;

  kxPlAct_Quick_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanStart(int32_t currentId) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_HorsebackStyle* rider = nullptr;
  float gaugeCost = 50.0f;
};
