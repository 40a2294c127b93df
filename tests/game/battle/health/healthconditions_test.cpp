// The status-condition classes on two set-up fighters in a running round:
// clocks, periods, counts, delays, ranges, the drain and the start actions,
// at both engine frame rates, counted in duel frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "duelframe.h"
#include "fightertablebuilder.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "zokxsystem.h"

namespace {

using testsupport::DuelFrame;

// Stands in for the fighter class whose "Absorb" constants the drain reads.
class AbsorbSourceFighter : public kxPlayer {
  KX_DECLARE_TYPEINFO()
};
KX_IMPLEMENT_TYPEINFO(AbsorbSourceFighter, "kxPlayer_F_FFF", kxPlayer);

kxHealthRequest Request(int32_t id, std::initializer_list<float> values) {
  float args[5] = {};
  int32_t i = 0;
  for (float v : values) args[i++] = v;
  kxHealthRequest r;
  r.Fill(id, args);
  return r;
}

// One no-reaction hit a condition queued on its owner.
struct SelfHit {
  int32_t frame;
  float damage;
  float value;  // the value field after the damage
};

// Two set-up fighters of 1000 life, 200 units apart, with the game's
// condition classes, in a round that runs undecided. Frame() is one duel
// frame: at 60 fps two engine frames, the conditions stepping on the first
// as the fighters' damage step does.
class ConditionDuel {
 public:
  explicit ConditionDuel(uint32_t fps, std::unique_ptr<kxPlayer> enemy = nullptr) : f(fps) {
    previousTable_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &Table();
    kxRegisterHealthConditions(*kxHealthFactory::Create());
    owned_[0] = std::make_unique<kxPlayer>();
    owned_[1] = enemy != nullptr ? std::move(enemy) : std::make_unique<kxPlayer>();
    for (int32_t side = 0; side < 2; ++side) {
      f.Duel().GetSideSlot(side).RemovePlayer(&f.Fighter(side));
      owned_[side]->SetupPlayer(0, side, 0, 0, nullptr, false);
      f.Duel().GetSideSlot(side).AddPlayer(owned_[side].get());
    }
    owned_[0]->SetPosition(zokxVector3(-100.0f, 0.0f, 0.0f));
    owned_[1]->SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
    owned_[0]->SetEnemy(owned_[1].get());
    owned_[1]->SetEnemy(owned_[0].get());
    f.Duel().GetDuelParam().GetRule().SetTimeLimit(99);
    f.Duel().SetupJudge();
    f.Duel().GetJudge().BeginRound();
    f.Duel().GetJudge().SetActive();
  }
  ~ConditionDuel() {
    for (int32_t side = 0; side < 2; ++side) f.Duel().GetSideSlot(side).RemovePlayer(owned_[side].get());
    owned_[0].reset();
    owned_[1].reset();
    kxHealthFactory::Destroy();
    kxGame::Get().owned.damageParam = previousTable_;
  }

  // A plain hit and the row of the conditions' own damage.
  static kxDamageParam& Table() {
    static kxDamageParam table;
    if (table.GetCount() == 0) {
      testsupport::DamageRowSpec hit;
      hit.name = "HIT";
      hit.reactionKind = 1;
      testsupport::DamageRowSpec none;
      none.name = "DAMAGE_ID_DUMMY_NOREACTION";
      const testsupport::Bytes payload =
          testsupport::DamageParamPayload({testsupport::DamageGroupSpec{{hit, none}, -1}});
      table.BuildFromPayload(payload.data(), payload.size());
    }
    return table;
  }

  kxPlayer& P(int32_t side) { return *owned_[side & 1]; }
  kxHealthManager& Health(int32_t side) { return *P(side).GetHealthManager(); }
  void Add(int32_t side, const kxHealthRequest& r) { Health(side).Add(r); }
  void SetConstants(int32_t side, const std::vector<std::pair<std::string, std::string>>& values) {
    testsupport::ConstParamBuilder b("constParam");
    for (const auto& [k, v] : values) b.Add(k, v);
    const std::string text = b.Text();
    P(side).GetConstParam().MergeText(text.data(), text.size());
  }

  void Frame() {
    const int32_t engineFrames = static_cast<int32_t>(f.System().GetFrameRate() / 30);
    for (int32_t i = 0; i < engineFrames; ++i) {
      f.DispatchEvents();
      if (kxGame::IsEvenDuelFrame()) {
        for (int32_t side = 0; side < 2; ++side) {
          Health(side).Update();
          kxPlayerDamage& damage = *P(side).GetDamage();
          for (int32_t h = 0; h < damage.GetIncomingCount(); ++h) {
            const kxDamageInfo* hit = damage.GetIncomingHit(h);
            hits[side].push_back({frame, hit->damage, hit->subDamage});
            lastHit[side] = *hit;
          }
          damage.ClearIncoming();
        }
      }
      f.Duel().GetTimerManager().Update();
      f.Duel().Update();
    }
    ++frame;
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Frame();
  }
  std::vector<int32_t> HitFrames(int32_t side) const {
    std::vector<int32_t> out;
    for (const SelfHit& h : hits[side]) out.push_back(h.frame);
    return out;
  }
  // Health events of one name for a side and id, as the frames they were
  // delivered on.
  int32_t CountEvents(const char* name, int32_t side, int32_t id) const {
    int32_t n = 0;
    for (const testsupport::DispatchedEvent& e : f.EventsNamed(name))
      n += e.args.size() >= 2 && e.args[0] == side && e.args[1] == id ? 1 : 0;
    return n;
  }

  DuelFrame f;
  int32_t frame = 0;
  std::vector<SelfHit> hits[2];
  kxDamageInfo lastHit[2];

 private:
  std::unique_ptr<kxPlayer> owned_[2];
  kxDamageParam* previousTable_ = nullptr;
};

constexpr uint32_t kRates[] = {30, 60};

TEST(HealthPeriodicDamage, HitsOnThePeriodAndExpiresWithoutAHit) {
  struct Case {
    const char* what;
    int32_t id;
    int32_t refreshAt;  // -1: no refresh
    std::vector<int32_t> hits;
    int32_t lastFrame;  // the last duel frame on which the condition is live
  };
  const Case cases[] = {
      {"poison", 1, -1, {0, 30, 60}, 89},
      {"poison refreshed on 40 restarts its rhythm", 1, 40, {0, 30, 40, 70, 100}, 129},
      {"virus refreshed on 40 keeps the rhythm of its begin", 2, 40, {0, 30, 60, 90, 120}, 129},
      {"flip", 34, -1, {0, 30, 60}, 89},
      {"a period of 0 frames deals nothing", 1, -1, {}, 89},
  };
  for (uint32_t fps : kRates) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(fps));
      ConditionDuel d(fps);
      const float period = c.hits.empty() ? 0.5f : 30.0f;
      const kxHealthRequest r = Request(c.id, {90, period, 5});
      d.Add(0, r);
      int32_t last = -1;
      for (int32_t n = 0; n < 200; ++n) {
        if (n == c.refreshAt) d.Add(0, r);
        d.Frame();
        if (d.Health(0).IsConditionActive(c.id)) last = n;
      }
      EXPECT_EQ(d.HitFrames(0), c.hits);
      EXPECT_EQ(last, c.lastFrame);
      EXPECT_TRUE(d.hits[1].empty());
      for (const SelfHit& h : d.hits[0]) EXPECT_EQ(h.damage, 5.0f);
      EXPECT_EQ(d.CountEvents("BeginHealth", 0, c.id), 1);
      EXPECT_EQ(d.CountEvents("EndHealth", 0, c.id), 1);
    }
  }
}

TEST(HealthDurations, ArgumentsBecomeWholeDuelFrames) {
  struct Case {
    const char* what;
    float duration;
    int32_t lastFrame;  // the last duel frame on which the condition is live, -1 none
  };
  const Case cases[] = {
      {"fractions are dropped", 10.9f, 9},     {"below one frame expires at once", 0.5f, -1},
      {"negative counts as 0", -5.0f, -1},     {"NaN counts as 0", std::nanf(""), -1},
      {"beyond the range lasts", 1.0e30f, 39},
  };
  for (uint32_t fps : kRates) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(fps));
      ConditionDuel d(fps);
      d.Add(0, Request(4, {c.duration}));
      int32_t last = -1;
      for (int32_t n = 0; n < 40; ++n) {
        d.Frame();
        if (d.Health(0).IsFreezeActive()) last = n;
      }
      EXPECT_EQ(last, c.lastFrame);
      if (last == 39) {
        // The clock stands 40 duel frames after the begin.
        EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(4), 40 * static_cast<int32_t>(fps / 30));
      }
    }
  }
}

TEST(HealthPeriodicDamage, TheSelfHitIsANoReactionHitAtTheSpine) {
  ConditionDuel d(60);
  d.Add(0, Request(16, {7}));
  d.Frame();
  ASSERT_EQ(d.hits[0].size(), 1u);
  const kxDamageInfo& hit = d.lastHit[0];
  EXPECT_EQ(hit.damage, 7.0f);
  EXPECT_EQ(hit.sourceKind, 6);
  EXPECT_EQ(hit.damageId, ConditionDuel::Table().FindIndex("DAMAGE_ID_DUMMY_NOREACTION"));
  EXPECT_EQ(hit.attackerObjectId, static_cast<int32_t>(d.P(0).GetId()));
  EXPECT_STREQ(hit.spec.name, "ダメージ汎用ノーリアクション");
  for (int32_t bit : {4, 6, 14, 18, 22}) EXPECT_TRUE(hit.attributes.Has(bit)) << bit;
  EXPECT_FALSE(hit.attributes.Has(25));
}

TEST(HealthTickGate, DamageTicksOnlyWhileTheRoundIsFought) {
  enum Setting { kRunning, kJudgeInactive, kDirection };
  struct Case {
    const char* what;
    int32_t id;
    std::initializer_list<float> args;
    Setting setting;
    int32_t hits;  // over 10 duel frames
  };
  const Case cases[] = {
      {"damage tick while the round runs", 16, {3}, kRunning, 10},
      {"damage tick outside the round", 16, {3}, kJudgeInactive, 0},
      {"damage tick during a battle direction", 16, {3}, kDirection, 0},
      {"burn while the round runs", 3, {60, 3}, kRunning, 10},
      {"burn outside the round", 3, {60, 3}, kJudgeInactive, 0},
      {"burn during a battle direction", 3, {60, 3}, kDirection, 0},
      {"poison outside the round keeps its rhythm", 1, {90, 5, 3}, kJudgeInactive, 2},
      {"poison during a battle direction", 1, {90, 5, 3}, kDirection, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConditionDuel d(60);
    if (c.setting == kJudgeInactive) d.f.Duel().GetJudge().SetInactive();
    if (c.setting == kDirection) kxBattleDirectionManager::BeginDirection(1, 14);
    d.Add(0, Request(c.id, c.args));
    d.Frames(10);
    EXPECT_EQ(static_cast<int32_t>(d.hits[0].size()), c.hits);
    kxBattleDirectionManager::Reset();
  }
}

TEST(HealthProximity, DamageFallsOffWithDistanceUpToTheFarRange) {
  struct Case {
    const char* what;
    int32_t id;
    float selector;  // args[0]: 1.0 puts the amount in the value field
    float enemyX;    // side 0 stands at -100
    float expected;  // 0: no hit
  };
  // Near 100, far 400, scale 10.
  const Case cases[] = {
      {"at the near range", 40, 0, 0, 10.0f},       {"halfway", 40, 0, 150, 5.0f},
      {"inside the near range", 40, 0, -50, 10.0f}, {"beyond the far range", 40, 0, 301, 0.0f},
      {"into the value field", 40, 1, 150, 5.0f},   {"roast halfway", 41, 0, 150, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConditionDuel d(60);
    d.P(1).SetPosition(zokxVector3(c.enemyX, 0.0f, 0.0f));
    d.Add(0, Request(c.id, {c.selector, 100, 400, 10}));
    d.Frame();
    if (c.expected == 0.0f) {
      EXPECT_TRUE(d.hits[0].empty());
      continue;
    }
    ASSERT_EQ(d.hits[0].size(), 1u);
    const SelfHit& hit = d.hits[0][0];
    EXPECT_FLOAT_EQ(c.selector == 1.0f ? hit.value : hit.damage, c.expected);
    EXPECT_EQ(c.selector == 1.0f ? hit.damage : hit.value, 0.0f);
    EXPECT_EQ(d.lastHit[0].attributes.Has(25), c.id == 41) << "roast hits burn";
  }
}

TEST(HealthProximity, RoastShowsItsLookWhileTheEnemyIsInRange) {
  ConditionDuel d(60);
  const int32_t roast = kxPlayerDamageExpression::kRoast;
  kxPlayerDamageExpression& looks = *d.P(0).GetDamageExpression();
  d.P(1).SetPosition(zokxVector3(500.0f, 0.0f, 0.0f));
  d.Add(0, Request(41, {0, 100, 400, 10}));
  d.Frames(2);
  EXPECT_EQ(looks.GetStatusCounter(roast), 0) << "out of range: no look";
  d.P(1).SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
  d.Frames(3);
  EXPECT_EQ(looks.GetStatusCounter(roast), 1) << "entering starts it once";
  d.P(1).SetPosition(zokxVector3(500.0f, 0.0f, 0.0f));
  d.Frames(2);
  EXPECT_EQ(looks.GetStatusCounter(roast), 0) << "leaving ends it";
  d.P(1).SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
  d.Frames(2);
  ASSERT_EQ(looks.GetStatusCounter(roast), 1);
  d.Health(0).Remove(41);
  EXPECT_EQ(looks.GetStatusCounter(roast), 0) << "the end ends it";
}

TEST(HealthSealCounter, CountsGroundFramesAndRestartsOnRefresh) {
  for (uint32_t fps : kRates) {
    SCOPED_TRACE(fps);
    {
      ConditionDuel d(fps);
      d.Add(0, Request(6, {0}));
      d.Frame();
      EXPECT_FALSE(d.Health(0).IsSealAttackLActive()) << "a limit of 0 ends at the first step";
      d.Frame();
      EXPECT_EQ(d.CountEvents("BeginHealth", 0, 6), 1);
      EXPECT_EQ(d.CountEvents("EndHealth", 0, 6), 1);
    }
    {
      ConditionDuel d(fps);
      d.P(0).SetGroundState(kxCharacterBase::kInAir);
      d.Add(0, Request(8, {60}));
      d.Frames(200);
      EXPECT_TRUE(d.Health(0).IsSealAttackHActive()) << "airborne frames do not count";
      EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(8), 0);
      d.P(0).SetGroundState(kxCharacterBase::kStanding);
      d.Frames(21);
      EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(8), 21);
      d.Add(0, Request(8, {60}));
      EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(8), 0) << "a refresh counts from 0";
      EXPECT_EQ(d.Health(0).GetCount(8), 1);
      int32_t frames = 0;
      while (d.Health(0).IsSealAttackHActive() && frames < 200) {
        d.Frame();
        ++frames;
      }
      EXPECT_EQ(frames, 61) << "60 counted frames after the refresh";
    }
  }
}

TEST(HealthSnails, HitsBringTheEndCloserAndTheLookIsAnnouncedOnce) {
  ConditionDuel d(60);
  // A plain hit of the opponent, resolved by the owner's damage steps.
  const auto land = [&d]() {
    kxDamageInfo h;
    h.damageId = ConditionDuel::Table().FindIndex("HIT");
    h.damage = 1.0f;
    h.attackerObjectId = static_cast<int32_t>(d.P(1).GetId());
    h.senderObjectId = h.attackerObjectId;
    h.attackerSide = 1;
    h.attackerActionStartFrame = d.frame;
    d.P(0).GetDamage()->QueueDamage(h);
    d.P(0).StoreDamage();
    d.P(0).ReferDamageHitResultPrepass();
    d.P(0).GetDamage()->ApplyResults();
    d.P(0).GetDamage()->ClearIncoming();
  };
  land();  // the hit counter is not 0 before the condition is made
  const int32_t before = d.P(0).GetDamage()->GetHitCounter();
  ASSERT_GT(before, 0);
  d.Add(0, Request(52, {300, 30}));
  d.Frames(10);
  const int32_t counted = d.Health(0).GetMaxElapsedFrames(52);
  EXPECT_EQ(counted, 8) << "the first reading adds nothing";
  land();
  d.Frame();
  EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(52), counted + 1 + 30);
  land();
  land();
  d.Frame();
  EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(52), counted + 2 + 60) << "one new value adds once";
  d.Frame();
  EXPECT_EQ(d.Health(0).GetMaxElapsedFrames(52), counted + 3 + 60) << "an unchanged counter adds nothing";
  // 300 - 60 counts remain when the start of the snail look is announced.
  int32_t announced = -1;
  while (d.Health(0).IsSnailsActive() && d.frame < 400) {
    d.Frame();
    if (announced < 0 && !d.f.EventsNamed("ReachStartEffectSnails").empty()) announced = d.frame;
  }
  EXPECT_FALSE(d.Health(0).IsSnailsActive());
  EXPECT_EQ(d.f.EventsNamed("ReachStartEffectSnails").size(), 1u);
  EXPECT_EQ(d.f.EventsNamed("BeginHitSnails").size(), 1u) << "the look answers the announcement";
  // Begun on frame 0; 300 counts less the 60 the hits added.
  EXPECT_EQ(d.frame, 300 - 60 + 2);
  EXPECT_EQ(announced, 300 - 60 - 60 + 2 + 1);
}

TEST(HealthDelayTick, TicksAfterItsDelayAndRestartsOnAttackPassive) {
  struct Case {
    const char* what;
    int32_t id;
    std::initializer_list<float> args;
    int32_t passiveSide;  // the side whose "AttackPassive" arrives on frame 5, -1 none
    int32_t firstTick;
  };
  const Case cases[] = {
      {"life, delay 3 counts as 10", 15, {3, 2, 100}, -1, 11},
      {"life, delay 25", 39, {25, 2, 100}, -1, 26},
      {"life, the owner's passive attack", 15, {3, 2, 100}, 0, 5 + 11},
      {"life, the enemy's passive attack changes nothing", 15, {3, 2, 100}, 1, 11},
      {"gauge, delay 3", 17, {4, 3}, -1, 11},
      {"gauge, the enemy's passive attack", 38, {4, 3}, 1, 5 + 11},
      {"gauge, the owner's passive attack changes nothing", 17, {4, 3}, 0, 11},
  };
  for (uint32_t fps : kRates) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(fps));
      ConditionDuel d(fps);
      const bool life = c.id == 15 || c.id == 39;
      d.Add(0, Request(c.id, c.args));
      d.Frame();
      if (life) {
        EXPECT_EQ(d.P(0).GetLife(), 1000.0f) << "the start sets life to the cap";
        d.P(0).SetLifeAndRecovery(900.0f);
      } else {
        d.P(0).SetGauge(0.0f);
      }
      int32_t first = -1;
      for (int32_t n = 1; n < 40 && first < 0; ++n) {
        if (n == 5 && c.passiveSide >= 0)
          kxFramework::Get().eventManager->Send(kxEventNameHash("AttackPassive"), 0, c.passiveSide);
        d.Frame();
        const bool ticked = life ? d.P(0).GetLife() > 900.0f : d.P(0).GetGauge() > 0.0f;
        if (ticked) first = n;
      }
      EXPECT_EQ(first, c.firstTick);
    }
  }
}

TEST(HealthRange, TheFlagTellsWhetherTheEnemyWasWithinTheRange) {
  struct Case {
    const char* what;
    int32_t id;
    float range;
    float enemyHeight;
    float expected;
  };
  const Case cases[] = {
      {"49 within", 49, 250, 0, 1.0f},      {"49 beyond", 49, 150, 0, 0.0f}, {"49 measured flat", 49, 250, 1000, 1.0f},
      {"49 at the edge", 49, 200, 0, 1.0f}, {"77 within", 77, 250, 0, 1.0f}, {"77 beyond", 77, 150, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConditionDuel d(60);
    d.P(1).SetPosition(zokxVector3(100.0f, 0.0f, c.enemyHeight));
    d.Add(0, Request(c.id, {c.range, 5, 6}));
    d.Frame();
    kxHealthManager& h = d.Health(0);
    EXPECT_EQ(c.id == 49 ? h.GetRangeFlagParam() : h.GetRangeWatchParam(), c.expected);
    EXPECT_EQ(h.GetParamProduct(c.id, 1), 5.0f);
    // The flag follows the enemy at the next tick.
    d.P(1).SetPosition(zokxVector3(100.0f + (c.expected != 0.0f ? 500.0f : -150.0f), 0.0f, 0.0f));
    d.Frame();
    EXPECT_EQ(h.GetParamProduct(c.id, 0), 1.0f - c.expected);
  }
}

TEST(HealthDrain, LifeAboveOneIsDrainedIntoTheEnemysRecovery) {
  struct Case {
    const char* what;
    float life;
    int32_t hits;
    float recovered;
  };
  // D = 2, R = 40: half a point of life above 1 is a quarter of D.
  const Case cases[] = {
      {"life 1.5", 1.5f, 1, 0.25f * 40.0f},
      {"life 3", 3.0f, 1, 40.0f},
      {"life 1", 1.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConditionDuel d(60, std::make_unique<AbsorbSourceFighter>());
    d.SetConstants(1, {{"AbsorbLifeDamage", "2"},
                       {"AbsorbLifeRecover", "40"},
                       {"AbsorbHHGDamage", "10"},
                       {"AbsorbHHGRecover", "6"},
                       {"AbsorbRecoverRate", "3"},
                       {"AbsorbRecoverDelay", "-5"}});
    d.P(0).SetLifeAndRecovery(c.life);
    d.P(0).SetGauge(5.0f);
    d.P(1).SetLifeAndRecovery(500.0f);
    d.P(1).SetGauge(0.0f);
    const float recoverable = d.P(1).GetRecoveryLife()->GetRecoverableLife();
    d.Add(0, Request(78, {}));
    d.Frame();
    ASSERT_EQ(d.hits[0].size(), static_cast<size_t>(c.hits));
    if (c.hits > 0) {
      EXPECT_EQ(d.hits[0][0].damage, 2.0f) << "the whole of D is dealt";
      EXPECT_TRUE(d.lastHit[0].attributes.Has(80));
    }
    EXPECT_FLOAT_EQ(d.P(1).GetRecoveryLife()->GetRecoverableLife() - recoverable, c.recovered);
    if (c.hits > 0) {
      EXPECT_EQ(d.P(1).GetRecoveryLife()->GetRecoverValue(), 3.0f) << "the drain's recovery pace";
      EXPECT_EQ(d.P(1).GetRecoveryLife()->GetDelayTime(), 0) << "the delay is clamped to 0.0001, truncated";
    }
    // Gauge: 5 of G = 10 is half, so the enemy gets half of H.
    EXPECT_EQ(d.P(0).GetGauge(), 0.0f);
    EXPECT_FLOAT_EQ(d.P(1).GetGauge(), 3.0f);
  }
}

TEST(HealthDrain, WithoutTheDrainingFighterTheBuiltInValuesApply) {
  ConditionDuel d(60);
  d.SetConstants(1, {{"AbsorbLifeDamage", "2"}});
  d.P(0).SetLifeAndRecovery(1.5f);
  d.P(1).SetLifeAndRecovery(500.0f);
  const float recoverable = d.P(1).GetRecoveryLife()->GetRecoverableLife();
  d.Add(0, Request(78, {}));
  d.Frame();
  ASSERT_EQ(d.hits[0].size(), 1u);
  EXPECT_EQ(d.hits[0][0].damage, 1.0f);
  EXPECT_FLOAT_EQ(d.P(1).GetRecoveryLife()->GetRecoverableLife() - recoverable, 0.5f);
}

TEST(HealthHeavy, EndsAsSoonAsTheFightersAreFartherApartThanTheGravityRange) {
  ConditionDuel d(60);
  d.SetConstants(1, {{"GravityRange", "300"}});
  d.Add(0, Request(5, {120}));
  d.Frames(20);
  EXPECT_TRUE(d.Health(0).IsHeavyActive()) << "200 apart is within range";
  EXPECT_TRUE(d.f.EventsNamed("OutofRangeGravity").empty());
  d.P(1).SetPosition(zokxVector3(201.0f, 0.0f, 0.0f));
  d.Frame();
  EXPECT_TRUE(d.Health(0).IsHeavyActive()) << "the post reaches the manager at the next dispatch";
  d.Frame();
  EXPECT_FALSE(d.Health(0).IsHeavyActive());
  d.Frames(2);
  EXPECT_EQ(d.f.EventsNamed("OutofRangeGravity").size(), 1u);
  EXPECT_EQ(d.CountEvents("EndHealth", 0, 5), 1);
}

TEST(HealthStartActions, LifeRateGaugeAndRoundTimer) {
  struct Case {
    const char* what;
    int32_t id;
    float arg;
    float life, maxLife, recoverable, gauge;
    float remainingFrames;  // per engine frame rate unit (x fps), -1 untimed
  };
  const Case cases[] = {
      {"life rate 0.5", 19, 0.5f, 500, 1000, 500, 100, 0},
      {"life rate 2.0", 19, 2.0f, 2000, 2000, 1000, 100, 0},
      {"life rate 1.0", 19, 1.0f, 1000, 1000, 1000, 100, 0},
      {"gauge add 0.5", 20, 0.5f, 1000, 1000, 1000, 150, 0},
      {"gauge fill", 44, 0.0f, 1000, 1000, 1000, 300, 0},
      {"round timer 60", 22, 60.0f, 1000, 1000, 1000, 100, 60},
      {"round timer -1 is untimed", 22, -1.0f, 1000, 1000, 1000, 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConditionDuel d(60);
    d.P(0).SetGauge(100.0f);
    const float remainingBefore = d.f.Duel().GetJudge().GetRemainingFrames();
    d.Add(0, Request(c.id, {c.arg}));
    d.Frame();
    EXPECT_EQ(d.P(0).GetLife(), c.life);
    EXPECT_EQ(d.P(0).GetMaxLife(), c.maxLife);
    if (c.id == 19 && c.arg < 1.0f) {
      EXPECT_EQ(d.P(0).GetRecoveryLife()->GetRecoverableLife(), c.recoverable);
    }
    EXPECT_EQ(d.P(0).GetGauge(), c.gauge);
    const kxDuelJudge& judge = d.f.Duel().GetJudge();
    if (c.id != 22) {
      EXPECT_LT(judge.GetRemainingFrames(), remainingBefore) << "the round timer runs on";
    } else if (c.remainingFrames < 0) {
      EXPECT_EQ(judge.GetRemainingSeconds(), -1);
    } else {
      EXPECT_NEAR(judge.GetRemainingFrames(), c.remainingFrames * 60.0f, 2.0f);
    }
  }
}

TEST(HealthLifecycle, EveryInstanceAnnouncesItsBeginAndEndOnce) {
  for (int32_t id = 1; id <= 78; ++id) {
    if (id == 35) continue;
    SCOPED_TRACE(id);
    ConditionDuel d(60);
    d.Add(0, Request(id, {0, 30, 1, 1, 1}));
    d.Frames(3);
    d.Health(0).ClearAll();
    d.Frames(2);
    EXPECT_EQ(d.CountEvents("BeginHealth", 0, id), 1);
    EXPECT_EQ(d.CountEvents("EndHealth", 0, id), 1);
    EXPECT_EQ(d.Health(0).GetCount(id), 0);
  }
}

TEST(HealthLifecycle, APendingConditionDestroyedSendsNothingButClearsItsLook) {
  struct Case {
    int32_t id;
    int32_t look;
  };
  const Case cases[] = {{1, kxPlayerDamageExpression::kPoison},
                        {5, kxPlayerDamageExpression::kHeavy},
                        {78, kxPlayerDamageExpression::kAbsorb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ConditionDuel d(60);
    kxPlayerDamageExpression& looks = *d.P(0).GetDamageExpression();
    looks.BeginStatusLook(c.look);
    d.Frame();
    ASSERT_EQ(looks.GetStatusCounter(c.look), 1);
    d.Add(0, Request(c.id, {30, 10, 1}));
    d.Health(0).RemovePending(c.id);
    d.Frames(2);
    EXPECT_EQ(looks.GetStatusCounter(c.look), 0);
    EXPECT_EQ(d.CountEvents("BeginHealth", 0, c.id), 0);
    EXPECT_EQ(d.CountEvents("EndHealth", 0, c.id), 0);
  }
}

TEST(HealthFactory, TheBattleFillsEveryIdButTheComposite) {
  kxHealthFactory* factory = kxHealthFactory::Create();
  kxRegisterHealthConditions(*factory);
  EXPECT_EQ(factory->GetCount(), 77);
  EXPECT_EQ(factory->Find(35), nullptr);
  EXPECT_EQ(factory->Find(0), nullptr);
  for (int32_t id : {1, 34, 36, 78}) EXPECT_NE(factory->Find(id), nullptr) << id;
  // Ids that share a class share its creator.
  EXPECT_EQ(factory->Find(15), factory->Find(39));
  EXPECT_EQ(factory->Find(37), factory->Find(44));
  kxHealthFactory::Destroy();
}

}  // namespace
