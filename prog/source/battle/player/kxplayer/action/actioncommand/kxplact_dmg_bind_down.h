#pragma once
// Bound lying down (id 43): 150 frames, each button press the player mashes
// taking a frame off; the model shakes while the player mashes and trembles
// once it stops.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Bind_Down : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Bind_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Frames of the bind without mashing.
  static constexpr int32_t kFrames = 150;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};
