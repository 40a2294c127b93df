#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm12.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/ui/player/kxuibattlehud.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WAZ_SPM12, "kxPlAct_4_WAZ_SPM12", kxPlAct_SpecialMove);

kxPlAct_4_WAZ_SPM12::kxPlAct_4_WAZ_SPM12(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_4_WAZ_SPM12::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  if (!kxPlAct_SpecialMove::LoadParameters(element, data)) return false;
  int32_t id = 0;
  if (element == nullptr || data == nullptr || !kxSpmData::ReadActionId(element, "cmdDerived", &id)) return true;
  for (const kxSpmData::Command& command : data->GetCommands()) {
    if (command.id != id) continue;
    followUp = command.command;
    kxPlayerInput::CopyCommand(command.command, &followUpMirrored);
    condition = command.condition;
    break;
  }
  return true;
}

void kxPlAct_4_WAZ_SPM12::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  countdown = -1;
  frameCounter = armed = hitCounter = 0;
}

void kxPlAct_4_WAZ_SPM12::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (kxGameObjectSkill* object = GetSkillObject()) kxMarkSkillDead(object);
  StopHeadEffect();
  skillObject = -1;
}

kxGameObjectSkill* kxPlAct_4_WAZ_SPM12::GetSkillObject() const {
  if (owner == nullptr || skillObject < 0) return nullptr;
  return kxFindLiveSideSkill(owner->GetSide(), skillObject);
}

bool kxPlAct_4_WAZ_SPM12::ConditionHolds() const {
  if (owner == nullptr) return false;
  const bool onGround = owner->IsOnGround() != 0;
  return condition == 0 || (condition == 1 && onGround) || (condition == 2 && !onGround);
}

void kxPlAct_4_WAZ_SPM12::StopHeadEffect() {
  kxPlayer* enemy = owner != nullptr ? owner->GetEnemy() : nullptr;
  if (enemy != nullptr) enemy->GetEffects()->StopByName(kHeadEffectName, 0);
}

bool kxPlAct_4_WAZ_SPM12::OnMotionEvent(int32_t kind, int32_t parameter) {
  kxPlAct_SpecialMove::OnMotionEvent(kind, parameter);
  if (owner == nullptr) return true;
  if (kind == kEventSkillMade) {
    skillObject = owner->GetLastSkillObjectId();
    return true;
  }
  if (kind != kEventOpponentHit) return true;
  kxPlayer* enemy = owner->GetEnemy();
  kxGameObjectSkill* object = GetSkillObject();
  if (enemy == nullptr || object == nullptr || enemy->GetDamage() == nullptr) return true;
  if (enemy->GetDamage()->GetCurrentHit().attackerObjectId != skillObject) return true;
  armed = 1;
  if (object->GetCurrentActionId() != kFollowUpPhase || object->actionControl.requestedId != kFollowUpPhase)
    return true;
  if (countdown == -1) {
    zokxVector3 head(0.0f, 0.0f, 0.0f);
    if (enemy->GetCoordPosition(&head, "head")) {
      head.z += 0.7f * enemy->height;
      enemy->GetEffects()->PlayAt(kHeadEffect, kHeadEffectName, head, 0, 0);
      countdown = kHeadEffectFrames;
    }
  } else {
    countdown = kHeadEffectFrames;
  }
  ++hitCounter;
  return true;
}

void kxPlAct_4_WAZ_SPM12::FireFollowUp(kxGameObjectSkill* object) {
  object->RequestAction(kFollowUpPhase);
  kxUiBattleHud::NotifyActionDone(owner, owner->GetSide(), kFollowUpPhase);
}

bool kxPlAct_4_WAZ_SPM12::Ctrl() {
  if (owner == nullptr || manager == nullptr) return true;
  kxGameObjectSkill* object = GetSkillObject();
  if (object == nullptr) {
    skillObject = -1;
    manager->RequestFallOrFallback();
    return true;
  }
  const int32_t phase = object->GetCurrentActionId();
  if (phase == kWaitPhase && armed != 0 && owner->IsCtrlEnabled()) {
    ++frameCounter;
    bool ok = ConditionHolds();
    bool fired = false;
    if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
      int32_t delay = 0;
      if (cpu->IsNextStep(kCpuFollowUpAction, &delay) != 0) {
        ++frameCounter;
        fired = frameCounter > delay;
      }
    } else if (owner->IsEasyBeatActive()) {
      kxPlayerInput& input = owner->GetInput();
      const int32_t at = input.FindButton(kEasyBeatButton, kEasyBeatWindow);
      if (at >= 0) {
        input.MarkUsed(at);
        ok = fired = true;
      }
    } else {
      fired = owner->GetInput().TestCommandB(&followUp, &followUpMirrored, owner->IsMirrored());
    }
    if (ok && fired) FireFollowUp(object);
  } else if (phase == kFollowUpPhase && countdown != -1) {
    --countdown;
    if (countdown <= 0) StopHeadEffect();
  }
  return true;
}

bool kxPlAct_4_WAZ_SPM12::CtrlInput() {
  if (owner == nullptr || GetOwnerCpu() != nullptr || owner->IsEasyBeatActive()) return true;
  kxGameObjectSkill* object = GetSkillObject();
  if (object == nullptr || object->GetCurrentActionId() != kWaitPhase || armed == 0 || !owner->IsCtrlEnabled())
    return true;
  if (ConditionHolds() && owner->GetInput().TestCommandB(&followUp, &followUpMirrored, owner->IsMirrored()))
    FireFollowUp(object);
  return true;
}
