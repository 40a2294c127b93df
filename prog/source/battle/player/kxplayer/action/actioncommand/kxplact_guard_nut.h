#pragma once
// The guard stance (id 133): held while an attack is near and back (or
// down-back) is held; standing or crouching by the action before it.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Guard_Nut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmStandLoop = 176, kAnmCrouchLoop = 178;

  kxPlAct_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // One cancel-mask entry in place of the animation's events.
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  int32_t isCrouching = 0;
};
