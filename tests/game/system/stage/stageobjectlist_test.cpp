#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "kxstagebaseclump.h"
#include "kxstagecollisionbase.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "stagefixture.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/stage/grass/kxgrassclump.h"
#include "system/stage/tree/kxtreeclump.h"
#include "tgbin/zokxtgbindocument.h"
#include "model/zokxchunkmodel.h"
#include "zokxrandom.h"

namespace {

using stagetest::ProbeLog;
using stagetest::StageFixture;
using testsupport::StageContainerDesc;
using testsupport::StagePlacementDesc;
using testsupport::StageRecordDesc;

constexpr const char* kFileA = "data/stage/ta.tgbin";
constexpr const char* kFileB = "data/stage/tb.tgbin";

StagePlacementDesc Placement(const char* file, const char* name, int32_t kind, int32_t option = 1) {
  StagePlacementDesc p;
  p.file = file;
  p.name = name;
  p.kind = kind;
  p.option = option;
  return p;
}

class StageList : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    StageContainerDesc a;
    a.floorName = "ta_floor";
    a.animationName = "ta_anm";
    a.animationEndFrame = 200;  // four frames at 60 frames per second
    a.locators = {{"dmystart_1p", {-150, 0, 10}},  {"dmystart_2p", {150, 0, 10}}, {"dmyenddemo", {1, 2, 3}},
                  {"dmysafe_high00", {0, 500, 0}}, {"dmysafe_low03", {0, 50, 0}}, {"place", {40, 30, 20}}};
    StageContainerDesc b;
    b.locators = {{"dmyenddemo", {9, 9, 9}}, {"dmysafe_high00", {0, -500, 0}}, {"dmy_sf", {4, 4, 4}}};
    LoadFile(kFileA, testsupport::BuildStageContainer(a));
    LoadFile(kFileB, testsupport::BuildStageContainer(b));
  }

  StageRecordDesc Record(std::vector<StagePlacementDesc> placements) const {
    StageRecordDesc r;
    r.key = "STAGE_6_QW";
    r.files = {kFileA, kFileB};
    r.placements = std::move(placements);
    r.colours[2] = 0x336699FFu;
    r.direction[0] = 0.25f;
    return r;
  }
};

TEST_F(StageList, PlacementsBecomeObjectsByKind) {
  StagePlacementDesc placed = Placement(kFileA, "ta_floor", 0, 0);
  placed.coordFile = kFileA;
  placed.coordName = "place";
  SetRecords(
      {Record({placed, Placement(kFileA, "ta_floor", 2), Placement(kFileA, "ta_anm", 1),
               Placement(kFileA, "ta_floor", 4), Placement(kFileA, "ta_floor", 5), Placement(kFileA, "ta_floor", 6),
               Placement(kFileA, "ta_floor", 7), Placement(kFileA, "missing", 0, 0)})});
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  ASSERT_EQ(list.clumps.size(), 6u);  // kinds 0, 2, 4, 5, 6 and the one without clump; kind 7 skipped
  EXPECT_EQ(list.anims.size(), 1u);
  EXPECT_EQ(list.collisions.size(), 2u);  // option 0 builds a collision part
  EXPECT_NE(list.clumps[0]->clump->clump, nullptr);
  zokxVector3 p;
  list.clumps[0]->GetPosition(p);  // placed by the coordinate "place"
  EXPECT_FLOAT_EQ(p.x, 40.0f);
  EXPECT_FLOAT_EQ(p.z, 20.0f);
  list.clumps[1]->GetPosition(p);  // no coordinate: the origin
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_NE(IsKindOf<kxTreeClump>(list.clumps[2]->clump), nullptr);
  auto* grass = IsKindOf<kxGrassClump>(list.clumps[3]->clump);
  auto* dense = IsKindOf<kxGrassClump>(list.clumps[4]->clump);
  ASSERT_NE(grass, nullptr);
  ASSERT_NE(dense, nullptr);
  // The floor's one model sways with its holder's amplitude.
  ASSERT_EQ(grass->GetNodes().size(), 1u);
  ASSERT_EQ(dense->GetNodes().size(), 1u);
  EXPECT_FLOAT_EQ(grass->GetNodes()[0]->amplitude.x, 4.0f);
  EXPECT_FLOAT_EQ(dense->GetNodes()[0]->amplitude.x, 2.0f);
  EXPECT_EQ(list.clumps[5]->clump->clump, nullptr);  // the holder stays, without clump
  EXPECT_EQ(list.FindAnm("ta_anm"), list.anims[0]);
  EXPECT_EQ(list.FindClump("ta_floor"), list.clumps[0]);
  EXPECT_EQ(list.FindClump("nothing"), nullptr);
  list.Ctrl();
  list.Draw();
  list.Clear();
  EXPECT_TRUE(list.clumps.empty());
  EXPECT_TRUE(list.collisions.empty());
  EXPECT_TRUE(list.starts.empty());
}

TEST_F(StageList, LocatorsAreSoughtInEveryFile) {
  SetRecords({Record({})});
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  ASSERT_EQ(list.starts.size(), 2u);
  zokxVector3 p;
  list.starts[1]->GetPosition(p);
  EXPECT_FLOAT_EQ(p.x, 150.0f);
  ASSERT_NE(list.endDemo, nullptr);
  list.endDemo->GetPosition(p);
  EXPECT_FLOAT_EQ(p.x, 1.0f);  // found in both files: the first file's
  ASSERT_NE(list.sf, nullptr);
  ASSERT_EQ(list.highSafe.size(), 2u);  // one per file, in file order
  list.highSafe[1]->GetPosition(p);
  EXPECT_FLOAT_EQ(p.y, -500.0f);
  EXPECT_EQ(list.lowSafe.size(), 1u);
  EXPECT_EQ(kxStageObjectList::FindNearestLocator(zokxVector3(0, -100, 0), list.highSafe), list.highSafe[1]);
  EXPECT_EQ(kxStageObjectList::FindNearestLocator(zokxVector3(0, 0, 0), list.highSafe),
            list.highSafe[0]);  // ties: first
  EXPECT_EQ(kxStageObjectList::FindNearestLocator(zokxVector3(0, 0, 0), {}), nullptr);

  // The manager's start points come from slot 0's locators.
  kxStageObjectManager* manager = kxStageObjectManager::Create();
  manager->SetStage(static_cast<int32_t>(kxStageKeyToId("STAGE_6_QW")), &list);
  zokxVector3 dir;
  manager->GetStartDirection(&dir, 1);
  EXPECT_FLOAT_EQ(dir.x, -1.0f);
  kxStageObjectManager::Destroy();
}

TEST_F(StageList, EnvironmentReachesTheDrawEnvironmentOnlyWhenActive) {
  SetRecords({Record({})});
  kxStageEnvParam before;
  before.ambient3[0] = 0.9f;
  kxGame::GetDrawEnv().SetParamDefaults(before, 1);
  {
    kxStageObjectList inactive;
    inactive.active = 0;
    inactive.Load(Find("STAGE_6_QW"));
    EXPECT_FLOAT_EQ(inactive.env.ambient3[0], 0.2f);  // the list keeps its copy
    EXPECT_FLOAT_EQ(kxGame::GetDrawEnv().GetParamDefaults().ambient3[0], 0.9f);
  }
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  const kxStageEnvParam& applied = kxGame::GetDrawEnv().GetParamDefaults();
  EXPECT_FLOAT_EQ(applied.ambient3[2], 0.6f);
  EXPECT_FLOAT_EQ(applied.lightDirection[0], 0.25f);
  // The groups whose defaults the block holds took them: the light
  // direction is the shadow direction.
  EXPECT_FLOAT_EQ(kxGame::GetDrawEnv().GetShadow(1).direction[0], 0.25f);
}

// Outside the battle scene no gimmick is made; in a factory map, a key
// without a factory makes none and one with a factory makes a gimmick each
// time it is asked.
TEST_F(StageList, GimmicksComeFromTheFactoryOfTheStageKey) {
  static ProbeLog log;
  static kxCharacterManager* characters;
  characters = &characters_;
  struct ProbeFactory : kxCreateStageEffect {
    void Create(zokxVector<kxStageGimmick*>* gimmicks, void*) override {
      const uint32_t id = characters->Create<stagetest::ProbeGimmick>(&log, 0, 0);
      gimmicks->push_back(static_cast<kxStageGimmick*>(characters->Find(id)));
    }
  };
  const kxStageEffectFactoryMap::Row rows[] = {
      {"STAGE_6_QW", [] { return static_cast<kxCreateStageEffect*>(ZOKX_NEW ProbeFactory()); }},
      {"STAGE_6_QW", [] { return static_cast<kxCreateStageEffect*>(ZOKX_NEW ProbeFactory()); }},
      {"STAGE_4_ZEQ", nullptr},
  };
  kxStageEffectFactoryMap factories;
  factories.RegisterRows(rows, 3);
  EXPECT_EQ(factories.GetCount(), 1);
  zokxVector<kxStageGimmick*> gimmicks;
  factories.CreateFor("STAGE_4_ZEQ", &gimmicks, nullptr);
  EXPECT_TRUE(gimmicks.empty());
  kxStageObjectList list;
  factories.CreateFor("STAGE_6_QW", &list.gimmicks, nullptr);
  factories.CreateFor("STAGE_6_QW", &list.gimmicks, nullptr);
  EXPECT_EQ(list.gimmicks.size(), 2u);
  list.OnRoundBegin();
  EXPECT_EQ(log.roundBegins, 2);

  // The game's own table has the factories of the stages whose gimmick
  // class exists (the chandelier, the TelvaDun reel, the heal wall, the
  // frog rain, the horse, the car, the falling objects, the Pivlar gion
  // letters, the QZ creature, Tuvalesk, the GelvaStrinok painting, the
  // OrmaVelt knife thrower, the Tirvask runner, the lightning, the mud,
  // Zovidad's sleep, BrundeKolvars).
  kxStageEffectFactoryMap game;
  game.RegisterAll();
  EXPECT_EQ(game.GetCount(), 17);
  kxGame::Get().owned.stageEffects = &factories;
  SetRecords({Record({})});
  kxStageObjectList outside;
  outside.Load(Find("STAGE_6_QW"));  // no battle scene runs
  EXPECT_TRUE(outside.gimmicks.empty());
  kxGame::Get().owned.stageEffects = nullptr;
}

TEST_F(StageList, HalfRateStepping) {
  struct Case {
    const char* name;
    uint32_t rate;
    const char* anm;
    float speed;
    int32_t halfRate;
  } const cases[] = {
      {"30 frames per second: never", 30, "sd02aeff01", 0.001f, 0},
      {"the named animation at 60", 60, "sd02aeff01", 1.0f, 1},
      {"a normal animation at 60", 60, "ta_anm", 1.0f, 0},
      {"too slow to move in a frame at 60", 60, "ta_anm", 0.01f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SetFrameRate(c.rate);
    StagePlacementDesc p = Placement(kFileA, c.anm, 3);
    p.speed = c.speed;
    SetRecords({Record({p})});
    kxStageObjectList list;
    list.Load(Find("STAGE_6_QW"));
    ASSERT_EQ(list.anims.size(), 1u);
    EXPECT_EQ(list.anims[0]->halfRate, c.halfRate);
  }
}

// Frame positions of a stage animation over `frames` control steps.
std::vector<int32_t> Frames(kxStageObjectList& list, int frames) {
  std::vector<int32_t> out;
  for (int i = 0; i < frames; ++i) {
    list.Ctrl();
    out.push_back(list.anims[0]->anm->GetFrame());
  }
  return out;
}

TEST_F(StageList, ReplayAfterARandomWait) {
  // Equal waits: played once as loaded, never again, and no draw from the
  // generator.
  StagePlacementDesc once = Placement(kFileA, "ta_anm", 1);
  once.playMode = 1, once.waitMin = 3, once.waitMax = 3;
  SetRecords({Record({once})});
  zokxRandomSeed(99);
  const int expectedNext = zokxRandom();
  zokxRandomSeed(99);
  {
    kxStageObjectList list;
    list.Load(Find("STAGE_6_QW"));
    const std::vector<int32_t> frames = Frames(list, 40);
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(frames.back(), 200);  // stays at its end
    EXPECT_EQ(list.anims[0]->playing, 0);
  }
  EXPECT_EQ(zokxRandom(), expectedNext);

  // A replayed animation: waits between 1 and 2 ticks at 30 Hz (2 to 4
  // frames at 60, the longest excluded), plays its four frames, and starts
  // again from frame 0.
  StagePlacementDesc replay = once;
  replay.waitMin = 1, replay.waitMax = 2;
  SetRecords({Record({replay})});
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  EXPECT_EQ(list.anims[0]->waitMin, 2);
  EXPECT_EQ(list.anims[0]->waitMax, 4);
  EXPECT_GE(list.anims[0]->nextWait, 2);
  EXPECT_LE(list.anims[0]->nextWait, 3);
  const std::vector<int32_t> frames = Frames(list, 30);
  int restarts = 0;
  for (size_t i = 1; i < frames.size(); ++i)
    if (frames[i] < frames[i - 1]) ++restarts;
  EXPECT_GE(restarts, 2);
}

// The stage is part of the lockstep simulation: the same seed gives the same
// stage frame by frame.
TEST_F(StageList, SameSeedSameStageFrameByFrame) {
  StagePlacementDesc replay = Placement(kFileA, "ta_anm", 1);
  replay.playMode = 1, replay.waitMin = 1, replay.waitMax = 9;
  SetRecords({Record({replay, Placement(kFileA, "ta_floor", 0, 0)})});
  auto run = [&] {
    zokxRandomSeed(20240611u);
    kxStageObjectList list;
    list.Load(Find("STAGE_6_QW"));
    kxStageObjectManager* manager = kxStageObjectManager::Create();
    manager->SetStage(static_cast<int32_t>(kxStageKeyToId("STAGE_6_QW")), &list);
    std::vector<uint64_t> sums;
    for (int frame = 0; frame < 240; ++frame) {
      manager->Ctrl();
      const kxStageAnm& anm = *list.anims[0];
      zokxVector3 start, centre;
      manager->GetStartPosition(&start, 1);
      manager->GetCenter(&centre);
      uint64_t h = 1469598103934665603ull;
      for (int64_t v : {int64_t{anm.anm->GetFrame()}, int64_t{anm.nextWait}, int64_t{anm.waited}, int64_t{anm.playing},
                        int64_t(start.x * 1000), int64_t(centre.z * 1000)})
        h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
      sums.push_back(h);
    }
    kxStageObjectManager::Destroy();
    return sums;
  };
  const std::vector<uint64_t> first = run();
  const std::vector<uint64_t> second = run();
  EXPECT_EQ(first, second);
}

TEST_F(StageList, CameraFadeTakesFiveFramesEachWay) {
  SetRecords({Record({Placement(kFileA, "ta_floor", 0)})});
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  list.Ctrl();  // places the clump
  zokxClump* clump = list.clumps[0]->clump->clump;
  ASSERT_NE(clump, nullptr);
  zokxVector<zokxChunkObject*> models;
  ASSERT_EQ(clump->CollectObjectsAll(&zokxChunkTypeModel, &models), 1u);
  auto* model = static_cast<zokxModel*>(models[0]);
  const uint8_t opaque = model->drawKind;

  const zokxVector3 far(0, 0, 5000), inside(0, 0, 100);
  kxStageFadeModels(clump, nullptr, 1, far);
  EXPECT_FLOAT_EQ(model->alpha, 1.0f);  // far from the camera: opaque
  EXPECT_EQ(model->drawKind, opaque);
  std::vector<float> alphas;
  for (int i = 0; i < 6; ++i) {
    kxStageFadeModels(clump, nullptr, 1, inside);
    alphas.push_back(model->alpha);
  }
  EXPECT_NEAR(alphas[3], 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(alphas[4], 0.0f);  // empty after five frames
  EXPECT_FLOAT_EQ(alphas[5], 0.0f);
  EXPECT_EQ(model->drawKind, 16);  // translucent while faded
  for (int i = 0; i < 5; ++i) kxStageFadeModels(clump, nullptr, 1, far);
  EXPECT_FLOAT_EQ(model->alpha, 1.0f);  // full again five frames later
  EXPECT_EQ(model->drawKind, opaque);
  // Without fading the model is forced opaque at once.
  kxStageFadeModels(clump, nullptr, 1, inside);
  kxStageFadeModels(clump, nullptr, 0, inside);
  EXPECT_FLOAT_EQ(model->alpha, 1.0f);
}

}  // namespace
