// The fighter's model, animation and head look: the head turn's start and
// stop band and its limits, the turn carried out on the model's bone
// controllers, the motion-event flags of a looping animation, the snail
// transformation, the side vector and the facing side on the duel axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"
#include "battle/player/kxplayer/kxplayerheadlook.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "duelframe.h"
#include "kxdebugprintf.h"
#include "kxkernelmemory.h"
#include "model/zokxclump.h"
#include "motionparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::CharacterModelBuilder;
using testsupport::MotionEventSpec;
using testsupport::MotionParamBuilder;
using testsupport::MotionRowSpec;

constexpr int32_t kNut = 41;         // "PL_ANM_BAS_NUT": motion "m_a"
constexpr int32_t kLoop = 61;        // "PL_ANM_BAS_R_NUT": motion "m_loop", looping
constexpr int32_t kSnailsNut = 662;  // the snail's standing animation

// ---- The arithmetic of the look.

TEST(HeadLookBand, TheTurnStartsInsideOneTwentyAndStopsOutsideOneFifty) {
  struct Case {
    const char* name;
    int32_t looking;
    float yaw;
    int32_t after;
  };
  const Case cases[] = {
      {"exactly 120 starts no turn", 0, 120.0f, 0},
      {"exactly -120 starts no turn", 0, -120.0f, 0},
      {"just inside 120 starts", 0, 119.99f, 1},
      {"straight ahead starts", 0, 0.0f, 1},
      {"exactly 150 stops none", 1, 150.0f, 1},
      {"exactly -150 stops none", 1, -150.0f, 1},
      {"just past 150 stops", 1, 150.01f, 0},
      {"just past -150 stops", 1, -150.01f, 0},
      {"between the two bands a turn goes on", 1, 135.0f, 1},
      {"between the two bands none starts", 0, 135.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kxNextLookingState(c.looking, c.yaw), c.after) << c.name;
}

TEST(HeadLookBand, AnglesAreRoundedToTheSixteenBitUnit) {
  // 90 degrees is 16384 units exactly; 120 is not a whole number of units.
  EXPECT_EQ(kxLookAngleDegrees(3.14159265f / 2.0f), 90.0f);
  EXPECT_EQ(kxLookAngleDegrees(120.0f * 3.14159265f / 180.0f), 21845.0f * 0.0054931640625f);
}

TEST(HeadLookLimits, PitchIsWeightedByTheYawAndDroppedForEqualLimits) {
  struct Case {
    const char* name;
    float yawMin, yawMax, yaw, pitch;
    bool mirrored;
    zokxVector3 head, eye;
  };
  const Case cases[] = {
      {"straight ahead: full pitch, no roll", -180, 180, 0, 10, false, {0, 0, 10}, {0, 0, 0}},
      {"at the yaw maximum: half the pitch, roll -25", -180, 180, 180, 10, false, {180, -25, 5}, {0, 0, 0}},
      {"at the yaw minimum: roll 25", -180, 180, -180, 10, false, {-180, 25, 5}, {0, 0, 0}},
      {"past a limit: clamped, the eyes make up the rest", -60, 60, 70, 0, false, {60, -25, 0}, {0, 0, 10}},
      {"equal limits give no pitch", 30, 30, 30, 40, false, {30, 0, 0}, {0, 0, 0}},
      {"mirrored: yaw and pitch the other way", -180, 180, 0, 10, true, {0, 0, -10}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    kxHeadLookState s;
    s.isLooking = 1;
    s.headYawMin = c.yawMin;
    s.headYawMax = c.yawMax;
    zokxVector3 head, eye;
    kxComputeHeadLook(s, c.yaw, c.pitch, c.mirrored, &head, &eye);
    EXPECT_FLOAT_EQ(head.x, c.head.x) << c.name;
    EXPECT_FLOAT_EQ(head.y, c.head.y) << c.name;
    EXPECT_FLOAT_EQ(head.z, c.head.z) << c.name;
    EXPECT_FLOAT_EQ(eye.y, c.eye.y) << c.name;
    EXPECT_FLOAT_EQ(eye.z, c.eye.z) << c.name;
  }
  // Not looking: the head stays, the eyes turn as far as they may.
  kxHeadLookState s;
  zokxVector3 head, eye;
  kxComputeHeadLook(s, 170.0f, 30.0f, false, &head, &eye);
  EXPECT_EQ(head.x, 0.0f);
  EXPECT_EQ(head.z, 0.0f);
  EXPECT_EQ(eye.z, 25.0f);
  EXPECT_EQ(eye.y, 0.0f) << "no pitch is measured while not looking";
}

// ---- The fighter with the test body model and a motion file.

class AnmFighter : public kxPlayer {
 public:
  void SetFacingSide(int32_t side) { m_facing = side; }
  void SetSetUp() { m_isSetUp = 1; }
  void SetAnmStateWord(int32_t value) { m_anmState = value; }
  int32_t RestartFlag() const { return m_anmRestartFlag; }
  void MakeDamageLooks() { m_damageExpression = kxNew<kxPlayerDamageExpression>(this); }
  void OnCloneAnm(kxGameObjAttachDraw* clone) override { cloneHooks.push_back(clone); }
  std::vector<kxGameObjAttachDraw*> cloneHooks;
};

class PlayerAnmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.anmIdTable = &ids_;
    ids_.AddAnimationNames();
    ASSERT_TRUE(sys_.Write(tst_.BodyPath(), tst_.BodyFile()));
    body_ = zokxTgbinDocManager::Get().LoadAndWait(tst_.BodyPath().c_str(), false);
    ASSERT_NE(body_, nullptr);
    ASSERT_TRUE(sys_.Write("data/spc/1tst01mot.tgbin",
                           tst_.MotionFile({{"m_a", 3000}, {"m_loop", 1000, true}, {"m_snail", 3000}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait("data/spc/1tst01mot.tgbin", false), nullptr);
    files_.groupCount[0] = 1;
    files_.paths[0][0] = "data/spc/1tst01mot.tgbin";
  }
  void TearDown() override {
    fighter_.SetModel(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
  }
  // Motion set 0 from the rows and the model loaded over it.
  void Load(const std::vector<MotionRowSpec>& rows) { LoadInto(model_, rows); }
  void LoadInto(kxGameObjDraw& model, const std::vector<MotionRowSpec>& rows) {
    MotionParamBuilder b("t_mot");
    for (const MotionRowSpec& row : rows) b.AddRow(row);
    ASSERT_TRUE(sys_.Write("data/spc/t_prm.tgbin", b.Build()));
    const zokxTgbinDocument* doc = zokxTgbinDocManager::Get().LoadAndWait("data/spc/t_prm.tgbin", false);
    ASSERT_NE(doc, nullptr);
    fighter_.LoadMotionSet(doc, "t_mot", 0);
    ASSERT_TRUE(
        model.Load(tst_.BodyName().c_str(), body_, fighter_.GetMotionSet(0).rows, 672, &files_, 7, 0, 0, nullptr));
    fighter_.SetModel(&model);
    zokxTgbinDocManager::Get().Release("data/spc/t_prm.tgbin");
  }
  static MotionRowSpec LoopRow(int32_t events) {
    MotionRowSpec row("PL_ANM_BAS_R_NUT", "m_loop");
    for (int32_t i = 0; i < events; ++i) {
      MotionEventSpec e;
      e.kind = 128;  // "ME_VOICE"
      e.frame = i;
      row.events.push_back(e);
    }
    return row;
  }

  testsupport::DuelFrame frame_;
  testsupport::TgbinLoadSystem sys_;
  kxConstParamTable ids_;
  CharacterModelBuilder tst_{"1tst01"};
  zokxTgbinDocument* body_ = nullptr;
  kxCharaFileTable files_;
  kxGameObjDraw model_;
  AnmFighter fighter_;
};

TEST_F(PlayerAnmTest, ALoopingAnimationArmsAllItsMotionEventFlagsWhenItWraps) {
  Load({MotionRowSpec("PL_ANM_BAS_NUT", "m_a"), LoopRow(3)});
  ASSERT_TRUE(fighter_.SetAnm(kLoop, 1.0f, 0, 0, 0, 0, 0));
  EXPECT_EQ(fighter_.GetEventState(2), 1) << "the motion's own events are armed";
  EXPECT_EQ(fighter_.GetEventState(3), 0) << "positions past them are empty";
  fighter_.MarkEventsFired();
  ASSERT_TRUE(fighter_.IsEventFired(0));
  // The loop is 1000 units: 20 steps of 50 at 60 frames a second.
  for (int32_t step = 1; step < 20; ++step) {
    fighter_.CtrlAnm();
    ASSERT_TRUE(fighter_.IsEventFired(0)) << "no wrap yet at step " << step;
  }
  const int32_t before = model_.GetTime();
  for (int32_t i = 0; i < 2; ++i) fighter_.CtrlAnm();
  ASSERT_LT(model_.GetTime(), before) << "the animation wrapped";
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(fighter_.GetEventState(i), 1) << "position " << i;
}

TEST_F(PlayerAnmTest, AnimationStartsRestartAfterAReappliedFacingAndWithoutAModel) {
  Load({MotionRowSpec("PL_ANM_BAS_NUT", "m_a"), LoopRow(0)});
  fighter_.SetAnmStateWord(2);
  ASSERT_TRUE(fighter_.SetAnm(kNut, 1.0f, 0, 500, 0, 0, 0));
  EXPECT_EQ(fighter_.RestartFlag(), 1);
  EXPECT_EQ(model_.GetTime(), 0) << "the start frame is dropped";
  EXPECT_FALSE(fighter_.SetAnm(kSnailsNut, 1.0f, 0, 0, 0, 0, 0)) << "an animation the model lacks";
  EXPECT_EQ(model_.anmId, kNut) << "the old animation goes on";
  // Without a model nothing starts.
  fighter_.SetModel(nullptr);
  EXPECT_FALSE(fighter_.SetAnm(kNut, 1.0f, 0, 0, 0, 0, 0));
  EXPECT_FALSE(fighter_.AttachTrailEffects(0));
}

TEST_F(PlayerAnmTest, TheHeadTurnsTowardATargetInsideTheBand) {
  Load({MotionRowSpec("PL_ANM_BAS_NUT", "m_a")});
  fighter_.SetLookAtCoord("head");
  ASSERT_TRUE(fighter_.GetLookAtParam(2)->IsBound());
  fighter_.SetPosition(zokxVector3(0, 0, 0));
  fighter_.SetDirection(zokxVector3(1, 0, 0), true);
  fighter_.SyncModelTransform();
  model_.clump->UpdateMatrices();
  zokxMatrix44 head;
  ASSERT_TRUE(fighter_.GetLookAtParam(2)->GetCoordMatrix(&head));
  const zokxVector3 at = head.GetTranslation();
  struct Case {
    const char* name;
    zokxVector3 offset;  // of the target from the head
    float yaw;
    int32_t looking;
  };
  const Case cases[] = {
      {"straight ahead", {100, 0, 0}, 0.0f, 1},
      {"a quarter to the left", {0, 100, 0}, 90.0f, 1},
      {"a quarter to the right", {0, -100, 0}, -90.0f, 1},
      {"behind", {-100, 1, 0}, 180.0f, 0},
  };
  for (const Case& c : cases) {
    const zokxVector3 target(at.x + c.offset.x, at.y + c.offset.y, at.z + c.offset.z);
    EXPECT_NEAR(fighter_.MeasureLookYaw(head, target), c.yaw, 1.0f) << c.name;
    kxCoordLookAtParam* controller = fighter_.GetLookAtParam(2);
    controller->Reset();
    fighter_.GetHeadLookState().isLooking = 0;
    fighter_.SetLookTarget(target);
    fighter_.CtrlHeadLook();
    EXPECT_EQ(fighter_.GetHeadLook().isLooking, c.looking) << c.name;
    // A third of the way toward the clamped yaw, held for 2 frames.
    EXPECT_NEAR(controller->targetAngles.x, c.looking != 0 ? c.yaw * 0.333f : 0.0f, 0.2f) << c.name;
    EXPECT_EQ(controller->duration, 2.0f) << c.name;
  }
  // With both switches off every controller is released.
  fighter_.GetHeadLookState().headLookOn = 0;
  fighter_.GetHeadLookState().eyeLookOn = 0;
  fighter_.CtrlHeadLook();
  EXPECT_EQ(fighter_.GetLookAtParam(2)->duration, 0.0f);
  EXPECT_EQ(fighter_.GetLookAtParam(2)->targetAngles.x, 0.0f);
}

TEST_F(PlayerAnmTest, TheSnailNeedsItsAnimationAndEndsAfterTheDamageReaction) {
  // Without the snail's animation nothing changes.
  Load({MotionRowSpec("PL_ANM_BAS_NUT", "m_a")});
  fighter_.GetActionManager().SetOwner(&fighter_);
  fighter_.RegisterDefaultMoveActions();
  EXPECT_FALSE(fighter_.HasSnailsAnm());
  fighter_.BeginSnail();
  EXPECT_FALSE(fighter_.IsSnail());
  EXPECT_EQ(IsKindOf<kxPlAct_SnailsNut>(fighter_.GetActionManager().GetAction(1)), nullptr);

  kxGameObjDraw snailModel;
  LoadInto(snailModel, {MotionRowSpec("PL_ANM_BAS_NUT", "m_a"), MotionRowSpec("PL_ANM_SNAILS_NUT", "m_snail")});
  ASSERT_TRUE(fighter_.HasSnailsAnm());
  fighter_.BeginSnail();
  EXPECT_TRUE(fighter_.IsSnail());
  EXPECT_NE(IsKindOf<kxPlAct_SnailsNut>(fighter_.GetActionManager().GetAction(1)), nullptr);
  EXPECT_EQ(fighter_.GetActionManager().GetPending().id, 19) << "down on the ground";
  EXPECT_TRUE(fighter_.GetColorFlashes().IsActive(3)) << "preset D";

  fighter_.EndSnailRequest();
  EXPECT_FALSE(fighter_.IsSnail()) << "not in a damage reaction: ends at once";
  EXPECT_EQ(IsKindOf<kxPlAct_SnailsNut>(fighter_.GetActionManager().GetAction(1)), nullptr);
  EXPECT_FALSE(fighter_.IsSnailEndPending());
  // A second end does nothing.
  fighter_.EndSnail();
  EXPECT_FALSE(fighter_.IsSnail());
  fighter_.SetModel(nullptr);
}

TEST_F(PlayerAnmTest, ChangeModelRestartsARunningDamageLookOnTheNewBody) {
  Load({MotionRowSpec("PL_ANM_BAS_NUT", "m_a")});
  // The fighter owns a body of its own that the change may delete.
  fighter_.SetModel(nullptr);
  kxGameObjDraw* first = kxNew<kxGameObjDraw>();
  ASSERT_TRUE(
      first->Load(tst_.BodyName().c_str(), body_, fighter_.GetMotionSet(0).rows, 672, &files_, 7, 0, 0, nullptr));
  fighter_.SetModel(first);
  fighter_.SetSide(0);
  fighter_.GetEffects()->Bind(&fighter_, first);
  fighter_.MakeDamageLooks();
  kxPlayerDamageExpression* looks = fighter_.GetDamageExpression();
  looks->BeginStatusLook(kxPlayerDamageExpression::kPoison);
  frame_.DispatchEvents();
  ASSERT_GT(looks->GetStatusCount(kxPlayerDamageExpression::kPoison), 0);
  first->SetMirrorMode(1);

  kxPlayerModelRecord record;
  record.code = "1tst01";
  fighter_.ChangeModel(record);
  kxGameObjDraw* second = fighter_.GetModel();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "a new body was built";
  EXPECT_EQ(second->GetFlip(), 1) << "the mirror carries over";
  EXPECT_EQ(looks->GetStatusCount(kxPlayerDamageExpression::kPoison), 0) << "ended on the old body";
  frame_.DispatchEvents();
  EXPECT_GT(looks->GetStatusCount(kxPlayerDamageExpression::kPoison), 0) << "started again on the new body";
  EXPECT_EQ(looks->GetStatusCount(kxPlayerDamageExpression::kBurn), 0) << "a look that did not run stays off";

  // A body that is not loaded changes nothing.
  record.code = "9zzz99";
  fighter_.ChangeModel(record);
  EXPECT_EQ(fighter_.GetModel(), second);
  fighter_.SetModel(nullptr);
  kxDelete(second);
}

std::vector<std::string>& DebugLines() {
  static std::vector<std::string> lines;
  return lines;
}
void CaptureDebug(const char* line) { DebugLines().push_back(line); }

TEST_F(PlayerAnmTest, TheCloneIsTheThirdAttachedPart) {
  Load({MotionRowSpec("PL_ANM_BAS_NUT", "m_a")});
  DebugLines().clear();
  kxSetDebugPrintfSink(&CaptureDebug);
  // Two parts only: no clone, and a line for the developer.
  model_.attaches.push_back(kxNew<kxGameObjAttachDraw>());
  model_.attaches.push_back(kxNew<kxGameObjAttachDraw>());
  fighter_.StartCloneAnm(kNut);
  fighter_.SetCloneAnmParam(0.5f);
  fighter_.ResetClone();
  EXPECT_TRUE(fighter_.cloneHooks.empty());
  ASSERT_EQ(DebugLines().size(), 1u);
  EXPECT_NE(DebugLines()[0].find("GHA"), std::string::npos);
  kxSetDebugPrintfSink(nullptr);

  kxGameObjAttachDraw* clone = kxNew<kxGameObjAttachDraw>();
  model_.attaches.push_back(clone);
  // The delayed clone operations come here as well.
  fighter_.PlayCloneAnm(kNut);
  EXPECT_TRUE(clone->GetPlayer().IsBound());
  EXPECT_EQ(model_.GetAttach(0)->GetPlayer().IsBound(), false);
  fighter_.SetCloneAnmValue(0.5f);
  EXPECT_EQ(clone->GetPlayer().modelFloat, 0.5f);
  clone->GetPlayer().frame = 40;
  clone->flags = 7;
  fighter_.ResetClone();
  EXPECT_EQ(clone->GetPlayer().frame, 0);
  EXPECT_EQ(clone->flags, 0u);
  EXPECT_EQ(fighter_.cloneHooks, (std::vector<kxGameObjAttachDraw*>{clone, clone}));
  fighter_.StopClone();
  EXPECT_FALSE(clone->GetPlayer().IsBound());
}

TEST_F(PlayerAnmTest, TheAnimationVariantFollowsLifeAndDeath) {
  kxPlayer& duelist = frame_.Fighter(0);
  EXPECT_EQ(duelist.GetAnmVariant(kNut), 2) << "1000 life";
  duelist.SetLife(349.0f, 1);
  EXPECT_EQ(duelist.GetAnmVariant(kNut), 3);
  duelist.koFlag = 1;
  EXPECT_EQ(duelist.GetAnmVariant(kNut), 6) << "dead";
  duelist.koFlag = 0;
  fighter_.SetForcedAnmVariant(9);
  EXPECT_EQ(fighter_.GetAnmVariant(kNut), 9) << "a forced variant wins";
}

TEST_F(PlayerAnmTest, TheSideVectorIsTheMovementTurnedTowardTheFacingSide) {
  struct Case {
    const char* name;
    zokxVector3 move;
    int32_t facing;
    zokxVector3 side;
  };
  const Case cases[] = {
      {"facing side 1", {5, 0, 3}, 1, {0, 2, 0}},
      {"facing side 0", {5, 0, 3}, 0, {0, -2, 0}},
      {"no horizontal movement", {0, 0, 3}, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    fighter_.GetMovement().displacement = c.move;
    fighter_.SetFacingSide(c.facing);
    const zokxVector3 v = fighter_.GetSideVector(2.0f);
    EXPECT_FLOAT_EQ(v.x, c.side.x) << c.name;
    EXPECT_FLOAT_EQ(v.y, c.side.y) << c.name;
    EXPECT_FLOAT_EQ(v.z, c.side.z) << c.name;
  }
}

// ---- Facing side on the duel axis, with the duel's two fighters.

TEST(PlayerFacingSide, TheSideFollowsTheDuelAxisUnlessADirectionHoldsIt) {
  testsupport::DuelFrame frame;
  kxPlayer& a = frame.Fighter(0);
  kxPlayer& b = frame.Fighter(1);
  a.SetPosition(zokxVector3(-100, 0, 0));
  b.SetPosition(zokxVector3(100, 0, 0));
  frame.Duel().ResetSidePoints(false);
  struct Case {
    const char* name;
    float ax, bx;
    int32_t direction, kind;
    int32_t facingA;
  };
  const Case cases[] = {
      {"a before b on the axis", -100, 100, 0, 0, 1},
      {"a behind b", 150, 100, 0, 0, 0},
      {"a direction keeps the side", -100, 100, 3, 0, 0},
      {"kind 1 looks through a direction", -100, 100, 3, 1, 1},
  };
  for (const Case& c : cases) {
    a.SetPosition(zokxVector3(c.ax, 0, 0));
    b.SetPosition(zokxVector3(c.bx, 0, 0));
    if (c.direction != 0) kxBattleDirectionManager::BeginDirection(0, c.direction);
    const int32_t before = a.GetFacing();
    a.UpdateFacingSide(c.kind);
    EXPECT_EQ(a.GetFacing(), c.facingA) << c.name;
    if (c.facingA != before) {
      EXPECT_EQ(a.GetFacingPrev(), before) << c.name;
    }
    kxBattleDirectionManager::Reset();
  }
}

}  // namespace
