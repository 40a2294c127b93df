// The projectile fighter JUQ of id 24 as the battle makes it: through the
// factory slot from its generated files. Its steered shot's changes by the
// direction codes, the power-up and what ends it, the bonus against its
// listed opponents, the partner's jump out of its hiding object, the third
// move's wait for it, the carried smoke and part, and a duel replayed bit
// for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm03.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "duelharness.h"
#include "juqfighterbuilder.h"
#include "kxgameobject.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "rosterduel.h"

namespace juqfighter {

using namespace testsupport;

constexpr int32_t kJuq = kJuqFighterId;
constexpr int32_t kShotMove = 67, kSteeredMove = 68, kPowerMove = 69, kWrappedMove = 70, kHidingMove = 71;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7;

DuelFighterData JuqData(int32_t standIn) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJuq};
  data.standInId = standIn;
  data.skills = true;
  return data;
}

void StartJuqDuel(DuelHarness& h, int32_t opponent, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kJuq, opponent, seed, threaded);
}

class JuqFighter : public ::testing::Test {
 protected:
  JuqFighter() : data_(JuqData(2)), h_(60, &data_) { StartJuqDuel(h_, 2, 3, false); }
  kxPlayer_3_JUQ& Juq() { return static_cast<kxPlayer_3_JUQ&>(h_.Fighter(0)); }
  uint32_t Flags() {
    uint32_t flags = 0;
    Juq().GetConditionFlags(&flags);
    return flags;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(JuqFighter, TheFactoryMakesItsShotsPowerUpAndWrappedBlow) {
  const kxPlayerActionManager& m = Juq().GetActionManager();
  EXPECT_STREQ(Juq().GetTypeInfo()->name, "kxPlayer_3_JUQ");
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPM01>(m.GetAction(kShotMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPM02>(m.GetAction(kSteeredMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_STYLE>(m.GetAction(kPowerMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPMD_Power>(m.GetAction(kWrappedMove)), nullptr);
  EXPECT_EQ(kxPlAct_3_JUQ_SPM02::moveCountDefault, kJuqMoveCountDefault) << "read from the move's data";
  EXPECT_EQ(kxPlAct_3_JUQ_SPM02::moveCountPowerUp, kJuqMoveCountPowerUp);
}

TEST_F(JuqFighter, EachChangeOfTheDirectionCodeSpendsOneSteeringMove) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int32_t> codes;
    int32_t spent;
    bool released;
  };
  const Case cases[] = {
      {"no moves: released at once", 0, {}, 0, true},
      {"one direction held", 3, {64, 64, 64}, 1, false},
      {"each change", 3, {64, 1, 8}, 3, true},
      {"back to neutral and again", 4, {64, 16, 64}, 3, false},
      {"neutral alone spends nothing", 2, {16, 16}, 0, false},
  };
  auto* move = IsKindOf<kxPlAct_3_JUQ_SPM02>(Juq().GetActionManager().GetAction(kSteeredMove));
  ASSERT_NE(move, nullptr);
  const int32_t saved = kxPlAct_3_JUQ_SPM02::moveCountDefault;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlAct_3_JUQ_SPM02::moveCountDefault = c.count;
    Juq().GetActionManager().RequestAction(kSteeredMove, 15);
    Juq().GetActionManager().ApplyRequest();
    ASSERT_EQ(Juq().GetActionManager().GetCurrentId(), kSteeredMove);
    int32_t spent = 0;
    for (int32_t code : c.codes) spent += move->Steer(code) ? 1 : 0;
    EXPECT_EQ(spent, c.spent);
    EXPECT_EQ(move->movesLeft, c.count - c.spent);
    EXPECT_EQ(move->released != 0, c.released);
    Juq().GetActionManager().RequestAction(kPlActNut, 15);
    Juq().GetActionManager().ApplyRequest();
  }
  kxPlAct_3_JUQ_SPM02::moveCountDefault = saved;
  // Up and to one side: a unit vector.
  Juq().GetActionManager().RequestAction(kSteeredMove, 15);
  Juq().GetActionManager().ApplyRequest();
  ASSERT_TRUE(move->Steer(64));
  EXPECT_NEAR(move->steering.Length(), 1.0f, 1e-6f);
  EXPECT_GT(move->steering.z, 0.0f);
}

TEST_F(JuqFighter, ThePowerUpShowsInTheConditionBitUntilAShotOrAWrappedMoveEnds) {
  struct Case {
    const char* what;
    int32_t endingMove;
  };
  for (const Case& c : {Case{"the steered shot", kSteeredMove}, Case{"the wrapped blow", kWrappedMove},
                        Case{"the button shot", kShotMove}}) {
    SCOPED_TRACE(c.what);
    kxPlayerActionManager& m = Juq().GetActionManager();
    EXPECT_EQ(Flags() & 0x100u, 0u);
    m.RequestAction(kPowerMove, 15);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), kPowerMove);
    EXPECT_EQ(Flags() & 0x100u, 0x100u);
    // The steered shot gets the powered-up count while the power-up lasts.
    m.RequestAction(c.endingMove, 15);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), c.endingMove);
    if (c.endingMove == kSteeredMove) {
      EXPECT_EQ(IsKindOf<kxPlAct_3_JUQ_SPM02>(m.GetCurrentAction())->movesLeft, kJuqMoveCountPowerUp);
    }
    EXPECT_EQ(Flags() & 0x100u, 0x100u);
    m.RequestAction(kPlActNut, 15);
    m.ApplyRequest();
    EXPECT_EQ(Flags() & 0x100u, 0u);
    EXPECT_EQ(Juq().powerUp, 0);
  }
}

// The partner's hiding object set out `offset` beside the opponent; its id.
int32_t PlaceHiding(kxPlayer& juq, float offset) {
  const int32_t skill = kxPlayer::LookupNamedId(juq.GetSkillTable(), kxPlayer::FindNameIndex(kJuqHidingSlot));
  if (skill < 0 || juq.GetEnemy() == nullptr) return -1;
  const zokxVector3 e = juq.GetEnemy()->GetPositionRef();
  const zokxVector3 forward(1.0f, 0.0f, 0.0f);
  return juq.EntrySkillAt(skill, zokxVector3(e.x, e.y + offset, e.z), &forward, nullptr);
}

int32_t CountPartners() {
  zokxVector<int32_t> ids;
  CollectSkillObjectIdsByName(&ids, kJuqPartnerSkill, 0);
  return static_cast<int32_t>(ids.size());
}

// The computer ("ALWAYS_NEAR") looks every 30th decision and sends the
// partner only at an opponent within 120 of the hiding object; the player
// calls it by its command at any distance, once it is registered.
TEST(JuqPartner, ItJumpsByTheComputerOnlyNearTheOpponentAndByThePlayersCommandFromAfar) {
  struct Case {
    const char* what;
    bool cpu;
    float offset;
    bool jumps;
  } const cases[] = {
      {"computer, 100 away", true, 100.0f, true},          {"computer, 119 away", true, 119.0f, true},
      {"computer, 121 away", true, 121.0f, false},         {"computer, 300 away", true, 300.0f, false},
      {"player's command, 300 away", false, 300.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DuelFighterData data = JuqData(2);
    DuelHarness h(60, &data);
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    rosterduel::StartNumberedDuel(h, kJuq, 2, 7, false, c.cpu ? 1u : 0u);
    rosterduel::BeginFacingRound(h);
    auto& juq = static_cast<kxPlayer_3_JUQ&>(h.Fighter(0));
    if (!c.cpu) {
      // The hiding move registers the call: down, then heavy.
      juq.GetActionManager().RequestAction(kHidingMove, 15);
      juq.GetActionManager().ApplyRequest();
      ASSERT_EQ(juq.GetActionManager().GetCurrentId(), kHidingMove);
      ASSERT_NE(juq.FindKeyedCommand(juq.partnerCommand), nullptr);
      const uint32_t heavy = juq.GetInput().GetButtonMask(kHeavy);
      h.Pads().SetFrames(0, MakePadFrames({{40, kPadDown, {}}, {41, kPadDown | heavy, {}}, {43, 0, {}}}, 60));
    }
    const int32_t hidingId = PlaceHiding(juq, c.offset);
    ASSERT_GE(hidingId, 0);
    // Two of the computer's looks (every 30th decision, one a logic frame).
    for (int32_t i = 0; i < 130 && CountPartners() == 0; ++i) {
      // The opponent may be pushed about; the object keeps its distance.
      if (kxGameObjectSkill* hiding = FindSkillObject(hidingId)) {
        const zokxVector3 e = juq.GetEnemy()->GetPositionRef();
        hiding->SetPosition(zokxVector3(e.x, e.y + c.offset, e.z));
      }
      h.Step();
    }
    EXPECT_EQ(CountPartners() > 0, c.jumps);
    EXPECT_EQ(juq.partnerUsed, c.jumps ? 1 : 0);
  }
}

// The third special move waits while the side's hiding object is out.
TEST_F(JuqFighter, TheThirdMoveWaitsWhileAHidingObjectIsOut) {
  // The move as registered: inside the decorator that registers the call.
  auto* move = IsKindOf<kxPlAct_SpecialMove>(Juq().GetActionManager().GetAction(kHidingMove));
  ASSERT_NE(move, nullptr);
  ASSERT_TRUE(move->IsExecutable(kMedium)) << "nothing out";
  const int32_t id = PlaceHiding(Juq(), 200.0f);
  ASSERT_GE(id, 0);
  EXPECT_TRUE(Juq().HasPartnerOrReflectorOut());
  EXPECT_FALSE(move->IsExecutable(kMedium)) << "the hiding object is out";
  FindSkillObject(id)->RequestEnd();
  EXPECT_TRUE(move->IsExecutable(kMedium)) << "an ending object no longer counts";
}

// The button-steered shot is a late-homing arrow; its move decides how it
// flies from the button: plain for light, no more rising for medium on the
// ground.
TEST_F(JuqFighter, TheButtonShotsArrowFliesByTheMovesButton) {
  struct Case {
    int32_t button;
    int32_t mode;
  };
  for (const Case& c : {Case{kLight, kxSkillActorArrowAfterHoming::kModePlain},
                        Case{kMedium, kxSkillActorArrowAfterHoming::kModeStopRising}}) {
    SCOPED_TRACE(c.button);
    kxPlayerActionManager& m = Juq().GetActionManager();
    m.RequestAction(kShotMove, 15);
    m.ApplyRequest();
    auto* move = IsKindOf<kxPlAct_3_JUQ_SPM01>(m.GetCurrentAction());
    ASSERT_NE(move, nullptr);
    move->SetButton(c.button);
    for (int32_t i = 0; i < 30 && move->projectileId < 0; ++i) h_.Step();
    kxGameObjectSkill* shot = FindSkillObject(move->projectileId);
    ASSERT_NE(shot, nullptr) << "the move keeps the shot it fired";
    h_.Step();
    auto* arrow = dynamic_cast<kxSkillActorArrowAfterHoming*>(shot->GetActor());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->mode, c.mode);
    // On the ground the move ends with its start animation (its data has
    // neither a loop nor an end animation).
    bool ended = false;
    for (int32_t i = 0; i < 120 && !ended; ++i) {
      h_.Step();
      ended = m.GetCurrentId() != kShotMove;
    }
    EXPECT_TRUE(ended) << "back out of the move";
    m.RequestAction(kPlActNut, 15);
    m.ApplyRequest();
  }
}

// The first smoke shows in neutral until "SMK_OFF_1" and again after
// "SMK_ON_1"; the second only in the win pose; the trail follows its
// point; the "3zik01" part rides on the model.
TEST_F(JuqFighter, ItsSmokeFollowsTheMotionCommandsAndItWearsItsPart) {
  kxCharacterEffect* effects = Juq().GetEffects();
  auto command = [&](const char* text) {
    kxMotionEventRecord record{};
    std::snprintf(record.text, sizeof record.text, "%s", text);
    Juq().ExecMotionCommand(&record, nullptr);
    for (int32_t i = 0; i < 2; ++i) h_.Step();
  };
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  EXPECT_GE(Juq().carried[0].handle, 0);
  EXPECT_TRUE(effects->IsPlaying("3juq_smoke1"));
  EXPECT_FALSE(effects->IsPlaying("3juq_smoke2")) << "only in the win pose";
  EXPECT_NE(Juq().carried[2].handle, -1) << "the trail started on its point";
  command("SMK_OFF_1");
  EXPECT_EQ(Juq().carried[0].handle, -1);
  EXPECT_FALSE(effects->IsPlaying("3juq_smoke1"));
  command("SMK_ON_1");
  EXPECT_TRUE(effects->IsPlaying("3juq_smoke1"));

  kxAnmMirror& mirror = Juq().GetModel()->GetMainPlayer();
  const kxAnmMirror::AttachmentRecord* part = nullptr;
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a)
    if (mirror.GetAttachment(a)->name == "3zik01bod1") part = mirror.GetAttachment(a);
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part->clump, nullptr);
}

// The second smoking point is hidden only while the slow damage reaction
// plays.
TEST_F(JuqFighter, TheSlowDamageReactionHidesTheSecondSmokingPoint) {
  constexpr const char* kPoint = "w3juq01t0 tbc02";
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  EXPECT_TRUE(Juq().IsModelPartVisible(kPoint, nullptr));
  Juq().SetAnm(245, 1.0f, -1, 0, 0, 0, 0);
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  ASSERT_EQ(Juq().GetCurrentAnmId(), 245);
  EXPECT_FALSE(Juq().IsModelPartVisible(kPoint, nullptr));
  EXPECT_TRUE(Juq().IsModelPartVisible("w3juq01t0 tbc01", nullptr)) << "the first point stays";
}

// In the air the heavy shot's arrow homes on the bone of the last placed
// skill start, refreshed every frame; a light one flies plain.
TEST_F(JuqFighter, InTheAirTheHeavyShotHomesOnThePlacedBone) {
  struct Case {
    int32_t button;
    int32_t mode;
  };
  for (const Case& c : {Case{kHeavy, kxSkillActorArrowAfterHoming::kModeSteer},
                        Case{kLight, kxSkillActorArrowAfterHoming::kModePlain}}) {
    SCOPED_TRACE(c.button);
    kxPlayerActionManager& m = Juq().GetActionManager();
    m.RequestAction(kShotMove, 15);
    m.ApplyRequest();
    auto* move = IsKindOf<kxPlAct_3_JUQ_SPM01>(m.GetCurrentAction());
    ASSERT_NE(move, nullptr);
    move->SetButton(c.button);
    auto lift = [&] {
      zokxVector3 at = Juq().GetPositionRef();
      at.z = 300.0f;
      Juq().SetPosition(at);
      Juq().SetGroundState(kxCharacterBase::kInAir);
    };
    for (int32_t i = 0; i < 30 && move->projectileId < 0; ++i) {
      lift();
      h_.Step();
    }
    kxGameObjectSkill* shot = FindSkillObject(move->projectileId);
    ASSERT_NE(shot, nullptr);
    lift();
    h_.Step();
    auto* arrow = dynamic_cast<kxSkillActorArrowAfterHoming*>(shot->GetActor());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->mode, c.mode);
    if (c.mode == kxSkillActorArrowAfterHoming::kModeSteer) {
      zokxVector3 bone;
      ASSERT_TRUE(Juq().GetCoordPosition(&bone, Juq().GetPositionedBone()));
      // Where the bone stood at the frame's control step: the fall of the
      // rest of the frame moved it a little since.
      EXPECT_NEAR(arrow->steeringPoint.x, bone.x, 5.0f) << "the placed bone, refreshed each frame";
      EXPECT_NEAR(arrow->steeringPoint.z, bone.z, 5.0f);
    }
    m.RequestAction(kPlActNut, 15);
    m.ApplyRequest();
    Juq().SetGroundState(kxCharacterBase::kStanding);
  }
}

// An end event (kind 17) in the shot's loop ends the loop at once and
// tells the last shot to end; outside the loop it changes nothing.
TEST_F(JuqFighter, AnEndEventInTheLoopEndsItAndTheLastShot) {
  struct Case {
    const char* what;
    bool loop;
  };
  for (const Case& c : {Case{"in the loop", true}, Case{"in the start", false}}) {
    SCOPED_TRACE(c.what);
    kxPlayerActionManager& m = Juq().GetActionManager();
    m.RequestAction(kShotMove, 15);
    m.ApplyRequest();
    auto* move = IsKindOf<kxPlAct_3_JUQ_SPM01>(m.GetCurrentAction());
    ASSERT_NE(move, nullptr);
    for (int32_t i = 0; i < 30 && move->projectileId < 0; ++i) h_.Step();
    kxGameObjectSkill* shot = FindSkillObject(move->projectileId);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(Juq().GetLastSkillObjectId(), move->projectileId);
    if (c.loop) move->ChangeState(kxPlAct_3_JUQ_SPM01::kStateLoop);
    const zokxString before = move->GetCurrentStateName();
    m.NotifyMotionEvent(17, 0);
    EXPECT_EQ(move->GetCurrentStateName() == zokxString(kxPlAct_3_JUQ_SPM01::kStateEnd), c.loop);
    if (!c.loop) {
      EXPECT_EQ(move->GetCurrentStateName(), before);
    }
    EXPECT_EQ(shot->endRequested != 0, c.loop);
    m.RequestAction(kPlActNut, 15);
    m.ApplyRequest();
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  }
}

// The second smoke shows only in the win pose and follows "SMK_OFF_2" and
// "SMK_ON_2"; the first one's commands leave it alone.
TEST_F(JuqFighter, TheSecondSmokeFollowsItsOwnCommandsInTheWinPose) {
  kxCharacterEffect* effects = Juq().GetEffects();
  auto command = [&](const char* text) {
    kxMotionEventRecord record{};
    std::snprintf(record.text, sizeof record.text, "%s", text);
    Juq().ExecMotionCommand(&record, nullptr);
  };
  kxPlayerActionManager& m = Juq().GetActionManager();
  m.RequestAction(145, 15);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentId(), 145);
  struct Step {
    const char* command;
    bool second;
  } const steps[] = {
      {nullptr, true}, {"SMK_OFF_2", false}, {"SMK_OFF_1", false}, {"SMK_ON_1", false}, {"SMK_ON_2", true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command != nullptr ? step.command : "the win pose");
    if (step.command != nullptr) command(step.command);
    for (int32_t i = 0; i < 2; ++i) h_.Step();
    EXPECT_EQ(effects->IsPlaying("3juq_smoke2"), step.second);
    EXPECT_EQ(Juq().carried[1].handle != -1, step.second);
  }
}

// The trail starts once on its coordinate with its start mark (effect
// 129) where it stands; when the coordinate's scale falls to 0 it stops and
// leaves its end mark (effect 130) at its last place.
TEST_F(JuqFighter, TheTrailMarksWhereItStartsAndWhereItEnds) {
  kxCharacterEffect* effects = Juq().GetEffects();
  Juq().ResetCarriedEffects();
  effects->StopByName("3juq_trail_start", 0);
  h_.Step();
  EXPECT_NE(Juq().carried[2].handle, -1);
  EXPECT_TRUE(effects->IsPlaying("3juq_trail_start")) << "as the trail starts";
  EXPECT_FALSE(effects->IsPlaying("3juq_trail_end"));
  effects->StopByName("3juq_trail_start", 0);
  h_.Step();
  EXPECT_FALSE(effects->IsPlaying("3juq_trail_start")) << "once";
  // The coordinate scaled away, as its motion does.
  auto* coord = const_cast<zokxTransformNode*>(Juq().FindCoord("w3juq01t0 trall"));
  ASSERT_NE(coord, nullptr);
  const zokxVector3 last = coord->GetWorldMatrix().GetTranslation();
  zokxMatrix44 gone;
  for (int32_t i = 0; i < 16; ++i) gone.m[i / 4][i % 4] = 0.0f;
  coord->world[coord->worldIndex] = gone;
  Juq().AfterCharacterCollisionWork();
  EXPECT_EQ(Juq().carried[2].handle, -1);
  EXPECT_FALSE(effects->IsPlaying("3juq_trail"));
  EXPECT_TRUE(effects->IsPlaying("3juq_trail_end"));
  EXPECT_NEAR(Juq().carried[2].position.x, last.x, 0.01f) << "left where it last was";
  EXPECT_NEAR(Juq().carried[2].position.z, last.z, 0.01f);
}

// The super attack's double, whenever the core sets it up or resets it,
// never shows the second smoking point.
TEST_F(JuqFighter, TheSuperAttacksDoubleHidesTheSecondSmokingPoint) {
  constexpr const char* kPoint = "w3juq01t0 tbc02";
  kxGameObjDraw* model = Juq().GetModel();
  ASSERT_NE(model, nullptr);
  const int32_t playing = Juq().GetCurrentAnmId();
  model->SetupSubObjects(kJuq, 0);
  kxGameObjAttachDesc* desc = model->GetAttachDesc(2);
  ASSERT_NE(desc, nullptr);
  desc->Reset();
  model->CreateAttach(2, desc, Juq().GetAnmData(playing, 0), model->modelCode.c_str(), kJuq, nullptr, 0);
  kxGameObjAttachDraw* twin = model->GetAttach(2);
  ASSERT_NE(twin, nullptr);
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "started");
    twin->ShowModel(kPoint, nullptr);
    if (reset)
      Juq().ResetClone();
    else
      Juq().StartCloneAnm(playing);
    zokxVector<zokxClump*> clumps;
    const uint32_t found = twin->GetPlayer().FindClumps(nullptr, &clumps, true);
    int32_t shown = 0, hidden = 0;
    for (uint32_t i = 0; i < found; ++i) {
      if (clumps[i] == nullptr) continue;
      clumps[i]->ForEachModel([&](zokxModel* m) {
        if (kxObjectNames::EndsWith(kxObjectNames::InstanceName(m), kPoint))
          ++((m->flags & zokxModel::kHidden) != 0 ? hidden : shown);
      });
    }
    EXPECT_GT(hidden, 0) << "the double has the point";
    EXPECT_EQ(shown, 0);
  }
  EXPECT_TRUE(Juq().IsModelPartVisible("w3juq01t0 tbc02", nullptr)) << "the fighter's own stays";
}

// Driven by the computer, the steered shot turns on its schedule (the
// move's frames 8, 16 and 24) toward the opponent and lets go after the
// third turn: an opponent above the shot turns it upward.
TEST(JuqComputer, TheSteeredShotTurnsOnItsScheduleTowardTheOpponent) {
  const DuelFighterData data = JuqData(2);
  DuelHarness h(60, &data);
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartNumberedDuel(h, kJuq, 2, 9, false, 1u);
  rosterduel::BeginFacingRound(h);
  auto& juq = static_cast<kxPlayer_3_JUQ&>(h.Fighter(0));
  ASSERT_NE(juq.IsCpuActive(), 0);
  const int32_t savedCount = kxPlAct_3_JUQ_SPM02::moveCountDefault;
  kxPlAct_3_JUQ_SPM02::moveCountDefault = 4;
  kxPlayerActionManager& m = juq.GetActionManager();
  m.RequestAction(kSteeredMove, 15);
  m.ApplyRequest();
  auto* move = IsKindOf<kxPlAct_3_JUQ_SPM02>(m.GetCurrentAction());
  ASSERT_NE(move, nullptr);
  std::vector<int32_t> turnFrames;
  float upward = 0.0f;
  int32_t lastStep = 0;
  for (int32_t i = 0; i < 120 && m.GetCurrentAction() == move && move->released == 0; ++i) {
    // The opponent hangs well above the shot once it flies.
    if (kxGameObjectSkill* shot = FindSkillObject(move->projectileId)) {
      const zokxVector3 s = shot->GetPositionRef();
      juq.GetEnemy()->SetPosition(zokxVector3(s.x + 200.0f, s.y, s.z + 400.0f));
    }
    h.Step();
    if (move->cpuStep != lastStep) {
      turnFrames.push_back(move->frames);
      lastStep = move->cpuStep;
      if (kxGameObjectSkill* shot = FindSkillObject(move->projectileId)) upward = shot->velocity.z;
    }
  }
  kxPlAct_3_JUQ_SPM02::moveCountDefault = savedCount;
  ASSERT_GE(move->projectileId, 0) << "the shot flew";
  EXPECT_EQ(turnFrames, (std::vector<int32_t>{8, 16, 24}));
  EXPECT_EQ(move->released, 1) << "let go after its third turn";
  EXPECT_EQ(move->previousCode, 128) << "straight up at the opponent overhead";
  EXPECT_EQ(move->movesLeft, 3) << "one turn spent: the code stayed the same";
  EXPECT_GT(upward, 0.0f);
}

// As a support character it sends the partner at once out of its side's
// hiding object, but only once a round.
TEST(JuqPartner, AsASupportCharacterItSendsThePartnerOnceARound) {
  const DuelFighterData data = JuqData(2);
  DuelHarness h(60, &data);
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartNumberedDuel(h, 2, 2, 19, false, 0u, kJuq);
  kxSupportChara* support = h.Duel().GetSupport(0);
  ASSERT_NE(support, nullptr);
  auto* juq = IsKindOf<kxPlayer_3_JUQ>(support->GetFighter());
  ASSERT_NE(juq, nullptr);
  ASSERT_TRUE(juq->IsSupportFighter());
  if (juq->GetEnemy() == nullptr) juq->SetEnemy(&h.Fighter(1));
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    juq->Appear();
    for (int32_t jump = 0; jump < 2; ++jump) {
      SCOPED_TRACE(jump);
      const int32_t before = CountPartners();
      ASSERT_GE(PlaceHiding(*juq, 300.0f), 0);
      // Its own step of the frame, on an even duel frame.
      if (!kxGame::IsEvenDuelFrame()) h.Step();
      juq->Ctrl();
      EXPECT_EQ(CountPartners() > before, jump == 0) << "from afar, but once";
      EXPECT_EQ(juq->partnerUsed, 1);
    }
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    juq->ResetForRound();
    EXPECT_EQ(juq->partnerUsed, 0) << "a new round";
  }
}

TEST(JuqBonus, AgainstAListedOpponentDamageAndGaugeGainsRiseByATenth) {
  struct Case {
    int32_t opponent;
    bool bonus;
  };
  for (const Case& c : {Case{87, true}, Case{15, true}, Case{2, false}, Case{17, false}}) {
    SCOPED_TRACE(c.opponent);
    const DuelFighterData data = JuqData(c.opponent);
    DuelHarness h(60, &data);
    StartJuqDuel(h, c.opponent, 5, false);
    auto& juq = static_cast<kxPlayer_3_JUQ&>(h.Fighter(0));
    EXPECT_EQ(juq.bonusFlag, c.bonus ? 1 : 0);
    const float rate = c.bonus ? kJuqBonusRate : 1.0f;
    kxDamageInfo hit;
    hit.damage = 100.0f;
    juq.AdjustAttackRecord(&hit);
    EXPECT_FLOAT_EQ(hit.damage, 100.0f * rate);
    juq.SetGauge(0.0f);
    juq.ChangeGauge(50.0f, 0);
    EXPECT_FLOAT_EQ(juq.GetGauge(), 50.0f * rate);
    // Spending is never scaled.
    juq.ChangeGauge(-10.0f, 0);
    EXPECT_FLOAT_EQ(juq.GetGauge(), 50.0f * rate - 10.0f);
    zokxVector<uint32_t> keys;
    juq.EvalCpuCondition(&keys);
    const uint32_t want = kxHashedName(c.bonus ? "EC_GIRLRESPECT_INVO" : "EC_GIRLRESPECT_NOTINVO").hash;
    bool found = false;
    for (uint32_t k : keys) found = found || k == want;
    EXPECT_TRUE(found);
  }
}

std::vector<uint32_t> RunJuqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartJuqDuel(h, 2, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t heavy = p.GetInput().GetButtonMask(7);
  const std::vector<PadRow> rows = {
      {10, kPadDown, {}}, {11, kPadDown | kPadLeft, {}},  {12, kPadLeft, {}},  {13, kPadLeft | heavy, {}},  {15, 0, {}},
      {90, kPadDown, {}}, {91, kPadDown | kPadRight, {}}, {92, kPadRight, {}}, {93, kPadRight | light, {}}, {95, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(JuqLockstep, TheProjectileDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = JuqData(2);
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunJuqDuel(h, 45, false);
  const std::vector<uint32_t> threaded = RunJuqDuel(h, 45, true);
  const std::vector<uint32_t> again = RunJuqDuel(h, 45, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace juqfighter
