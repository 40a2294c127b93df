#include "battle/stage/gimmick/kxstagegimmickbooted.h"

#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

kxStageGimmickBooted::kxStageGimmickBooted(kxGameObjectContainerInterface& container, const BootLook& look)
    : kxStageGimmick(container), look_(look) {}

int32_t kxStageGimmickBooted::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("NoBoot") ? 1 : 0;
}

int32_t kxStageGimmickBooted::IsInTriggerRange(const kxPlayer* fighter) const {
  return IsWithinFloorRange(fighter, switchPosition_, kTriggerRange);
}

void kxStageGimmickBooted::Boot() {
  ChangeState(states_, "BootWait", look_.bootImmediate);
  if (look_.bootVoice >= 0) kxStageGimmickSound::PlayVoice(look_.bootVoice);
}

void kxStageGimmickBooted::UpdateSwitch() {
  switch_.Update();
  switch_.Update();
}

void kxStageGimmickBooted::EndFirstBoot() {
  kxStageGimmickManager::EndDirection();
  HideNotice();
  ChangeState(states_, "Gimmick", 0);
}

void kxStageGimmickBooted::EnterNoBoot(zokxString) {
  switch_.Show();
  switch_.HoldOpacity(0.0f);
  switch_.FadeIn(look_.switchFadeIn);
}

void kxStageGimmickBooted::EnterBootWait(zokxString) { DisableFightersControl(); }

void kxStageGimmickBooted::LeaveBootWait(zokxString) { switch_.FadeOut(look_.switchFadeOut); }

void kxStageGimmickBooted::LeaveFirstBootShown(zokxString) {
  switch_.FadeOut(look_.switchFadeOut);
  EnableFightersControl();
  ShowFighters();
}

void kxStageGimmickBooted::LeaveFirstBootNotified(zokxString) {
  switch_.FadeOut(look_.switchFadeOut);
  EnableFightersControl();
  NotifyCutInEnd();
}
