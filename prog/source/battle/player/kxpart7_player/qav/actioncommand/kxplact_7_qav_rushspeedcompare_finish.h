#pragma once
// The gunman's won rush contest (action 131): the finishing blow (646
// riding, 531 on foot), then the finishing effect at the "7qiv04t0"
// coordinate of the horse (riding) or the gunman, and neutral. Cancels only
// into neutral.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_RushSpeedCompare_Finish : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kRidingFinishAnm = 646;  // "PL_ANM_DEM_R_RUSH_FINISH"
  static constexpr int32_t kFinishAnm = 531;        // "PL_ANM_DEM_RUSH_FINISH"
  static constexpr int32_t kFinishEffect = 52;
  static constexpr const char* kFinishEffectName = "DEF";

  kxPlAct_7_QAV_RushSpeedCompare_Finish(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                        int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override { (void)nextId, (void)next; }
  bool CanCancelInto(int32_t requestedId) override { return requestedId == kPlActNut; }
  bool Ctrl() override;

  kxPlayer_7_QAV* qav = nullptr;
  // The effect plays once per finish.
  int32_t effectPlayed = 0;
};
