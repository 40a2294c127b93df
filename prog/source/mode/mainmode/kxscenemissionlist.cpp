#include "mode/mainmode/kxscenemissionlist.h"

#include <algorithm>
#include <cstdio>

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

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

// The secret mission list.

namespace {

kxSceneSecretMissionList* SecretListSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneSecretMissionList*>(scene);
}

kxPadInput* SecretListPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

kxUiCmnMenu* SecretListMenu() { return kxCmnMenuManager::CurrentMenu(); }

void SecretListSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

// The common menu's key-help bar and its help line (the common window).
void ShowCommonKeyHelp(bool shown) {
  const kxUiCmnMenu* menu = SecretListMenu();
  kxUiTransition* bar = menu != nullptr ? menu->GetKeyHelpTransition() : nullptr;
  if (bar == nullptr) return;
  if (shown)
    bar->Open();
  else
    bar->Close();
}

void ShowCommonWindow(bool shown) {
  const kxUiCmnMenu* menu = SecretListMenu();
  kxUiTransition* window = menu != nullptr ? menu->GetWindowTransition() : nullptr;
  if (window == nullptr) return;
  if (shown)
    window->Open();
  else
    window->Close();
}

void SetCommonKeyHelpDepth(float z) {
  const kxUiCmnMenu* menu = SecretListMenu();
  if (kxUiKeyHelpApp* bar = menu != nullptr ? menu->GetKeyHelp() : nullptr) bar->SetDepth(z);
}

// The current panel's save record, null without a save.
kxSaveMissionRecord* CurrentPanelRecord() {
  int32_t board = 0, panel = 0;
  GetMainModeCursor(&board, &panel);
  return kxMainModeFlags::GetPanel(GetSaveData(), board, panel);
}

// The mission record a panel slot names, null for an unused slot or an id
// without a record.
const DuelSetting* SlotMission(const MainModePanelParam* panel, int32_t slot) {
  const kxDuelSettingParam* missions = GetMissionParam();
  if (panel == nullptr || missions == nullptr || slot < 0 || slot >= MainModePanelParam::kMissionSlots) return nullptr;
  const int32_t id = panel->missions[slot].missionId;
  return id != -1 ? missions->Find(id) : nullptr;
}

// Whether the running battle's judge has already met the slot's mission.
// The judge numbers the goals in the order the battle's rules took them:
// the slots naming a mission-condition record, skipping the others.
bool AchievedInBattle(const MainModePanelParam* panel, int32_t slot) {
  const int32_t goals = kxMainModeGoalCount();
  int32_t goal = 0;
  for (int32_t i = 0; i < MainModePanelParam::kMissionSlots && goal < goals; ++i) {
    const DuelSetting* mission = SlotMission(panel, i);
    if (mission == nullptr || mission->kind != 1) continue;
    if (i == slot) return !kxMainModeGoalPending(goal);
    ++goal;
  }
  return false;
}

// At most `limit` bytes, never cutting a UTF-8 sequence in two.
std::string CutLine(std::string line, size_t limit) {
  if (line.size() <= limit) return line;
  size_t end = limit;
  while (end > 0 && (static_cast<uint8_t>(line[end]) & 0xc0u) == 0x80u) --end;
  line.resize(end);
  return line;
}

uint32_t* SaveGold() {
  kxSaveData* save = GetSaveData();
  return save != nullptr ? &save->collection.gold : nullptr;
}

}  // namespace

kxSceneSecretMissionList::kxSceneSecretMissionList() {
  static const Handler table[kStateCount] = {&StartState,      &TutorialState, &ListState,       &LeaveState,
                                             &ToQuestionState, &QuestionState, &BackToListState, &NoGoldState};
  SetStateTable(table, kStateCount);
}

kxSceneSecretMissionList::~kxSceneSecretMissionList() { DeleteAll(); }

void kxSceneSecretMissionList::Begin(const char* /*previousName*/) { ChangeState(kStart); }

void kxSceneSecretMissionList::OnSceneChanged(kxSceneChangeParamBase* param) {
  // Only the change that entered the list says who opened it; the pop of a
  // scene above (the automatic save after a purchase) carries its own value.
  if (entered_ != 0) return;
  entered_ = 1;
  const auto* change = IsKindOf<kxSceneHelperChangeParam>(param);
  fromMenu_ = change != nullptr && change->value == 1 ? 1 : 0;
}

void kxSceneSecretMissionList::End() {
  DeleteAll();
  DeleteTasks();
}

void kxSceneSecretMissionList::DeleteAll() {
  PushHeap();
  if (dialog_ != nullptr) zokxDestroy(dialog_);
  if (window_ != nullptr) zokxDestroy(window_);
  if (tutorial_ != nullptr) zokxDestroy(tutorial_);
  PopHeap();
  dialog_ = nullptr;
  window_ = nullptr;
  tutorial_ = nullptr;
}

kxUiKeyHelpApp* kxSceneSecretMissionList::GetKeyHelp() const {
  if (fromMenu_ != 0) return window_ != nullptr ? window_->GetKeyHelp() : nullptr;
  const kxUiCmnMenu* menu = SecretListMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

bool kxSceneSecretMissionList::IsRevealedOrAchieved(int32_t slot) const {
  const kxSaveMissionRecord* record = CurrentPanelRecord();
  return record != nullptr &&
         (kxMainModeFlags::IsMissionPending(record, slot) || kxMainModeFlags::IsMissionAchieved(record, slot));
}

int32_t kxSceneSecretMissionList::CursorSlot() const {
  const kxUiSelectListApp* list = window_ != nullptr ? window_->GetList() : nullptr;
  if (list == nullptr || list->cursor < 0 || list->cursor >= static_cast<int32_t>(lineSlots_.size())) return -1;
  return lineSlots_[list->cursor];
}

void kxSceneSecretMissionList::CreateWindow() {
  int32_t board = 0, panel = 0;
  GetMainModeCursor(&board, &panel);
  if (panel > kxMainModeFlags::kPanelsPerBoard - 1) return;
  PushHeap();
  window_ = ZOKX_NEW kxUiSelectWindowApp("kxSceneSecretMissionList::WindowCtrl", kListCtrlPriority, kListMask,
                                         "kxSceneSecretMissionList::WindowDraw", kListDrawPriority, kListMask);
  PopHeap();
  if (window_ == nullptr) return;
  window_->CreateDefault();
  if (fromMenu_ != 0) window_->GetKeyHelp();
  BuildList();
  if (fromMenu_ == 0 && lines_.empty()) ShowCommonWindow(false);
  window_->Open();
}

void kxSceneSecretMissionList::BuildList() {
  if (window_ == nullptr) return;
  window_->ClearRows();
  lines_.clear();
  lineSlots_.clear();
  hiddenCount_ = 0;
  const MainModePanelParam* panel = FindMainModePanel(-1, -1);
  const kxSaveMissionRecord* record = CurrentPanelRecord();
  for (int32_t slot = 0; slot < MainModePanelParam::kMissionSlots; ++slot) {
    const DuelSetting* mission = SlotMission(panel, slot);
    if (mission == nullptr) continue;
    const bool revealed = record != nullptr && kxMainModeFlags::IsMissionPending(record, slot);
    bool achieved = record != nullptr && kxMainModeFlags::IsMissionAchieved(record, slot);
    if (fromMenu_ != 0 && !achieved) achieved = AchievedInBattle(panel, slot);
    const std::string& textId = revealed || achieved ? mission->texts[0] : mission->texts[1];
    char line[kMaxLineBytes + 1];
    std::snprintf(line, sizeof(line), "%d. %s %s", slot + 1, kxGetText(achieved ? kDoneMarkId : kOpenMarkId),
                  kxGetText(textId.c_str()));
    lines_.push_back(CutLine(line, kMaxLineBytes));
    lineSlots_.push_back(slot);
    if (!revealed && !achieved) ++hiddenCount_;
  }
  for (const std::string& line : lines_) window_->AddRow(line.c_str(), 0, 0);
  kxUiSelectListApp* list = window_->GetList();
  if (list != nullptr) list->cursor = 0;
  if (!lines_.empty()) {
    if (list != nullptr) list->flags = kListKeys;
    window_->SetTitleById(kTitleId);
    const uint32_t* gold = SaveGold();
    tooLittleGold_ = gold == nullptr || *gold < static_cast<uint32_t>(kHintPrice) ? 1 : 0;
    if (fromMenu_ != 0) hiddenCount_ = 0;
  } else {
    if (list != nullptr) list->flags = kEmptyListKeys;
    window_->AddRow(kNoMissionsId, 1, 0);
  }
  // The widest line and a margin, never wider than the screen allows.
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  float widest = 0.0f;
  if (text != nullptr)
    for (const std::string& line : lines_) widest = std::max(widest, text->MeasureTextWidth(line.c_str()));
  listWidth_ = std::min(widest + kWidthMargin, kMaxWidth);
  window_->FitToContent();
  if (!lines_.empty()) window_->SetSize(listWidth_, window_->GetRequestedSize().y);

  kxUiKeyHelpApp* bar = GetKeyHelp();
  hintKeyEntry_ = -1;
  if (bar == nullptr) return;
  bar->Clear();
  bar->AddPreset(kClosePreset);
  if (fromMenu_ == 0) {
    hintKeyEntry_ = bar->AddKey(kHintKey, kxGetText(kHintKeyId));
    bar->SetDepth(window_->GetPosition().z);
    UpdateHintKey();
    bar->AddKey(kTipsKey, kxGetText(kTipsKeyId));
  }
  bar->dirty = 1;
}

void kxSceneSecretMissionList::UpdateHintKey() {
  if (fromMenu_ != 0 || hintKeyEntry_ < 0) return;
  kxUiKeyHelpApp* bar = GetKeyHelp();
  if (bar == nullptr) return;
  const int32_t slot = CursorSlot();
  const bool enabled = tooLittleGold_ == 0 && slot >= 0 && !IsRevealedOrAchieved(slot);
  bar->SetEntryActive(hintKeyEntry_, enabled ? 1 : 0);
}

void kxSceneSecretMissionList::UpdateHintText() {
  if (fromMenu_ != 0 || lines_.empty()) return;
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  const kxUiCmnMenu* menu = SecretListMenu();
  kxUiScrollFontApp* help = menu != nullptr ? menu->GetHelpLine() : nullptr;
  if (help == nullptr || scenes == nullptr || scenes->FindSceneLevel(kBoardScene) < 0) return;
  help->SetTextById(hiddenCount_ != 0 ? kHiddenLeftId : kAllRevealedId);
}

void kxSceneSecretMissionList::BuildQuestion() {
  if (window_ == nullptr) return;
  window_->ClearRows();
  window_->SetYesNoMessage("", 0, 0);
  if (kxUiSelectListApp* list = window_->GetList()) {
    list->flags = kQuestionKeys;
    list->cursor = 0;
  }
  zokxString price;
  kxTextFormat(price, kxGetText(kQuestionId), "%d", kHintPrice);
  question_ = price.c_str();
  question_ += "\n";
  for (size_t i = 0; i < lineSlots_.size(); ++i)
    if (lineSlots_[i] == selectedSlot_) question_ += lines_[i];
  window_->SetMessage(question_.c_str());
  if (kxUiKeyHelpApp* bar = GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(kConfirmPreset);
    bar->AddPreset(kCancelPreset);
    bar->dirty = 1;
  }
  hintKeyEntry_ = -1;
}

void kxSceneSecretMissionList::BuyHint() {
  const MainModePanelParam* panel = FindMainModePanel(-1, -1);
  if (panel != nullptr && GetMissionParam() != nullptr) {
    if (SlotMission(panel, selectedSlot_) == nullptr) return;
    kxSaveMissionRecord* record = CurrentPanelRecord();
    if (record != nullptr && !IsRevealedOrAchieved(selectedSlot_))
      kxMainModeFlags::SetMissionState(record, selectedSlot_, 1);
  }
  uint32_t* gold = SaveGold();
  if (gold != nullptr) *gold = *gold >= static_cast<uint32_t>(kHintPrice) ? *gold - kHintPrice : 0;
  --hiddenCount_;
  tooLittleGold_ = gold == nullptr || *gold < static_cast<uint32_t>(kHintPrice) ? 1 : 0;
  SecretListSound(kSoundBought);
  const kxUiCmnMenu* menu = SecretListMenu();
  if (kxUiScrollFontApp* help = menu != nullptr ? menu->GetHelpLine() : nullptr)
    help->SetTextById(hiddenCount_ != 0 ? kHiddenLeftId : kAllRevealedId);
}

void kxSceneSecretMissionList::ReopenList() {
  BuildList();
  if (window_ != nullptr) window_->Open();
  ShowCommonKeyHelp(true);
  ShowCommonWindow(true);
}

void kxSceneSecretMissionList::StartState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase != kFrame) return;
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  kxGameProperty* object = shared != nullptr ? shared->Find(kxSceneMainModeRoot::kSecretTutorialName) : nullptr;
  int32_t* show = object != nullptr ? object->Get<int32_t>() : nullptr;
  if (show != nullptr && *show != 0 && self->fromMenu_ == 0) {
    *show = 0;
    SetCommonKeyHelpDepth(-130.0f);
    scene->ChangeState(kTutorial);
    return;
  }
  if (self->window_ != nullptr) {
    self->BuildList();
    self->window_->Open();
  } else {
    self->CreateWindow();
  }
  self->UpdateHintText();
  scene->ChangeState(kList);
}

void kxSceneSecretMissionList::TutorialState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->tutorial_ = ZOKX_NEW kxUiTutorial("kxUiTutorial::Ctrl", kListCtrlPriority, 0xffffffffu, "kxUiTutorial::Draw",
                                            kListDrawPriority, 0xffffffffu);
    self->PopHeap();
    if (self->tutorial_ != nullptr) {
      self->tutorial_->Reset();
      self->tutorial_->LoadTutorial(kTutorialName);
      self->tutorial_->SetOffset(-30.0f);
    }
    if (kxSaveData* save = GetSaveData()) save->SetTutorialShown(kxSceneMainModeRoot::kSecretTutorial, 1);
    return;
  }
  if (phase != kFrame || (self->tutorial_ != nullptr && !self->tutorial_->IsClosed())) return;
  scene->ChangeState(kStart);
  self->PushHeap();
  if (self->tutorial_ != nullptr) zokxDestroy(self->tutorial_);
  self->PopHeap();
  self->tutorial_ = nullptr;
  SetCommonKeyHelpDepth(-110.0f);
  if (self->fromMenu_ == 0) ShowCommonKeyHelp(true);
}

void kxSceneSecretMissionList::ListInput() {
  kxUiSelectWindowApp* window = window_;
  UpdateHintKey();
  if (window->GetPhase() != kxUiTransition::kOpened) {
    if (window->GetPhase() == kxUiTransition::kClosing || window->GetPhase() == kxUiTransition::kClosed) {
      if (listLocked_ == 0) {
        window->SetInputEnabled(0);
        listLocked_ = 1;
      }
      if (window->GetPhase() == kxUiTransition::kClosed) ChangeState(kLeave);
    }
    return;
  }
  const kxPadInput* pad = SecretListPad();
  kxUiKeyHelpApp* bar = GetKeyHelp();
  const uint32_t buttons = (pad != nullptr ? pad->GetTriggered() : 0) | (bar != nullptr ? bar->HitTest() : 0);
  if ((buttons & kHintBit) == 0) {
    const zokxSystem* system = zokxSystem::Get();
    const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
    if ((buttons & cancel) != 0) {
      window->Close();
      ShowCommonWindow(false);
    } else if ((buttons & kTipsBit) != 0 && fromMenu_ == 0) {
      window->Close();
      ShowCommonWindow(false);
      SetCommonKeyHelpDepth(-130.0f);
      ChangeState(kTutorial);
    }
    return;
  }
  if (fromMenu_ != 0) return;
  const int32_t slot = CursorSlot();
  if (slot < 0) return;
  if (IsRevealedOrAchieved(slot)) {
    SecretListSound(kSoundRefused);
    return;
  }
  window->Close();
  if (tooLittleGold_ == 0) {
    selectedSlot_ = slot;
    ChangeState(kToQuestion);
  } else {
    ChangeState(kNoGold);
  }
}

void kxSceneSecretMissionList::ListState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase == kEnter) {
    self->listLocked_ = 0;
    if (self->window_ != nullptr) self->window_->SetInputEnabled(1);
    return;
  }
  if (phase != kFrame) return;
  if (self->window_ == nullptr) {
    scene->ChangeState(kLeave);
    return;
  }
  self->ListInput();
}

void kxSceneSecretMissionList::LeaveState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
    scenes->ScenePop(kxSceneHelperChangeParam(kReturnValue));
  scene->ChangeState(-1);
}

void kxSceneSecretMissionList::ToQuestionState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase != kFrame || self->window_ == nullptr || self->window_->GetPhase() != kxUiTransition::kClosed) return;
  self->BuildQuestion();
  self->window_->SetInputEnabled(1);
  self->window_->Open();
  ShowCommonKeyHelp(true);
  scene->ChangeState(kQuestion);
}

void kxSceneSecretMissionList::QuestionState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase != kFrame || self->window_ == nullptr) return;
  const kxUiSelectListApp* list = self->window_->GetList();
  if (list == nullptr || list->decided == kxUiSelectListApp::kNothing) return;
  if (list->decided == kxUiSelectListApp::kCancelled) {
    SecretListSound(kSoundCancel);
  } else {
    SecretListSound(kSoundDecide);
    if (list->decided == 0) {
      self->BuyHint();
      RequestAutoSave();
    }
  }
  ShowCommonKeyHelp(false);
  ShowCommonWindow(false);
  scene->ChangeState(kBackToList);
}

void kxSceneSecretMissionList::BackToListState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase != kFrame || self->window_ == nullptr) return;
  const int32_t windowPhase = self->window_->GetPhase();
  if (windowPhase == kxUiTransition::kOpened) self->window_->Close();
  if (windowPhase != kxUiTransition::kClosed) return;
  self->window_->SetMessage("");
  self->ReopenList();
  scene->ChangeState(kList);
}

void kxSceneSecretMissionList::NoGoldState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSecretMissionList* self = SecretListSelf(scene);
  if (phase == kEnter) {
    if (self->dialog_ == nullptr) {
      self->PushHeap();
      self->dialog_ = ZOKX_NEW kxUiDialogApp("kxUiDialogApp::Ctrl", kListCtrlPriority, kListMask, "kxUiDialogApp::Draw",
                                             kListDrawPriority, kListMask);
      self->PopHeap();
      if (self->dialog_ != nullptr) self->dialog_->CreateDefault();
    }
    // The notice closes on its own key alone: it shows that key, and the
    // list's bar (whose keys do nothing meanwhile) goes until it closes.
    if (self->dialog_ != nullptr) {
      self->dialog_->SetOkButton();
      self->dialog_->Open(kNoGoldId, 1);
    }
    ShowCommonKeyHelp(false);
    return;
  }
  if (phase != kFrame) return;
  if (self->dialog_ != nullptr && self->dialog_->GetPhase() != kxUiTransition::kClosed) return;
  self->ReopenList();
  scene->ChangeState(kList);
}
