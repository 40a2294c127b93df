// The factory of the Zembu stage: the car, set up with the car's record.
#include "battle/character/kxcharactermanager.h"
#include "battle/stage/gimmick/kxstagegimmickzembucar.h"
#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"
#include "system/stage/effect/kxstageeffectmanager.h"

namespace {

class kxCreateStageEffectZembu : public kxCreateStageEffect {
 public:
  void Create(zokxVector<kxStageGimmick*>* gimmicks, void* /*extra*/) override {
    kxCharacterManager* characters = kxGame::Get().owned.characterManager;
    if (characters == nullptr || gimmicks == nullptr) return;
    auto* car = static_cast<kxStageGimmickZembuCar*>(characters->Find(characters->Create<kxStageGimmickZembuCar>()));
    if (car == nullptr) return;
    car->Setup(kxStageGimmickZembuCar::CarRecord());
    gimmicks->push_back(car);
  }
};

}  // namespace

kxCreateStageEffect* kxNewCreateStageEffect_3_Zembu() { return ZOKX_NEW kxCreateStageEffectZembu(); }
