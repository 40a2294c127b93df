#pragma once
// The throw of the revolver fighter (action 127): the common throw, whose
// connected throw gives both fighters their gauge as spending-kind changes,
// with eight follow-ups on the style button once the throw has connected
// (2-1-4 or 2-3-6 within 8 frames, 5-4-6 or 5-1-6, a down direction alone,
// or the button alone), each a special move of the fighter's data.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/kxinputcommand.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_Throw : public kxPlAct_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kFollowUps = 8;
  // The cancel bit the throw's animation opens for its follow-ups.
  static constexpr uint32_t kFollowUpCancel = 0x1000;
  struct FollowUp {
    int32_t actionId = 0;
    kxInputCommand command;
    kxInputCommand mirrored;
    int32_t onGround = 0;
  };

  kxPlAct_5_JOQ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_Throw() override;
  bool Ctrl() override;
  bool CtrlInput() override;
  // The first follow-up whose command was entered is requested; true when
  // one matched, whether or not its request was taken.
  bool TryFollowUp();

  kxPlayer_5_JOQ* joq = nullptr;
  FollowUp followUps[kFollowUps];
};
