#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_connect.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Connect, "kxPlAct_SPMD_Connect", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kConnectEvent = 20;
}  // namespace

kxPlAct_SPMD_Connect::kxPlAct_SPMD_Connect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_Connect::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  connectWindowOpen = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_Connect::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kConnectEvent) connectWindowOpen = 1;
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

int32_t kxPlAct_SPMD_Connect::SelectByStrength(int32_t strengthCode, int32_t plain, const int32_t (&byStrength)[4]) {
  int32_t index = -1;
  switch (strengthCode) {
    case 5: index = 0; break;
    case 6: index = 1; break;
    case 7: index = 2; break;
    case 9: index = 3; break;
    default: break;
  }
  return index >= 0 && byStrength[index] != 0 ? byStrength[index] : plain;
}

int32_t kxPlAct_SPMD_Connect::GetStrengthCode() const {
  const kxCpuSequencer* cpu = owner != nullptr ? owner->GetCpu() : nullptr;
  if (cpu != nullptr) return cpu->GetStrengthCode();
  const kxPlAct_SpecialMove* move = GetInner() != nullptr ? GetInner() : this;
  return move->GetButton();
}

bool kxPlAct_SPMD_Connect::Ctrl() {
  if (owner == nullptr || (!owner->IsAnmEnd() && connectWindowOpen == 0)) return kxPlAct_SpecialMove_Decorator::Ctrl();
  const int32_t id = SelectByStrength(GetStrengthCode(), connectActID, connectByStrength);
  if (id != 0)
    RequestFollowUp(manager, id, kRequestKind);
  else
    manager->RequestFallOrFallback();
  return true;
}

bool kxPlAct_SPMD_Connect::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "connectActID", &connectActID);
  kxSpmData::ReadActionId(element, "cActID_T_Atk_L", &connectByStrength[0]);
  kxSpmData::ReadActionId(element, "cActID_T_Atk_M", &connectByStrength[1]);
  kxSpmData::ReadActionId(element, "cActID_T_Atk_H", &connectByStrength[2]);
  kxSpmData::ReadActionId(element, "cActID_T_Style", &connectByStrength[3]);
  return true;
}
