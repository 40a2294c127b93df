#include "memberfixture.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

#include <utility>

namespace testsupport {

namespace {
constexpr int32_t kCharaId = 7;
}  // namespace

MemberFixture::MemberFixture(int32_t side, bool support, bool second)
    : manager_(kxGameObjectRegistry::Get()), previous_(kxGame::Get().owned.characterManager) {
  kxGame::Get().owned.characterManager = &manager_;
  frame_.Fighter(0).SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  frame_.Fighter(1).SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
  owner_ = kxNew<TestMemberOwner>(manager_);
  manager_.AddCharacter(owner_);
  member_ = kxNew<TestMember>(manager_);
  owner_->SetStandCharacter(member_, kCharaId);
  owner_->companions[0] = member_;
  if (second) {
    second_ = kxNew<TestMember>(manager_);
    owner_->SetMemberCharacter(second_, kCharaId);
    owner_->companions[1] = second_;
    second_->isSupport = support ? 1 : 0;
  }
  owner_->isSupport = support ? 1 : 0;
  member_->isSupport = support ? 1 : 0;
  owner_->SetupPlayer(kCharaId, side, 0, 0, nullptr, support);
  owner_->RegisterTasks();
  // The member's action table, as the fighter's set-up against its
  // opponent registers it.
  member_->RegisterActions(&frame_.Fighter(1));
  if (second_ != nullptr) second_->RegisterActions(&frame_.Fighter(1));
  owner_->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  owner_->SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  owner_->SetFacingSide(1);
  frame_.Step();
}

MemberFixture::~MemberFixture() {
  const uint32_t memberId = member_->GetId();
  const uint32_t secondId = second_ != nullptr ? second_->GetId() : 0;
  manager_.Remove(owner_->GetId());
  for (auto [id, m] : {std::pair{memberId, member_}, std::pair{secondId, second_}}) {
    if (m == nullptr) continue;
    if (manager_.Find(id) != nullptr)
      manager_.Remove(id);
    else
      kxDelete(m);
  }
  kxGame::Get().owned.characterManager = previous_;
}

void MemberFixture::Step() {
  frame_.Step();
  member_->UpdateStandState();
}

void MemberFixture::StepToLogicFrame() {
  do {
    Step();
  } while (!kxGame::IsEvenDuelFrame());
}

void MemberFixture::EndAnimationAndStep() {
  member_->anmEnded = true;
  StepToLogicFrame();
}

bool MemberFixture::Act(kxPlayer& player, int32_t id) {
  kxPlayerActionManager& actions = player.GetActionManager();
  actions.RegisterAction(id, kxNew<kxPlAct_None>(&player, &actions, "test", 9));
  actions.MakeRequestCurrent(kxPlayerActionRequest{id, 0, -1});
  return actions.GetCurrentId() == id;
}

}  // namespace testsupport
