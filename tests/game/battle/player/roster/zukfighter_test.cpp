// The electric fighter ZUK of id 30 as the battle makes it: through the
// factory slot from its generated files, with its Stand KEZ, facing the
// stand-in on the duel harness's floor. The electricity's two amounts
// around the half mark, its levels and the hysteresis of usable
// electricity, level 4 holding while the Stand is out, electric hits
// turned into electricity, the move forced once it runs out, the throw and
// the electric move refused without it, the charge the Stand performs, the
// computer's keys and the HUD's queries, and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_kez_spm.h"
#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_zuk_spm.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart4_player/zuk/kxstand_4_kez.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxplact_spmd_performer_stand.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "rosterduel.h"
#include "zukfighterbuilder.h"

namespace zukfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kChargeMove = 67, kElectricBlow = 68, kZeroMove = 79;
constexpr int32_t kLight = 5, kMedium = 6;

DuelFighterData ZukData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZukFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartZukDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kZukFighterId, kStandIn, seed, threaded);
}

// Down, down-forward, forward (or down, down-back, back) and a button.
std::vector<PadRow> Motion236(uint32_t button, int32_t from, bool back = false) {
  const uint32_t side = back ? kPadLeft : kPadRight;
  return {{from, kPadDown, {}},
          {from + 1, kPadDown | side, {}},
          {from + 2, side, {}},
          {from + 3, side | button, {}},
          {from + 5, 0, {}}};
}

kxMotionEventRecord Command(int32_t first, int32_t second, int32_t pause = 0) {
  kxMotionEventRecord r{};
  r.a0 = first;
  r.a1 = second;
  r.a2 = pause;
  return r;
}

// The Stand's move under an id: the move of the given class inside the
// Stand's special-move mark, or null.
template <class T>
T* MarkedStandMove(kxPlayer& stand, int32_t id) {
  auto* mark = IsKindOf<kxPlAct_SPMD_Performer_Stand>(stand.GetActionManager().GetAction(id));
  return mark != nullptr ? IsKindOf<T>(mark->GetInnermost()) : nullptr;
}

class ZukFighter : public ::testing::Test {
 protected:
  ZukFighter() : data_(ZukData()), h_(60, &data_) {}
  kxPlayer_4_ZUK& Zuk() { return static_cast<kxPlayer_4_ZUK&>(h_.Fighter(0)); }
  kxStand_4_KEZ& Kez() { return *Zuk().GetKez(); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Zuk().GetActionManager().GetCurrentId(); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  template <class Pred>
  bool StepUntil(Pred done, int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) {
      h_.Step();
      if (done()) return true;
    }
    return false;
  }
  // The electricity set and its level taken from it.
  void SetElectricity(float value) {
    Kez().electricity.SetClamped(value);
    Kez().UpdateElectricLevel();
  }
  bool HasKey(const char* name) {
    zokxVector<uint32_t> keys;
    Zuk().EvalCpuCondition(&keys);
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : keys)
      if (k == hash) return true;
    return false;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(ZukFighter, ItPlaysAsItsOwnClassWithItsStandAndItsMovesFromTheGeneratedData) {
  StartZukDuel(h_, 3, false);
  kxPlayer_4_ZUK& zuk = Zuk();
  ASSERT_STREQ(zuk.GetTypeInfo()->name, "kxPlayer_4_ZUK");
  ASSERT_NE(zuk.GetKez(), nullptr) << "its Stand comes with it";
  EXPECT_EQ(zuk.GetStandCharacter(), zuk.GetKez());
  EXPECT_EQ(zuk.GetKez()->GetCharaId(), kZukStandId);
  EXPECT_EQ(zuk.GetKez()->GetOwner(), &zuk);
  EXPECT_FLOAT_EQ(zuk.GetKez()->electricity.GetValue(), 50.0f);
  EXPECT_FLOAT_EQ(zuk.GetKez()->drainStep, kZukDrainStep) << "the Stand's tuning rates load";
  EXPECT_FLOAT_EQ(zuk.GetKez()->recoverStep, kZukRecoverStep);
  const kxPlayerActionManager& m = zuk.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_4_ZUK_SPM_ElectricCharge>(m.GetAction(kChargeMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_4_ZUK_SPMD_ElectricCheck>(m.GetAction(kElectricBlow)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_4_ZUK_SPMD_ElectricZero>(m.GetAction(kZeroMove)), nullptr);
  EXPECT_EQ(zuk.zeroActionId, kZeroMove) << "the decorator names the forced move";
  EXPECT_NE(MarkedStandMove<kxPlAct_4_KEZ_SPM_ElectricCharge>(*zuk.GetKez(), kChargeMove), nullptr);
  // The light attack needs no Stand; the heavy one needs it on the ground.
  EXPECT_EQ(zuk.IsBlockedInStandRush(49), 0);
  EXPECT_NE(zuk.IsBlockedInStandRush(51), 0);
}

// Up to the half mark the first amount counts, what passes the mark is cut
// there and the second amount added; above it the second only. Through the
// fighter's motion command.
TEST_F(ZukFighter, TheTwoAmountsOfAChargeCommandMeetAtTheHalfMark) {
  StartZukDuel(h_, 5, false);
  struct Case {
    float before;
    int32_t first, second;
    float after;
  };
  const Case cases[] = {{90.0f, 30, 10, 110.0f}, {100.0f, 0, 10, 110.0f}, {150.0f, 30, -20, 130.0f},
                        {40.0f, 30, 10, 70.0f},  {0.0f, 0, 10, 0.0f},     {195.0f, 0, 30, 200.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before << " + (" << c.first << ", " << c.second << ")");
    SetElectricity(c.before);
    const kxMotionEventRecord command = Command(c.first, c.second);
    Zuk().ExecMotionCommand(&command, nullptr);
    EXPECT_FLOAT_EQ(Kez().electricity.GetValue(), c.after);
  }
}

// The levels, their condition bits, and usable electricity gained at level
// 2 and lost only at level 0; the HUD's queries follow.
TEST_F(ZukFighter, UsableElectricityIsGainedAtLevelTwoAndLostOnlyAtZero) {
  StartZukDuel(h_, 7, false);
  struct Step {
    float value;
    int32_t level;
    int32_t charged;
  };
  const Step steps[] = {{50.0f, 2, 1}, {20.0f, 1, 1}, {0.0f, 0, 0},   {20.0f, 1, 0},  {31.0f, 2, 1},
                        {70.0f, 2, 1}, {70.5f, 3, 1}, {100.0f, 3, 1}, {100.5f, 4, 1}, {5.0f, 1, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    SetElectricity(s.value);
    EXPECT_EQ(Kez().electricLevel, s.level);
    EXPECT_EQ(Kez().charged, s.charged);
    uint32_t flags = 0;
    Zuk().GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0xF00u, s.level == 0 ? 0u : 0x100u << (s.level - 1));
    EXPECT_EQ(Zuk().GetElectricLevel(), s.level);
    EXPECT_EQ(Zuk().IsElectricEmpty(), s.charged == 0);
    EXPECT_EQ(Zuk().IsElectricMax(), s.level == 4);
    EXPECT_NEAR(Zuk().GetElectricLowRatio(), s.value >= 100.0f ? 1.0f : s.value / 100.0f, 1e-6f);
    EXPECT_NEAR(Zuk().GetElectricHighRatio(), s.value <= 100.0f ? 0.0f : (s.value - 100.0f) / 100.0f, 1e-6f);
  }
  // Without usable electricity the throw and the electric blow are refused.
  SetElectricity(0.0f);
  kxPlayerActionRequest from, to;
  from.id = kPlActNut;
  to.id = kxPlayer_4_ZUK::kThrowId;
  EXPECT_FALSE(Zuk().CanChangeAction(from, to));
  auto* blow = IsKindOf<kxPlAct_SpecialMove>(Zuk().GetActionManager().GetAction(kElectricBlow));
  ASSERT_NE(blow, nullptr);
  EXPECT_FALSE(blow->IsExecutable(kMedium));
  SetElectricity(20.0f);
  EXPECT_FALSE(blow->IsExecutable(kMedium)) << "level 1 rising keeps it refused";
  SetElectricity(40.0f);
  EXPECT_TRUE(blow->IsExecutable(kMedium));
  SetElectricity(20.0f);
  EXPECT_TRUE(blow->IsExecutable(kMedium)) << "level 1 falling keeps it allowed";
}

// Level 4 holds to the last bit while the Stand is out; in the Stand the
// thresholds apply.
TEST_F(ZukFighter, LevelFourHoldsWhileTheStandIsOut) {
  struct Case {
    const char* name;
    bool out;
    float value;
    int32_t level;
  };
  const Case cases[] = {{"out, 5", true, 5.0f, 4},
                        {"out, 0", true, 0.0f, 0},
                        {"in, 5", false, 5.0f, 1},
                        {"in, 90", false, 90.0f, 3},
                        {"out, 90", true, 90.0f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartZukDuel(h_, 9, false);
    if (c.out) {
      Zuk().StandOnAtOnce(0);
      ASSERT_TRUE(Zuk().IsStandOut());
    }
    SetElectricity(120.0f);
    ASSERT_EQ(Kez().electricLevel, 4);
    SetElectricity(c.value);
    EXPECT_EQ(Kez().electricLevel, c.level);
    uint32_t flags = 0;
    Zuk().GetConditionFlags(&flags);
    EXPECT_EQ((flags & 0x800u) != 0, c.level == 4);
  }
}

// The Stand's move-around event puts it at the event's angle and distance
// from the opponent's foot, measured from the duel axis as the owner faces
// along it, and turns it toward the opponent; through the event handler
// the Stand's animation calls.
TEST_F(ZukFighter, TheStandsMoveAroundEventPlacesItAroundTheOpponentFacingIt) {
  struct Case {
    int32_t degrees, distance;
  };
  const Case cases[] = {{0, 100}, {180, 100}, {90, 60}, {-90, 60}, {45, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.distance);
    StartZukDuel(h_, 21, false);
    Zuk().StandOnAtOnce(0);
    ASSERT_TRUE(Zuk().IsStandOut());
    zokxVector3 foot = h_.Fighter(1).GetPositionRef();
    foot.z = 0.0f;
    const zokxVector3 forward = Zuk().GetFacingTarget();
    kxMotionEventRecord e{};
    e.kind = 10;
    e.a0 = c.degrees;
    e.a1 = c.distance;
    ASSERT_EQ(Kez().CallEventHandler(&e, nullptr), 1);
    const zokxVector3 at = Kez().GetPositionRef();
    const float dx = at.x - foot.x, dy = at.y - foot.y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), static_cast<float>(c.distance), 0.01f);
    EXPECT_NEAR(at.z, 0.0f, 0.01f);
    // The signed angle from the owner's forward to the Stand's offset.
    const float turned = std::atan2(forward.x * dy - forward.y * dx, forward.x * dx + forward.y * dy);
    EXPECT_NEAR(std::remainder(turned * 57.29578f - static_cast<float>(c.degrees), 360.0f), 0.0f, 0.05f);
    const zokxVector3 facing = Kez().GetFacingTarget();
    EXPECT_NEAR((facing.x * -dx + facing.y * -dy) / static_cast<float>(c.distance), 1.0f, 1e-4f)
        << "the Stand faces the opponent";
  }
}

// The timed commands every fighter knows, through the event dispatch:
// "GRAVITY_RATE" sets the gravity rates to the duel's slow-motion rate
// over its frames (not during a super attack's cinematic, and feeding no
// electricity as ZUK's own commands do); "LINK_NOTIFY" of the Stand raises
// its owner's flag, whose counter step wakes the owner's linked player.
TEST_F(ZukFighter, TheGravityAndLinkCommandsReachTheCoreAndTheStandsNoticeIsItsOwners) {
  const int32_t timing = kxFindMotionEventCommand("ME_GENERIC_TIMING");
  auto command = [&](const char* text, int32_t a0, int32_t a1) {
    kxMotionEventRecord e{};
    e.kind = timing;
    std::snprintf(e.text, sizeof e.text, "%s", text);
    e.a0 = a0;
    e.a1 = a1;
    return e;
  };
  const bool made = kxBattleDirectionManager::Get() == nullptr;
  if (made) kxBattleDirectionManager::Create();
  struct Gravity {
    const char* name;
    int32_t direction;  // running battle direction kind, 0 for none
    int32_t frames;
    float rate;
  } const gravity[] = {{"plain", 0, 12, 0.5f}, {"cinematic", 18, 0, 1.0f}, {"other direction", 10, 12, 0.5f}};
  for (const Gravity& c : gravity) {
    SCOPED_TRACE(c.name);
    StartZukDuel(h_, 23, false);
    kxBattleDirectionManager::Reset();
    if (c.direction != 0) kxBattleDirectionManager::BeginDirection(1, c.direction);
    SetElectricity(50.0f);
    const float before = Kez().electricity.GetValue();
    kxDuelSpeedRate = 0.5f;
    const kxMotionEventRecord e = command("GRAVITY_RATE", 12, 30);
    EXPECT_EQ(Zuk().CallEventHandler(&e, nullptr), 1);
    kxDuelSpeedRate = 1.0f;
    EXPECT_EQ(Zuk().GetGravityRateFrames(), c.frames);
    EXPECT_FLOAT_EQ(Zuk().GetGravityRate(), c.rate);
    EXPECT_FLOAT_EQ(Kez().electricity.GetValue(), before) << "no electricity from it";
    kxBattleDirectionManager::Reset();
  }
  if (made) kxBattleDirectionManager::Destroy();
  struct Link {
    const char* name;
    int sender;  // 0 none, 1 the fighter, 2 its Stand
    bool woken;
  } const links[] = {{"none", 0, false}, {"the fighter", 1, true}, {"its Stand", 2, true}};
  for (const Link& c : links) {
    SCOPED_TRACE(c.name);
    StartZukDuel(h_, 25, false);
    kxPlayer& opponent = h_.Fighter(1);
    Zuk().SetPartnerObjectId(static_cast<int32_t>(opponent.GetId()));
    ASSERT_EQ(Zuk().GetLinkedPlayer(), &opponent);
    opponent.SetAnmState(0);
    const kxMotionEventRecord e = command("LINK_NOTIFY", 0, 0);
    if (c.sender == 1) {
      EXPECT_EQ(Zuk().CallEventHandler(&e, nullptr), 1);
    } else if (c.sender == 2) {
      EXPECT_EQ(Kez().CallEventHandler(&e, nullptr), 1);
    }
    bool woken = false;
    for (int32_t i = 0; i < 4; ++i) {
      h_.Step();
      woken = woken || opponent.GetAnmState() != 0;
    }
    EXPECT_EQ(woken, c.woken);
    Zuk().SetPartnerObjectId(-1);
  }
}

// The Stand out drains the electricity every duel frame; once it is gone
// on the ground the named move is forced, whose end withdraws the Stand.
// In the Stand an empty Stand recovers.
TEST_F(ZukFighter, RunningOutWithTheStandOutForcesTheNamedMove) {
  StartZukDuel(h_, 11, false);
  Zuk().StandOnAtOnce(0);
  ASSERT_TRUE(Zuk().IsStandOut());
  SetElectricity(0.3f);
  ASSERT_TRUE(StepUntil([&] { return Current() == kZeroMove; }, 40)) << "the forced move";
  EXPECT_EQ(Kez().charged, 0);
  EXPECT_EQ(Kez().electricLevel, 0);
  ASSERT_TRUE(StepUntil([&] { return Current() != kZeroMove; }, 200));
  ASSERT_TRUE(StepUntil([&] { return !Zuk().IsStandOut(); }, 200)) << "the Stand withdraws";
  const float empty = Kez().electricity.GetValue();
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_NEAR(Kez().electricity.GetValue(), empty + 10.0f * kZukRecoverStep, 0.01f) << "ten duel frames recover";
}

// An electric hit turns a tenth of its damage into electricity and leaves a
// tenth of it; a plain hit is left alone.
TEST_F(ZukFighter, AnElectricHitFeedsTheElectricityAndIsMostlySpared) {
  struct Case {
    const char* name;
    float damage;
    bool electric;
    float gained;
  };
  const Case cases[] = {{"electric 100", 100.0f, true, 10.0f}, {"plain 10", 10.0f, false, 0.0f}};
  float lost[2] = {};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    StartZukDuel(h_, 13, false);
    for (int32_t f = 0; f < 4; ++f) h_.Step();
    Kez().drainStep = 0.0f;
    Kez().standStep = 0.0f;
    const float life = Zuk().GetLife();
    const float electricity = Kez().electricity.GetValue();
    DuelHarness::ScriptedAttack attack;
    attack.damage = c.damage;
    if (c.electric) attack.attributes = {43};
    h_.ScriptAttack(1, attack);
    ASSERT_TRUE(StepUntil([&] { return Zuk().GetLife() < life; }, 20)) << "the hit lands";
    EXPECT_FLOAT_EQ(Kez().electricity.GetValue() - electricity, c.gained);
    lost[i] = life - Zuk().GetLife();
  }
  EXPECT_FLOAT_EQ(lost[0], lost[1]) << "100 electric costs what 10 plain cost";
}

// The charge (down, down-forward, forward and light): the Stand performs
// its loop, marked for the HUD, whose command fills the electricity.
TEST_F(ZukFighter, TheChargeThroughTheStandFillsTheElectricity) {
  StartZukDuel(h_, 15, false);
  Kez().drainStep = 0.0f;
  const float before = Kez().electricity.GetValue();
  Play(Motion236(Zuk().GetInput().GetButtonMask(kLight), 0));
  ASSERT_TRUE(StepUntil([&] { return Current() == kChargeMove; }, 40)) << "the charge starts";
  ASSERT_TRUE(StepUntil([&] { return Zuk().IsElectricCharging(); }, 200)) << "the Stand's loop runs";
  ASSERT_TRUE(StepUntil([&] { return !Zuk().IsElectricCharging(); }, 400));
  ASSERT_TRUE(StepUntil([&] { return !Kez().IsStandState("SpecialMove"); }, 200))
      << "the Stand returns from its special move";
  // The fighter's pose adds its first amount (50 to 60), the Stand's loop
  // its first up to the half mark (100) and then its second.
  ASSERT_FLOAT_EQ(before, 50.0f);
  EXPECT_FLOAT_EQ(Kez().electricity.GetValue(), 100.0f + kZukStandCharge[1]);
  EXPECT_EQ(Kez().electricLevel, 4);
}

// The hold (214 light), the Stand's flight (236 medium) and its trap (214
// heavy) of the generated data, made by the fighter's and the Stand's
// special-move factories and started by their commands. The hold's loop
// ends at once without a flying skill object of the fighter's and lasts
// with one; the flight puts the Stand where that object is (and leaves it
// without one); the trap runs with its skill objects remembered, starts
// again after its wait when held still, and removes them as it ends.
TEST_F(ZukFighter, TheHoldTheFlightAndTheTrapPlayFromTheDataByTheirCommands) {
  constexpr int32_t kHold = 69, kFlightOrder = 70, kTrapOrder = 71;
  constexpr int32_t kStandFlight = 68, kStandTrap = 69;
  constexpr int32_t kHeavy = 7;
  struct Case {
    const char* name;
    int32_t button;
    bool back;  // 214 instead of 236
    int32_t move, standMove;
    bool skillObject;
  } const cases[] = {
      {"the hold without a skill object", kLight, true, kHold, 0, false},
      {"the hold while a skill object flies", kLight, true, kHold, 0, true},
      {"the flight without a skill object", kMedium, false, kFlightOrder, kStandFlight, false},
      {"the flight to a skill object", kMedium, false, kFlightOrder, kStandFlight, true},
      {"the trap", kHeavy, true, kTrapOrder, kStandTrap, true},
  };
  int32_t loopWithout = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartZukDuel(h_, 27, false);
    kxPlayer_4_ZUK& zuk = Zuk();
    kxStand_4_KEZ& kez = Kez();
    EXPECT_NE(IsKindOf<kxPlAct_4_ZUK_SPM01>(zuk.GetActionManager().GetAction(kHold)), nullptr);
    EXPECT_NE(MarkedStandMove<kxPlAct_4_KEZ_SPM01>(kez, kStandFlight), nullptr);
    auto* trap = MarkedStandMove<kxPlAct_4_KEZ_SPM02>(kez, kStandTrap);
    ASSERT_NE(trap, nullptr);
    EXPECT_FLOAT_EQ(kxPlAct_4_KEZ_SPM02::s_startWaitFrame, 10.0f);
    // The Stand's spark, away from both fighters, as the fighter's last
    // skill object.
    kxGameObjectSkill* object = nullptr;
    if (c.skillObject) {
      const int32_t spark = kxPlayer::LookupNamedId(kez.GetSkillTable(), kxPlayer::FindNameIndex(kZukSparkSlot));
      ASSERT_GE(spark, 0);
      zokxVector3 at = zuk.GetPositionRef();
      at.y += 120.0f;
      at.z += 200.0f;
      ASSERT_EQ(kez.LaunchSkill(spark, at, zokxVector3(0, 1, 0), zokxVector3(0, 0, 1)), 0);
      object = FindSkillObject(kez.GetLastSkillObjectId());
      ASSERT_NE(object, nullptr);
      zuk.SetLastSkillObjectId(kez.GetLastSkillObjectId());
    } else {
      zuk.SetLastSkillObjectId(-1);
    }
    // Where the Stand is on the last frame before it takes the order (it
    // follows its owner at its spot until then).
    zokxVector3 standBefore = kez.GetPositionRef();
    const auto NoteStand = [&] {
      if (kez.GetActionManager().GetCurrentId() != c.standMove) standBefore = kez.GetPositionRef();
    };
    Play(Motion236(zuk.GetInput().GetButtonMask(c.button), 0, c.back));
    ASSERT_TRUE(StepUntil(
        [&] {
          NoteStand();
          return Current() == c.move;
        },
        40))
        << "the command starts the move";
    if (c.standMove == 0) {
      auto* hold = IsKindOf<kxPlAct_4_ZUK_SPM01>(zuk.GetActionManager().GetAction(kHold));
      int32_t loop = 0;
      for (int32_t i = 0; i < 400 && Current() == kHold; ++i) {
        h_.Step();
        if (hold->GetCurrentStateName() == kxPlAct_SPM_SLE::kStateLoop) ++loop;
      }
      EXPECT_NE(Current(), kHold) << "the hold ends";
      if (!c.skillObject) {
        EXPECT_LE(loop, 2) << "no object: the loop ends on its first update";
        loopWithout = loop;
      } else {
        EXPECT_GT(loop, loopWithout) << "the flying object holds the loop";
      }
      continue;
    }
    const kxPlayerActionManager& stand = kez.GetActionManager();
    ASSERT_TRUE(StepUntil(
        [&] {
          NoteStand();
          return stand.GetCurrentId() == c.standMove;
        },
        40))
        << "the Stand takes the order";
    if (c.standMove == kStandFlight) {
      const zokxVector3 now = kez.GetPositionRef();
      const zokxVector3 want = c.skillObject ? object->GetPositionRef() : standBefore;
      if (c.skillObject) {
        EXPECT_NEAR(now.x, want.x, 1.0f);
        EXPECT_NEAR(now.y, want.y, 1.0f);
      } else {
        EXPECT_NEAR(now.y, want.y, 30.0f) << "no object: the Stand stays about where it was";
      }
      // It stays there while its flight runs; as the flight ends the Stand
      // leaves its special-move state and follows its owner again.
      int32_t away = 0;
      for (int32_t i = 0; i < 200 && stand.GetCurrentId() == kStandFlight; ++i) {
        h_.Step();
        if (stand.GetCurrentId() == kStandFlight && std::fabs(kez.GetPositionRef().y - want.y) > 1.0f) ++away;
      }
      EXPECT_EQ(away, 0) << "the Stand keeps its place through the flight";
      EXPECT_NE(stand.GetCurrentId(), kStandFlight) << "the flight ends";
      h_.Step();
      h_.Step();
      EXPECT_FALSE(kez.IsStandState("SpecialMove")) << "the Stand returns from its special move";
      EXPECT_EQ(kez.follow, 1);
      continue;
    }
    EXPECT_EQ(kez.moleActive, 1);
    const int32_t remembered = kez.GetLastSkillObjectId();
    kez.moleSkillIds[0] = remembered;
    // Held still, the trap waits its ten frames, then plays on.
    kez.SetAnmSpeedRate(0.0f);
    int32_t waited = 0;
    while (waited < 40 && kez.GetAnmSpeedRate() == 0.0f && stand.GetCurrentId() == kStandTrap) {
      h_.Step();
      ++waited;
    }
    EXPECT_FLOAT_EQ(kez.GetAnmSpeedRate(), 1.0f);
    EXPECT_GE(waited, 10);
    EXPECT_LE(waited, 24) << "ten frames of the Stand's, at most one per duel frame";
    ASSERT_TRUE(StepUntil([&] { return stand.GetCurrentId() != kStandTrap; }, 400)) << "the trap ends";
    EXPECT_EQ(kez.moleActive, 0);
    EXPECT_EQ(kez.moleSkillIds[0], -1);
    const kxGameObjectSkill* left = FindSkillObject(remembered);
    EXPECT_TRUE(left == nullptr || left->removalRequested == 1) << "its skill object goes with it";
    h_.Step();
    h_.Step();
    EXPECT_FALSE(kez.IsStandState("SpecialMove")) << "the Stand returns from its special move";
    EXPECT_EQ(kez.follow, 1);
  }
}

// The computer's keys: the jump-attack distance with both ends and the
// level keys.
TEST_F(ZukFighter, TheComputerSeesTheJumpDistanceAndTheLevel) {
  StartZukDuel(h_, 17, false);
  kxPlayer& enemy = h_.Fighter(1);
  const zokxVector3 at = Zuk().GetPositionRef();
  struct Case {
    float distance;
    bool jump;
  };
  for (const Case& c : {Case{179.5f, false}, Case{180.0f, true}, Case{300.0f, true}, Case{300.5f, false}}) {
    SCOPED_TRACE(c.distance);
    enemy.SetPosition(zokxVector3(at.x + c.distance, at.y, at.z));
    EXPECT_EQ(HasKey("EC_ACT_JUMP_ATK"), c.jump);
  }
  struct Level {
    float value;
    const char* holds[4];
    const char* fails[4];
  };
  const Level levels[] = {
      {0.0f, {"EC_BELOW_ELCLEVEL_0", "EC_BELOW_ELCLEVEL_1"}, {"EC_OVER_ELCLEVEL_1"}},
      {80.0f,
       {"EC_BELOW_ELCLEVEL_3", "EC_OVER_ELCLEVEL_3", "EC_OVER_ELCLEVEL_1"},
       {"EC_OVER_ELCLEVEL_4", "EC_BELOW_ELCLEVEL_2"}},
      {150.0f, {"EC_OVER_ELCLEVEL_4"}, {"EC_BELOW_ELCLEVEL_3"}},
  };
  for (const Level& l : levels) {
    SCOPED_TRACE(l.value);
    SetElectricity(l.value);
    for (const char* key : l.holds) {
      if (key != nullptr) {
        EXPECT_TRUE(HasKey(key)) << key;
      }
    }
    for (const char* key : l.fails) {
      if (key != nullptr) {
        EXPECT_FALSE(HasKey(key)) << key;
      }
    }
  }
}

using rosterduel::HealthConditions;

// Its own gauge-change rules: gains stop only under condition 56, losses
// under 37, 44 and 56; the other conditions that hold a fighter's gauge
// (21, 42) leave this one's alone.
TEST_F(ZukFighter, ItsGaugeChangesStopOnlyUnderItsOwnConditions) {
  const HealthConditions conditions;
  struct Case {
    int32_t condition;
    float amount;
    bool changes;
  };
  const Case cases[] = {{0, 10.0f, true},    {56, 10.0f, false}, {56, -10.0f, false}, {37, -10.0f, false},
                        {44, -10.0f, false}, {21, 10.0f, true},  {42, 10.0f, true},   {21, -10.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "condition " << c.condition << ", " << c.amount);
    StartZukDuel(h_, 19, false);
    kxPlayer_4_ZUK& zuk = Zuk();
    zuk.GetGaugeRecord().SetClamped(50.0f);
    if (c.condition != 0) {
      kxHealthRequest request;
      request.conditionId = c.condition;
      request.args[0] = 60.0f;
      zuk.GetHealthManager()->Add(request);
      h_.Step();
      h_.Step();
      ASSERT_TRUE(zuk.GetHealthManager()->IsConditionActive(c.condition));
    }
    const float before = zuk.GetGauge();
    zuk.ChangeGauge(c.amount, 3);
    EXPECT_FLOAT_EQ(zuk.GetGauge() - before, c.changes ? c.amount : 0.0f);
    if (c.condition != 0) zuk.GetHealthManager()->Remove(c.condition);
  }
}

std::vector<uint32_t> RunZukDuel(DuelHarness& h, uint32_t seed, bool threaded, float* peak = nullptr) {
  StartZukDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  std::vector<PadRow> rows = Motion236(light, 10);
  for (PadRow& r : Motion236(medium, 150, true)) rows.push_back(r);
  for (int32_t f = 200; f < 280; f += 12) {
    rows.push_back({f, light, {}});
    rows.push_back({f + 2, 0, {}});
  }
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (peak != nullptr)
      if (const kxStand_4_KEZ* kez = static_cast<kxPlayer_4_ZUK&>(h.Fighter(0)).GetKez())
        if (kez->electricity.GetValue() > *peak) *peak = kez->electricity.GetValue();
  }
  return sums;
}

TEST(ZukLockstep, TheElectricDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = ZukData();
  DuelHarness h(60, &data);
  float peak = 0.0f;
  const std::vector<uint32_t> inlined = RunZukDuel(h, 21, false, &peak);
  EXPECT_GT(peak, 50.0f) << "the duel charges";
  const std::vector<uint32_t> threaded = RunZukDuel(h, 21, true);
  const std::vector<uint32_t> again = RunZukDuel(h, 21, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace zukfighter
