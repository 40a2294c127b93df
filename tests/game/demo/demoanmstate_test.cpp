// The cutscene's animation track over the generated "adv_test" container:
// creation with the keys that follow it, its rows, the lip-sync entries and
// their hand-over, the colour sets' fade, the UI scale and the camera it
// hands to the camera track, through a demo state the demo information
// makes current.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "advscriptbuilder.h"
#include "animation/zokxanm.h"
#include "adventure/system/kxadvmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/camera/kxdemocamerastate.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "demo/chara/kxdemoanmstate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxlodemodemostate.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::kAdvTestDataPath;

// A key of the animation track: its row, start frame and fields.
struct DemoAnmKeySpec {
  int32_t row;
  int32_t frame;
  std::vector<std::pair<const char*, const char*>> texts;
  std::vector<std::pair<const char*, double>> numbers;
  std::vector<std::pair<const char*, zokxVector3>> points;
};

kxDemoScriptKey* MakeDemoAnmKey(const DemoAnmKeySpec& spec) {
  auto* key = ZOKX_NEW kxDemoScriptKey();
  key->row = spec.row;
  key->frame = spec.frame;
  for (const auto& [name, text] : spec.texts) {
    kxDemoKeyField& f = key->fields.emplace_back();
    f.name = name;
    f.type = kxDemoKeyField::kText;
    f.text.assign(text);
  }
  for (const auto& [name, number] : spec.numbers) {
    kxDemoKeyField& f = key->fields.emplace_back();
    f.name = name;
    f.type = kxDemoKeyField::kNumber;
    f.number = number;
  }
  for (const auto& [name, point] : spec.points) {
    kxDemoKeyField& f = key->fields.emplace_back();
    f.name = name;
    f.type = kxDemoKeyField::kPoint;
    f.point = point;
  }
  return key;
}

DemoAnmKeySpec DemoAnmCreateKey(int32_t frame, const char* chunk = "adv_test_body", const char* track = "body") {
  return {kxDemoAnmState::kCreate,
          frame,
          {{"trackName", track}, {"file", kAdvTestDataPath}, {"object", chunk}},
          {},
          {{"vector", zokxVector3(1, 2, 3)}}};
}

DemoAnmKeySpec DemoAnmLipKey(int32_t frame, const char* entry, const char* chunk = "adv_test_body_lip") {
  return {kxDemoAnmState::kLipSync,
          frame,
          {{"object", "body"},
           {"lipFile", kAdvTestDataPath},
           {"lipChunk", chunk},
           {"dataFile", kAdvTestDataPath},
           {"dataChunk", "adv_test_body_lipdata"},
           {"entryName", entry}},
          {},
          {}};
}

class DemoAnmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sys_.Write(kAdvTestDataPath, testsupport::BuildAdvTestDataFile()));
    zokxTgbinDocManager::Get().RequestLoad(kAdvTestDataPath);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kAdvTestDataPath), 2u);
    savedInfo_ = kxGame::Get().owned.demoInfo;
    kxGame::Get().owned.demoInfo = &info_;
    ctrl_ = ZOKX_NEW kxDemoCtrl();
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    info_.ctrl = ctrl_;
    track_ = NewTrack();
  }
  void TearDown() override {
    for (kxDemoAnmState* track : tracks_) zokxDestroy(track);
    tracks_.clear();
    ctrl_->demoState = nullptr;
    zokxDestroy(demo_);
    info_.ctrl = nullptr;
    zokxDestroy(ctrl_);
    kxGame::Get().owned.demoInfo = savedInfo_;
    zokxTgbinDocManager::Get().Release(kAdvTestDataPath);
  }
  kxDemoAnmState* NewTrack() {
    tracks_.push_back(ZOKX_NEW kxDemoAnmState());
    return tracks_.back();
  }
  static void AddKeys(kxDemoAnmState* track, const std::vector<DemoAnmKeySpec>& keys) {
    for (const DemoAnmKeySpec& spec : keys) track->AddKey(MakeDemoAnmKey(spec));
  }
  // One run at `frame`, then the next due key taken as the demo state does.
  static void Run(kxDemoAnmState* track, int32_t frame) {
    track->currentFrame = frame;
    track->RunStates();
    track->AdvanceFinishedKey();
  }
  // A track made at frame 0 (its CREATE key taken and run).
  kxDemoAnmState* Created(std::vector<DemoAnmKeySpec> more = {}) {
    kxDemoAnmState* track = NewTrack();
    std::vector<DemoAnmKeySpec> keys = {DemoAnmCreateKey(0)};
    keys.insert(keys.end(), more.begin(), more.end());
    AddKeys(track, keys);
    track->NextKey();
    // The CREATE run alone: the keys it did not take are still ahead.
    track->currentFrame = 0;
    track->RunStates();
    return track;
  }
  static std::vector<std::string> EntryNames(const kxDemoAnmState& track) {
    std::vector<std::string> names;
    for (const kxDemoAnmEntry* entry : track.entries) names.emplace_back(entry->name.c_str());
    return names;
  }
  static zokxMaterial* Material(const kxDemoAnmState& track, const char* name) {
    zokxClump* clump = track.FindClump("body");
    return clump != nullptr
               ? static_cast<zokxMaterial*>(clump->FindObject(&zokxChunkTypeMaterial, zokxChunkKey::Make(name)))
               : nullptr;
  }

  testsupport::TgbinLoadSystem sys_{1};
  kxDemoInfo info_;
  kxDemoInfo* savedInfo_ = nullptr;
  kxDemoCtrl* ctrl_ = nullptr;
  kxLoDemoDemoState* demo_ = nullptr;
  kxDemoAnmState* track_ = nullptr;
  std::vector<kxDemoAnmState*> tracks_;
};

TEST_F(DemoAnmTest, CreateTakesTheSetPosAndSetDegKeysThatFollowIt) {
  struct Case {
    const char* name;
    std::vector<DemoAnmKeySpec> following;
    zokxVector3 position;
    float turnZ;  // degrees
    int32_t keyIndex;
  } const kCases[] = {
      {"both with a track name",
       {{kxDemoAnmState::kSetPos, 0, {{"trackName", "body"}}, {}, {{"vector", zokxVector3(0, 80, 0)}}},
        {kxDemoAnmState::kSetDeg, 0, {{"trackName", "body"}}, {}, {{"angles", zokxVector3(0, 0, 90)}}}},
       {0, 80, 0},
       90.0f,
       3},
      {"a set-pos key without a track name leaves the set-deg key",
       {{kxDemoAnmState::kSetPos, 0, {}, {}, {{"vector", zokxVector3(0, 80, 0)}}},
        {kxDemoAnmState::kSetDeg, 0, {{"trackName", "body"}}, {}, {{"angles", zokxVector3(0, 0, 90)}}}},
       {0, 80, 0},
       0.0f,
       2},
      {"no set-pos key", {}, {1, 2, 3}, 0.0f, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    kxDemoAnmState* track = Created(c.following);
    ASSERT_NE(track->model, nullptr);
    ASSERT_NE(track->model->player, nullptr) << "the body animation loaded";
    EXPECT_NE(track->companions[0]->player, nullptr) << "the \"_c2\" companion";
    EXPECT_EQ(track->companions[1]->player, nullptr) << "the second companion stays empty";
    EXPECT_EQ(track->nameKey, NameCrc32String("body"));
    EXPECT_EQ(track->GetKeyIndex(), c.keyIndex);
    EXPECT_EQ(track->nextKeyIndex, c.keyIndex);
    EXPECT_EQ(track->model->position.x, c.position.x);
    EXPECT_EQ(track->model->position.y, c.position.y);
    EXPECT_EQ(track->model->position.z, c.position.z);
    const float a = c.turnZ * 0.017453292f;
    EXPECT_NEAR(track->model->rotation.m[0][0], std::cos(a), 1e-5f);
    EXPECT_NEAR(std::fabs(track->model->rotation.m[1][0]), std::fabs(std::sin(a)), 1e-5f);
    EXPECT_EQ(track->speed, 1.0f);
    EXPECT_EQ(track->key.handOver, 0);
  }
}

TEST_F(DemoAnmTest, MovesTexturesAndTheWaitedMotion) {
  // MOVE2 with duration 0 jumps to its target at its start frame.
  kxDemoAnmState* move =
      Created({{kxDemoAnmState::kMove2, 5, {}, {{"duration", 0}}, {{"vector", zokxVector3(10, 20, 30)}}}});
  for (int32_t frame = 1; frame <= 4; ++frame) Run(move, frame);
  EXPECT_EQ(move->model->position.x, 1.0f) << "before its start";
  Run(move, 5);  // takes the key
  Run(move, 5);
  EXPECT_EQ(move->model->position.x, 10.0f);
  EXPECT_EQ(move->model->position.z, 30.0f);
  EXPECT_EQ(move->keyDone, 1);

  // MOVE_EYE_TEX_UV with duration 0 sets every offset of the chosen eyes at
  // its start frame; mode 3 chooses none and only finishes.
  struct EyeCase {
    int32_t mode;
    bool left, right;
  } const kEyes[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
  for (const EyeCase& c : kEyes) {
    SCOPED_TRACE(c.mode);
    kxDemoAnmState* eyes = Created({{kxDemoAnmState::kMoveEyeTexUv,
                                     2,
                                     {{"object", "body"}},
                                     {{"mode", c.mode}, {"duration", 0}},
                                     {{"vector", zokxVector3(0.5f, 0.25f, 0)}}}});
    Run(eyes, 1);
    Run(eyes, 2);
    Run(eyes, 2);
    EXPECT_EQ(eyes->keyDone, 1);
    const zokxMaterial* left = Material(*eyes, "*eye_l*");
    const zokxMaterial* right = Material(*eyes, "*eye_r*");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (int32_t t = 0; t < 4; ++t) {
      EXPECT_EQ(left->values[2 * t], c.left ? 0.5f : 0.0f);
      EXPECT_EQ(left->values[2 * t + 1], c.left ? 0.25f : 0.0f);
      EXPECT_EQ(right->values[2 * t], c.right ? 0.5f : 0.0f);
    }
  }

  // CHANGE_TEX target 1 value 257 on clump "body": pattern 1 on "*body*".
  kxDemoAnmState* tex =
      Created({{kxDemoAnmState::kChangeTex, 1, {{"object", "body"}}, {{"texValue", 257}, {"texTarget", 1}}, {}},
               {kxDemoAnmState::kChangeTex, 2, {{"object", "body"}}, {{"texValue", 7}, {"texTarget", 3}}, {}}});
  Run(tex, 1);
  Run(tex, 1);
  zokxVector<zokxModel*> bodies;
  ASSERT_EQ(tex->FindClump("body")->CollectObjectsByKey(&zokxChunkTypeModel, NameCrc32String("*body*"), &bodies), 1u);
  EXPECT_EQ(bodies.front()->pattern, 1u);
  Run(tex, 2);
  Run(tex, 2);
  ASSERT_EQ(tex->texRequests.size(), 1u) << "target 3 records a request";
  EXPECT_EQ(tex->texRequests.front()->value, 7.0f);
  tex->RequestTexture("body", "*body1", 9.0f);
  ASSERT_EQ(tex->texRequests.size(), 1u) << "the same clump and pattern update the record";
  EXPECT_EQ(tex->texRequests.front()->value, 9.0f);

  // CHANGE_MOTION_WAIT with 3 switches in the fourth run and returns to
  // INIT; an empty wait chunk returns at once.
  struct WaitCase {
    const char* chunk;
    int32_t switchRun;
  } const kWaits[] = {{"adv_test_cam", 4}, {"", 1}};
  for (const WaitCase& c : kWaits) {
    SCOPED_TRACE(c.chunk);
    kxDemoAnmState* wait = Created();
    wait->waitFrames = 3;
    wait->waitFile.assign(kAdvTestDataPath);
    wait->waitChunk.assign(c.chunk);
    wait->RequestState(kxDemoAnmState::kChangeMotionWait);
    const zokxChunkMapEntry* before = wait->model->player->anmRef;
    for (int32_t run = 1; run <= 4; ++run) {
      Run(wait, 1);
      SCOPED_TRACE(run);
      const bool switched = wait->model->player->anmRef != before;
      EXPECT_EQ(switched, c.chunk[0] != '\0' && run >= c.switchRun);
      EXPECT_EQ(wait->GetState(), run <= c.switchRun ? kxDemoAnmState::kChangeMotionWait : kxDemoAnmState::kInit);
    }
    Run(wait, 1);
    EXPECT_EQ(wait->GetState(), kxDemoAnmState::kInit) << "back in INIT after its switch";
  }
}

TEST_F(DemoAnmTest, LipSyncEntriesAndTheirHandOver) {
  kxDemoAnmState* track = Created({DemoAnmLipKey(1, "a"), DemoAnmLipKey(1, "a", "adv_test_body"), DemoAnmLipKey(1, "b"),
                                   DemoAnmLipKey(1, "c"), DemoAnmLipKey(1, "ghost", "none")});
  for (int32_t i = 0; i < 12; ++i) Run(track, 1);
  ASSERT_EQ(EntryNames(*track), (std::vector<std::string>{"a", "b", "c"}))
      << "the second \"a\" plays on the existing entry; a missing chunk makes none";
  EXPECT_EQ(std::string(track->entries[0]->anmChunk.c_str()), "adv_test_body");
  ASSERT_NE(track->entries[0]->player, nullptr);
  EXPECT_EQ(track->entries[0]->player->attachedOnly, 0u);
  ASSERT_NE(track->entries[1]->data, nullptr);
  EXPECT_NE(track->entries[1]->data->payload, nullptr) << "the data chunk was found";

  // The next track takes the entries it does not have yet, in order, and
  // skips the one the previous track keeps to itself.
  kxDemoAnmState* next = Created({DemoAnmLipKey(1, "c")});
  for (int32_t i = 0; i < 4; ++i) Run(next, 1);
  track->entries[1]->flags[1] = 1;
  next->HandOverFrom(*track);
  next->HandOverFrom(*track);
  EXPECT_EQ(EntryNames(*next), (std::vector<std::string>{"c", "a"}));

  struct ClearCase {
    const char* name;
    std::vector<std::string> left;
  } const kClears[] = {{"nobody", {"a", "b", "c"}}, {"b", {"a", "c"}}};
  for (const ClearCase& c : kClears) {
    track->RemoveLipSync(c.name);
    EXPECT_EQ(EntryNames(*track), c.left) << c.name;
  }
}

TEST_F(DemoAnmTest, ApplyUiScaleScalesForScreensUpTo1280) {
  kxDemoAnmState* track = Created();
  struct Case {
    int32_t mode;
    const char* file;
    float scale;
  } const kCases[] = {{1, "data/adv/x.tgbin", 1.25f}, {1, "data/ui/x.tgbin", 1.0f}, {0, "data/adv/x.tgbin", 1.0f}};
  const bool ownsSystem = zokxSystem::Get() == nullptr;
  zokxSystem* system = ownsSystem ? zokxSystem::Create() : zokxSystem::Get();
  const uint32_t width = system->GetScreenWidth(), height = system->GetScreenHeight();
  system->SetScreenSize(1024, 576);
  system->ApplyScreenSize();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    track->uiScaleMode = c.mode;
    track->ApplyUiScale(c.file);
    EXPECT_EQ(track->model->scale.x, c.scale);
    EXPECT_EQ(track->model->scale.y, c.scale);
    EXPECT_EQ(track->model->scale.z, 1.0f);
  }
  system->SetScreenSize(width, height);
  system->ApplyScreenSize();
  if (ownsSystem) zokxSystem::Destroy();
}

TEST_F(DemoAnmTest, AColourItemFadesOnceTheAnimationPassesItsDelay) {
  // Delay 30 demo frames at 60 frames a second: 1500 animation units.
  auto* set = ZOKX_NEW kxDemoAnmColorSet();
  set->chunk.assign("adv_test_body");
  kxDemoAnmColorItem& item = set->items.emplace_back();
  item.clump.assign("body");
  item.level = 0.0f;
  item.step = 0.1f;
  item.delay = 30;
  item.colour = zokxVector3(1.0f, 0.5f, 0.25f);
  kxDemoAnmState* track = NewTrack();
  track->colorSets.push_back(set);
  AddKeys(track, {DemoAnmCreateKey(0)});
  track->NextKey();
  Run(track, 0);
  ASSERT_EQ(track->colorSet, set) << "selected by the animation's chunk name";
  std::vector<float> drawn;
  for (int32_t run = 1; run <= 60; ++run) {
    Run(track, 0);
    track->RunDraw();
    if (track->model->GetFrame() >= 1500)
      drawn.push_back(item.param.third);
    else
      EXPECT_EQ(item.param.third, 0.0f) << "held at its level before the delay";
  }
  ASSERT_GE(drawn.size(), 12u);
  for (size_t i = 0; i < drawn.size(); ++i)
    EXPECT_NEAR(drawn[i], std::min(1.0f, 0.1f * static_cast<float>(i)), 1e-5f) << "drawn frame " << i;
  EXPECT_EQ(item.param.colour[1], 0.5f);
}

// The cutscene cameras of the adventure manager on screen 0 and a demo
// state with its camera track.
class DemoAnmCameraTest : public DemoAnmTest {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    screens_.Create(1);
    SetGameScreenManager(&screens_);
    kxGame::InstallAdventureCameraMakers();
    kxAdvManager::Create();
    kxAdvManager::GetInstance()->CreateCameras();
    kxDemoRegisterTrackKind(&kxDemoCameraState::GetKind());
    ASSERT_NO_FATAL_FAILURE(DemoAnmTest::SetUp());
    demo_->CreateTracks(0);
  }
  void TearDown() override {
    DemoAnmTest::TearDown();
    kxDemoUnregisterTrackKind(&kxDemoCameraState::GetKind());
    kxAdvManager::Destroy();
    kxAdvManager::SetCameraMakers(nullptr);
    SetGameScreenManager(nullptr);
    if (kxCmnCameraTable* table = screens_.GetCameraTable(0)) {
      table->DeleteAll();
      table->DeleteAllChangers();
    }
    screens_.Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  kxCmnScreenManager screens_;
};

TEST_F(DemoAnmCameraTest, AnAnimationsCameraShowsOnScreenZeroUntilTheCamerasStop) {
  auto* camera = dynamic_cast<kxDemoCameraState*>(demo_->GetSingle(kxLoDemoDemoState::kCamera));
  ASSERT_NE(camera, nullptr);
  kxCmnCameraTable* table = screens_.GetCameraTable(0);
  auto* operatorAnm = IsKindOf<kxDemoCameraAnm>(table->Get(11));
  ASSERT_NE(operatorAnm, nullptr);
  // The body animation has no camera: nothing is bound.
  kxDemoAnmState* body = Created();
  EXPECT_EQ(camera->cameraAnmActive, 0);
  EXPECT_EQ(operatorAnm->GetAnm(), nullptr);
  kxDemoAnmState* first = NewTrack();
  first->Create("cam", kAdvTestDataPath, "adv_test_cam");
  ASSERT_NE(first->model->player->camera, nullptr);
  EXPECT_EQ(camera->cameraAnmActive, 1);
  EXPECT_EQ(operatorAnm->GetAnm(), first->model->player);
  EXPECT_EQ(table->next, 11u) << "screen 0 switches to the animation camera";
  // A second track's camera does not take over while the first one plays.
  kxDemoAnmState* second = NewTrack();
  second->Create("cam2", kAdvTestDataPath, "adv_test_cam");
  EXPECT_EQ(operatorAnm->GetAnm(), first->model->player);
  // The demo state's stop reaches the tracks of its animation list.
  for (kxDemoAnmState* track : {body, first, second}) {
    tracks_.erase(std::find(tracks_.begin(), tracks_.end(), track));
    demo_->AddListTrack(kDemoListAnm, track);
  }
  demo_->StopAnmCameras();
  EXPECT_EQ(camera->cameraAnmActive, 0);
  EXPECT_EQ(operatorAnm->GetAnm(), nullptr);
}

}  // namespace
