#pragma once
// The super attack of the Stand XOJ ("5xoj_hha"): a mashing loop of blows
// that the fighter finishes with its Stand. After two loops or more its end
// may divert, once the Stand's motion opens the 0x1000 window, into the
// extra state "Dv": Stand and fighter play PL_ANM_HHA_02 together, and its
// contact switches both to the follow-up attack entries (0x200).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

class kxStand_5_XOJ;

class kxPlAct_5_XOJ_HHA : public kxPlAct_SPM_HittingVariableLoop {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateDivert = "Dv";
  static constexpr int32_t kAnmDivert = 483;  // PL_ANM_HHA_02
  static constexpr int32_t kDivertLoops = 2;
  static constexpr uint32_t kDivertWindow = 0x1000;
  static constexpr uint32_t kEndCondition = 0x100, kDivertHitCondition = 0x200;

  kxPlAct_5_XOJ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_XOJ_HHA() override = default;

  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void OnEnterEd(zokxString state) override;
  int32_t UpdateEd(int32_t argument) override;
  void OnEnterDv(zokxString state);
  void OnLeaveDv(zokxString state) { (void)state; }
  int32_t UpdateDv(int32_t argument);

  kxStand_5_XOJ* stand;
  int32_t divert = 0;
};
