#include "boot/kxscenenetbattleend.h"

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/scene/kxscenenetwork.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuinetbattleendinfo.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr int32_t kEndRowPractice = 5;
constexpr int32_t kEndWaitInTraining = 2;
constexpr int32_t kEndKeyProfile = 2;
constexpr int32_t kEndSoundDecide = 1;
constexpr int32_t kEndSoundCancel = 2;
constexpr uint32_t kEndPlateMask = 0xfffbfffdu;
constexpr uint32_t kEndWindowMask = 0xffffffffu;

void EndPlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

uint32_t EndDecideMask() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->confirmMask : 0;
}

uint32_t EndCancelMask() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->cancelMask : 0;
}

kxPadInput* EndPads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

int32_t EndFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 60;
}

template <class T>
void EndDestroy(T*& object) {
  if (object == nullptr) return;
  zokxDestroy(object);
  object = nullptr;
}

}  // namespace

const kxNetBattleEndRow kxSceneNetBattleEnd::kRows[6] = {
    {"networkmode_066", 0}, {"networkmode_067", 1}, {"network_sys_006", 2},
    {"network_sys_007", 3}, {"networkmode_369", 4}, {"practice_m008", 5},
};

int32_t kxSceneNetBattleEnd::RowsForKind(int32_t kind, int32_t waitMode, int32_t* out) {
  static const int32_t kPlayerRows[] = {0, 1, 5, 4};
  static const int32_t kOtherRows[] = {5, 4};
  const int32_t* rows = kind == 0 ? kPlayerRows : kOtherRows;
  const int32_t count = kind == 0 ? 4 : 2;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (rows[i] == kEndRowPractice && waitMode != kEndWaitInTraining) continue;
    out[n++] = rows[i];
  }
  return n;
}

kxSceneNetBattleEnd::~kxSceneNetBattleEnd() { DeleteUi(); }

void kxSceneNetBattleEnd::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  if (kxPadInput* pads = EndPads()) pads->UseOnlySlot(0);
  kxNetManager* net = kxNetManager::GetInstance();
  session_ = net != nullptr ? net->session : nullptr;
  kind_ = kxNetGetMatchKind(session_);
  choice_ = kind_ != 1 ? kxSceneNetwork::GetChoiceSync() : nullptr;
  flag_ = 0;
  ChangeState(kBuild);
}

void kxSceneNetBattleEnd::End() {
  if (choice_ != nullptr) {
    kxNetManager* net = kxNetManager::GetInstance();
    choice_->Unregister(net != nullptr ? net->GetReceiveCtrl() : nullptr);
  }
  if (lastResult_ == 4) {
    if (kxNetManager* net = kxNetManager::GetInstance()) net->waitMode = 0;
  }
  DeleteUi();
  kxSceneNetwork::DeleteChoiceSync();
  choice_ = nullptr;
  DeleteTasks();
  PushHeap();
  EndBase();
  PopHeap();
}

void kxSceneNetBattleEnd::DeleteUi() {
  PushHeap();
  EndDestroy(select_);
  EndDestroy(keyHelp_);
  EndDestroy(dialog_);
  EndDestroy(info_[0]);
  EndDestroy(info_[1]);
  PopHeap();
}

void kxSceneNetBattleEnd::ChangeState(int32_t state) {
  // Leaving the peer-left message: the player no longer waits in training.
  if (state_ == kPeerLeft && state != kPeerLeft) {
    if (kxNetManager* net = kxNetManager::GetInstance()) net->waitMode = 0;
  }
  state_ = state;
  entered_ = false;
}

bool kxSceneNetBattleEnd::IsGuest() const { return session_ != nullptr && !session_->IsHost(); }

void kxSceneNetBattleEnd::OpenDialog(const char* textId) {
  if (dialog_ == nullptr) return;
  dialog_->SetButtonKind(kxUiDialogApp::kNoKeys, 0);
  dialog_->Open(textId, 1);
  dialogText_ = textId;
}

void kxSceneNetBattleEnd::DismissDialog() {
  if (dialog_ == nullptr) return;
  const int32_t phase = dialog_->GetPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) dialog_->Dismiss();
}

void kxSceneNetBattleEnd::BuildUi() {
  PushHeap();
  dialog_ = ZOKX_NEW kxUiNetDialog();
  if (dialog_ != nullptr) {
    dialog_->Create(-120.0f);
    dialog_->SetSearchMode(0);
    dialog_->SetButtonKind(kxUiDialogApp::kNoKeys, 0);
  }
  select_ = ZOKX_NEW kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, kEndWindowMask, "kxUiSelectWindowApp::Draw",
                                         115, kEndWindowMask);
  if (select_ != nullptr) {
    select_->CreateDefault();
    select_->DisableCancel();
  }
  keyHelp_ =
      ZOKX_NEW kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 28, kEndWindowMask, "kxUiKeyHelpApp::Draw", 115, kEndWindowMask);
  if (keyHelp_ != nullptr) {
    keyHelp_->Setup();
    keyHelpIds_[0] = keyHelp_->AddPreset(0);
    keyHelpIds_[1] = keyHelp_->AddPreset(1);
    keyHelpIds_[2] = keyHelp_->AddPreset(5);
    keyHelpIds_[3] = keyHelp_->AddKey(kEndKeyProfile, kxGetText("ranking_008"));
    for (int32_t id : keyHelpIds_) keyHelp_->SetEntryVisible(0, id);
    keyHelp_->SetDepth(-120.0f);
    keyHelp_->Open();
  }
  if (select_ != nullptr) select_->keyHelp = keyHelp_;
  const kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && net->localSide != -1) {
    info_[0] = ZOKX_NEW kxUiNetBattleEndInfo("kxUiNetBattleEndInfo::Ctrl", 2, kEndPlateMask,
                                             "kxUiNetBattleEndInfo::Draw", 126, kEndPlateMask);
    if (info_[0] != nullptr) info_[0]->Show(0);
  }
  if (choice_ != nullptr) {
    info_[1] = ZOKX_NEW kxUiNetBattleEndInfo("kxUiNetBattleEndInfo::Ctrl", 2, kEndPlateMask,
                                             "kxUiNetBattleEndInfo::Draw", 126, kEndPlateMask);
    if (info_[1] != nullptr) info_[1]->Show(1);
  }
  PopHeap();
}

void kxSceneNetBattleEnd::ShowKeyHelp(std::initializer_list<int32_t> entries) {
  if (keyHelp_ == nullptr) return;
  if (keyHelp_->GetPhase() == kxUiTransition::kClosed || keyHelp_->GetPhase() == kxUiTransition::kClosing)
    keyHelp_->Open();
  for (int32_t id : keyHelpIds_) keyHelp_->SetEntryVisible(0, id);
  for (int32_t entry : entries)
    if (entry >= 0 && entry < 4) keyHelp_->SetEntryVisible(1, keyHelpIds_[entry]);
  keyHelp_->Layout();
}

void kxSceneNetBattleEnd::BuildMenu() {
  const kxNetManager* net = kxNetManager::GetInstance();
  rowCount_ = RowsForKind(kind_, net != nullptr ? net->waitMode : 0, rows_);
  lastResult_ = kNoResult;
  if (select_ != nullptr) {
    kxUiSelectListAppRowSource sources[6];
    for (int32_t i = 0; i < rowCount_; ++i) sources[i] = {kRows[rows_[i]].textId, nullptr, kRows[rows_[i]].value};
    select_->SetRows(sources, rowCount_, 1, 1);
    if (select_->list != nullptr) select_->list->SetCursor(0, 0);
    select_->Open();
  }
  ChangeState(kind_ == 0 ? kPlayerMenu : kOtherMenu);
}

int32_t kxSceneNetBattleEnd::GetMenuResult() const {
  if (select_ == nullptr || select_->list == nullptr) return kNoResult;
  const kxUiSelectListApp::Row* row =
      select_->list->decided >= 0 ? select_->list->GetRow(select_->list->decided) : nullptr;
  return row != nullptr ? row->id : kNoResult;
}

uint32_t kxSceneNetBattleEnd::PressedButtons() {
  uint32_t pressed = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  if (const kxPadInput* pads = EndPads()) pressed |= pads->GetTriggered();
  return pressed;
}

void kxSceneNetBattleEnd::HandleProfileButton(uint32_t pressed) {
  if ((pressed & kProfileButton) == 0) return;
  kxNetManager* net = kxNetManager::GetInstance();
  const int32_t opposing = net != nullptr && net->localSide >= 0 ? 1 - net->localSide : 1;
  if (const kxNetPlayerProfile* opponent = net != nullptr ? net->GetSideProfile(opposing) : nullptr)
    opponent->userId.ShowProfile();
  EndPlaySound(kEndSoundDecide);
}

void kxSceneNetBattleEnd::HandleMenuChoice(uint32_t pressed) {
  kxNetManager* net = kxNetManager::GetInstance();
  const int32_t result = GetMenuResult();
  if (result != kNoResult) lastResult_ = result;
  switch (result) {
    case kNoResult: HandleProfileButton(pressed); break;
    case 0:
    case 1:
      if (choice_ != nullptr) choice_->SetDecided(static_cast<uint8_t>(result));
      if (net != nullptr) net->battleLatency = 0;
      ChangeState(kWaitPeer);
      break;
    case 2:
    case 3:
      kxNetSetDuelReturnType(0);
      if (net != nullptr) net->SetReturnCode(result == 2 ? 6 : 7);
      ChangeState(kDone);
      break;
    case 4:
      kxNetSetDuelReturnType(0);
      if (net != nullptr) net->flowFlag1 = 0;
      ChangeState(kDone);
      break;
    case 5:
      // Once: the practice-wait scene takes over from here.
      if (flag_ != 0) break;
      flag_ = 1;
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kPracticeWaitScene);
      if (net != nullptr) net->battleLatency = 0;
      break;
    default: break;
  }
}

void kxSceneNetBattleEnd::FollowPeerPlate() {
  kxUiNetBattleEndInfo* plate = info_[1];
  if (plate == nullptr || choice_ == nullptr) return;
  const int32_t phase = plate->GetPhase();
  const bool shown = phase == kxUiNetBattleEndInfo::kAppearing || phase == kxUiNetBattleEndInfo::kHolding;
  if (shown && choice_->peerDecided == 0)
    plate->SetPhase(kxUiNetBattleEndInfo::kDisappearing);
  else if (!shown && choice_->peerDecided == 1)
    plate->SetPhase(kxUiNetBattleEndInfo::kAppearing);
}

void kxSceneNetBattleEnd::Update() {
  if (popRequested_) return;
  if (choice_ != nullptr && choice_->finalReceived != 0 && state_ != kFinal && state_ != kAgreed && state_ != kDone)
    ChangeState(kFinal);
  if (state_ != kBuild) FollowPeerPlate();
  const bool entering = !entered_;
  entered_ = true;
  kxNetManager* net = kxNetManager::GetInstance();
  switch (state_) {
    case kBuild:
      BuildUi();
      ChangeState(kind_ == 1 ? kPoints : kMenu);
      break;
    case kPoints:
      if (entering) {
        int32_t change[2] = {0, 0};
        if (net != nullptr) net->GetPointsChange(change);
        kxUiPointRewardContent content;
        content.kind = kPointRewardKind;
        content.before = change[0];
        content.gained = change[1];
        content.maximum = kPointLimit;
        kxScenePointReward::Request(content, 1);
        if (keyHelp_ != nullptr) keyHelp_->SetEnable(0);
        break;
      }
      // The reward scene ran above this one; it has closed.
      if (keyHelp_ != nullptr) keyHelp_->SetEnable(1);
      BuildMenu();
      break;
    case kMenu: BuildMenu(); break;
    case kPlayerMenu: {
      if (entering) ShowKeyHelp({0, 3});
      const uint32_t pressed = PressedButtons();
      const int32_t result = GetMenuResult();
      if ((result == 0 || result == 1) && choice_ != nullptr && choice_->updated != 0 && choice_->peerPresent == 0) {
        ChangeState(kPeerLeft);
        break;
      }
      HandleMenuChoice(pressed);
      break;
    }
    case kOtherMenu:
      if (entering) ShowKeyHelp({0, 3});
      HandleMenuChoice(PressedButtons());
      break;
    case kWaitPeer: {
      if (entering) {
        OpenDialog(kWaitText);
        ShowKeyHelp({1});
        break;
      }
      if (choice_ != nullptr && choice_->peerPresent == 0) {
        DismissDialog();
        ChangeState(kPeerLeft);
        break;
      }
      if (IsGuest() || choice_ == nullptr || choice_->peerDecided == 0) {
        if ((PressedButtons() & EndCancelMask()) != 0) {
          EndPlaySound(kEndSoundCancel);
          DismissDialog();
          if (choice_ != nullptr) {
            choice_->SetUndecided();
            choice_->SetSilent();
          }
          BuildMenu();
        }
      } else {
        const uint8_t decision = choice_->localValue == 1 || choice_->peerValue == 1 ? 1 : 0;
        choice_->SendFinal(decision);
      }
      break;
    }
    case kFinal:
      if (choice_ == nullptr || choice_->peerPresent == 0) {
        ChangeState(kPeerLeft);
      } else if (choice_->finalValue == 0) {
        kxNetSetDuelReturnType(2);
        ChangeState(kDone);
      } else {
        kxNetSetDuelReturnType(5);
        ChangeState(kAgreed);
      }
      break;
    case kAgreed:
      if (entering) {
        frames_ = 0;
        OpenDialog(kAgreedText);
        ShowKeyHelp({2});
        break;
      }
      if (dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kOpened) {
        bool decide = (PressedButtons() & EndDecideMask()) != 0;
        if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput)
          decide = decide || pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
        if (decide || ++frames_ >= 3 * EndFrameRate()) {
          DismissDialog();
          ChangeState(kDone);
          EndPlaySound(kEndSoundDecide);
        }
      }
      break;
    case kPeerLeft:
      if (entering) {
        OpenDialog(kPeerLeftText);
        if (net != nullptr) net->flowFlag1 = 0;
        ShowKeyHelp({2, 3});
        if (select_ != nullptr) select_->Close();
        break;
      }
      if (dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kOpened) {
        const uint32_t pressed = PressedButtons();
        bool decide = (pressed & EndDecideMask()) != 0;
        if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput)
          decide = decide || pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
        if (decide) {
          DismissDialog();
          kxNetSetDuelReturnType(0);
          EndPlaySound(kEndSoundDecide);
          ChangeState(kDone);
        } else {
          HandleProfileButton(pressed);
        }
      }
      break;
    case kDone:
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
      popRequested_ = true;
      break;
    default: break;
  }
}
