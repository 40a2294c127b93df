#include "battleselect/kxscenebattleloading.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxuibattleloading.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistoryframe.h"
#include "network/kxnetmanager.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndsys.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"

namespace {

kxSceneBattleLoading::IntroBattleNotifier g_introBattleNotifier = nullptr;
kxSceneBattleLoading::IntroBattleNotifier g_introBattleFailedNotifier = nullptr;

kxSceneBattleLoading* LoadingSelf(kxStateTableScene* scene) { return static_cast<kxSceneBattleLoading*>(scene); }

kxDuelParam* LoadingDuel() {
  kxDuelManager* manager = kxGame::Get().owned.duelManager;
  return manager != nullptr ? &manager->GetDuelParam() : nullptr;
}

}  // namespace

// The story battle's loading screen counts with this scene's progress.
int32_t kxGetStoryLoadingProgress() { return kxSceneBattleLoading::GetProgress(); }

kxSceneBattleLoading::kxSceneBattleLoading() {
  static const Handler table[] = {&StateLoad, &StateFadeIn, &StateWait, &StateUnused, &StateLeave};
  SetStateTable(table, 5);
}

kxSceneBattleLoading::~kxSceneBattleLoading() { End(); }

void kxSceneBattleLoading::SetIntroBattleNotifier(IntroBattleNotifier notifier) { g_introBattleNotifier = notifier; }
void kxSceneBattleLoading::SetIntroBattleFailedNotifier(IntroBattleNotifier notifier) {
  g_introBattleFailedNotifier = notifier;
}

int32_t kxSceneBattleLoading::GetProgress() {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  const int level = scenes != nullptr ? scenes->FindSceneLevel(kSceneId) : -1;
  if (level < 0) return 0;
  const auto* scene = static_cast<const kxSceneBattleLoading*>(scenes->GetSceneAt(level));
  if (scene == nullptr || scene->loading_ == nullptr) return 0;
  const int32_t percent = scene->loading_->GetProgressPercent();
  return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

void kxSceneBattleLoading::Begin(const char* /*previousName*/) {
  BeginBase();
  begun_ = 1;
  loading_ = new kxBattleLoadingCtrl();
  loading_->Start();
  const kxDuelParam* duel = LoadingDuel();
  const int32_t mode = duel != nullptr ? duel->GetMode() : 0;
  arcade_ = mode == 4 ? 1 : 0;
  intro_ = mode == 15 ? 1 : 0;
  story_ = mode == kStoryMode ? 1 : 0;
  nextShown_ = 0;
  ranked_ = 0;
  online_ = kxNetworkWrapper::IsOnlineDuel() ? 1 : 0;
  if (online_ != 0) {
    const kxNetManager* net = kxNetManager::GetInstance();
    // Without a session there is nothing to load for.
    if (net == nullptr || net->session == nullptr) return;
  }
  ChangeState(kStateLoad);
}

void kxSceneBattleLoading::Update() {
  kxStateTableScene::Update();
  if (loading_ == nullptr) return;
  const int32_t failedBefore = loading_->failed;
  loading_->Update();
  // The loading control has named the failed file and asked for the way
  // back to the title; the title is told of the introductory battle's, as
  // offering that battle again would fail on the same file.
  if (failedBefore == 0 && loading_->failed != 0 && intro_ != 0 && g_introBattleFailedNotifier != nullptr)
    g_introBattleFailedNotifier();
}

void kxSceneBattleLoading::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  if (intro_ == 0) PlaySceneBgm(kMusicSituation, -1);
}

void kxSceneBattleLoading::DeleteScreen() {
  if (screen_ == nullptr) return;
  zokxDestroy(screen_);
  screen_ = nullptr;
}

void kxSceneBattleLoading::End() {
  DeleteScreen();
  if (loading_ != nullptr) {
    loading_->StopSync();
    delete loading_;
    loading_ = nullptr;
  }
  DeleteTasks();
  files_.ReleaseAll();
  if (begun_ != 0) {
    begun_ = 0;
    EndBase();
  }
}

void kxSceneBattleLoading::AddFiles() {
  // A story battle shows its own loading screen with the stage's picture.
  if (story_ != 0) {
    AddStoryLoadingFiles(&files_);
    // The screen makes the story frame, whose files a battle started from
    // the main mode's board (no prologue before it) has not loaded; the
    // screen releases them with the frame.
    kxUiLoader::StartLoad(kxUiStoryFrame::kLoaderClass);
    return;
  }
  char path[kPathSize];
  if (kxGame::IsPlayKind(1)) {
    files_.AddFile(kxUiBattleLoading::kVsFile);
  } else {
    files_.AddFile(kxUiBattleLoading::kVsFile);
    files_.AddFile(kxUiBattleLoading::kVsTextFile);
    files_.AddFile("data/ui/btlsel/btlsel_cmn.tgbin");
    files_.AddFile("data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin");
    files_.AddFile("data/ui/btlsel/LANG/btlsel_cmn_txt_150.tgbin");
  }
  kxDuelParam* duel = LoadingDuel();
  if (online_ != 0) files_.AddFile("data/ui/online/online_cmn.tgbin");
  if (arcade_ != 0) {
    files_.AddFile(kxUiBattleLoading::kArcadeFile);
    files_.AddFile(kxUiBattleLoading::kArcadeTextFile);
  }
  const bool team = duel != nullptr && duel->IsTeamMode();
  if (team) {
    files_.AddFile("data/ui/btlsel/csel/csel.tgbin");
    files_.AddFile("data/ui/btlsel/csel/LANG/csel_txt.tgbin");
  }
  if (duel == nullptr) return;
  for (int32_t side = 0; side < 2; ++side) {
    const bool support = duel->HasSupportChara(side);
    for (int32_t m = 0; m < (team ? 3 : 1); ++m) {
      const kxDuelInput* input = duel->GetMemberParam(side, m);
      if (input == nullptr) continue;
      // An id the character table does not know (a peer's, say) has no
      // files to load.
      if (const char* code = GetCharaCode(input->GetCharaId())) {
        std::snprintf(path, sizeof path, "data/ui/btlsel/char/bu_%s.tgbin", code);
        files_.AddFile(path);
        std::snprintf(path, sizeof path, "data/ui/btlsel/LANG/name_l_%s.tgbin", code);
        files_.AddFile(path);
      }
      if (!support) continue;
      if (const char* code = GetCharaCode(input->GetSupportId())) {
        std::snprintf(path, sizeof path, "data/ui/btlsel/char/csel_support_%s.tgbin", code);
        files_.AddFile(path);
        std::snprintf(path, sizeof path, "data/ui/btlsel/LANG/name_l_%s.tgbin", code);
        files_.AddFile(path);
      }
    }
  }
}

void kxSceneBattleLoading::StateLoad(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleLoading* self = LoadingSelf(scene);
  if (phase == kEnter) {
    if (self->intro_ == 0) self->AddFiles();
    return;
  }
  if (phase != kFrame || self->files_.IsLoaded() == 0) return;
  if (self->story_ != 0 && kxUiLoader::IsReady(kxUiStoryFrame::kLoaderClass) == 0) return;
  if (kxNetManager* net = kxNetManager::GetInstance(); net != nullptr && net->selectionFlag != 0)
    net->selectionFlag = 0;
  if (self->intro_ == 0 && self->ranked_ == 0) kxSceneBattleSelect::ReleaseSelectFiles();
  if (self->screen_ == nullptr) {
    if (self->story_ != 0) {
      auto* screen =
          ZOKX_NEW kxUiStoryBattleLoading("kxUiBattleLoading::Ctrl", 28, 0, "kxUiBattleLoading::Draw", 115, 0);
      if (screen != nullptr) screen->Reset();
      self->screen_ = screen;
    } else if (self->intro_ != 0) {
      auto* screen =
          ZOKX_NEW kxUiIntroBattleLoadingProgress("kxUiBattleLoading::Ctrl", 28, 0, "kxUiBattleLoading::Draw", 115, 0);
      if (screen != nullptr) {
        screen->SetOpenCloseKind(2);
        screen->Build();
      }
      self->screen_ = screen;
    } else {
      auto* screen = ZOKX_NEW kxUiBattleLoading("kxUiBattleLoading::Ctrl", 28, 0, "kxUiBattleLoading::Draw", 115, 0);
      if (screen != nullptr) {
        screen->SetOpenCloseKind(2);
        screen->Build();
      }
      self->screen_ = screen;
    }
  }
  self->ChangeState(self->intro_ != 0 ? kStateWait : kStateFadeIn);
}

void kxSceneBattleLoading::StateFadeIn(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleLoading* self = LoadingSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeIn(kFadeTime);
    const int32_t slot = kxSndSys::GetInstance() != nullptr ? kxSndSys::GetInstance()->Play(kVersusSound, -1) : -1;
    if (self->loading_ != nullptr) self->loading_->voiceSlot = slot;
    return;
  }
  if (phase == kFrame && (fade == nullptr || fade->IsDone())) self->ChangeState(kStateWait);
}

void kxSceneBattleLoading::StateWait(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleLoading* self = LoadingSelf(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(kxUiCmnBase::kRequestOpen);
    return;
  }
  if (phase != kFrame || self->loading_ == nullptr || self->loading_->finished == 0) return;
  if (self->story_ == 0 || self->screen_ == nullptr) {
    self->ChangeState(kStateLeave);
    return;
  }
  // A story battle waits, once loaded, until the player goes on from the
  // pages.
  if (self->nextShown_ == 0) {
    self->nextShown_ = 1;
    // The frame's bar was put away while the pages loaded: it comes back
    // with the key that goes on, so the press the screen waits for is
    // shown.
    SetStoryFrameActive(1);
    SetStoryFrameNextKey(1);
    return;
  }
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  if ((pressed & kxGetDecideButton()) == 0) return;
  self->screen_->SetInputEnabled(0);
  SetStoryFrameActive(0);
  self->ChangeState(kStateLeave);
}

void kxSceneBattleLoading::StateUnused(kxStateTableScene* /*scene*/, int32_t /*phase*/) {}

bool kxSceneBattleLoading::IsPeerLost() const {
  if (online_ == 0) return false;
  const kxNetManager* net = kxNetManager::GetInstance();
  return net == nullptr || net->session == nullptr || net->IsAlone();
}

void kxSceneBattleLoading::StateLeave(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleLoading* self = LoadingSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (phase == kEnter) {
    if (self->intro_ != 0) {
      PlaySceneBgm(kMusicSituation, -1);
    } else if (self->online_ != 0) {
      self->leaveCountdown_ = 0;
    } else {
      if (fade != nullptr && !fade->IsCovered()) fade->FadeOut(kFadeTime);
      self->leaveCountdown_ = 2;
    }
    return;
  }
  if (phase != kFrame || scenes == nullptr) return;
  if (self->IsPeerLost()) {
    scenes->ScenePop();
    return;
  }
  if (fade != nullptr && !fade->IsDone()) return;
  if (self->leaveCountdown_ > 0) {
    --self->leaveCountdown_;
    return;
  }
  const bool intro = self->intro_ != 0;
  self->End();
  if (intro && g_introBattleNotifier != nullptr) g_introBattleNotifier();
  const kxDuelParam* duel = LoadingDuel();
  scenes->ScenePushNow(duel != nullptr && duel->IsMode2() ? kStoryMissionScene : kBattleScene);
}
