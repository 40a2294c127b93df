#pragma once
// The mode action ("modeStyle" special moves): a special move that takes
// its fighter up into the mode of its rank (1 or 2) when it ends, or, at
// rank 0, the mode-end action that the fighter changes to when a mode runs
// out. Used again in its own mode it plays its interrupt animation and ends
// the mode.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_ModeStyle;

class kxPlAct_Style_Mode : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // The fighter is the owner when it is of the mode style.
  kxPlAct_Style_Mode(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool IsExecutable(int32_t button) override;
  // "modeRank", "startMotionID", "interruptMotionID", "checkConsumption" and,
  // at rank 0, "actID" (handed to the fighter as its mode-end action), then
  // the special move's own attributes.
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_ModeStyle* player = nullptr;
  int32_t modeRank = 1;
  int32_t startMotionID = 463;  // PL_ANM_BAS_SPECIAL_01
  int32_t interruptMotionID = 0;
  float checkConsumption = 0.0f;
};
