// The common special move: when it may start, how it ends on the ground
// and in the air, the cancel effect out of a normal attack, the strength of
// its button, the end of a super attack and the attributes its data gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "slotsound.h"
#include "spmdatabuilder.h"
#include "testfighter.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kFall = 11, kLand = 12, kDmgBasic = 16, kDmgThrow = 18, kAtkL = 49;
constexpr int32_t kGuardHit = 134, kSpm = 67;
constexpr int32_t kRequestInput = 14;
constexpr int32_t kAnmSpa01 = 303, kAnmSpa02 = 304;

// The special-move animations beside the standard motions: 6 and 30 duel
// frames long.
const std::vector<DuelFighterData::Motion> kMoveMotions = {
    {"PL_ANM_SPA_01", 600, false, {}},
    {"PL_ANM_SPA_02", 3000, false, {}},
};

class TimeStoppedFighter : public TestFighter {
 public:
  bool IsTimeStopped() const override { return stopped; }
  bool stopped = false;
};

TEST(SpecialMoveExecutability, TheConditionFlagsOfTheOpponentAndTheOwner) {
  enum Enemy { kNone, kStanding, kAirborne, kDown, kInReaction, kInThrowReaction, kAttacking };
  struct Case {
    const char* what;
    uint32_t flags;
    Enemy enemy;
    int32_t ownerAction;
    int32_t launched;
    bool ownerDown;
    bool stopped;
    bool executable;
  };
  const Case cases[] = {
      {"no flag: always", 0, kNone, kNut, 0, false, false, true},
      {"no opponent flag: whatever the opponent does", 0x040, kDown, kAtkL, 0, false, false, true},
      {"0x004 without an opponent", 0x004, kNone, kNut, 0, false, false, false},
      {"0x004 with a downed opponent", 0x004, kDown, kNut, 0, false, false, true},
      {"0x004 with a standing opponent", 0x004, kStanding, kNut, 0, false, false, false},
      {"one set bit of the group is enough", 0x001 | 0x004, kStanding, kNut, 0, false, false, true},
      {"0x002 with an opponent in the air", 0x002, kAirborne, kNut, 0, false, false, true},
      {"0x008 with an opponent in a reaction", 0x008, kInReaction, kNut, 0, false, false, true},
      {"0x008 with a throw reaction (18) does not count", 0x008, kInThrowReaction, kNut, 0, false, false, false},
      {"0x010 with an attacking opponent", 0x010, kAttacking, kNut, 0, false, false, true},
      {"0x020 out of a reaction, not launched", 0x020, kNone, kDmgBasic, 0, false, false, true},
      {"0x020 out of a reaction while launched", 0x020, kNone, kDmgBasic, 1, false, false, false},
      {"0x020 out of neutral", 0x020, kNone, kNut, 0, false, false, false},
      {"0x020 with 0x080 needs the owner down", 0x020 | 0x080, kNone, kDmgBasic, 0, false, false, false},
      {"0x020 with 0x080 while down, even launched", 0x020 | 0x080, kNone, kDmgBasic, 1, true, false, true},
      {"0x080 alone satisfies nothing", 0x080, kNone, kDmgBasic, 0, true, false, false},
      {"0x040 out of an attack", 0x040, kNone, kAtkL, 0, false, false, true},
      {"0x100 out of a guarded hit", 0x100, kNone, kGuardHit, 0, false, false, true},
      {"both groups must hold", 0x004 | 0x100, kDown, kNut, 0, false, false, false},
      {"an owner stopped by the opponent's time stop, never", 0, kNone, kNut, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeStoppedFighter owner;
    TestFighter opponent;
    kxPlAct_SpecialMove* move = owner.AddAction<kxPlAct_SpecialMove>(kSpm, "spm_1", 6);
    ASSERT_NE(move, nullptr);
    move->SetConditionFlags(c.flags);
    if (c.enemy != kNone) {
      owner.enemy = &opponent;
      opponent.SetGroundState(c.enemy == kAirborne ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
      opponent.down = c.enemy == kDown;
      // The current action as a record: no action starts.
      if (c.enemy == kInReaction) opponent.GetActionManager().MakeRequestCurrent({kDmgBasic, 0, -1});
      if (c.enemy == kInThrowReaction) opponent.GetActionManager().MakeRequestCurrent({kDmgThrow, 0, -1});
      if (c.enemy == kAttacking) opponent.GetActionManager().MakeRequestCurrent({kAtkL, 0, -1});
    }
    owner.GetActionManager().MakeRequestCurrent({c.ownerAction, 0, -1});
    owner.launchWord = c.launched;
    owner.down = c.ownerDown;
    owner.stopped = c.stopped;
    EXPECT_EQ(move->IsExecutable(5), c.executable);
    EXPECT_EQ(owner.GetActionManager().IsSpecialMoveUsable(kSpm, 5), c.executable);
  }
}

TEST(SpecialMoveStrength, TheButtonGivesTheStrengthBits) {
  TestFighter owner;
  kxPlAct_SpecialMove* move = owner.AddAction<kxPlAct_SpecialMove>(kSpm, "spm_1", 6);
  const std::pair<int32_t, uint32_t> cases[] = {{5, 1}, {6, 2}, {7, 4}, {9, 8}, {13, 3}, {14, 0}, {0, 0}, {16, 0}};
  for (const auto& [button, strength] : cases) {
    move->SetButton(button);
    EXPECT_EQ(move->GetButtonStrength(), strength) << button;
  }
}

// A fighter of the action duel lifted into the air, starting to fall.
void Lift(ActionFighter& f, float height) {
  zokxVector3 p = f.GetPositionRef();
  p.z += height;
  f.SetPosition(p);
  f.ResetVerticalMove(0.0f);
}

TEST(SpecialMoveEnd, OnTheGroundAtItsAnimationsEndInTheAirOnceItLands) {
  struct Case {
    const char* what;
    float height;
    int32_t anm;
    bool ignoreEndPos;
    bool waitEndLand;
    int32_t endsIn;          // the action after the move
    bool runsPastItsEnd;     // still current after its animation ended
    bool landsWhileRunning;  // on the ground while the move still runs
  };
  const Case cases[] = {
      {"grounded: ends with its animation", 0.0f, kAnmSpa01, false, false, kNut, false, false},
      {"in the air: runs past its animation until it lands", 400.0f, kAnmSpa01, false, false, kLand, true, false},
      {"in the air with ignoreEndPosType: falls at its end", 400.0f, kAnmSpa01, true, false, kFall, false, false},
      {"an early landing ends it", 40.0f, kAnmSpa02, false, false, kLand, false, false},
      {"waitEndLand lets an early landing pass", 40.0f, kAnmSpa02, false, true, kNut, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    kxPlAct_SpecialMove* move = f.AddAction<kxPlAct_SpecialMove>(kSpm, "spm_1", 6);
    move->SetStartAnimationId(c.anm);
    move->SetIgnoreEndPosType(c.ignoreEndPos ? 1 : 0);
    move->waitEndLand = c.waitEndLand ? 1 : 0;
    if (c.height > 0.0f) Lift(f, c.height);
    ASSERT_TRUE(f.GetActionManager().RequestActionEx(kSpm, 5, true, false, kRequestInput, -1));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kSpm);
    EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
    // Frames the move still runs after its animation ended in the air (the
    // frame it ends in and the one whose request it makes are its own) and
    // on the ground (a request made in a frame applies in the next).
    int32_t pastEndInAir = 0, onGround = 0;
    duel.StepUntil([&] {
      if (duel.CurrentAction(0) != kSpm) return true;
      const bool air = f.GetGroundState() == kxCharacterBase::kInAir;
      pastEndInAir += f.IsAnmEnd() && air ? 1 : 0;
      onGround += air ? 0 : 1;
      return false;
    });
    EXPECT_EQ(duel.CurrentAction(0), c.endsIn);
    EXPECT_EQ(pastEndInAir > 2, c.runsPastItsEnd);
    if (c.height > 0.0f) {
      EXPECT_EQ(onGround > 1, c.landsWhileRunning);
    }
  }
}

TEST(SpecialMoveCancelEffect, PlaysOnceOutOfANormalAttackOnly) {
  struct Case {
    const char* what;
    int32_t from;
    bool decorated;
    bool endRequested;
    bool useCancelEffect;
    int32_t played;
  };
  const Case cases[] = {
      {"out of a light attack", kAtkL, false, false, true, 1},
      {"out of neutral", kNut, false, false, true, 0},
      {"the handing-over attack asked it to end", kAtkL, false, true, true, 0},
      {"a decorated move asked to end", kAtkL, true, true, true, 0},
      {"a decorated move out of a light attack", kAtkL, true, false, true, 1},
      {"without useCancelEffect", kAtkL, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotSound sound;
    kxSndSys::SetInstance(&sound);
    {
      ActionDuel duel({}, kMoveMotions);
      duel.Start();
      ActionFighter& f = duel.Fighter(0);
      kxPlayerActionManager& m = f.GetActionManager();
      kxPlAct_SpecialMove* move = kxNew<kxPlAct_SpecialMove>(&f, &m, "spm_1", 6);
      move->SetUseCancelEffect(c.useCancelEffect ? 1 : 0);
      kxPlAct_SpecialMove* registered =
          c.decorated ? kxNew<kxPlAct_SpecialMove_Decorator>(move, &f, &m, "spm_1", 6) : move;
      ASSERT_TRUE(m.RegisterAction(kSpm, registered));
      if (c.from == kAtkL) {
        ASSERT_TRUE(m.RequestNormalAttack(kAtkL, 0, kRequestInput));
        duel.StepDuelFrame();
        ASSERT_EQ(duel.CurrentAction(0), kAtkL);
      }
      if (c.endRequested) registered->RequestEnd();
      sound.calls.clear();
      ASSERT_TRUE(m.RequestActionEx(kSpm, 5, true, false, kRequestInput, -1));
      duel.StepUntil([&] { return duel.CurrentAction(0) != kSpm && duel.LogicFrame() > 2; }, 20);
      int32_t played = 0;
      for (const std::string& call : sound.calls) played += call.rfind("PlayAt 0x1038", 0) == 0 ? 1 : 0;
      EXPECT_EQ(played, c.played);
    }
    kxSndSys::SetInstance(nullptr);
  }
}

TEST(SpecialMoveSuperAttack, ItsEndClearsTheControlLockUnlessTheAttackGoesOn) {
  struct Case {
    const char* what;
    int32_t move, next;
    bool locked;
  };
  const Case cases[] = {
      {"a super attack into neutral", 114, kNut, false},
      {"the last super attack into neutral", 123, kNut, false},
      {"a super attack into its follow-up", 114, 115, true},
      {"a super attack into the last id", 114, 123, false},
      {"a special move", kSpm, kNut, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFighter f;
    for (int32_t id : {c.move, c.next})
      if (id != kNut) f.AddAction<kxPlAct_SpecialMove>(id, "spm", 6);
    f.Become(c.move);
    f.UpdateFlags(0, 0x1);
    f.Become(c.next);
    EXPECT_EQ((f.GetStateFlags() & 0x1u) != 0, c.locked);
  }
}

TEST(SpecialMoveData, TheMoveReadsItsAttributesAndTheChainForwardsThem) {
  TgbinLoadSystem sys;
  SpmDataBuilder b("7str");
  SpmIdSpec plain{"spm", "1", "normal"};
  SpmIdSpec set{"spm", "2", "normal"};
  set.extra = {{"startAnmID", "SP_1"},  {"startSetDirc", "false"}, {"ignoreEndPosType", "true"},
               {"waitEndLand", "true"}, {"useCancelEffect", "no"}, {"disableMissHitCancel", "true"}};
  b.Move(plain).Move(set).Decorator({"spm", "2", "slomo"}).Decorator({"spm", "2", "dirHoming"});
  ActionDuel duel({}, kMoveMotions);
  ASSERT_TRUE(duel.Harness().Load().Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
  duel.Start();
  kxPlayerActionManager& m = duel.Fighter(0).GetActionManager();
  auto* first = IsKindOf<kxPlAct_SpecialMove>(m.GetAction(67));
  auto* chain = IsKindOf<kxPlAct_SpecialMove_Decorator>(m.GetAction(68));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(chain, nullptr);
  auto* second = chain->GetInnermost();
  ASSERT_NE(second, nullptr);
  struct Row {
    const char* what;
    int32_t plainValue, setValue;
  };
  const Row rows[] = {
      {"start animation", first->startAnimationId, second->startAnimationId},
      {"set direction at start", first->startSetDirection, second->startSetDirection},
      {"ignore end position", first->ignoreEndPosType, second->ignoreEndPosType},
      {"wait for the end before landing", first->waitEndLand, second->waitEndLand},
      {"cancel effect", first->useCancelEffect, second->useCancelEffect},
      {"cancel only on hit", first->disableMissHitCancel, second->disableMissHitCancel},
  };
  const int32_t plainValues[] = {303, 1, 0, 0, 1, 0};
  const int32_t setValues[] = {463, 0, 1, 1, 0, 1};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[i].plainValue, plainValues[i]) << rows[i].what;
    EXPECT_EQ(rows[i].setValue, setValues[i]) << rows[i].what;
  }
  // The outermost object answers what the move holds and hands changes down.
  EXPECT_EQ(chain->GetStartAnimationId(), 463);
  chain->SetConditionFlags(0x100);
  chain->SetButton(7);
  EXPECT_EQ(second->GetConditionFlags(), 0x100u);
  EXPECT_EQ(second->GetButton(), 7);
  EXPECT_EQ(chain->GetButtonStrength(), 4u);
  // Cancelling follows the attack's windows only with disableMissHitCancel.
  EXPECT_TRUE(first->CanCancelInto(kAtkL));
  EXPECT_FALSE(chain->CanCancelInto(kAtkL));
}

}  // namespace

namespace {

// Two runs of one duel with data special moves on both sides, from one seed
// and one pad script, agree frame by frame.
TEST(SpecialMoveReplay, ADuelWithDecoratedMovesAndTheGaugeGuardReplaysFromItsSeed) {
  SpmIdSpec slomo{"spm", "1", "slomo"};
  slomo.extra = {{"timing", "3"}, {"rate", "0.5"}, {"duration", "6"}};
  SpmIdSpec gauge{"spm", "1", "gaugeCnsm"};
  gauge.extra = {{"startConsumption", "10"}, {"keepConsumption", "1"}};
  SpmIdSpec move{"spm", "1", "normal"};
  move.extra = {{"startAnmID", "2"}};
  SpmDataBuilder b("7str");
  b.Move(move)
      .Decorator(slomo)
      .Decorator(gauge)
      .Decorator({"spm", "1", "dirHoming"})
      .Move({"spm", "2", "gaugeGuard"})
      .Decorator({"spm", "2", "disableCancel"});
  std::vector<DuelFighterData::Motion> motions = kMoveMotions;
  motions.push_back({"PL_ANM_GRD_GAUGE_ST", 300, false, {}});
  motions.push_back({"PL_ANM_GRD_GAUGE_LP", 3000, true, {}});
  motions.push_back({"PL_ANM_GRD_GAUGE_ED", 300, false, {}});
  std::vector<uint32_t> runs[2];
  for (std::vector<uint32_t>& sums : runs) {
    ActionDuel duel({{"GaugeGuardHHGaugeConsumption", "3"}}, motions);
    ASSERT_TRUE(duel.Harness().Load().Write(b.Path(), b.Build()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
    duel.Start(23);
    ActionFighter& guard = duel.Fighter(1);
    guard.gaugeGuardAllowed = true;
    // Side 1 faces word 0: back is right.
    duel.SetPad(1, {{0, guard.GetInput().GetButtonMask(9) | kPadRight, {}}, {40, 0, {}}});
    duel.SetPad(0, {{0, kPadLeft, {}}, {10, 0, {}}});
    for (int32_t frame = 0; frame < 90; ++frame) {
      if (frame % 25 == 3) duel.Fighter(0).GetActionManager().RequestActionEx(kSpm, 5, true, false, kRequestInput, -1);
      if (frame == 5) guard.GetActionManager().RequestActionEx(kSpm + 1, 9, true, false, kRequestInput, -1);
      duel.StepDuelFrame();
      sums.push_back(duel.Harness().Checksum());
    }
    EXPECT_LT(guard.GetGauge(), 100.0f) << "the gauge guard ran";
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
