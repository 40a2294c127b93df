#pragma once
// The Style action of a rider (id 112, "hourseback"): on foot it calls the
// horse and mounts (animation 537), riding it gets off (538). The mount
// ends with the rider on the horse; getting off ends with the horse's
// "Out", which clears the riding word.

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlAct_Style_Horseback : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Style_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // Refused without a horseback owner, in the air, from itself, and while
  // the horse is still leaving ("Out", "ForcedOut", "OwnerThrown").
  bool CanStart(int32_t currentId) override;
  bool Ctrl() override;

  kxPlayer_HorsebackStyle* rider = nullptr;
  // 1 while this run mounts, 0 while it gets off.
  int32_t mountingNow = 1;
};
