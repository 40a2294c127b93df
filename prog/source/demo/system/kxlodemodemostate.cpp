#include "demo/system/kxlodemodemostate.h"

#include <cmath>
#include <cstring>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "adventure/system/kxadvmanager.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/clump/kxdemoclumpstate.h"
#include "demo/effect/kxdemoblurstate.h"
#include "demo/effect/kxdemoeffectlist.h"
#include "demo/message/kxdemotextstate.h"
#include "demo/effect/kxdemoposteffectstate.h"
#include "demo/effect/kxdemoscreenfilterstate.h"
#include "demo/scene/kxdemostagestate.h"
#include "demo/scene/kxdemotitlestate.h"
#include "demo/sprite/kxdemospritestate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxdemoscripthost.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxscript.h"
#include "kxtgbinaccess.h"
#include "demo/chara/kxdemoanmstate.h"
#include "memory/zokxmemory.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/message/kxspeakinglinemanager.h"
#include "zokxsystem.h"

namespace {

float DemoFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return static_cast<float>(rate != 0 ? rate : 60);
}

void DemoStopEffects() {
  if (zokxEffectManager* effects = zokxEffectManager::GetInstance()) effects->StopAll(8);
  if (zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance()) particles->KillAll();
}

}  // namespace

float kxDemoEase(int32_t kind, float t, float d) {
  constexpr float kHalfPi = 1.5707964f;
  switch (static_cast<uint32_t>(kind)) {
    case 0: return d <= 0.0f ? 1.0f : t / d;
    case 1: return d <= 0.0f ? 1.0f : 1.0f - std::cos(t / d * kHalfPi);
    case 2: return d <= 0.0f ? 1.0f : std::sin(t / d * kHalfPi);
    default: return 0.0f;
  }
}

const void* kxDemoBinaryChunkRef::Find(const char* path, const char* name) {
  Clear();
  const kxTgbinAccess& access = kxGetTgbinAccess();
  const uint8_t* data = nullptr;
  int32_t size = 0;
  if (path == nullptr || name == nullptr || access.findBinaryChunk == nullptr ||
      !access.findBinaryChunk(path, name, &data, &size) || data == nullptr) {
    return nullptr;
  }
  // The access hands out the chunk's bytes: they are its record and start
  // its payload.
  record = data;
  payload = data;
  return record;
}

const kxStateTableTask::State kxLoDemoDemoState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"RESUME", nullptr, nullptr, nullptr, nullptr},
    {"RESUME2", nullptr, &kxLoDemoDemoState::UpdateResume2, nullptr, nullptr},
    {"WAIT", nullptr, &kxLoDemoDemoState::UpdateWait, nullptr, nullptr},
    {"WAIT2", nullptr, &kxLoDemoDemoState::UpdateWait2, nullptr, nullptr},
    {"TUTORIAL_WAIT", nullptr, &kxLoDemoDemoState::UpdateTutorialWait, nullptr, nullptr},
    {"CLOSE_SCENE_WAIT", nullptr, &kxLoDemoDemoState::UpdateCloseSceneWait, nullptr, nullptr},
    {"END", nullptr, nullptr, nullptr, nullptr},
};

kxLoDemoDemoState::kxLoDemoDemoState() : kxStateTableTask(kStates, kRowCount) {
  waits_.reserve(10);
  for (auto& list : lists_) list.reserve(16);
}

kxLoDemoDemoState::~kxLoDemoDemoState() {
  Teardown();
  // A state deleted by someone else than its controller is forgotten there.
  if (kxDemoInfo* info = kxDemoInfo::Get())
    if (info->ctrl != nullptr) info->ctrl->ForgetDemoState(this);
}

kxLoDemoDemoState* kxLoDemoDemoState::GetCurrent() {
  const kxDemoInfo* info = kxDemoInfo::Get();
  return info != nullptr && info->ctrl != nullptr ? info->ctrl->GetDemoState() : nullptr;
}

void kxLoDemoDemoState::CreateTracks(int32_t lookMode) {
  // The camera track first: it switches screen 0 to the demo camera.
  if (singles_[kCamera] == nullptr) {
    kxDemoTrackKind* kind = kxDemoFindSingleKind(kCamera);
    if (kind != nullptr) singles_[kCamera] = kind->Create("");
    if (kind == &kxDemoCameraState::GetKind() && singles_[kCamera] != nullptr) {
      auto* camera = static_cast<kxDemoCameraState*>(singles_[kCamera]);
      camera->InitCameras(lookMode);
      camera->SetLookMode(0);
    }
  }
  // The other single tracks of the kinds registered so far.
  for (int32_t slot = 0; slot < kSingleCount; ++slot) {
    if (singles_[slot] != nullptr) continue;
    if (kxDemoTrackKind* kind = kxDemoFindSingleKind(slot)) singles_[slot] = kind->Create("");
  }
  if (waits_.empty()) {
    waits_.push_back(nullptr);
    waits_.push_back(ZOKX_NEW kxLoDemoWaitTime());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitButton());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitOpenWindow());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitCloseWindow());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitStick());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitTutorial());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitButtonOrTime());
    waits_.push_back(ZOKX_NEW kxLoDemoWaitFrame());
  }
  if (kxCmnScreenManager* screens = GetGameScreenManager()) screens->count = 1;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 0);
  if (tasks_[0] == nullptr) {
    tasks_[0] = AddTask("DEMO_STAGE", 95, 0, this, &kxLoDemoDemoState::DrawStage);
    tasks_[1] = AddTask("DEMO_CHARA", 95, 0, this, &kxLoDemoDemoState::DrawChara);
    tasks_[2] = AddTask("DEMO_ANM", 95, 0, this, &kxLoDemoDemoState::DrawAnm);
    tasks_[3] = AddTask("DEMO_3dObj", 96, 0, this, &kxLoDemoDemoState::Draw3dObject);
    tasks_[4] = AddTask("DEMO_EFFECT", 97, 0, this, &kxLoDemoDemoState::DrawEffect);
    tasks_[5] = AddTask("DEMO_PRE ENDSCREEN", 109, 0, this, &kxLoDemoDemoState::DrawPreEndScreen);
    tasks_[6] = AddTask("DEMO_CROSS_FADE_CAPTURE", 124, 0, this, &kxLoDemoDemoState::DrawCrossFadeCapture);
    tasks_[7] = AddTask("DEMO_DRAW UI", 115, 0, this, &kxLoDemoDemoState::DrawUi);
    tasks_[8] = AddTask("DEMO_SCREEN_END_CAPTURE", 114, 0, this, &kxLoDemoDemoState::DrawScreenEndCapture);
  }
  for (int32_t screen = 0; screen < 2; ++screen) {
    env.ResetOmb(screen);
    env.SetPostEffectFlag(screen, 0);
  }
  DemoStopEffects();
}

void kxLoDemoDemoState::StartScript(const char* path, const char* chunkName, int32_t fromFile) {
  if (script_ != nullptr) {
    kxDemoScriptHostUnbind(script_);
    zokxDestroy(script_);
  }
  script_ = ZOKX_NEW kxScript();
  kxDemoScriptHostBind(script_, kDemoScriptOwnerDemo, this);
  if (fromFile != 0) {
    script_->Run(path);
    if (IsNotPtScript(script_->GetResource().name.c_str()) != 0) endFrame = 1;
  } else {
    script_->RunFromTgbin(path, chunkName);
    if (IsNotPtScript(chunkName) != 0) endFrame = 1;
  }
  // The first resume: the script sets up its tracks, keys and clock.
  script_->Update();
}

void kxLoDemoDemoState::PlayAdventureMusic() {
  // The story music the adventure manager names.
  const kxAdvManager* manager = kxAdvManager::GetInstance();
  if (kxSndSys* sound = kxSndSys::GetInstance())
    sound->PlayStoryMusic(manager != nullptr ? manager->musicName : nullptr);
}

void kxLoDemoDemoState::Start(const char* path, const char* chunkName, int32_t lookMode) {
  CreateTracks(lookMode);
  StartScript(path, chunkName, 0);
  PlayAdventureMusic();
}

void kxLoDemoDemoState::StartFile(const char* file, int32_t lookMode) {
  CreateTracks(lookMode);
  StartScript(file, nullptr, 1);
  JumpToStartFrame();
  PlayAdventureMusic();
}

void kxLoDemoDemoState::ResumeScript() {
  if (script_ != nullptr) script_->Update();
}

int32_t kxLoDemoDemoState::IsFinished() const {
  if (static_cast<float>(endFrame) > clock) return 0;
  return script_ == nullptr || script_->GetState() == kxScript::kFinished ? 1 : 0;
}

void kxLoDemoDemoState::JumpToStartFrame() {
  if (startFrameIndex < 0 || startFrameIndex >= GetStartFrameCount()) return;
  clock = static_cast<float>(startFrames_[static_cast<size_t>(startFrameIndex)]);
}

int32_t kxLoDemoDemoState::IsNotPtScript(const char* name) {
  return name == nullptr || std::strstr(name, "pt") == nullptr ? 1 : 0;
}

void kxLoDemoDemoState::SetStage(int32_t stageId) {
  auto* stage = dynamic_cast<kxDemoStageState*>(singles_[kStage]);
  const kxStageInfoManager* infos = kxGame::Get().owned.stageInfoManager;
  if (stage == nullptr || infos == nullptr) return;
  // A cutscene outside a battle shows its stage through a manager of its
  // own making (the battle's root destroys it when a battle ends).
  if (kxStageObjectManager::Get() == nullptr) kxStageObjectManager::Create();
  stage->LoadStage(stageId, infos->Find(static_cast<uint32_t>(stageId)));
}

void kxLoDemoDemoState::StopAnmCameras() {
  for (kxDemoTrackBase* track : lists_[kDemoListAnm])
    if (auto* anm = dynamic_cast<kxDemoAnmState*>(track)) anm->StopAnmCamera();
}

kxDemoTrackBase* kxLoDemoDemoState::FindInList(int32_t list, const char* name) const {
  if (list < 0 || list >= kDemoListCount || name == nullptr) return nullptr;
  const uint32_t key = NameCrc32String(name);
  for (kxDemoTrackBase* track : lists_[list])
    if (track != nullptr && track->nameKey == key) return track;
  return nullptr;
}

void kxLoDemoDemoState::AddListTrack(int32_t list, kxDemoTrackBase* track) {
  if (list < 0 || list >= kDemoListCount || track == nullptr) return;
  lists_[list].push_back(track);
}

kxLoDemoBaseWait* kxLoDemoDemoState::GetWait(int32_t kind) const {
  if (kind < 0 || kind >= GetWaitCount()) return nullptr;
  return waits_[static_cast<size_t>(kind)];
}

void kxLoDemoDemoState::CopyFramesToWaits() {
  for (kxLoDemoBaseWait* wait : waits_)
    if (wait != nullptr) wait->frames = GetFramesInState();
}

int32_t kxLoDemoDemoState::IsWaitEnd() {
  kxLoDemoBaseWait* wait = GetWait(waitKind);
  return wait != nullptr ? wait->IsEnd() : 1;
}

void kxLoDemoDemoState::EndWait() {
  if (kxLoDemoBaseWait* wait = GetWait(waitKind)) wait->OnEnd();
}

void kxLoDemoDemoState::NextWaitEntry() {
  if (waitEntryIndex_ < static_cast<int32_t>(waitEntries_.size())) {
    const kxLoDemoWaitEntry& entry = waitEntries_[static_cast<size_t>(waitEntryIndex_)];
    waitKind = entry.kind;
    p1 = entry.p1;
    p2 = entry.p2;
    waitTargetName = entry.name;
    waitTargetPoint = entry.point;
    ++waitEntryIndex_;
    waitCounter = 0;
    RequestState(kResume2);
  } else {
    RequestState(kInit);
  }
}

void kxLoDemoDemoState::SetupStickWait() {
  if (waitKind != kDemoWaitStick || GetWaitCount() <= kDemoWaitStick) return;
  auto* stick = IsKindOf<kxLoDemoWaitStick>(waits_[kDemoWaitStick]);
  if (stick == nullptr) return;
  zokxVector3 point = waitTargetPoint;
  if (!waitTargetName.empty()) {
    // The point of a named animation track is its model's position;
    // without a model there is no aim.
    kxDemoTrackBase* track = FindAnmTrack(waitTargetName.c_str());
    if (track == nullptr || !track->GetCastPoint(&point)) return;
  }
  stick->Setup(point, singles_[kCamera]);
}

void kxLoDemoDemoState::UpdateResume2(kxStateTableTask* self) {
  auto* demo = static_cast<kxLoDemoDemoState*>(self);
  if (demo->clock < static_cast<float>(demo->p1)) return;
  demo->SetupStickWait();
  demo->waitingFlag = 1;
  demo->RequestState(kWait2);
}

void kxLoDemoDemoState::UpdateWait(kxStateTableTask* self) {
  auto* demo = static_cast<kxLoDemoDemoState*>(self);
  if (demo->IsWaitEnd() == 0 && demo->holdFlag == 0) return;
  demo->EndWait();
  demo->RequestState(kResume);
  demo->ResumeScript();
}

void kxLoDemoDemoState::UpdateWait2(kxStateTableTask* self) {
  auto* demo = static_cast<kxLoDemoDemoState*>(self);
  const bool over = demo->waitKind <= kDemoWaitTime ? demo->waitCounter > demo->p2 : demo->IsWaitEnd() != 0;
  if (!over) return;
  demo->waitingFlag = 0;
  demo->NextWaitEntry();
}

void kxLoDemoDemoState::UpdateTutorialWait(kxStateTableTask* self) {
  auto* demo = static_cast<kxLoDemoDemoState*>(self);
  if (demo->IsWaitEnd() == 0) return;
  demo->RequestState(kResume);
  demo->ResumeScript();
}

void kxLoDemoDemoState::UpdateCloseSceneWait(kxStateTableTask* self) {
  auto* demo = static_cast<kxLoDemoDemoState*>(self);
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && scenes->IsSceneInStack(demo->closeWaitScene)) return;
  demo->RequestState(kResume);
  demo->ResumeScript();
}

void kxLoDemoDemoState::RunTrack(kxDemoTrackBase* track, float clock) {
  if (track == nullptr) return;
  track->currentFrame = static_cast<int32_t>(clock);
  track->RunStates();
}

void kxLoDemoDemoState::Step() {
  if (GetState() == kEnd) return;
  if (endFrame > 0) {
    if (waitingFlag != 0) {
      if (waitKind == kDemoWaitTime || waitKind == kDemoWaitFrame) ++waitCounter;
    } else if (clockHold == 0 && !(clock > static_cast<float>(endFrame)) && holdFlag == 0) {
      clock += 30.0f / DemoFrameRate();
    }
  }
  RunTrack(singles_[kStage], clock);
  if (threeDOff == 0) {
    if (kxDemoEffectList* effects = kxDemoEffectList::GetInstance()) effects->Update();
    RunTrack(singles_[kCamera], clock);
    for (kxDemoTrackBase* track : lists_[kDemoListChara]) {
      if (track == nullptr) continue;
      track->holdFlag = holdFlag;
      RunTrack(track, clock);
      track->AdvanceFinishedKey();
    }
    // Every animation track after the first takes the entries of the one
    // before it while that one rests in row 0 with its hand-over set.
    kxDemoAnmState* previous = nullptr;
    for (kxDemoTrackBase* track : lists_[kDemoListAnm]) {
      if (track == nullptr) continue;
      track->holdFlag = holdFlag;
      RunTrack(track, clock);
      track->AdvanceFinishedKey();
      auto* anm = dynamic_cast<kxDemoAnmState*>(track);
      if (anm != nullptr && previous != nullptr && previous->GetState() == 0 && previous->key.handOver == 1)
        anm->HandOverFrom(*previous);
      if (anm != nullptr) previous = anm;
    }
  }
  for (int32_t list : {kDemoListUi1, kDemoListUi2, kDemoListSprite, kDemoListText})
    for (kxDemoTrackBase* track : lists_[list]) RunTrack(track, clock);
  if (singles_[kFcvEffect] != nullptr) singles_[kFcvEffect]->holdFlag = holdFlag;
  static constexpr int32_t kSingleOrder[] = {kPostEffect3,   kFcvEffect,   kPostEffect2,  kPostEffect1, kFog,
                                             kGlare,         kBlur,        kColorConvert, kSoftFocus,   kDof,
                                             kLight,         kColorFilter, kScreenFilter, kShadow,      kBcAdjustments,
                                             kColorParaffin, kMessage,     kMovie,        kSound,       kTitle};
  for (int32_t slot : kSingleOrder) RunTrack(singles_[slot], clock);
}

void kxLoDemoDemoState::DrawStage() {
  if (singles_[kStage] != nullptr) singles_[kStage]->RunDraw();
}

void kxLoDemoDemoState::DrawChara() {
  for (kxDemoTrackBase* track : lists_[kDemoListChara])
    if (track != nullptr) track->RunDraw();
}

void kxLoDemoDemoState::DrawAnm() {
  for (kxDemoTrackBase* track : lists_[kDemoListAnm])
    if (track != nullptr) track->RunDraw();
}

void kxLoDemoDemoState::Draw3dObject() {
  if (auto* post = dynamic_cast<kxDemoPostEffectState*>(singles_[kPostEffect3])) post->Draw3dObject();
}

void kxLoDemoDemoState::DrawEffect() {
  if (kxDemoEffectList* effects = kxDemoEffectList::GetInstance()) effects->Draw();
}

void kxLoDemoDemoState::DrawPreEndScreen() {
  for (int32_t slot : {kColorFilter, kCamera, kDof})
    if (singles_[slot] != nullptr) singles_[slot]->RunDraw();
  if (auto* blur = dynamic_cast<kxDemoBlurState*>(singles_[kBlur])) blur->ApplySelector();
}

void kxLoDemoDemoState::DrawCrossFadeCapture() {
  if (auto* post = dynamic_cast<kxDemoPostEffectState*>(singles_[kPostEffect1])) post->CaptureStep();
}

void kxLoDemoDemoState::DrawUi() {
  // The UI elements of the clump, UI animation and sprite tracks are drawn
  // by the UI manager's pass this frame; the text tracks lay their lines
  // out for the same pass.
  for (int32_t list : {kDemoListUi1, kDemoListUi2})
    for (kxDemoTrackBase* track : lists_[list])
      if (auto* ui = dynamic_cast<kxDemoClumpState*>(track)) ui->RequestDraw();
  for (kxDemoTrackBase* track : lists_[kDemoListSprite])
    if (auto* sprite = dynamic_cast<kxDemoSpriteState*>(track)) sprite->RequestDraw();
  for (kxDemoTrackBase* track : lists_[kDemoListText])
    if (auto* text = dynamic_cast<kxDemoTextState*>(track)) text->Draw();
  if (auto* title = dynamic_cast<kxDemoTitleState*>(singles_[kTitle])) title->RequestDraw();
  for (int32_t slot : {kMessage, kMovie}) {
    if (singles_[slot] != nullptr) singles_[slot]->RunDraw();
  }
  if (auto* filter = dynamic_cast<kxDemoScreenFilterState*>(singles_[kScreenFilter])) filter->Draw();
  for (int32_t slot : {kPostEffect2, kPostEffect1})
    if (singles_[slot] != nullptr) singles_[slot]->RunDraw();
}

void kxLoDemoDemoState::DrawScreenEndCapture() {
  if (endCaptureRequested == 0 || endCaptureDone != 0) return;
  endCaptureDone = 1;
  // The picture drawn so far in this frame, kept for what follows the demo.
  kxGame::CaptureScreen();
}

void kxLoDemoDemoState::Teardown() {
  clock = 0.0f;
  endFrame = 0;
  if (kxSpeakingLineManager* lines = kxSpeakingLineManager::Get()) lines->Stop();
  for (kxTask*& task : tasks_) {
    if (task != nullptr) RemoveTask(task);
    task = nullptr;
  }
  DemoStopEffects();
  static constexpr int32_t kDeleteOrder[] = {
      kMovie,        kMessage,      kCamera,    kPostEffect1, kPostEffect2, kPostEffect3,   kFog,
      kGlare,        kColorConvert, kSoftFocus, kDof,         kBlur,        kShadow,        kColorFilter,
      kScreenFilter, kLight,        kSound,     kTitle,       kFcvEffect,   kBcAdjustments, kColorParaffin};
  for (int32_t slot : kDeleteOrder) {
    zokxDestroy(singles_[slot]);
    singles_[slot] = nullptr;
  }
  for (kxLoDemoBaseWait* wait : waits_) zokxDestroy(wait);
  waits_.clear();
  for (auto& list : lists_) {
    for (kxDemoTrackBase* track : list) zokxDestroy(track);
    list.clear();
  }
  zokxDestroy(singles_[kStage]);
  singles_[kStage] = nullptr;
  if (kxDemoEffectList* effects = kxDemoEffectList::GetInstance()) effects->Clear();
  if (zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance()) {
    particles->KillAll();
    // A fresh start of a running manager; one never started stays so.
    if (particles->initialised != 0) particles->Initialize();
  }
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (int32_t screen = 0; screen < 2; ++screen) {
    env.ResetDrawValue(screen);
    env.ResetFog(screen);
    env.ResetShadow(screen);
    env.ResetGlare(screen);
    env.ResetSoftFocus(screen);
    env.ResetDof(screen);
    env.ResetOmb(screen);
    env.ResetBlur(screen);
    env.ResetColorConvert(screen);
  }
  for (int32_t screen = 0; screen < 2; ++screen) env.SetPostEffectFlag(screen, 0);
  env.SetNoiseFilterEnabled(0, 0, 0);
  env.ResetNoiseFilter(0, 0);
  env.SetGlareEnabled(0, 1);
  env.ResetZRange(0);
  env.SetBrightnessRate(1.0f);
  if (script_ != nullptr) {
    kxDemoScriptHostUnbind(script_);
    zokxDestroy(script_);
    script_ = nullptr;
  }
  RequestState(kEnd);
}
