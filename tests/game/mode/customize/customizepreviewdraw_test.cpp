// The preview draw object over recording models: which models draw, where
// the partner stands, which camera is used and which nodes are hidden.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "cmn/kxcameraoperatoranm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "mode/customize/kxcustomizesoundeffecteditor.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "stagebuilder.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"

namespace {

struct Recorder {
  std::vector<std::string> calls;
};

class RecordingModel : public kxCustomizePreviewModel {
 public:
  RecordingModel(Recorder* log, int32_t chara, const char* name) : log_(log), name_(name) { charaId = chara; }
  bool IsReady() const override { return true; }
  bool HasAnimation(int32_t) const override { return true; }
  void PlayAnimation(int32_t id) override { Log("play " + std::to_string(id)); }
  void Rewind() override {}
  bool IsAnimationDone() const override { return false; }
  void Step(int32_t units) override { Log("step " + std::to_string(units)); }
  bool HasCameraAnimation() const override { return camera; }
  zokxAnm* GetCameraAnimation() override { return camera ? &player : nullptr; }
  void SetHold(bool) override {}
  void SetTransform(const zokxMatrix44& m) override { transform = m; }
  void HideNode(const char* node) override { Log(std::string("hide ") + node); }
  void ShowNode(const char* node) override { Log(std::string("show ") + node); }
  void HideSub() override { Log("hide sub"); }
  void ShowSub() override { Log("show sub"); }
  void ReleaseParticles() override { Log("release particles"); }
  void SetClumpModelOption(const char* clump, uint8_t v) override {
    Log(std::string("option ") + clump + " " + std::to_string(v));
  }
  void Draw() override { Log("draw"); }

  bool camera = false;
  zokxAnm player;
  zokxMatrix44 transform;

 private:
  void Log(const std::string& what) { log_->calls.push_back(name_ + " " + what); }
  Recorder* log_;
  std::string name_;
};

kxCustomizeCommand Command(int32_t code, int32_t frame, int32_t p0, int32_t p1, int32_t p2, float value) {
  kxCustomizeCommand c;
  c.code = code;
  c.frame = frame;
  c.params[0] = p0;
  c.params[1] = p1;
  c.params[2] = p2;
  c.value = value;
  return c;
}

int32_t Count(const Recorder& log, const std::string& call) {
  int32_t n = 0;
  for (const std::string& c : log.calls) n += c == call ? 1 : 0;
  return n;
}

TEST(CustomizePreviewDraw, SomeCharactersNeverAnimateOrDrawTheirPartner) {
  for (int32_t chara : {84, 96, 10}) {
    SCOPED_TRACE(chara);
    Recorder log;
    kxCustomizePreviewDrawObj draw;
    draw.Init();
    draw.SetModels(new RecordingModel(&log, chara, "main"), new RecordingModel(&log, 85, "partner"));
    draw.SetPaused(0);
    draw.Ctrl(30, true, 546);
    draw.Draw();
    const bool partner = chara == 10;
    EXPECT_EQ(draw.IsPartnerActive(), partner);
    EXPECT_EQ(Count(log, "main step 100"), 1) << "3000 / 30 units a frame";
    EXPECT_EQ(Count(log, "partner step 100"), partner ? 1 : 0);
    EXPECT_EQ(Count(log, "partner draw"), partner ? 1 : 0);
    EXPECT_EQ(Count(log, "main draw"), 1);
  }
}

TEST(CustomizePreviewDraw, PausedOrHiddenModelsNeitherStepNorDraw) {
  Recorder log;
  kxCustomizePreviewDrawObj draw;
  draw.Init();
  draw.SetModels(new RecordingModel(&log, 10, "main"), nullptr);
  draw.Ctrl(60, false, 585);  // paused after construction
  draw.SetModelsShown(0);
  draw.Draw();
  EXPECT_EQ(Count(log, "main step 50"), 0);
  EXPECT_EQ(Count(log, "main draw"), 0);
  draw.TogglePause();
  draw.Ctrl(60, false, 585);
  EXPECT_EQ(Count(log, "main step 50"), 1);
}

TEST(CustomizePreviewDraw, TheLastPartnerCommandPlacesThePartner) {
  struct Case {
    const char* name;
    std::vector<kxCustomizeCommand> commands;
    float offset[3];
    float scale;
  };
  const Case cases[] = {
      {"none keeps the origin at scale 1", {}, {0, 0, 0}, 1.0f},
      {"a negative scale gives 1.1", {Command(156, 0, 30, 40, 5, -1.0f)}, {40, -30, 5}, 1.1f},
      {"the last enabled command wins",
       {Command(156, 0, 1, 2, 3, 0.5f), Command(156, 4, 10, 20, 30, 2.0f), Command(156, -1, 7, 7, 7, 9.0f)},
       {20, -10, 30},
       2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder log;
    kxCustomizePreviewDrawObj draw;
    RecordingModel* partner = new RecordingModel(&log, 94, "partner");
    draw.SetModels(new RecordingModel(&log, 93, "main"), partner);
    kxCustomizeCommandRecord record;
    record.commands = c.commands;
    draw.ReadPartnerPlacement(&record);
    draw.PlacePartner();
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(draw.GetPartnerOffset()[i], c.offset[i]) << i;
    EXPECT_FLOAT_EQ(draw.GetPartnerScale(), c.scale);
    EXPECT_FLOAT_EQ(partner->transform.m[0][0], c.scale);
    EXPECT_FLOAT_EQ(partner->transform.GetTranslation().x, c.offset[0]) << "translated after the scale";
    EXPECT_FLOAT_EQ(partner->transform.GetTranslation().y, c.offset[1]);
  }
}

TEST(CustomizePreviewDraw, TheAnimatedCameraOnlyWhileTheMoveCarriesOne) {
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  kxCmnScreenManager screens;
  screens.Create(1);
  SetGameScreenManager(&screens);
  kxCmnCameraTable* table = screens.GetCameraTable(0);
  {
    Recorder log;
    kxCustomizePreviewDrawObj draw;
    draw.Init();
    EXPECT_FLOAT_EQ(draw.GetEye()[1], -530.0f);
    EXPECT_FLOAT_EQ(draw.GetTarget()[2], 80.0f);
    EXPECT_FLOAT_EQ(draw.GetFieldOfView(), 45.0f);
    ASSERT_NE(draw.GetAnimatedCamera(), nullptr);
    EXPECT_EQ(table->Get(kxCustomizePreviewDrawObj::kAnimatedCameraSlot), draw.GetAnimatedCamera());
    EXPECT_NE(table->Get(kxCustomizePreviewDrawObj::kCameraSlot), nullptr);
    RecordingModel* main = new RecordingModel(&log, 10, "main");
    draw.SetModels(main, nullptr);
    // Each step: whether the move carries a camera, then the slot the table
    // is headed for and what the animated camera follows.
    const struct {
      bool camera;
      uint32_t slot;
      bool follows;
    } steps[] = {{false, 8, false}, {true, 9, true}, {true, 9, true}, {false, 8, false}, {true, 9, true}};
    for (size_t i = 0; i < std::size(steps); ++i) {
      main->camera = steps[i].camera;
      draw.Ctrl(30, true, 546);
      table->Update();
      EXPECT_EQ(draw.GetCameraSlot(), steps[i].slot) << i;
      EXPECT_EQ(table->current, steps[i].slot) << i;
      EXPECT_EQ(draw.GetAnimatedCamera()->GetAnm(), steps[i].follows ? &main->player : nullptr) << i;
    }
  }
  EXPECT_EQ(table->Get(kxCustomizePreviewDrawObj::kAnimatedCameraSlot), nullptr) << "gone with the draw object";
  EXPECT_EQ(table->Get(kxCustomizePreviewDrawObj::kCameraSlot), nullptr);
  SetGameScreenManager(nullptr);
  table->DeleteAll();
  table->DeleteAllChangers();
  screens.Destroy();
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
}

TEST(CustomizePreviewDraw, CharactersHideAndShowTheirNodesByMove) {
  struct Case {
    const char* name;
    int32_t chara;
    bool taunt;
    int32_t first;
    std::vector<std::string> seen, notSeen;
  };
  const Case cases[] = {
      {"23 hides its seals in a taunt",
       23,
       true,
       546,
       {"main hide 6vuj01t0 l arm seal01", "main hide 6vuj01t0 r arm seal01", "main hide 6vuj01t0 l leg seal01",
        "main hide 6vuj01t0 r leg seal01"},
       {}},
      {"23 keeps them in a victory pose", 23, false, 585, {}, {"main hide 6vuj01t0 l arm seal01"}},
      {"81's victory row", 81, false, 585, {"main hide 4quv01t0 gray hair"}, {"main hide 4quv01t0 hair stand"}},
      {"93 hides its partner in a taunt", 93, true, 546, {"main hide sub"}, {"main show sub"}},
      {"93 shows it in a victory pose", 93, false, 585, {"main show sub"}, {"main hide sub"}},
      {"43's victory 586 swaps its body",
       43,
       false,
       586,
       {"main hide 6wek01t0 body", "main show 6wek01t0 face", "main option 6wek01bod1 10",
        "main option 6wek01bod1_f 10"},
       {}},
      {"43's other victory only sets the option",
       43,
       false,
       585,
       {"main option 6wek01bod1 10"},
       {"main hide 6wek01t0 body"}},
      {"22 lets go of its particles in a taunt", 22, true, 546, {"main release particles"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder log;
    kxCustomizePreviewDrawObj draw;
    draw.Init();
    draw.SetModels(new RecordingModel(&log, c.chara, "main"), nullptr);
    draw.Ctrl(30, c.taunt, c.first);
    for (const std::string& call : c.seen) EXPECT_EQ(Count(log, call), 1) << call;
    for (const std::string& call : c.notSeen) EXPECT_EQ(Count(log, call), 0) << call;
  }
}

TEST(CustomizePreviewDraw, OneDrawObjectAtATime) {
  EXPECT_EQ(kxCustomizePreviewDrawObj::Get(), nullptr);
  {
    kxCustomizePreviewDrawObj draw;
    EXPECT_EQ(kxCustomizePreviewDrawObj::Get(), &draw);
  }
  EXPECT_EQ(kxCustomizePreviewDrawObj::Get(), nullptr);
}

}  // namespace

TEST(CustomizePreviewDraw, TheLightSetComesFromTheLightingStageAndIsHandedOverEveryFrame) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  kxStageInfoManager* savedInfos = kxGame::Get().owned.stageInfoManager;
  const kxScreenParamDefaults before = env.GetParamDefaults();
  testsupport::StageRecordDesc lit, other;
  lit.key = "STAGE_5_TEBU";
  ASSERT_EQ(kxStageKeyToId(lit.key.c_str()), kxCustomizePreviewDrawObj::kStageLightKey);
  lit.files = {"data/stage/sd05a.tgbin"};
  lit.colours[0] = 0x336699FFu;
  other.key = "STAGE_2_MORVANTO";
  other.files = {"data/stage/sd02a.tgbin"};
  other.colours[0] = 0xFF0000FFu;
  const struct Case {
    const char* name;
    std::vector<testsupport::StageRecordDesc> records;
    float ambient[4];
  } cases[] = {
      {"no stage table: mid grey", {}, {0.5f, 0.5f, 0.5f, 1.0f}},
      {"the lighting stage's block", {other, lit}, {51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f}},
      {"another stage only: mid grey", {other}, {0.5f, 0.5f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> payload = testsupport::BuildStageInfoPayload(c.records);
    kxStageInfoManager infos;
    if (!c.records.empty()) infos.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
    kxGame::Get().owned.stageInfoManager = c.records.empty() ? nullptr : &infos;
    {
      kxCustomizePreviewDrawObj draw;
      draw.Init();
      for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(draw.GetLights().ambient[i], c.ambient[i], 1e-6f) << i;
      if (c.records.empty()) {
        for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(draw.GetLights().lightColor[i], c.ambient[i]) << i;
      }
      // Handed over even before a model is ready, and again after the draw
      // environment's defaults were changed by someone else.
      draw.Ctrl(30, false, 585);
      for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(env.GetParamDefaults().ambient[i], c.ambient[i], 1e-6f) << i;
      kxScreenParamDefaults changed = env.GetParamDefaults();
      changed.ambient[0] = 0.9f;
      env.SetParamDefaults(changed, 1);
      draw.Ctrl(30, false, 585);
      EXPECT_NEAR(env.GetParamDefaults().ambient[0], c.ambient[0], 1e-6f);
    }
    EXPECT_FLOAT_EQ(env.GetParamDefaults().ambient[0], before.ambient[0]) << "put back when the draw object goes";
  }
  kxGame::Get().owned.stageInfoManager = savedInfos;
}
