#pragma once
// The thrown-object special move ("2wez_corkSpm01"). Started with the style
// button (for a computer: a pattern of the style strength) it plays its
// style start motion ("triggerStyleStartAnmID"), otherwise its normal one.
// When the enemy's current hit comes from the fighter's thrown object while
// the move runs, the move keeps that object's launch record; ending as the
// Ripple form it arms the palm-leaf follow-up with it. No motion event goes
// on to the special-move base: the move asks for no landing and opens no
// cancel window from them.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/skill/kxskillspawnrequest.h"

class kxPlayer_2_WEZ;

class kxPlAct_2_WEZ_SPM1 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // The owner's action event of a hit its skill object landed.
  static constexpr int32_t kSkillHitEvent = 6;

  kxPlAct_2_WEZ_SPM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // Sets the normal start motion.
  void SetStartAnimationId(int32_t id) override { normalStartAnimationId = id; }

  kxPlayer_2_WEZ* wez = nullptr;
  int32_t styleStartAnimationId = 0;
  int32_t normalStartAnimationId = 303;  // PL_ANM_SPA_01
  int32_t hitRecorded = 0;
  kxSkillSpawnRequest launch{-1, 0, zokxVector3(), zokxVector3(), zokxVector3()};
};
