#include "mode/story/kxscenestoryprologue.h"

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxstoryparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/story/kxscenestorydemo.h"
#include "mode/story/kxuistoryframe.h"
#include "mode/story/kxuistoryprologue.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kPrologueSceneCtrlPriority = 28, kPrologueSceneDrawPriority = 115;
// A save item word that was given holds more than its reset bit.
constexpr uint32_t kPrologueSceneResetBit = 0x20000u;

kxSceneStoryPrologue* PrologueSceneSelf(kxStateTableScene* scene) { return static_cast<kxSceneStoryPrologue*>(scene); }

bool PrologueSceneFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

std::string PrologueSceneText(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

// The prize art of the current story part, null when the gallery has none.
const kxGalleryArtEntry* PrologueScenePrizeArt() {
  int32_t part = 0, index = 0, variant = 0;
  kxGetStoryCursor(&part, &index, &variant);
  const kxGalleryParam* gallery = GetGalleryParam();
  return gallery != nullptr ? gallery->FindByItemIndex(GetStoryPrizeArtId(part)) : nullptr;
}

// A word not given yet becomes owned and new; true when it was given now.
bool PrologueSceneGive(kxSaveItemEntry* word) {
  if (word == nullptr || (word->state & ~kPrologueSceneResetBit) != 0) return false;
  word->state = (word->state & ~0x63u) | 0x20u;
  return true;
}

}  // namespace

kxSceneStoryPrologue::kxSceneStoryPrologue() {
  static const Handler table[kStateCount] = {&LoadState,           &FadeInState,  &RunState,
                                             &FadeOutState,        &MessageState, &LeaveState,
                                             &AfterStaffRollState, &PrizeState};
  SetStateTable(table, kStateCount);
}

kxSceneStoryPrologue::~kxSceneStoryPrologue() { DeleteWindows(); }

void kxSceneStoryPrologue::DeleteWindows() {
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  kxDelete(window_);
  window_ = nullptr;
  PopHeap();
}

void kxSceneStoryPrologue::Begin(const char* /*previousName*/) { ChangeState(kLoad); }

void kxSceneStoryPrologue::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* value = IsKindOf<kxSceneHelperChangeParam>(param);
  if (afterBattle_ == 0 && value != nullptr && value->value == 1) afterBattle_ = 1;
}

void kxSceneStoryPrologue::End() {
  DeleteWindows();
  DeleteTasks();
  files_.Clear();
  if (afterBattle_ != 0) DestroyStoryFrame();
  kxUiLoader::Release(kScreenClass);
}

void kxSceneStoryPrologue::OpenScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiStoryPrologue>("kxUiStoryPrologue::Ctrl", kPrologueSceneCtrlPriority, 0u,
                                       "kxUiStoryPrologue::Draw", kPrologueSceneDrawPriority, 0u);
    PopHeap();
  }
  if (screen_ == nullptr) return;
  screen_->afterBattle = afterBattle_;
  screen_->Reset();
}

void kxSceneStoryPrologue::LoadState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(0);
    kxUiLoader::StartLoad(kScreenClass);
    kxUiLoader::StartLoad(kFrameClass);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame) return;
  if (kxUiLoader::IsReady(kScreenClass) == 0 || kxUiLoader::IsReady(kFrameClass) == 0) return;
  kxGame::HideLoadingIcon();
  if (!PrologueSceneFadeDone()) return;
  PrologueSceneSelf(scene)->OpenScreen();
  scene->ChangeState(kFadeIn);
}

void kxSceneStoryPrologue::FadeInState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(kFadeTime);
    const kxStoryRecord* record = kxStoryParam::FindCurrent(0, -1);
    if (record != nullptr && kxUiStoryPrologue::HasProloguePages(self->afterBattle_ != 0 ? 1 : 0)) {
      const std::string& name = self->afterBattle_ != 0 ? record->afterBattleMusicName : record->musicName;
      const int32_t music = FindMusicIdByName(name.c_str());
      kxSndSys* sound = kxSndSys::GetInstance();
      if (sound != nullptr && music >= 0) {
        sound->PlayMusic(music, 0);
        self->music_ = music;
      }
    }
    return;
  }
  if (phase == kFrame && PrologueSceneFadeDone()) scene->ChangeState(kRun);
}

void kxSceneStoryPrologue::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  if (phase != kFrame) return;
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  if (self->screen_ != nullptr) self->result_ = kScreenRan;
  scene->ChangeState(kFadeOut);
}

void kxSceneStoryPrologue::FadeOutState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOutDefault();
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopMusic(0);
    return;
  }
  if (phase != kFrame || !PrologueSceneFadeDone()) return;
  int32_t next = kLeave;
  if (self->afterBattle_ != 0) {
    next = kPrize;
    int32_t part = 0, index = 0, variant = 0;
    kxGetStoryCursor(&part, &index, &variant);
    if (part == kLastPart && index == kLastIndex) {
      next = kAfterStaffRoll;
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kStaffRollScene);
    }
    DestroyStoryFrame();
    if (self->screen_ != nullptr) self->screen_->SetTasksEnable(0);
  }
  scene->ChangeState(next);
}

void kxSceneStoryPrologue::MessageState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  if (phase == kEnter) {
    if (self->window_ == nullptr) {
      self->PushHeap();
      self->window_ = kxNew<kxUiDialogApp>("kxUiSelectWindowApp::Ctrl", kPrologueSceneCtrlPriority, 0u,
                                           "kxUiSelectWindowApp::Draw", kPrologueSceneDrawPriority, 0u);
      self->PopHeap();
      if (self->window_ != nullptr) {
        self->window_->CreateDefault();
        self->window_->Close();
      }
    }
    return;
  }
  if (phase != kFrame) return;
  if (self->window_ != nullptr && self->window_->GetCurrentPhase() != kxUiTransition::kClosed) return;
  if (self->completionPending_ != 0 && self->window_ != nullptr) {
    self->message_ = PrologueSceneText("story_re014");
    self->window_->Open(self->message_.c_str(), 0);
    self->completionPending_ = 0;
  } else if (self->prizePending_ != 0 && self->window_ != nullptr) {
    const kxGalleryArtEntry* art = PrologueScenePrizeArt();
    const char* name = art != nullptr ? kxGetTextByHash(art->unlock.nameTextHash) : nullptr;
    self->message_ = PrologueSceneText("story_re004") + "\n\n" + (name != nullptr ? name : "") + "\n";
    self->window_->Open(self->message_.c_str(), 0);
    self->prizePending_ = 0;
  } else {
    scene->ChangeState(kLeave);
  }
}

void kxSceneStoryPrologue::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  if (phase == kEnter) {
    if (self->afterBattle_ != 0) RequestAutoSave();
    return;
  }
  if (phase != kFrame) return;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (self->afterBattle_ != 0) {
    SetStoryFrameActive(0);
    if (scenes != nullptr) scenes->SceneChange(kBattleEndMenuScene);
  } else {
    const int32_t value = self->result_ != 0 ? 1 : 2;
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("storySelResult", &value);
    if (scenes != nullptr) scenes->ScenePop();
  }
  scene->ChangeState(-1);
}

void kxSceneStoryPrologue::AfterStaffRollState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  kxSaveData* save = GetSaveData();
  if (save != nullptr && PrologueSceneGive(save->collection.GetPrologueEntry(0))) self->completionPending_ = 1;
  self->afterBattle_ = 1;
  scene->ChangeState(kPrize);
}

void kxSceneStoryPrologue::PrizeState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryPrologue* self = PrologueSceneSelf(scene);
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  if (phase == kEnter) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeInDefault();
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kPrizeSound, -1);
    if (self->screen_ != nullptr) {
      self->screen_->SetTasksEnable(1);
      self->screen_->CreateProloguePrize();
    }
    kxSaveData* save = GetSaveData();
    const kxGalleryArtEntry* art = PrologueScenePrizeArt();
    if (art != nullptr && save != nullptr && PrologueSceneGive(save->collection.GetGalleryArtEntry(art->unlock.id)))
      self->prizePending_ = 1;
    ReportStoryGroupCleared();
    self->countdown_ = 3 * rate;
    return;
  }
  if (phase != kFrame || !PrologueSceneFadeDone()) return;
  if (self->countdown_ >= rate) {
    const kxUiManager* ui = kxUiManager::Get();
    const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
    if ((pressed & (kxGetDecideButton() | kSkipButton)) != 0) self->countdown_ = 0;
  }
  --self->countdown_;
  if (self->countdown_ <= 0) scene->ChangeState(kMessages);
}
