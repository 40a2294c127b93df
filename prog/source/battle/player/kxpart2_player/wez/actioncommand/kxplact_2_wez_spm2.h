#pragma once
// The held-object special move ("2wez_crackersSpm02"). Started with the
// style button (for a computer: a pattern of the style strength) it plays
// its style start motion ("triggerStyleStartAnmID") and, as long as a human
// owner has held the button since, hands every object its throw events
// launch to the fighter's held objects. No motion event goes on to the
// special-move base.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_2_WEZ;

class kxPlAct_2_WEZ_SPM2 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // The owner's action event of a skill object its motion launched.
  static constexpr int32_t kThrowEvent = 18;

  kxPlAct_2_WEZ_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // Sets the normal start motion.
  void SetStartAnimationId(int32_t id) override { normalStartAnimationId = id; }

  kxPlayer_2_WEZ* wez = nullptr;
  int32_t styleStartAnimationId = 0;
  int32_t normalStartAnimationId = 303;  // PL_ANM_SPA_01
  // Set by a style start while the button stays held.
  int32_t styleFlag = 0;
};
