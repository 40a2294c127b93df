// The demo controller and the cutscene scenes 91 to 94 over the generated
// adventure files: the scene manager and task manager of the kernel, the
// window fixture's UI, the loading icon, the framework fade and screen 0's
// camera table, with a sound system that records the cutscene's calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "adventure/system/kxadvmanager.h"
#include "adventure/system/kxadvscriptparam.h"
#include "advscriptbuilder.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "cmn/kxgamedrawenv.h"
#include "characterfixture.h"
#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/clump/kxdemoclumpstate.h"
#include "demo/clump/kxdemouikinds.h"
#include "demo/camera/kxdemocamerastate.h"
#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "demo/chara/kxdemoanmstate.h"
#include "demo/chara/kxdemocharastate.h"
#include "demo/message/kxdemotextstate.h"
#include "demo/sprite/kxdemospritestate.h"
#include "demo/uianm/kxdemouianmstate.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "model/zokxtransformnode.h"
#include "model/zokxclump.h"
#include "demo/effect/kxdemofcveffectstate.h"
#include "demo/message/kxdemomessagestate.h"
#include "demo/effect/kxdemoeffectkinds.h"
#include "demo/effect/kxdemoposteffectstate.h"
#include "demo/effect/kxdemoscreenfilterstate.h"
#include "model/zokxmodelprimitive.h"
#include "render/zokxframebuffersampling.h"
#include "advposteffectbuilder.h"
#include "database/kxstoryparam.h"
#include "demo/scene/kxdemoscenekinds.h"
#include "demo/scene/kxdemotitlestate.h"
#include "demo/system/kxdemoctrl.h"
#include "zokxrandom.h"
#include "demo/system/kxdemoscripthost.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "kernelmanagers.h"
#include "kxcmncameraoperator.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "kxscenemanager.h"
#include "kxscriptmanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/adventure/kxsceneadvdemo.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "stagebuilder.h"
#include "storyframebuilder.h"
#include "app/scene/kxscenefactory.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/cmn/kxuiloading.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "testfighter.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuifade.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

// Records the calls of the cutscene's sound.
class AdvDemoSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t player) override { calls.push_back("stop " + std::to_string(player)); }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void PauseAllSound() override { calls.push_back("pause"); }
  int32_t Play(int32_t soundId, int32_t) override {
    calls.push_back("play " + std::to_string(soundId));
    return 0;
  }
  int32_t PlayBgm(int32_t musicId, int32_t cue, int32_t player, float) override {
    calls.push_back("voice " + std::to_string(musicId) + " " + std::to_string(cue) + " " + std::to_string(player));
    return 1;
  }
  void ResumeAllSound() override { calls.push_back("resume"); }
  void Clear() { calls.clear(); }
  bool Has(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
  std::vector<std::string> calls;
};

class AdvDemoBaseScene : public kxScene {
 public:
  static constexpr int32_t kSceneId = 200;
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};
kxScene* CreateAdvDemoBase(const char*, int32_t) { return kxNew<AdvDemoBaseScene>(); }

std::vector<int32_t>& EnteredScenes() {
  static std::vector<int32_t> entered;
  return entered;
}
void RecordEnteredScene(int32_t id, const char*) { EnteredScenes().push_back(id); }

// The cutscene's fighter as the test binds it: character 1, its control
// step a no-op, its coordinate "t0" 60 units above its position.
class AdvDemoFighter : public testsupport::TestFighter {
 public:
  void Ctrl() override {}
  bool GetCoordPosition(zokxVector3* out, const char* name) const override {
    if (out == nullptr || std::string(name) != "t0") return false;
    *out = GetPositionRef();
    out->z += 60.0f;
    return true;
  }
};

// What one frame of a cutscene shows.
struct AdvDemoFrame {
  int32_t top = 0;
  int32_t demoRow = -1;
  int32_t ctrlRow = -1;
  int32_t entry = -1;
  float clock = -1.0f;
  uint32_t camera = 0;
  zokxMatrix44 view;
  zokxVector3 fighter{0.0f, 0.0f, 0.0f};
  zokxVector3 facing{0.0f, 0.0f, 0.0f};
  kxDofParams dof;
  kxFogParams fog;
  // The scene tracks: the brightness rate, whether a spoken line plays, the
  // message window, the stage on screen, the sound calls so far.
  float brightness = 1.0f;
  bool speaking = false;
  // The title track's elements (-1 without the track) and whether part 1's
  // first story record is the launched demo's.
  int32_t titleElements = -1;
  bool launchRecord = false;
  bool window = false;
  bool stage = false;
  size_t soundCalls = 0;
  // Screen 0's depth-of-field focus, fog near, radial filter 0, blur value
  // 4 and brightness adjustment.
  float focus = 0.0f, fogNear = 0.0f, blur = 0.0f, brightnessAdjust = 0.0f;
  int32_t radial = 0;
  // The animation track "body": its model's place and its hips' height in
  // the world (-1 without the track).
  zokxVector3 body{0.0f, 0.0f, 0.0f};
  float bodyHips = -1.0f;
  int32_t bodyEntries = 0;
  float bodyTint = -1.0f;  // the colour set's level
  // Entry 2's UI elements (-1000 without them): the caption's main and
  // shadow x and its alpha, the picture's x, the clump "frame"'s offset x
  // and where the UI animation "mark" is pinned (its matrix's translation).
  float captionX = -1000.0f, shadowX = -1000.0f, shadowY = -1000.0f, captionAlpha = -1000.0f;
  float picX = -1000.0f, frameX = -1000.0f, markX = -1000.0f, markY = -1000.0f;
  bool SameUi(const AdvDemoFrame& o) const {
    return captionX == o.captionX && shadowX == o.shadowX && shadowY == o.shadowY && captionAlpha == o.captionAlpha &&
           picX == o.picX && frameX == o.frameX && markX == o.markX && markY == o.markY;
  }
  // The post-effect tracks: the first track's plate (visible, alpha, shows
  // a picture), the screen captured for it so far, the third track's
  // background (its height, -1 without one), the screen filter's drawing
  // (-1 without one) and noise filter 0 of screen 0.
  int32_t plateVisible = 0;
  float plateAlpha = 0.0f;
  int32_t plateTextured = 0;
  bool captured = false;
  float backgroundZ = -1.0f;
  int32_t filterShown = -1;
  int32_t noiseOn = 0;
  float noiseAlpha = 0.0f;
  bool PostEffectsEqual(const AdvDemoFrame& o) const {
    return plateVisible == o.plateVisible && plateAlpha == o.plateAlpha && plateTextured == o.plateTextured &&
           captured == o.captured && backgroundZ == o.backgroundZ && filterShown == o.filterShown &&
           noiseOn == o.noiseOn && noiseAlpha == o.noiseAlpha;
  }
  bool operator==(const AdvDemoFrame& o) const {
    if (!SameUi(o) || !PostEffectsEqual(o)) return false;
    if (focus != o.focus || fogNear != o.fogNear || blur != o.blur || brightnessAdjust != o.brightnessAdjust ||
        radial != o.radial)
      return false;
    if (body.x != o.body.x || body.y != o.body.y || body.z != o.body.z || bodyHips != o.bodyHips ||
        bodyEntries != o.bodyEntries || bodyTint != o.bodyTint)
      return false;
    if (top != o.top || demoRow != o.demoRow || ctrlRow != o.ctrlRow || entry != o.entry || clock != o.clock ||
        camera != o.camera || brightness != o.brightness || speaking != o.speaking || window != o.window ||
        stage != o.stage || soundCalls != o.soundCalls)
      return false;
    if (fighter.x != o.fighter.x || fighter.y != o.fighter.y || fighter.z != o.fighter.z || facing.x != o.facing.x ||
        facing.y != o.facing.y || facing.z != o.facing.z)
      return false;
    if (dof.enabled != o.dof.enabled || fog.enabled != o.fog.enabled || fog.value1 != o.fog.value1) return false;
    for (int k = 0; k < 5; ++k)
      if (dof.values[k] != o.dof.values[k]) return false;
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k)
        if (view.m[r][k] != o.view.m[r][k]) return false;
    return true;
  }
};

class AdvDemoTest : public testsupport::UiWindowFixture {
 protected:
  static constexpr const char* kCtrlScripts = "data/test/adv_ctrl_scripts.tgbin";

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    kxSndSys::SetInstance(&sound_);
    testsupport::InstallKernelManagers(false);
    testsupport::RegisterTestScene(AdvDemoBaseScene::kSceneId, &CreateAdvDemoBase, "AdvDemoBaseScene");
    RegisterScenes();
    ownsScripts_ = kxScriptManager::Get() == nullptr;
    if (ownsScripts_)
      kxScriptManager::Initialize(&kxDemoScriptHostRegister);
    else
      kxDemoScriptHostRegister(kxScriptManager::Get()->GetMainState());
    kxGameOwnedObjects& owned = kxGame::Get().owned;
    owned.advScriptParam = &param_;
    owned.demoInfo = &info_;
    loading_ = std::make_unique<kxUiLoading>(&defaultList_);
    loading_->Show();
    owned.loading = loading_.get();
    fade_ = kxCreateUiFade();
    kxFramework::Get().fade = fade_;
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_.Create(1);
    SetGameScreenManager(&screens_);
    kxGame::InstallAdventureCameraMakers();
    // The camera, character and scene-effect curve tracks' kinds, as the
    // game registers them.
    kxDemoRegisterTrackKind(&kxDemoCameraState::GetKind());
    kxDemoRegisterTrackKind(&kxDemoCharaState::GetKind());
    kxDemoRegisterTrackKind(&kxDemoFcvEffectState::GetKind());
    kxDemoRegisterTrackKind(&kxDemoAnmState::GetKind());
    characters_ = std::make_unique<testsupport::CharacterFixture>();
    kxDemoRegisterSceneKinds();
    kxDemoRegisterEffectKinds();
    kxDemoRegisterUiKinds();
    kxSpeakingLineManager::Create();
    for (const testsupport::GameDataFile& file : testsupport::BuildAdventureScriptFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes)) << file.path;
    // The arena behind entry 1: its container and stage information.
    for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes)) << file.path;
    // The common menu and the part titles of entry 1's title card.
    for (const testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes)) << file.path;
    const testsupport::GameDataFile storyText = testsupport::BuildStoryTextFile();
    ASSERT_TRUE(sys_.Write(storyText.path, storyText.bytes)) << storyText.path;
    stagePayload_ = testsupport::BuildStageInfoPayload({testsupport::ArenaRecord()});
    stageInfos_.LoadPayload(stagePayload_.data(), static_cast<int64_t>(stagePayload_.size()));
    owned.stageInfoManager = &stageInfos_;
    std::vector<testsupport::MessageRecordSpec> records;
    testsupport::AppendAdventureMessages(&records, false);
    for (const char* id : {"MSG_IsSkip", "MSG_GAME_Yes", "MSG_GAME_No"}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = id;
      records.push_back(r);
    }
    texts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageAdvDemo"), "messageAdvDemo", -1, texts_.data(),
                              static_cast<uint32_t>(texts_.size()));
    EnteredScenes().clear();
    kxSceneManager::SetEnterObserver(&RecordEnteredScene);
  }
  void TearDown() override {
    kxSceneManager::SetEnterObserver(nullptr);
    Scenes().ScenePopAll();
    Scenes().Update();
    kxAdvDemoLaunch::SetRequestedDemo(nullptr);
    kxAdvManager::Destroy();
    files_.Clear();
    testsupport::RemoveKernelManagers();
    kxAdvManager::SetCameraMakers(nullptr);
    kxDemoUnregisterTrackKind(&kxDemoCameraState::GetKind());
    kxDemoUnregisterTrackKind(&kxDemoCharaState::GetKind());
    kxDemoUnregisterTrackKind(&kxDemoFcvEffectState::GetKind());
    kxDemoUnregisterTrackKind(&kxDemoAnmState::GetKind());
    fighter_ = nullptr;
    characters_.reset();
    kxDemoUnregisterSceneKinds();
    kxDemoUnregisterEffectKinds();
    kxDemoUnregisterUiKinds();
    kxSpeakingLineManager::Destroy();
    kxStageObjectManager::Destroy();
    kxGame::Get().owned.stageInfoManager = nullptr;
    kxGame::GetDrawEnv().SetBrightnessRate(1.0f);
    SetGameScreenManager(nullptr);
    if (kxCmnCameraTable* table = screens_.GetCameraTable(0)) {
      table->DeleteAll();
      table->DeleteAllChangers();
    }
    screens_.Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    kxFramework::Get().fade = nullptr;
    kxDestroyUiFade(fade_);
    kxGameOwnedObjects& owned = kxGame::Get().owned;
    owned.loading = nullptr;
    loading_.reset();
    owned.demoInfo = nullptr;
    owned.advScriptParam = nullptr;
    kxGame::ClearScreenCapture();
    if (ownsScripts_) kxScriptManager::Terminate();
    UiWindowFixture::TearDown();
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }

  // One frame as the frame loop runs it, with the fade, the loading icon
  // and screen 0's cameras stepped in the update band.
  // Every load asked for so far has ended (loaded or failed): the frame a
  // file arrives in does not depend on the machine's load.
  static void WaitAllLoads() {
    zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      testsupport::TgbinLoadSystem::WaitIdle();
      bool pending = false;
      for (uint32_t i = 0; i < docs.GetRecordCount() && !pending; ++i) {
        const uint32_t state = docs.GetLoadState(docs.GetPathAt(i));
        pending = state == 0 || state == 1;
      }
      if (!pending) return;
      std::this_thread::yield();
    }
  }
  void Frame(uint32_t buttons = 0) {
    WaitAllLoads();
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fade_->Update();
    loading_->Ctrl();
    if (kxCmnCameraTable* table = screens_.GetCameraTable(0)) table->Update();
    fw.taskManager->RunTasks(85, -1, true);
    Press(0);
  }

  kxSceneDemo* DemoScene() {
    const int level = Scenes().FindSceneLevel(kxSceneDemo::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneDemo*>(Scenes().GetSceneAt(level));
  }
  kxSceneDemoState* DemoSceneState() {
    kxSceneDemo* scene = DemoScene();
    return scene != nullptr ? &scene->GetState() : nullptr;
  }
  kxDemoCtrl* Ctrl() {
    kxSceneDemoState* state = DemoSceneState();
    return state != nullptr ? state->ctrl : nullptr;
  }
  AdvDemoFrame Shown() {
    AdvDemoFrame f;
    f.top = Scenes().GetCurrentSceneId();
    if (kxSceneDemoState* state = DemoSceneState()) f.demoRow = state->GetState();
    if (kxDemoCtrl* ctrl = Ctrl()) {
      f.ctrlRow = ctrl->GetState();
      f.entry = ctrl->index;
    }
    if (kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent()) f.clock = demo->clock;
    if (kxCmnCameraTable* table = screens_.GetCameraTable(0)) {
      f.camera = table->current;
      if (kxCmnCamera* camera = table->GetCurrent()) f.view = camera->viewMatrix;
    }
    f.dof = kxGame::GetDrawEnv().GetDof(0);
    f.fog = kxGame::GetDrawEnv().GetFog(0);
    if (kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent()) {
      auto* body = dynamic_cast<kxDemoAnmState*>(demo->FindAnmTrack("body"));
      if (body != nullptr && body->model != nullptr && body->model->player != nullptr) {
        f.body = body->model->position;
        f.bodyEntries = static_cast<int32_t>(body->entries.size());
        if (body->colorSet != nullptr && !body->colorSet->items.empty())
          f.bodyTint = body->colorSet->items.front().level;
        // The hips are the clump's second coordinate.
        if (zokxClump* clump = body->FindClump("body"))
          if (zokxTransformNode* hips = clump->GetCoordNode(1)) f.bodyHips = hips->GetWorldMatrix().m[2][3];
      }
    }
    if (fighter_ != nullptr) {
      f.fighter = fighter_->GetPositionRef();
      f.facing = fighter_->GetFacingTarget();
    }
    f.brightness = kxGame::GetDrawEnv().GetBrightnessRate();
    f.speaking = kxSpeakingLineManager::Get() != nullptr && !kxSpeakingLineManager::Get()->IsIdle();
    if (kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent())
      if (auto* title = dynamic_cast<kxDemoTitleState*>(demo->GetSingle(kxLoDemoDemoState::kTitle));
          title != nullptr && title->GetList() != nullptr)
        f.titleElements = static_cast<int32_t>(title->GetList()->GetCount());
    if (const kxStoryParam* story = kxStoryParam::Get())
      if (const kxStoryRecord* record = story->Find(1, 0))
        f.launchRecord = record->backgroundFile == "adv_test_bg" && record->titleFile == "adv_test_title";
    if (kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent())
      if (auto* message = dynamic_cast<kxDemoMessageState*>(demo->GetSingle(kxLoDemoDemoState::kMessage)))
        f.window = message->GetWindow() != nullptr;
    if (kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent()) {
      for (kxDemoTrackBase* track : demo->GetList(kDemoListText))
        if (auto* caption = dynamic_cast<kxDemoTextState*>(track);
            caption != nullptr && caption->nameKey == NameCrc32String("caption")) {
          f.captionX = caption->mainText.position.x;
          f.shadowX = caption->shadowText.position.x;
          f.shadowY = caption->shadowText.position.y;
          f.captionAlpha = caption->mainText.colour[3];
        }
      for (kxDemoTrackBase* track : demo->GetList(kDemoListSprite))
        if (auto* pic = dynamic_cast<kxDemoSpriteState*>(track); pic != nullptr && pic->element != nullptr)
          f.picX = pic->element->position.x;
      if (auto* frame = dynamic_cast<kxDemoClumpState*>(demo->FindUiTrack1("frame")))
        if (auto* clump = IsKindOf<kxUiClump>(frame->element)) f.frameX = clump->offset.x;
      if (auto* mark = dynamic_cast<kxDemoUiAnmState*>(demo->FindUiTrack2("mark")))
        if (kxUiAnm* anm = mark->GetAnm()) {
          f.markX = anm->GetMatrix().m[0][3];
          f.markY = anm->GetMatrix().m[1][3];
        }
    }
    f.stage = kxStageObjectManager::Get() != nullptr && kxStageObjectManager::Get()->GetObject(0) != nullptr;
    f.soundCalls = sound_.calls.size();
    const kxScreenParams& screen = kxGame::GetDrawEnv().GetParams(0);
    f.focus = screen.dof.values[0];
    f.fogNear = screen.fog.value1;
    f.blur = screen.blur.value2;
    f.brightnessAdjust = screen.bcAdjust.brightness;
    f.radial = screen.radialFilters[0].enabled;
    if (kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent()) {
      if (auto* first = dynamic_cast<kxDemoPostEffectState*>(demo->GetSingle(kxLoDemoDemoState::kPostEffect1))) {
        f.plateVisible = first->GetPlate()->visible;
        f.plateAlpha = first->GetPlate()->colour.a;
        f.plateTextured = first->GetPlate()->sourceKind;
      }
      auto* third = dynamic_cast<kxDemoPostEffectState*>(demo->GetSingle(kxLoDemoDemoState::kPostEffect3));
      if (third != nullptr && third->GetBackground() != nullptr) f.backgroundZ = third->GetBackground()->matrix.m[2][3];
      auto* filter = dynamic_cast<kxDemoScreenFilterState*>(demo->GetSingle(kxLoDemoDemoState::kScreenFilter));
      if (filter != nullptr && filter->GetFilter() != nullptr) f.filterShown = filter->GetFilter()->drawEnabled;
    }
    f.captured = kxGame::IsScreenCaptured();
    f.noiseOn = screen.noiseFilters[0].enabled;
    f.noiseAlpha = screen.noiseFilters[0].color[3];
    return f;
  }
  // The base scene with the generated "adv_test" launched over it.
  void LaunchAdvTest() {
    Scenes().SceneChange(AdvDemoBaseScene::kSceneId);
    Frame();
    kxAdvDemoLaunch::SetRequestedDemo("adv_test");
    ASSERT_TRUE(kxAdvDemoLaunch::OnTitleEntered());
    EXPECT_FALSE(kxAdvDemoLaunch::OnTitleEntered()) << "only the first entry plays it";
  }
  // Frames until `done` (at most `limit`); -1 when it never held.
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 2000, uint32_t buttons = 0) {
    for (int32_t frame = 0; frame < limit; ++frame) {
      if (done()) return frame;
      Frame(buttons);
    }
    return done() ? limit : -1;
  }
  // Answers the open skip window: "MSG_GAME_Yes" (the first row) or the
  // preselected "MSG_GAME_No".
  void AnswerSkip(bool yes, float frozenClock) {
    ASSERT_GE(RunUntil([&] {
                return DemoSceneState() != nullptr && DemoSceneState()->GetState() == kxSceneDemoState::kSkipSelect;
              }),
              0);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_NE(kxLoDemoDemoState::GetCurrent(), nullptr);
    EXPECT_EQ(kxLoDemoDemoState::GetCurrent()->clock, frozenClock) << "the demo holds while the question is up";
    kxUiSelectWindowApp* window = DemoSceneState()->GetSkipWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetList(), nullptr);
    EXPECT_EQ(window->GetList()->cursor, 1) << "the window opens on MSG_GAME_No";
    EXPECT_EQ(window->GetList()->cursor - window->GetList()->windowRow, 0) << "both answers shown, yes first";
    if (yes) Frame(kUp);
    Frame(kDecide);
    ASSERT_GE(RunUntil([&] { return DemoSceneState()->GetState() == kxSceneDemoState::kExec; }), 0);
  }

  // The controller's scripts: load scripts "l<k>" add "data/test/f<k>.tgbin"
  // to the first list, demo scripts "d<k>" end at frame 4.
  void WriteCtrlScripts(int32_t count) {
    std::vector<std::pair<std::string, std::string>> scripts;
    for (int32_t k = 0; k < count; ++k) {
      const std::string file = "data/test/f" + std::to_string(k) + ".tgbin";
      testsupport::TgbinWriter w;
      w.AddBinaryChunk("f", std::vector<uint8_t>{1});
      ASSERT_TRUE(sys_.Write(file, w.Write()));
      scripts.push_back({"l" + std::to_string(k), "kxDemoAddLoadFile('filesA', '" + file + "')"});
      scripts.push_back({"d" + std::to_string(k), "kxDemoSetClock{endFrame = 4}"});
    }
    ASSERT_TRUE(sys_.Write(kCtrlScripts, testsupport::BuildPartScriptFile(scripts)));
    files_.AddWithHeap(kCtrlScripts, 0);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kCtrlScripts), 2u);
    names_.clear();
    for (int32_t k = 0; k < count; ++k) names_.push_back({"l" + std::to_string(k), "d" + std::to_string(k)});
    list_.name = "ctrl_test";
    list_.entryCount = count;
    list_.entries.clear();
    for (const auto& [load, demo] : names_) list_.entries.push_back({load.c_str(), demo.c_str(), nullptr});
  }
  // One controller step after the loads of the frame.
  void Step(kxDemoCtrl& ctrl) {
    WaitAllLoads();
    ctrl.RunStates();
    loading_->Ctrl();
  }

  AdvDemoSound sound_;
  kxAdvScriptParam param_;
  kxDemoInfo info_;
  std::unique_ptr<kxUiLoading> loading_;
  kxUiFade* fade_ = nullptr;
  kxCmnScreenManager screens_;
  zokxFileLoadList files_;
  std::vector<uint8_t> texts_;
  std::vector<uint8_t> stagePayload_;
  kxStageInfoManager stageInfos_;
  std::vector<std::pair<std::string, std::string>> names_;
  kxAdvDemoEntryList list_;
  bool ownsScripts_ = false;
  std::unique_ptr<testsupport::CharacterFixture> characters_;
  AdvDemoFighter* fighter_ = nullptr;
};

TEST_F(AdvDemoTest, OneEntryLoadsPlaysAndEndsWithItsEndCapture) {
  WriteCtrlScripts(1);
  kxDemoCtrl ctrl;
  EXPECT_EQ(info_.ctrl, &ctrl);
  Step(ctrl);
  EXPECT_EQ(ctrl.GetState(), kxDemoCtrl::kEnd) << "no list: the end at once";
  ctrl.SetDemoList(&list_, kCtrlScripts);
  kxGame::ClearScreenCapture();
  std::vector<int32_t> rows;
  kxLoDemoDemoState* played = nullptr;
  for (int i = 0; i < 40; ++i) {
    Step(ctrl);
    // The frame's draw step of the end capture.
    kxFramework::Get().taskManager->RunTasks(114, 114, true);
    if (rows.empty() || rows.back() != ctrl.GetState()) rows.push_back(ctrl.GetState());
    if (ctrl.GetDemoState() != nullptr) played = ctrl.GetDemoState();
    if (ctrl.GetState() == kxDemoCtrl::kEnd) break;
  }
  EXPECT_EQ(rows, (std::vector<int32_t>{kxDemoCtrl::kLoad, kxDemoCtrl::kExec, kxDemoCtrl::kEnd}));
  ASSERT_NE(played, nullptr);
  ASSERT_EQ(ctrl.GetDemoState(), played);
  EXPECT_EQ(played->endCaptureRequested, 1);
  EXPECT_EQ(played->endCaptureDone, 1);
  EXPECT_TRUE(kxGame::IsScreenCaptured()) << "the end capture asked for one capture of the screen";
  kxGame::ClearScreenCapture();
  EXPECT_EQ(kxLoDemoDemoState::GetCurrent(), played);
  EXPECT_GE(played->clock, 4.0f);
}

TEST_F(AdvDemoTest, AListPlaysEachEntryWithItsOwnDemoStateAndPreloadsTheNext) {
  WriteCtrlScripts(3);
  kxDemoCtrl ctrl;
  ctrl.SetDemoList(&list_, kCtrlScripts);
  // Per entry: the clock its demo started from and the files of each slot
  // while it plays.
  std::vector<float> firstClock(3, -1.0f);
  std::vector<bool> nextPreloaded(3, false);
  std::vector<bool> ownSlotHoldsIt(3, false);
  for (int i = 0; i < 200 && ctrl.GetState() != kxDemoCtrl::kEnd; ++i) {
    Step(ctrl);
    const int32_t e = ctrl.index;
    if (ctrl.GetState() != kxDemoCtrl::kExec || ctrl.GetDemoState() == nullptr || e < 0 || e > 2) continue;
    if (firstClock[e] < 0.0f) firstClock[e] = ctrl.GetDemoState()->clock;
    const std::string own = "data/test/f" + std::to_string(e) + ".tgbin";
    ownSlotHoldsIt[e] = ctrl.GetSlot(e).filesA.GetLoadRecord(own.c_str()) != nullptr;
    if (e < 2) {
      const std::string next = "data/test/f" + std::to_string(e + 1) + ".tgbin";
      nextPreloaded[e] = nextPreloaded[e] || ctrl.GetSlot(e + 1).filesA.GetLoadRecord(next.c_str()) != nullptr;
    }
  }
  EXPECT_EQ(ctrl.GetState(), kxDemoCtrl::kEnd);
  for (int32_t e = 0; e < 3; ++e) {
    SCOPED_TRACE(testing::Message() << "entry " << e);
    EXPECT_GE(firstClock[e], 0.0f) << "played";
    EXPECT_LT(firstClock[e], 1.0f) << "a demo state of its own, from the start";
    EXPECT_TRUE(ownSlotHoldsIt[e]) << "entry i plays from slot i & 1";
    if (e < 2) {
      EXPECT_TRUE(nextPreloaded[e]);
    }
  }
  // Entries 0 and 2 share slot 0: entry 2's files replaced entry 0's.
  EXPECT_EQ(&ctrl.GetSlot(0), &ctrl.GetSlot(2));
  EXPECT_NE(ctrl.GetSlot(0).filesA.GetLoadRecord("data/test/f2.tgbin"), nullptr);
  EXPECT_EQ(ctrl.GetSlot(0).filesA.GetLoadRecord("data/test/f0.tgbin"), nullptr);
}

TEST_F(AdvDemoTest, ASkipGoesToTheNextEntryOrTheEndAndTheNextEntryStartsWhileTheIconShows) {
  WriteCtrlScripts(2);
  struct Case {
    int32_t skipIn;
    int32_t after;
  } cases[] = {{0, kxDemoCtrl::kExecLoad}, {1, kxDemoCtrl::kEnd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skip in entry " << c.skipIn);
    // Entries end late, so the skip comes first.
    kxDemoCtrl ctrl;
    ctrl.SetDemoList(&list_, kCtrlScripts);
    ctrl.preload = 0;
    for (int i = 0; i < 100 && !(ctrl.GetState() == kxDemoCtrl::kExec && ctrl.index == c.skipIn &&
                                 ctrl.GetDemoState() != nullptr && ctrl.GetDemoState()->clock > 0.0f);
         ++i)
      Step(ctrl);
    ASSERT_EQ(ctrl.index, c.skipIn);
    kxLoDemoDemoState* skipped = ctrl.GetDemoState();
    ctrl.Skip();
    EXPECT_EQ(skipped->endCaptureRequested, 1);
    Step(ctrl);
    EXPECT_EQ(ctrl.GetState(), c.after);
    if (c.after != kxDemoCtrl::kExecLoad) continue;
    EXPECT_FALSE(kxGame::IsLoadingIconIdle()) << "the load shows the icon";
    bool iconShowing = false;
    for (int i = 0; i < 50 && ctrl.GetState() != kxDemoCtrl::kExec; ++i) {
      iconShowing = !kxGame::IsLoadingIconIdle();
      Step(ctrl);
    }
    EXPECT_EQ(ctrl.GetState(), kxDemoCtrl::kExec) << "the slot alone gates the change";
    EXPECT_TRUE(iconShowing);
    EXPECT_EQ(ctrl.index, 1);
  }
}

TEST_F(AdvDemoTest, WithoutAManagerTheChainReachesTheDemoSceneWhichEndsAfterOneLoad) {
  Scenes().SceneChange(AdvDemoBaseScene::kSceneId);
  Frame();
  Scenes().SceneChange(kxSceneAdvDemoRoot::kSceneId);
  std::vector<int32_t> rows;
  for (int i = 0; i < 20 && (i == 0 || Scenes().GetCurrentSceneId() != AdvDemoBaseScene::kSceneId); ++i) {
    Frame();
    if (kxSceneDemoState* state = DemoSceneState())
      if (rows.empty() || rows.back() != state->GetState()) rows.push_back(state->GetState());
  }
  EXPECT_EQ(EnteredScenes(), (std::vector<int32_t>{AdvDemoBaseScene::kSceneId, 91, 92, 93, 94}));
  EXPECT_EQ(rows, (std::vector<int32_t>{kxSceneDemoState::kStart, kxSceneDemoState::kLoad, kxSceneDemoState::kEnd}));
  EXPECT_EQ(Scenes().GetCurrentSceneId(), AdvDemoBaseScene::kSceneId) << "the chain popped";
  EXPECT_FALSE(Scenes().IsSceneInStack(91));
}

TEST_F(AdvDemoTest, AnAdventureScriptOfTheSameNameIsResumedNotRestarted) {
  testsupport::TgbinWriter w;
  const std::string text =
      "local n = 0\nwhile true do n = n + 1; kxDemoSetSceneFlags{waitFrames = n}; kxSuspendScript() end\n";
  w.AddBinaryChunk("adv_twice", std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_TRUE(sys_.Write(kxSceneDemoState::kAdvScriptFile, w.Write()));
  files_.AddWithHeap(kxSceneDemoState::kAdvScriptFile, 0);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxSceneDemoState::kAdvScriptFile), 2u);
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  kxSharedOwnerFlags flags;
  kxSharedOwnerRecord owner;
  shared->AttachOwner(flags, owner);
  zokxString name("adv_twice");
  shared->Set(owner, kxSceneDemoState::kAdvScriptNameObject, &name);
  kxSceneDemoState state;
  state.ResumeAdvScript();
  EXPECT_EQ(state.waitFrames, 1);
  state.ResumeAdvScript();
  EXPECT_EQ(state.waitFrames, 2) << "resumed";
  state.StepAdvScript();
  EXPECT_EQ(state.waitFrames, 3);
  // Without the object the running script is resumed; with another name
  // that one starts.
  shared->Remove(owner, kxSceneDemoState::kAdvScriptNameObject);
  state.ResumeAdvScript();
  EXPECT_EQ(state.waitFrames, 4);
  shared->DetachOwner(flags, owner);
  // The script may only ask for the states it is given.
  EXPECT_TRUE(state.RequestSceneState("PAUSE"));
  EXPECT_FALSE(state.RequestSceneState("END"));
}

TEST_F(AdvDemoTest, AdvTestPlaysBothEntriesFadesOutAndLeavesTheSameRecordTwice) {
  std::vector<AdvDemoFrame> runs[2];
  for (std::vector<AdvDemoFrame>& record : runs) {
    EnteredScenes().clear();
    sound_.Clear();
    // The quake's swings draw from the seeded generator.
    zokxRandomSeed(1);
    // The fighter the character track "fighter" binds (character 1),
    // standing at the origin facing +x.
    characters_.reset();
    characters_ = std::make_unique<testsupport::CharacterFixture>();
    fighter_ = kxNew<AdvDemoFighter>();
    characters_->Manager().AddCharacter(fighter_);
    fighter_->SetCharaId(1);
    fighter_->SetActive(1);
    fighter_->SetDirection(zokxVector3(1, 0, 0), true);
    // No story records: the launch stands its demo in for part 1's first
    // episode, so that entry 1's title card shows.
    const bool ownsStory = kxStoryParam::Get() == nullptr;
    kxStoryParam::Create()->Clear();
    int32_t fighterProbes = 0, effectProbes = 0, bodyProbes = 0, anmCameraFrames = 0;
    std::vector<float> hipsSeen;
    const kxDofParams dofBefore = kxGame::GetDrawEnv().GetDof(0);
    const kxFogParams fogBefore = kxGame::GetDrawEnv().GetFog(0);
    float castStartGap = -1.0f, castEndGap = -1.0f;
    // The cross-fades capture into the sampling object a running engine
    // has; the parameter snapshots the background pushes are given back.
    const bool ownsSampling = zokxFrameBufferSampling::GetInstance() == nullptr;
    if (ownsSampling) zokxFrameBufferSampling::Create();
    kxGame::ClearScreenCapture();
    const uint32_t snapshotsBefore = kxGame::GetDrawEnv().GetParamDepth();
    LaunchAdvTest();
    int32_t endFrame = -1, popFrame = -1, cameraProbes = 0;
    std::vector<float> entryStart(2, -1.0f), entryEnd(2, -1.0f);
    for (int32_t f = 0; f < 1500 && (f < 2 || Scenes().GetCurrentSceneId() != AdvDemoBaseScene::kSceneId); ++f) {
      Frame();
      record.push_back(Shown());
      const AdvDemoFrame& s = record.back();
      // Entry 2: the animation track "cam" shows the camera of
      // "adv_test_cam" on screen 0, its eye where the animation puts it.
      if (s.ctrlRow == kxDemoCtrl::kExec && s.entry == 1 && s.clock >= 1.0f && s.camera == 11) {
        ++anmCameraFrames;
        zokxVector3 eye;
        for (int k = 0; k < 3; ++k)
          (&eye.x)[k] =
              -(s.view.m[0][k] * s.view.m[0][3] + s.view.m[1][k] * s.view.m[1][3] + s.view.m[2][k] * s.view.m[2][3]);
        EXPECT_NEAR(eye.x, -150.0f, 0.5f);
        EXPECT_NEAR(eye.y, -350.0f, 0.5f);
        EXPECT_NEAR(eye.z, 140.0f, 0.5f);
      }
      if (s.demoRow == kxSceneDemoState::kEnd && endFrame < 0) endFrame = f;
      // The pop asked for in one frame takes effect at the start of the next.
      if (endFrame >= 0 && popFrame < 0 && !Scenes().IsSceneInStack(94)) popFrame = f - 1;
      if (s.ctrlRow == kxDemoCtrl::kExec && s.entry >= 0 && s.entry < 2 && s.clock >= 0.0f) {
        if (entryStart[s.entry] < 0.0f) entryStart[s.entry] = s.clock;
        entryEnd[s.entry] = s.clock;
      }
      // Entry 1's camera commands: the cut at frame 0, the move's halfway
      // view at 15 and its end view at 30, where the cast move starts.
      // Entry 2's curves "adv_test_body" run in game frames from the demo's
      // first run: at demo frame c (run 2c) they are at time 50 (2c - 1),
      // curve frame c - 1.
      if (s.ctrlRow == kxDemoCtrl::kExec && s.entry == 1 &&
          (s.clock == 10.0f || s.clock == 30.0f || s.clock == 50.0f)) {
        SCOPED_TRACE(s.clock);
        const float frame = s.clock - 1.0f;
        EXPECT_EQ(s.dof.enabled, 1);
        EXPECT_NEAR(s.dof.values[0], frame, 1e-3f);
        EXPECT_EQ(s.dof.values[1], 400.0f);
        EXPECT_EQ(s.fog.enabled, 1);
        EXPECT_NEAR(s.fog.value1, 100.0f + 10.0f * frame, 1e-2f);
        effectProbes |= s.clock == 10.0f ? 1 : s.clock == 30.0f ? 2 : 4;
      }
      // Entry 2's body: placed and turned in the CREATE's own run, its hips
      // bobbing with the looping animation, the nod entry from frame 5.
      if (s.ctrlRow == kxDemoCtrl::kExec && s.entry == 1 && s.bodyHips >= 0.0f) {
        EXPECT_EQ(s.body.x, 0.0f);
        EXPECT_EQ(s.body.y, 80.0f);
        EXPECT_EQ(s.body.z, 0.0f);
        hipsSeen.push_back(s.bodyHips);
        bodyProbes |= 1;
        if (s.clock >= 6.0f && s.bodyEntries == 1) bodyProbes |= 2;
        // The colour set: level 0 until the animation passes its delay,
        // then up to 1 by the drawn frames.
        if (s.clock < 14.0f) {
          EXPECT_EQ(s.bodyTint, 0.0f) << s.clock;
        }
        if (s.clock >= 40.0f && s.bodyTint == 1.0f) bodyProbes |= 4;
      }
      if (s.ctrlRow == kxDemoCtrl::kExec && s.entry == 0 && kxDemoCamera::Get() != nullptr) {
        const kxDemoCamera& camera = *kxDemoCamera::Get();
        struct CameraProbe {
          float clock;
          zokxVector3 eye;
          float fovy;
        } static const kProbes[] = {
            {0.0f, {0, -400, 150}, 45}, {15.0f, {150, -350, 135}, 42.5f}, {30.0f, {300, -300, 120}, 40}};
        for (size_t i = 0; i < std::size(kProbes); ++i) {
          const CameraProbe& p = kProbes[i];
          // The track runs on the clock's whole frames.
          if (std::floor(s.clock) != p.clock) continue;
          SCOPED_TRACE(p.clock);
          EXPECT_NEAR(camera.eye.x, p.eye.x, 1e-3f);
          EXPECT_NEAR(camera.eye.y, p.eye.y, 1e-3f);
          EXPECT_NEAR(camera.eye.z, p.eye.z, 1e-3f);
          EXPECT_NEAR(camera.fovy, p.fovy, 1e-3f);
          cameraProbes |= 1 << i;
        }
        // The fighter: placed at frame 1 (the keys of frame 0 act one after
        // another), walked away behind the tree from 10 to 50, turned at 50.
        struct FighterProbe {
          float clock;
          zokxVector3 position;
          zokxVector3 facing;
        } static const kFighterProbes[] = {
            {5.0f, {-300, 400, 0}, {1, 0, 0}}, {30.0f, {-600, 425, 0}, {1, 0, 0}}, {60.0f, {-900, 450, 0}, {0, -1, 0}}};
        for (size_t i = 0; i < std::size(kFighterProbes); ++i) {
          const FighterProbe& p = kFighterProbes[i];
          if (std::floor(s.clock) != p.clock) continue;
          SCOPED_TRACE(p.clock);
          EXPECT_NEAR(s.fighter.x, p.position.x, 1e-3f);
          EXPECT_NEAR(s.fighter.y, p.position.y, 1e-3f);
          EXPECT_NEAR(s.fighter.z, p.position.z, 1e-3f);
          EXPECT_NEAR(s.facing.x, p.facing.x, 1e-5f);
          EXPECT_NEAR(s.facing.y, p.facing.y, 1e-5f);
          fighterProbes |= 1 << i;
        }
        // The cast move (frames 30-50) pulls the target toward "t0".
        const float gap = std::fabs(camera.target.z - (s.fighter.z + 60.0f));
        if (std::floor(s.clock) == 30.0f && castStartGap < 0.0f) castStartGap = gap;
        if (std::floor(s.clock) == 49.0f) castEndGap = gap;
      }
    }
    // Entry 1's scene tracks at whole clock frames: the arena from 0, the
    // fade to 0.4 from 40 to 70 (0.7 halfway), the spoken line from 10 to
    // 30, the subtitle line from 35 to 55, the window from 60; entry 2
    // shows no stage.
    struct SceneProbe {
      int32_t entry;
      float clock;
      float brightness;
      bool speaking, window, stage;
    } static const kSceneProbes[] = {
        {0, 5, 1.0f, false, false, true}, {0, 15, 1.0f, true, false, true},   {0, 32, 1.0f, false, false, true},
        {0, 45, 0.9f, true, false, true}, {0, 55, 0.7f, false, false, true},  {0, 75, 0.4f, false, true, true},
        {0, 88, 1.0f, false, true, true}, {1, 10, 1.0f, false, false, false},
    };
    int32_t sceneProbes = 0;
    for (const AdvDemoFrame& s : record) {
      if (s.ctrlRow != kxDemoCtrl::kExec || s.clock < 0.0f) continue;
      for (size_t i = 0; i < std::size(kSceneProbes); ++i) {
        const SceneProbe& p = kSceneProbes[i];
        if (s.entry != p.entry || std::floor(s.clock) != p.clock || s.clock != std::floor(s.clock)) continue;
        SCOPED_TRACE(testing::Message() << "entry " << p.entry << " clock " << p.clock);
        EXPECT_NEAR(s.brightness, p.brightness, 1e-5f);
        EXPECT_EQ(s.speaking, p.speaking);
        EXPECT_EQ(s.window, p.window);
        EXPECT_EQ(s.stage, p.stage);
        sceneProbes |= 1 << i;
      }
    }
    EXPECT_EQ(sceneProbes, (1 << std::size(kSceneProbes)) - 1);
    // The look: depth of field and fog fade in from 10 to 40, the radial
    // filter shows from 20 to 70, the blur rises from 30 to 50 and falls from
    // 60 to 70; entry 2's brightness from 42 to 50.
    struct LookProbe {
      int32_t entry;
      float clock;
      float focus, fogNear, blur, brightness;
      int32_t radial;
    } static const kLookProbes[] = {
        {0, 40, 300, 200, 0.3f, 0, 1}, {0, 50, 300, 200, 0.6f, 0, 1}, {0, 65, 300, 200, 0.3f, 0, 1},
        {0, 75, 300, 200, 0, 0, 0},    {1, 20, 0, 0, 0, 0, 0},        {1, 45, 0, 0, 0, 0.2f, 0},
        {1, 52, 0, 0, 0, 0, 0},
    };
    int32_t lookProbes = 0;
    for (const AdvDemoFrame& s : record) {
      if (s.ctrlRow != kxDemoCtrl::kExec || s.clock < 0.0f || s.clock != std::floor(s.clock)) continue;
      for (size_t i = 0; i < std::size(kLookProbes); ++i) {
        const LookProbe& p = kLookProbes[i];
        if (s.entry != p.entry || s.clock != p.clock) continue;
        SCOPED_TRACE(testing::Message() << "look: entry " << p.entry << " clock " << p.clock);
        if (p.entry == 0) {
          EXPECT_NEAR(s.focus, p.focus, 1e-3f);
          EXPECT_NEAR(s.fogNear, p.fogNear, 1e-3f);
          EXPECT_NEAR(s.blur, p.blur, 1e-5f);
        }
        EXPECT_NEAR(s.brightnessAdjust, p.brightness, 1e-6f);
        EXPECT_EQ(s.radial, p.radial);
        lookProbes |= 1 << i;
      }
    }
    EXPECT_EQ(lookProbes, (1 << std::size(kLookProbes)) - 1);
    // Entry 2's UI elements at whole demo frames: the caption moves from
    // 160 to 400 over frames 1-15 while transparent, fades in over 17-36,
    // its shadow 2 units right and down; the picture slides in over 6-35
    // (ease-out); the UI animation stays on the frame's "dmy" node while
    // the frame moves from 760 to 880 over 11-30.
    const float dmyX = testsupport::kAdvTestUiDmyOffset[0];
    const float dmyY = testsupport::kAdvTestUiFrameFrom[1] + testsupport::kAdvTestUiDmyOffset[1];
    auto picAt = [](float k) { return -64.0f + 304.0f * std::sin(k / 30.0f * 1.5707964f); };
    struct UiProbe {
      float clock;
      float captionX, captionAlpha, picX, frameX;
    } const kUiProbes[] = {
        {3, 208, 0, -64, 760},           {8, 288, 0, picAt(3), 760}, {20, 400, 0.2f, picAt(15), 820},
        {26, 400, 0.5f, picAt(21), 856}, {40, 400, 1.0f, 240, 880},
    };
    int32_t uiProbes = 0;
    for (const AdvDemoFrame& s : record) {
      if (s.ctrlRow != kxDemoCtrl::kExec || s.entry != 1 || s.clock != std::floor(s.clock)) continue;
      for (size_t i = 0; i < std::size(kUiProbes); ++i) {
        const UiProbe& p = kUiProbes[i];
        if (s.clock != p.clock) continue;
        SCOPED_TRACE(testing::Message() << "UI: clock " << p.clock);
        EXPECT_NEAR(s.captionX, p.captionX, 1e-3f);
        EXPECT_NEAR(s.shadowX, p.captionX + 2.0f, 1e-3f);
        EXPECT_NEAR(s.shadowY, testsupport::kAdvTestCaptionTo[1] + 2.0f, 1e-3f);
        EXPECT_NEAR(s.captionAlpha, p.captionAlpha, 1e-5f);
        EXPECT_NEAR(s.picX, p.picX, 1e-3f);
        EXPECT_NEAR(s.frameX, p.frameX, 1e-3f);
        EXPECT_NEAR(s.markX, p.frameX + dmyX, 1e-3f) << "the animation follows the frame's node";
        EXPECT_NEAR(s.markY, dmyY, 1e-3f);
        uiProbes |= 1 << i;
      }
    }
    EXPECT_EQ(uiProbes, (1 << std::size(kUiProbes)) - 1);
    EXPECT_TRUE(sound_.Has("voice 0 2 0")) << "the caption's voice";
    // The post effects: entry 1 fades in from black over 0-10 and captures
    // its picture at 88 for the cross-fade, shown from the next frame;
    // entry 2 opens on that picture and fades it out over 0-5, shows the
    // screen filter and the noise filter's grey from 10 to 40 and the
    // background plane from 55 (rising with "dummy_img_bg").
    struct PostProbe {
      int32_t entry;
      float clock;
      int32_t visible;
      float alpha;  // -1: not checked
      int32_t textured, filterShown, noiseOn;
      float noiseAlpha;
    } static const kPostProbes[] = {
        {0, 0.5f, 1, 1.0f, 0, -1, 0, 0.0f},        {0, 5, 1, 0.5f, 0, -1, 0, 0.0f},
        {0, 30, 1, 0.0f, 0, -1, 0, 0.0f},          {0, 89, 1, 1.0f, 1, -1, 0, 0.0f},
        {1, 0.5f, 1, 1.0f, 1, 0, 0, 0.0f},         {1, 2, 1, 0.6f, 1, 0, 0, 0.0f},
        {1, 10, 0, -1.0f, 1, 1, 1, 0x80 / 255.0f}, {1, 30, 0, -1.0f, 1, 1, 1, 0x80 / 255.0f},
        {1, 45, 0, -1.0f, 1, 0, 1, 0.0f},
    };
    int32_t postProbes = 0;
    float captureClock = -1.0f, backgroundLow = 1e9f, backgroundHigh = -1e9f;
    for (const AdvDemoFrame& s : record) {
      if (s.ctrlRow != kxDemoCtrl::kExec || s.clock < 0.0f) continue;
      if (s.entry == 0 && s.captured && captureClock < 0.0f) captureClock = s.clock;
      if (s.entry == 1 && s.clock < testsupport::kAdvTestBackgroundStart) {
        EXPECT_EQ(s.backgroundZ, -1.0f) << "entry 2's background waits for its key, at " << s.clock;
      } else if (s.entry == 1) {
        EXPECT_GE(s.backgroundZ, testsupport::kPtImgBgFrom[2] - 1e-3f) << "entry 2's background at " << s.clock;
        EXPECT_LE(s.backgroundZ, testsupport::kPtImgBgTo[2] + 1e-3f);
        backgroundLow = std::min(backgroundLow, s.backgroundZ);
        backgroundHigh = std::max(backgroundHigh, s.backgroundZ);
      } else if (s.bodyHips < 0.0f) {
        // (The list's end shows index 0 over the second demo state.)
        EXPECT_EQ(s.backgroundZ, -1.0f) << "no background in entry 1 at " << s.clock;
      }
      for (size_t i = 0; i < std::size(kPostProbes); ++i) {
        const PostProbe& p = kPostProbes[i];
        if (s.entry != p.entry || s.clock != p.clock) continue;
        SCOPED_TRACE(testing::Message() << "post effects: entry " << p.entry << " clock " << p.clock);
        EXPECT_EQ(s.plateVisible, p.visible);
        if (p.alpha >= 0.0f) {
          EXPECT_NEAR(s.plateAlpha, p.alpha, 1e-5f);
        }
        EXPECT_EQ(s.plateTextured, p.textured);
        EXPECT_EQ(s.filterShown, p.filterShown);
        EXPECT_EQ(s.noiseOn, p.noiseOn);
        EXPECT_NEAR(s.noiseAlpha, p.noiseAlpha, 1e-6f);
        postProbes |= 1 << i;
      }
    }
    EXPECT_EQ(postProbes, (1 << std::size(kPostProbes)) - 1);
    EXPECT_EQ(captureClock, static_cast<float>(testsupport::kAdvTestCrossFadeStart))
        << "captured in the capture pass of the cross-fade's start frame";
    EXPECT_GT(backgroundHigh, backgroundLow + 5.0f) << "the background follows its coordinate";
    EXPECT_EQ(kxGame::GetDrawEnv().GetParamDepth(), snapshotsBefore) << "the background's snapshot is given back";
    EXPECT_EQ(kxGame::GetDrawEnv().GetParams(0).noiseFilters[0].enabled, 0);
    if (ownsSampling) zokxFrameBufferSampling::Destroy();
    const kxScreenParams& after = kxGame::GetDrawEnv().GetParams(0);
    EXPECT_EQ(after.dof.enabled, 0) << "the groups are back at their defaults";
    EXPECT_EQ(after.blur.enabled, 0);
    EXPECT_EQ(after.blur.value2, 0.0f);
    EXPECT_EQ(after.radialFilters[0].enabled, 0);
    EXPECT_EQ(after.bcAdjust.brightness, 0.0f);
    EXPECT_EQ(after.bcAdjust.enabled, 0);
    EXPECT_TRUE(sound_.Has("play " + std::to_string(testsupport::kAdvTestSoundId))) << "the sound effect at 5";
    EXPECT_TRUE(sound_.Has("voice 0 1 1")) << "the first line's voice";
    EXPECT_EQ(kxGame::GetDrawEnv().GetBrightnessRate(), 1.0f) << "the brightness is back after the cutscene";
    EXPECT_EQ(kxStageObjectManager::Get()->GetObject(0), nullptr) << "the stage went with its track";
    EXPECT_EQ(EnteredScenes(), (std::vector<int32_t>{AdvDemoBaseScene::kSceneId, 91, 92, 93, 94}));
    EXPECT_EQ(Scenes().GetCurrentSceneId(), AdvDemoBaseScene::kSceneId);
    EXPECT_EQ(kxAdvManager::GetInstance(), nullptr) << "the main mode root's end steps ran";
    EXPECT_FALSE(kxAdvDemoLaunch::IsRunning());
    // Entry 1's title card from 16 to 28 (the background, its root and
    // effect, the two frames, the title plate and part title, the eye-catch,
    // the number and the name) and its end caption (root and text) from 32
    // to 55, while the launch's record stands; the record goes with the
    // launch.
    int32_t cardFrames = 0, captionFrames = 0;
    for (const AdvDemoFrame& s : record) {
      if (s.entry != 0 || s.clock < 0.0f) continue;
      SCOPED_TRACE(testing::Message() << "title at " << s.clock);
      EXPECT_TRUE(s.launchRecord);
      const int32_t frame = static_cast<int32_t>(s.clock);
      if (frame < 16 || (frame >= 29 && frame < 32) || frame >= 56) {
        EXPECT_EQ(s.titleElements, 0);
      }
      if (frame >= 17 && frame < 28) cardFrames += s.titleElements == 10 ? 1 : 0;
      if (frame >= 33 && frame < 55) captionFrames += s.titleElements == 2 ? 1 : 0;
    }
    EXPECT_EQ(cardFrames, 22) << "two drawn frames a demo frame";
    EXPECT_EQ(captionFrames, 44);
    EXPECT_EQ(kxStoryParam::Get()->GetCount(1), 0) << "the launch's record is gone";
    if (ownsStory) kxStoryParam::Destroy();
    // Entry 1 ends at frame 90, entry 2 at 60, each from a demo state that
    // starts at 0.
    EXPECT_LT(entryStart[0], 1.0f);
    EXPECT_GE(entryEnd[0], 89.0f);
    EXPECT_LT(entryStart[1], 1.0f);
    EXPECT_GE(entryEnd[1], 59.0f);
    EXPECT_EQ(cameraProbes, 7) << "the camera track ran entry 1's commands";
    EXPECT_EQ(fighterProbes, 7) << "the character track ran entry 1's keys";
    EXPECT_EQ(effectProbes, 7) << "the scene-effect curves ran in entry 2";
    EXPECT_EQ(bodyProbes, 7) << "entry 2's animation track showed the body with its entry and its tint";
    ASSERT_FALSE(hipsSeen.empty());
    EXPECT_NEAR(*std::max_element(hipsSeen.begin(), hipsSeen.end()), 95.0f, 0.5f);
    EXPECT_LT(*std::min_element(hipsSeen.begin(), hipsSeen.end()), 90.0f) << "the hips bob";
    EXPECT_GT(anmCameraFrames, 30) << "entry 2 showed the animated camera";
    // After the cutscene the groups are back where they were.
    const kxDofParams& dofAfter = kxGame::GetDrawEnv().GetDof(0);
    const kxFogParams& fogAfter = kxGame::GetDrawEnv().GetFog(0);
    EXPECT_EQ(dofAfter.enabled, dofBefore.enabled);
    EXPECT_EQ(dofAfter.values[0], dofBefore.values[0]);
    EXPECT_EQ(fogAfter.enabled, fogBefore.enabled);
    EXPECT_EQ(fogAfter.value1, fogBefore.value1);
    EXPECT_GT(castStartGap, 30.0f);
    EXPECT_GE(castEndGap, 0.0f);
    EXPECT_LT(castEndGap, 1.0f) << "the cast move's target reached the fighter's \"t0\" height";
    // "adv_test_end" asked for the end fade: white, ten frames.
    ASSERT_GE(endFrame, 0);
    EXPECT_EQ(popFrame - endFrame, 10);
    EXPECT_TRUE(fade_->IsCovered());
    EXPECT_EQ(fade_->colour.r, 1.0f);
    EXPECT_EQ(fade_->colour.b, 1.0f);
    // The cutscene's cameras are gone with it.
    EXPECT_EQ(screens_.GetCameraTable(0)->Get(10), nullptr);
    fade_->Reset();
    Scenes().ScenePopAll();
    Scenes().Update();
    fighter_ = nullptr;
    characters_.reset();
  }
  // How many frames the loads take is the machine's; from the first demo
  // frame on, both runs show the same.
  std::vector<AdvDemoFrame> played[2];
  for (int r = 0; r < 2; ++r) {
    auto first = std::find_if(runs[r].begin(), runs[r].end(),
                              [](const AdvDemoFrame& f) { return f.ctrlRow == kxDemoCtrl::kExec && f.clock >= 0.0f; });
    ASSERT_NE(first, runs[r].end());
    played[r].assign(first, runs[r].end());
  }
  ASSERT_EQ(played[0].size(), played[1].size());
  for (size_t i = 0; i < played[0].size(); ++i) {
    const AdvDemoFrame& a = played[0][i];
    const AdvDemoFrame& b = played[1][i];
    ASSERT_TRUE(a == b) << "demo frame " << i << ": top " << a.top << "/" << b.top << " row " << a.demoRow << "/"
                        << b.demoRow << " ctrl " << a.ctrlRow << "/" << b.ctrlRow << " entry " << a.entry << "/"
                        << b.entry << " clock " << a.clock << "/" << b.clock << " camera " << a.camera << "/"
                        << b.camera;
  }
  EXPECT_EQ(played[0].front().camera, 10u) << "the camera track switched screen 0 to the demo camera";
}

TEST_F(AdvDemoTest, TheSkipQuestionOverTheFrozenPictureResumesOrSkipsTheEntry) {
  LaunchAdvTest();
  // A skip press while the controller loads is not taken.
  ASSERT_GE(RunUntil([&] { return DemoSceneState() != nullptr; }), 0);
  for (int i = 0; i < 200 && Ctrl() != nullptr && Ctrl()->GetState() != kxDemoCtrl::kExec; ++i) {
    Frame(kxSceneDemoState::kSkipButton);
    EXPECT_NE(DemoSceneState()->GetState(), kxSceneDemoState::kCapture);
  }
  ASSERT_GE(RunUntil([&] { return DemoSceneState()->GetState() == kxSceneDemoState::kExec; }), 0);
  Frame();
  Frame();
  sound_.Clear();
  Frame(kxSceneDemoState::kSkipButton);
  ASSERT_GE(RunUntil([&] { return DemoSceneState()->GetState() == kxSceneDemoState::kSkipWait; }), 0);
  kxSceneDemoState* state = DemoSceneState();
  EXPECT_TRUE(kxGame::IsScreenCaptured());
  ASSERT_NE(state->GetCaptureDrawTask(), nullptr) << "the frozen picture";
  EXPECT_STREQ(state->GetCaptureDrawTask()->GetName(), "kxSceneDemoState::DrawCaptureScreen");
  EXPECT_EQ(state->GetCaptureDrawTask()->GetPriority(), 116);
  EXPECT_EQ(state->GetCaptureTask(), nullptr);
  ASSERT_NE(state->GetSkipWindow(), nullptr);
  EXPECT_EQ(Ctrl()->IsPaused(), 1);
  const float frozenClock = kxLoDemoDemoState::GetCurrent()->clock;

  // "MSG_GAME_No": the sound resumes and the same entry plays on.
  AnswerSkip(false, frozenClock);
  EXPECT_EQ(sound_.calls.front(), "pause");
  EXPECT_TRUE(sound_.Has("resume"));
  EXPECT_FALSE(sound_.Has("stop 1"));
  EXPECT_EQ(Ctrl()->index, 0);
  EXPECT_EQ(Ctrl()->IsPaused(), 0);
  EXPECT_EQ(state->GetSkipWindow(), nullptr);
  EXPECT_EQ(state->GetCaptureDrawTask(), nullptr);
  Frame();
  EXPECT_GT(kxLoDemoDemoState::GetCurrent()->clock, frozenClock);

  // "MSG_GAME_Yes": music and voices stop and entry 2 follows.
  sound_.Clear();
  Frame(kxSceneDemoState::kSkipButton);
  AnswerSkip(true, kxLoDemoDemoState::GetCurrent()->clock);
  EXPECT_TRUE(sound_.Has("stop 1"));
  EXPECT_TRUE(sound_.Has("stop 2"));
  EXPECT_TRUE(sound_.Has("stop 0"));
  ASSERT_GE(RunUntil([&] { return Ctrl()->GetState() == kxDemoCtrl::kExec && Ctrl()->index == 1; }, 200), 0);
  Frame();
  ASSERT_NE(kxLoDemoDemoState::GetCurrent(), nullptr);
  EXPECT_LT(kxLoDemoDemoState::GetCurrent()->clock, 2.0f) << "entry 2 from its start";
}

}  // namespace
