#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_support.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_SupportAppeal, "kxPlAct_3_QAZ_SupportAppeal", kxPlAct_SupportAppeal);
KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_SupportLeave, "kxPlAct_3_QAZ_SupportLeave", kxPlAct_SupportLeave);

namespace {

// The ground state of a character that has left: lying, out of the way.
constexpr int32_t kGoneGroundState = 2;

}  // namespace

const kxSupportChara* kxQazSupportEntry(const kxPlayer* owner) {
  if (owner == nullptr || (owner->GetSide() != 0 && owner->GetSide() != 1)) return nullptr;
  return kxGame::GetDuelSupportChara(owner->GetSide());
}

bool kxQazSupportCalledIn(const kxPlayer* owner) {
  const kxSupportChara* support = kxQazSupportEntry(owner);
  return support != nullptr && support->IsActive();
}

bool kxQazSupportLeaveRequested(const kxPlayer* owner) {
  const kxSupportChara* support = kxQazSupportEntry(owner);
  return support != nullptr && support->WasHit();
}

kxPlAct_3_QAZ_SupportAppeal::kxPlAct_3_QAZ_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_SupportAppeal(owner, manager, name, priority) {}

void kxPlAct_3_QAZ_SupportAppeal::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxQazSupportCalledIn(owner)) {
    kxPlAct_SupportAppeal::Begin(previousId, previous);
    return;
  }
  kxPlayerActionCommand::Begin(previousId, previous);
  manager->RequestFallOrFallback();
}

kxPlAct_3_QAZ_SupportLeave::kxPlAct_3_QAZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {
  using L = kxPlAct_3_QAZ_SupportLeave;
  stateManager.AddState(kLeaveSpm, this, &L::OnEnterLeaveSpm, nullptr);
  stateManager.AddStateEvent(kLeaveSpm, "Update", this, &L::UpdateLeaveSpm);
}

void kxPlAct_3_QAZ_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxQazSupportCalledIn(owner) || kxQazSupportLeaveRequested(owner)) {
    kxPlAct_SupportLeave::Begin(previousId, previous);
    return;
  }
  kxPlayerActionCommand::Begin(previousId, previous);
  ChangeState(kLeaveSpm);
}

void kxPlAct_3_QAZ_SupportLeave::OnEnterLeaveSpm(zokxString previousState) {
  (void)previousState;
  stand = owner != nullptr ? owner->GetStand() : nullptr;
  PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_3_QAZ_SupportLeave::UpdateLeaveSpm(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 1;
  // Without a Stand there is nothing to wait for.
  if (stand != nullptr && !stand->IsAnmEnd()) return 1;
  owner->SetGroundState(kGoneGroundState);
  manager->RequestFallAndApply();
  ChangeState(kxActStateDefault);
  return 1;
}
