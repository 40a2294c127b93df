#pragma once
// The online selection exchange as the select hosts see it: in an online
// duel the character and the stage select scenes each create one exchange
// object for their screen and step it first every frame while the screen
// is open. The online layer installs the two makers; without a maker an
// online selection runs like an offline one.

#include <cstdint>

class kxUiBattleSelectChar;
class kxUiBattleSelectStage;
class kxUiCmnBase;

class kxBattleSelectExchange {
 public:
  virtual ~kxBattleSelectExchange() = default;
  // One frame of the exchange; true once the exchange has ended the
  // selection (the host then does nothing more this frame).
  virtual bool Step() = 0;
};

using kxCharExchangeMaker = kxBattleSelectExchange* (*)(kxUiBattleSelectChar* screen);
using kxStageExchangeMaker = kxBattleSelectExchange* (*)(kxUiBattleSelectStage* screen);

// Null removes a maker.
void kxSetBattleSelectExchangeMakers(kxCharExchangeMaker charMaker, kxStageExchangeMaker stageMaker);
kxCharExchangeMaker kxGetCharExchangeMaker();
kxStageExchangeMaker kxGetStageExchangeMaker();

// The select state both hosts share, for one phase of it: on entry the
// screen is asked to open; each frame, unless the exchange ended the
// selection, a closed screen (or none) gives its result (0 without a
// screen) in `decision`. True when the host leaves now.
bool kxStepSelectHostState(kxUiCmnBase* screen, kxBattleSelectExchange* exchange, int32_t phase, int32_t* decision);
