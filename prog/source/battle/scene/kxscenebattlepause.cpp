#include "battle/scene/kxscenebattlepause.h"

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "battle/kxbattlerecord.h"
#include "battle/scene/kxscenebattleroot.h"
#include "kxframework.h"
#include "mode/pause/kxpauseduelhooks.h"
#include "kxpadinput.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "ui/kxuimanager.h"

namespace {

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
int32_t Mode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}
kxPadInput* Pads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

}  // namespace

int32_t kxSceneBattlePause::IsBusy() { return 0; }

void kxSceneBattlePause::OnPauseBegin() {
  if (kxPadInput* pads = Pads()) pads->UseOnlySlot(pads->lastPad);
  PushPauseBlockMask(kPauseBlockBit);
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->SetVoicesPaused(true);
    sound->PauseCategories();
  }
}

void kxSceneBattlePause::OnPauseEnd() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->SetVoicesPaused(false);
    sound->ResumeCategories();
  }
  AssignPadsAfterPause();
}

void kxSceneBattlePause::AssignPadsAfterPause() {
  kxPadInput* pads = Pads();
  if (pads == nullptr) return;
  pads->UseOnlySlot(0);
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  const kxDuelParam& param = duel->GetDuelParam();
  const int32_t mode = param.GetMode();
  const kxDuelInput* side1 = param.GetPlayerParam(1);
  if (mode != 3 && side1 != nullptr && !side1->IsCpu()) pads->SetSlot(1);
  if (mode == 14) {
    pads->DisableAllSlots();
    bool anyHuman = false;
    for (int32_t side = 0; side < 2; ++side) {
      const kxDuelInput* p = param.GetPlayerParam(side);
      if (p == nullptr || p->IsCpu()) continue;
      pads->SetSlot(p->GetSlot());
      anyHuman = true;
    }
    if (!anyHuman) pads->UseOnlySlot(0);
  }
}

void kxSceneBattlePause::OnLeaveMenu() {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  sound->PlaySceneBgm(18, -1);
  sound->StopBgm(1);
  sound->StopBgm(2);
}

int32_t kxSceneBattlePause::AcceptReturnValue(int32_t value) {
  kxDuelManager* duel = Duel();
  switch (value) {
    case 2:
      if (duel == nullptr) return 1;
      for (int32_t side = 0; side < 2; ++side) {
        kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(side);
        if (setting == nullptr) continue;
        const int32_t pad = Mode() == 14 ? setting->GetSlot() : side;
        if (const kxKeyConfigProfile* profile = FindKeyConfigProfile(GetSaveData(), 0, pad, nullptr))
          setting->SetKeyProfile(*profile);
        kxPlayer* p = duel->GetPlayer(side);
        if (p != nullptr && duel->GetDuelParam().IsLocalSide(side)) {
          p->GetInput().SetupButtons(side);
          p->GetInput().ClearHistory();
        }
      }
      return 1;
    case 3:
      // The input option word of the save data is read by the duel
      // parameters' battle options.
      if (duel != nullptr) duel->GetDuelParam().ReloadRule();
      return 1;
    case 4:
    case 14:
    case 15:
    case 16: return 0;
    default: return 1;
  }
}

void kxSceneBattlePause::SetReturnType(int32_t kind) { SetDuelReturnType(kind); }

int32_t kxSceneBattlePause::MenuKindForMode(int32_t mode) {
  switch (mode) {
    case 2: return 6;
    case 3: return 3;
    case 4:
    case 5: return 4;
    case 8: return 7;
    case 10: return 1;
    case 14: return 8;
    case 15: return 9;
    default: return 2;
  }
}

int32_t kxSceneBattlePause::GetMenuKind() { return MenuKindForMode(Mode()); }

void kxSceneBattlePause::InstallDuelHooks() {
  kxPauseDuelHooks hooks;
  hooks.duelMode = [] { return Mode(); };
  hooks.roundUndecided = []() -> int32_t {
    const kxDuelManager* duel = Duel();
    if (duel == nullptr) return 0;
    const kxDuelJudge& judge = duel->GetJudge();
    return judge.IsActive() && judge.GetRecord(-1).result == 0 ? 1 : 0;
  };
  hooks.practiceRecordState = []() -> int32_t {
    const kxDuelManager* duel = Duel();
    return duel != nullptr ? duel->GetDuelParam().GetPracticeRecordStatus() : 0;
  };
  hooks.bothSidesCpu = []() -> int32_t {
    const kxDuelManager* duel = Duel();
    if (duel == nullptr) return 0;
    const kxDuelInput* side0 = duel->GetDuelParam().GetPlayerParam(0);
    const kxDuelInput* side1 = duel->GetDuelParam().GetPlayerParam(1);
    return side0 != nullptr && side1 != nullptr && side0->IsCpu() && side1->IsCpu() ? 1 : 0;
  };
  hooks.clearArcadeBonus = [] {
    if (kxDuelManager* duel = Duel()) duel->GetDuelParam().rewardBonus = 0;
  };
  hooks.endBattleRecord = [] {
    if (kxBattleRecord* record = kxSceneBattleRoot::GetBattleRecord()) record->RequestReset();
  };
  kxSetPauseDuelHooks(hooks);
}

void kxSceneBattlePause::RemoveDuelHooks() { kxSetPauseDuelHooks(kxPauseDuelHooks{}); }
