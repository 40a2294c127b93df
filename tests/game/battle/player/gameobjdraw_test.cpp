// The drawable model object: its body load, the animation table from the
// motion files with the common fallback, the lookups of models and
// coordinates, and the animation steps the owner drives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "animation/zokxchunkanm.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionrow.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "kxdebugprintf.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgamesceneeffect.h"
#include "fcurvetextwriter.h"
#include "sceneeffectcurvefile.h"
#include "effects/zokxparticlerootmanager.h"
#include "particlechunkfile.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "zokxsystem.h"
#include "math/zokxcdspringctrl.h"
#include <cfloat>

namespace {

using testsupport::CharacterModelBuilder;
using testsupport::CharacterMotion;
using testsupport::TgbinLoadSystem;

std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}
void Capture(const char* message) { Messages().push_back(message); }

class ModelObject : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.anmIdTable = &ids;
    ids.AddAnimationNames();
    Messages().clear();
    kxSetDebugPrintfSink(&Capture);
    body = Put(tst.BodyPath(), tst.BodyFile());
    ASSERT_NE(body, nullptr);
  }
  void TearDown() override {
    kxSetDebugPrintfSink(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
  }

  zokxTgbinDocument* Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(sys.Write(path, bytes));
    return zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false);
  }
  // A motion table of `count` rows, row id named `name`.
  static std::vector<kxMotionRow> Motions(int32_t count, std::initializer_list<std::pair<int32_t, const char*>> names) {
    std::vector<kxMotionRow> rows(static_cast<size_t>(count));
    for (const auto& [id, name] : names) std::strncpy(rows[static_cast<size_t>(id)].motionName, name, 31);
    return rows;
  }
  static zokxChunkAnm* AnmIn(zokxTgbinDocument* d, const std::string& name) {
    return static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, name.c_str()));
  }
  // Loads the body with the motion table and files.
  void LoadModel(kxGameObjDraw& model, std::vector<kxMotionRow>& motions) {
    ASSERT_TRUE(model.Load(tst.BodyName().c_str(), body, motions.data(), static_cast<int32_t>(motions.size()), &files,
                           7, 0, 0, nullptr));
  }

  TgbinLoadSystem sys;
  kxConstParamTable ids;
  CharacterModelBuilder tst{"1tst01"};
  zokxTgbinDocument* body = nullptr;
  kxCharaFileTable files;
};

TEST_F(ModelObject, LoadBuildsTheBodyClumpWithItsDynamics) {
  std::vector<kxMotionRow> motions = Motions(672, {});
  kxGameObjDraw model;
  LoadModel(model, motions);
  ASSERT_NE(model.clump, nullptr);
  EXPECT_EQ(model.charaId, 7);
  EXPECT_EQ(model.motionCount, 672);
  EXPECT_TRUE(model.HasMotions());
  EXPECT_NE(model.dynamics, nullptr);
  EXPECT_NE(model.clump->spring, nullptr);
  EXPECT_FALSE(model.HasAnm());
  EXPECT_STREQ(model.GetAnmName(), "---");

  kxGameObjDraw missing;
  EXPECT_FALSE(missing.Load("nobod1", body, motions.data(), 672, &files, 7, 0, 0, nullptr));
  EXPECT_EQ(missing.clump, nullptr);
  EXPECT_EQ(missing.FindCoord("head", 0), nullptr);
  missing.PlayAnm(AnmIn(body, "x"), 1.0f, 0, 0, 0, 0, 1, 1, nullptr);  // nothing without a clump
  EXPECT_FALSE(missing.HasAnm());
}

TEST_F(ModelObject, TableTakesTheFirstFileOfTheFirstGroupThatHoldsAName) {
  zokxTgbinDocument* a = Put("data/spc/a.tgbin", tst.MotionFile({{"mot_a", 100}}));
  zokxTgbinDocument* b = Put("data/spc/b.tgbin", tst.MotionFile({{"mot_a", 200}, {"mot_b", 300, false, 0, false}}));
  zokxTgbinDocument* c = Put("data/spc/c.tgbin", tst.MotionFile({{"mot_b", 400}, {"mot_c", 500}}));
  ASSERT_TRUE(sys.Write("data/spc/late.tgbin", tst.MotionFile({{"mot_d", 600}})));  // never loaded
  files.groupCount[0] = 3;
  files.paths[0][0] = "";  // empty paths are skipped
  files.paths[0][1] = "data/spc/a.tgbin";
  files.paths[0][2] = "data/spc/b.tgbin";
  files.groupCount[1] = 2;
  files.paths[1][0] = "data/spc/late.tgbin";
  files.paths[1][1] = "data/spc/c.tgbin";
  std::vector<kxMotionRow> motions =
      Motions(10, {{1, "mot_a"}, {2, "mot_b"}, {3, "mot_c"}, {4, "mot_d"}, {5, "mot_x"}});
  kxGameObjDraw model;
  LoadModel(model, motions);

  struct Row {
    int32_t id;
    zokxChunkAnm* anm;
    zokxChunkAnm* reverse;
    const char* name;
  } rows[] = {
      {1, AnmIn(a, "mot_a"), AnmIn(a, "mot_a-r"), "mot_a"},
      {2, AnmIn(b, "mot_b"), nullptr, "mot_b"},  // group 0 wins; its file has no "-r" twin
      {3, AnmIn(c, "mot_c"), AnmIn(c, "mot_c-r"), "mot_c"},
      {4, nullptr, nullptr, "---"},  // only in a file that is not loaded
      {5, nullptr, nullptr, "---"},  // in no file
      {0, nullptr, nullptr, "---"},  // no motion name
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(model.GetAnm(r.id, 0), r.anm);
    EXPECT_EQ(model.GetAnm(r.id, 1), r.reverse);
    EXPECT_STREQ(model.GetAnmNameById(r.id), r.name);
  }
  EXPECT_NE(AnmIn(c, "mot_b"), nullptr);

  // Outside the table, a negative id or another column: null.
  EXPECT_EQ(model.GetAnmTableCount(), 10);
  for (auto [id, column] : {std::pair{10, 0}, {672, 0}, {-1, 0}, {1, 2}, {1, -1}}) {
    EXPECT_EQ(model.GetAnm(id, column), nullptr) << id << "," << column;
  }
  EXPECT_STREQ(model.GetAnmNameById(672), "---");
  EXPECT_STREQ(model.GetAnmNameById(-1), "---");
}

TEST_F(ModelObject, CommonTableFillsMissingRowsFromTheCharactersOwnAnimations) {
  zokxTgbinDocument* m = Put("data/spc/m.tgbin", tst.MotionFile({{"own_nut", 300}, {"own_s_nut", 400}}));
  files.groupCount[2] = 1;
  files.paths[2][0] = "data/spc/m.tgbin";
  // Ids 41 "BAS_NUT" and 51 "BAS_S_NUT" are the character's own.
  std::vector<kxMotionRow> motions = Motions(100, {{41, "own_nut"}, {51, "own_s_nut"}});
  std::vector<kxMotionRow> common = Motions(100, {{50, "BAS_NUT"},
                                                  {41, "BAS_S_NUT"},     // row 41 has its own
                                                  {60, "SNAILS_NUT"},    // id 662: outside this table
                                                  {61, "NO_SUCH_NAME"},  // id 0: skipped silently
                                                  {62, "dummy"},
                                                  {63, "empty"},
                                                  {64, "<code>_nut"}});
  kxGameObjDraw model;
  LoadModel(model, motions);

  // A common table of another size changes nothing.
  std::vector<kxMotionRow> shorter(common.begin(), common.end() - 1);
  EXPECT_EQ(model.BuildAnmTable(shorter.data(), 99, motions.data(), 100, &files), 0);
  EXPECT_EQ(model.GetAnm(50, 0), nullptr);
  EXPECT_EQ(motions[50].alternate, 0u);
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(model.BuildAnmTable(common.data(), 100, motions.data(), 100, &files), 1);
  EXPECT_EQ(model.GetAnm(50, 0), AnmIn(m, "own_nut"));
  EXPECT_EQ(model.GetAnm(50, 1), AnmIn(m, "own_nut-r"));
  EXPECT_EQ(motions[50].alternate, 1u);
  EXPECT_EQ(model.GetAnm(41, 0), AnmIn(m, "own_nut")) << "a filled row keeps its animation";
  EXPECT_EQ(motions[41].alternate, 0u);
  for (int32_t id : {60, 61, 62, 63, 64}) {
    EXPECT_EQ(model.GetAnm(id, 0), nullptr) << id;
    EXPECT_EQ(motions[static_cast<size_t>(id)].alternate, 0u) << id;
  }
  ASSERT_EQ(Messages().size(), 1u) << "only the id outside the table is reported";
  EXPECT_NE(Messages()[0].find("PL_ANM_SNAILS_NUT"), std::string::npos);
  EXPECT_NE(Messages()[0].find("モーション名が不正です"), std::string::npos);

  // No common table: nothing to do.
  EXPECT_EQ(model.BuildAnmTable(nullptr, 100, motions.data(), 100, &files), 1);
  EXPECT_EQ(model.BuildAnmTable(common.data(), 0, motions.data(), 100, &files), 1);
}

TEST_F(ModelObject, CoordinatesAndModelsByName) {
  std::vector<kxMotionRow> motions = Motions(1, {});
  kxGameObjDraw model;
  LoadModel(model, motions);
  const zokxClump* clump = model.clump;
  auto coordNamed = [&](const std::string& name) -> zokxTransformNode* {
    for (uint32_t k = 0; k < clump->coordCount; ++k)
      if (clump->coordNodes[k]->entry->GetName() == name) return clump->coordNodes[k];
    return nullptr;
  };
  // Without an animation, the body clump's own coordinates.
  struct Case {
    const char* name;
    std::string expected;  // empty: none
  } cases[] = {
      {"t0", "1tst01t0"}, {"head", "1tst01t0 head"}, {"l foot", "1tst01t0 l foot"}, {"kao", ""}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model.FindCoord(c.name, 0), c.expected.empty() ? nullptr : coordNamed(c.expected));
  }
  EXPECT_EQ(model.FindCoord(nullptr, 0), nullptr);

  zokxVector3 at(9, 9, 9);
  model.UpdateMatrices();
  model.clump->UpdateMatrices();
  EXPECT_EQ(model.GetCoordPosition(at, "neck"), 1);
  EXPECT_FLOAT_EQ(at.z, 140.0f);  // spine 100 up, neck 40 above it
  EXPECT_EQ(model.GetCoordPosition(at, "tail"), 0);
  EXPECT_EQ(at.z, 0.0f);

  ASSERT_NE(model.FindModel("_head", 0), nullptr);
  EXPECT_STREQ(model.FindModel("_head", 0)->entry->GetName(), "1tst01_head");
  EXPECT_EQ(model.FindModel("1tst01_body", 1), model.FindModel("body", 0));
  EXPECT_EQ(model.FindModel("_tail", 0), nullptr);
  EXPECT_EQ(model.FindModel("", 0), nullptr);
  EXPECT_EQ(model.GetModelPosition(at, "_head", 0), 1);
  EXPECT_FLOAT_EQ(at.z, 160.0f);

  model.HideModel("_head");
  EXPECT_TRUE(model.FindModel("_head", 0)->IsHidden());
  EXPECT_FALSE(model.FindModel("_body", 0)->IsHidden());
  model.ShowModel("_head");
  EXPECT_FALSE(model.FindModel("_head", 0)->IsHidden());
}

TEST_F(ModelObject, CommonClumpCoordinatesMatchAfterTheirPrefix) {
  CharacterModelBuilder cmn("1cmn01");
  ASSERT_NE(Put(cmn.BodyPath(), cmn.BodyFile(false)), nullptr);
  zokxTgbinDocument* m = Put("data/spc/cmnmot.tgbin", cmn.MotionFile({{"cmn_nut", 300}}));
  files.groupCount[0] = 1;
  files.paths[0][0] = "data/spc/cmnmot.tgbin";
  std::vector<kxMotionRow> motions = Motions(1, {});
  kxGameObjDraw model;
  LoadModel(model, motions);
  model.PlayAnm(AnmIn(m, "cmn_nut"), 1.0f, 0, 0, 0, 1, 0, 1, nullptr);
  ASSERT_TRUE(model.HasAnm());
  zokxTransformNode* head = model.FindCoord("head", 0);
  ASSERT_NE(head, nullptr);
  EXPECT_STREQ(head->entry->GetName(), "1cmn01t0 head");
  EXPECT_EQ(model.FindCoord("chin", 0), nullptr);
}

// A body with motions loaded from one motion file, played by the owner's
// steps at a frame rate of the engine.
class ModelAnimation : public ModelObject {
 protected:
  void SetUp() override {
    ModelObject::SetUp();
    system_ = zokxSystem::Create();
    system_->SetFrameRate(60);
    motionDoc = Put(
        "data/spc/1tst01mot.tgbin",
        tst.MotionFile({{"stand", 3000}, {"face1", 100}, {"face2", 1000}, {"lit", 3000, false, 0, true, false, true}}));
    ASSERT_NE(motionDoc, nullptr);
    files.groupCount[0] = 1;
    files.paths[0][0] = "data/spc/1tst01mot.tgbin";
    motions = Motions(672, {{2, "stand"}, {3, "face1"}, {4, "face2"}});
    LoadModel(model, motions);
  }
  void TearDown() override {
    zokxSystem::Destroy();
    ModelObject::TearDown();
  }
  void Play(const char* name, int32_t noFace = 1) {
    model.PlayAnm(AnmIn(motionDoc, name), 1.0f, 0, 0, 0, noFace, 2, 1, nullptr);
  }

  zokxSystem* system_ = nullptr;
  zokxTgbinDocument* motionDoc = nullptr;
  std::vector<kxMotionRow> motions;
  kxGameObjDraw model;
};

TEST_F(ModelAnimation, TheSceneEffectFollowsTheMainPlayersTimeAndGoesWithTheModel) {
  testsupport::FcurveTextWriter glare("FCURVE_TYPE_GLARE");
  glare.records = {"0,0.1,0.2,0.3", "30,0.1,0.2,3.3"};
  ASSERT_NE(Put("data/spc/1tst01fx.tgbin", testsupport::SceneEffectCurveFile("1tst01_fx", {{"_glare", glare.Write()}})),
            nullptr);
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ResetGlare(0);
  const kxGlareParams reset = env.GetGlare(0);
  EXPECT_EQ(model.LoadSceneEffect("data/spc/1tst01fx.tgbin", "1tst01_missing"), 0) << "no curve of that name";
  EXPECT_EQ(model.sceneEffect, nullptr);
  ASSERT_EQ(model.LoadSceneEffect("data/spc/1tst01fx.tgbin", "1tst01_fx"), 1);
  EXPECT_EQ(model.LoadSceneEffect("data/spc/1tst01fx.tgbin", "1tst01_fx"), 0) << "only when there is none";
  model.Evaluate();  // no animation bound: not applied
  EXPECT_EQ(env.GetGlare(0).c, reset.c);
  Play("stand");
  model.Step(1500);  // half a second: curve frame 15
  model.Evaluate();
  EXPECT_FLOAT_EQ(env.GetGlare(0).c, 1.8f);
  model.ReleaseSceneEffect();
  EXPECT_EQ(model.sceneEffect, nullptr);
  EXPECT_EQ(env.GetGlare(0).c, reset.c) << "released: the glare group reset";
  zokxTgbinDocManager::Get().Release("data/spc/1tst01fx.tgbin");
}

TEST_F(ModelAnimation, PlayBindsTheBodyAndShowsItsMotion) {
  Play("stand");
  ASSERT_TRUE(model.HasAnm());
  EXPECT_STREQ(model.GetAnmName(), "stand");
  EXPECT_EQ(model.GetEndTime(), 3000);
  EXPECT_EQ(model.GetEndFrame(), 60);
  EXPECT_EQ(model.transitionTimer, 100.0f) << "blend 0 plus one duel frame";
  EXPECT_EQ(model.stepsSinceAnm, 0);
  zokxVector<zokxClump*> clumps;
  ASSERT_EQ(model.GetMainPlayer().FindClumps(nullptr, &clumps, true), 1u);
  EXPECT_EQ(clumps[0], model.clump) << "the body clump is the player's target";
  model.Evaluate();
  EXPECT_FLOAT_EQ(model.transitionTimer, 50.0f);
  EXPECT_EQ(model.FindCoord("spine1", 0)->value, 1.0f);
}

// The draw kind reaches every model of the clump of that exact name, before
// and after the body is bound to an animation, and no other clump.
TEST_F(ModelAnimation, TheDrawKindOfANamedClumpReachesEachOfItsModelsOnce) {
  auto kinds = [&] {
    std::vector<int32_t> out;
    model.clump->ForEachModel([&](zokxModel* m) { out.push_back(m->drawKind); });
    return out;
  };
  const std::vector<int32_t> before = kinds();
  ASSERT_FALSE(before.empty());
  struct Case {
    const char* name;
    bool playing;
    bool matches;
  } cases[] = {
      {"1tst01bod1_f", false, false}, {"1tst01bod", false, false}, {"", false, false},
      {"1tst01bod1", false, true},    {"1tst01bod1", true, true},
  };
  uint8_t kind = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.playing ? " playing" : ""));
    if (c.playing) Play("stand");
    const int32_t n = model.SetClumpDrawKind(c.name, kind);
    EXPECT_EQ(n, c.matches ? static_cast<int32_t>(before.size()) : 0);
    const std::vector<int32_t> now = kinds();
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], c.matches ? kind : before[i]);
    if (c.matches) ++kind;
  }
}

TEST_F(ModelAnimation, AFaceOfExactlyOneDuelFrameStandsStill) {
  Play("stand");
  struct Case {
    const char* face;
    int32_t expected;
  } cases[] = {{"face1", 0}, {"face2", 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    model.PlayFaceAnm(AnmIn(motionDoc, c.face), 0, 0);
    EXPECT_STREQ(model.GetFaceAnmName(), c.face);
    model.Step(50);
    EXPECT_EQ(model.GetFacePlayer().frame, c.expected);
  }
  EXPECT_EQ(model.GetTime(), 100);
}

TEST_F(ModelAnimation, FrameSplitWithholdsOneStepAtSixtyFramesOnly) {
  Play("stand");
  model.ArmFrameSplit();
  EXPECT_EQ(model.Step(50), 0);
  EXPECT_EQ(model.GetTime(), 0);
  EXPECT_EQ(model.deferredFrames, 50);
  model.Step(70);
  EXPECT_EQ(model.GetTime(), 120) << "the withheld step joins the next";
  EXPECT_EQ(model.deferredFrames, 0);
  EXPECT_EQ(model.prevTime, 0);
  EXPECT_EQ(model.stepsSinceAnm, 2);

  system_->SetFrameRate(30);
  model.ArmFrameSplit();
  model.Step(100);
  EXPECT_EQ(model.GetTime(), 220) << "at 30 frames a second nothing is withheld";
}

TEST_F(ModelAnimation, LoopsRestartAtTheLoopStartAsOftenAsAsked) {
  Play("stand");
  model.SetLoopFrames(30, 0, 0);  // start at half a second
  EXPECT_EQ(model.loopStart, 1500);
  EXPECT_EQ(model.GetLoopStartFrame(), 30);
  model.loopForever = 1;
  for (int round = 0; round < 3; ++round) {
    model.Step(3000);
    EXPECT_TRUE(model.IsAnmEnd());
    model.Evaluate();
    EXPECT_EQ(model.GetTime(), 1500) << round;
  }

  model.loopForever = 0;
  model.loopCount = 2;
  std::vector<int32_t> times;
  for (int round = 0; round < 4; ++round) {
    model.Step(3000);
    model.Evaluate();
    times.push_back(model.GetTime());
  }
  EXPECT_EQ(times, (std::vector<int32_t>{1500, 1500, 3000, 3000}));
  EXPECT_LT(model.loopCount, 0);
  EXPECT_FALSE(model.IsLoopPending());

  // A loop end inside the animation ends the loop there.
  model.SetLoopFrames(0, 12, 1);
  EXPECT_EQ(model.GetTime(), 0);
  model.loopForever = 1;
  model.Step(700);
  EXPECT_TRUE(model.IsAnmEnd());
  model.Evaluate();
  EXPECT_EQ(model.GetTime(), 0);
}

TEST_F(ModelAnimation, ModelIntForwardsOnlyAChangeOfItsTruth) {
  Play("stand");
  struct Case {
    int32_t value;
    int32_t forwarded;  // what the player holds afterwards
  } cases[] = {{1, 1}, {2, 1}, {0, 0}, {0, 0}, {5, 5}};
  for (const Case& c : cases) {
    model.SetModelInt(c.value, 0);
    EXPECT_EQ(model.GetMainPlayer().modelInt, c.forwarded) << c.value;
    EXPECT_EQ(model.modelInt, c.forwarded) << c.value;
  }
}

TEST_F(ModelAnimation, LightsJoinTheDrawEnvironmentOnceAndHideShowActOnlyOnAChange) {
  const cmnLightManager& lights = kxGame::GetDrawEnv().GetLightManager();
  Play("lit");
  ASSERT_EQ(model.GetMainPlayer().GetLightCount(), 1u);
  EXPECT_EQ(lights.GetAmbientList().size(), 1u);
  Play("lit");  // the same light is taken out and put back, never twice
  EXPECT_EQ(lights.GetAmbientList().size(), 1u);

  // A running particle root to pause and hide.
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  testsupport::ParticlePayload oneEmitter;
  oneEmitter.emitters.emplace_back();
  testsupport::ParticleChunkFile particles(oneEmitter);
  ASSERT_NE(particles.chunk, nullptr);
  model.GetMainPlayer().particleHandle = roots->CreateRoot(particles.chunk, nullptr, nullptr);
  const int32_t root = model.GetMainPlayer().particleHandle;
  ASSERT_NE(roots->FindRoot(root), nullptr);
  const zokxParticleEmitter* emitter = roots->FindRoot(root)->GetEmitter(0);
  ASSERT_NE(emitter, nullptr);

  struct Step {
    const char* what;
    bool hide;
    int32_t visible;
    size_t lights;
    uint8_t paused;
  } steps[] = {
      {"hide", true, 0, 0, 1},
      {"hide again", true, 0, 0, 1},
      {"show", false, 1, 1, 0},
      {"show again", false, 1, 1, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.hide) {
      model.Hide();
    } else {
      model.Show();
    }
    EXPECT_EQ(model.visible, s.visible);
    EXPECT_EQ(lights.GetAmbientList().size(), s.lights);
    EXPECT_EQ(emitter->paused, s.paused);
    EXPECT_EQ(emitter->hidden, s.paused);
  }
  // Between Hide and Show the owner may pause the root itself; Show on a
  // visible model leaves that alone.
  model.PauseParticles();
  model.Show();
  EXPECT_EQ(emitter->paused, 1);
  roots->KillRoot(root);
  roots->RemoveAll();
}

TEST_F(ModelAnimation, DynamicsStepOncePerFrameAndTheWarmUpLeavesNoFloor) {
  Play("stand");
  model.Evaluate();
  zokxSpringCtrl* spring = model.clump->spring;
  ASSERT_NE(spring, nullptr);
  model.StepDynamics();
  EXPECT_GT(spring->timeFactor, 0.0f);
  spring->timeFactor = 0.0f;
  model.StepDynamics();  // once a frame only
  EXPECT_EQ(spring->timeFactor, 0.0f);
  model.Draw();  // a new frame
  model.StepDynamics();
  EXPECT_GT(spring->timeFactor, 0.0f);

  model.WarmUpDynamics(5, -50.0f);
  EXPECT_EQ(zokxSpringCtrl::Settings().floorHeight, -FLT_MAX);
  EXPECT_EQ(model.dynamicsStepsThisFrame, 1);
}

TEST_F(ModelAnimation, OwnLightReplacesTheEnvironmentsDirectionOnlyWhileDrawing) {
  Play("stand");
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetLightOverride(0, zokxVector3(1, 2, 3));
  const zokxVector3 own(0, 0, -1);
  model.SetOwnLight(&own);
  model.SetOwnLight(nullptr);
  EXPECT_EQ(model.ownLight.z, -1.0f);
  model.ownLightEnabled = 1;
  model.Draw();
  int32_t on = 9;
  zokxVector3 direction;
  env.GetLightOverride(on, direction);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(direction.x, 1.0f);
  EXPECT_EQ(direction.z, 3.0f);
}

TEST_F(ModelAnimation, PlayStartsTheFaceRowOfTheAnimationUnlessAskedNotTo) {
  struct Case {
    const char* what;
    int32_t noFace, allowFace, id;
    int32_t faceEnabled;
    const char* faceName;
  } cases[] = {
      {"face row of id 3", 0, 1, 3, 1, "face1"},      {"no face", 1, 1, 3, 0, "---"},
      {"face not allowed", 0, 0, 3, 0, "---"},        {"id 1 has no face", 0, 1, 1, 1, "---"},
      {"a row without animation", 0, 1, 9, 1, "---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxGameObjDraw fresh;
    LoadModel(fresh, motions);
    fresh.PlayAnm(AnmIn(motionDoc, "stand"), 0.5f, 0, 0, 0, c.noFace, c.id, c.allowFace, nullptr);
    EXPECT_EQ(fresh.faceEnabled, c.faceEnabled);
    EXPECT_EQ(fresh.faceLoop, 1);
    EXPECT_STREQ(fresh.GetFaceAnmName(), c.faceName);
    EXPECT_EQ(fresh.GetSpeed(), 0.5f);
    if (fresh.GetFacePlayer().IsBound()) {
      EXPECT_EQ(fresh.GetFacePlayer().speed, 0.5f);
    }
  }
  // Without the automatic face nothing of the face changes.
  model.autoFace = 0;
  model.faceEnabled = 0;
  model.PlayAnm(AnmIn(motionDoc, "stand"), 1.0f, 0, 0, 0, 0, 3, 1, nullptr);
  EXPECT_EQ(model.faceEnabled, 0);
  EXPECT_STREQ(model.GetFaceAnmName(), "---");
}

TEST_F(ModelObject, MainPlayerBindsTheFaceFileWhenAskedAndLoadedElseTheBody) {
  std::vector<kxMotionRow> motions = Motions(1, {});
  struct Case {
    const char* what;
    int32_t useFaceFile;
    bool faceLoaded;
    const char* suffix;  // null: none
  } cases[] = {
      {"face file asked, not loaded yet", 1, false, nullptr},
      {"face file asked and loaded", 1, true, "_f"},
      {"face file not asked", 0, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.faceLoaded && zokxTgbinDocManager::Get().GetDocument(tst.FacePath().c_str()) == nullptr) {
      ASSERT_NE(Put(tst.FacePath(), tst.FaceFile()), nullptr);
    }
    kxGameObjDraw model;
    ASSERT_TRUE(model.Load(tst.BodyName().c_str(), body, motions.data(), 1, &files, 7, 0, c.useFaceFile, "1tst01"));
    EXPECT_TRUE(model.GetMainPlayer().IsReady());
    const char* suffix = model.GetMainPlayer().GetNameSuffix();
    if (c.suffix == nullptr) {
      EXPECT_EQ(suffix, nullptr);
    } else {
      EXPECT_STREQ(suffix, c.suffix);
    }
    EXPECT_EQ(model.GetFacePlayer().GetTarget(), &model.GetMainPlayer());
    model.SetMirrorMode(1);
    EXPECT_EQ(model.GetFlip(), 1);
  }
}

}  // namespace
