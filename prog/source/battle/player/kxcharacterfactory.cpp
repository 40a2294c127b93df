#include "battle/player/kxcharacterfactory.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

namespace {
kxCharacterFactory::Override g_override = nullptr;
}  // namespace

template <class T>
kxCharacterBase* kxCharacterFactory::CreateCharacter() {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  T* character = kxNew<T>(*manager);
  if (character == nullptr) return nullptr;
  manager->AddCharacter(character);
  return character;
}

kxCharacterBase* kxCharacterFactory::CreatePlayer() { return CreateCharacter<kxPlayer>(); }

kxCharacterBase* kxCharacterFactory::CreateCharacterBase() { return CreateCharacter<kxCharacterBase>(); }

namespace {

// Slots by character id. Until a style or fighter class exists, its slot
// creates a plain kxPlayer; ids 13 and 14 share one creator, the ids of
// the bare character base create no fighter.
using C = kxCharacterFactory;
const kxCharacterFactory::Creator kSlots[kxCharacterFactory::kSlotCount] = {
    /*   0 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*   5 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  10 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  15 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  20 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  25 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  30 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  35 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  40 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  45 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  50 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  55 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  60 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  65 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  70 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreateCharacterBase,
    C::CreateCharacterBase,
    /*  75 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  80 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  85 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreateCharacterBase,
    /*  90 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  95 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /* 100 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreateCharacterBase,
    C::CreatePlayer,
    /* 105 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /* 110 */ C::CreateCharacterBase,
};

}  // namespace

kxCharacterFactory::Creator kxCharacterFactory::GetCreator(int32_t charaId) {
  if (charaId < 0 || charaId >= kSlotCount) return nullptr;
  return kSlots[charaId];
}

kxCharacterBase* kxCharacterFactory::Create(int32_t charaId) {
  if (g_override != nullptr) return g_override(charaId);
  const Creator creator = GetCreator(charaId);
  return creator != nullptr ? creator() : nullptr;
}

void kxCharacterFactory::Destroy(kxCharacterBase* character) {
  if (character == nullptr) return;
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  const uint32_t id = character->GetId();
  if (manager != nullptr && manager->Find(id) == character) {
    manager->Remove(id);
    return;
  }
  kxDelete(character);
}

void kxCharacterFactory::SetOverride(Override creator) { g_override = creator; }
