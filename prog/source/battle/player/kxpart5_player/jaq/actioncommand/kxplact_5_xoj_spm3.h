#pragma once
// The Stand XOJ's hold move ("5xoj_spm03"): a start-loop-end move whose
// start launches the Stand's projectile; the launch of the object with the
// key kxStand_5_XOJ::kHeldSkillKey is caught into the Stand's hold for the
// move's button. Its loop lets the held object fly, its end finishes the
// hold unless it is ending or released already (the fighter following the
// end animation), and a hit out of the move removes the object at once. A
// hold left from before is finished as the move begins.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxStand_5_XOJ;

class kxPlAct_5_XOJ_SPM3 : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  // The motion-event kind of a skill launched by the move's motion.
  static constexpr int32_t kSkillLaunchedEvent = 18;

  kxPlAct_5_XOJ_SPM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_XOJ_SPM3() override = default;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void OnEnterLp(zokxString state) override;
  void OnEnterEd(zokxString state) override;

  kxStand_5_XOJ* stand;
};
