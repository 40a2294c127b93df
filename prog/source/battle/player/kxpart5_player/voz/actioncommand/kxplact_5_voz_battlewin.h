#pragma once
// The style fighter's win pose (action 145): pose 1 in its own body, pose
// 2 in the style body (each switch quiet, the body's flip kept, the timed
// mode ended), 30 frames after the speech. Its lettering is shown even
// when the body lacks the pose. The class answers its parent's registry
// node.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_BattleWin : public kxPlAct_BattleWin {
 public:
  static constexpr int32_t kWaitAfterSpeech = 30;

  kxPlAct_5_VOZ_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  // Puts the style on or off quietly for the pose, the flip kept.
  void ShowPoseBody(bool styleBody);

  kxPlayer_5_VOZ* voz = nullptr;
};
