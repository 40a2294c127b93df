#include "mode/story/kxuistorymission.h"

#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/story/kxscenestorymission.h"
#include "mode/story/kxuistorysupportwindow.h"
#include "mode/support/kxsupportitem.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuiclassfactories.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"

namespace {

constexpr int32_t kCtrlPriority = 28, kDrawPriority = 115;
constexpr uint32_t kMenuMask = 0xFFFDFFF4u;
constexpr const char* kSupportCtrl = "kxUiStorySupportWindowWithGuide::Ctrl";
constexpr const char* kSupportDraw = "kxUiStorySupportWindowWithGuide::Draw";
// Key-help preset "MSG_Next" and the menu's keys.
constexpr int32_t kPresetNext = 3, kPresetConfirm = 0, kPresetBack = 6;
constexpr int32_t kKeySecret = 3, kKeySupport = 2, kKeySetting = 18;

constexpr kxUiPartDesc kBackground[1] = {
    {"data/ui/cmn/cmn.tgbin", "cmn_bg_02", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1, -1},
};

const kxUiSelectListAppItemSource kEasyBeatItem = {
    "btl_easybeat_setting", nullptr, 2, {{"btl_easybeat_setting_on", 1}, {"btl_easybeat_setting_off", 0}}};

void MissionSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* MissionPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

// The window's title white over the list, both in front of its frame.
void PlaceMenuWindow(kxUiSelectWindowApp* window) {
  window->SetPosition(window->position.x, window->position.y, -15.0f);
  if (kxUiSelectListApp* list = window->GetList()) list->SetDepth(-16.0f);
  window->SetBackdropVisible(0);
}

}  // namespace

kxUiStoryMission::kxUiStoryMission(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  easyBeat_ = kxGetEasyBeatOff() != 0 ? 0 : 1;
}

kxUiStoryMission::~kxUiStoryMission() { kxUiStoryMission::ReleaseAll(); }

int32_t kxUiStoryMission::AddLoadFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  PreloadSupportWindowFiles();
  return 1;
}

kxUiCmnBase* kxUiStoryMission::Make(const char* ctrlName, const char* drawName, int32_t /*openedFromAbove*/) {
  kxUiStoryMission* screen =
      kxNew<kxUiStoryMission>(ctrlName, kCtrlPriority, kMenuMask, drawName, kDrawPriority, kMenuMask);
  if (screen != nullptr) screen->Reset();
  return screen;
}

void kxUiStoryMission::EnableMenuKeyHelp(int32_t on) {
  if (menu_ == nullptr) return;
  if (kxUiKeyHelpApp* bar = menu_->GetKeyHelp()) bar->SetEnable(on);
}

void kxUiStoryMission::ShowMenu() {
  if (menu_ != nullptr) menu_->kxUiTransition::Open();
}

void kxUiStoryMission::Reset() {
  kxUiCmnBase::ResetState();
  PushHeap();
  if (menu_ == nullptr) {
    menu_ = kxNew<kxUiSelectWindowApp>(kMenuCtrl, kCtrlPriority, kMenuMask, kMenuDraw, kDrawPriority, kMenuMask);
    if (menu_ != nullptr) {
      menu_->CreateDefault();
      menu_->SetTitleById("pausemenu_t018");
      if (kxUiKeyHelpApp* bar = menu_->GetKeyHelp()) {
        bar->Clear();
        bar->AddPreset(kPresetNext);
        bar->AddKey(kKeySecret, kxGetText("pausemenu_t009"));
        bar->AddKey(kKeySupport, kxGetText("story_t002"));
        bar->AddKey(kKeySetting, kxGetText("btl_easybeat_config"));
        bar->Refresh();
      }
      menu_->ClearRows();
      ruleTexts_.clear();
      const MainModePanelParam* panel = FindMainModePanel(-1, -1);
      const kxDuelSettingParam* table = GetMissionParam();
      for (int32_t i = 0; panel != nullptr && table != nullptr && i < MainModePanelParam::kRules; ++i) {
        const DuelSetting* setting = panel->ruleIds[i] != -1 ? table->Find(panel->ruleIds[i]) : nullptr;
        if (setting == nullptr || setting->id == -1) continue;
        ruleTexts_.push_back(setting->texts[0]);
        menu_->AddRow(setting->texts[0].c_str(), 1, 0);
      }
      if (kxUiSelectListApp* list = menu_->GetList()) list->flags = 0;
      menu_->DisableCancel();
      PlaceMenuWindow(menu_);
    }
  }
  if (setting_ == nullptr) {
    setting_ = kxNew<kxUiSelectWindowApp>(kSupportCtrl, kCtrlPriority, 0u, kSupportDraw, kDrawPriority, 0u);
    if (setting_ != nullptr) {
      setting_->CreateDefault();
      if (kxUiKeyHelpApp* bar = setting_->GetKeyHelp()) {
        bar->Clear();
        bar->AddPreset(kPresetConfirm);
        bar->AddPreset(kPresetBack);
        bar->Refresh();
      }
      PlaceMenuWindow(setting_);
    }
  }
  CreateParts(kBackground, 1, nullptr, 0, nullptr);
  if (kxUiObject* background = GetPart(0)) {
    // The common background is modelled about its centre (the lists that
    // share it hang it on a node at the screen's middle): placed there it
    // covers the whole screen, behind everything of the menu.
    const zokxVector3 at(640.0f, 360.0f, 20.0f);
    background->SetOffset(&at);
  }
  PopHeap();
  // Back from a battle whose end asked for the support window.
  uint32_t returned = 0;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    if (int32_t* word = shared->Find("MainmodeReturnBattleResult")->Get<int32_t>()) {
      returned = static_cast<uint32_t>(*word);
      *word = 0;
    }
  if ((returned & kReturnToSupport) != 0)
    OpenSupportWindow();
  else
    ShowMenu();
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->RequestOpenClose(kRequestOpen);
}

void kxUiStoryMission::ReleaseAll() {
  PushHeap();
  kxDelete(setting_);
  setting_ = nullptr;
  kxDelete(menu_);
  menu_ = nullptr;
  kxDelete(support_);
  support_ = nullptr;
  PopHeap();
  supportOpen_ = supportPlaced_ = settingOpen_ = 0;
  kxUiObjectBase::ReleaseAll();
  ReleaseSupportWindowFiles();
}

void kxUiStoryMission::SetMissionMenuHidden(int32_t hidden) {
  if (hidden == 0) {
    ShowMenu();
    EnableMenuKeyHelp(1);
    if (const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
      if (kxUiScrollFontApp* help = menu->GetHelpLine()) help->SetText(kxGetText("story_h005"));
  } else {
    EnableMenuKeyHelp(0);
  }
  keyHelpHidden_ = hidden;
}

void kxUiStoryMission::OpenSupportWindow() {
  if (supportOpen_ == 0) {
    PushHeap();
    support_ = kxNew<kxUiStorySupportWindowWithGuide>(kSupportCtrl, kCtrlPriority, 0u, kSupportDraw, kDrawPriority, 0u);
    PopHeap();
    if (support_ != nullptr) {
      support_->Reset();
      supportOpen_ = 1;
    }
  }
  EnableMenuKeyHelp(0);
}

void kxUiStoryMission::OpenSettingWindow() {
  if (settingOpen_ == 0 && setting_ != nullptr) {
    settingOpen_ = 1;
    setting_->SetTitleById("btl_easybeat_config");
    setting_->SetRowKind(0);
    setting_->SetItems(&kEasyBeatItem, 1, 1, 1);
    setting_->SetBackdropVisible(0);
    if (kxUiSelectListApp* list = setting_->GetList()) list->SelectValueById(0, easyBeat_);
    setting_->kxUiTransition::Open();
  }
  EnableMenuKeyHelp(0);
}

void kxUiStoryMission::OnOpen() {
  if (!IsInputEnabled()) return;
  if (settingOpen_ != 0) {
    if (setting_ == nullptr || setting_->GetPhase() != kxUiTransition::kClosed) return;
    const kxUiSelectListApp* list = setting_->GetList();
    if (list != nullptr && list->decided >= 0) {
      easyBeat_ = list->GetSelectedValueId(0);
      kxSetEasyBeatOff(easyBeat_ == 0 ? 1 : 0);
    }
    ShowMenu();
    EnableMenuKeyHelp(1);
    settingOpen_ = 0;
    return;
  }
  if (supportOpen_ != 0) {
    if (support_ == nullptr) {
      supportOpen_ = 0;
      return;
    }
    if (support_->IsBuilt() != 0 && supportPlaced_ == 0) {
      support_->SetRootOffset(zokxVector3(0.0f, 0.0f, -10.0f));
      supportPlaced_ = 1;
    }
    if (!support_->IsClosed()) return;
    supportToggle_ ^= 1;
    PushHeap();
    kxDelete(support_);
    PopHeap();
    support_ = nullptr;
    supportOpen_ = supportPlaced_ = 0;
    EnableMenuKeyHelp(1);
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
      if (kxUiTransition* window = menu->GetWindowTransition()) window->Close();
    ShowMenu();
    return;
  }
  if (menu_ != nullptr) {
    const int32_t phase = menu_->GetPhase();
    if (phase == kxUiTransition::kClosing || phase == kxUiTransition::kClosed) return;
  }
  const kxPadInput* pad = MissionPad();
  kxUiKeyHelpApp* bar = menu_ != nullptr ? menu_->GetKeyHelp() : nullptr;
  const uint32_t word = (bar != nullptr ? bar->HitTest() : 0) | (pad != nullptr ? pad->GetTriggered() : 0);
  if ((word & kxGetDecideButton()) != 0) {
    SetDoneFlag(1);
    SetResult(kStartedResult);
    SetState(kCmnClosing);
    if (menu_ != nullptr) menu_->kxUiTransition::Close();
  } else if ((word & kSupportBit) != 0) {
    OpenSupportWindow();
    if (menu_ != nullptr) menu_->kxUiTransition::Close();
  } else if ((word & kSettingBit) != 0) {
    OpenSettingWindow();
    if (menu_ != nullptr) menu_->kxUiTransition::Close();
  } else if ((word & kSecretBit) != 0) {
    MissionSound(1);
    if (menu_ != nullptr) menu_->kxUiTransition::Close();
    SetInputEnabled(0);
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
      scenes->SceneChange(kSecretScene, kxSceneHelperChangeParam(1));
    SetMissionMenuHidden(1);
  }
}

void kxUiStoryMission::OnClosed() {
  if (menu_ == nullptr || menu_->GetPhase() == kxUiTransition::kClosed) SetState(kCmnClosed);
}

void kxInstallStoryMissionScreen() {
  kxSetStoryMissionFiles(&kxUiStoryMission::AddLoadFiles);
  kxSetStorySupportWindowFiles(&kxUiStorySupportWindow::AddFiles);
  kxSetStoryMissionScreenMaker(&kxUiStoryMission::Make);
}
