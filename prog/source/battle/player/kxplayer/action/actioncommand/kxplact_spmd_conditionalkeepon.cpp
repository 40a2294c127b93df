#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_conditionalkeepon.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/xml/cmnxmlelement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ConditionalKeepOn, "kxPlAct_SPMD_ConditionalKeepOn", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kCheckEvent = 19;
}  // namespace

kxPlAct_SPMD_ConditionalKeepOn::kxPlAct_SPMD_ConditionalKeepOn(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_ConditionalKeepOn::SetCondition(int32_t id, const kxInputCommand& command) {
  if (id < 0 || id >= kMaxConditions) return false;
  if (conditions.size() <= static_cast<size_t>(id)) conditions.resize(static_cast<size_t>(id) + 1);
  Condition& c = conditions[static_cast<size_t>(id)];
  c.used = 1;
  c.command = command;
  kxPlayerInput::CopyCommand(command, &c.mirrored);
  c.satisfied = 0;
  return true;
}

void kxPlAct_SPMD_ConditionalKeepOn::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  checkIndex = 0;
  for (Condition& c : conditions) c.satisfied = 0;
}

bool kxPlAct_SPMD_ConditionalKeepOn::Ctrl() {
  if (owner != nullptr && manager != nullptr && checkIndex >= 0 &&
      static_cast<size_t>(checkIndex) < conditions.size()) {
    Condition& c = conditions[static_cast<size_t>(checkIndex)];
    if (c.used != 0 && manager->GetFrameCounter().wholeFrames >= 0 && owner->IsInputEnabled()) {
      bool entered = false;
      if (const kxCpuSequencer* cpu = GetOwnerCpu())
        entered = cpu->IsWithinKeepTime(manager->GetFrameCounter().wholeFrames) != 0;
      else
        entered = owner->GetInput().TestCommandB(&c.command, &c.mirrored, owner->IsMirrored());
      if (entered) c.satisfied = 1;
    }
  }
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_SPMD_ConditionalKeepOn::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kCheckEvent && manager != nullptr) {
    const bool exists = checkIndex >= 0 && static_cast<size_t>(checkIndex) < conditions.size();
    if (exists && conditions[static_cast<size_t>(checkIndex)].satisfied != 0) {
      ++checkIndex;
    } else {
      if (compulsiveFlag != 0 && owner != nullptr) owner->EndStandSpecialMove(1);
      if (failedActID != 0)
        manager->RequestActionEx(failedActID, GetMoveButton(), true, false, 0, GetStartFrame());
      else
        manager->RequestFallOrFallback();
    }
  }
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_SPMD_ConditionalKeepOn::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "failedActID", &failedActID);
  kxSpmData::ReadBool(element, "compulsiveFlag", &compulsiveFlag);
  return true;
}

bool kxPlAct_SPMD_ConditionalKeepOn::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  if (!ReadParameters(element)) return false;
  if (element == nullptr || data == nullptr) return true;
  // The "ConditionList" child and every element after it.
  const cmnXmlElement* first = element->FindChild("ConditionList");
  for (const cmnXmlElement* child = first; child != nullptr; child = child->nextSibling) {
    int32_t conditionId = 0, commandIndex = -1;
    kxSpmData::ReadInt(child, "conditionID", &conditionId);
    kxSpmData::ReadInt(child, "commandIndex", &commandIndex);
    if (commandIndex < 0) continue;
    int32_t index = 0;
    for (const kxSpmData::Command& command : data->GetCommands()) {
      if (command.id != failedActID) continue;
      if (index++ != commandIndex) continue;
      SetCondition(conditionId, command.command);
      break;
    }
  }
  return true;
}
