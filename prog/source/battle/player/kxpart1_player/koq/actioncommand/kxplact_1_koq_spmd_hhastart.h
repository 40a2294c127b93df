#pragma once
// Decorator "1koq_hhaStart": the super-attack start of the team fighter.
// With "eCtrlOff" the partner member leaves the field for the direction
// (out of its ready state, hidden, held in place) and comes back when the
// direction ends; from the next step on it follows its owner again.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

class kxCharacter_Member;

class kxPlAct_1_KOQ_SPMD_HHAStart : public kxPlAct_SPMD_HHAStart {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_KOQ_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void EndDirection() override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  // Set when the direction's end showed the partner again; the next step
  // lets it follow.
  int32_t partnerShown = 0;

 private:
  // The owner's partner when it is a team member.
  kxCharacter_Member* Partner() const;
  void ReleasePartner();
};
