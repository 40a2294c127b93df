#include "sys/kxsavedatahooks.h"

#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "sys/kxapplication.h"
#include "sys/kxgameservicehooks.h"

namespace {

void StartPlayTimeMark() { SetPlayTimeMark(0); }

}  // namespace

void kxResetSaveRecordAtStartup() {
  if (kxSaveData* save = GetSaveData()) save->Reset();
  InstallKeyPresetHooks();
}

void kxInstallSaveDataHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.resetSaveRecord = &kxResetSaveRecordAtStartup;
  hooks.startPlayTime = &StartPlayTimeMark;
  hooks.measurePlayTime = &PlayTimeTask;
  kxSetGameServiceHooks(&hooks);
  SetAchievementUnlockHook(&kxApplication::UnlockAchievement);
}
