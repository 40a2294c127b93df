#pragma once
// The gunman's drawn rush contest (action 132): on foot the common draw;
// riding, the horse steps back (101, then 102) with the push-back, then
// neutral. Cancels only into neutral.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_RushSpeedCompare_Draw : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kStepBackAnm = 101;     // "PL_ANM_BAS_R_STEP_BACK"
  static constexpr int32_t kStepBackEndAnm = 102;  // "PL_ANM_BAS_R_STEP_BACK_END"
  static constexpr float kPushBack = 100.0f;
  static constexpr int32_t kPushFrames = 10;

  kxPlAct_7_QAV_RushSpeedCompare_Draw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                      int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override { (void)nextId, (void)next; }
  bool CanCancelInto(int32_t requestedId) override { return requestedId == kPlActNut; }
  bool Ctrl() override;

  kxPlayer_7_QAV* qav = nullptr;
};
