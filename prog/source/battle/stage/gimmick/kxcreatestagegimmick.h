#pragma once
// The stage effect factory of a gimmick class set up with the default
// record: the gimmick is made in the character manager, set up and
// appended to the stage's gimmicks (nothing without a character manager).

#include "battle/character/kxcharactermanager.h"
#include "cmn/kxgame.h"
#include "system/stage/effect/kxstageeffectmanager.h"

template <class Gimmick>
class kxCreateStageGimmick : public kxCreateStageEffect {
 public:
  void Create(zokxVector<kxStageGimmick*>* gimmicks, void* /*extra*/) override {
    kxCharacterManager* characters = kxGame::Get().owned.characterManager;
    if (characters == nullptr || gimmicks == nullptr) return;
    auto* gimmick = static_cast<Gimmick*>(characters->Find(characters->template Create<Gimmick>()));
    if (gimmick == nullptr) return;
    gimmick->Setup(kxStageGimmickSetup{});
    gimmicks->push_back(gimmick);
  }
};
