#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"

#include <cstring>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/xml/cmnxmlelement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CommandDerived, "kxPlAct_SPMD_CommandDerived", kxPlAct_SpecialMove_Decorator);

namespace {

// The events add-condition bits 0x1, 0x2, 0x4, 0x8 wait for.
constexpr int32_t kSeenEvents[4] = {0, 6, 4, 1};
// The countdowns during which no derived move is requested.
constexpr int32_t kBlockingCountdowns[3] = {0, 3, 4};

// Down now: held from before or pressed on this frame.
bool IsDown(const kxPlayerInput& input, int32_t button) {
  return input.TestButton(button) || input.TestButtonAt(button, 0, false);
}

// The button a derived command reports: kinds 16 and 17 take the attack
// button down now (heavy, medium, light; the fourth button for 17) and stay
// as they are when none is.
int32_t HeldButton(const kxPlayerInput& input, int32_t kind) {
  if (kind != 16 && kind != 17) return kind;
  for (int32_t button : {7, 6, 5})
    if (IsDown(input, button)) return button;
  if (kind == 17 && IsDown(input, 9)) return 9;
  return kind;
}

}  // namespace

kxPlAct_SPMD_CommandDerived::kxPlAct_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {
  tag = "Derived";
}

void kxPlAct_SPMD_CommandDerived::AddEntry(int32_t actionId, const kxInputCommand& command, int32_t condition,
                                           int32_t slot, int32_t afterStartCheck) {
  DerivedEntry entry;
  entry.actionId = actionId;
  entry.command = command;
  kxPlayerInput::CopyCommand(command, &entry.mirrored);
  entry.condition = condition;
  entry.slot = slot;
  entry.afterStartCheck = afterStartCheck;
  entries.push_back(entry);
}

void kxPlAct_SPMD_CommandDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  for (Slot& s : slots) s = Slot{};
  lastDerived = Slot{};
  for (int32_t& seen : seenEvents) seen = 0;
  found = 0;
  foundCount = 0;
  fired = 0;
}

bool kxPlAct_SPMD_CommandDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  for (int32_t i = 0; i < 4; ++i)
    if (kind == kSeenEvents[i]) seenEvents[i] = 1;
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_SPMD_CommandDerived::AddConditionHolds() const {
  if (addCondition == 0) return true;
  for (int32_t i = 0; i < 4; ++i)
    if ((addCondition & (1 << i)) != 0 && seenEvents[i] != 0) return true;
  return false;
}

int32_t kxPlAct_SPMD_CommandDerived::FramesSinceStart() const {
  return manager != nullptr ? manager->GetFrameCounter().wholeFrames : 0;
}

bool kxPlAct_SPMD_CommandDerived::SlotOpen(int32_t slot) const {
  return manager != nullptr && manager->HasCancelFlag(kSlotBits[slot]);
}

bool kxPlAct_SPMD_CommandDerived::SlotKeeps(int32_t slot) const {
  return (slots[slot].actionId != 0 && overWrite == 0) || FramesSinceStart() < inputStCount;
}

void kxPlAct_SPMD_CommandDerived::ScanForHuman(int32_t slot) {
  if (SlotKeeps(slot)) return;
  const kxPlayerInput& input = owner->GetInput();
  const int32_t f = FramesSinceStart();
  const bool mirrored = owner->IsMirrored();
  const bool airborne = owner->IsOnGround() == 0;
  for (const DerivedEntry& e : entries) {
    if (e.slot != slot) continue;
    int32_t window = e.command.window;
    if (e.afterStartCheck != 0 && f < window) window = f < 0 ? 0 : f;
    if (input.FindCommand(&e.command, &e.mirrored, window, mirrored) < 0) continue;
    if (e.condition == 1 ? airborne : e.condition == 2 ? !airborne : false) continue;
    const int32_t button = HeldButton(input, e.command.kind);
    if (!manager->IsSpecialMoveUsable(e.actionId, button)) continue;
    slots[slot] = {e.actionId, button};
    return;
  }
}

void kxPlAct_SPMD_CommandDerived::ScanForCpu(int32_t slot) {
  if (SlotKeeps(slot)) return;
  const kxCpuSequencer* cpu = GetOwnerCpu();
  if (cpu == nullptr) return;
  for (const DerivedEntry& e : entries) {
    if (e.slot != slot) continue;
    int32_t delay = 0;
    if (cpu->IsNextStep(e.actionId, &delay) == 0) continue;
    const int32_t button = cpu->GetStrengthCode();
    if (!manager->IsSpecialMoveUsable(e.actionId, button)) continue;
    found = 1;
    if (foundCount >= delay) slots[slot] = {e.actionId, button};
    return;
  }
}

void kxPlAct_SPMD_CommandDerived::Scan() {
  if (owner == nullptr || manager == nullptr) return;
  if (owner->GetChainedAttackFlag() != 0 || !owner->IsInputEnabled()) return;
  for (int32_t slot = 0; slot < kSlotCount; ++slot) {
    if (inputCheckType == 1 && SlotOpen(slot)) continue;
    if (GetOwnerCpu() != nullptr)
      ScanForCpu(slot);
    else
      ScanForHuman(slot);
  }
}

bool kxPlAct_SPMD_CommandDerived::RequestSlot(const Slot& slot) {
  if (owner == nullptr || manager == nullptr) return false;
  lastDerived = slot;
  const int32_t startFrame = inheritUniqueId != 0 ? GetStartFrame() : -1;
  for (int32_t index : kBlockingCountdowns)
    if (manager->GetCountdown(index) > 0) return false;
  if (checkWhileHitStop == 0 && (owner->IsFreezeCountingA() || owner->IsHitStopPending())) return false;
  if (IsKindOf<kxPlAct_Damage>(manager->GetCurrentAction()) != nullptr) return false;
  if (!manager->RequestActionEx(slot.actionId, slot.button, true, false, kRequestKind, startFrame)) return false;
  if (GetOwnerCpu() == nullptr) owner->GetInput().MarkUsed(0);
  fired = 1;
  return true;
}

bool kxPlAct_SPMD_CommandDerived::Ctrl() {
  if (found != 0) ++foundCount;
  Scan();
  if (owner != nullptr && !owner->IsSupportFighter() && AddConditionHolds()) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
      if (slots[slot].actionId == 0 || !SlotOpen(slot)) continue;
      if (RequestSlot(slots[slot])) return true;
      break;
    }
  }
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_SPMD_CommandDerived::CtrlInput() {
  Scan();
  if (owner != nullptr && !owner->IsSupportFighter() && AddConditionHolds()) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
      if (slots[slot].actionId == 0 || !SlotOpen(slot)) continue;
      RequestSlot(slots[slot]);
      return true;
    }
  }
  return kxPlAct_SpecialMove_Decorator::CtrlInput();
}

void kxPlAct_SPMD_CommandDerived::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  // The derived move starts without the cancel effect.
  if (next != nullptr && lastDerived.actionId != 0 && nextId == lastDerived.actionId) next->RequestEnd();
}

bool kxPlAct_SPMD_CommandDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "overWrite", &overWrite);
  kxSpmData::ReadBool(element, "checkWhileHitStop", &checkWhileHitStop);
  kxSpmData::ReadBool(element, "inheritUniqueId", &inheritUniqueId);
  kxSpmData::ReadInt(element, "inputStCount", &inputStCount);
  if (const char* type = kxSpmData::FindText(element, "inputCheckType")) {
    if (std::strcmp(type, "anyTime") == 0) inputCheckType = 0;
    if (std::strcmp(type, "beforeTiming") == 0) inputCheckType = 1;
  }
  kxSpmData::ReadInt(element, "cancelDrv", &cancelDrv_);
  kxSpmData::ReadInt(element, "addCondition", &addCondition);
  kxSpmData::ReadBool(element, "afterStartCheck", &afterStartCheck_);
  return true;
}

bool kxPlAct_SPMD_CommandDerived::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  if (!ReadParameters(element)) return false;
  if (element == nullptr || data == nullptr) return true;
  for (const cmnXmlElement* child = element->FindChild("Derived"); child != nullptr;
       child = child->FindSibling("Derived")) {
    int32_t id = 0;
    if (!kxSpmData::ReadActionId(child, "actID", &id) || id == 0) continue;
    // A "Derived" element may set the slot, the start check and the add
    // condition of its entries; the decorator's own attributes are the
    // defaults. A slot outside 0-3 is slot 0.
    int32_t cancelDrv = cancelDrv_, afterStartCheck = afterStartCheck_;
    kxSpmData::ReadInt(child, "cancelDrv", &cancelDrv);
    kxSpmData::ReadBool(child, "afterStartCheck", &afterStartCheck);
    kxSpmData::ReadInt(child, "addCondition", &addCondition);
    const int32_t slot = cancelDrv >= 0 && cancelDrv < kSlotCount ? cancelDrv : 0;
    for (const kxSpmData::Command& command : data->GetCommands())
      if (command.id == id && command.asDerived != 0)
        AddEntry(id, command.command, command.condition, slot, afterStartCheck);
  }
  return true;
}
