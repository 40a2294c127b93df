#pragma once
// Decorator: the move goes on only while the player keeps entering its
// conditions. Each check point of the animation (event 19) asks the current
// condition: entered since the last one, the next condition is asked at the
// next check point; otherwise the move fails into "failedActID" (neutral
// without one), the stand ending its move too with "compulsiveFlag". The
// conditions are the data's "Command" entries of the failed move, chosen by
// "commandIndex" and placed at "conditionID" (0-255).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/kxinputcommand.h"
#include "std/zokxvector.h"

class kxPlAct_SPMD_ConditionalKeepOn : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  // Condition ids from 256 on are refused: an animation dispatches at most
  // 256 check points.
  static constexpr int32_t kMaxConditions = 256;

  struct Condition {
    int32_t used = 0;
    kxInputCommand command;
    kxInputCommand mirrored;
    int32_t satisfied = 0;
  };

  kxPlAct_SPMD_ConditionalKeepOn(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // Places `command` as condition `id`; false (nothing placed) for an id
  // outside 0-255.
  bool SetCondition(int32_t id, const kxInputCommand& command);

  int32_t failedActID = 0;
  zokxVector<Condition> conditions;
  int32_t checkIndex = 0;
  int32_t compulsiveFlag = 0;
};
