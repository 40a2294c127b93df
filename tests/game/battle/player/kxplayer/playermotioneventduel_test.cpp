// The fighter's motion events in a duel run by its tasks: the events that
// reach the opponent play the opponent's animation over the asked range,
// and a duel whose motions write the opponent on both sides replays bit for
// bit with the fighters' work on their control threads or inline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxmultihitstate.h"
#include "cmn/kxhealthrequest.h"
#include "model/zokxclump.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "damagespecbuilder.h"
#include "duelharness.h"
#include "motioneventbuilder.h"

namespace {

using namespace testsupport;

kxMotionEventRecord Record(const char* command, const char* text) {
  kxMotionEventRecord r;
  std::memset(&r, 0, sizeof r);
  r.kind = static_cast<uint16_t>(kxFindMotionEventCommand(command));
  std::strncpy(r.text, text, sizeof r.text);
  return r;
}

// The warp around the opponent puts a fighter standing on the floor at the
// asked distance from it, whatever the angle: the floor the spot's probe
// runs along blocks nothing.
TEST(PlayerMotionEventDuel, TheWarpAroundTheOpponentMovesAFighterStandingOnTheFloor) {
  DuelHarness h(60);
  h.Start(4, false);
  h.Step();
  kxPlayer& me = h.Fighter(0);
  kxPlayer& enemy = h.Fighter(1);
  for (const int32_t angle : {0, 90, 180}) {
    SCOPED_TRACE(angle);
    me.SetPosition(zokxVector3(-150.0f, 0.0f, 0.0f));
    enemy.SetPosition(zokxVector3(150.0f, 0.0f, 0.0f));
    me.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
    enemy.SetDirection(zokxVector3(-1.0f, 0.0f, 0.0f), true);
    h.Step();
    me.SetPosition(zokxVector3(-150.0f, 0.0f, 0.0f));
    ASSERT_NE(me.GetGroundState(), kxPlayer::kInAir);
    kxMotionEventRecord r = Record("ME_WARP_AROUND_ENEMY", "");
    r.a0 = angle;
    r.a1 = 90;
    r.a2 = 0;
    r.a3 = 1;
    EXPECT_EQ(me.CallEventHandler(&r, nullptr), 1);
    const zokxVector3 at = me.GetPositionRef();
    const zokxVector3& other = enemy.GetPositionRef();
    const float sizes = std::max(0.0f, enemy.GetBodyCapsuleRadius() - me.GetBodyCapsuleRadius());
    EXPECT_NEAR(std::hypot(at.x - other.x, at.y - other.y), 90.0f + sizes, 1.0f)
        << "at " << at.x << " " << at.y << " from " << other.x << " " << other.y;
    EXPECT_NEAR(at.z, 0.0f, 1.0f);
  }
}

TEST(PlayerMotionEventDuel, EnemySetAnimationPlaysTheAskedRangeOfTheOpponentsAnimation) {
  DuelHarness h(60);
  h.Start(3, false);
  h.Step();
  kxPlayer& me = h.Fighter(0);
  kxPlayer& enemy = h.Fighter(1);
  const int32_t walk = GetAnimationIdByName("PL_ANM_BAS_WALK_FRONT");
  ASSERT_NE(walk, 0);
  struct Case {
    const char* text;
    int32_t a0, a1;
    int32_t answer;
    int32_t anmId;
    int32_t loopStart, loopEnd;  // model units (1/3000 s); end 0: the whole animation
  } const cases[] = {
      {"BAS_WALK_FRONT", 0, 0, 1, walk, 0, 0},
      {"BAS_WALK_FRONT", 3, 5, 1, walk, 200, 500},
      {"BAS_WALK_FRONT", 1, 0, 1, walk, 0, 0},
      {"NO_SUCH_ANIMATION", 0, 0, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.a0) + " " + std::to_string(c.a1));
    ASSERT_TRUE(enemy.SetAnm(GetAnimationIdByName("PL_ANM_BAS_NUT"), 1.0f, 0, 0, 0, 0, 0));
    const int32_t before = enemy.GetCurrentAnmId();
    kxMotionEventRecord r = Record("ME_ENEMY_SET_ANIMATION", c.text);
    r.a0 = c.a0;
    r.a1 = c.a1;
    r.value = 1.0f;
    EXPECT_EQ(me.CallEventHandler(&r, nullptr), c.answer);
    if (c.answer == 0) {
      EXPECT_EQ(enemy.GetCurrentAnmId(), before) << "an unknown animation leaves the opponent alone";
      continue;
    }
    EXPECT_EQ(enemy.GetCurrentAnmId(), c.anmId);
    ASSERT_NE(enemy.GetModel(), nullptr);
    EXPECT_EQ(enemy.GetModel()->loopStart, c.loopStart);
    EXPECT_EQ(enemy.GetModel()->loopEnd, c.loopEnd);
    EXPECT_EQ(me.GetCurrentAnmId() == walk, false) << "the fighter's own animation is not touched";
  }
}

TEST(PlayerMotionEventDuel, AnomalousOffRemovesTheNamedConditionAndIgnoresAnIdPastTheTable) {
  kxRegisterHealthConditions(*kxHealthFactory::Create());
  {
    DuelHarness h(60);
    h.Start(5, false);
    h.Duel().SetupJudge();
    h.Duel().GetJudge().BeginRound();
    h.Duel().GetJudge().SetActive();
    kxPlayer& me = h.Fighter(0);
    ASSERT_NE(me.GetHealthManager(), nullptr);
    // Poison and a burn, as their requests give them.
    const struct {
      int32_t id;
      float args[5];
    } requests[] = {{1, {90.0f, 30.0f, 5.0f, 0.0f, 0.0f}}, {3, {60.0f, 2.0f, 0.0f, 0.0f, 0.0f}}};
    for (const auto& q : requests) {
      kxHealthRequest r;
      r.Fill(q.id, q.args);
      me.GetHealthManager()->Add(r);
    }
    me.GetHealthManager()->Update();
    ASSERT_EQ(me.GetHealthManager()->GetCount(1), 1);
    ASSERT_EQ(me.GetHealthManager()->GetCount(3), 1);
    struct Case {
      int32_t a0;
      int32_t left1, left3;
    } const cases[] = {{kxHealthManager::kIdCount, 1, 1}, {-1, 1, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.a0);
      kxMotionEventRecord r = Record("ME_ANOMALOUS_OFF", "");
      r.a0 = c.a0;
      EXPECT_EQ(me.CallEventHandler(&r, nullptr), 1);
      EXPECT_EQ(me.GetHealthManager()->GetCount(1), c.left1);
      EXPECT_EQ(me.GetHealthManager()->GetCount(3), c.left3);
    }
  }
  kxHealthFactory::Destroy();
}

TEST(PlayerMotionEventDuel, AttackHitOnArmsItsNumberedHitAndClearsTheClashLists) {
  DuelHarness h(60);
  h.Start(9, false);
  h.Step();
  kxPlayer& me = h.Fighter(0);
  kxPlayerAttackOrder* order = me.GetAttackOrder();
  ASSERT_NE(order, nullptr);
  struct Case {
    const char* command;
    int32_t count, interval;  // of the attack block
    int32_t number, maxHits;
    float wait;  // between counted hits: the interval less one
  } const cases[] = {
      {"ME_ATKHIT3_ON", 1, 0, 2, 1, 2.0f},  // one hit: interval 3
      {"ME_ATKHIT3_ON", 1, 9, 2, 1, 2.0f},  // one hit keeps interval 3
      {"ME_ATKHIT_ON", 4, 6, 0, 4, 5.0f},   {"ME_ATKHIT2_ON", 3, 0, 1, 3, 2.0f},
      {"ME_ATKHIT5_ON", 2, -4, 4, 2, 2.0f}, {"ME_ATKHIT4_ON", 0, 0, 3, 1, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.count) + "/" + std::to_string(c.interval));
    order->AddClashed(91);
    order->AddClashed(92);
    ASSERT_EQ(order->GetClashedCount(), 2);
    ASSERT_EQ(order->GetFirstClashCount(), 2);
    DamageSpecBlock block;
    block.enabled = c.count;
    block.hitInterval = c.interval;
    const std::vector<uint8_t> bytes = DamageSpecBuilder::Build(block);
    ASSERT_EQ(bytes.size(), sizeof(kxDamageSpec));
    kxDamageSpec spec;
    std::memcpy(&spec, bytes.data(), bytes.size());
    kxMotionEventRecord r = Record(c.command, "");
    r.damage = &spec;
    EXPECT_EQ(me.CallEventHandler(&r, nullptr), 1);
    EXPECT_EQ(order->GetClashedCount(), 0);
    EXPECT_EQ(order->GetFirstClashCount(), 0);
    const kxMultiHitState* state = me.GetMultiHitState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetGroupKind(), c.number);
    EXPECT_EQ(state->GetMaxHits(), c.maxHits);
    EXPECT_EQ(state->GetInterval(), c.wait);
    EXPECT_EQ(me.GetMotionEventState().attackHitClosed, 0);
    kxMotionEventRecord off = Record("ME_ATKHIT3_OFF", "");
    EXPECT_EQ(me.CallEventHandler(&off, nullptr), 1);
    EXPECT_EQ(me.GetMotionEventState().attackHitClosed, 1);
  }
}

// The standard fighter whose standing loop and walk write the opponent:
// its life and gauge, and a warp beside it.
DuelFighterData OpponentWritingFighter() {
  DuelFighterData data = DuelHarness::StandardFighterData();
  for (DuelFighterData::Motion& m : data.motions) {
    if (m.anmIdName == "PL_ANM_BAS_NUT_LP") {
      m.events = {MotionEvent("ME_ADD_ENEMY_LIFE", 3).Value(2.0f), MotionEvent("ME_ADD_ENEMY_GAUGE", 6).Value(5.0f),
                  MotionEvent("ME_ADD_LIFE", 12).Value(-1.0f)};
    } else if (m.anmIdName == "PL_ANM_BAS_WALK_FRONT") {
      m.events = {MotionEvent("ME_WARP_AROUND_ENEMY", 8).Params({30, 90, 0, 1}),
                  MotionEvent("ME_ADD_ENEMY_LIFE", 10).Value(7.0f)};
    }
  }
  return data;
}

std::vector<uint32_t> RunDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t frames) {
  h.Start(seed, threaded);
  // Both sides stand, walk a little and stand again, side 1 later.
  for (int32_t slot = 0; slot < 2; ++slot) {
    std::vector<PadRow> rows;
    for (int32_t start = 20 + slot * 13; start < frames; start += 120)
      rows.push_back({start, 0x10, {1.0f, 0.0f}}), rows.push_back({start + 30, 0, {}});
    h.Pads().SetFrames(slot, MakePadFrames(rows, 10));
  }
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < frames; ++i) {
    h.Step();
    EXPECT_EQ(h.Fighter(0).GetDeferredMotionEventCount() + h.Fighter(1).GetDeferredMotionEventCount(), 0)
        << "every put-off event ran at the join, frame " << i;
    uint32_t sum = h.Checksum();
    for (int32_t side = 0; side < 2; ++side) {
      const kxPlayer& p = h.Fighter(side);
      for (float f : {p.GetLife(), p.GetGauge(), p.GetPositionRef().x, p.GetPositionRef().y}) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        sum = sum * 31u + u;
      }
    }
    sums.push_back(sum);
  }
  return sums;
}

void ExpectSame(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << what << ", frame " << i;
}

TEST(PlayerMotionEventDuel, EventsWritingTheOpponentReplayThreadedAndInline) {
  const DuelFighterData data = OpponentWritingFighter();
  DuelHarness h(60, &data);
  constexpr int32_t kFrames = 600;
  const std::vector<uint32_t> threaded = RunDuel(h, 41, true, kFrames);
  const float lifeLeft[2] = {h.Fighter(0).GetLife(), h.Fighter(1).GetLife()};
  const std::vector<uint32_t> inlined = RunDuel(h, 41, false, kFrames);
  const std::vector<uint32_t> again = RunDuel(h, 41, true, kFrames);
  const std::vector<uint32_t> inlinedAgain = RunDuel(h, 41, false, kFrames);
  ExpectSame(threaded, inlined, "threaded against inline");
  ExpectSame(threaded, again, "two threaded runs");
  ExpectSame(inlined, inlinedAgain, "two inline runs");
  // The events fired on both sides: each took life from the other.
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_LT(lifeLeft[side], h.Fighter(side).GetMaxLife());
  }
  int32_t changes = 0;
  for (size_t i = 1; i < threaded.size(); ++i) changes += threaded[i] != threaded[i - 1] ? 1 : 0;
  EXPECT_GT(changes, kFrames / 4);
}

// A standing pose long enough to play once in the test, whose event at
// duel frame 6 deals damage without an attack shape.
DuelFighterData DirectDamageFighter(const char* command, int32_t count, int32_t interval) {
  DuelFighterData data = DuelHarness::StandardFighterData();
  DamageSpecBlock block;
  block.name = "DAMAGE_ID_SMALL_UC";  // a row of the harness's damage table
  block.damage = 10.0f;
  block.hitStopFrames = 2;
  block.attributeBits = {3, 7};  // a middle hit
  block.enabled = count;
  block.hitInterval = interval;
  for (DuelFighterData::Motion& m : data.motions) {
    if (m.anmIdName != "PL_ANM_BAS_NUT") continue;
    m.endFrame = 60000;
    m.events = {MotionEvent(command, 6).Text("spine").Attack(block)};
  }
  return data;
}

// The direct-damage and damage-information events of both fighters' motions
// reach the other through the multi-hit generator: the event's hit count
// of hits, each judged once in the defender's damage steps, the same on
// both sides and in a replay from the seed.
TEST(PlayerMotionEventDuel, DirectDamageEventsHitOncePerHitOfTheirCount) {
  struct Case {
    const char* command;
    int32_t count, interval;
    int32_t hits;
    int32_t sourceKind;
  } const cases[] = {
      {"ME_DAMAGE_SET_DIRECT", 1, 0, 1, 7},
      {"ME_DAMAGE_SET_DIRECT", 3, 4, 3, 7},
      {"ME_DAMAGE_INFO", 1, 0, 1, 2},
      {"ME_DAMAGE_INFO", 2, 6, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " x" + std::to_string(c.count));
    const DuelFighterData data = DirectDamageFighter(c.command, c.count, c.interval);
    DuelHarness h(60, &data);
    std::vector<uint32_t> sums[2];
    for (int32_t run = 0; run < 2; ++run) {
      h.Start(17, run == 0);
      for (int32_t i = 0; i < 180; ++i) {
        h.Step();
        sums[run].push_back(h.Checksum());
      }
      for (int32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const kxPlayerDamage* damage = h.Fighter(side).GetDamage();
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->GetHistoryCount(), c.hits);
        for (int32_t k = 0; k < damage->GetHistoryCount(); ++k) {
          const kxDamageInfo* hit = damage->GetHistoryHit(k, nullptr);
          EXPECT_EQ(hit->sourceKind, c.sourceKind);
          EXPECT_TRUE(hit->IsHitResult()) << "result " << hit->hitResult;
        }
      }
    }
    ASSERT_EQ(sums[0].size(), sums[1].size());
    for (size_t i = 0; i < sums[0].size(); ++i) ASSERT_EQ(sums[0][i], sums[1][i]) << "frame " << i;
  }
}

// The fog-change events are channel 4 of a character's colour flashes: the
// begin event with its colour record raises the body colour of the fighter
// (or of its opponent) to the record's target at target / a0 per 30-Hz
// frame; without the colour record nothing starts; the reset fades it out
// over a0 frames.
TEST(PlayerMotionEventDuel, FogChangeEventsRaiseAndFadeTheBodyColourOfChannelFour) {
  struct Case {
    const char* begin;
    const char* reset;
    bool withColour;
    bool onEnemy;
  } const cases[] = {
      {"ME_FOG_CHANGE_BEGIN", "ME_FOG_CHANGE_RESET", true, false},
      {"ME_ENEMY_FOG_CHANGE_BEGIN", "ME_ENEMY_FOG_CHANGE_RESET", true, true},
      {"ME_FOG_CHANGE_BEGIN", "ME_FOG_CHANGE_RESET", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.begin) + (c.withColour ? "" : " without its colour"));
    DuelHarness h(60);
    h.Start(3, false);
    h.Step();
    kxPlayer& me = h.Fighter(0);
    kxPlayer& target = c.onEnemy ? h.Fighter(1) : me;
    kxPlayer& other = c.onEnemy ? me : h.Fighter(1);
    kxMotionEventRecord begin = Record(c.begin, "");
    begin.a0 = 4;
    kxMotionEventRecord colour = Record(c.onEnemy ? "ME_ENEMY_FOG_CHANGE_COLOR" : "ME_FOG_CHANGE_COLOR", "");
    colour.a0 = 255;
    colour.a1 = 51;
    colour.a2 = 0;
    colour.value = 0.8f;
    EXPECT_EQ(me.CallEventHandler(&begin, c.withColour ? &colour : nullptr), 1);
    const kxColorFlash& fog = target.GetColorFlashes().GetEntry(4);
    if (!c.withColour) {
      EXPECT_EQ(fog.kind, kxColorFlash::kNone);
      for (int32_t i = 0; i < 10; ++i) h.Step();
      EXPECT_EQ(target.GetBodyColor().third, 0.0f);
      continue;
    }
    EXPECT_EQ(fog.kind, kxColorFlash::kRise);
    EXPECT_FLOAT_EQ(fog.step, 0.2f);
    // Four 30-Hz frames to the target, eight at 60 frames per second.
    for (int32_t i = 0; i < 10; ++i) h.Step();
    const zokxDrawEnvParam& body = target.GetBodyColor();
    EXPECT_FLOAT_EQ(body.third, 0.8f);
    EXPECT_FLOAT_EQ(body.colour[0], 0.8f);
    EXPECT_FLOAT_EQ(body.colour[1], 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(body.colour[2], 0.0f);
    EXPECT_EQ(other.GetBodyColor().third, 0.0f) << "only the event's character is tinted";
    kxMotionEventRecord reset = Record(c.reset, "");
    reset.a0 = 2;
    EXPECT_EQ(me.CallEventHandler(&reset, nullptr), 1);
    EXPECT_EQ(fog.kind, kxColorFlash::kFadeOut);
    for (int32_t i = 0; i < 6; ++i) h.Step();
    EXPECT_EQ(target.GetBodyColor().third, 0.0f);
    EXPECT_EQ(fog.kind, kxColorFlash::kNone) << "the faded entry ends";
  }
}

// A fall out of the air recovery stops the effects the fighter's motion
// events put on its coordinates ("DEF", "MOT_EV", "ME_ADD_1"), pending ones
// included, and leaves its other effects; a fall from elsewhere stops none.
TEST(PlayerMotionEventDuel, AFallFromTheAirRecoveryStopsTheCoordinateEffects) {
  constexpr int32_t kFall = 11;
  constexpr int32_t kAirRecovery = 44;
  constexpr int32_t kNut = 1;
  const char* const coordEffects[] = {"DEF", "MOT_EV", "ME_ADD_1"};
  for (int32_t previous : {kAirRecovery, kNut}) {
    SCOPED_TRACE(previous);
    DuelHarness h(60);
    h.Start(3, false);
    h.Step();
    kxPlayer& me = h.Fighter(0);
    kxCharacterEffect& effects = *me.GetEffects();
    for (const char* name : coordEffects) effects.PlayOnCoord(20, name, "trall", nullptr, 1, 0, nullptr, -1);
    effects.PlayOnCoord(20, "AURA", "spine1", nullptr, 1, 0, nullptr, -1);
    kxPlayerActionCommand* fall = me.GetActionManager().GetAction(kFall);
    ASSERT_NE(fall, nullptr);
    fall->Begin(previous, me.GetActionManager().GetAction(previous));
    for (const char* name : coordEffects) EXPECT_EQ(effects.IsPlaying(name), previous != kAirRecovery) << name;
    EXPECT_TRUE(effects.IsPlaying("AURA"));
  }
}

// An animation that restarts from its first frame takes the body clump's
// motion blur off for the in-between frame of the jump, and the next
// in-between frame turns it on again.
TEST(PlayerMotionEventDuel, ARestartedAnimationDropsTheBodysMotionBlurForOneFrame) {
  DuelHarness h(60);
  h.Start(3, false);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  kxPlayer& me = h.Fighter(0);
  ASSERT_NE(me.GetModel(), nullptr);
  ASSERT_NE(me.GetModel()->clump, nullptr);
  const auto blurred = [&] { return (me.GetModel()->clump->flags & zokxClump::kMotionBlur) != 0; };
  ASSERT_TRUE(blurred());
  me.SetAnmState(2);
  ASSERT_TRUE(me.SetAnm(GetAnimationIdByName("PL_ANM_BAS_WALK_FRONT"), 1.0f, -1, 0, 0, 0, 0));
  std::vector<bool> seen;
  for (int32_t i = 0; i < 6; ++i) {
    h.Step();
    seen.push_back(blurred());
  }
  const auto off = std::find(seen.begin(), seen.end(), false);
  ASSERT_NE(off, seen.end()) << "the restart frame is drawn without blur";
  EXPECT_NE(std::find(off, seen.end(), true), seen.end()) << "and the blur comes back";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 2) << "for the one restart frame (two display frames)";
}

}  // namespace
