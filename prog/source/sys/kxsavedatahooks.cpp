#include "sys/kxsavedatahooks.h"

#include "savedata/kxsavedata.h"
#include "sys/kxgameservicehooks.h"

void kxResetSaveRecordAtStartup() {
  if (kxSaveData* save = GetSaveData()) save->Reset();
  InstallKeyPresetHooks();
}

void kxInstallSaveDataHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.resetSaveRecord = &kxResetSaveRecordAtStartup;
  kxSetGameServiceHooks(&hooks);
}
