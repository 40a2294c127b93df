#pragma once
// The fighter's HHA move ("7yek_hha"). A riding fighter gets off first
// ("RideOff", the horse sent out), then plays the move ("HHA_SPM"); its
// end puts the fighter into the VIQ form, but only once the move itself
// began.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_7_YEK_HHA : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kStateRideOff = "RideOff";
  static constexpr const char* kStateHha = "HHA_SPM";

  kxPlAct_7_YEK_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  virtual void OnEnterRideOff(zokxString state);
  virtual void OnLeaveRideOff(zokxString state);
  virtual int32_t UpdateRideOff(int32_t argument);
  virtual void OnEnterHha(zokxString state);
  virtual void OnLeaveHha(zokxString state);
  virtual int32_t UpdateHha(int32_t argument);
  // The move's animation, on the ground or in the air, with its strength.
  void StartMoveAnimation();

  kxPlayer_HorsebackStyle* rider = nullptr;
  int32_t savedFacing = 0;
  int32_t onFoot = 0;
};
