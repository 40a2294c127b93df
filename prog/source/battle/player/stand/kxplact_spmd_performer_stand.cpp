#include "battle/player/stand/kxplact_spmd_performer_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Performer_Stand, "kxPlAct_SPMD_Performer_Stand", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kStyleButton = 9;
constexpr int32_t kLandingEvent = 9;
constexpr int32_t kActNut = 1;

bool IsSpecialMoveId(const kxPlayerActionManager* manager, int32_t id) {
  return manager != nullptr && IsKindOf<kxPlAct_SpecialMove>(manager->GetAction(id)) != nullptr;
}
}  // namespace

kxPlAct_SPMD_Performer_Stand::kxPlAct_SPMD_Performer_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

void kxPlAct_SPMD_Performer_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (stand != nullptr && !IsSpecialMoveId(manager, previousId)) stand->EnterSpecialMove();
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_SPMD_Performer_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (stand != nullptr && !IsSpecialMoveId(manager, nextId)) stand->LeaveSpecialMove(0);
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_SPMD_Performer_Stand::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kLandingEvent && precedenceLand != 0) manager->RequestAction(kActNut, 0);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

void kxPlAct_SPMD_Performer_Stand::DetectStandRush(bool honourDisable) {
  if (stand == nullptr) return;
  bool wanted = false;
  int32_t entry = -1;
  if (kxCpuSequencer* cpu = stand->GetCpu()) {
    wanted = cpu->IsStandRushTimeUp(manager->GetFrameCounter().wholeFrames) != 0;
  } else {
    // The Stand reads its owner's pad history.
    kxPlayer* reader = stand->GetOwner() != nullptr ? stand->GetOwner() : stand;
    entry = reader->GetInput().FindButton(kStyleButton, reserveFrames);
    wanted = entry >= 0;
  }
  if (!wanted || !stand->IsCtrlEnabled() || (honourDisable && disbaleStandRush != 0)) return;
  if (stand->StartStandRush() != 0 && entry >= 0) {
    kxPlayer* reader = stand->GetOwner() != nullptr ? stand->GetOwner() : stand;
    reader->GetInput().MarkUsed(entry);
  }
}

bool kxPlAct_SPMD_Performer_Stand::Ctrl() {
  DetectStandRush(true);
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_SPMD_Performer_Stand::CtrlInput() {
  DetectStandRush(false);
  return kxPlAct_SpecialMove_Decorator::CtrlInput();
}

bool kxPlAct_SPMD_Performer_Stand::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "precedenceLand", &precedenceLand);
  kxSpmData::ReadBool(element, "disbaleStandRush", &disbaleStandRush);
  float reserve = 3.0f;
  if (stand != nullptr && stand->GetConstParam().Find("standRushReserveTimeCount", reserve))
    reserveFrames = static_cast<int32_t>(reserve);
  return true;
}
