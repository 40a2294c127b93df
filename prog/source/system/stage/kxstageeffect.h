#pragma once
// The objects a stage's effect factory creates: game actors kept by the
// character manager under their own ids, updated and drawn by the stage
// object list, and told of the round, time stop, battle end, super attack
// and stage stop and start through the list's broadcasts. kxStageGimmick
// adds the questions the battle asks a gimmick (danger area, point of
// interest, idle, trigger range); the base answers no to each.

#include <cstdint>

#include "kxgameactor.h"
#include "math/zokxvector.h"

class kxStageEffect : public kxGameActor {
 public:
  explicit kxStageEffect(kxGameObjectContainerInterface& container);
  ~kxStageEffect() override;

  virtual void Update() = 0;
  virtual void OnRoundBegin() {}
  virtual void OnTimeStopBegin() {}
  virtual void OnTimeStopEnd() {}
  virtual void OnRoundEnd() {}
  virtual void OnBattleEnd() {}
  virtual void OnSuperAttack() {}
  virtual int32_t Setup() { return 1; }
  virtual void Release() {}
  virtual zokxVector3 GetOrigin() const { return zokxVector3(0.0f, 0.0f, 0.0f); }
  virtual void OnStageStart() {}
  virtual void OnStageStop() {}
  virtual void Draw() = 0;

  // The container the effect was created into (the character manager),
  // which removes and deletes it by its id.
  kxGameObjectContainerInterface& GetContainer() const { return container_; }

  // Draw runs only while this is 1.
  int32_t drawEnabled = 1;

 private:
  kxGameObjectContainerInterface& container_;
};

class kxStageGimmick : public kxStageEffect {
 public:
  explicit kxStageGimmick(kxGameObjectContainerInterface& container) : kxStageEffect(container) {}

  virtual int32_t HasDanger() const { return 0; }
  virtual int32_t IsInDanger(const zokxVector3& /*position*/) const { return 0; }
  virtual int32_t HasPoint() const { return 0; }
  virtual int32_t GetPoint(zokxVector3* /*out*/) const { return 0; }
  virtual int32_t IsIdle(int32_t /*side*/, int32_t /*flag*/) const { return 0; }
  virtual int32_t IsInTriggerRange(const kxGameActor* /*fighter*/) const { return 0; }
};
