#pragma once
// The super-attack start of the ball-throwing rider (action 124): on foot
// it first calls the horse and rides on; the cut-in fills the rolling
// value and starts golden mode.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateRide = "Ride";
  static constexpr uint32_t kCinematicCtrlBit = 0x4u;

  kxPlAct_7_QEK_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanStart(int32_t currentId) override;
  void OnEnterCutin(zokxString state) override;
  void OnLeaveCutin(zokxString state) override;
  void OnEnterStart(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;
  void OnEnterRide(zokxString state);
  void OnLeaveRide(zokxString state);
  int32_t UpdateRide(int32_t argument);

  kxPlayer_7_QEK* qek = nullptr;
  int32_t rodeOn = 0;
  int32_t facing = 1;
};
