#include <gtest/gtest.h>

#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercombo.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "characterfixture.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "duelframe.h"
#include "sound/kxsndstagesemanager.h"
#include "stagepolygonbuilder.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterFixture;

// A fighter whose combo counter the test hands in, as set-up would.
class ComboFighter : public kxPlayer {
 public:
  void GiveCombo() { m_combo = kxNew<kxPlayerCombo>(this); }
};

TEST(Player, ConstructedAndDestroyedWithoutSetupLeavesNothingBehind) {
  CharacterFixture fixture;
  kxDuelManager duel;
  kxGame::Get().owned.duelManager = &duel;
  const int32_t before = fixture.Manager().GetCount();
  {
    kxPlayer fighter(fixture.Manager());
    EXPECT_TRUE(fighter.GetTasks().empty());
    EXPECT_EQ(fighter.GetCpu(), nullptr);
    EXPECT_EQ(fighter.GetCombo(), nullptr);
    EXPECT_EQ(fighter.GetLastSkillObjectId(), -1);
  }
  // The id reserved for it is given back, and the duel saw nothing of it.
  EXPECT_EQ(fixture.Manager().GetCount(), before);
  EXPECT_EQ(duel.GetPlayer(0), nullptr);
  EXPECT_EQ(duel.GetPlayer(1), nullptr);
  kxGame::Get().owned.duelManager = nullptr;
}

TEST(Player, ADestroyedFighterHearsNoMoreEvents) {
  testsupport::DuelFrame frame;
  {
    kxPlayer fighter;
    fighter.SetSide(0);
    fighter.RegisterEventListener();  // as set-up does
  }
  // A listener left behind would be called on the freed fighter here.
  kxPostEventTo("EnableCtrl", 0, 0);
  frame.Steps(3);
  EXPECT_EQ(frame.EventsNamed("EnableCtrl").size(), 1u);
}

TEST(Player, ConstructionDefaults) {
  kxPlayer fighter;
  // Input waits for the round start.
  EXPECT_FALSE(fighter.IsInputEnabled());
  EXPECT_EQ(fighter.GetGauge(), 100.0f);
  EXPECT_EQ(fighter.GetGaugeMax(), 300.0f);
  EXPECT_EQ(fighter.GetGuardPower(), 1.0f);
  EXPECT_EQ(fighter.GetGuardPowerMax(), 1.0f);
  EXPECT_EQ(fighter.GetSide(), -1);
  EXPECT_EQ(fighter.GetGhaDamageLevel(), -1);
  EXPECT_EQ(fighter.GetGhaDamageRate(), 1.0f);
  EXPECT_FALSE(fighter.IsInvincible());
  EXPECT_EQ(fighter.GetNamedValue("absent"), -1);
  EXPECT_EQ(fighter.GetOwnerPlayer(), &fighter);
  EXPECT_EQ(fighter.GetNamedEffect(kxPlayer::kNamedEffectCount - 1).skillObjectId, -1);
  EXPECT_TRUE(fighter.IsHeadLookOn());
}

// A fighter that launched a skill object.
class LaunchingFighter : public kxPlayer {
 public:
  explicit LaunchingFighter(int32_t skillId) { m_lastSkillObjectId = skillId; }
};

TEST(Player, DestructionEndsTheSkillObjectLaunchedLast) {
  kxSkillObjectManager objects(kxGameObjectRegistry::Get());
  kxGame::Get().owned.skillObjectManager = &objects;
  auto* launched = static_cast<kxGameObjectSkill*>(objects.Get(objects.Create<kxGameObjectSkill>()));
  auto* other = static_cast<kxGameObjectSkill*>(objects.Get(objects.Create<kxGameObjectSkill>()));
  { LaunchingFighter none(-1); }
  { LaunchingFighter gone(static_cast<int32_t>(other->GetId()) + 100); }  // no such object
  EXPECT_EQ(launched->endRequested + other->endRequested, 0);
  { LaunchingFighter fighter(static_cast<int32_t>(launched->GetId())); }
  EXPECT_EQ(launched->endRequested, 1);
  EXPECT_EQ(other->endRequested, 0);
  objects.DeleteAllSkills();
  kxGame::Get().owned.skillObjectManager = nullptr;
}

// An animation that counts its deletions.
class CountedAnm : public kxAdvBaseAnm {
 public:
  explicit CountedAnm(int32_t* deleted) : deleted_(deleted) {}
  ~CountedAnm() override { ++*deleted_; }

 private:
  int32_t* deleted_;
};

// A fighter whose attack code started a screen blur and attached an
// animation.
class BlurringFighter : public kxPlayer {
 public:
  BlurringFighter(int32_t blurFrames, kxAdvBaseAnm* anm) {
    m_screenBlurFrames = blurFrames;
    m_attachedAnm = anm;
  }
};

TEST(Player, DestructionEndsItsScreenBlurAndDeletesItsAttachedAnimation) {
  struct Case {
    const char* name;
    int32_t blurFrames;
    bool blurCleared;
  } const cases[] = {{"a blur of the fighter still runs", 5, true}, {"the blur is someone else's", 0, false}};
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (const Case& c : cases) {
    env.SetBlur(0, 1, 40.0f, 60.0f, 0.5f, 0.25f, 2.0f);
    env.SetBlurEnabled(0, 1);
    int32_t deleted = 0;
    { BlurringFighter fighter(c.blurFrames, ZOKX_NEW CountedAnm(&deleted)); }
    EXPECT_EQ(deleted, 1) << c.name;
    EXPECT_EQ(env.GetBlur(0).enabled, c.blurCleared ? 0 : 1) << c.name;
    EXPECT_EQ(env.GetBlur(0).x, c.blurCleared ? 0.0f : 40.0f) << c.name;
  }
  env.ResetBlur(0);
}

TEST(Player, CommandCheckWindowsFollowTheFrameRate) {
  struct Case {
    const char* name;
    uint32_t rate;
    int32_t single, twoStep;
  } const cases[] = {{"60 frames per second", 60, 2, 4}, {"30 frames per second", 30, 1, 2}};
  for (const Case& c : cases) {
    zokxSystem* system = zokxSystem::Create();
    system->SetFrameRate(c.rate);
    {
      kxPlayer fighter;
      const zokxVector<kxInputCommand>& checks = fighter.GetCommandChecks();
      ASSERT_EQ(checks.size(), 4u) << c.name;
      const std::vector<std::vector<uint32_t>> conditions = {{2}, {16, 2}, {16, 1}, {16, 4}};
      for (size_t i = 0; i < checks.size(); ++i) {
        std::vector<uint32_t> got;
        for (const kxInputCommand::Step& s : checks[i].steps) got.push_back(s.condition);
        EXPECT_EQ(got, conditions[i]) << c.name << " check " << i;
        EXPECT_EQ(checks[i].kind, 19) << c.name;
        EXPECT_EQ(checks[i].window, i == 0 ? c.single : c.twoStep) << c.name << " check " << i;
      }
    }
    zokxSystem::Destroy();
  }
}

TEST(Player, ActionLocksNeverShortenAndSixMeansTheLargest) {
  kxPlayer fighter;
  fighter.SetActionLock(0, 10);
  fighter.SetActionLock(0, 4);  // a shorter lock leaves the running one
  EXPECT_EQ(fighter.GetActionLock(0), 10);
  fighter.SetActionLock(0, 12);
  EXPECT_EQ(fighter.GetActionLock(0), 12);
  fighter.SetActionLock(3, 20);
  EXPECT_EQ(fighter.GetActionLock(kxPlayer::kAllActionLocks), 20);
  EXPECT_TRUE(fighter.IsActionLocked(3));
  EXPECT_FALSE(fighter.IsActionLocked(1));
  fighter.ClearActionLock(kxPlayer::kAllActionLocks);
  EXPECT_EQ(fighter.GetActionLock(kxPlayer::kAllActionLocks), 0);
}

TEST(Player, SupportCharacterCountsIntoItsOwnersCombo) {
  ComboFighter owner, support;
  owner.GiveCombo();
  support.GiveCombo();
  support.isSupport = 1;
  support.SetSide(0);
  EXPECT_NE(support.GetCombo(), owner.GetCombo());  // no duel: its own

  kxDuelManager duel;
  kxGame::Get().owned.duelManager = &duel;
  duel.GetSideSlot(0).AddPlayer(&owner);
  EXPECT_EQ(support.GetCombo(), owner.GetCombo());
  EXPECT_NE(owner.GetCombo(), nullptr);
  EXPECT_EQ(owner.GetComboOwner(), &owner);
  duel.GetSideSlot(0).RemovePlayer(&owner);
  kxGame::Get().owned.duelManager = nullptr;
}

TEST(Player, SmallOperations) {
  kxPlayer fighter;
  // Guard power: added by rate within 0..max; the peak keeps the larger.
  fighter.SetGuardPower(0.5f);
  EXPECT_EQ(fighter.AddGuardPowerByRate(0.25f), 0.75f);
  EXPECT_EQ(fighter.AddGuardPowerByRate(1.0f), 1.0f);
  EXPECT_EQ(fighter.AddGuardPowerByRate(-3.0f), 0.0f);
  EXPECT_EQ(fighter.RaiseGuardPowerPeak(0.6f), 0.0f);
  EXPECT_EQ(fighter.RaiseGuardPowerPeak(0.4f), 0.6f);
  EXPECT_EQ(fighter.RaiseGuardPowerPeak(0.1f), 0.6f);

  // State flags: set or clear, answering the previous flags.
  EXPECT_EQ(fighter.UpdateFlags(0, 0x5u), 0u);
  EXPECT_EQ(fighter.UpdateFlags(1, 0x1u), 0x5u);
  EXPECT_EQ(fighter.GetStateFlags(), 0x4u);
  EXPECT_FALSE(fighter.IsStateFlagsClear());

  fighter.SetNamedValue("hold", 7);
  EXPECT_EQ(fighter.GetNamedValue("hold"), 7);
  kxPlayerHitRecord record;
  EXPECT_FALSE(fighter.GetHitRecord(3, &record));
  fighter.SetHitRecord(3, {12, 1, 40.0f, 9});
  ASSERT_TRUE(fighter.GetHitRecord(3, &record));
  EXPECT_EQ(record.attackId, 12);

  fighter.EnableInput();
  EXPECT_TRUE(fighter.IsInputEnabled());
  fighter.DisableInput(false);
  EXPECT_FALSE(fighter.IsInputEnabled());
}

TEST(Player, BodyContactIsSkippedUnlessStandingWithTheCapsule) {
  struct Case {
    const char* name;
    int32_t ground, capsule;
    bool skipped;
  } const cases[] = {
      {"standing", kxCharacterBase::kStanding, 1, false},
      {"in the air", kxCharacterBase::kInAir, 1, true},
      {"capsule off", kxCharacterBase::kStanding, 0, true},
  };
  for (const Case& c : cases) {
    kxPlayer fighter;
    fighter.SetGroundState(c.ground);
    fighter.SetBodyCapsuleEnabled(c.capsule);
    EXPECT_EQ(fighter.IsBodyContactSkipped(), c.skipped) << c.name;
  }
}

TEST(Player, SpeedRateIsOneWhileADirectionRunsOrTheOwnSideStopsTime) {
  struct Case {
    const char* name;
    bool direction;
    int32_t stoppingSide;
    float rate;
  } const cases[] = {
      {"nothing running: the own rate", false, -1, 0.5f},
      {"a battle direction runs", true, -1, 1.0f},
      {"the own side stops time", false, 0, 1.0f},
      {"the other side stops time", false, 1, 0.5f},
  };
  for (const Case& c : cases) {
    testsupport::DuelFrame frame;
    kxPlayer& fighter = frame.Fighter(0);
    fighter.SetSpeedRate(0.5f);
    if (c.direction) kxBattleDirectionManager::BeginDirection(1, 6);
    if (c.stoppingSide >= 0) frame.Duel().GetTimeStopManager().BeginTimeStop(c.stoppingSide, 0, 0);
    EXPECT_FLOAT_EQ(fighter.GetSpeedRate(), c.rate) << c.name;
    // The movement's step factor follows it.
    EXPECT_FLOAT_EQ(fighter.GetTimeScale(), c.rate * kxDuelSpeedRate) << c.name;
    PauseStageSe(0);
  }
}

TEST(Player, TheOtherSidesTimeStopSlowsTheMoveToAFifth) {
  testsupport::DuelFrame frame;
  frame.Duel().GetTimeStopManager().BeginTimeStop(0, 0, 0);
  EXPECT_FALSE(frame.Fighter(0).IsTimeStopped());
  ASSERT_TRUE(frame.Fighter(1).IsTimeStopped());
  float moved[2];
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer& f = frame.Fighter(side);
    f.GetMovement().forwardSpeed = 10.0f;
    f.IntegrateMovement();
    moved[side] = f.GetMovement().displacement.Length();
  }
  EXPECT_GT(moved[0], 0.0f);
  EXPECT_NEAR(moved[1], moved[0] * 0.2f, 1e-4f);
}

TEST(Player, APinnedMatrixStandsForThePositionUntilReleased) {
  kxPlayer fighter;
  fighter.SetPosition(zokxVector3(50.0f, 0.0f, 0.0f));
  zokxMatrix44 pinned;
  pinned.SetTranslation(1.0f, 2.0f, 3.0f);
  fighter.SetPinnedMatrix(pinned);
  zokxMatrix44 m;
  fighter.ComputeModelMatrix(&m);
  EXPECT_FLOAT_EQ(m.GetTranslation().x, 1.0f);
  EXPECT_FLOAT_EQ(m.GetTranslation().z, 3.0f);
  fighter.ClearPinnedMatrix();
  fighter.ComputeModelMatrix(&m);
  EXPECT_FLOAT_EQ(m.GetTranslation().x, 50.0f);
}

// A fighter that records what its side slot reports as lost.
class LifeFighter : public kxPlayer {
 public:
  void OnLifeLost(float amount) override { lost.push_back(amount); }
  std::vector<float> lost;
};

TEST(Player, LifeLivesInTheSideSlot) {
  kxDuelManager duel;
  LifeFighter fighter, sideless;
  // Without a duel manager reads answer 0 and writes change nothing.
  fighter.SetSide(1);
  fighter.SubLife(100.0f);
  EXPECT_EQ(fighter.GetLife(), 0.0f);
  EXPECT_TRUE(fighter.lost.empty());

  kxGame::Get().owned.duelManager = &duel;
  duel.GetSideSlot(1).AddPlayer(&fighter);
  EXPECT_EQ(fighter.GetMaxLife(), 1000.0f);
  fighter.SubLife(300.0f);
  EXPECT_EQ(fighter.GetLife(), 700.0f);
  fighter.SubLife(1000.0f);  // beyond what is left: the rest is removed
  EXPECT_EQ(fighter.GetLife(), 0.0f);
  EXPECT_EQ(fighter.lost, (std::vector<float>{300.0f, 700.0f}));
  fighter.AddLife(5000.0f);
  EXPECT_EQ(fighter.GetLife(), 1000.0f);
  fighter.SetMaxLife(1200.0f);
  fighter.SetLife(1100.0f, 0);
  EXPECT_EQ(fighter.GetLife(), 1100.0f);
  EXPECT_EQ(duel.GetSideSlot(1).GetLife(), 1100.0f);
  // A fighter without a side reaches no slot.
  sideless.SubLife(500.0f);
  EXPECT_EQ(duel.GetSideSlot(1).GetLife(), 1100.0f);
  EXPECT_EQ(sideless.GetLife(), 0.0f);
  duel.GetSideSlot(1).RemovePlayer(&fighter);
  kxGame::Get().owned.duelManager = nullptr;
}

TEST(Player, GroundPositionIsBelowAnAirborneFighterOnlyForKindZero) {
  struct Case {
    const char* name;
    int32_t ground, kind;
    float z;
  } const cases[] = {
      {"in the air, kind 0: the floor below", kxCharacterBase::kInAir, 0, 0.0f},
      {"in the air, kind 1: its position", kxCharacterBase::kInAir, 1, 200.0f},
      {"standing: its position", kxCharacterBase::kStanding, 0, 200.0f},
  };
  testsupport::StagePolygonBuilder stage;
  stage.Floor(0, 1000).Install();
  CharacterFixture fixture;
  for (const Case& c : cases) {
    kxPlayer fighter(fixture.Manager());
    fighter.SetPosition(zokxVector3(10.0f, 20.0f, 200.0f));
    fighter.SetGroundState(c.ground);
    zokxVector3 out;
    ASSERT_EQ(fighter.GetGroundPosition(&out, c.kind), &out) << c.name;
    EXPECT_NEAR(out.z, c.z, 1e-3f) << c.name;
    EXPECT_NEAR(out.x, 10.0f, 1e-3f) << c.name;
  }
}

TEST(Player, AnActionChangeResetsTheMovementOnlyForAnActionTheManagerHolds) {
  kxPlayer fighter;
  fighter.GetActionManager().SetOwner(&fighter);
  fighter.GetActionManager().BuildDefaultActions();
  fighter.GetMovement().forwardSpeed = 5.0f;
  fighter.OnActionChanged(500, 0, 0);
  EXPECT_EQ(fighter.GetForwardSpeed(), 5.0f);
  fighter.OnActionChanged(1, 0, 0);
  EXPECT_EQ(fighter.GetForwardSpeed(), 0.0f);
}

TEST(Player, AirborneNotBlownAndAutoTurnQueries) {
  testsupport::DuelFrame frame;
  kxPlayer& fighter = frame.Fighter(0);
  fighter.GetActionManager().SetOwner(&fighter);
  fighter.GetActionManager().BuildDefaultActions();
  EXPECT_FALSE(fighter.IsAirborneNotBlown());  // standing
  fighter.SetGroundState(kxCharacterBase::kInAir);
  EXPECT_TRUE(fighter.IsAirborneNotBlown());
  constexpr int32_t kBlown = 27;
  ASSERT_TRUE(fighter.GetActionManager().RequestActionNow(kBlown, 0));
  fighter.GetActionManager().ApplyRequest();
  ASSERT_EQ(fighter.GetActionManager().GetCurrentId(), kBlown);
  EXPECT_FALSE(fighter.IsAirborneNotBlown());

  fighter.SetAutoTurnEnabled(1);
  struct Case {
    const char* name;
    int32_t kind;
    bool on;
  } const cases[] = {{"no direction", 0, true}, {"kind 4", 4, false}, {"kind 6", 6, false}, {"kind 5", 5, true}};
  for (const Case& c : cases) {
    if (c.kind != 0) kxBattleDirectionManager::BeginDirection(1, c.kind);
    EXPECT_EQ(fighter.IsAutoTurnEnabledNow(), c.on) << c.name;
    kxBattleDirectionManager::Reset();
    PauseStageSe(0);
  }
}

// ---- Factory ----

enum class Made { kPlayer, kBase, kNothing };

TEST(CharacterFactory, EachIdMakesItsClass) {
  CharacterFixture fixture;
  struct Case {
    const char* name;
    std::vector<int32_t> ids;
    Made made;
  } cases[] = {
      {"plain fighters", {0, 21, 76, 78, 80, 83, 85, 86, 90, 91, 94, 95, 98, 104, 106, 108}, Made::kPlayer},
      {"bare character base", {73, 74, 89, 103, 110}, Made::kBase},
      {"outside the table", {111, -1, 1000}, Made::kNothing},
  };
  for (int32_t id = 44; id <= 72; ++id) cases[0].ids.push_back(id);
  for (const Case& c : cases) {
    for (int32_t id : c.ids) {
      kxCharacterBase* made = kxCharacterFactory::Create(id);
      switch (c.made) {
        case Made::kPlayer:
          ASSERT_NE(made, nullptr) << c.name << " " << id;
          EXPECT_EQ(made->GetTypeInfo(), &kxPlayer::s_typeInfo) << c.name << " " << id;
          break;
        case Made::kBase:
          ASSERT_NE(made, nullptr) << c.name << " " << id;
          EXPECT_EQ(made->GetTypeInfo(), &kxCharacterBase::s_typeInfo) << c.name << " " << id;
          EXPECT_EQ(IsKindOf<kxPlayer>(made), nullptr) << c.name << " " << id;
          break;
        case Made::kNothing: EXPECT_EQ(made, nullptr) << c.name << " " << id; break;
      }
      kxCharacterFactory::Destroy(made);
    }
  }
  EXPECT_NE(kxCharacterFactory::GetCreator(13), nullptr);
  EXPECT_EQ(kxCharacterFactory::GetCreator(13), kxCharacterFactory::GetCreator(14));
  EXPECT_EQ(kxCharacterFactory::GetCreator(111), nullptr);
}

TEST(CharacterFactory, TheFightersWithAHudMeterGetTheirClasses) {
  CharacterFixture fixture;
  const struct Case {
    int32_t id;
    const kxTypeInfo* type;
    bool standStyle;
  } cases[] = {
      {3, &kxPlayer_2_WEZ::s_typeInfo, false},   {8, &kxPlayer_5_JOQ::s_typeInfo, false},
      {30, &kxPlayer_4_ZUK::s_typeInfo, true},   {34, &kxPlayer_7_JOZ::s_typeInfo, true},
      {88, &kxPlayer_7_YEK::s_typeInfo, false},  {99, &kxPlayer_A_AAA::s_typeInfo, false},
      {102, &kxPlayer_P_PPP::s_typeInfo, false}, {109, &kxPlayer_T_TTT::s_typeInfo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    kxCharacterBase* made = kxCharacterFactory::Create(c.id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeInfo(), c.type);
    EXPECT_NE(IsKindOf<kxPlayer>(made), nullptr);
    EXPECT_EQ(IsKindOf<kxPlayer_StandStyle>(made) != nullptr, c.standStyle);
    kxCharacterFactory::Destroy(made);
  }
}

TEST(CharacterFactory, ANewCharacterIsFindableOnlyWhenItsEntryWasFree) {
  // A manager without an id registry gives every object the id 0: the
  // first character takes the entry, the second finds it taken.
  kxCharacterManager manager(nullptr);
  kxCharacterManager* previous = kxGame::Get().owned.characterManager;
  kxGame::Get().owned.characterManager = &manager;
  kxCharacterBase* first = kxCharacterFactory::Create(0);
  kxCharacterBase* second = kxCharacterFactory::Create(21);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(manager.Find(first->GetId()), first);
  EXPECT_NE(manager.Find(second->GetId()), second);
  // Destroying the unregistered one leaves the registered one in place.
  kxCharacterFactory::Destroy(second);
  EXPECT_EQ(manager.Find(0), first);
  kxCharacterFactory::Destroy(first);
  EXPECT_EQ(manager.Find(0), nullptr);
  kxGame::Get().owned.characterManager = previous;
}

TEST(CharacterFactory, TheDuelSetsUpOnlyFighters) {
  CharacterFixture fixture;
  struct Case {
    const char* name;
    int32_t id;
    bool fighter;
  } const cases[] = {
      {"plain fighter", 21, true}, {"bare character base", 73, false}, {"outside the table", 111, false}};
  for (const Case& c : cases) {
    kxDuelManager duel;
    duel.GetFighterFileSet(0).charaId = c.id;
    duel.CreateSide(0, 0);
    EXPECT_EQ(duel.GetPlayer(0) != nullptr, c.fighter) << c.name;
    if (c.fighter) {
      EXPECT_EQ(fixture.Manager().Find(duel.GetPlayer(0)->GetId()), duel.GetPlayer(0)) << c.name;
    }
    duel.Clear();
  }
}

}  // namespace
