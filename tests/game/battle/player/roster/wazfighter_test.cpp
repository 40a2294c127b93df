// The WAZ fighter: its gauge cancel (the common cancel's tests, except that
// the fighter may also cancel out of its own throw once the throw has
// caught: the throw's battle direction is running for its side), the moves
// and decorators its keys make, its bounce's timing, its skill-driven
// move's follow-up and its Stand's slide home.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_gaugecancel.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm12.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_yoj_spm11.h"
#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxpart4_player/waz/kxstand_4_yoj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "rosterduel.h"
#include "skilldefinitionbuilder.h"
#include "skillfixture.h"
#include "wazfighterbuilder.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"
#include "battle/player/stand/standfixture.h"

namespace {

using WazFixture = testsupport::StandFixtureOf<testsupport::TestStandOwnerOf<kxPlayer_4_WAZ>, testsupport::TestStand>;

constexpr int32_t kWazThrow = 127, kWazGaugeCancel = 141;
constexpr int32_t kWazAnmCancel = 169, kWazAnmCancelEnd = 170, kWazAnmGrab = 282;

// The fighter's gauge cancel as it registers it on meeting its opponent,
// with the motions and a third of the maximum gauge.
kxPlAct_4_WAZ_GaugeCancel* PrepareCancel(WazFixture& f) {
  f.Owner().SetEnemy(&f.Frame().Fighter(1));
  f.Owner().anms = {kWazAnmCancel, kWazAnmCancelEnd, kWazAnmGrab};
  auto* cancel = IsKindOf<kxPlAct_4_WAZ_GaugeCancel>(f.Owner().GetActionManager().GetAction(kWazGaugeCancel));
  if (cancel != nullptr) f.Owner().SetGauge(cancel->GetGaugeCost());
  return cancel;
}

// The fighter's own throw begins and its grab catches.
void CatchWithOwnThrow(WazFixture& f) {
  kxPlayerActionCommand* grab = f.Owner().GetActionManager().GetAction(kWazThrow);
  grab->Begin(1, nullptr);
  grab->OnMotionEvent(0, 0);
}

TEST(WazGaugeCancel, ItMayCancelOutOfItsOwnCaughtThrowOnly) {
  enum Direction { kNone, kOwnThrow, kOtherSidesThrow, kOwnSuperAttack, kOwnOther };
  struct Case {
    const char* name;
    Direction direction;
    bool accepted;
    bool commonAccepts;
  };
  const Case cases[] = {
      {"no direction", kNone, true, true},
      {"its own throw after the catch", kOwnThrow, true, false},
      {"the other side's throw", kOtherSidesThrow, false, false},
      {"its own super attack's cut-in", kOwnSuperAttack, false, false},
      {"another direction of its own", kOwnOther, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WazFixture f;
    kxPlAct_4_WAZ_GaugeCancel* cancel = PrepareCancel(f);
    ASSERT_NE(cancel, nullptr) << "the fighter registers its own cancel";
    switch (c.direction) {
      case kNone: break;
      case kOwnThrow:
        CatchWithOwnThrow(f);
        ASSERT_TRUE(kxBattleDirectionManager::IsDirectionKind(kxPlAct_Throw::kDirectionKind, 0));
        break;
      case kOtherSidesThrow: kxBattleDirectionManager::BeginDirection(1, kxPlAct_Throw::kDirectionKind); break;
      case kOwnSuperAttack: kxBattleDirectionManager::BeginDirection(0, 4); break;
      case kOwnOther: kxBattleDirectionManager::BeginDirection(0, 11); break;
    }
    const int32_t current = c.direction == kOwnThrow ? kWazThrow : 49;
    EXPECT_EQ(cancel->CanStart(current), c.accepted);
    kxPlAct_GaugeCancel_Stand common(&f.Owner(), &f.Owner().GetActionManager(), "GaugeCancel", 6);
    EXPECT_EQ(common.CanStart(current), c.commonAccepts) << "the Stand style's cancel";
  }
}

TEST(WazGaugeCancel, TheCommonTestsStillRefuseDuringItsOwnThrow) {
  struct Case {
    const char* name;
    int32_t current;
    float gaugeShort;
    bool air;
    bool cancelMotion;
    bool accepted;
  };
  const Case cases[] = {
      {"the throw with a third of the gauge", kWazThrow, 0.0f, false, true, true},
      {"one unit short", kWazThrow, 1.0f, false, true, false},
      {"in the air", kWazThrow, 0.0f, true, true, false},
      {"without the cancel motion", kWazThrow, 0.0f, false, false, false},
      {"out of a gauge cancel", 141, 0.0f, false, true, false},
      {"standing", 1, 0.0f, false, true, false},
      {"crouching", 2, 0.0f, false, true, false},
      {"guarding", 133, 0.0f, false, true, false},
      {"in a guard hit", 134, 0.0f, false, true, false},
      {"in an air guard hit", 135, 0.0f, false, true, false},
      {"just guarding", 136, 0.0f, false, true, false},
      {"in the stylish stance", 137, 0.0f, false, true, false},
      {"stylish guarding", 138, 0.0f, false, true, false},
      {"landing from a down", 19, 0.0f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WazFixture f;
    kxPlAct_4_WAZ_GaugeCancel* cancel = PrepareCancel(f);
    ASSERT_NE(cancel, nullptr);
    CatchWithOwnThrow(f);
    if (!c.cancelMotion) f.Owner().anms = {kWazAnmCancelEnd, kWazAnmGrab};
    f.Owner().SetGauge(cancel->GetGaugeCost() - c.gaugeShort);
    if (c.air) f.Owner().SetGroundState(kxCharacterBase::kInAir);
    EXPECT_EQ(cancel->CanStart(c.current), c.accepted);
  }
}

// What the fighter's own keys make: its two special moves, nothing for the
// cicada voice (a key of its data that makes no move) or another fighter's
// key, and its two decorators.
TEST(WazSpecialMoves, ItsKeysMakeItsOwnMovesAndTheCicadaVoiceNone) {
  WazFixture f;
  struct Case {
    const char* key;
    bool decorator;
    const char* made;  // null: none
  };
  const Case cases[] = {
      {"4waz_yurusanaiSpm", false, "kxPlAct_4_WAZ_SPM12"},
      {"4waz_wumbSpm", false, "kxPlAct_4_WAZ_SPM7"},
      {"4waz_voiceCicadaSpm", false, nullptr},
      {"4yoj_hurricaneSpm", false, nullptr},
      {"4waz_spm7_CmdDerived", true, "kxPlAct_4_WAZ_SPMD_SPM7_CommandDerived"},
      {"4waz_spm11_Exec", true, "kxPlAct_4_WAZ_SPMD_SPM11_Executability"},
      {"4waz_spm12_Exec", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlayerActionManager* m = &f.Owner().GetActionManager();
    kxPlAct_SpecialMove* made = nullptr;
    if (c.decorator) {
      auto* inner = kxNew<kxPlAct_SpecialMove>(&f.Owner(), m, "spm_1", 6);
      made = f.Owner().CreateSpmDecorator(c.key, inner, "spm_1", 6);
      if (made == nullptr) kxDelete(inner);
    } else {
      made = f.Owner().CreateSpecialMove(c.key, "spm_1", 6);
    }
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeInfo()->name, c.made);
    kxDelete(made);
  }
  // The Stand's own key is the Stand's.
  kxStand_4_YOJ* yoj = kxNew<kxStand_4_YOJ>(f.Characters());
  kxPlAct_SpecialMove* slide = yoj->CreateSpecialMove("4yoj_hurricaneSpm", "spm_11", 6);
  EXPECT_NE(IsKindOf<kxPlAct_4_YOJ_SPM11>(slide), nullptr);
  kxDelete(slide);
  kxDelete(yoj);
}

// A bounce asked for by a contact is applied on the next logic (even) duel
// frame, or dropped there while the fighter is being thrown; on an odd
// frame it waits.
TEST(WazBounce, ARequestWaitsForTheNextEvenFrameAndIsDroppedDuringAThrow) {
  constexpr int32_t kBounce = 50;
  struct Case {
    const char* name;
    bool evenFrame;
    bool thrown;
    int32_t requestedAfter;
    bool bounced;
  };
  const Case cases[] = {
      {"odd frame", false, false, 1, false},
      {"even frame", true, false, 0, true},
      {"even frame, being thrown", true, true, 0, false},
      {"odd frame, being thrown", false, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WazFixture f;
    f.Owner().SetEnemy(&f.Frame().Fighter(1));
    kxPlayerActionManager& m = f.Owner().GetActionManager();
    do {
      f.Step();
    } while (kxGame::IsEvenDuelFrame() != c.evenFrame);
    if (c.thrown) {
      f.Owner().ChangeAction(kPlActDmgThrow, 0);
      m.ApplyRequest();
    }
    f.Owner().bounceAction = kBounce;
    f.Owner().bounceRequested = 1;
    f.Owner().Ctrl();
    EXPECT_EQ(f.Owner().bounceRequested, c.requestedAfter);
    const bool bounced = m.GetCurrentId() == kBounce || (m.IsPendingValid() != 0 && m.GetPending().id == kBounce);
    EXPECT_EQ(bounced, c.bounced);
  }
}

// The skill-driven move's follow-up condition as the fighter stands: 0
// anywhere, 1 only on the ground, 2 only in the air.
TEST(WazFollowUp, TheConditionHoldsOnlyWhereTheCommandAllows) {
  testsupport::SkillFixture fixture;
  kxPlayer& owner = fixture.Fighter(0);
  kxPlAct_4_WAZ_SPM12 move(&owner, &owner.GetActionManager(), "spm_12", 6);
  struct Case {
    int32_t condition;
    bool air;
    bool holds;
  };
  const Case cases[] = {{0, false, true}, {0, true, true},   {1, false, true},
                        {1, true, false}, {2, false, false}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition << (c.air ? " in the air" : " on the ground"));
    owner.SetGroundState(c.air ? kxCharacterBase::kInAir : kxCharacterBase::kLanded);
    move.condition = c.condition;
    EXPECT_EQ(move.ConditionHolds(), c.holds);
  }
}

// The move ends as soon as its skill object is gone, and forgets it.
TEST(WazFollowUp, TheMoveEndsWhenItsObjectIsGone) {
  testsupport::SkillFixture fixture;
  testsupport::XmlElement skill = testsupport::SkillXml("4WAZ_YURUSANAI");
  skill.Child("Actions")
      .Set("num", "3")
      .Add(testsupport::SkillActionXml(0))
      .Add(testsupport::SkillActionXml(2))
      .Add(testsupport::SkillActionXml(4));
  const int32_t index = fixture.Register(skill);
  kxPlayer& owner = fixture.Fighter(0);
  kxPlayerActionManager& m = owner.GetActionManager();
  m.SetOwner(&owner);
  m.BuildDefaultActions();
  kxPlAct_4_WAZ_SPM12 move(&owner, &m, "spm_12", 6);
  kxGameObjectSkill* object = fixture.Spawn(index, 0, zokxVector3());
  ASSERT_NE(object, nullptr);
  owner.SetLastSkillObjectId(static_cast<int32_t>(object->objectId));
  move.OnMotionEvent(kxPlAct_4_WAZ_SPM12::kEventSkillMade, 0);
  EXPECT_EQ(move.skillObject, static_cast<int32_t>(object->objectId));
  EXPECT_EQ(move.GetSkillObject(), object);
  move.Ctrl();
  EXPECT_EQ(move.skillObject, static_cast<int32_t>(object->objectId)) << "alive: the move goes on";
  kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
  move.Ctrl();
  EXPECT_EQ(move.skillObject, -1);
  EXPECT_TRUE(m.IsPendingValid() != 0 && m.GetPending().id == kPlActNut) << "back to the stance on the ground";
}

using YojFixture = testsupport::StandFixtureOf<testsupport::TestStandOwnerOf<kxPlayer_4_WAZ>, kxStand_4_YOJ>;

// The slide's start animation: the far-side one only when the Stand stands
// on its owner's side away from the opponent.
TEST(YojSlide, TheFarSideAnimationOnlyFromBehindTheOwner) {
  struct Case {
    const char* name;
    float standX, standY;
    bool enemy;
    int32_t anm;
  };
  const Case cases[] = {
      {"behind the owner", -60.0f, 20.0f, true, kxPlAct_4_YOJ_SPM11::kFarSideAnm},
      {"ahead of the owner", 60.0f, -20.0f, true, kxPlAct_4_YOJ_SPM11::kNearSideAnm},
      {"beside the owner", 0.0f, 50.0f, true, kxPlAct_4_YOJ_SPM11::kNearSideAnm},
      {"on the owner's spot", 0.0f, 0.0f, true, kxPlAct_4_YOJ_SPM11::kNearSideAnm},
      {"behind, without an opponent", -60.0f, 0.0f, false, kxPlAct_4_YOJ_SPM11::kNearSideAnm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YojFixture f;
    f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    if (c.enemy) {
      f.Owner().SetEnemy(&f.Frame().Fighter(1));
      f.Frame().Fighter(1).SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
    }
    f.Stand().SetPosition(zokxVector3(c.standX, c.standY, 80.0f));
    kxPlAct_4_YOJ_SPM11 slide(&f.Stand(), &f.Stand().GetActionManager(), "spm_11", 6);
    slide.Begin(0, nullptr);
    EXPECT_EQ(slide.GetStartAnimationId(), c.anm);
  }
}

// The slide: the Stand lets go of its owner, waits two frames, covers the
// way in four eased frames and lands home on the fifth moving frame; its
// animation's "PLAYER_CONNECT" links it to its owner again.
TEST(YojSlide, TheStandLandsHomeOnItsFifthMovingFrame) {
  YojFixture f;
  f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  f.Owner().SetEnemy(&f.Frame().Fighter(1));
  f.Frame().Fighter(1).SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
  const zokxVector3 start(-200.0f, 40.0f, 90.0f);
  f.Stand().SetPosition(start);
  kxPlAct_4_YOJ_SPM11 slide(&f.Stand(), &f.Stand().GetActionManager(), "spm_11", 6);
  slide.Begin(0, nullptr);
  EXPECT_EQ(f.Stand().follow, 0) << "let go of its owner";
  const zokxVector3 home = f.Stand().GetHomePosition();
  const float weights[] = {1.0f, 1.0f, 0.477f, 0.183f, 0.048f, 0.005f, 0.0f};
  for (int32_t frame = 0; frame < 7; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
    slide.Ctrl();
    const float w = weights[frame];
    const zokxVector3& at = f.Stand().GetPositionRef();
    EXPECT_NEAR(at.x, home.x + (start.x - home.x) * w, 1.0f);
    EXPECT_NEAR(at.y, home.y + (start.y - home.y) * w, 0.5f);
    EXPECT_EQ(slide.active, frame < 6 ? 1 : 0);
  }
  kxMotionEventRecord connect = testsupport::StandEvent("PLAYER_CONNECT", {});
  f.Stand().ExecMotionCommand(&connect, nullptr);
  EXPECT_EQ(f.Stand().follow, 1);
}

// A duel of the fighter from the generated data: its skill-driven move
// (down, down-forward, forward and light), its follow-up (forward and
// light) and its bounce move, twice inline and once threaded from one seed.
std::vector<uint32_t> RunWazDuel(testsupport::DuelHarness& h, uint32_t seed, bool threaded, bool* drove) {
  using namespace testsupport;
  // The bounce object of the run before may still lie on the floor.
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartFacingDuel(h, kWazFighterId, 2, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(5);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {30, kPadRight | light, {}},
                                       {32, 0, {}},
                                       {90, kPadDown, {}},
                                       {91, kPadDown | kPadLeft, {}},
                                       {92, kPadLeft, {}},
                                       {93, kPadLeft | light, {}},
                                       {97, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 360; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (h.Fighter(0).GetActionManager().GetCurrentId() == kWazSkillMove) *drove = true;
  }
  return sums;
}

TEST(WazLockstep, TheSkillDrivenMoveAndTheBounceReplayBitForBitInlineAndThreaded) {
  testsupport::DuelFighterData data = testsupport::SyntheticDuelFighterData();
  data.roster = {testsupport::kWazFighterId};
  data.standInId = 2;
  data.skills = true;
  data.stageWorld = true;
  testsupport::DuelHarness h(60, &data);
  bool drove = false, unused = false;
  const std::vector<uint32_t> inlined = RunWazDuel(h, 57, false, &drove);
  const std::vector<uint32_t> threaded = RunWazDuel(h, 57, true, &unused);
  const std::vector<uint32_t> again = RunWazDuel(h, 57, false, &unused);
  EXPECT_TRUE(drove) << "the skill-driven move started";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace
