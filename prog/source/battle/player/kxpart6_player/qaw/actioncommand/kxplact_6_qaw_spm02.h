#pragma once
// A start, loop and end special move of fighter 6_QAW with a landing phase
// of its own: a landing ends the move at once, or, when the move names a
// land animation ("landAnmID"), plays it in the state "Ld" and ends when it
// ends. The loop plays once (the move reads no "loopCheckTrigger").

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlAct_6_QAW_SPM02 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateLand = "Ld";

  kxPlAct_6_QAW_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_6_QAW_SPM02() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  virtual void OnEnterLand(zokxString state);
  virtual void OnLeaveLand(zokxString state);
  virtual int32_t UpdateLand(int32_t argument);

  // The land animation (0: none).
  int32_t landAnimationId = 0;
};
