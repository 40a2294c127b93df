#pragma once
// The attacking side of the gunman's super attack (action 125): the horse
// is away for the cinematic and back after it; the human side's cinematic
// counts its online mission.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_GHHA_L : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_QAV_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterDemo(zokxString state) override;
  void OnLeaveDemo(zokxString state) override;

  kxPlayer_7_QAV* qav = nullptr;
};
