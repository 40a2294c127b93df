#include "battle/supportchara/kxsupportchara.h"

#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer.h"

void kxSupportChara::Release() {
  kxCharacterFactory::Destroy(fighter_);
  fighter_ = nullptr;
}
