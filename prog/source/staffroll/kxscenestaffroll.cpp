#include "staffroll/kxscenestaffroll.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "staffroll/kxuistaffroll.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxStaffRollMovieCalls& StaffRollMovie() {
  static kxStaffRollMovieCalls calls;
  return calls;
}

void StaffRollPauseMovie(int32_t on) {
  if (StaffRollMovie().setPaused != nullptr) StaffRollMovie().setPaused(on);
}

bool StaffRollMoviePaused() { return StaffRollMovie().isPaused != nullptr && StaffRollMovie().isPaused() != 0; }

kxStateStaffRoll* AsStaffRoll(kxStateTableTask* self) { return static_cast<kxStateStaffRoll*>(self); }

int32_t StaffRollRegion() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetRegion() : 0;
}

int32_t StaffRollLanguage() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetLanguage() : 0;
}

bool StaffRollFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

kxUiKeyHelpApp* StaffRollMenuKeyHelp() {
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

void StaffRollEnableMenuKeyHelp(int32_t on) {
  if (kxUiKeyHelpApp* help = StaffRollMenuKeyHelp()) help->SetEnable(on);
}

// The yes/no question with the cursor on "MSG_GAME_No"; filling the rows
// again also clears the answer of an earlier opening.
void StaffRollFillSkipWindow(kxUiSelectWindowApp* window) {
  window->SetYesNoMessage("MSG_IsSkip", 0, 1);
  // On "No", placed by the list's own rule: both answers stay in view.
  if (kxUiSelectListApp* list = window->GetList()) list->SetCursor(1, 0);
}

}  // namespace

void kxSetStaffRollMovieCalls(const kxStaffRollMovieCalls* calls) {
  StaffRollMovie() = calls != nullptr ? *calls : kxStaffRollMovieCalls{};
}

const kxStaffRollMovieCalls& kxGetStaffRollMovieCalls() { return StaffRollMovie(); }

kxStaffRollDataFile kxGetStaffRollDataFile(int32_t region, int32_t language) {
  switch (region) {
    case 0:
      if (language == 0) return {"data/ui/staffRoll/staffRollData_j.tgbin", "data_j"};
      return {"data/ui/staffRoll/staffRollData_je.tgbin", "data_je"};
    case 2: return {"data/ui/staffRoll/staffRollData_e.tgbin", "data_e"};
    case 3: return {"data/ui/staffRoll/staffRollData_c.tgbin", "data_c"};
    default: return {"data/ui/staffRoll/staffRollData_a.tgbin", "data_a"};
  }
}

// ---- the state object

kxStateStaffRoll::kxStateStaffRoll() : kxStateTableTask(StateTable(), kStateCount) {}

const kxStateTableTask::State* kxStateStaffRoll::StateTable() {
  static const State table[kStateCount] = {
      {"STATE_NONE", nullptr, nullptr, nullptr, nullptr},
      {"STATE_LOAD", &EnterLoad, &UpdateLoad, nullptr, nullptr},
      {"STATE_FADE_IN", &EnterFadeIn, &UpdateFadeIn, nullptr, nullptr},
      {"STATE_EXEC", nullptr, &UpdateExec, nullptr, nullptr},
      {"STATE_SKIP_CONF", &EnterSkipConfirm, &UpdateSkipConfirm, nullptr, nullptr},
      {"STATE_FADE_OUT", &EnterFadeOut, &UpdateFadeOut, nullptr, nullptr},
  };
  return table;
}

kxStateStaffRoll::~kxStateStaffRoll() {
  zokxDestroy(skipWindow);
  skipWindow = nullptr;
  zokxDestroy(ui);
  ui = nullptr;
  files.ReleaseAll();
  if (StaffRollMovie().stop != nullptr) StaffRollMovie().stop();
}

void kxStateStaffRoll::CtrlMovie() {
  if (StaffRollMovie().update != nullptr) StaffRollMovie().update();
}

void kxStateStaffRoll::DrawMovie() {
  if (StaffRollMovie().draw != nullptr) StaffRollMovie().draw();
}

void kxStateStaffRoll::EnterLoad(kxStateTableTask* self) {
  kxStateStaffRoll* s = AsStaffRoll(self);
  if (s->ui == nullptr) {
    s->ui = ZOKX_NEW kxUiStaffRoll("kxUiStaffRoll::Ctrl", 28, 1u, "kxUiStaffRoll::Draw", 115, 1u);
    s->ui->SetTasksEnable(0);
  }
  const kxStaffRollDataFile data = kxGetStaffRollDataFile(StaffRollRegion(), StaffRollLanguage());
  s->files.AddFile(data.path);
  if (StaffRollRegion() == kChinaRegion) s->files.AddFile(kChinaFontFile);
}

void kxStateStaffRoll::UpdateLoad(kxStateTableTask* self) {
  if (AsStaffRoll(self)->files.IsLoaded() != 0) self->RequestState(kFadeIn);
}

void kxStateStaffRoll::EnterFadeIn(kxStateTableTask* /*self*/) {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeInDefault();
}

void kxStateStaffRoll::UpdateFadeIn(kxStateTableTask* self) {
  kxStateStaffRoll* s = AsStaffRoll(self);
  if (!StaffRollFadeDone()) return;
  if (StaffRollMovie().play != nullptr) StaffRollMovie().play(kMovieId, 1);
  if (s->ui != nullptr) {
    const int32_t region = StaffRollRegion();
    const kxStaffRollDataFile data = kxGetStaffRollDataFile(region, StaffRollLanguage());
    s->ui->Setup(data.path, data.chunk, region == kChinaRegion ? 1 : -1);
  }
  if (s->skippable != 0) {
    StaffRollEnableMenuKeyHelp(1);
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->SetKeyHelp(kxCmnMenuManager::kKeySkip, 1);
    if (kxUiKeyHelpApp* help = StaffRollMenuKeyHelp()) help->Refresh();
  }
  self->RequestState(kExec);
}

void kxStateStaffRoll::UpdateExec(kxStateTableTask* self) {
  kxStateStaffRoll* s = AsStaffRoll(self);
  if (s->ui == nullptr || s->ui->IsFinished()) {
    self->RequestState(kFadeOut);
    return;
  }
  if (s->skippable == 0) return;
  const kxUiManager* manager = kxFramework::Get().uiManager;
  const uint32_t triggered = manager != nullptr && manager->padInput != nullptr ? manager->padInput->GetTriggered() : 0;
  if ((triggered & (kxGetDecideButton() | kxGetCancelButton() | kSkipButton)) != 0) self->RequestState(kSkipConfirm);
}

void kxStateStaffRoll::EnterSkipConfirm(kxStateTableTask* self) {
  kxStateStaffRoll* s = AsStaffRoll(self);
  if (s->skipWindow != nullptr) {
    StaffRollFillSkipWindow(s->skipWindow);
    s->skipWindow->kxUiTransition::Open();
  }
  if (s->ui != nullptr) s->ui->SetTasksEnable(0);
  if (s->skippable != 0) StaffRollEnableMenuKeyHelp(0);
  StaffRollPauseMovie(1);
}

void kxStateStaffRoll::UpdateSkipConfirm(kxStateTableTask* self) {
  kxStateStaffRoll* s = AsStaffRoll(self);
  int32_t answer = -1;
  if (s->skipWindow != nullptr) {
    if (s->skipWindow->GetPhase() != kxUiTransition::kClosed) {
      if (!StaffRollMoviePaused()) StaffRollPauseMovie(1);
      return;
    }
    if (const kxUiSelectListApp* list = s->skipWindow->GetList()) answer = list->decided;
  }
  if (answer == 0) {
    self->RequestState(kFadeOut);
    return;
  }
  self->RequestState(kExec);
  if (s->ui != nullptr) s->ui->SetTasksEnable(1);
  StaffRollPauseMovie(0);
  if (s->skippable != 0) StaffRollEnableMenuKeyHelp(1);
}

void kxStateStaffRoll::EnterFadeOut(kxStateTableTask* /*self*/) {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOutDefault();
}

void kxStateStaffRoll::UpdateFadeOut(kxStateTableTask* self) {
  if (!StaffRollFadeDone()) return;
  self->RequestState(kNone);
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeInDefault();
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
}

// ---- the scene

kxSceneStaffRoll::~kxSceneStaffRoll() { DeleteState(); }

void kxSceneStaffRoll::DeleteState() {
  PushHeap();
  zokxDestroy(state_);
  state_ = nullptr;
  PopHeap();
}

void kxSceneStaffRoll::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PushHeap();
  state_ = ZOKX_NEW kxStateStaffRoll();
  if (state_ != nullptr) {
    state_->skipWindow =
        ZOKX_NEW kxUiSelectWindowApp("kxUiStaffRoll::Ctrl", 28, 0xFFFDFFF4u, "kxUiStaffRoll::Draw", 115, 0xFFFDFFF4u);
    if (kxUiSelectWindowApp* window = state_->skipWindow) {
      window->CreateDefault();
      StaffRollFillSkipWindow(window);
      if (kxUiKeyHelpApp* help = window->GetKeyHelp()) {
        help->Clear();
        help->AddPreset(0);
        help->AddPreset(1);
        help->Refresh();
      }
    }
    state_->RequestState(kxStateStaffRoll::kLoad);
  }
  PopHeap();
  if (state_ == nullptr) return;
  AddTask("kxStateStaffRoll::Update", 28, 0xFFFDFFFDu, state_, &kxStateStaffRoll::Update);
  AddTask("kxStateStaffRoll::Draw", 115, 0xFFFDFFFDu, state_, &kxStateStaffRoll::DrawState);
  AddTask("kxStateStaffRoll::CtrlMovie", 20, 0u, state_, &kxStateStaffRoll::CtrlMovie);
  AddTask("kxStateStaffRoll::DrawMovie", 95, 0u, state_, &kxStateStaffRoll::DrawMovie);
}

void kxSceneStaffRoll::End() {
  DeleteTasks();
  DeleteState();
  EndOnOwnHeap();
}

void kxSceneStaffRoll::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (state_ == nullptr) return;
  if (const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param))
    state_->skippable = helper->value == 1 ? 1 : 0;
}

int32_t ChangeToStaffRoll(int32_t skippable) {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
    scenes->SceneChange(kxSceneStaffRoll::kSceneId, kxSceneHelperChangeParam(skippable != 0 ? 1 : 0));
  return 1;
}

int32_t RequestStaffRoll() {
  kxSaveData* save = GetSaveData();
  if (save != nullptr && save->IsStaffRollShown()) return ChangeToStaffRoll(1);
  if (save != nullptr) save->SetStaffRollShown();
  return ChangeToStaffRoll(0);
}
