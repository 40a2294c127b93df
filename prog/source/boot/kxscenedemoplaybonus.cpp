#include "boot/kxscenedemoplaybonus.h"

#include <cstdio>

#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "ui/kxmessagetext.h"

kxSceneDemoPlayBonus::kxSceneDemoPlayBonus() {
  static const Handler table[kStateCount] = {&StateWaitMessage, &StateGrantBonus, &StateExit};
  SetStateTable(table, kStateCount);
}

kxSceneDemoPlayBonus::~kxSceneDemoPlayBonus() { End(); }

uint32_t kxSceneDemoPlayBonus::AddBonusGold(uint32_t gold) {
  return gold >= kGoldCap - kBonusGold ? kGoldCap : gold + kBonusGold;
}

void kxSceneDemoPlayBonus::Begin(const char* /*previousName*/) {
  BeginBase();
  const kxSaveData* save = GetSaveData();
  if (save != nullptr && save->collection.bootBonusFlag != 0) {
    ChangeState(kExit);
    return;
  }
  dialog_ = ZOKX_NEW kxUiNetDialog();
  if (dialog_ != nullptr) dialog_->CreateDefault();
  ChangeState(kWaitMessage);
}

void kxSceneDemoPlayBonus::End() {
  DeleteTasks();
  if (dialog_ != nullptr) {
    zokxDestroy(dialog_);
    dialog_ = nullptr;
  }
}

bool kxSceneDemoPlayBonus::DialogClosed() const {
  return dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kClosed;
}

void kxSceneDemoPlayBonus::StateWaitMessage(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneDemoPlayBonus*>(scene);
  kxUiNetDialog* dialog = self->dialog_;
  if (phase == kEnter) {
    if (dialog != nullptr) {
      dialog->SetSearchMode(1);
      dialog->Open("MSG_WaitMoment", 1);
    }
    return;
  }
  if (phase != kFrame) return;
  if (dialog == nullptr) {
    scene->ChangeState(kExit);
    return;
  }
  if (dialog->GetCurrentPhase() == kxUiTransition::kOpened) dialog->Dismiss();
  if (dialog->GetPhase() == kxUiTransition::kClosed && dialog->GetCurrentPhase() == kxUiTransition::kClosed &&
      !dialog->IsCloseRequested())
    scene->ChangeState(kGrantBonus);
}

void kxSceneDemoPlayBonus::StateGrantBonus(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneDemoPlayBonus*>(scene);
  if (phase == kEnter) {
    if (kxUiNetDialog* dialog = self->dialog_) {
      char amount[16];
      std::snprintf(amount, sizeof amount, "%d", static_cast<int>(kBonusGold));
      zokxString gold;
      kxTextReplaceString(gold, kxGetText("unit_num_gold"), amount);
      zokxString text(kxGetText("modeselect_demo_prize"));
      text.append("\n\n");
      text.append(gold.c_str());
      text.append("\n");
      dialog->SetSearchMode(0);
      dialog->SetButtonKindQuiet(kxUiDialogApp::kOk);
      dialog->Open(text.c_str(), 0);
    }
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kBonusSound, -1);
    if (kxSaveData* save = GetSaveData()) {
      save->collection.gold = AddBonusGold(save->collection.gold);
      save->collection.bootBonusFlag = 1;
    }
    return;
  }
  if (phase == kFrame && self->DialogClosed()) scene->ChangeState(kExit);
}

void kxSceneDemoPlayBonus::StateExit(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneDemoPlayBonus*>(scene);
  if (phase != kFrame || !self->DialogClosed()) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  scene->ChangeState(kStateCount);
}
