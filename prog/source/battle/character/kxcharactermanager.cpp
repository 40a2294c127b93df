#include "battle/character/kxcharactermanager.h"

#include "battle/player/kxplayer.h"

kxPlayer* kxCharacterManager::FindPlayer(uint32_t id) const { return IsKindOf<kxPlayer>(Find(id)); }
