#include "battle/player/kxcharacterfactory.h"

#include "battle/player/kxplayer.h"

namespace {
kxCharacterFactory::Creator g_creator = nullptr;
}

kxPlayer* kxCharacterFactory::Create(int32_t charaId) {
  if (g_creator != nullptr) return g_creator(charaId);
  return new kxPlayer();
}

void kxCharacterFactory::Destroy(kxPlayer* player) { delete player; }

void kxCharacterFactory::SetCreator(Creator creator) { g_creator = creator; }
