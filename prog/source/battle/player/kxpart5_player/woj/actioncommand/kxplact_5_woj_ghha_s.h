#pragma once
// The team fighter's super-attack start (id 124, inside its gauge
// decorator). In Stand mode it first calls the member in ("StandOff",
// played to the end of the fighter's animation), in member mode it goes to
// the cut-in at once; the fighter keeps the facing side it began with
// until the strike. It cannot begin airborne, during the partner change or
// during another start.

#include <cstdint>

#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_s_teamstyle.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_GHHA_S : public kxPlAct_GHHA_S_TeamStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kStateStandOff = "StandOff";

  kxPlAct_5_WOJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnLeaveCutin(zokxString state) override;
  void OnEnterStart(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;
  virtual void OnEnterStandOff(zokxString state);
  virtual void OnLeaveStandOff(zokxString state) { (void)state; }
  virtual int32_t UpdateStandOff(int32_t argument);

  kxPlayer_5_WOJ* woj = nullptr;
  int32_t standOffDone = 0;
  int32_t savedFacing = 1;

 private:
  void KeepFacing();
};
