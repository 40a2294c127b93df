#pragma once
// The held throw (key "7qek_urSpm03"): the ball twists up when the button
// is let go (not before `cancelFrame`) or at `maxFrame`.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPM3 : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_7_QEK_SPM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t released = 0;
  int32_t thrownSkillId = -1;
  int32_t cancelFrame = 15;
  int32_t maxFrame = 40;
  kxPlayer_7_QEK* qek = nullptr;
};
