#pragma once
// Decorator: continues into another move on one action event. "messageID"
// 0-8 chooses the event and the request kind (0 hit 2, 1 guard 2, 2 event 3
// kind 11, 3 catch 4 kind 10, 4 event 5 kind 11, 5 skill hit 6 kind 2, 6
// event 7 kind 11, 7 event 14 kind 11, 8 skill set-up 18 kind 11); the move
// requested is "counterDrvAerialID" against an opponent in the air,
// "counterDrvDownID" against one that is down, else "counterDrvID".

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_MessageDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kMessageCount = 9;

  kxPlAct_SPMD_MessageDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  // False for a "messageID" outside 0-8.
  bool ReadParameters(const cmnXmlElement* element) override;
  // The id to derive into now (0: none) by the opponent's state.
  virtual int32_t ChooseDerivedId();
  // The id an event of the watched kind derives into; ChooseDerivedId here.
  virtual int32_t MatchCounter(int32_t kind, int32_t parameter);

  int32_t messageKind = -1;  // the event kind watched
  int32_t requestKind = 0;
  int32_t counterActID = 0;  // "counterDrvID"
  int32_t counterDownActID = 0;
  int32_t counterAerialActID = 0;
  int32_t derived = 0;       // fired this run
  int32_t derivedActID = 0;  // the id chosen when it fired
};
