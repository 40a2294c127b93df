// Two riders on their horses in the duel harness: the rider sits on the
// saddle every frame, its landings (and its riding walk's steps) raise dust
// under the horse, and one script gives one checksum per frame whether the fighters' work
// steps run on their control threads or inline, run after run. Then a
// rider caught by its opponent's throw through the attack pass: thrown off
// its horse on its first input step, replayed the same way.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_horseback_dmg_throw.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "cmn/kxgame.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "actionduel.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "fightertablebuilder.h"
#include "motioneventbuilder.h"
#include "horsefiles.h"
#include "memory/zokxmemory.h"

namespace {

using namespace testsupport;

constexpr int32_t kHorseId = 73;

// A horse that keeps the animation ids its rider hands it.
class RecordingHorse : public kxCharacter_Horse {
 public:
  using kxCharacter_Horse::kxCharacter_Horse;
  void RequestAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                  int32_t privateRow) override {
    requested.push_back(anmId);
    kxCharacter_Horse::RequestAnm(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  }
  std::vector<int32_t> requested;
};

// The harness's fighter riding horse 73: it makes its horse in its
// constructor, as the riding fighter classes do.
class RiderStandIn : public kxPlayer_HorsebackStyle {
 public:
  explicit RiderStandIn(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
    RecordingHorse* h = kxNew<RecordingHorse>(manager);
    manager.AddCharacter(h);
    SetHorse(h, kHorseId);
  }
  // The horse's motions join the duel's file set of this fighter before
  // the style sets the horse up.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override {
    if (m_charaFiles != nullptr) m_charaFiles->AddFile(kHorseId, kHorseMotions, 0);
    kxPlayer_HorsebackStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  }
  static constexpr const char* kHorseMotions = HorseFiles::kMotionPath;
};

kxCharacterBase* CreateRider(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  RiderStandIn* rider = kxNew<RiderStandIn>(*manager);
  manager->AddCharacter(rider);
  return rider;
}

DuelFighterData RiderData() {
  DuelFighterData data = DuelHarness::StandardFighterData();
  data.companions.push_back(HorseFiles::Character(kHorseId));
  // The walk on the horse steps twice a loop: its dust and sound under the
  // horse.
  for (const DuelFighterData::Motion& m : DuelHarness::StandardFighterData().motions) {
    if (m.anmIdName != "PL_ANM_BAS_WALK_FRONT") continue;
    DuelFighterData::Motion riding = m;
    riding.anmIdName = "PL_ANM_BAS_R_WALK_FRONT";
    for (int32_t frame : {2, 17}) riding.events.push_back(MotionEvent("ME_ENTRY_EFF_CTG", frame).Params({2}));
    data.motions.push_back(riding);
  }
  return data;
}

// The step's and the landings' dust (common effects 2, 3 and 4) counted as
// they are made, on either side's control thread.
constexpr int32_t kStepDust = 44, kLandingDust = 45, kHeavyLandingDust = 49;
std::atomic<int32_t> g_stepDust{0};
zokxEffect* MakeStepDust() {
  ++g_stepDust;
  return ZOKX_NEW StillEffect();
}
const zokxEffectManager::Factory* StepDustFactories() {
  static const std::vector<zokxEffectManager::Factory> table = [] {
    std::vector<zokxEffectManager::Factory> t(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
    for (int32_t id : {kStepDust, kLandingDust, kHeavyLandingDust}) t[id] = &MakeStepDust;
    return t;
  }();
  return table.data();
}

class HorsebackLockstep : public ::testing::Test {
 protected:
  ScopedEffectManager effects_{StepDustFactories()};
  void SetUp() override {
    kxCharacterFactory::SetOverride(&CreateRider);
    HorseFiles horse;
    horse.extraParts = {"ride_d"};
    horse.extraPartOffsets = {{0.0f, 0.0f, 80.0f}};
    horse.Motion("PL_ANM_NUT", "nut", true).Motion("PL_ANM_BAS_R_NUT", "rnut", true);
    ASSERT_TRUE(horse.Install(harness_.Load()));
  }
  void TearDown() override { kxCharacterFactory::SetOverride(nullptr); }

  kxPlayer_HorsebackStyle& Rider(int32_t side) {
    return *static_cast<kxPlayer_HorsebackStyle*>(&harness_.Fighter(side));
  }

  // One run: both riders mount at once, side 0 jumps forward and walks on
  // (its walk's steps raise their dust), side 1 steps
  // back; the checksum of every frame. Every frame each rider must sit on
  // its horse's saddle.
  std::vector<uint32_t> Run(uint32_t seed, bool threaded, int32_t frames) {
    harness_.Start(seed, threaded);
    for (int32_t side = 0; side < 2; ++side) {
      kxPlayer_HorsebackStyle& r = Rider(side);
      EXPECT_NE(r.GetHorse(), nullptr);
      EXPECT_TRUE(r.GetHorse()->IsSetUp());
      r.MountAtOnce();
      EXPECT_EQ(r.IsRiding(), 1);
    }
    harness_.Pads().SetFrames(
        0, MakePadFrames({{0, 0, {}}, {10, 0x10, {1.0f, 0.0f}}, {60, 0, {}}, {70, kPadRight, {}}, {95, 0, {}}}, 200));
    harness_.Pads().SetFrames(1, MakePadFrames({{0, 0, {}}, {30, 0x10, {-1.0f, 0.0f}}, {80, 0, {}}}, 200));
    std::vector<uint32_t> sums;
    for (int32_t i = 0; i < frames; ++i) {
      if (i == 40) Rider(1).GetMovement().forwardSpeed = -3.0f;
      if (i == 90) Rider(1).GetMovement().forwardSpeed = 0.0f;
      harness_.Step();
      sums.push_back(harness_.Checksum());
      for (int32_t side = 0; side < 2; ++side) {
        kxPlayer_HorsebackStyle& r = Rider(side);
        // The saddle coordinate is 80 above the horse's root.
        const zokxVector3& h = r.GetHorse()->GetPositionRef();
        const zokxVector3& at = r.GetPositionRef();
        const float off = std::fabs(at.x - h.x) + std::fabs(at.y - h.y) + std::fabs(at.z - (h.z + 80.0f));
        EXPECT_LT(off, 1e-3f) << "side " << side << ", frame " << i << " rider " << at.x << "," << at.y << "," << at.z
                              << " horse " << h.x << "," << h.y << "," << h.z;
      }
    }
    return sums;
  }

  DuelHarness harness_{60, &RiderDataRef()};
  static const DuelFighterData& RiderDataRef() {
    static const DuelFighterData data = RiderData();
    return data;
  }
};

TEST_F(HorsebackLockstep, RidersSitOnTheSaddleAndAgreeThreadedAndInline) {
  constexpr int32_t kFrames = 200;
  g_stepDust = 0;
  const std::vector<uint32_t> threaded = Run(23, true, kFrames);
  const int32_t steps = g_stepDust;
  // Side 0 rode forward, on the saddle 80 above the floor.
  EXPECT_GT(Rider(0).GetPositionRef().x, Rider(0).GetHorse()->GetPositionRef().x - 1.0f);
  EXPECT_NEAR(Rider(0).GetPositionRef().z, 80.0f, 1e-3f);
  g_stepDust = 0;
  const std::vector<uint32_t> inlined = Run(23, false, kFrames);
  EXPECT_EQ(g_stepDust, steps) << "the same steps inline";
  const std::vector<uint32_t> again = Run(23, true, kFrames);
  EXPECT_GT(steps, 0) << "side 0's riding walk stepped";
  ASSERT_EQ(threaded.size(), inlined.size());
  for (size_t i = 0; i < threaded.size(); ++i) {
    ASSERT_EQ(threaded[i], inlined[i]) << "threaded against inline, frame " << i;
    ASSERT_EQ(threaded[i], again[i]) << "two threaded runs, frame " << i;
  }
  int32_t changes = 0;
  for (size_t i = 1; i < threaded.size(); ++i) changes += threaded[i] != threaded[i - 1] ? 1 : 0;
  EXPECT_GT(changes, kFrames / 4) << "the riders move";
}

// The standard fighter has the standing animation (41) but not its riding
// twin (61): the rider plays the id it asked for, and the horse is handed
// the asked id to remap on its own.
TEST_F(HorsebackLockstep, ATwinWithoutDataPlaysTheRequestedIdAndTheHorseGetsIt) {
  harness_.Start(3, false);
  kxPlayer_HorsebackStyle& r = Rider(0);
  r.MountAtOnce();
  auto* horse = static_cast<RecordingHorse*>(r.GetHorse());
  ASSERT_NE(r.GetAnmData(41, 0), nullptr);
  ASSERT_EQ(r.GetAnmData(61, 0), nullptr);
  r.SetAnm(1, 1.0f, -1, 0, 0, 0, 0);
  horse->requested.clear();
  r.SetAnmInternal(41, 1.0f, -1, 0, 0, 0);
  EXPECT_EQ(r.GetCurrentAnmId(), 41);
  ASSERT_EQ(horse->requested.size(), 1u);
  EXPECT_EQ(horse->requested[0], 41);
}

// ---- A rider caught by a real throw ----

constexpr int32_t kThrownDmgAir = 17, kThrownDmgThrow = 18, kThrownThrow = 127, kThrownThrowCancel = 128,
                  kThrownThrowDefence = 129;
constexpr float kThrownCancelV = 14.0f, kThrownCancelH = -6.0f;
// The pad's left (toward side 0 for side 1).
constexpr uint32_t kThrownPadLeft = 128;

// The harness's damage rows with a throw row (reaction kind 7) that gives
// the caught fighter `window` escape frames. Every table has the same rows
// in the same order, so the index a motion event resolved at load names the
// throw row of whichever table is installed.
Bytes ThrownRiderDamageRows(int32_t window) {
  std::vector<DamageRowSpec> rows;
  for (const auto& [name, kind] : std::vector<std::pair<const char*, int32_t>>{
           {"DAMAGE_ID_SMALL_UC", 1}, {"DAMAGE_ID_THROW", 7}, {"DAMAGE_ID_GUARDBREAK", 12}}) {
    DamageRowSpec r;
    r.name = name;
    r.reactionKind = kind;
    r.paramC = 2;
    if (kind == 7) r.reactionFrames = window;
    rows.push_back(r);
  }
  return DamageParamPayload({DamageGroupSpec{rows, -1}});
}

// The synthetic fighter's humanoid body, motions and collision passes, with
// horse 73, the throw-cancel reaction speeds, and a throw: the forward and
// back grabs catch with a wide box in front of the right hand on their
// first frames (the row "DAMAGE_ID_THROW", the catch's hit stop of 6), then
// the two throws, the throw cancel and the escape's recovery.
DuelFighterData ThrowingRiderData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.companions.push_back(HorseFiles::Character(kHorseId));
  data.constants = {{"HorseBackThrowCancelReactionV", "14"}, {"HorseBackThrowCancelReactionH", "-6"}};
  // The throws open with the duel freeze in which the held fighter's input
  // step runs (its escape window).
  AddThrows(data, {MotionEvent("ME_CTRL_STOP_ON", 0).Params({8})});
  for (const char* anm : {"PL_ANM_ATK_NAGE_MISS", "PL_ANM_BAS_NAGE_RECOVERY", "PL_ANM_DMG_AIR"})
    data.motions.push_back({anm, 3000, false, {}});
  return data;
}

// Side 0 (on its horse, or on foot beside it) is caught by side 1's throw:
// side 1 stands in front of it and starts its throw action; the grab's
// motion event arms the box, the attack pass finds side 0's body and side
// 0's damage steps take the hit.
class ThrownRider : public ::testing::Test {
 protected:
  // The tables are built and installed before the harness loads the
  // fighters' motion rows (which resolve row names through the installed
  // table), and the previous one comes back after the harness is gone.
  struct Tables {
    Tables() : previous(kxGame::Get().owned.damageParam) {
      const Bytes shutRows = ThrownRiderDamageRows(0), openRows = ThrownRiderDamageRows(5);
      shut.BuildFromPayload(shutRows.data(), shutRows.size());
      open.BuildFromPayload(openRows.data(), openRows.size());
      kxGame::Get().owned.damageParam = &shut;
    }
    ~Tables() { kxGame::Get().owned.damageParam = previous; }
    kxDamageParam shut, open;
    kxDamageParam* previous;
  };

  void SetUp() override {
    kxCharacterFactory::SetOverride(&CreateRider);
    HorseFiles horse;
    horse.extraParts = {"ride_d"};
    horse.extraPartOffsets = {{0.0f, 0.0f, 80.0f}};
    horse.Motion("PL_ANM_NUT", "nut", true).Motion("PL_ANM_BAS_R_NUT", "rnut", true);
    ASSERT_TRUE(horse.Install(harness_.Load()));
  }
  void TearDown() override { kxCharacterFactory::SetOverride(nullptr); }

  kxPlayer_HorsebackStyle& Rider() { return *static_cast<kxPlayer_HorsebackStyle*>(&harness_.Fighter(0)); }
  kxPlayer& Thrower() { return harness_.Fighter(1); }
  int32_t Action(int32_t side) { return harness_.Fighter(side).GetActionManager().GetCurrentId(); }

  // A new duel: side 0 rides (or stands beside its horse), side 1 stands
  // 60 in front of it, and the throw row gives `window` escape frames.
  void StartDuel(uint32_t seed, bool threaded, bool ride, int32_t window) {
    kxGame::Get().owned.damageParam = window > 0 ? &tables_.open : &tables_.shut;
    harness_.Start(seed, threaded);
    // The round runs: the fighters move.
    harness_.Duel().SetupJudge();
    harness_.Duel().GetJudge().BeginRound();
    harness_.Duel().GetJudge().SetActive();
    for (int32_t side = 0; side < 2; ++side) harness_.Fighter(side).ResetMoveState();
    if (ride) Rider().MountAtOnce();
    ASSERT_EQ(Rider().IsRiding(), ride ? 1 : 0);
    // Side 1 walks up to side 0 and stands.
    harness_.Pads().SetFrames(1, MakePadFrames({{0, kThrownPadLeft, {}}, {kWalkFrames, 0, {}}}, 200));
    for (int32_t i = 0; i < kWalkFrames + 4; ++i) harness_.Step();
  }
  static constexpr int32_t kWalkFrames = 52;
  // Side 1 starts its throw; the frames until side 0 is in its throw
  // reaction (the limit when never).
  int32_t ThrowUntilCaught(int32_t limit = 20) {
    Thrower().ChangeAction(kThrownThrow, 0);
    for (int32_t i = 0; i < limit; ++i) {
      harness_.Step();
      if (Action(0) == kThrownDmgThrow) return i;
    }
    return limit;
  }

  Tables tables_;
  DuelHarness harness_{60, &DataRef()};
  static const DuelFighterData& DataRef() {
    static const DuelFighterData data = ThrowingRiderData();
    return data;
  }
};

TEST_F(ThrownRider, ARealThrowBreaksAtOnceOnHorsebackAndThrowsTheRiderOff) {
  struct Case {
    const char* what;
    bool ride;
    int32_t window;   // the throw row's escape frames
    int32_t rider;    // side 0's action after its first input step
    int32_t thrower;  // side 1's action then
    bool forcedOut;   // the horse in "ForcedOut" (else as it was)
  } cases[] = {
      {"riding, no window", true, 0, kThrownDmgThrow, kThrownThrow, true},
      {"riding, a window", true, 5, kThrownDmgAir, kThrownThrowCancel, true},
      {"on foot, an escape", false, 5, kThrownThrowDefence, kThrownThrowCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(7, false, c.ride, c.window);
    kxPlayer_HorsebackStyle& rider = Rider();
    const zokxString horseBefore = rider.GetHorse()->GetHorseState();
    // On foot the escape input is the held fighter's stance word.
    rider.reactionWords.stance = c.ride ? 0 : 1;
    ASSERT_LT(ThrowUntilCaught(), 20) << "the grab catches side 0";
    EXPECT_EQ(rider.holder, &Thrower());
    // The reaction began a frame after the catch: the grab's hit is the
    // newest record of the damage history, and riding it now carries the
    // style's throw-cancel speeds.
    const kxDamageInfo* hit = rider.GetDamage()->GetHistoryHit(0, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->damageId, GetDamageParamIndex("DAMAGE_ID_THROW"));
    if (c.ride) {
      EXPECT_EQ(hit->reactionRateZ, 0.0f);
      EXPECT_EQ(hit->reactionAddZ, kThrownCancelV);
      EXPECT_EQ(hit->reactionRateXY, 0.0f);
      EXPECT_EQ(hit->reactionAddXY, kThrownCancelH);
    }
    // The throw's duel freeze brings the first input step of the held
    // fighter: riding it dismounts there, on foot it escapes.
    for (int32_t i = 0; i < 30 && Action(0) == kThrownDmgThrow && rider.IsRiding() != 0; ++i) harness_.Step();
    for (int32_t i = 0; i < 30 && !c.ride && Action(0) == kThrownDmgThrow; ++i) harness_.Step();
    EXPECT_EQ(Action(0), c.rider);
    EXPECT_EQ(Action(1), c.thrower);
    // One input step ran: an open window counted down once, a shut one
    // not at all.
    const auto* thrown = IsKindOf<kxPlAct_Horseback_Dmg_Throw>(rider.GetActionManager().GetAction(kThrownDmgThrow));
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->work0, c.window > 0 ? c.window - 2 : -1);
    EXPECT_EQ(rider.IsRiding(), 0);
    EXPECT_EQ(rider.mounting, 0);
    // The horse changes its state on its own next step.
    for (int32_t i = 0; i < 40 && rider.GetHorse()->IsHorseState("Riding"); ++i) harness_.Step();
    if (c.forcedOut) {
      EXPECT_TRUE(rider.GetHorse()->IsHorseState("ForcedOut")) << rider.GetHorse()->GetHorseState().c_str();
    } else {
      EXPECT_EQ(rider.GetHorse()->GetHorseState(), horseBefore) << "the horse is not touched";
    }
    rider.reactionWords.stance = 0;
  }
}

TEST_F(ThrownRider, ARiderThrownOffItsHorseAgreesThreadedAndInline) {
  constexpr int32_t kFrames = 60;
  auto run = [&](bool threaded) {
    StartDuel(31, threaded, true, 0);
    std::vector<uint32_t> sums;
    for (int32_t i = 0; i < kFrames; ++i) {
      if (i == 10) Thrower().ChangeAction(kThrownThrow, 0);
      harness_.Step();
      sums.push_back(harness_.Checksum());
    }
    return sums;
  };
  const std::vector<uint32_t> threaded = run(true);
  EXPECT_EQ(Rider().IsRiding(), 0) << "the throw threw the rider off";
  EXPECT_TRUE(Rider().GetHorse()->IsHorseState("ForcedOut"));
  const std::vector<uint32_t> inlined = run(false);
  const std::vector<uint32_t> again = run(true);
  ASSERT_EQ(threaded.size(), inlined.size());
  for (size_t i = 0; i < threaded.size(); ++i) {
    ASSERT_EQ(threaded[i], inlined[i]) << "threaded against inline, frame " << i;
    ASSERT_EQ(threaded[i], again[i]) << "two threaded runs, frame " << i;
  }
  EXPECT_NE(threaded[9], threaded[kFrames - 1]) << "the throw changed the duel";
}

}  // namespace
