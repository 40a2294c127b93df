#include "mode/story/kxscenestorydemo.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxuirewardnoticewindow.h"
#include "mode/story/kxuistorydemo.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kStoryDemoCtrlPriority = 28, kStoryDemoDrawPriority = 115;
constexpr int32_t kStoryDemoPrizeIcon = 7;

kxSceneStoryDemo* StoryDemoSelf(kxStateTableScene* scene) { return static_cast<kxSceneStoryDemo*>(scene); }

bool StoryDemoFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

int32_t StoryDemoBattleResult() {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  const int32_t* word = shared != nullptr ? shared->Find("MainmodeReturnBattleResult")->Get<int32_t>() : nullptr;
  return word != nullptr ? *word : 0;
}

std::string StoryDemoText(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

void StoryDemoMenuRequest(int32_t request) {
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->RequestOpenClose(request);
}

}  // namespace

int32_t GetStoryPrizeArtId(int32_t part) { return part >= 1 && part <= 8 ? 180 + part : 189; }

bool IsStoryPrizeArt(int32_t artId) { return artId == 189 || (artId >= 181 && artId <= 188); }

kxSceneStoryDemo::kxSceneStoryDemo() {
  static const Handler table[kStateCount] = {
      &LoadState, nullptr, &RunState, &FadeDoneState, &MessageState, &LeaveState, &AfterStaffRollState, &PrizeState};
  SetStateTable(table, kStateCount);
}

kxSceneStoryDemo::~kxSceneStoryDemo() {
  DeleteWindows();
  StoryDemoMenuRequest(kxUiCmnMenu::kRequestShow);
}

void kxSceneStoryDemo::DeleteWindows() {
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  kxDelete(window_);
  window_ = nullptr;
  PopHeap();
}

void kxSceneStoryDemo::Begin(const char* /*previousName*/) { ChangeState(kLoad); }

void kxSceneStoryDemo::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* value = IsKindOf<kxSceneHelperChangeParam>(param);
  if (afterBattle_ == 0 && value != nullptr && value->value == 1) afterBattle_ = 1;
}

void kxSceneStoryDemo::End() {
  DeleteWindows();
  DeleteTasks();
  files_.Clear();
  kxUiLoader::Release(kScreenClass);
}

void kxSceneStoryDemo::OpenScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiStoryDemo>("kxUiStoryDemo::Ctrl", kStoryDemoCtrlPriority, 0u, "kxUiStoryDemo::Draw",
                                   kStoryDemoDrawPriority, 0u);
    PopHeap();
  }
  if (screen_ == nullptr) {
    StoryDemoMenuRequest(kxUiCmnMenu::kRequestHide);
    return;
  }
  screen_->afterBattle = afterBattle_;
  screen_->ResetState();
  screen_->SetTasksEnable(0);
  StoryDemoMenuRequest(kxUiCmnMenu::kRequestHide);
}

void kxSceneStoryDemo::ShowPrizeMessage() {
  int32_t board = 0, panel = 0;
  GetMainModeCursor(&board, &panel);
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* first = table != nullptr ? table->FindPanel(board, 0) : nullptr;
  const int32_t part = first != nullptr && first->board != kxUiStoryDemo::kDlcBoard ? first->part : 0;
  const kxGalleryParam* gallery = GetGalleryParam();
  const kxGalleryArtEntry* art = gallery != nullptr ? gallery->FindByItemIndex(GetStoryPrizeArtId(part)) : nullptr;
  if (art == nullptr || window_ == nullptr) return;
  message_ = StoryDemoText("main_mode_re007") + "\n" + StoryDemoText("story_re004");
  const char* name = kxGetTextByHash(art->unlock.nameTextHash);
  window_->SetMessageText(message_.c_str(), 1);
  window_->SetIcon(kStoryDemoPrizeIcon);
  window_->SetRewardText(name != nullptr ? name : "");
  window_->OpenNotice();
}

void kxSceneStoryDemo::LoadState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(0);
    kxUiLoader::StartLoad(kScreenClass);
    return;
  }
  if (phase != kFrame) return;
  if (kxUiLoader::IsReady(kScreenClass) == 0 || !StoryDemoFadeDone()) return;
  StoryDemoSelf(scene)->OpenScreen();
  scene->ChangeState(kRun);
}

void kxSceneStoryDemo::RunState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  StoryDemoSelf(scene)->result_ = kScreenRan;
  scene->ChangeState(kFadeDone);
}

void kxSceneStoryDemo::FadeDoneState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryDemo* self = StoryDemoSelf(scene);
  if (phase == kEnter) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopMusic(0);
    return;
  }
  if (phase != kFrame || !StoryDemoFadeDone()) return;
  const int32_t result = StoryDemoBattleResult();
  if (self->afterBattle_ != 0 && (result & kCompletionUnlocked) != 0) {
    if (self->screen_ != nullptr) self->screen_->SetTasksEnable(0);
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kStaffRollScene);
    scene->ChangeState(kAfterStaffRoll);
  } else if (self->afterBattle_ != 0 && (result & kPartCompleted) != 0) {
    if (self->screen_ != nullptr) self->screen_->SetTasksEnable(0);
    scene->ChangeState(kPrize);
  } else {
    scene->ChangeState(kLeave);
  }
}

void kxSceneStoryDemo::MessageState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryDemo* self = StoryDemoSelf(scene);
  if (phase == kEnter) {
    if (self->window_ == nullptr) {
      self->PushHeap();
      self->window_ = kxNew<kxUiRewardNoticeWindow>("kxUiDialogApp::Ctrl", kStoryDemoCtrlPriority, 0u,
                                                    "kxUiDialogApp::Draw", kStoryDemoDrawPriority, 0u);
      self->PopHeap();
      if (self->window_ != nullptr) self->window_->CreateDefault();
    }
    return;
  }
  if (phase != kFrame) return;
  if (self->window_ != nullptr && self->window_->GetPhase() != kxUiTransition::kClosed) return;
  if (self->completionPending_ != 0 && self->window_ != nullptr) {
    self->message_ = StoryDemoText("story_re014");
    self->window_->SetMessageText(self->message_.c_str(), 1);
    self->window_->SetIcon(kxUiRewardNoticeWindow::kNoIcon);
    self->window_->OpenNotice();
    self->completionPending_ = 0;
  } else if (self->prizePending_ != 0 && self->window_ != nullptr) {
    self->ShowPrizeMessage();
    self->prizePending_ = 0;
  } else {
    scene->ChangeState(kLeave);
  }
}

void kxSceneStoryDemo::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryDemo* self = StoryDemoSelf(scene);
  if (phase == kEnter) {
    if (self->afterBattle_ != 0) RequestAutoSave();
    return;
  }
  if (phase != kFrame) return;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (self->afterBattle_ != 0) {
    if (scenes != nullptr) scenes->SceneChange(kBattleEndMenuScene);
  } else {
    const int32_t value = self->result_ != 0 ? 1 : 2;
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("storySelResult", &value);
    if (scenes != nullptr) scenes->ScenePop();
  }
  // Once the menu above has popped back the scene has nothing left to do.
  scene->ChangeState(-1);
}

void kxSceneStoryDemo::AfterStaffRollState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneStoryDemo* self = StoryDemoSelf(scene);
  self->completionPending_ = 1;
  self->afterBattle_ = 1;
  scene->ChangeState(kPrize);
}

void kxSceneStoryDemo::PrizeState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryDemo* self = StoryDemoSelf(scene);
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeInDefault();
    if ((StoryDemoBattleResult() & kPartCompleted) != 0) {
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kPrizeSound, -1);
      if (self->screen_ != nullptr) {
        self->screen_->SetTasksEnable(1);
        self->screen_->CreateDemoPrize();
      }
      self->prizePending_ = 1;
    }
    self->countdown_ = 3 * rate;
    return;
  }
  if (phase != kFrame || !StoryDemoFadeDone()) return;
  if (self->countdown_ >= rate) {
    const kxUiManager* ui = kxUiManager::Get();
    const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
    if ((pressed & (kxGetDecideButton() | kSkipButton)) != 0) self->countdown_ = 0;
  }
  --self->countdown_;
  if (self->countdown_ <= 0) scene->ChangeState(kMessages);
}
