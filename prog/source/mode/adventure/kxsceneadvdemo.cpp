#include "mode/adventure/kxsceneadvdemo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "adventure/factory/kxadvfactorydemo.h"
#include "adventure/system/kxadvmanager.h"
#include "adventure/system/kxadvscriptparam.h"
#include "cmn/kxgame.h"
#include "database/kxstoryparam.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxSceneManager* AdvDemoScenes() { return kxFramework::Get().sceneManager; }

kxAdvFactoryDemo* AdvDemoFactory() {
  kxAdvManager* manager = kxAdvManager::GetInstance();
  return manager != nullptr ? manager->GetFactory() : nullptr;
}

uint32_t AdvDemoFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

}  // namespace

// ---- 91: the root of the chain ----

kxSceneAdvDemoRoot::kxSceneAdvDemoRoot() {
  static const Handler table[] = {&StatePrepare, &StatePlay, &StateLeave};
  SetStateTable(table, 3);
}

kxSceneAdvDemoRoot::~kxSceneAdvDemoRoot() { kxSceneAdvDemoRoot::End(); }

void kxSceneAdvDemoRoot::Begin(const char* /*previousName*/) {
  BeginBase();
  ended = 0;
  ChangeState(0);
}

void kxSceneAdvDemoRoot::End() {
  if (ended != 0) return;
  if (kxAdvManager* manager = kxAdvManager::GetInstance()) manager->DeleteCameras();
  if (kxAdvScriptParam* param = kxGame::Get().owned.advScriptParam) param->Clear();
  kxAdvManager::ReleaseScriptFiles();
  ended = 1;
  kxAdvDemoLaunch::OnDemoRootEnded();
  EndBase();
}

void kxSceneAdvDemoRoot::StatePrepare(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneAdvDemoRoot*>(scene);
  if (phase == kEnter) {
    if (kxSceneManager* scenes = AdvDemoScenes()) scenes->SceneChange(kPrepareScene);
    return;
  }
  if (phase != kFrame) return;
  kxAdvManager* manager = kxAdvManager::GetInstance();
  if (manager != nullptr) manager->CreateCameras();
  self->ended = 0;
  kxDemoInfo* info = kxDemoInfo::Get();
  if (manager != nullptr && manager->GetTable() != nullptr && info != nullptr) {
    if (const kxAdvDemoNames* names = manager->GetTable()->Find(manager->demoName))
      info->SetNames(names->first, names->second, names->third);
  }
  scene->ChangeState(1);
}

void kxSceneAdvDemoRoot::StatePlay(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    if (kxSceneManager* scenes = AdvDemoScenes()) scenes->SceneChange(kDemoScene);
  } else if (phase == kFrame) {
    // Runs once the demo scene has popped.
    scene->ChangeState(2);
  }
}

void kxSceneAdvDemoRoot::StateLeave(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase != kFrame) return;
  if (kxSceneManager* scenes = AdvDemoScenes()) scenes->ScenePop();
}

// ---- 92 and 93: the preparation ----

void kxSceneAdvPrepareDemo::Begin(const char* /*previousName*/) {
  BeginBase();
  PushHeap();
  if (kxAdvFactoryDemo* factory = AdvDemoFactory()) factory->CreateTask();
  PopHeap();
}

void kxSceneAdvPrepareDemo::End() {
  PushHeap();
  if (kxAdvFactoryDemo* factory = AdvDemoFactory()) factory->DeleteTask();
  PopHeap();
  EndBase();
}

void kxSceneAdvPrepareDemo::OnSceneChanged(kxSceneChangeParamBase* param) {
  kxSceneManager* scenes = AdvDemoScenes();
  if (param == nullptr || scenes == nullptr) return;
  if (param->kind == kxSceneRequest::kChange) {
    if (kxAdvFactoryDemo* factory = AdvDemoFactory()) factory->Start();
    scenes->SceneChange(kLoadingScene);
  } else if (param->kind == kxSceneRequest::kPop) {
    scenes->ScenePop();
  }
}

void kxSceneAdvPrepareDemo::UpdateBackground() {
  if (kxAdvFactoryDemo* factory = AdvDemoFactory()) factory->Run();
}

void kxSceneAdvLoadingDemo::Update() {
  const kxAdvFactoryDemo* factory = AdvDemoFactory();
  if (factory != nullptr && !factory->IsDone()) return;
  if (kxSceneManager* scenes = AdvDemoScenes()) scenes->ScenePop();
}

// ---- 94: the demo scene ----

void kxSceneDemo::Begin(const char* /*previousName*/) {
  BeginBase();
  PushHeap();
  drawTask = AddTask("kxSceneDemoState::Draw", 116, 0, this, &kxSceneDemo::DrawState);
  PopHeap();
  if (kxSpeakingLineManager* lines = kxSpeakingLineManager::Get()) lines->SetSubtitlePreset(1);
}

void kxSceneDemo::Update() {
  state.RunStates();
  if (state.GetState() != kxSceneDemoState::kEnd) return;
  const kxUiFade* fade = kxFramework::Get().fade;
  if (state.fadeAtEnd != 0 && fade != nullptr && !fade->IsDone()) return;
  if (kxSceneManager* scenes = AdvDemoScenes()) scenes->ScenePop();
}

void kxSceneDemo::End() {
  PushHeap();
  if (drawTask != nullptr) RemoveTask(drawTask);
  drawTask = nullptr;
  PopHeap();
  if (zokxEffectManager* effects = zokxEffectManager::GetInstance()) effects->StopAll(8);
  if (zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance()) particles->KillAll();
  if (kxSpeakingLineManager* lines = kxSpeakingLineManager::Get()) lines->SetSubtitlePreset(0);
  EndBase();
}

void kxSceneDemo::DrawState() { state.RunDraw(); }

// ---- the demo scene's state ----

const kxStateTableTask::State kxSceneDemoState::kStates[kRowCount] = {
    {"START", &kxSceneDemoState::EnterStart, &kxSceneDemoState::UpdateStart, nullptr, nullptr},
    {"LOAD", &kxSceneDemoState::EnterLoad, &kxSceneDemoState::UpdateLoad, nullptr, nullptr},
    {"EXEC", &kxSceneDemoState::EnterExec, &kxSceneDemoState::UpdateExec, nullptr, nullptr},
    {"PAUSE", nullptr, &kxSceneDemoState::UpdatePause, nullptr, nullptr},
    {"WAIT", nullptr, &kxSceneDemoState::UpdateWait, nullptr, nullptr},
    {"ResumeScript", &kxSceneDemoState::EnterResumeScript, &kxSceneDemoState::UpdateResumeScript, nullptr, nullptr},
    {"RestartScript", &kxSceneDemoState::EnterRestartScript, nullptr, nullptr, nullptr},
    {"None", nullptr, nullptr, nullptr, nullptr},
    {"FadeOut", nullptr, &kxSceneDemoState::UpdateFadeOut, nullptr, nullptr},
    {"Capture", &kxSceneDemoState::EnterCapture, &kxSceneDemoState::UpdateCapture, nullptr, nullptr},
    {"SkipWait", &kxSceneDemoState::EnterSkipWait, &kxSceneDemoState::UpdateSkipWait, nullptr, nullptr},
    {"SkipSelect", nullptr, &kxSceneDemoState::UpdateSkipSelect, nullptr, nullptr},
    {"END", &kxSceneDemoState::EnterEnd, nullptr, nullptr, nullptr},
};

kxSceneDemoState::kxSceneDemoState() : kxStateTableTask(kStates, kRowCount) {
  kxDemoScriptHostBind(&advScript, kDemoScriptOwnerScene, static_cast<kxDemoSceneScriptTarget*>(this));
}

kxSceneDemoState::~kxSceneDemoState() {
  advScript.Stop();
  kxDemoScriptHostUnbind(&advScript);
  {
    const zokxScopedHeapId heap(kCtrlHeap);
    zokxDestroy(ctrl);
    ctrl = nullptr;
  }
  DeleteSkipWindow();
  DeleteCaptureTasks();
}

bool kxSceneDemoState::SkipInput() {
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr && (ui->padInput->GetTriggered() & kSkipButton) != 0) return true;
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  return pointer != nullptr && pointer->IsMouseButtonDown(1) != 0;
}

void kxSceneDemoState::SetSceneFlag(int32_t flag, int32_t value) {
  switch (flag) {
    case kWaitFrames: waitFrames = value; break;
    case kWaitBeforeScript: waitBeforeScript = value; break;
    case kFadeAtEnd: fadeAtEnd = value; break;
    default: break;
  }
}

bool kxSceneDemoState::RequestSceneState(const char* name) {
  static constexpr struct {
    const char* name;
    int32_t row;
  } kRequestable[] = {{"PAUSE", kPause}, {"WAIT", kWait}, {"FadeOut", kFadeOut}};
  if (name == nullptr) return false;
  for (const auto& entry : kRequestable) {
    if (std::strcmp(entry.name, name) != 0) continue;
    RequestState(entry.row);
    return true;
  }
  return false;
}

void kxSceneDemoState::DeleteCaptureTasks() {
  for (kxTask** task : {&captureTask, &captureDrawTask}) {
    if (*task != nullptr) RemoveTask(*task);
    *task = nullptr;
  }
}

void kxSceneDemoState::DeleteSkipWindow() {
  zokxDestroy(skipWindow);
  skipWindow = nullptr;
}

void kxSceneDemoState::DrawCapture() {
  if (!kxGame::IsScreenCaptured()) kxGame::CaptureScreen();
}

void kxSceneDemoState::DrawCapturedPicture() {
  if (kxGame::IsScreenCaptured()) kxGame::DrawCapturedScreen(0, 1);
}

void kxSceneDemoState::ResumeAdvScript() {
  const char* name = "";
  if (const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    if (const zokxString* text = shared->Find(kAdvScriptNameObject)->Get<zokxString>()) name = text->c_str();
  if (name[0] == '\0') {
    if (!advScriptName.empty()) advScript.Update();
    return;
  }
  if (!advScriptName.empty() && advScriptName == name) {
    advScript.Update();
    return;
  }
  advScriptName.assign(name);
  advScript.Stop();
  advScript.RunFromTgbin(kAdvScriptFile, advScriptName.c_str());
  advScript.Update();
}

void kxSceneDemoState::StepAdvScript() {
  if (advScriptName.empty() || advScript.GetState() == kxScript::kFinished) return;
  advScript.Update();
}

void kxSceneDemoState::EnterStart(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  const zokxScopedHeapId heap(kCtrlHeap);
  zokxDestroy(s->ctrl);
  s->ctrl = ZOKX_NEW kxDemoCtrl();
}

void kxSceneDemoState::UpdateStart(kxStateTableTask* self) { self->RequestState(kLoad); }

void kxSceneDemoState::EnterLoad(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  if (!kxGame::IsLoadingIconIdle()) kxGame::HideLoadingIcon();
  kxAdvScriptParam* param = kxGame::Get().owned.advScriptParam;
  if (param == nullptr || s->ctrl == nullptr) return;
  s->ctrl->preload = 1;
  if (const kxDemoInfo* info = kxDemoInfo::Get()) {
    s->listName = info->GetName(1);
    s->demoArg = info->GetName(2);
  }
  if (!s->listName.empty()) s->demoList = param->FindDemoList(s->listName.c_str());
  if (s->demoList == nullptr) {
    s->RequestState(kEnd);
    return;
  }
  s->ctrl->DeleteDemoState();
  zokxString path;
  param->GetScriptFilePath(path);
  s->ctrl->SetDemoList(s->demoList, path.c_str());
  if (kxGame::IsLoadingIconIdle()) {
    kxGame::ShowLoadingIcon();
    if (kxUiFade* fade = kxFramework::Get().fade) fade->Reset();
  }
}

void kxSceneDemoState::UpdateLoad(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  if (kxGame::IsLoadingIconIdle()) kxGame::ShowLoadingIcon();
  if (s->ctrl == nullptr) {
    s->RequestState(kEnd);
    return;
  }
  s->ctrl->RunStates();
  if (s->ctrl->GetState() != kxDemoCtrl::kExec) return;
  kxGame::HideLoadingIcon();
  if (kxUiFade* fade = kxFramework::Get().fade) fade->Reset();
  s->RequestState(kExec);
}

void kxSceneDemoState::EnterExec(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  s->waitBeforeScript = 0;
  if (s->ctrl == nullptr || s->ctrl->IsPaused() == 0) return;
  s->DeleteCaptureTasks();
  s->ctrl->SetPaused(0);
  s->DeleteSkipWindow();
}

void kxSceneDemoState::UpdateExec(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  kxDemoCtrl* ctrl = s->ctrl;
  if (ctrl == nullptr) return;
  ctrl->RunStates();
  const bool skipInput = SkipInput();
  if (ctrl->advanced != 0) {
    // Moving past an entry removes the finished entry's demo state once;
    // a demo state that plays stays.
    const kxLoDemoDemoState* demo = ctrl->GetDemoState();
    if (demo == nullptr || demo->IsFinished() != 0) ctrl->DeleteDemoState();
    ctrl->advanced = 0;
  }
  if (ctrl->GetState() == kxDemoCtrl::kEnd) {
    s->ResumeAdvScript();
    if (s->fadeAtEnd == 0) ctrl->DeleteDemoState();
    s->RequestState(s->waitBeforeScript != 0 ? kWait : kEnd);
  } else if (skipInput && ctrl->GetState() == kxDemoCtrl::kExec) {
    ctrl->StopAnmCameras();
    ctrl->SetPaused(1);
    s->RequestState(kCapture);
  }
}

void kxSceneDemoState::UpdatePause(kxStateTableTask* self) {
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr && (ui->padInput->GetTriggered() & kSkipButton) != 0)
    self->RequestState(kExec);
}

void kxSceneDemoState::UpdateWait(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  if (s->waitFrames != 0) --s->waitFrames;
  if (s->waitFrames == 0) s->RequestState(kResumeScript);
}

void kxSceneDemoState::EnterResumeScript(kxStateTableTask* self) {
  static_cast<kxSceneDemoState*>(self)->ResumeAdvScript();
}
void kxSceneDemoState::UpdateResumeScript(kxStateTableTask* self) {
  static_cast<kxSceneDemoState*>(self)->StepAdvScript();
}
void kxSceneDemoState::EnterRestartScript(kxStateTableTask* self) {
  static_cast<kxSceneDemoState*>(self)->StepAdvScript();
}
void kxSceneDemoState::UpdateFadeOut(kxStateTableTask* self) { self->RequestState(kRestartScript); }

void kxSceneDemoState::EnterCapture(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  kxGame::ClearScreenCapture();
  s->DeleteCaptureTasks();
  s->captureTask = s->AddTask("kxSceneDemoState::ScreenCapture", 124, 0, s, &kxSceneDemoState::DrawCapture);
}

void kxSceneDemoState::UpdateCapture(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  if (!kxGame::IsScreenCaptured()) return;
  s->DeleteCaptureTasks();
  s->captureDrawTask =
      s->AddTask("kxSceneDemoState::DrawCaptureScreen", 116, 0, s, &kxSceneDemoState::DrawCapturedPicture);
  s->RequestState(kSkipWait);
}

void kxSceneDemoState::EnterSkipWait(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  s->DeleteSkipWindow();
  s->skipWindow = ZOKX_NEW kxUiSelectWindowApp("kxSceneDemoState::Ctrl", 28, 0, "kxSceneDemoState::Draw", 115, 0);
  if (kxUiSelectWindowApp* window = s->skipWindow) {
    window->CreateDefault();
    window->SetYesNoMessage("MSG_IsSkip", 0, 1);
    if (kxUiSelectListApp* list = window->GetList()) {
      // The second choice, "MSG_GAME_No", placed by the list's own rule:
      // both answers stay in view.
      list->SetCursor(1, 0);
    }
    window->SetCancelMask(kxGetCancelButton() | kSkipButton);
    if (kxUiKeyHelpApp* help = window->GetKeyHelp()) {
      help->Clear();
      help->AddPreset(0);
      help->AddPreset(1);
    }
    window->kxUiTransition::Open();
  }
  kxDemoPauseAllSound();
}

void kxSceneDemoState::UpdateSkipWait(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  if (s->skipWindow == nullptr || s->skipWindow->GetCurrentPhase() == kxUiTransition::kOpened)
    s->RequestState(kSkipSelect);
}

void kxSceneDemoState::UpdateSkipSelect(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  int32_t chosen = -1;
  if (s->skipWindow != nullptr) {
    if (s->skipWindow->GetPhase() != kxUiTransition::kClosed) return;
    const kxUiSelectListApp* list = s->skipWindow->GetList();
    if (list != nullptr && list->decided >= 0) chosen = list->cursor;
  }
  if (chosen != 0) {
    kxDemoResumeAllSound();
  } else {
    if (s->ctrl != nullptr) s->ctrl->Skip();
    kxDemoStopAllMusicAndVoices();
  }
  s->RequestState(kExec);
}

void kxSceneDemoState::EnterEnd(kxStateTableTask* self) {
  auto* s = static_cast<kxSceneDemoState*>(self);
  if (s->fadeAtEnd == 0) return;
  if (kxUiFade* fade = kxFramework::Get().fade) {
    fade->SetColor(s->fadeColor);
    // Ten frames at any frame rate.
    fade->FadeOut(30000u / AdvDemoFrameRate());
  }
}

// ---- the developer entry ----

namespace {

struct AdvDemoLaunchState {
  char name[kxAdvManager::kNameBytes] = {};
  char endScript[kxAdvManager::kNameBytes + 8] = {};
  bool launched = false;
  bool running = false;
  // The launch put the demo's own story record into an empty container.
  bool storyRecord = false;
  kxAdvDemoNames row;
  kxSharedOwnerFlags ownerFlags;
  kxSharedOwnerRecord owner;
  zokxString* scriptName = nullptr;
};

AdvDemoLaunchState& AdvLaunch() {
  static AdvDemoLaunchState state;
  return state;
}

// With no story records at all (a data folder without the story table),
// the launched demo stands for part 1's first episode so that its title
// card shows: the background "<name>_bg" and the episode name
// "<name>_title" (file and node alike), a regular episode (scenario id 1)
// without a title call.
bool AddAdvLaunchStoryRecord(const char* name) {
  kxStoryParam* story = kxStoryParam::Get();
  if (story == nullptr) return false;
  for (int32_t part = 0; part < kxStoryParam::kParts; ++part)
    if (story->GetCount(part) != 0) return false;
  kxStoryRecord record;
  record.groupCode = 1;
  record.backgroundFile = record.backgroundNode = std::string(name) + "_bg";
  record.titleFile = record.titleNode = std::string(name) + "_title";
  story->Insert(1, 1, &record);
  return true;
}

}  // namespace

void kxAdvDemoLaunch::SetRequestedDemo(const char* name) {
  AdvDemoLaunchState& launch = AdvLaunch();
  std::snprintf(launch.name, sizeof launch.name, "%s", name != nullptr ? name : "");
  launch.launched = false;
}

const char* kxAdvDemoLaunch::GetRequestedDemo() { return AdvLaunch().name; }
bool kxAdvDemoLaunch::IsRunning() { return AdvLaunch().running; }

bool kxAdvDemoLaunch::OnTitleEntered() {
  AdvDemoLaunchState& launch = AdvLaunch();
  kxSceneManager* scenes = AdvDemoScenes();
  if (launch.name[0] == '\0' || launch.launched || scenes == nullptr) return false;
  launch.launched = true;
  // The main mode root's begin steps.
  kxAdvManager::Create();
  kxAdvManager* manager = kxAdvManager::GetInstance();
  if (manager == nullptr) return false;
  manager->CreateTable();
  manager->partNumber = 1;
  manager->SetDemoName(launch.name);
  launch.row = {"", launch.name, ""};
  kxAdvDemoTable* table = manager->GetTable();
  if (table != nullptr) {
    table->Add(launch.name, &launch.row);
    table->files.AddWithHeap(kxSceneDemoState::kAdvScriptFile, kxAdvScriptParam::kFileHeap);
  }
  std::snprintf(launch.endScript, sizeof launch.endScript, "%s_end", launch.name);
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    const zokxScopedHeapId heap(kxAdvManager::kHeap);
    launch.scriptName = ZOKX_NEW zokxString(launch.endScript);
    shared->AttachOwner(launch.ownerFlags, launch.owner);
    shared->Set(launch.owner, kxSceneDemoState::kAdvScriptNameObject, launch.scriptName);
  }
  launch.storyRecord = AddAdvLaunchStoryRecord(launch.name);
  launch.running = true;
  scenes->SceneChange(kxSceneAdvDemoRoot::kSceneId);
  return true;
}

void kxAdvDemoLaunch::OnDemoRootEnded() {
  AdvDemoLaunchState& launch = AdvLaunch();
  if (!launch.running) return;
  launch.running = false;
  // The main mode root's end steps.
  if (kxAdvManager* manager = kxAdvManager::GetInstance()) {
    if (kxAdvDemoTable* table = manager->GetTable()) {
      table->Clear();
      table->ReleaseFiles();
    }
  }
  kxAdvManager::Destroy();
  if (launch.storyRecord)
    if (kxStoryParam* story = kxStoryParam::Get()) story->Clear();
  launch.storyRecord = false;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    shared->Remove(launch.owner, kxSceneDemoState::kAdvScriptNameObject);
    shared->DetachOwner(launch.ownerFlags, launch.owner);
  }
  const zokxScopedHeapId heap(kxAdvManager::kHeap);
  zokxDestroy(launch.scriptName);
  launch.scriptName = nullptr;
}
