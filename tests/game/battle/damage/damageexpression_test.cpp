#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "duelframe.h"
#include "effects/zokxeffectmanager.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "testfighter.h"

namespace {

using Expr = kxPlayerDamageExpression;
using testsupport::DuelFrame;

class LookFighter : public testsupport::TestFighter {
 public:
  int32_t GetComboCount() const override { return combo; }
  int32_t combo = 0;
};

// A fighter of side 0 with its looks, in a duel whose event manager
// delivers the look events.
class DamageLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fighter.SetSide(0);
    fighter.SetupPlayer();
  }
  Expr& looks() { return *fighter.GetDamageExpression(); }
  kxCharacterEffect& effects() { return *fighter.GetEffects(); }
  // Delivers the queued events and starts the requested effects.
  void Frame() {
    f.DispatchEvents();
    effects().Update();
  }
  void SendBegin(int32_t kind, int32_t source, int32_t side, int32_t support, int32_t delay = 0) {
    const kxEventArg args[3] = {
        {0, static_cast<uint32_t>(side)}, {0, static_cast<uint32_t>(source)}, {0, static_cast<uint32_t>(support)}};
    kxFramework::Get().eventManager->Send(kxEventNameHash(Expr::GetEventName(kind)), delay, 3, args);
  }
  static std::string EffectName(int32_t kind, int32_t n) { return Expr::GetKindName(kind) + std::to_string(n); }
  bool Playing(int32_t kind, int32_t n = 0) { return effects().IsPlaying(EffectName(kind, n).c_str()); }
  bool Hidden(int32_t kind, int32_t n = 0) {
    return zokxEffectManager::GetInstance()->IsHidden(effects().FindHandle(EffectName(kind, n).c_str()));
  }

  DuelFrame f;
  LookFighter fighter;
};

TEST_F(DamageLookTest, ConditionsShareOneLookThatTheFirstEndStops) {
  const int32_t before = zokxEffectManager::GetInstance()->GetLiveCount();
  looks().BeginStatusLook(Expr::kPoison);
  looks().BeginStatusLook(Expr::kPoison);
  Frame();
  EXPECT_EQ(looks().GetStatusCounter(Expr::kPoison), 2);
  EXPECT_EQ(looks().GetStatusCount(Expr::kPoison), 2);
  EXPECT_EQ(zokxEffectManager::GetInstance()->GetLiveCount(), before + 1);  // one poison cloud
  EXPECT_EQ(fighter.GetDrawDirector()->GetHitLook().state, kxPlayerDrawDirector::kOn);
  looks().EndStatusLook(Expr::kPoison);
  Frame();
  EXPECT_FALSE(Playing(Expr::kPoison));
  EXPECT_EQ(looks().GetStatusCount(Expr::kPoison), 0);
  EXPECT_EQ(fighter.GetDrawDirector()->GetHitLook().state, kxPlayerDrawDirector::kFading);
}

TEST_F(DamageLookTest, AHitBurnOutlivesTheConditionBurn) {
  looks().BeginStatusLook(Expr::kBurn);
  Frame();
  ASSERT_TRUE(Playing(Expr::kBurn, 4));
  const int32_t handle = effects().FindHandle(EffectName(Expr::kBurn, 0).c_str());
  kxFlagSet128 none;
  looks().OnHit(27, zokxVector3(0.0f, 50.0f, 0.0f), nullptr, none, 1, 0);
  Frame();
  EXPECT_EQ(looks().GetHitCount(Expr::kBurn), 1);
  EXPECT_EQ(looks().GetStatusCounter(Expr::kBurn), 1);
  EXPECT_EQ(effects().FindHandle(EffectName(Expr::kBurn, 0).c_str()), handle);  // not restarted
  looks().EndStatusLook(Expr::kBurn);
  Frame();
  EXPECT_TRUE(Playing(Expr::kBurn));
  looks().EndHitLooks();
  Frame();
  for (int32_t n = 0; n < 5; ++n) EXPECT_FALSE(Playing(Expr::kBurn, n));
  EXPECT_EQ(fighter.GetDrawDirector()->GetSubHitLook().state, kxPlayerDrawDirector::kFading);
}

TEST_F(DamageLookTest, EventsTheFighterDoesNotTake) {
  struct Case {
    const char* name;
    int32_t kind, source, side, support;
    int32_t fighterSupport, dead, dying;
    bool counted;
  } const cases[] = {
      {"status-started electric", Expr::kElectric, 0, 0, 0, 0, 0, 0, false},
      {"hit-started electric", Expr::kElectric, 1, 0, 0, 0, 0, 0, true},
      {"hit-started flip", Expr::kFlip, 1, 0, 0, 0, 0, 0, false},
      {"hit-started slow motion", Expr::kSlowMotion, 1, 0, 0, 0, 0, 0, false},
      {"status-started flip", Expr::kFlip, 0, 0, 0, 0, 0, 0, true},
      {"the other side's burn", Expr::kBurn, 1, 1, 0, 0, 0, 0, false},
      {"a dead fighter", Expr::kBurn, 1, 0, 0, 0, 1, 0, false},
      {"a dying fighter", Expr::kBurn, 1, 0, 0, 0, 1, 1, true},
      {"poison of the side's support fighter", Expr::kPoison, 0, 0, 1, 0, 0, 0, true},
      {"poison for the side's support fighter", Expr::kPoison, 0, 0, 0, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LookFighter p;
    p.SetSide(0);
    p.isSupport = c.fighterSupport;
    p.dead = c.dead != 0;
    p.dyingWord = c.dying;
    p.SetupPlayer();
    SendBegin(c.kind, c.source, c.side, c.support);
    f.DispatchEvents();
    p.GetEffects()->Update();
    const Expr& e = *p.GetDamageExpression();
    EXPECT_EQ(e.GetHitCount(c.kind) + e.GetStatusCounter(c.kind), c.counted ? 1 : 0);
    EXPECT_EQ(p.GetEffects()->IsPlaying(EffectName(c.kind, 0).c_str()), c.counted);
  }
  // The other support flag: only poison is taken.
  for (int32_t kind = 0; kind < Expr::kKindCount; ++kind) {
    SCOPED_TRACE(Expr::GetKindName(kind));
    LookFighter p;
    p.SetSide(1);
    p.SetupPlayer();
    SendBegin(kind, kind == Expr::kElectric ? 1 : 0, 1, 1);
    f.DispatchEvents();
    const Expr& e = *p.GetDamageExpression();
    EXPECT_EQ(e.GetHitCount(kind) + e.GetStatusCounter(kind), kind == Expr::kPoison ? 1 : 0);
  }
}

TEST_F(DamageLookTest, ShaderOffDirectionHidesBurnButNotSparksOrSteam) {
  looks().BeginStatusLook(Expr::kBurn);
  SendBegin(Expr::kElectric, 1, 0, 0);
  SendBegin(Expr::kSteam, 0, 0, 0);
  Frame();
  ASSERT_TRUE(Playing(Expr::kBurn) && Playing(Expr::kElectric) && Playing(Expr::kSteam));
  kxFramework::Get().eventManager->Send(kxEventNameHash("BeginShaderOffDirection"), 0);
  Frame();
  EXPECT_TRUE(Hidden(Expr::kBurn));
  EXPECT_TRUE(Hidden(Expr::kBurn, 4));
  EXPECT_FALSE(Hidden(Expr::kElectric));
  EXPECT_FALSE(Hidden(Expr::kSteam));
  kxFramework::Get().eventManager->Send(kxEventNameHash("EndShaderOffDirection"), 0);
  Frame();
  EXPECT_FALSE(Hidden(Expr::kBurn));
}

TEST_F(DamageLookTest, TheHitPath) {
  struct Case {
    const char* name;
    int32_t effectId, damageKind, index, combo;
    std::vector<int32_t> bits;
    bool hitEffect;
    std::vector<std::pair<const char*, int32_t>> events;  // name, source flag
  } const cases[] = {
      {"damage kind 12 plays no HIT", 27, 12, 0, 0, {}, false, {{"BeginHitBurn", 1}}},
      {"damage kind 7 plays no HIT", 40, 7, 0, 0, {}, false, {}},
      {"damage kind 13 plays no HIT", 40, 13, 0, 0, {}, false, {}},
      {"damage kind 19 plays no HIT", 40, 19, 0, 0, {}, false, {}},
      {"a burning hit", 27, 1, 0, 0, {}, true, {{"BeginHitBurn", 1}}},
      {"damage kind 0 starts no look from the effect", 27, 0, 0, 0, {}, true, {}},
      {"damage kind 0 with a poison effect", 31, 0, 0, 0, {}, true, {}},
      {"freeze", 66, 2, 0, 0, {}, true, {{"BeginHitFreeze", 1}}},
      {"hair plant is status-started", 261, 1, 0, 0, {}, true, {{"BeginHitHairPlant", 0}}},
      {"bit 58 on the first hit", 40, 0, 0, 0, {58}, true, {{"BeginHitElectric", 1}}},
      {"bit 58 in a combo", 40, 1, 0, 3, {58}, true, {}},
      {"effect 5 index 52", 5, 0, 52, 0, {}, false, {{"BeginHitElectric", 1}}},
      {"effect 5 index 51 in a combo", 5, 0, 51, 1, {}, false, {}},
      {"effect 5 index 54 with damage kind 0", 5, 0, 54, 0, {}, false, {}},
      {"effect 5 index 55", 5, 3, 55, 0, {}, false, {{"BeginHitBurn", 1}}},
      {"bit 64 starts steam", 40, 0, 0, 0, {64}, true, {{"BeginHitSteam", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LookFighter p;
    p.SetSide(1);
    p.combo = c.combo;
    p.SetupPlayer();
    kxFlagSet128 bits;
    for (int32_t b : c.bits) bits.Set(b);
    f.events.clear();
    p.GetDamageExpression()->OnHit(c.effectId, zokxVector3(0.0f, 80.0f, 0.0f), nullptr, bits, c.damageKind, c.index);
    EXPECT_EQ(p.GetEffects()->IsPlaying("HIT"), c.hitEffect);
    f.DispatchEvents();
    std::vector<std::pair<std::string, int32_t>> got;
    for (const testsupport::DispatchedEvent& e : f.events) {
      for (int32_t kind = 0; kind < Expr::kKindCount; ++kind) {
        if (e.hash == kxEventNameHash(Expr::GetEventName(kind)) && e.args.size() == 3 && e.args[0] == 1)
          got.emplace_back(Expr::GetEventName(kind), e.args[1]);
      }
    }
    std::vector<std::pair<std::string, int32_t>> want;
    for (const auto& e : c.events) want.emplace_back(e.first, e.second);
    EXPECT_EQ(got, want);
  }
}

TEST_F(DamageLookTest, AnEndCancelsQueuedBeginsUnlessTheFighterIsInAHitReaction) {
  // A begin still queued when the look ends would start it again. (The
  // event manager applies a cancel after the dispatch of its next update,
  // so the queued begin here waits one frame.)
  fighter.Setup(1, 0, 0, 0, nullptr, false);
  struct Case {
    const char* name;
    int32_t action;
    int32_t counter;
  } const cases[] = {
      {"neutral: the begin is cancelled", kPlActNut, 0},
      {"hit reaction: the begin arrives", kPlActDmgNormal, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighter.Become(c.action);
    looks().ResetCounters();
    SendBegin(Expr::kBurn, 0, 0, 0, 1);
    looks().EndStatusLook(Expr::kBurn);
    Frame();
    Frame();
    EXPECT_EQ(looks().GetStatusCounter(Expr::kBurn), c.counter);
    EXPECT_EQ(Playing(Expr::kBurn), c.counter != 0);
    looks().EndStatusLook(Expr::kBurn);
    Frame();
  }
}

TEST_F(DamageLookTest, SubCharactersDoNotListen) {
  struct Sub : LookFighter {
    kxPlayer* GetOwnerPlayer() const override { return main; }
    kxPlayer* main = nullptr;
  } sub;
  sub.main = &fighter;
  sub.SetupPlayer();
  EXPECT_FALSE(sub.GetDamageExpression()->IsListening());
  EXPECT_TRUE(looks().IsListening());
}

}  // namespace
