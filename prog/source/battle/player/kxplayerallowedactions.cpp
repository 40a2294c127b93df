#include "battle/player/kxplayerallowedactions.h"

#include "battle/player/kxplayer.h"

bool kxIsBasicActionId(int id) {
  return (id >= 1 && id <= 12) || id == 143 || (id >= 145 && id <= 147) || (id >= 152 && id <= 155);
}

void kxPlayerSetAllowedActions(kxPlayer* fighter, bool all) {
  if (fighter == nullptr) return;
  // Through the fighter's own rule: a style fighter keeps its style action,
  // a flyer its ground actions off in flight and its charge words.
  fighter->SetActionsEnabled(all ? 1 : 0);
}
