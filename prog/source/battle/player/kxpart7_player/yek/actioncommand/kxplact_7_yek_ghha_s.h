#pragma once
// The fighter's super-attack start (id 124, inside the gauge decorator): a
// riding fighter first gets off ("RideOff", the horse sent out), and the
// horse is hidden for the cut-in when this action took the fighter off it.
// Refused in the air, out of the style action or a running start, and
// while the horse is leaving.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_7_YEK_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kStateRideOff = "RideOff";

  kxPlAct_7_YEK_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanStart(int32_t currentId) override;
  void OnEnterCutin(zokxString state) override;
  void OnLeaveCutin(zokxString state) override;
  int32_t UpdateCutin(int32_t argument) override;
  void OnEnterStart(zokxString state) override;
  void OnLeaveStart(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;
  virtual void OnEnterRideOff(zokxString state);
  virtual void OnLeaveRideOff(zokxString state);
  virtual int32_t UpdateRideOff(int32_t argument);

  kxPlayer_HorsebackStyle* rider = nullptr;
  int32_t dismountedHere = 0;
  int32_t facingValue = 1;
};
