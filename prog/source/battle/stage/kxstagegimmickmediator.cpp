// The mediator is declared with the stage gimmick services (the stage object
// manager holds one); it lives here because it posts on the duel's frames
// and reads the fighter's side.
#include "system/stage/gimmick/kxstagegimmickmediator.h"

#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "system/stage/kxstageobjectmanager.h"

class kxStageGimmickMediatorImpl {
 public:
  void PostTrigger(kxPlayer* fighter) {
    if (fighter != nullptr) kxPostEventTo("GimmickTrigger", 0, fighter->GetSide());
  }
};

kxStageGimmickMediator::kxStageGimmickMediator() = default;
kxStageGimmickMediator::kxStageGimmickMediator(const kxStageGimmickMediator& other) = default;
kxStageGimmickMediator& kxStageGimmickMediator::operator=(const kxStageGimmickMediator& other) = default;
kxStageGimmickMediator::~kxStageGimmickMediator() = default;

void kxStageGimmickMediator::Trigger(kxPlayer* fighter) {
  if (kxStageGimmickMediatorImpl* impl = impl_.Get()) impl->PostTrigger(fighter);
}

void kxStageGimmickMediator::TriggerOnStage(kxPlayer* fighter) {
  kxStageObjectManager* stage = kxStageObjectManager::Get();
  if (stage == nullptr) return;
  kxStageGimmickMediator copy(stage->GetMediator());
  copy.Trigger(fighter);
}
