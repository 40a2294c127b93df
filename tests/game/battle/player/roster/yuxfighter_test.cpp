// The goggles fighter of id 33 (flying Stand QUZ of id 72) as the battle
// makes it: through its factory slot from its generated files, facing the
// stand-in on the duel harness's floor. Its class and Stand with their
// decorated moves, the loop chain through the action manager, the Stand's
// homing by the opponent's life, the downwash by the bone's height, the push
// capsule around the bone, the Stand's commands, the goggles, the computer
// keys and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_quz_spmd_homing.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_finishspm.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_loopspm.h"
#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"
#include "battle/player/kxpart5_player/yux/kxstand_5_quz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/roster/rosterduel.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "kxkernelmemory.h"
#include "yuxfighterbuilder.h"

namespace yuxfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kLoop = 67;
constexpr int32_t kFinish = 68;
constexpr int32_t kLight = 5;

DuelFighterData YuxFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kYuxFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HasKey;
using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kYuxFighterId, kStandIn, seed, threaded);
  for (int32_t side = 0; side < 2; ++side) h.Fighter(side).EnterReadyState();
}

kxMotionEventRecord Command(const char* name) {
  kxMotionEventRecord event{};
  std::strncpy(event.text, name, sizeof event.text - 1);
  return event;
}

class GogglesFighter : public ::testing::Test {
 protected:
  GogglesFighter() : data_(YuxFighterData()), h_(60, &data_) {}
  kxPlayer_5_YUX& Yux() { return static_cast<kxPlayer_5_YUX&>(h_.Fighter(0)); }
  kxStand_5_QUZ& Quz() { return *Yux().GetQuz(); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  void Start(uint32_t seed) { StartDuel(h_, seed, false); }
  // The fighter's special move with the light button, as a command would
  // order it; true when it became current.
  bool Order(int32_t id) {
    kxPlayerActionManager& actions = Yux().GetActionManager();
    if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }
  // The Stand's bone raised or lowered to `height` (as near as the floats
  // allow, never above it for a height it should reach) by moving the
  // Stand; the bone's height.
  float PlaceBone(float height) {
    kxStand_5_QUZ& quz = Quz();
    for (int32_t i = 0; i < 40; ++i) {
      const float bone = quz.GetBodyBonePosition().z;
      if (bone == height) break;
      zokxVector3 p = quz.GetPositionRef();
      p.z += height - bone;
      if (i >= 4) p.z = std::nextafter(p.z, bone < height ? 1e9f : -1e9f);
      quz.SetPosition(p);
      quz.SyncModelTransform();
    }
    return quz.GetBodyBonePosition().z;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(GogglesFighter, TheSlotMakesTheFighterWithItsFlyingStandAndItsDecoratedMoves) {
  Start(11);
  kxPlayer_5_YUX& yux = Yux();
  ASSERT_STREQ(yux.GetTypeInfo()->name, "kxPlayer_5_YUX");
  kxStand_5_QUZ* quz = yux.GetQuz();
  ASSERT_NE(quz, nullptr);
  EXPECT_TRUE(quz->IsSetUp());
  EXPECT_EQ(quz->GetCharaId(), kYuxStandId);
  EXPECT_STREQ(quz->GetCharaCode(), kYuxStandCode);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(quz->GetId()), quz);
  // Right above its owner's spot, looking at no one.
  for (const kxStandOffset* block : {&quz->standOffset, &quz->noStandOffset, &quz->standOffsetDefault}) {
    EXPECT_EQ(block->current.x, 0.0f);
    EXPECT_EQ(block->current.y, 50.0f);
    EXPECT_EQ(block->current.z, 0.0f);
  }
  EXPECT_FALSE(quz->AreFirstLookAtsEnabled());
  EXPECT_FALSE(quz->IsThirdLookAtEnabled());
  EXPECT_NE(quz->FindCoord(kxStand_5_QUZ::kBodyBone), nullptr);
  EXPECT_EQ(yux.standRushBlockTable[49], 0);
  EXPECT_EQ(yux.standActionIds2[51], 1);
  EXPECT_EQ(yux.standOnSpmEntries[2].actionId, 82);
  // The loop and the finishing order, and the Stand's homing flight, with
  // the data's values.
  auto* loop = IsKindOf<kxPlAct_5_YUX_SPMD_LoopSPM>(yux.GetActionManager().GetAction(kLoop));
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->shootType, 1);
  EXPECT_EQ(loop->shootInterval, kYuxShootInterval);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(loop->GetInnermost()), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_YUX_SPMD_FinishSPM>(yux.GetActionManager().GetAction(kFinish)), nullptr);
  auto* homing = IsKindOf<kxPlAct_5_QUZ_SPMD_Homing>(quz->GetActionManager().GetAction(kLoop));
  ASSERT_NE(homing, nullptr);
  EXPECT_EQ(homing->axisHomingRate, kYuxHomingRate);
  EXPECT_EQ(homing->axisHomingStartLife, kYuxHomingStartLife);
  EXPECT_EQ(homing->axisHomingEndLife, kYuxHomingEndLife);
  // The factories take whole names only.
  struct Case {
    const char* key;
    bool loop, finish, homing;
  } const cases[] = {
      {"5yuxLoopSpm", true, false, false},    {"5yuxLoopSp", false, false, false},
      {"5yuxLoopSpmm", false, false, false},  {"5yuxFinishSpm", false, true, false},
      {"5yuxfinishSpm", false, false, false}, {"5quzHoming", false, false, true},
      {"5quzHomingX", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* fighter = yux.CreateSpmDecorator(c.key, nullptr, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_5_YUX_SPMD_LoopSPM>(fighter) != nullptr, c.loop);
    EXPECT_EQ(IsKindOf<kxPlAct_5_YUX_SPMD_FinishSPM>(fighter) != nullptr, c.finish);
    if (!c.loop && !c.finish) {
      EXPECT_EQ(fighter, nullptr);
    }
    kxDelete(fighter);
    kxPlAct_SpecialMove* stand = quz->CreateSpmDecorator(c.key, nullptr, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_5_QUZ_SPMD_Homing>(stand) != nullptr, c.homing);
    kxDelete(stand);
  }
}

TEST_F(GogglesFighter, TheChainAllowsThreeLoopsAndOneFinishUntilAnotherActionStarts) {
  Start(21);
  kxPlayer_5_YUX& yux = Yux();
  struct Step {
    const char* what;  // "loop", "finish", "attack" (the light attack) or a motion command
    bool accepted;
    int32_t loops;
    int32_t finished;
  } const steps[] = {
      {"loop", true, 1, 0},   {"loop", true, 2, 0},   {"loop", true, 3, 0},    {"loop", false, 3, 0},
      {"finish", true, 3, 1}, {"loop", false, 3, 1},  {"finish", false, 3, 1}, {"attack", true, 0, 0},
      {"finish", true, 0, 1}, {"attack", true, 0, 0}, {"loop", true, 1, 0},    {"EXEC_LOOP_SPM", true, 2, 0},
      {"loop", true, 3, 0},   {"loop", false, 3, 0},  {"attack", true, 0, 0},  {"loop", true, 1, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    bool accepted = true;
    if (std::strcmp(s.what, "loop") == 0) {
      accepted = Order(kLoop);
    } else if (std::strcmp(s.what, "finish") == 0) {
      accepted = Order(kFinish);
    } else if (std::strcmp(s.what, "attack") == 0) {
      kxPlayerActionManager& actions = yux.GetActionManager();
      accepted = actions.RequestAction(kPlActAtkL, 0);
      actions.ApplyRequest();
      accepted = accepted && actions.GetCurrentId() == kPlActAtkL;
    } else {
      const kxMotionEventRecord event = Command(s.what);
      yux.ExecMotionCommand(&event, nullptr);
    }
    EXPECT_EQ(accepted, s.accepted);
    EXPECT_EQ(yux.loopCount, s.loops);
    EXPECT_EQ(yux.finished, s.finished);
  }
}

TEST_F(GogglesFighter, TheHomingTurnsTheStandByTheOpponentsLife) {
  struct Case {
    const char* name;
    float startLife, endLife;
    float lifeRatio;
    float share;  // of the quarter turn toward the opponent
  } const cases[] = {
      {"above the start life", 0.5f, 0.0f, 0.6f, 0.0f}, {"halfway down", 0.5f, 0.0f, 0.25f, 0.5f},
      {"at no life", 0.5f, 0.0f, 0.0f, 1.0f},           {"equal lives, at them", 0.3f, 0.3f, 0.3f, 1.0f},
      {"equal lives, below", 0.3f, 0.3f, 0.1f, 1.0f},   {"equal lives, above", 0.3f, 0.3f, 0.31f, 0.0f},
  };
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    ASSERT_TRUE(Order(kLoop));
    h_.Step();
    auto* homing = IsKindOf<kxPlAct_5_QUZ_SPMD_Homing>(Quz().GetActionManager().GetCurrentAction());
    ASSERT_NE(homing, nullptr) << "the Stand flies its homing move";
    homing->axisHomingRate = 1.0f;
    homing->axisHomingStartLife = c.startLife;
    homing->axisHomingEndLife = c.endLife;
    Enemy().SetLife(Enemy().GetMaxLife() * c.lifeRatio, 1);
    // Fighter, Stand and opponent on one line, the Stand between, facing
    // across the line at speed.
    Yux().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    Quz().SetPosition(zokxVector3(60.0f, 0.0f, 0.0f));
    Enemy().SetPosition(zokxVector3(200.0f, 0.0f, 0.0f));
    Quz().SetDirection(zokxVector3(0.0f, 1.0f, 0.0f), true);
    Quz().GetMovement().forwardSpeed = 20.0f;
    homing->Ctrl();
    const zokxVector3& facing = Quz().GetFacingTarget();
    const float angle = std::atan2(facing.x, facing.y) / (3.14159265f / 2.0f);
    EXPECT_NEAR(angle, c.share, 1e-4f);
    EXPECT_NEAR(Quz().GetMoveDirection().x, facing.x, 1e-5f);
  }
  // Too near, too slow or past the opponent: no turn even at no life.
  struct Still {
    const char* name;
    float standX;
    float speed;
  } const stills[] = {{"within 40", 170.0f, 20.0f}, {"at 10", 60.0f, 10.0f}, {"beyond the opponent", 260.0f, 20.0f}};
  for (const Still& c : stills) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    ASSERT_TRUE(Order(kLoop));
    h_.Step();
    auto* homing = IsKindOf<kxPlAct_5_QUZ_SPMD_Homing>(Quz().GetActionManager().GetCurrentAction());
    ASSERT_NE(homing, nullptr);
    Enemy().SetLife(0.0f, 1);
    Yux().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    Quz().SetPosition(zokxVector3(c.standX, 0.0f, 0.0f));
    Enemy().SetPosition(zokxVector3(200.0f, 0.0f, 0.0f));
    Quz().SetDirection(zokxVector3(0.0f, 1.0f, 0.0f), true);
    Quz().GetMovement().forwardSpeed = c.speed;
    homing->Ctrl();
    EXPECT_NEAR(Quz().GetFacingTarget().y, 1.0f, 1e-6f);
  }
}

TEST_F(GogglesFighter, TheDownwashBlowsWhileTheBoneIsLow) {
  Start(41);
  kxStand_5_QUZ& quz = Quz();
  kxCharacterEffect* effects = quz.GetEffects();
  // Out at rest the Stand hovers low: the downwash blows.
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  Yux().StandOnAtOnce(0);
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  ASSERT_TRUE(quz.IsModelVisible());
  EXPECT_LE(quz.GetBodyBonePosition().z, kxStand_5_QUZ::kDownwashHeight);
  EXPECT_TRUE(quz.WantsDownwash());
  struct Case {
    float height;
    bool blows;
  } const cases[] = {{150.1f, false}, {150.0f, true}, {150.1f, false}, {120.0f, true}, {150.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ASSERT_EQ(PlaceBone(c.height), c.height);
    quz.UpdateDownwash();
    EXPECT_EQ(quz.WantsDownwash(), c.blows);
    EXPECT_EQ(effects->IsPlaying(kxStand_5_QUZ::kDownwash), c.blows);
  }
  // With an effect that runs until it is stopped: risen, the downwash fades
  // out over ten frames.
  testsupport::ScopedEffectManager engine;
  PlaceBone(150.0f);
  quz.UpdateDownwash();
  h_.Step();
  const int32_t handle = effects->FindHandle(kxStand_5_QUZ::kDownwash);
  ASSERT_GE(handle, 0);
  ASSERT_TRUE(engine->IsActive(handle, 0));
  // A reference effect stopped by the engine with a ten-frame fade at the
  // same moment.
  zokxEffectRequest still;
  still.effectId = kxStand_5_QUZ::kDownwashEffectId;
  const int32_t reference = engine->Play(still);
  ASSERT_GE(reference, 0);
  ASSERT_EQ(PlaceBone(150.1f), 150.1f);
  quz.UpdateDownwash();
  ASSERT_TRUE(engine->Stop(reference, kxStand_5_QUZ::kDownwashFade, 0));
  int32_t frames = 0, referenceFrames = 0;
  for (int32_t i = 0; i < 40; ++i) {
    engine->Ctrl();
    if (engine->IsActive(handle, 0)) frames = i + 1;
    if (engine->IsActive(reference, 0)) referenceFrames = i + 1;
  }
  EXPECT_GT(frames, 1) << "not stopped at once";
  EXPECT_EQ(frames, referenceFrames);
  // A hidden Stand has none.
  PlaceBone(100.0f);
  quz.UpdateDownwash();
  quz.HideModel();
  EXPECT_FALSE(quz.WantsDownwash());
}

TEST_F(GogglesFighter, ThePushCapsuleStandsAroundTheBoneOnTheDuelLine) {
  Start(51);
  kxPlayer_5_YUX& yux = Yux();
  kxStand_5_QUZ& quz = Quz();
  ASSERT_TRUE(Order(kLoop));
  for (int32_t i = 0; i < 3; ++i) h_.Step();
  struct Case {
    const char* name;
    int32_t free;
  } const cases[] = {{"on the line", 0}, {"free of the line", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    yux.freeBodyHit = c.free;
    quz.bodyHitOn = 1;
    ASSERT_NE(quz.IsBodyHitActive(), 0);
    quz.UpdateBodyCapsule();
    ASSERT_TRUE(quz.IsBodyCapsuleOn());
    zokxVector3 a, b;
    quz.GetBodyCapsule().GetEnds(0, a, b);
    const zokxVector3 bone = quz.GetBodyBonePosition();
    EXPECT_NEAR(a.z, bone.z - kxStand_5_QUZ::kPushHalfHeight, 1e-3f);
    EXPECT_NEAR(b.z, bone.z + kxStand_5_QUZ::kPushHalfHeight, 1e-3f);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    const zokxVector3& o = yux.GetPositionRef();
    const zokxVector3& e = Enemy().GetPositionRef();
    // The cross product with the fighter-opponent line: 0 on the line.
    const float cross = (e.x - o.x) * (a.y - o.y) - (e.y - o.y) * (a.x - o.x);
    if (c.free == 0) {
      EXPECT_NEAR(cross, 0.0f, 1e-2f);
    } else {
      EXPECT_NEAR(a.x, bone.x, 1e-3f);
      EXPECT_NEAR(a.y, bone.y, 1e-3f);
    }
  }
  yux.freeBodyHit = 0;
}

TEST_F(GogglesFighter, TheStandsCommandsSwitchItsShotsTurnItAndEndItsMove) {
  Start(61);
  kxPlayer_5_YUX& yux = Yux();
  kxStand_5_QUZ& quz = Quz();
  EXPECT_FALSE(yux.IsStandShootEnabled());
  struct Case {
    const char* command;
    bool shoot;
  } const cases[] = {{"ENABLE_SHOOT", true}, {"UNKNOWN", true}, {"DISABLE_SHOOT", false}, {"ENABLE_SHOOT", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const kxMotionEventRecord event = Command(c.command);
    quz.ExecMotionCommand(&event, nullptr);
    EXPECT_EQ(yux.IsStandShootEnabled(), c.shoot);
  }
  // The loop's start turns it to the opponent, along the floor.
  quz.SetPosition(zokxVector3(0.0f, 0.0f, 30.0f));
  Enemy().SetPosition(zokxVector3(0.0f, -100.0f, 0.0f));
  quz.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  const kxMotionEventRecord start = Command("LOOP_SPM_START");
  quz.ExecMotionCommand(&start, nullptr);
  EXPECT_NEAR(quz.GetFacingTarget().y, -1.0f, 1e-6f);
  EXPECT_NEAR(quz.GetFacingShown().y, -1.0f, 1e-6f);
  EXPECT_NEAR(quz.GetMoveDirection().y, -1.0f, 1e-6f);
  // The finishing blow's end: the exit effect, the aura anew on the bone.
  ASSERT_TRUE(Order(kFinish));
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  ASSERT_TRUE(quz.IsModelVisible());
  const kxMotionEventRecord end = Command("STAND_SPM_END");
  quz.ExecMotionCommand(&end, nullptr);
  EXPECT_TRUE(quz.GetEffects()->IsPlaying("OUT_STAND"));
  EXPECT_TRUE(quz.GetEffects()->IsPlaying("DEF")) << "the appear effect of a shown Stand";
  EXPECT_TRUE(quz.GetEffects()->IsPlaying("T0_01"));
  EXPECT_TRUE(quz.IsAuraVisible());
}

TEST_F(GogglesFighter, TheGogglesFollowTheStand) {
  Start(71);
  kxPlayer_5_YUX& yux = Yux();
  const char* lens = kxPlayer_5_YUX::kGogglesParts[0];
  const char* wing = kxPlayer_5_YUX::kGogglesParts[1];
  ASSERT_NE(yux.FindModel(lens), nullptr);
  ASSERT_NE(yux.FindModel(wing), nullptr);
  ASSERT_NE(yux.FindCoord(kxPlayer_5_YUX::kGogglesCoord), nullptr);
  kxCharacterEffect* effects = yux.GetEffects();
  struct Case {
    const char* name;
    bool out;
    bool rush;
    int32_t action;
    bool shown;
    bool lit;
  } const cases[] = {
      {"Stand in", false, false, kPlActNut, false, false},
      {"Stand out", true, false, kPlActNut, true, true},
      {"Stand out, super attack start", true, false, 124, true, false},
      {"Stand out, super attack follower", true, false, 126, true, false},
      {"Stand out, a light attack", true, false, kPlActAtkL, true, true},
      {"stand rush", true, true, kPlActNut, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxPlayerActionManager& actions = yux.GetActionManager();
    actions.RequestAction(c.action, 0);
    actions.ApplyRequest();
    ASSERT_EQ(actions.GetCurrentId(), c.action);
    yux.standOut = c.out ? 1 : 0;
    yux.standRush = c.rush ? 1 : 0;
    yux.UpdateBookPages(0);
    EXPECT_EQ(yux.IsModelPartVisible(lens, nullptr), c.shown);
    EXPECT_EQ(yux.IsModelPartVisible(wing, nullptr), c.shown);
    EXPECT_EQ(effects->IsPlaying(kxPlayer_5_YUX::kGogglesEffect), c.lit);
  }
  yux.standRush = 0;
  // The motions' and the model's commands: lighting needs the Stand out.
  struct Command_ {
    const char* command;
    bool model;  // through the model's command
    bool out;
    bool shown;
    bool lit;
  } const commands[] = {
      {"HIDE_GOGGLES", false, true, false, true},        {"DISPLAY_GOGGLES", false, true, true, true},
      {"DISABLE_GOGGLES_EFF", false, true, true, false}, {"ENABLE_GOGGLES_EFF", false, false, true, false},
      {"ENABLE_GOGGLES_EFF", false, true, true, true},   {"HIDE_GOGGLES", false, true, false, true},
      {"DISPLAY_GOGGLES", true, true, true, true},       {"DISABLE_GOGGLES_EFF", false, true, true, false},
      {"ENABLE_GOGGLES_EFF", true, false, true, false},  {"ENABLE_GOGGLES_EFF", true, true, true, true},
  };
  yux.standOut = 1;
  yux.UpdateBookPages(0);
  for (const Command_& c : commands) {
    SCOPED_TRACE(c.command);
    yux.standOut = c.out ? 1 : 0;
    if (c.model) {
      EXPECT_TRUE(yux.ExecModelCommand(c.command));
    } else {
      const kxMotionEventRecord event = Command(c.command);
      yux.ExecMotionCommand(&event, nullptr);
    }
    EXPECT_EQ(yux.IsModelPartVisible(lens, nullptr), c.shown);
    EXPECT_EQ(effects->IsPlaying(kxPlayer_5_YUX::kGogglesEffect), c.lit);
  }
  EXPECT_FALSE(yux.ExecModelCommand("HIDE_GOGGLES")) << "the model knows only two commands";
  yux.standOut = 0;
}

TEST_F(GogglesFighter, TheComputerReadsTheOpponentsStateAndTheJumpAttackRange) {
  Start(81);
  kxPlayer_5_YUX& yux = Yux();
  kxPlayer& enemy = Enemy();
  struct Case {
    const char* name;
    int32_t action;
    int32_t anm;      // -1: as the action plays it
    const char* key;  // null: none of the three
  } const cases[] = {
      {"running forward", 3, 72, "EC_EN_ACT_RUN_FRONT"},  {"running another way", 3, 73, nullptr},
      {"stepping forward", 5, -1, "EC_EN_ACT_RUN_FRONT"}, {"hit", 16, -1, "EC_EN_ACT_DMG_ON"},
      {"collapsing", 22, -1, "EC_EN_ACT_DMG_ON"},         {"hit in the air", 17, -1, "EC_EN_ACT_AIRDMG_ON"},
      {"rising", 26, -1, "EC_EN_ACT_AIRDMG_ON"},          {"standing", kPlActNut, -1, nullptr},
  };
  const char* const keys[] = {"EC_EN_ACT_RUN_FRONT", "EC_EN_ACT_DMG_ON", "EC_EN_ACT_AIRDMG_ON"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxPlayerActionManager& actions = enemy.GetActionManager();
    actions.RequestAction(c.action, 0);
    actions.ApplyRequest();
    ASSERT_EQ(actions.GetCurrentId(), c.action);
    if (c.anm >= 0) enemy.GetModel()->anmId = c.anm;
    zokxVector<uint32_t> found;
    yux.EvalCpuCondition(&found);
    for (const char* key : keys) EXPECT_EQ(HasKey(found, key), c.key != nullptr && std::strcmp(key, c.key) == 0) << key;
    EXPECT_TRUE(HasKey(found, "STND_OFF"));
  }
  struct Range {
    float distance;
    bool jump;
  } const ranges[] = {{179.9f, false}, {180.0f, true}, {240.0f, true}, {300.0f, true}, {300.1f, false}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.distance);
    yux.SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    enemy.SetPosition(zokxVector3(r.distance, 0.0f, 0.0f));
    ASSERT_EQ(yux.GetEnemyDistance(), r.distance);
    zokxVector<uint32_t> found;
    yux.EvalCpuCondition(&found);
    EXPECT_EQ(HasKey(found, "EC_ACT_JUMP_ATK"), r.jump);
    EXPECT_FALSE(HasKey(found, "EC_ACT_DMG"));
  }
  // Its own hit reaction.
  kxPlayerActionManager& own = yux.GetActionManager();
  own.RequestAction(16, 0);
  own.ApplyRequest();
  zokxVector<uint32_t> found;
  yux.EvalCpuCondition(&found);
  EXPECT_TRUE(HasKey(found, "EC_ACT_DMG"));
}

TEST_F(GogglesFighter, TheLoopMovesShotCadenceRunsOnTheStyleButton) {
  Start(91);
  kxPlayer_5_YUX& yux = Yux();
  ASSERT_TRUE(Order(kLoop));
  auto* loop = IsKindOf<kxPlAct_5_YUX_SPMD_LoopSPM>(yux.GetActionManager().GetCurrentAction());
  ASSERT_NE(loop, nullptr);
  const uint32_t style = yux.GetInput().GetButtonMask(kxPlAct_5_YUX_SPMD_LoopSPM::kShotButton);
  ASSERT_NE(style, 0u);
  // Held from the loop's second frame on: the countdown runs down from the
  // interval while the Stand's shots are on, and rests without the button.
  const int32_t now = h_.Pads().GetFrame();
  h_.Pads().SetFrames(0, MakePadFrames({{now + 1, style, {}}, {now + 30, 0u, {}}}, 4));
  const kxMotionEventRecord on = Command("ENABLE_SHOOT");
  std::vector<int32_t> seen;
  for (int32_t i = 0; i < 24; ++i) {
    Yux().GetQuz()->ExecMotionCommand(&on, nullptr);
    h_.Step();
    if (yux.GetActionManager().GetCurrentAction() != loop) break;
    seen.push_back(loop->shotCountdown);
  }
  // Each logic frame's value once: a cycle of the interval once the
  // button is held.
  std::vector<int32_t> steps;
  for (int32_t v : seen)
    if (steps.empty() || steps.back() != v) steps.push_back(v);
  ASSERT_GE(steps.size(), 6u) << ::testing::PrintToString(seen);
  size_t first = 0;
  while (first < steps.size() && steps[first] != kYuxShootInterval) ++first;
  ASSERT_LT(first, steps.size()) << ::testing::PrintToString(seen);
  for (size_t i = first; i < steps.size(); ++i)
    EXPECT_EQ(steps[i], kYuxShootInterval - static_cast<int32_t>((i - first) % kYuxShootInterval)) << i;
}

// One scripted duel: three loops and the finish by their commands, then the
// light attack; the checksum after every frame.
std::vector<uint32_t> RunLoopDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* most) {
  StartDuel(h, seed, threaded);
  auto& yux = static_cast<kxPlayer_5_YUX&>(h.Fighter(0));
  const uint32_t light = yux.GetInput().GetButtonMask(kLight);
  const uint32_t style = yux.GetInput().GetButtonMask(kxPlAct_5_YUX_SPMD_LoopSPM::kShotButton);
  std::vector<PadRow> script;
  for (int32_t loop = 0; loop < 4; ++loop) {
    const int32_t at = 2 + loop * 24;
    script.push_back({at, kPadDown, {}});
    script.push_back({at + 1, kPadDown | kPadRight, {}});
    script.push_back({at + 2, kPadRight, {}});
    script.push_back({at + 3, kPadRight | light, {}});
    script.push_back({at + 5, style, {}});
    script.push_back({at + 12, 0, {}});
  }
  for (const PadRow& f : std::vector<PadRow>{{110, kPadDown, {}},
                                             {111, kPadDown | kPadLeft, {}},
                                             {112, kPadLeft, {}},
                                             {113, kPadLeft | light, {}},
                                             {117, 0, {}},
                                             {200, light, {}},
                                             {202, 0, {}}})
    script.push_back(f);
  h.Pads().SetFrames(0, MakePadFrames(script, 40));
  std::vector<uint32_t> sums;
  *most = 0;
  for (int32_t i = 0; i < 300; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    *most = std::max(*most, yux.loopCount);
  }
  return sums;
}

TEST(GogglesFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = YuxFighterData();
  DuelHarness h(60, &data);
  int32_t most[3] = {};
  const std::vector<uint32_t> inlined = RunLoopDuel(h, 93, false, &most[0]);
  const std::vector<uint32_t> threaded = RunLoopDuel(h, 93, true, &most[1]);
  const std::vector<uint32_t> again = RunLoopDuel(h, 93, false, &most[2]);
  EXPECT_GE(most[0], 1) << "a loop was flown";
  EXPECT_EQ(most[0], most[1]);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace yuxfighter
