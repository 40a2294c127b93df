#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageexclude.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "fightertablebuilder.h"
#include "battle/kxsituationfinish.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxkernelmemory.h"

namespace {

using namespace testsupport;

// An attribute bit no attack uses: the defender's guard decision takes the
// hits that carry it.
constexpr int32_t kGuardMark = 120;

// A fighter whose judgement tests, freezes, requests and reactions the test
// sets and records.
class JudgeFighter : public kxPlayer {
 public:
  explicit JudgeFighter(kxCharacterManager& m) : kxPlayer(m) {}

  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override {
    *value = 0;
    return hit.attributes.Has(kGuardMark);
  }
  bool TestTakeover(const kxDamageInfo&) override { return takeover; }
  bool IsDead() const override { return dead; }
  bool IsInvincible() const override { return invincible; }
  bool AcceptsAttributeBit(int32_t bit) const override { return bit == 60 && accepts60; }
  const kxDamageSpec* GetHitShapeGroupSpec(int32_t kind) const override { return kind == 0 ? attack : nullptr; }
  bool GetCurrentMoveTiming(kxMoveTiming* out) const override {
    if (!hasMove) return false;
    *out = move;
    return true;
  }
  void RequestFreezeA(int32_t frames, bool) override { freezes.push_back(frames); }
  void AddHealthRequest(const kxHealthRequest& r) override { requests.push_back(r.conditionId); }
  void ApplyAttackResult(kxDamageInfo& hit) override { applied.push_back(hit.damage); }
  void ApplyGuardResult(kxDamageInfo& hit) override { guarded.push_back(hit.damage); }
  void OnAttackClash() override { ++offsetBlows; }
  void Become(int32_t id) {
    GetActionManager().RequestAction(id, 0);
    GetActionManager().ApplyRequest();
  }

  bool takeover = false;
  bool dead = false;
  bool invincible = false;
  bool accepts60 = false;
  bool hasMove = false;
  kxMoveTiming move;
  const kxDamageSpec* attack = nullptr;
  int32_t offsetBlows = 0;
  std::vector<int32_t> freezes;
  std::vector<int32_t> requests;
  std::vector<float> applied;
  std::vector<float> guarded;
};

// Two fighters in one duel with a small damage table: side 0 attacks side 1.
class DamageTest : public ::testing::Test {
 public:
  void SetUp() override {
    InstallKernelManagers();
    std::vector<DamageRowSpec> rows;
    for (const auto& [name, kind] : std::vector<std::pair<std::string, int32_t>>{
             {"HIT", 1}, {"THROW", 7}, {"FINISH", 19}, {"GRAB", 17}, {"HIT9", 9}}) {
      DamageRowSpec r;
      r.name = name;
      r.reactionKind = kind;
      rows.push_back(r);
    }
    const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
    if (table_.GetCount() == 0) table_.BuildFromPayload(payload.data(), payload.size());
    previousTable_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
    previousCharacters_ = kxGame::Get().owned.characterManager;
    kxGame::Get().owned.characterManager = &manager_;
    duel_ = std::make_unique<kxDuelManager>();
    kxGame::Get().owned.duelManager = duel_.get();
    for (int32_t side = 0; side < 2; ++side) {
      // The character manager owns its characters.
      JudgeFighter* f = kxNew<JudgeFighter>(manager_);
      manager_.AddCharacter(f);
      f->SetSide(side);
      f->SetupPlayer();
      f->GetActionManager().SetOwner(f);
      f->GetActionManager().BuildDefaultActions();
      duel_->GetSideSlot(side).AddPlayer(f);
      fighters_[side] = f;
    }
    fighters_[0]->SetPosition(zokxVector3(-50.0f, 0.0f, 0.0f));
    fighters_[1]->SetPosition(zokxVector3(50.0f, 0.0f, 0.0f));
    duel_->LinkEnemies();
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) duel_->GetSideSlot(side).RemovePlayer(fighters_[side]);
    for (JudgeFighter*& f : fighters_) {
      manager_.Remove(f->GetId());
      f = nullptr;
    }
    kxGame::Get().owned.duelManager = nullptr;
    duel_.reset();
    kxGame::Get().owned.damageParam = previousTable_;
    kxGame::Get().owned.characterManager = previousCharacters_;
    RemoveKernelManagers();
  }

  JudgeFighter& A() { return *fighters_[0]; }
  JudgeFighter& D() { return *fighters_[1]; }
  kxPlayerDamage& Dmg() { return *D().GetDamage(); }

  // A hit of the attacker on the defender: each hit is its own attacker
  // action unless the start frame is given.
  kxDamageInfo Hit(const char* row, float damage, std::initializer_list<int32_t> bits = {}) {
    kxDamageInfo h;
    h.damageId = table_.FindIndex(row);
    h.damage = damage;
    for (int32_t b : bits) h.attributes.Set(b);
    h.attackerObjectId = static_cast<int32_t>(A().GetId());
    h.senderObjectId = h.attackerObjectId;
    h.attackerSide = 0;
    h.attackerActionStartFrame = nextStart_++;
    return h;
  }
  void SetConstants(JudgeFighter& f, const std::vector<std::pair<std::string, std::string>>& values) {
    ConstParamBuilder b("constParam");
    for (const auto& [k, v] : values) b.Add(k, v);
    const std::string text = b.Text();
    f.GetConstParam().MergeText(text.data(), text.size());
    f.GetDamage()->ReadParameters();
  }
  // The defender's damage steps of one duel frame, then the next frame.
  void Frame(std::initializer_list<kxDamageInfo> hits) {
    for (const kxDamageInfo& h : hits) Dmg().QueueDamage(h);
    D().StoreDamage();
    D().ReferDamageHitResultPrepass();
    D().ReferDamageHitResult();
  }
  void Next() { ++duel_->GetTimerManager().allFrames; }

  kxDamageParam table_;
  kxDamageParam* previousTable_ = nullptr;
  kxCharacterManager* previousCharacters_ = nullptr;
  kxCharacterManager manager_{kxGameObjectRegistry::Get()};
  std::unique_ptr<kxDuelManager> duel_;
  JudgeFighter* fighters_[2] = {};
  int32_t nextStart_ = 100;
};

TEST_F(DamageTest, HitDamageFloorAndScaling) {
  SetConstants(D(), {{"ActionCountDamageScalingTh_LV01", "3"},
                     {"ActionCountDamageScalingTh_LV02", "6"},
                     {"ActionCountDamageScalingRate_LV01", "0.9"},
                     {"ActionCountDamageScalingRate_LV02", "0.8"}});
  struct Case {
    const char* what;
    int32_t actionsBefore;  // distinct attacker actions landed first
    float damage;
    float lowerLimit;
    std::vector<int32_t> bits;
    float expected;
    int32_t level;
  };
  const Case cases[] = {
      {"zero damage ignores the floor", 0, 0.0f, 5.0f, {}, 0.0f, 1},
      {"below the default floor", 0, 0.5f, 0.0f, {}, 1.0f, 1},
      {"an own floor", 0, 0.5f, 3.0f, {}, 3.0f, 1},
      {"seven actions: level 2", 7, 100.0f, 0.0f, {}, 80.0f, 2},
      {"four actions: level 1", 4, 100.0f, 0.0f, {}, 90.0f, 1},
      {"bit 39 is not scaled but records the level", 7, 100.0f, 0.0f, {39}, 100.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dmg().ResetCombo();
    for (int32_t i = 0; i < c.actionsBefore; ++i) {
      Frame({Hit("HIT", 1.0f)});
      Next();
    }
    EXPECT_EQ(Dmg().GetActionCount(), c.actionsBefore);
    kxDamageInfo h = Hit("HIT", c.damage);
    h.lowerLimit = c.lowerLimit;
    for (int32_t b : c.bits) h.attributes.Set(b);
    EXPECT_FLOAT_EQ(Dmg().ComputeHitDamage(h, 0), c.expected);
    EXPECT_EQ(Dmg().GetScalingLevel(), c.level);
  }
}

TEST_F(DamageTest, DropScalingLevelStaysWithinTheLevels) {
  struct Case {
    const char* what;
    int32_t actions;
    const char* levelDown;
    int32_t level;
    int32_t base;
    float rate;
  };
  // Thresholds 3, 6, 9 at rates 0.9, 0.8, 0.7; ten actions reach level 3.
  const Case cases[] = {
      {"level 3 drops one", 10, "1", 2, 10 - 6, 0.8f},
      {"level 2 drops one", 7, "1", 1, 7 - 3, 0.9f},
      {"level 3 drops two to level 1", 10, "2", 1, 10 - 3, 0.9f},
      {"level 1 stays at 1", 4, "1", 1, 4 - 3, 0.9f},
      // A negative drop would climb past level 15 and read beyond the tables.
      {"a negative drop stops at level 15", 10, "-40", 15, 10, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetConstants(D(), {{"ActionCountDamageScalingTh_LV01", "3"},
                       {"ActionCountDamageScalingTh_LV02", "6"},
                       {"ActionCountDamageScalingTh_LV03", "9"},
                       {"ActionCountDamageScalingRate_LV01", "0.9"},
                       {"ActionCountDamageScalingRate_LV02", "0.8"},
                       {"ActionCountDamageScalingRate_LV03", "0.7"},
                       {"ActionCountLevelDownOnCancel", c.levelDown}});
    Dmg().ResetCombo();
    for (int32_t i = 0; i < c.actions; ++i) {
      Frame({Hit("HIT", 10.0f)});
      Next();
    }
    Dmg().DropScalingLevel();
    EXPECT_EQ(Dmg().GetScalingLevel(), c.level);
    EXPECT_EQ(Dmg().GetActionCountBase(), c.base);
    EXPECT_FLOAT_EQ(Dmg().GetScalingRate(), c.rate);
  }
}

TEST_F(DamageTest, TwoThrowsInAComboApplyTheThrowRevision) {
  SetConstants(D(), {{"ThrowComboRevision", "0.5"}});
  kxDamageInfo probe = Hit("HIT", 100.0f);
  EXPECT_FLOAT_EQ(Dmg().ComputeHitDamage(probe, 0), 100.0f);
  for (int32_t i = 0; i < 2; ++i) {
    Frame({Hit("THROW", 10.0f, {67})});
    EXPECT_EQ(Dmg().GetCurrentHit().hitResult, kxPlayerDamage::kHit);
    Next();
  }
  EXPECT_EQ(Dmg().GetComboCounter(kComboThrows), 2);
  probe = Hit("HIT", 100.0f);
  EXPECT_FLOAT_EQ(Dmg().ComputeHitDamage(probe, 0), 50.0f);
  // The combo reset of the owner's side forgets the throws.
  kxPostEventTo("TriggerNeutral", 0, D().GetSide());
  kxFramework::Get().eventManager->Update();
  probe = Hit("HIT", 100.0f);
  EXPECT_FLOAT_EQ(Dmg().ComputeHitDamage(probe, 0), 100.0f);
}

TEST_F(DamageTest, HitStopLengthens) {
  SetConstants(D(), {{"counterblowHitStopRate", "2.0"}});
  struct Case {
    const char* what;
    int32_t frames;
    int32_t ground;
    int32_t counter;
    int32_t enemyStyle;
    int32_t expected;
  };
  const Case cases[] = {
      {"20 airborne", 20, 0, 0, 0, 30},
      {"8 airborne", 8, 0, 0, 0, 12},
      {"8 airborne, counter rate 2", 8, 0, 1, 0, 12},
      {"8 standing, counter rate 2", 8, 1, 1, 0, 12},
      {"8 standing", 8, 1, 0, 0, 8},
      {"8 standing, enemy in a style", 8, 1, 0, 1, 9},
      {"none stays none", 0, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D().groundState = c.ground;
    A().styleWord = c.enemyStyle;
    kxDamageInfo h = Hit("HIT", 1.0f);
    h.hitStopFrames = c.frames;
    h.counterHit = c.counter;
    D().freezes.clear();
    EXPECT_EQ(Dmg().ApplyHitStop(h, nullptr, nullptr), c.expected);
    ASSERT_EQ(D().freezes.size(), 1u);
    EXPECT_EQ(D().freezes[0], c.expected);
  }
}

TEST_F(DamageTest, JudgementResults) {
  struct Case {
    const char* what;
    std::function<void(DamageTest&)> setup;
    std::function<kxDamageInfo(DamageTest&)> hit;
    int32_t kept;  // the judged result, 0 when the hit is dropped
  };
  auto far = [](DamageTest& t) {
    t.A().SetPosition(zokxVector3(-500.0f, 0.0f, 0.0f));
    t.D().takeover = true;
  };
  auto none = [](DamageTest&) {};
  const Case cases[] = {
      {"a hit without row", none,
       [](DamageTest& t) {
         auto h = t.Hit("HIT", 5.0f);
         h.damageId = 999;
         return h;
       },
       0},
      {"a plain hit", none, [](DamageTest& t) { return t.Hit("HIT", 5.0f); }, 1},
      {"a plain hit on an invincible owner", [](DamageTest& t) { t.D().invincible = true; },
       [](DamageTest& t) { return t.Hit("HIT", 5.0f); }, 0},
      {"sender 2 on a dead invincible owner", [](DamageTest& t) { t.D().invincible = t.D().dead = true; },
       [](DamageTest& t) {
         auto h = t.Hit("HIT", 5.0f);
         h.sourceKind = 2;
         return h;
       },
       1},
      {"sender 7 on a throw-protected owner", [](DamageTest& t) { t.D().Become(kPlActThrowDefence); },
       [](DamageTest& t) {
         auto h = t.Hit("THROW", 5.0f);
         h.sourceKind = 7;
         return h;
       },
       1},
      {"a throw on a standing owner", none, [](DamageTest& t) { return t.Hit("THROW", 5.0f, {67}); }, 1},
      {"a throw on an airborne owner", [](DamageTest& t) { t.D().groundState = 0; },
       [](DamageTest& t) { return t.Hit("THROW", 5.0f, {67}); }, 0},
      {"a throw finish on an airborne owner", [](DamageTest& t) { t.D().groundState = 0; },
       [](DamageTest& t) { return t.Hit("FINISH", 5.0f, {67}); }, 0},
      {"bit 49 out of range is rejected before the takeover", far,
       [](DamageTest& t) { return t.Hit("HIT", 5.0f, {49}); }, 0},
      {"bit 49 out of range with bit 67 is taken over", far,
       [](DamageTest& t) {
         return t.Hit("HIT", 5.0f, {49, 67});
       },
       15},
      {"bit 49 in range is taken over", [](DamageTest& t) { t.D().takeover = true; },
       [](DamageTest& t) { return t.Hit("HIT", 5.0f, {49}); }, 15},
      // The throw range is horizontal: x and y in the z-up battle world.
      {"bit 49 far along y is rejected",
       [](DamageTest& t) {
         t.A().SetPosition(zokxVector3(50.0f, 500.0f, 0.0f));
         t.D().takeover = true;
       },
       [](DamageTest& t) { return t.Hit("HIT", 5.0f, {49}); }, 0},
      {"bit 49 straight above is in range",
       [](DamageTest& t) {
         t.A().SetPosition(zokxVector3(50.0f, 0.0f, 500.0f));
         t.D().takeover = true;
       },
       [](DamageTest& t) { return t.Hit("HIT", 5.0f, {49}); }, 15},
      {"a guarded hit", none, [](DamageTest& t) { return t.Hit("HIT", 5.0f, {kGuardMark}); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.setup(*this);
    Dmg().QueueDamage(c.hit(*this));
    Dmg().JudgeIncoming();
    if (c.kept == 0) {
      EXPECT_EQ(Dmg().GetJudgedCount(), 0);
    } else {
      ASSERT_EQ(Dmg().GetJudgedCount(), 1);
      EXPECT_EQ(Dmg().GetJudgedHit(0)->hitResult, c.kept);
    }
    Dmg().ResolveDamage();
    EXPECT_EQ(Dmg().GetHistoryCount(), c.kept == 0 ? 0 : 1);
  }
}

TEST_F(DamageTest, AGuardedAndALandedHitInOneFrame) {
  kxDamageInfo guarded = Hit("HIT", 20.0f, {kGuardMark});
  guarded.spec.healthRequests[0].conditionId = 3;
  kxDamageInfo landed = Hit("HIT", 30.0f);
  landed.spec.healthRequests[0].conditionId = 4;
  Frame({guarded, landed});
  const kxDamageInfo& current = Dmg().GetCurrentHit();
  EXPECT_EQ(current.hitResult, kxPlayerDamage::kHit);
  EXPECT_EQ(current.attackerActionStartFrame, landed.attackerActionStartFrame);
  EXPECT_FLOAT_EQ(current.damage, 50.0f);
  EXPECT_EQ(D().requests, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(D().applied, (std::vector<float>{50.0f}));
  EXPECT_TRUE(D().guarded.empty());
}

TEST_F(DamageTest, TheAnimationVariantOfAHitReactionReadsTheCurrentHit) {
  D().SetMaxLife(1000.0f);
  D().SetLife(1000.0f, 1);
  Frame({Hit("HIT", 10.0f, {32})});
  EXPECT_TRUE(D().CurrentHitHasAttribute(32));
  EXPECT_FALSE(D().CurrentHitHasAttribute(31));
  EXPECT_EQ(D().GetAnmVariant(1), 2) << "not in a hit reaction: by the life left";
  Next();
  D().Become(16);
  ASSERT_TRUE(D().IsInDamageAction());
  Frame({Hit("HIT", 10.0f, {32})});
  EXPECT_EQ(D().GetAnmVariant(16), 5) << "a reaction to an attribute-32 hit";
  Next();
  Frame({Hit("HIT", 10.0f)});
  EXPECT_FALSE(D().CurrentHitHasAttribute(32));
  EXPECT_EQ(D().GetAnmVariant(16), 4) << "a reaction to another hit";
}

TEST_F(DamageTest, HistoryKeepsThe32NewestAndAFrameWithoutHitsHasNone) {
  for (int32_t i = 1; i <= 33; ++i) {
    Frame({Hit("HIT", static_cast<float>(i))});
    EXPECT_FLOAT_EQ(Dmg().GetCurrentHit().damage, static_cast<float>(i));
    Next();
  }
  EXPECT_EQ(Dmg().GetHistoryCount(), 32);
  EXPECT_FLOAT_EQ(Dmg().GetHistoryHit(0, nullptr)->damage, 33.0f);
  EXPECT_FLOAT_EQ(Dmg().GetHistoryHit(31, nullptr)->damage, 2.0f);
  EXPECT_EQ(Dmg().GetHistoryHit(32, nullptr), nullptr);
  Frame({});
  EXPECT_EQ(Dmg().GetCurrentHit().damageId, -1);
  EXPECT_FLOAT_EQ(Dmg().GetCurrentHit().damage, 0.0f);
  EXPECT_FLOAT_EQ(Dmg().GetLatestReactionHit().damage, 33.0f);
}

TEST_F(DamageTest, HitsDuringATimeStopApplyWhenItEnds) {
  SetConstants(D(), {{"damageRateInTimeStopped", "0.5"}});
  // Side 0 stops side 1's time.
  duel_->GetTimeStopManager().BeginTimeStop(0);
  EXPECT_EQ(Dmg().GetDeferralState(), 1);
  EXPECT_EQ(A().GetDamage()->GetDeferralState(), 0);
  Frame({Hit("HIT", 40.0f)});
  EXPECT_FLOAT_EQ(Dmg().GetCurrentHit().damage, 0.0f);
  EXPECT_EQ(Dmg().GetDeferredCount(), 1);
  Next();
  Frame({Hit("HIT", 60.0f)});
  EXPECT_EQ(Dmg().GetDeferredCount(), 2);
  Next();
  duel_->GetTimeStopManager().EndTimeStop(0);
  EXPECT_EQ(Dmg().GetDeferralState(), 2);
  Frame({});
  EXPECT_EQ(Dmg().GetDeferralState(), 0);
  EXPECT_EQ(Dmg().GetDeferredCount(), 0);
  // Both frames' reactions carried no damage; the release carries the rated
  // damage of each.
  EXPECT_EQ(D().applied, (std::vector<float>{0.0f, 0.0f, 20.0f, 30.0f}));
  EXPECT_EQ(Dmg().GetCurrentHit().deferredMark, 1);
  EXPECT_FLOAT_EQ(Dmg().GetCurrentHit().damage, 30.0f);
}

TEST_F(DamageTest, TheStopCancelledEventReleasesTheHitsEarly) {
  duel_->GetTimeStopManager().BeginTimeStop(0);
  Frame({Hit("HIT", 40.0f)});
  Next();
  kxPostEventTo("CancelTimeStopped", 0, D().GetSide());
  kxFramework::Get().eventManager->Update();
  EXPECT_EQ(Dmg().GetDeferralState(), 2);
  Frame({});
  EXPECT_EQ(Dmg().GetCurrentHit().deferredMark, 2);
  EXPECT_EQ(D().applied, (std::vector<float>{0.0f, 40.0f}));
}

TEST_F(DamageTest, CounterHits) {
  SetConstants(D(), {{"counterblowDamageRate", "1.5"}, {"counterblowAirDamageRate", "2.0"}});
  struct Case {
    const char* what;
    kxMoveTiming move;
    int32_t ground;
    int32_t kind;
    float damage;  // of a 100 hit
  };
  const Case cases[] = {
      {"inside the start-up", {5, 2, 20, 0, 0.0f}, 1, 1, 150.0f},
      {"after the start-up", {5, 6, 20, 0, 0.0f}, 1, 0, 100.0f},
      {"at the last frame", {5, 19, 20, 0, 0.0f}, 1, 1, 150.0f},
      {"not counterable", {5, 2, 20, 1, 0.0f}, 1, 0, 100.0f},
      {"without start-up at the end", {0, 19, 20, 0, 0.0f}, 1, 2, 150.0f},
      {"airborne", {5, 2, 20, 0, 0.0f}, 0, 1, 200.0f},
      {"the move's own rate", {5, 2, 20, 0, 3.0f}, 1, 1, 300.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D().hasMove = true;
    D().move = c.move;
    D().groundState = c.ground;
    EXPECT_EQ(Dmg().ComputeCounterKind(), c.kind);
    kxDamageInfo h = Hit("HIT", 100.0f);
    EXPECT_FLOAT_EQ(Dmg().ComputeHitDamage(h, c.kind), c.damage);
  }
  // A counter hit of the frame lengthens the current hit's stiffness; a
  // throw is never a counter.
  SetConstants(D(), {{"counterblowStiffRate", "1.5"}});
  D().move = {5, 2, 20, 0, 0.0f};
  D().groundState = 1;
  kxDamageInfo h = Hit("HIT", 10.0f);
  h.hitStiffFrames = 10;
  Frame({h});
  EXPECT_EQ(Dmg().GetCurrentHit().counterHit, 1);
  EXPECT_EQ(Dmg().GetCurrentHit().hitStiffFrames, 15);
  Next();
  Frame({Hit("THROW", 10.0f, {67})});
  EXPECT_EQ(Dmg().GetCurrentHit().counterHit, 0);
}

TEST_F(DamageTest, CopiesOwnTheirState) {
  Frame({Hit("HIT", 7.0f)});
  kxPlayerDamage copy(Dmg());
  Next();
  Frame({Hit("HIT", 9.0f)});
  EXPECT_EQ(copy.GetHistoryCount(), 1);
  EXPECT_EQ(Dmg().GetHistoryCount(), 2);
  EXPECT_EQ(copy.GetActionCount(), 1);
  EXPECT_EQ(Dmg().GetActionCount(), 2);
}

// ---- Exclusion of traded hits

class ExcludeTest : public DamageTest {
 protected:
  // Hits received by side 0 (sent by side 1) and by side 1 (sent by side 0).
  kxDamageInfo To0(const char* row, std::initializer_list<int32_t> bits) {
    kxDamageInfo h = Hit(row, 10.0f, bits);
    h.attackerObjectId = static_cast<int32_t>(D().GetId());
    h.attackerSide = 1;
    return h;
  }
  void Judge(std::initializer_list<kxDamageInfo> to0, std::initializer_list<kxDamageInfo> to1) {
    for (const kxDamageInfo& h : to0) A().GetDamage()->QueueDamage(h);
    for (const kxDamageInfo& h : to1) D().GetDamage()->QueueDamage(h);
    A().GetDamage()->JudgeIncoming();
    D().GetDamage()->JudgeIncoming();
    A().GetDamage()->ClearIncoming();
    D().GetDamage()->ClearIncoming();
    kxPlayer* side0[2] = {&A(), nullptr};
    kxPlayer* side1[2] = {&D(), nullptr};
    kxDamageExclude::Calculate(side0, side1, &A());
  }
  std::vector<int32_t> Results(JudgeFighter& f) {
    std::vector<int32_t> r;
    for (int32_t i = 0; i < f.GetDamage()->GetJudgedCount(); ++i)
      r.push_back(f.GetDamage()->GetJudgedHit(i)->hitResult);
    return r;
  }
};

TEST_F(ExcludeTest, TradedHitsByPriority) {
  struct Case {
    const char* what;
    std::vector<int32_t> bits0, bits1;  // of the hit received by side 0 / side 1
    int32_t priority0, priority1;
    std::vector<int32_t> result0, result1;
  };
  const Case cases[] = {
      {"600 against 600 keeps both", {}, {}, 600, 600, {1}, {1}},
      {"900 beats 600", {16}, {}, 900, 600, {1}, {7}},
      {"600 loses to 1000", {}, {17}, 600, 1000, {7}, {1}},
      {"bit 68 is 950", {68}, {16}, 950, 900, {1}, {7}},
      {"bit 60 unaccepted 700 beats 600", {60}, {}, 700, 600, {1}, {7}},
      {"only the first has bit 34", {34}, {16}, 600, 900, {1}, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    kxDamageInfo h0 = To0("HIT", {});
    kxDamageInfo h1 = Hit("HIT", 10.0f);
    for (int32_t b : c.bits0) h0.attributes.Set(b);
    for (int32_t b : c.bits1) h1.attributes.Set(b);
    EXPECT_EQ(kxDamageExclude::GetPriority(h0, &A()), c.priority0);
    EXPECT_EQ(kxDamageExclude::GetPriority(h1, &D()), c.priority1);
    Judge({h0}, {h1});
    EXPECT_EQ(Results(A()), c.result0);
    EXPECT_EQ(Results(D()), c.result1);
  }
}

TEST_F(ExcludeTest, AnHhaTieLosesOneHitTheSameInEveryRunFromOneSeed) {
  std::vector<std::vector<int32_t>> runs;
  for (uint32_t seed : {7u, 7u, 8u, 8u}) {
    kxCharacterBase::SeedAllCharacters(static_cast<int32_t>(seed));
    std::vector<int32_t> outcome;
    for (int32_t trade = 0; trade < 8; ++trade) {
      Judge({To0("HIT", {16})}, {Hit("HIT", 10.0f, {16})});
      const std::vector<int32_t> r0 = Results(A()), r1 = Results(D());
      ASSERT_EQ(r0.size(), 1u);
      ASSERT_EQ(r1.size(), 1u);
      EXPECT_EQ((r0[0] == 7) + (r1[0] == 7), 1);
      outcome.push_back(r0[0]);
    }
    runs.push_back(outcome);
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[2], runs[3]);
}

TEST_F(ExcludeTest, BitThirtyFourOnBothSidesEndsTheStep) {
  // The first pair ends the step: the later pair (600 against 900) keeps its
  // results.
  Judge({To0("HIT", {34}), To0("HIT", {})}, {Hit("HIT", 10.0f, {34}), Hit("HIT", 10.0f, {16})});
  EXPECT_EQ(Results(A()), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Results(D()), (std::vector<int32_t>{1, 1}));
}

TEST_F(ExcludeTest, TiedThrowsOfOneClassTakeOverTheFirst) {
  Judge({To0("THROW", {67})}, {Hit("THROW", 10.0f, {67})});
  EXPECT_EQ(Results(A()), (std::vector<int32_t>{15}));
  EXPECT_EQ(Results(D()), (std::vector<int32_t>{0}));
  // The losing throw deals nothing.
  D().GetDamage()->ResolveDamage();
  EXPECT_FLOAT_EQ(D().GetDamage()->GetCurrentHit().damage, 0.0f);
}

TEST_F(ExcludeTest, AnExcludedHitAddsNoDamage) {
  Judge({To0("HIT", {})}, {Hit("HIT", 10.0f, {}), Hit("HIT", 25.0f, {16})});
  // Side 1's plain hit ties at 600, its HHA hit beats side 0's plain one.
  EXPECT_EQ(Results(A()), (std::vector<int32_t>{7}));
  A().GetDamage()->ResolveDamage();
  D().GetDamage()->ResolveDamage();
  EXPECT_FLOAT_EQ(A().GetDamage()->GetCurrentHit().damage, 0.0f);
  EXPECT_FLOAT_EQ(D().GetDamage()->GetCurrentHit().damage, 35.0f);
}

// ---- Attack clash order

kxDamageSpec Attack(std::initializer_list<int32_t> bits, int16_t row = -1) {
  kxDamageSpec s;
  for (int32_t b : bits) s.attributes.Set(b);
  s.damageId = row;
  return s;
}

TEST_F(DamageTest, AttackClashOrder) {
  const int16_t throwRow = table_.FindIndex("THROW");
  struct Case {
    const char* what;
    kxDamageSpec own, other;
    int32_t ownResult, otherResult;
  };
  // Strength bits: 6 Low, 7 Middle, 8 High; heights: 4 Low, 3 Middle, 2 High;
  // 30 rush, 16 HHA, 17 GHA, 48 overpowering.
  const Case cases[] = {
      {"equal plain attacks bounce", Attack({7}), Attack({7}), 1, 1},
      {"Low against High", Attack({6}), Attack({8}), 3, 0},
      {"rush at one height", Attack({6, 30, 3}), Attack({8, 30, 3}), 2, 2},
      {"rush at two heights", Attack({6, 30, 3}), Attack({8, 30, 2}), 3, 0},
      {"throw against strike", Attack({}, throwRow), Attack({7}), 0, 0},
      {"HHA against plain", Attack({7, 16}), Attack({8}), 0, 3},
      {"overpowering against plain", Attack({6, 48}), Attack({8}), 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kxAttackClass own = kxAttackClass::Of(c.own, &A());
    const kxAttackClass other = kxAttackClass::Of(c.other, &D());
    EXPECT_EQ(CompareAttackClass(own, other), c.ownResult);
    EXPECT_EQ(CompareAttackClass(other, own), c.otherResult);
  }
}

TEST_F(DamageTest, ClashedListsAndThePendingClash) {
  kxPlayerAttackOrder& order = *A().GetAttackOrder();
  order.AddClashed(5);
  order.AddClashed(5);
  EXPECT_EQ(order.GetClashedCount(), 2);
  EXPECT_EQ(order.GetFirstClashCount(), 1);
  EXPECT_TRUE(order.IsClashedWith(5, false));
  EXPECT_FALSE(order.IsClashedWith(5, true));
  order.ClearFirstClashes();
  EXPECT_TRUE(order.IsClashedWith(5, true));
  order.ClearClashes();
  EXPECT_FALSE(order.IsClashedWith(5, false));

  // Two equal attacks touch: both bounce off each other, and the other
  // fighter is no longer hit by the owner's attack.
  const kxDamageSpec a = Attack({7}), d = Attack({7});
  A().attack = &a;
  D().attack = &d;
  kxCollisionContact contact;
  contact.otherOwnerId = static_cast<int32_t>(D().GetId());
  EXPECT_EQ(order.ResolveAttackClash(contact), 1);
  EXPECT_EQ(order.GetPendingClash(), kxPlayerAttackOrder::kOffsetBlow);
  EXPECT_TRUE(order.IsClashedWith(static_cast<int32_t>(D().GetId()), false));
  order.ApplyPendingClash();
  EXPECT_EQ(order.GetPendingClash(), 0);
  // While a side's pause word is set no clash is decided.
  order.ClearClashes();
  duel_->GetSideSlot(1).pauseWords[0] = 1;
  order.ResolveAttackClash(contact);
  EXPECT_EQ(order.GetPendingClash(), 0);
  EXPECT_EQ(order.GetClashedCount(), 0);
}

// Two overlapping attack shapes touch on every collision pass while both
// stay armed: they clash on the first pass only, and each side takes one
// offset blow.
TEST_F(DamageTest, OverlappingAttacksClashOnceOverManyCollisionPasses) {
  const kxDamageSpec a = Attack({7}), d = Attack({7});
  A().attack = &a;
  D().attack = &d;
  for (JudgeFighter* f : {&A(), &D()}) {
    f->CreateAttackShapes();
    f->GetMultiHitState()->Start(1, 3, 0, 0, 0);  // one hit, as the attacks' motion events arm it
  }
  // The attack shape of side 0 is in group 9, that of side 1 in group 10.
  auto touch = [](JudgeFighter& receiver, const JudgeFighter& attacker) {
    kxCollisionContact c;
    c.otherOwnerKind = Component::kOwnerPlayer;
    c.otherOwnerId = static_cast<int32_t>(attacker.GetObjectId());
    c.otherGroups.Set(attacker.GetSide() == 0 ? 9 : 10);
    receiver.OnCollision(&c);
  };
  for (int32_t pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    touch(A(), D());
    touch(D(), A());
    // The step after the collision passes, then the damage steps.
    A().StepAttackOrderAfterCollision();
    D().StepAttackOrderAfterCollision();
    A().StoreDamage();
    D().StoreDamage();
    Next();
  }
  EXPECT_EQ(A().offsetBlows, 1);
  EXPECT_EQ(D().offsetBlows, 1);
  EXPECT_TRUE(A().GetAttackOrder()->IsClashedWith(static_cast<int32_t>(D().GetId()), true));
  // A new attack clears the lists: the same two attacks clash again.
  A().GetAttackOrder()->ClearClashes();
  D().GetAttackOrder()->ClearClashes();
  touch(A(), D());
  touch(D(), A());
  A().StoreDamage();
  D().StoreDamage();
  EXPECT_EQ(A().offsetBlows, 2);
  EXPECT_EQ(D().offsetBlows, 2);
}

}  // namespace
