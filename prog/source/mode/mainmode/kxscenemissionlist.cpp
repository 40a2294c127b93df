#include "mode/mainmode/kxscenemissionlist.h"

#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuitransition.h"

namespace {

constexpr int32_t kListCtrlPriority = 28, kListDrawPriority = 115;
constexpr uint32_t kListMask = 0xfffdfff4u;

kxSceneMissionList* MissionListSelf(kxStateTableScene* scene) { return static_cast<kxSceneMissionList*>(scene); }

}  // namespace

kxSceneMissionList::kxSceneMissionList() {
  static const Handler table[kStateCount] = {&BuildState, &WaitState, &LeaveState};
  SetStateTable(table, kStateCount);
}

kxSceneMissionList::~kxSceneMissionList() { DeleteWindow(); }

void kxSceneMissionList::Begin(const char* /*previousName*/) { ChangeState(kBuild); }

void kxSceneMissionList::End() {
  DeleteWindow();
  DeleteTasks();
}

void kxSceneMissionList::DeleteWindow() {
  if (window_ == nullptr) return;
  PushHeap();
  zokxDestroy(window_);
  window_ = nullptr;
  PopHeap();
}

void kxSceneMissionList::BuildWindow() {
  DeleteWindow();
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  inBattle_ = scenes != nullptr && scenes->FindSceneLevel(kPauseScene) >= 0 ? 1 : 0;
  PushHeap();
  window_ = ZOKX_NEW kxUiSelectWindowApp("kxSceneMissionList::Window::Ctrl", kListCtrlPriority, kListMask,
                                         "kxSceneMissionList::Window::Draw", kListDrawPriority, kListMask);
  PopHeap();
  if (window_ == nullptr) return;
  window_->CreateDefault();
  window_->SetTitleById(kTitleId);
  if (kxUiKeyHelpApp* help = window_->GetKeyHelp()) help->AddPreset(inBattle_ != 0 ? kClosePreset : kNextPreset);
  // The panel's rules that name a record of the rule table, by their text.
  const MainModePanelParam* panel = FindMainModePanel(-1, -1);
  const kxDuelSettingParam* rules = GetMissionParam();
  if (panel != nullptr && rules != nullptr) {
    for (int32_t ruleId : panel->ruleIds) {
      const DuelSetting* rule = ruleId != -1 ? rules->Find(ruleId) : nullptr;
      if (rule != nullptr && rule->id != -1) window_->AddRow(rule->texts[0].c_str(), 1, 0);
    }
  }
  // A list without rows takes no key, so a panel without rules shows the
  // "no missions" row instead of a window nobody could close.
  if (window_->list != nullptr && window_->list->GetPlainRowCount() == 0) window_->AddRow(kNoRulesId, 1, 0);
  // Outside a battle the decide key goes on, in a battle the cancel key
  // closes the list.
  if (window_->list != nullptr)
    window_->list->flags = inBattle_ != 0 ? kxUiSelectListApp::kCancel : kxUiSelectListApp::kDecide;
  seenOpen_ = 0;
  window_->Open();
}

void kxSceneMissionList::BuildState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kEnter) return;
  MissionListSelf(scene)->BuildWindow();
  scene->ChangeState(kWait);
}

void kxSceneMissionList::WaitState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMissionList* self = MissionListSelf(scene);
  if (phase != kFrame) return;
  if (self->window_ != nullptr) {
    const int32_t windowPhase = self->window_->GetPhase();
    if (windowPhase == kxUiTransition::kOpening || windowPhase == kxUiTransition::kOpened) self->seenOpen_ = 1;
    if (windowPhase != kxUiTransition::kClosed || self->seenOpen_ == 0) return;
  }
  scene->ChangeState(kLeave);
}

void kxSceneMissionList::LeaveState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kEnter) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
    scenes->ScenePop(kxSceneHelperChangeParam(kReturnValue));
  scene->ChangeState(-1);
}
