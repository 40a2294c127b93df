#pragma once
// The super-attack start of the fighter 102 (id 124, inside the gauge
// decorator): it always starts from horseback. On foot the fighter first
// calls its horse and mounts ("Ride"); it stands off the horse for the
// cut-in and is mounted again when the cut-in ends. Refused in the air,
// out of the style action or a running start, while the horse is leaving
// and while time is stopped or skipped.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateRide = "Ride";
  static constexpr int32_t kAnmRideOn = 537;

  kxPlAct_P_PPP_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanStart(int32_t currentId) override;
  void OnEnterCutin(zokxString state) override;
  void OnLeaveCutin(zokxString state) override;
  void OnEnterStart(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;
  virtual void OnEnterRide(zokxString state);
  virtual void OnLeaveRide(zokxString state);
  virtual int32_t UpdateRide(int32_t argument);

  kxPlayer_P_PPP* player = nullptr;
  int32_t mountedHere = 0;
  int32_t savedFacing = 1;
};
