#include "app/kxsavedatahooks.h"

#include "network/kxnetfreebattlesync.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "app/kxapplication.h"
#include "sys/kxgameservicehooks.h"

namespace {

void StartPlayTimeMark() { SetPlayTimeMark(0); }

}  // namespace

void kxResetSaveRecordAtStartup() {
  if (kxSaveData* save = GetSaveData()) save->Reset();
  InstallKeyPresetHooks();
  kxNetFreeBattleSync::SetKeyMapper(&KeyConfigMapKeyboard);
}

uint32_t KeyConfigMapKeyboard(int32_t slot, uint32_t keyboardBits) {
  return MapPadToLogicalPlayer0(slot, keyboardBits);
}

void kxInstallSaveDataHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.resetSaveRecord = &kxResetSaveRecordAtStartup;
  hooks.startPlayTime = &StartPlayTimeMark;
  hooks.measurePlayTime = &PlayTimeTask;
  kxSetGameServiceHooks(&hooks);
  SetAchievementUnlockHook(&kxApplication::UnlockAchievement);
}
