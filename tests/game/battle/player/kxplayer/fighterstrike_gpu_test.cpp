// The synthetic fighter drawn on the OpenGL device (llvmpipe) the way the
// battle draws it: its body, motions and motion rows as the generated data
// makes them, played by the duel's steps from a pad script, and drawn by
// the fighter's own draw step into the "OPAQUE" layer under a camera beside
// it. At the peak of the light attack the striking arm reaches out of the
// body's outline toward the opponent, where the stand shows nothing, in one
// piece: the body's boxes are skinned, their joints shared by both bones.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "fighterdrawgpufixture.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxcmncameraoperator.h"
#include "actionduel.h"
#include "qawfighterbuilder.h"
#include "model/zokxchunkmodel.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxsprite.h"
#include "stagebuilder.h"
#include "supportcharaparambuilder.h"
#include "syntheticfighterbuilder.h"
#include "vujfighterbuilder.h"
#include "yiqfighterbuilder.h"

namespace {

using namespace testsupport;

class FighterStrikeDrawGpu : public FighterDrawGpuFixture {};

TEST_F(FighterStrikeDrawGpu, TheLightAttacksArmReachesTowardTheOpponentAtItsPeak) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    const DuelFighterData data = SyntheticDuelFighterData();
    DuelHarness h(60, &data);
    constexpr uint32_t kLight = 0x8000;
    h.Start(29, false, 0u);
    for (int32_t side = 0; side < 2; ++side) h.Fighter(side).ResetMoveState();
    h.Pads().SetFrames(0, MakePadFrames({{0, 0u, {}}, {20, kLight, {}}, {23, 0u, {}}}, 90));
    h.Pads().SetFrames(1, MakePadFrames({{0, 0u, {}}}, 90));
    kxPlayer& striker = h.Fighter(0);
    // Side 0 stands at x = -100 facing side 1 at +100 (+x); the camera looks
    // at it from -y, the opponent's way to the right of the screen.
    const zokxVector3 at = striker.GetPositionRef();
    Look(zokxVector3(at.x, at.y - 400.0f, 110.0f), zokxVector3(at.x, at.y, 110.0f));
    for (int32_t i = 0; i < 10; ++i) h.Step();
    zokxVector3 restHand;
    ASSERT_EQ(striker.GetModel()->GetCoordPosition(restHand, "r hand"), 1);
    // The striker alone: the opponent's guard reaches toward it and would
    // fill the gap between them.
    const GpuImage rest = DrawFighter(h, 0);
    ASSERT_EQ(rest.width, 64u);
    {
      // Side 1 stands in view from its own side too.
      const zokxVector3 other = h.Fighter(1).GetPositionRef();
      Look(zokxVector3(other.x, other.y - 400.0f, 110.0f), zokxVector3(other.x, other.y, 110.0f));
      EXPECT_GT(CountDrawn(DrawFighters(h), 20, 44), 100) << "side 1 is drawn";
      Look(zokxVector3(at.x, at.y - 400.0f, 110.0f), zokxVector3(at.x, at.y, 110.0f));
    }

    // On to the peak of the light attack's motion.
    int32_t frames = 0;
    for (; frames < 60; ++frames) {
      h.Step();
      const kxGameObjDraw* model = striker.GetModel();
      if (std::strstr(model->GetAnmName(), "_ATK_5L") != nullptr && model->GetTime() >= 400) break;
    }
    ASSERT_LT(frames, 60) << "the light attack plays";
    zokxVector3 peakHand;
    ASSERT_EQ(striker.GetModel()->GetCoordPosition(peakHand, "r hand"), 1);
    EXPECT_GT(peakHand.x - restHand.x, 20.0f) << "the hand's coordinate reaches toward the opponent";
    const GpuImage peak = DrawFighter(h, 0);
    ASSERT_EQ(peak.width, 64u);

    // The body fills the middle of the screen; beyond its outline toward
    // the opponent the stand shows nothing and the strike shows the arm.
    int outlineEnd = 32;
    for (uint32_t x = 32; x < 64; ++x)
      if (CountDrawn(rest, x, x + 1) > 0) outlineEnd = static_cast<int>(x) + 1;
    EXPECT_GT(CountDrawn(rest, 20, 44), 100) << "the fighter is in view";
    ASSERT_LT(outlineEnd, 60);
    EXPECT_GE(CountDrawn(peak, static_cast<uint32_t>(outlineEnd), 64), 6) << "the arm beyond x = " << outlineEnd;
    // The skinned joints stretch between the limb's parts: the arm is one
    // piece from the body out to the hand, with no empty column between.
    uint32_t reach = 0;
    for (uint32_t x = static_cast<uint32_t>(outlineEnd); x < 64; ++x)
      if (CountDrawn(peak, x, x + 1) > 0) reach = x;
    EXPECT_GT(reach, static_cast<uint32_t>(outlineEnd) + 2);
    for (uint32_t x = static_cast<uint32_t>(outlineEnd); x < reach; ++x)
      EXPECT_GT(CountDrawn(peak, x, x + 1), 0) << "column " << x;
  }
  kxGame::Get().owned.damageParam = previous;
}

// The bodies are lit: with the engine's material shaders loaded as the
// library start-up loads them and the game's light sets on the draw
// environment, filled from the generated arena's record (white light
// straight down), a fighter seen from in front and above shows its clothes
// brighter on the faces turned up to the light than on those turned to the
// camera, in the clothes' own hue on both.
TEST_F(FighterStrikeDrawGpu, TheBodiesFacesTurnedToTheLightAreBrighterInTheirOwnColour) {
  std::vector<uint8_t> pack(1 << 20);
  if (FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb")) {
    pack.resize(std::fread(pack.data(), 1, pack.size(), f));
    std::fclose(f);
  }
  ASSERT_GT(pack.size(), 16u);
  zokxShaderParamTbl::Create();
  zokxShaderPackStats stats;
  ASSERT_GT(zokxShaderParamTbl::Get()->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000, 4,
                                                      &stats),
            0u);
  zokxShaderManager::Create();
  zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
  // The models pick their material shaders as a loading thread does.
  zokxChunkModel::InitThreadState();

  cmnLightManager& lights = kxGame::GetDrawEnv().GetLightManager();
  const testsupport::StageRecordDesc arena = testsupport::ArenaRecord();
  auto colourOf = [](uint32_t rgba) {
    return zokxColor(float(rgba >> 24) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
                     float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f);
  };
  // The record's colours 0, 1, 2, 4 and 5 and its direction, as the draw
  // environment's defaults hand them to the light manager.
  cmnLightDefaults defaults;
  defaults.ambient = colourOf(arena.colours[0]);
  defaults.ambient2 = colourOf(arena.colours[1]);
  defaults.ambient3 = colourOf(arena.colours[2]);
  defaults.lightColor = colourOf(arena.colours[4]);
  defaults.lightColor2 = colourOf(arena.colours[5]);
  defaults.direction = zokxVector3(arena.direction[0], arena.direction[1], arena.direction[2]);
  lights.InstallLightSets();
  lights.Update(defaults);
  {
    const DuelFighterData data = SyntheticDuelFighterData();
    DuelHarness h(60, &data);
    h.Start(29, false, 0u);
    for (int32_t i = 0; i < 5; ++i) h.Step();
    const zokxVector3 at = h.Fighter(0).GetPositionRef();
    Look(zokxVector3(at.x, at.y - 300.0f, 330.0f), zokxVector3(at.x, at.y, 100.0f));
    env_->PushScope();
    const GpuImage image = DrawOpaque(
        [&] {
          lights.PushGameLightSets();
          h.Fighter(0).Draw();
        },
        -1);
    env_->PopScope();
    ASSERT_EQ(image.width, 64u);
    // The clothes' texels (blue above the other two channels) and their
    // brightness against the clothes' own colour.
    const uint32_t clothes = testsupport::kSyntheticFighterColour;
    const float own = float(clothes >> 24) + float((clothes >> 16) & 0xFF) + float((clothes >> 8) & 0xFF);
    float dimmest = 1e9f, brightest = 0.0f;
    int texels = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) {
        const std::array<uint8_t, 4> p = image.At(x, y);
        if (p[2] < 120 || p[2] < p[1] + 40 || p[2] < p[0] + 60) continue;
        const float k = (float(p[0]) + float(p[1]) + float(p[2])) / own;
        ++texels;
        dimmest = std::min(dimmest, k);
        brightest = std::max(brightest, k);
      }
    EXPECT_GT(texels, 40) << "the clothes in view";
    // Faces turned from the light keep the clothes' colour under the ambient
    // light (the upper corners are a little lighter); faces turned to it are
    // lit past that by the stage's dim light.
    EXPECT_NEAR(dimmest, 1.0f, 0.1f);
    EXPECT_GT(brightest, 1.12f);
  }
  zokxChunkModel::TermThreadState();
  zokxShaderManager::Destroy();
  zokxShaderParamTbl::Destroy();
}

// A support called in a duel of two synthetic fighters, with the synthetic
// fighter as side 0's support: its pad button calls it through the
// fighter's decision, its body enters 150 behind its owner (the row's entry
// offset) and draws there, and once it has been hit and left, nothing of it
// is drawn. Its stock on the HUD is the running game's test.
TEST_F(FighterStrikeDrawGpu, ACalledSupportsBodyDrawsBehindItsOwnerAndGoesWhenItLeaves) {
  kxSupportCharaParam param;
  testsupport::SupportCharaParamRecord record;
  record.name = "7str";  // the harness fighter's code
  record.bombStock = 2;
  record.attackKind = 1;  // a basic attack of the first button
  record.buttonA = 1;
  record.normalEntry = {-150, 0, 0};
  const std::vector<uint8_t> payload = testsupport::SupportCharaParamBuilder().Add(record).Build();
  param.ParsePayload(payload.data(), payload.size());
  kxSupportCharaParam* previous = kxGame::Get().owned.supportCharaParam;
  kxGame::Get().owned.supportCharaParam = &param;
  {
    DuelFighterData data = SyntheticDuelFighterData();
    for (const char* name : {"supportCallNumBombAttack", "supportCallNumBombGuard", "supportCallNumBombDamage",
                             "supportCallNumBombNormal"})
      data.constants.push_back({name, "1"});
    DuelHarness h(60, &data);
    h.Start(31, false, 0u, DuelHarness::kCharaId);
    h.Duel().GetJudge().SetActive();
    kxSupportChara* support = h.Duel().GetSupport(0);
    ASSERT_NE(support, nullptr);
    ASSERT_NE(support->GetFighter(), nullptr);
    kxPlayer& owner = h.Fighter(0);
    // The support button pressed on frame 2.
    h.Pads().SetFrames(0, MakePadFrames({{0, 0u, {}}, {2, 0x0200u, {}}, {4, 0u, {}}}, 120));
    h.Pads().SetFrames(1, MakePadFrames({{0, 0u, {}}}, 120));
    // From in front, the owner right of the middle and the place 150 behind
    // it left of the middle.
    const zokxVector3 at = owner.GetPositionRef();
    const float behind = h.Fighter(1).GetPositionRef().x > at.x ? -150.0f : 150.0f;
    const float middle = at.x + behind / 2.0f;
    Look(zokxVector3(middle, at.y - 420.0f, 100.0f), zokxVector3(middle, at.y, 100.0f));
    auto draw = [&] {
      return DrawOpaque(
          [&] {
            owner.Draw();
            support->GetFighter()->Draw();
          },
          -1);
    };
    // Columns toward the support's place (left of the middle when it stands
    // at smaller x).
    auto supportSide = [&](const GpuImage& image) {
      return behind < 0.0f ? CountDrawn(image, 0, 30) : CountDrawn(image, 34, 64);
    };
    auto ownerSide = [&](const GpuImage& image) {
      return behind < 0.0f ? CountDrawn(image, 34, 64) : CountDrawn(image, 0, 30);
    };
    const GpuImage before = draw();
    EXPECT_GT(ownerSide(before), 30) << "the owner";
    EXPECT_EQ(supportSide(before), 0) << "no support before the call";

    for (int32_t i = 0; i < 8 && support->GetBombStock() == 2; ++i) h.Step();
    ASSERT_EQ(support->GetBombStock(), 1) << "the button called the support";
    for (int32_t i = 0; i < 2; ++i) h.Step();
    ASSERT_TRUE(support->IsActive());
    const zokxVector3 body = support->GetFighter()->GetPositionRef();
    EXPECT_NEAR(body.x - owner.GetPositionRef().x, behind, 2.0f);
    EXPECT_NEAR(body.y - owner.GetPositionRef().y, 0.0f, 2.0f);
    const GpuImage called = draw();
    EXPECT_GT(supportSide(called), 30) << "the support's body behind its owner";
    EXPECT_GT(ownerSide(called), 30) << "the owner";

    // Hit, it waits for its neutral pose and leaves. The body is a
    // sub-character whose own steps wait for the battle camera, which this
    // duel has not: its attack is taken back into neutral (action 1) here.
    support->RequestRetire();
    support->GetFighter()->ChangeAction(1, 0);
    support->GetFighter()->GetActionManager().ApplyRequest();
    int32_t frames = 0;
    for (; frames < 240 && support->IsActive(); ++frames) h.Step();
    ASSERT_FALSE(support->IsActive()) << "the support left within " << frames << " frames";
    for (int32_t i = 0; i < 4; ++i) h.Step();
    const GpuImage gone = draw();
    EXPECT_EQ(supportSide(gone), 0) << "nothing of the support once it left";
    EXPECT_GT(ownerSide(gone), 30) << "the owner";
  }
  kxGame::Get().owned.supportCharaParam = previous;
}

// The game's frame with its glare: a fighter drawn into the scene target
// (colour and mask plane) and the post filter stack run over it with the
// glare values the game's screen set-up hands it (bright pass 0.5, 0.5,
// intensity 3), under the arena's lights.
zokxSceneTargets g_strikeGlareTargets;
zokxSceneTargets StrikeGlareTargets() { return g_strikeGlareTargets; }

class FighterGlareDrawGpu : public FighterDrawGpuFixture {
 protected:
  void SetUpGlare() {
    std::vector<uint8_t> pack(1 << 20);
    if (FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb")) {
      pack.resize(std::fread(pack.data(), 1, pack.size(), f));
      std::fclose(f);
    }
    ASSERT_GT(pack.size(), 16u);
    zokxShaderParamTbl::Create();
    zokxShaderPackStats stats;
    ASSERT_GT(zokxShaderParamTbl::Get()->LoadShaderPack(pack.data(), static_cast<uint32_t>(pack.size()), 16, 0x1000000,
                                                        4, &stats),
              0u);
    zokxShaderManager::Create();
    zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
    zokxChunkModel::InitThreadState();
    glareReady_ = true;
    ASSERT_NO_FATAL_FAILURE(MakeSceneTargets(g_strikeGlareTargets, &StrikeGlareTargets));
    swatch_ = zokxRenderTextureManager::GetInstance()->CreateTexture(8, 8, 1, 0, 1);
    ASSERT_NE(swatch_, nullptr);
    stack_ = std::make_unique<zokxPostFilterStack>();
    stack_->SetSize(64, 64);
    stack_->SetViewport(0, 0, 64, 64, 0, 1);
    stack_->SetDepthRange(1, 10000);
    zokxPostFilterStack::SetGlareAreas(64, 64);
    zokxGlareParams glare = stack_->Glare().GetParams();
    glare.brightX = 0.5f;
    glare.brightY = 0.5f;
    glare.intensity = 3.0f;
    stack_->Glare().SetParams(glare);
    cmnLightDefaults defaults;
    const testsupport::StageRecordDesc arena = testsupport::ArenaRecord();
    auto colourOf = [](uint32_t rgba) {
      return zokxColor(float(rgba >> 24) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
                       float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f);
    };
    defaults.ambient = colourOf(arena.colours[0]);
    defaults.lightColor = colourOf(arena.colours[4]);
    defaults.direction = zokxVector3(arena.direction[0], arena.direction[1], arena.direction[2]);
    Lights().InstallLightSets();
    Lights().Update(defaults);
  }
  void TearDown() override {
    stack_.reset();
    if (glareReady_) {
      zokxSetSceneTargetSource(nullptr);
      zokxRenderTextureManager::Shutdown();
      zokxChunkModel::TermThreadState();
      zokxShaderManager::Destroy();
      zokxShaderParamTbl::Destroy();
      glareReady_ = false;
    }
    FighterDrawGpuFixture::TearDown();
  }
  static cmnLightManager& Lights() { return kxGame::GetDrawEnv().GetLightManager(); }
  // A frame: the scene cleared as the system's frame start clears it, the
  // fighter (and a small sprite in the upper left corner, when asked)
  // drawn into it, the glare run or not, the scene shown on the back
  // buffer.
  GpuImage GlareFrame(kxPlayer& fighter, int32_t glareOn, bool sprite) {
    const int32_t scene = g_strikeGlareTargets.scene->GetTargetId(0);
    env_->PushScope();
    const GpuImage image = DrawOpaque(
        [&] {
          ClearSceneTarget(scene);
          Lights().PushGameLightSets();
          fighter.Draw();
        },
        -1,
        [&] {
          zorxSetOrthoProjection(0, 64, 0, 64, 1, 524288);
          zorxLoadIdentity();
          if (sprite) {
            // A dim red square, below the bright pass's threshold.
            zorxNextSequence();
            zorxSetRenderTarget(swatch_->GetTargetId(0));
            zorxSetViewport(0, 0, 8, 8, 0, 1);
            zorxBeginSequence();
            zokxFilterFillColor(0.6f, 0.1f, 0.1f, 1.0f);
            zorxNextSequence();
            zorxSetRenderTarget(scene);
            zorxSetViewport(0, 0, 64, 64, 0, 1);
            zorxBeginSequence();
            zorxSpriteDesc d;
            d.x = d.y = 2;
            d.z = 100;
            d.width = d.height = 8;
            d.flags = 0x600;
            d.texture = static_cast<uint32_t>(swatch_->GetTargetId(0));
            zorxDrawSprite(&d);
            zorxNextSequence();
            zorxSetDefaultRenderTarget();
          }
          stack_->SetGlareEnabled(glareOn);
          stack_->Run(g_strikeGlareTargets.velocity->GetTargetId(0), scene, g_strikeGlareTargets.scene->GetTargetId(1));
          zorxNextSequence();
          zorxSetDefaultRenderTarget();
          zorxSetViewport(0, 0, 64, 64, 0, 1);
          zorxBeginSequence();
          zokxFilterBlit(scene, 0, 0, 64, 64, 1, 1, 0, 0, 0);
        });
    env_->PopScope();
    return image;
  }
  // The texels of an image near white.
  static int CountNearWhite(const GpuImage& image) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) {
        const std::array<uint8_t, 4> p = image.At(x, y);
        n += p[0] >= 235 && p[1] >= 235 && p[2] >= 235 ? 1 : 0;
      }
    return n;
  }

  std::unique_ptr<zokxPostFilterStack> stack_;
  zokxRenderTexture* swatch_ = nullptr;
  bool glareReady_ = false;
};

// The lit clothes keep their hue and brightness under the glare; only a
// draw that marks the mask plane (a bridge sprite, as the effects draw)
// glows.
TEST_F(FighterGlareDrawGpu, WithTheGlareOnTheLitBodyKeepsItsColourAndOnlyMarkedDrawsGlow) {
  ASSERT_NO_FATAL_FAILURE(SetUpGlare());
  const DuelFighterData data = SyntheticDuelFighterData();
  DuelHarness h(60, &data);
  h.Start(29, false, 0u);
  for (int32_t i = 0; i < 5; ++i) h.Step();
  const zokxVector3 at = h.Fighter(0).GetPositionRef();
  Look(zokxVector3(at.x, at.y - 300.0f, 330.0f), zokxVector3(at.x, at.y, 100.0f));
  const GpuImage plain = GlareFrame(h.Fighter(0), 0, false);
  const GpuImage glared = GlareFrame(h.Fighter(0), 1, false);
  ASSERT_EQ(plain.width, 64u);
  ASSERT_EQ(glared.width, 64u);
  // The clothes' texels of the plain frame keep their colour under the
  // glare: nearly all within a few steps (the faces turned to the light,
  // past the bright pass's threshold, take a little of it).
  int texels = 0, kept = 0;
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const std::array<uint8_t, 4> p = plain.At(x, y), g = glared.At(x, y);
      if (p[2] < 120 || p[2] < p[1] + 40 || p[2] < p[0] + 60) continue;
      ++texels;
      const int diff =
          std::abs(int(g[0]) - int(p[0])) + std::abs(int(g[1]) - int(p[1])) + std::abs(int(g[2]) - int(p[2]));
      if (diff <= 25) ++kept;
    }
  EXPECT_GT(texels, 40) << "the clothes in view";
  EXPECT_GE(kept, texels * 9 / 10) << "of " << texels << " texels of the clothes";

  // The marked sprite glows: the texels around it brighten with the glare.
  const GpuImage spritePlain = GlareFrame(h.Fighter(0), 0, true);
  const GpuImage spriteGlared = GlareFrame(h.Fighter(0), 1, true);
  auto around = [](const GpuImage& image) {
    int sum = 0;
    for (uint32_t y = 11; y < 15; ++y)
      for (uint32_t x = 2; x < 10; ++x) sum += image.At(x, y)[0];
    return sum;
  };
  EXPECT_GT(spritePlain.At(5, 5)[0], 100) << "the sprite";
  // (The body stays under the threshold and adds no glow of its own.)
  EXPECT_GT(around(spriteGlared), around(spritePlain) + 8 * 4 * 4)
      << "its glare below it: " << around(spritePlain) << " without";
}

// Fighters whose worn boxes dress their heads (a face and a hand piece, an
// antenna) seen at their heads under the glare: nothing of them is blown
// out to white, and the glare adds next to nothing to their frame.
TEST_F(FighterGlareDrawGpu, AFightersWornBoxesStayUnderTheGlare) {
  ASSERT_NO_FATAL_FAILURE(SetUpGlare());
  struct Case {
    const char* name;
    int32_t id;
  } const cases[] = {{"the antenna fighter 4wuj", 31}, {"the masked fighter 6wkj", 82}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {c.id};
    data.standInId = 2;
    DuelHarness h(60, &data);
    h.SetSides(c.id, 2);
    h.Start(29, false, 0u);
    for (int32_t i = 0; i < 5; ++i) h.Step();
    kxPlayer& fighter = h.Fighter(0);
    ASSERT_EQ(fighter.GetCharaId(), c.id);
    const zokxVector3 at = fighter.GetPositionRef();
    Look(zokxVector3(at.x, at.y - 260.0f, 150.0f), zokxVector3(at.x, at.y, 150.0f));
    const GpuImage plain = GlareFrame(fighter, 0, false);
    const GpuImage glared = GlareFrame(fighter, 1, false);
    ASSERT_EQ(glared.width, 64u);
    EXPECT_GT(CountDrawn(plain, 0, 64), 200) << "the fighter's upper body in view";
    EXPECT_LE(CountNearWhite(glared), 2) << "texels blown out to white";
    int brighter = 0;
    for (uint32_t y = 0; y < 64; ++y)
      for (uint32_t x = 0; x < 64; ++x) {
        const std::array<uint8_t, 4> p = plain.At(x, y), g = glared.At(x, y);
        brighter += int(g[0]) + int(g[1]) + int(g[2]) > int(p[0]) + int(p[1]) + int(p[2]) + 60 ? 1 : 0;
      }
    EXPECT_LT(brighter, 64 * 64 / 50) << "texels the glare brightens";
  }
}

// The weapon fighter of the generated data seen from its side: its
// machine-gun set shows the slate body and no violet; after the style
// action on the style button, its UV set shows the violet body.
TEST_F(FighterStrikeDrawGpu, TheWeaponFighterShowsItsMachineGunSetThenItsUvSet) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {kWeaponFighterId};
    data.standInId = 2;
    DuelHarness h(60, &data);
    h.SetSides(kWeaponFighterId, 2);
    h.Start(30, false, 0u);
    for (int32_t side = 0; side < 2; ++side) h.Fighter(side).ResetMoveState();
    auto& quj = static_cast<kxPlayer_A_AAA&>(h.Fighter(0));
    const zokxVector3 at = quj.GetPositionRef();
    // From beside the fighter, at its chest.
    Look(zokxVector3(at.x, at.y - 400.0f, 120.0f), zokxVector3(at.x, at.y, 120.0f));
    for (int32_t i = 0; i < 6; ++i) h.Step();
    // Violet: blue and red well over green (the UV body, 0x9040E0).
    auto violet = [](const GpuImage& image) {
      int n = 0;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          if (p[2] > p[1] + 50 && p[0] > p[1] + 25) ++n;
        }
      return n;
    };
    const GpuImage machineGun = DrawFighters(h);
    ASSERT_EQ(machineGun.width, 64u);
    EXPECT_GT(CountDrawn(machineGun, 0, 64), 100) << "the fighter is in view";
    const int before = violet(machineGun);
    EXPECT_LT(before, 4) << "no UV body in the machine-gun set";
    const uint32_t style = quj.GetInput().GetButtonMask(9);
    h.Pads().SetFrames(
        0, MakePadFrames({{0, 0u, {}}, {h.GetFrame() / 2 + 1, style, {}}, {h.GetFrame() / 2 + 3, 0u, {}}}, 60));
    int32_t frames = 0;
    for (; frames < 120 && !(quj.weaponMode == 1 && quj.GetActionManager().IsInFreeState()); ++frames) h.Step();
    ASSERT_LT(frames, 120) << "the style action ran";
    for (int32_t i = 0; i < 4; ++i) h.Step();
    const GpuImage uv = DrawFighters(h);
    EXPECT_GT(violet(uv), 40) << "the UV body, against " << before << " before";
  }
  kxGame::Get().owned.damageParam = previous;
}

// The gunslinger's barrage as the battle draws it: its nickel gun shows in
// its hand, and a few frames after its first shot the bullet, a yellow
// cross, flies between the fighter and the opponent, where nothing yellow
// showed before.
TEST_F(FighterStrikeDrawGpu, TheGunslingersShotFliesBetweenTheFighters) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {kQawFighterId};
    data.standInId = 2;
    data.skills = true;
    DuelHarness h(60, &data);
    h.SetSides(kQawFighterId, 2);
    h.Start(31, false, 0u);
    for (int32_t side = 0; side < 2; ++side) h.Fighter(side).ResetMoveState();
    kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
    ASSERT_NE(objects, nullptr);
    auto drawAll = [&] {
      return DrawOpaque(
          [&] {
            for (int32_t side = 0; side < 2; ++side) h.Fighter(side).Draw();
            for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next()) o->Draw();
          },
          -1);
    };
    // Bright yellow: the bullet's colour, which neither body wears.
    auto yellow = [](const GpuImage& image) {
      int n = 0;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          if (p[0] > 200 && p[1] > 170 && p[2] < 110) ++n;
        }
      return n;
    };
    // The gun's nickel grey as the body stores it (under the glare), lit
    // from the ambient level to a third more.
    auto nickel = [](const GpuImage& image) {
      const int grey = static_cast<int>((GlareSafeColour(kQawGunColour) >> 24) & 0xFF);
      int n = 0;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          if (p[0] >= grey - 16 && p[0] <= grey * 14 / 10 + 16 && std::abs(p[0] - p[1]) < 16 &&
              std::abs(p[2] - p[0]) < 24)
            ++n;
        }
      return n;
    };
    // From beside the two, at the height of the aiming hand.
    const zokxVector3 a = h.Fighter(0).GetPositionRef(), b = h.Fighter(1).GetPositionRef();
    const zokxVector3 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 125.0f);
    Look(zokxVector3(mid.x, mid.y - 300.0f, 125.0f), mid);
    for (int32_t i = 0; i < 6; ++i) h.Step();
    const GpuImage before = drawAll();
    ASSERT_EQ(before.width, 64u);
    EXPECT_GT(CountDrawn(before, 0, 64), 100) << "the fighters are in view";
    EXPECT_EQ(yellow(before), 0);
    EXPECT_GT(nickel(before), 4) << "the gun in its hand";
    // Down, down-forward, forward and light.
    const int32_t f = h.GetFrame() / 2 + 1;
    const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(5);
    h.Pads().SetFrames(0, MakePadFrames({{0, 0u, {}},
                                         {f, kPadDown, {}},
                                         {f + 1, kPadDown | kPadRight, {}},
                                         {f + 2, kPadRight | light, {}},
                                         {f + 4, 0u, {}}},
                                        90));
    int32_t frames = 0;
    for (; frames < 120 && objects->First() == nullptr; ++frames) h.Step();
    ASSERT_LT(frames, 120) << "the barrage shot";
    for (int32_t i = 0; i < 8; ++i) h.Step();
    const GpuImage after = drawAll();
    EXPECT_GT(yellow(after), 2) << "the bullet in flight";
    EXPECT_GT(nickel(after), 4) << "the gun it fired";
  }
  kxGame::Get().owned.damageParam = previous;
}

// The trap fighter's Stand, called out at once, is drawn with the fighter:
// its green body appears beside the fighter where none was.
TEST_F(FighterStrikeDrawGpu, TheTrapFightersStandComesOutBesideIt) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {kTrapFighterId};
    data.standInId = 2;
    DuelHarness h(60, &data);
    h.SetSides(kTrapFighterId, 2);
    h.Start(31, false, 0u);
    auto& yiq = static_cast<kxPlayer_3_YIQ&>(h.Fighter(0));
    const zokxVector3 at = yiq.GetPositionRef();
    // From beside the fighter, at its chest, a little back.
    Look(zokxVector3(at.x, at.y - 600.0f, 120.0f), zokxVector3(at.x, at.y, 120.0f));
    for (int32_t i = 0; i < 6; ++i) h.Step();
    // Green well over red and blue (the Stand's body, 0x48D060).
    auto green = [](const GpuImage& image) {
      int n = 0;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          if (p[1] > p[0] + 40 && p[1] > p[2] + 40) ++n;
        }
      return n;
    };
    const GpuImage in = DrawFighters(h);
    ASSERT_EQ(in.width, 64u);
    EXPECT_GT(CountDrawn(in, 0, 64), 60) << "the fighter is in view";
    const int before = green(in);
    EXPECT_LT(before, 4) << "no Stand before it is called";
    yiq.StandOnAtOnce(1);
    ASSERT_TRUE(yiq.IsStandOut());
    for (int32_t i = 0; i < 30; ++i) h.Step();
    const GpuImage out = DrawFighters(h);
    EXPECT_GT(green(out), 30) << "the Stand beside the fighter, against " << before << " before";
  }
  kxGame::Get().owned.damageParam = previous;
}

// The seal fighter's seals as the battle draws them: no red seal on its
// forearms before its arms are sealed, the red seal parts on both forearms
// a frame after "ADD_SEAL_ARMS", and none again once they are removed.
TEST_F(FighterStrikeDrawGpu, TheSealFightersArmSealsShowAFrameAfterTheSeal) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {kVujFighterId};
    data.standInId = 2;
    DuelHarness h(60, &data);
    h.SetSides(kVujFighterId, 2);
    h.Start(32, false, 0u);
    auto& vuj = static_cast<kxPlayer_6_VUJ&>(h.Fighter(0));
    const zokxVector3 at = vuj.GetPositionRef();
    // From beside the fighter, at its waist.
    Look(zokxVector3(at.x, at.y - 400.0f, 100.0f), zokxVector3(at.x, at.y, 100.0f));
    for (int32_t i = 0; i < 6; ++i) h.Step();
    // Red well over green and blue (the seal parts, 0xE02828).
    auto red = [](const GpuImage& image) {
      int n = 0;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          if (p[0] > p[1] + 70 && p[0] > p[2] + 70) ++n;
        }
      return n;
    };
    const auto command = [&vuj](const char* text) {
      kxMotionEventRecord r{};
      std::snprintf(r.text, sizeof r.text, "%s", text);
      vuj.ExecMotionCommand(&r, nullptr);
    };
    const GpuImage unsealed = DrawFighters(h);
    ASSERT_EQ(unsealed.width, 64u);
    EXPECT_GT(CountDrawn(unsealed, 0, 64), 60) << "the fighter is in view";
    const int before = red(unsealed);
    EXPECT_LT(before, 3) << "no seal before the seal";
    command("ADD_SEAL_ARMS");
    h.Step();
    EXPECT_GT(red(DrawFighters(h)), before + 4) << "the seal parts on the forearms";
    command("REMOVE_SEAL_ARMS");
    h.Step();
    EXPECT_LT(red(DrawFighters(h)), 3);
  }
  kxGame::Get().owned.damageParam = previous;
}

}  // namespace
