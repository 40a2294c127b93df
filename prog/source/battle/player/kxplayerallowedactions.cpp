#include "battle/player/kxplayerallowedactions.h"

#include "battle/player/kxplayer.h"

bool kxIsBasicActionId(int id) {
  return (id >= 1 && id <= 12) || id == 143 || (id >= 145 && id <= 147) || (id >= 152 && id <= 155);
}

void kxPlayerSetAllowedActions(kxPlayer* fighter, bool all) {
  if (fighter == nullptr) return;
  kxPlayerActionManager& actions = fighter->GetActionManager();
  for (int32_t id = 0; id <= 160; ++id) actions.SetEnabled(id, all || kxIsBasicActionId(id) ? 1 : 0);
}
