#pragma once
// The gunman's super-attack start (action 124, inside the gauge
// decorator): on foot he first calls his horse and rides on ("Ride", 537),
// riding he goes straight to the cut-in; the horse is away for the cut-in
// and back after it. Refused in the air, from the style action or a running
// start, and while the horse is leaving.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kStateRide = "Ride";
  static constexpr uint32_t kCinematicCtrlBit = 0x4u;

  kxPlAct_7_QAV_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanStart(int32_t currentId) override;
  void OnEnterCutin(zokxString state) override;
  void OnLeaveCutin(zokxString state) override;
  void OnEnterStart(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;
  virtual void OnEnterRide(zokxString state);
  virtual void OnLeaveRide(zokxString state);
  virtual int32_t UpdateRide(int32_t argument);

  kxPlayer_7_QAV* qav = nullptr;
  int32_t mountedHere = 0;
  int32_t facing = 1;
};
