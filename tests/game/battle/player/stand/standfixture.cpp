#include "standfixture.h"

#include <cstring>

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

namespace testsupport {

namespace {
constexpr int32_t kCharaId = 7;
}  // namespace

StandFixture::StandFixture(int32_t side, bool support)
    : manager_(kxGameObjectRegistry::Get()), previous_(kxGame::Get().owned.characterManager) {
  kxGame::Get().owned.characterManager = &manager_;
  owner_ = kxNew<TestStandOwner>(manager_);
  manager_.AddCharacter(owner_);
  stand_ = kxNew<TestStand>(manager_);
  owner_->SetStandCharacter(stand_, kCharaId);
  owner_->isSupport = support ? 1 : 0;
  stand_->isSupport = support ? 1 : 0;
  owner_->SetupPlayer(kCharaId, side, 0, 0, nullptr, support);
  // The Stand's aura follows the owner's model alone.
  if (kxGameObjDraw* model = stand_->GetModel()) {
    stand_->SetModel(nullptr);
    kxDelete(model);
  }
  owner_->RegisterTasks();
}

StandFixture::~StandFixture() {
  const uint32_t standId = stand_->GetId();
  manager_.Remove(owner_->GetId());
  if (manager_.Find(standId) != nullptr)
    manager_.Remove(standId);
  else
    kxDelete(stand_);
  kxGame::Get().owned.characterManager = previous_;
}

void StandFixture::Step() {
  frame_.Step();
  stand_->UpdateStandState();
}

void StandFixture::StepToEvenFrame() {
  do {
    Step();
  } while (!kxGame::IsEvenDuelFrame());
}

kxMotionEventRecord StandEvent(const char* text, std::initializer_list<int32_t> args, float value, int32_t frame) {
  kxMotionEventRecord e;
  std::memset(&e, 0, sizeof e);
  std::strncpy(e.text, text, sizeof e.text - 1);
  int32_t* slots[] = {&e.a0, &e.a1, &e.a2, &e.a3, &e.a4};
  int32_t i = 0;
  for (int32_t a : args)
    if (i < 5) *slots[i++] = a;
  e.value = value;
  e.frame = frame;
  return e;
}

void RunOwnerFrameSteps(kxPlayer_StandStyle& owner) {
  owner.PreCtrl();
  owner.Ctrl();
  owner.CtrlAnmAndMove();
  owner.AfterCharacterCollisionA();
  owner.PostAfterCharacterCollisionA();
  owner.AfterCharacterCollision0();
}

}  // namespace testsupport
