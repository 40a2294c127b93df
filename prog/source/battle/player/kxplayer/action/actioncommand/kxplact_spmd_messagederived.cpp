#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_MessageDerived, "kxPlAct_SPMD_MessageDerived", kxPlAct_SpecialMove_Decorator);

namespace {

struct MessageRow {
  int32_t eventKind;
  int32_t requestKind;
};
constexpr MessageRow kMessages[kxPlAct_SPMD_MessageDerived::kMessageCount] = {
    {0, 2}, {1, 2}, {3, 11}, {4, 10}, {5, 11}, {6, 2}, {7, 11}, {14, 11}, {18, 11},
};

}  // namespace

kxPlAct_SPMD_MessageDerived::kxPlAct_SPMD_MessageDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_MessageDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  derived = 0;
  derivedActID = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

int32_t kxPlAct_SPMD_MessageDerived::ChooseDerivedId() {
  const kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr) {
    if (counterAerialActID != 0 && enemy->GetGroundState() == kxCharacterBase::kInAir) return counterAerialActID;
    if (counterDownActID != 0 && enemy->IsDownState()) return counterDownActID;
  }
  return counterActID;
}

int32_t kxPlAct_SPMD_MessageDerived::MatchCounter(int32_t, int32_t) { return ChooseDerivedId(); }

bool kxPlAct_SPMD_MessageDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != messageKind) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  const int32_t id = MatchCounter(kind, parameter);
  if (id == 0) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  derivedActID = id;
  derived = 1;
  RequestFollowUp(manager, id, requestKind);
  return true;
}

bool kxPlAct_SPMD_MessageDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "counterDrvID", &counterActID);
  kxSpmData::ReadActionId(element, "counterDrvDownID", &counterDownActID);
  kxSpmData::ReadActionId(element, "counterDrvAerialID", &counterAerialActID);
  int32_t message = -1;
  if (!kxSpmData::ReadInt(element, "messageID", &message)) return true;
  if (message < 0 || message >= kMessageCount) return false;
  messageKind = kMessages[message].eventKind;
  requestKind = kMessages[message].requestKind;
  return true;
}
