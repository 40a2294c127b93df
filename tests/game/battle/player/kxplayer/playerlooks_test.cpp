// The fighter's body kept in step with its state: the model's mirror flag
// from the facing side, the body on the ground, the head's shadow, preset
// flashes; and its presence: model and aura shown and hidden, effects as a
// whole, input let back in, pad vibration, info text and the gauge cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxmotionrow.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "duelframe.h"
#include "effects/zokxeffectmanager.h"
#include "fw/zokxvibration.h"
#include "model/zokxclump.h"
#include "network/kxnetmanager.h"
#include "stagepolygonbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::CharacterModelBuilder;
using testsupport::StagePolygonBuilder;

class LookFighter : public kxPlayer {
 public:
  void SetFacingSide(int32_t side) { m_facing = side; }
  int32_t CanShowAura() const override { return aura; }
  int32_t AddGauge(float amount, int32_t kind) override {
    gaugeCalls.push_back({amount, static_cast<float>(kind)});
    return refuse;
  }
  const char* GetInfoTextId() const override { return infoId; }
  kxConstParamTable& Constants() { return m_constParam; }

  int32_t aura = 1;
  int32_t refuse = 0;
  const char* infoId = nullptr;
  std::vector<std::vector<float>> gaugeCalls;
};

// A fighter with the test body model, in a duel frame at 60 frames per
// second with battle directions.
class PlayerLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.anmIdTable = &ids_;
    ids_.AddAnimationNames();
    ASSERT_TRUE(sys_.Write(tst_.BodyPath(), tst_.BodyFile()));
    zokxTgbinDocument* body = zokxTgbinDocManager::Get().LoadAndWait(tst_.BodyPath().c_str(), false);
    ASSERT_NE(body, nullptr);
    motions_.resize(672);
    ASSERT_TRUE(model_.Load(tst_.BodyName().c_str(), body, motions_.data(), 672, &files_, 7, 0, 0, nullptr));
    fighter_.SetModel(&model_);
    fighter_.SetAutoTurnEnabled(1);
  }
  void TearDown() override {
    fighter_.SetModel(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
  }

  testsupport::DuelFrame frame_;
  testsupport::TgbinLoadSystem sys_;
  kxConstParamTable ids_;
  CharacterModelBuilder tst_{"1tst01"};
  std::vector<kxMotionRow> motions_;
  kxCharaFileTable files_;
  kxGameObjDraw model_;
  LookFighter fighter_;
};

TEST_F(PlayerLooksTest, TheModelTurnsToTheFacingSideWhenAllowed) {
  struct Case {
    const char* name;
    int32_t facing, flip, ground, direction, force;
    int32_t canTurn, flipAfter;
  };
  const int32_t kAir = kxCharacterBase::kInAir, kStand = kxCharacterBase::kStanding;
  const Case cases[] = {
      {"facing 1, flag 0: nothing pending", 1, 0, kStand, 0, 0, 0, 0},
      {"facing 1, flag 1: turns", 1, 1, kStand, 0, 0, 1, 0},
      {"facing 0, flag 0: turns", 0, 0, kStand, 0, 0, 1, 1},
      {"in the air: no turn", 1, 1, kAir, 0, 0, 1, 1},
      {"in the air, forced: turns", 1, 1, kAir, 0, 1, 1, 0},
      {"direction 4 blocks even forced", 1, 1, kStand, 4, 1, 0, 1},
      {"direction 6 blocks even forced", 1, 1, kStand, 6, 1, 0, 1},
  };
  for (const Case& c : cases) {
    fighter_.SetFacingSide(c.facing);
    fighter_.SetMirrorMode(c.flip);
    fighter_.SetGroundState(c.ground);
    if (c.direction != 0) kxBattleDirectionManager::BeginDirection(0, c.direction);
    EXPECT_EQ(fighter_.CanTurn(), c.canTurn) << c.name;
    fighter_.UpdateFacing(c.force);
    EXPECT_EQ(model_.GetFlip(), c.flipAfter) << c.name;
    EXPECT_EQ(fighter_.GetFacing(), c.facing) << c.name;
    kxBattleDirectionManager::Reset();
  }
  // Without auto turn nothing turns and nothing is pending.
  fighter_.SetAutoTurnEnabled(0);
  fighter_.SetGroundState(kStand);
  fighter_.SetFacingSide(1);
  fighter_.SetMirrorMode(1);
  EXPECT_EQ(fighter_.CanTurn(), 0);
  fighter_.UpdateFacing(1);
  EXPECT_EQ(model_.GetFlip(), 1);
}

TEST_F(PlayerLooksTest, AFixedMirrorAndTurnAroundLeaveTheFacingSide) {
  fighter_.SetFacingSide(1);
  fighter_.SetMirrorMode(0);
  fighter_.SetFixedMirror(1, 1);
  fighter_.UpdateFacing(0);
  EXPECT_EQ(model_.GetFlip(), 1) << "the fixed mirror wins over the facing";
  fighter_.SetFixedMirror(0, 0);
  fighter_.UpdateFacing(0);
  EXPECT_EQ(model_.GetFlip(), 0);

  fighter_.TurnAround(0);
  EXPECT_EQ(model_.GetFlip(), 1);
  EXPECT_EQ(fighter_.GetFacing(), 1);
  fighter_.SetGroundState(kxCharacterBase::kInAir);
  fighter_.TurnAround(0);
  EXPECT_EQ(model_.GetFlip(), 1) << "in the air only a forced turn";
  fighter_.TurnAround(1);
  EXPECT_EQ(model_.GetFlip(), 0);
  // Mirrored: on the ground by the facing side, in the air by the model.
  EXPECT_FALSE(fighter_.IsMirrored());
  fighter_.SetMirrorMode(1);
  EXPECT_TRUE(fighter_.IsMirrored());
  fighter_.SetGroundState(kxCharacterBase::kStanding);
  EXPECT_FALSE(fighter_.IsMirrored());
  fighter_.SetFacingSide(0);
  EXPECT_TRUE(fighter_.IsMirrored());
}

TEST_F(PlayerLooksTest, SnapToGroundPutsTheBodyOnTheFloorOrBackOnTheActor) {
  StagePolygonBuilder stage;
  stage.Floor(0.0f, 500.0f).Install();
  struct Case {
    const char* name;
    zokxVector3 actor;
    int32_t commit;
    float bodyZ, actorZ;
    int32_t groundAfter;
  };
  const Case cases[] = {
      {"over the floor", zokxVector3(10, 20, 60), 0, 0.0f, 60.0f, kxCharacterBase::kInAir},
      {"over the floor, committed", zokxVector3(10, 20, 60), 1, 0.0f, 0.0f, kxCharacterBase::kStanding},
      {"over no ground", zokxVector3(3000, 0, 60), 1, 60.0f, 60.0f, kxCharacterBase::kInAir},
  };
  for (const Case& c : cases) {
    fighter_.SetPosition(c.actor);
    fighter_.SetGroundPosition(zokxVector3(-1, -1, -1));
    fighter_.SetGroundState(kxCharacterBase::kInAir);
    fighter_.SnapToGround(c.commit);
    zokxVector3 body;
    fighter_.GetPosition(&body);
    EXPECT_NEAR(body.z, c.bodyZ, 1e-3f) << c.name;
    EXPECT_NEAR(body.x, c.actor.x, 1e-3f) << c.name;
    EXPECT_NEAR(fighter_.GetPositionRef().z, c.actorZ, 1e-3f) << c.name;
    EXPECT_EQ(fighter_.GetGroundState(), c.groundAfter) << c.name;
    // The model stands on the model matrix of the actor position.
    model_.clump->UpdateMatrices();
    zokxVector3 t0;
    ASSERT_TRUE(fighter_.GetCoordPosition(&t0, "t0")) << c.name;
    EXPECT_NEAR(t0.z, c.actorZ, 1e-3f) << c.name;
  }
}

TEST_F(PlayerLooksTest, TheHeadIsShadowedWhenTheStageBlocksTheLight) {
  // A wall on the fighter's -x side that throws shadows.
  StagePolygonBuilder stage;
  stage.Floor(0.0f, 500.0f).Wall(zokxVector3(-100, 0, 0), zokxVector3(1, 0, 0), 500.0f, 1000.0f, 0x40001u).Install();
  fighter_.SetPosition(zokxVector3(0, 0, 0));
  fighter_.SyncModelTransform();
  model_.clump->UpdateMatrices();
  cmnLightManager& lights = kxGame::GetDrawEnv().GetLightManager();
  const zokxVector3 saved = lights.direction[0];
  struct Case {
    const char* name;
    zokxVector3 light;
    int32_t shadowed;
  };
  const Case cases[] = {
      {"a light of no direction leaves the head lit", zokxVector3(0, 0, 0), 0},
      {"a light from behind the wall shadows", zokxVector3(2, 0, 0), 1},
      {"a light from the open side", zokxVector3(-1, 0, 0), 0},
  };
  for (const Case& c : cases) {
    lights.direction[0] = c.light;
    zokxVector3 head, probe;
    EXPECT_EQ(fighter_.GetLightProbePoint(&head, &probe), c.light.Length() > 0.0f ? 1 : 0) << c.name;
    EXPECT_EQ(fighter_.IsHeadShadowed(), c.shadowed) << c.name;
    fighter_.UpdateShadowState(1);
    EXPECT_EQ(fighter_.IsInShadow(), c.shadowed) << c.name;
    EXPECT_EQ(fighter_.GetShadowBlend(), c.shadowed != 0 ? 1.0f : 0.0f) << c.name;
  }
  lights.direction[0] = saved;
}

TEST_F(PlayerLooksTest, PresetFlashesAndTheRegularPose) {
  float rgb[4];
  fighter_.SetColorFlashPresetC();
  fighter_.GetColorFlashes().GetBlendColor(rgb);
  EXPECT_FLOAT_EQ(rgb[0], 0.85f * 0.9f);
  EXPECT_FLOAT_EQ(rgb[2], 0.85f);
  // Preset A (entry 0) adds to C; B (entry 1) then replaces C's share.
  fighter_.SetColorFlashPresetA();
  fighter_.SetColorFlashPresetB();
  fighter_.GetColorFlashes().GetBlendColor(rgb);
  EXPECT_FLOAT_EQ(rgb[0], 1.0f);
  EXPECT_FLOAT_EQ(fighter_.GetColorFlashes().GetIntensity(), 1.0f);
  // E is the flash-then-fade kind with its two-second timer.
  fighter_.SetColorFlashPresetE();
  EXPECT_EQ(fighter_.GetColorFlashes().GetEntry(1).kind, kxColorFlash::kFlashThenFade);
  EXPECT_EQ(fighter_.GetColorFlashes().GetEntry(1).timer, 60.0f);

  EXPECT_EQ(fighter_.IsRegularPose(), 1);
  kxBattleDirectionManager::BeginDirection(0, 6);
  EXPECT_EQ(fighter_.IsRegularPose(), 0);
  kxColorFlash flash;
  flash.kind = 3;
  flash.value = 0.5f;
  fighter_.SetColorFlash(4, flash);
  EXPECT_EQ(fighter_.IsRegularPose(), 1) << "entry 4 active";
  kxBattleDirectionManager::Reset();
}

// The effect controller of a fighter without a model: the aura group with
// one member that follows a coordinate.
class PlayerPresenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_ = fighter_.GetEffects();
    fx_->Bind(&fighter_, nullptr);
    ASSERT_TRUE(fx_->AddGroup("AURA"));
    ASSERT_TRUE(fx_->AddToGroup("GLOW", "AURA"));
    fx_->PlayOnCoord(20, "GLOW", "head", nullptr, 0, 0, nullptr, -1);
    fx_->PlayOnCoord(20, "OTHER", "head", nullptr, 0, 0, nullptr, -1);
    fx_->Update();
    ASSERT_TRUE(fx_->IsPlaying("GLOW"));
  }
  bool Hidden(const char* name) const { return zokxEffectManager::GetInstance()->IsHidden(fx_->FindHandle(name)); }

  testsupport::DuelFrame frame_;
  LookFighter fighter_;
  kxCharacterEffect* fx_ = nullptr;
};

TEST_F(PlayerPresenceTest, TheAuraFollowsAppearanceWithOrWithoutAModel) {
  fighter_.Disappear();
  EXPECT_TRUE(Hidden("GLOW"));
  EXPECT_FALSE(Hidden("OTHER"));
  fighter_.Appear();
  EXPECT_FALSE(Hidden("GLOW")) << "no model, the aura still shows";
  fighter_.aura = 0;
  fighter_.Disappear();
  fighter_.Appear();
  EXPECT_TRUE(Hidden("GLOW")) << "the aura test answers 0";
}

TEST_F(PlayerPresenceTest, HiddenEffectsStayHiddenUntilShownAsAWhole) {
  fighter_.HideEffects();
  EXPECT_TRUE(Hidden("GLOW"));
  EXPECT_TRUE(Hidden("OTHER"));
  fighter_.ShowAuraEffects();
  EXPECT_TRUE(Hidden("GLOW")) << "a shown group stays hidden";
  fighter_.ShowEffects();
  EXPECT_FALSE(Hidden("GLOW"));
  EXPECT_FALSE(Hidden("OTHER"));
}

TEST_F(PlayerPresenceTest, InputComesBackOnlyUntilHalted) {
  fighter_.DisableInput(false);
  fighter_.EnableInput();
  EXPECT_TRUE(fighter_.IsInputEnabled());
  fighter_.Halt();
  EXPECT_FALSE(fighter_.IsInputEnabled());
  fighter_.EnableInput();
  EXPECT_FALSE(fighter_.IsInputEnabled()) << "locked by Halt";
  fighter_.Revive();
  fighter_.EnableInput();
  EXPECT_TRUE(fighter_.IsInputEnabled());
}

// An online match in which this machine plays side 1 (pad 0).
class OnlineSide1 : public kxNetManager {
 public:
  bool IsOnlinePlay() const override { return true; }
  int32_t GetLocalSide() const override { return 1; }
};

TEST_F(PlayerPresenceTest, VibrationReachesTheLocalPadAndBothPeersDrawAlike) {
  zokxVibration::Create(
      2, [](int32_t, int32_t, float, void*) {}, nullptr);
  auto active = [](int32_t pad) { return zokxVibration::Get()->GetEntry(pad).active; };
  // Offline: side 0 shakes pad 0.
  fighter_.SetSide(0);
  fighter_.GetInput().Reset(0, 0, 0, 0);
  fighter_.StartVibration(3);
  EXPECT_EQ(active(0), 1);
  fighter_.StopVibration();
  EXPECT_EQ(active(0), 0);

  OnlineSide1 net;
  kxNetManager::SetInstance(&net);
  fighter_.StartVibration(3);
  EXPECT_EQ(active(0), 0) << "the remote side's fighter shakes nothing";
  EXPECT_EQ(active(1), 0);

  // Both sides draw from their generators whether their pad is local or not.
  LookFighter local;
  local.SetSide(1);
  local.GetInput().Reset(1, 1, 0, 1);
  for (uint64_t seed : {1ull, 2ull, 12345ull}) {
    fighter_.SetRandomState(seed);
    local.SetRandomState(seed);
    kxPlayer probe;
    probe.SetRandomState(seed);
    const bool even = (probe.Rand() & 1u) == 0;
    fighter_.StartRandomVibration();
    local.StartRandomVibration();
    EXPECT_EQ(fighter_.GetRandomState(), probe.GetRandomState()) << seed;
    EXPECT_EQ(local.GetRandomState(), probe.GetRandomState()) << seed;
    const zokxVibration::Entry pad0 = zokxVibration::Get()->GetEntry(0);
    EXPECT_EQ(pad0.active, 1) << seed;
    // Preset 1 drives both motors, preset 0 one.
    EXPECT_EQ(pad0.motor0 > 0.0f && pad0.motor1 > 0.0f, even) << seed;
    zokxVibration::Get()->Stop(0);
  }
  kxNetManager::SetInstance(nullptr);
  zokxVibration::Destroy();
}

TEST_F(PlayerPresenceTest, InfoTextAndGaugeGuardCost) {
  kxPlayer plain;
  EXPECT_STREQ(plain.GetInfoText(), "DUMMY");
  fighter_.infoId = "TXT_NOT_THERE";
  EXPECT_STREQ(fighter_.GetInfoText(), "DUMMY");

  const char kText[] = "<param><data name=\"GaugeGuardHHGaugeConsumption\" value=\"25\"/></param>";
  fighter_.Constants().MergeText(kText, sizeof kText - 1);
  fighter_.refuse = 1;
  EXPECT_EQ(fighter_.ConsumeGaugeGuardCost(), 1);
  ASSERT_EQ(fighter_.gaugeCalls.size(), 1u);
  EXPECT_EQ(fighter_.gaugeCalls[0][0], -25.0f);
  EXPECT_EQ(fighter_.gaugeCalls[0][1], 6.0f);
}

}  // namespace
