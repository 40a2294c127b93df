// Guarded hits on the defender (guard stop, chip damage, guard power, the
// guard break and its staging) and the hit feedback: armour sound and
// lettering, the lettering's jitter from the fighter's own generator, and
// the mission report of a landed attack.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/player/damage/kxplayerdamage.h"
#include "cmn/kxgame.h"
#include "hitduel.h"
#include "kxframework.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"

namespace {

using namespace testsupport;

constexpr float kGuardPower = 100.0f;

class GuardTest : public ::testing::Test {
 protected:
  void SetUp() override { SetGuardPower(D(), kGuardPower); }
  static void SetGuardPower(HitFighter& f, float value) {
    f.SetGuardPowerMax(value);
    f.SetGuardPower(value);
  }
  HitDuel duel_;
  HitFighter& A() { return duel_.A(); }
  HitFighter& D() { return duel_.D(); }
};

TEST_F(GuardTest, ABreakingGuardBecomesAGuardBreakHit) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t bit;  // -1 none
    int32_t grabWord;
    int32_t action;  // requested; 0: the action is kept
  } const cases[] = {
      {"a plain attack", 1, -1, 1, 47},
      {"a throw that holds", 7, -1, 1, 18},
      {"a lock that holds", 17, -1, 1, 38},
      {"a throw whose grab fails", 7, -1, 0, 47},
      {"a great heart attack keeps the action", 1, 29, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    SetGuardPower(duel.D(), kGuardPower);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(c.kind), 30.0f, {}, 2);
    if (c.bit >= 0) hit.attributes.Set(c.bit);
    hit.guardDamage = 150.0f;
    hit.throwable = c.grabWord;
    duel.D().ApplyGuardResult(hit);
    EXPECT_EQ(hit.damageId, HitDuel::Row("DAMAGE_ID_GUARDBREAK"));
    EXPECT_EQ(hit.hitResult, 1);
    EXPECT_FLOAT_EQ(hit.damage, 0.0f);
    EXPECT_EQ(duel.D().LastRequest(), c.action);
    EXPECT_EQ(duel.D().GetDamage()->GetComboCounter(kComboGuardBreaks), 1);
    // The staged breaks freeze for "GrdBreakStopFrm" (20) and refill the
    // guard power; the plain break leaves that to its reaction.
    const bool staged = c.action != 47;
    EXPECT_EQ(!duel.D().freezesA.empty() && duel.D().freezesA.back() == 20, staged);
    EXPECT_EQ(duel.D().GetGuardPower() == kGuardPower, staged);
  }
}

TEST_F(GuardTest, AHoldingGuardStartsTheGuardHitWithItsGauge) {
  const float gauge = D().GetGauge();
  kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(1), 30.0f, {}, 6);
  hit.guardDamage = 40.0f;
  D().ApplyGuardResult(hit);
  // The guard-hit action takes the guard damage; the guard only tests it.
  EXPECT_FLOAT_EQ(D().GetGuardPower(), kGuardPower);
  EXPECT_FLOAT_EQ(D().GetGauge(), gauge + 30.0f);
  EXPECT_EQ(D().LastRequest(), 134);
  EXPECT_EQ(hit.damageId, HitDuel::KindRow(1));
  D().SetGroundState(kxCharacterBase::kInAir);
  D().ApplyGuardResult(hit);
  EXPECT_EQ(D().LastRequest(), 135);
}

TEST_F(GuardTest, AZeroGuardStopFallsBackByStrengthLowFirst) {
  D().Tuning().grdHitStop[0] = 3.0f;
  D().Tuning().grdHitStop[1] = 5.0f;
  D().Tuning().grdHitStop[2] = 7.0f;
  struct Case {
    const char* what;
    int32_t stopFrames;
    int32_t guardStop;
    std::vector<int32_t> bits;
    std::vector<int32_t> freezes;
  } const cases[] = {
      {"its own guard stop", 10, 4, {6}, {4}}, {"low", 10, 0, {6, 7, 8}, {3}},
      {"middle", 10, 0, {7, 8}, {5}},          {"high", 10, 0, {8}, {7}},
      {"no strength", 10, 0, {}, {}},          {"no stop frames", 0, 4, {6}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D().freezesA.clear();
    kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(1), 0.0f, {}, 6);
    for (int32_t b : c.bits) hit.attributes.Set(b);
    hit.hitStopFrames = c.stopFrames;
    hit.guardStopFrames = c.guardStop;
    D().ApplyGuardKeepAction(hit);
    // A stop of 0 frames requests nothing.
    std::vector<int32_t> requested;
    for (int32_t f : D().freezesA)
      if (f > 0) requested.push_back(f);
    EXPECT_EQ(requested, c.freezes);
  }
}

TEST_F(GuardTest, ChipDamageNeverKnocksOutAndTheImmuneWordStopsChipAndGuardLoss) {
  struct Case {
    const char* what;
    float life;
    float guardDamage;
    int32_t immune;
    float lifeAfter;
    float guardAfter;
  } const cases[] = {
      {"chip", 500.0f, 10.0f, 0, 470.0f, kGuardPower},
      {"chip on the last life", 5.0f, 10.0f, 0, 1.0f, kGuardPower},
      {"chip and a broken guard", 500.0f, 150.0f, 0, 470.0f, 0.0f},
      {"immune", 500.0f, 150.0f, 1, 500.0f, kGuardPower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    SetGuardPower(duel.D(), kGuardPower);
    duel.D().SetLife(c.life, 1);
    duel.D().SetGuardDamageImmune(c.immune);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(1), 30.0f, {15}, 6);
    hit.guardDamage = c.guardDamage;
    duel.D().ApplyGuardResult(hit);
    EXPECT_FLOAT_EQ(duel.D().GetLife(), c.lifeAfter);
    EXPECT_FALSE(duel.D().IsDead());
    EXPECT_FLOAT_EQ(duel.D().GetGuardPower(), c.guardAfter);
  }
}

// The letterings of the hit feedback over a generated lettering layout.
class LetteringTest : public GuardTest {
 protected:
  static constexpr const char* kFile = "data/ui/duel/gion/gion.tgbin";
  void SetUp() override {
    GuardTest::SetUp();
    UiFileBuilder b(kFile);
    const UiFileBuilder::Box box{{-50, -20, 0}, {50, 20, 0}, 0xF0F0F0FFu};
    const uint32_t clump = b.AddClump("gion_test", {{"root"}}, &box, 0);
    b.AddAnm("gion_test", {clump}, 12000, false);
    ASSERT_TRUE(sys_.Write(kFile, b.Write()));
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.uiSoundEffect = &letterings_;
    kxFramework::Get().uiResources->RequestLoad(kFile, nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kFile), 2u);
  }
  void TearDown() override {
    letterings_.RemoveAllInstances();
    list_.Clear();
    kxGame::Get().owned.uiSoundEffect = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    TgbinLoadSystem::WaitIdle();
  }
  // The catalogue: the armour lettering (id 22) and "GION_HIT" (id 23),
  // one of them with a layout, the other without one (it cannot show).
  void SetCatalogue(bool armourDrawable) {
    letterings_.Release();
    std::vector<LetteringRowSpec> rows(2);
    rows[0].name = "GION_ARMOUR";
    rows[1].name = "GION_HIT";
    for (LetteringRowSpec& r : rows) r.node = "gion_test";
    (armourDrawable ? rows[0] : rows[1]).file = kFile;
    const std::vector<uint8_t> payload = BuildLetteringPayload(rows, 22);
    letterings_.ReadCatalogue(payload.data(), payload.size());
  }
  kxDamageSpec LetteredSpec() const {
    kxDamageSpec spec;
    spec.damageId = HitDuel::KindRow(1);
    spec.damageLookId = HitDuel::kSoundLook;
    std::snprintf(spec.effectName, sizeof spec.effectName, "GION_HIT");
    return spec;
  }

  TgbinLoadSystem sys_;
  kxUiManager ui_;
  kxUiObjectList list_;
  kxUiSoundEffectManager letterings_;
};

TEST_F(LetteringTest, ArmourShowsLettering22AndSound4129) {
  struct Case {
    const char* what;
    bool armour;
    bool armourDrawable;  // which of the two letterings can show
    uint32_t shown;
    std::vector<int32_t> sounds;
  } const cases[] = {
      {"armour: lettering 22", true, true, 1, {4129}},
      {"armour never shows the named one", true, false, 0, {4129}},
      {"no armour: the named lettering and the look's sound", false, false, 1, {1007}},
      {"no armour never shows 22", false, true, 0, {1007}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    letterings_.RemoveAllInstances();
    SetCatalogue(c.armourDrawable);
    duel_.Sound().positional.clear();
    D().SetSuperArmor(c.armour ? 1 : 0);
    const kxDamageSpec spec = LetteredSpec();
    D().ShowHitEffect(&spec, zokxVector3(0, 0, 100), nullptr, kxFlagSet128{});
    EXPECT_EQ(letterings_.GetInstanceCount(), c.shown);
    EXPECT_EQ(duel_.Sound().positional, c.sounds);
  }
}

TEST_F(LetteringTest, TheJitterComesFromTheFightersOwnGenerator) {
  SetCatalogue(false);
  const kxDamageSpec spec = LetteredSpec();
  // Three draws per lettering, whatever the lettering manager does.
  for (bool manager : {true, false}) {
    SCOPED_TRACE(manager ? "with the lettering manager" : "without it");
    kxGame::Get().owned.uiSoundEffect = manager ? &letterings_ : nullptr;
    const uint64_t start = D().GetRandomState();
    D().ShowHitEffect(&spec, zokxVector3(0, 0, 100), nullptr, kxFlagSet128{});
    A().SetRandomState(start);
    for (int32_t i = 0; i < 3; ++i) {
      const float jitter = A().RandSigned(50.0f);
      EXPECT_GE(jitter, -50.0f);
      EXPECT_LT(jitter, 50.0f);
    }
    EXPECT_EQ(D().GetRandomState(), A().GetRandomState());
  }
  kxGame::Get().owned.uiSoundEffect = &letterings_;
}

TEST_F(GuardTest, ASkillReportsTheJudgesMatchingWait) {
  kxDuelJudge& judge = duel_.Duel().GetJudge();
  kxDuelJudge::ScmWait wait;
  wait.id = 1;
  wait.name = "SCM_SKILL_GOAL";
  wait.aliases = "ORA_SHOT,ORA_BEAM";
  judge.AddGoal(wait);
  struct Case {
    const char* what;
    int32_t source;
    const char* name;
    const char* reported;
  } const cases[] = {
      {"a skill named in the wait's list", 4, "ORA_BEAM", "SCM_SKILL_GOAL"},
      {"a skill of no wait", 4, "OTHER", "OTHER"},
      {"a fighter attack keeps its name", 0, "ORA_BEAM", "ORA_BEAM"},
  };
  duel_.Duel().GetDuelParam().SetMode(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    duel_.Missions().Watch({"SCM_SKILL_GOAL", "OTHER", "ORA_BEAM"});
    kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(1), 1.0f);
    hit.sourceKind = c.source;
    hit.SetSourceName(c.name);
    D().ReportHitToMissions(hit);
    const std::vector<std::string> counted = duel_.Missions().Counted();
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0], c.reported);
  }
}

}  // namespace
