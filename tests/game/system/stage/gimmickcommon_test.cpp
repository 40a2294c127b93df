// The shared danger gimmick on a generated gimmick file (the Tavelora
// stage's: five spots in a row, a switch, a strike animation of 30 ticks):
// the free spots and the fighters' choice, the parts' draw, the warning
// sequence, the hit windows and the hit scan, the cycle's repeat, and the
// same draws from the same seed of the duel's generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "battle/stage/gimmick/kxstagegimmickcommon.h"
#include "battle/stage/gimmick/kxstagegimmickfallobject.h"
#include "battle/stage/gimmick/kxstagegimmicktelvadun.h"
#include "gimmickfixture.h"
#include "hudbattlescene.h"
#include "kxscenemanager.h"
#include "math/kxboundingvolume.h"
#include "ui/kxuianm.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;

constexpr const char* kDangerSpotNames[5] = {"gim_danger00", "gim_danger01", "gim_danger02", "gim_danger03",
                                             "gim_danger04"};
constexpr const char* kDangerPartAnm = "sd05b_gim_flying_reel00";

// A danger gimmick of `parts` parts over the file's five spots; its
// warnings are `warnings` test-held objects (each ends at once), and every
// hit is recorded.
class TestDanger : public kxStageGimmickCommon {
 public:
  explicit TestDanger(kxGameObjectContainerInterface& container) : kxStageGimmickCommon(container) {}

  const char* GetSpecFileName() const override { return kxStageGimmickTelvaDun::kFile; }
  const char* GetAreaModelName() const override { return "sd05b_gimmick_area00"; }
  const char* GetAreaNodeName() const override { return "gim_switch"; }
  const char* GetPartDangerModelName() const override { return "sd05b_gimmick_danger00"; }
  const char* GetPartAnmName(int32_t) const override { return kDangerPartAnm; }
  const char* GetSpotNodeName(int32_t index) const override {
    return index >= 0 && index < 5 ? kDangerSpotNames[index] : nullptr;
  }
  int32_t GetPartCount() const override { return parts; }
  int32_t GetSpotCount() const override { return 5; }
  float GetAreaRadius() const override { return 300.0f; }
  int32_t GetPartHitOnTick(int32_t) const override { return 10; }
  int32_t GetPartHitOffTick(int32_t) const override { return 20; }
  kxUiObject* CreateWarning(int32_t index) override {
    asked.push_back(index);
    return index >= 0 && index < static_cast<int32_t>(warnings.size()) ? warnings[index].get() : nullptr;
  }
  void OnPartHit(Part&, kxPlayer* fighter, const kxCollisionContact&, int32_t index) override {
    hits.push_back({index, fighter->GetSide()});
  }

  static int32_t parts;
  std::vector<std::unique_ptr<kxUiAnm>> warnings;
  std::vector<int32_t> asked;
  std::vector<std::pair<int32_t, int32_t>> hits;
};
int32_t TestDanger::parts = 1;

class DangerCommonTest : public GimmickFixture {
 protected:
  void SetUp() override {
    StartDuel(kTaveloraIndex, {testsupport::GimmickDamageRowDesc{}});
    LoadFile(kxStageGimmickTelvaDun::kFile, testsupport::BuildStageContainer(testsupport::TelvaDunSpecDesc()));
  }
  void TearDown() override {
    if (gimmick_ != nullptr) Remove(gimmick_);
    TestDanger::parts = 1;
    GimmickFixture::TearDown();
  }
  TestDanger* Make(int32_t parts, int32_t warnings = 1) {
    if (gimmick_ != nullptr) Remove(gimmick_);
    TestDanger::parts = parts;
    gimmick_ = MakeGimmick<TestDanger>();
    for (int32_t i = 0; i < warnings; ++i) gimmick_->warnings.push_back(std::make_unique<kxUiAnm>(0));
    return gimmick_;
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      gimmick_->Update();
    }
    return -1;
  }
  int32_t RunUntilState(const char* state) {
    return RunUntil([&] { return In(state); });
  }
  // The side that chooses its spot first at the current frame count, both
  // fighters at full life.
  int32_t FirstChooser() {
    const float c = static_cast<float>(Duel().GetFrameCount() % 10) * 0.1f;
    const float l0 = Fighter(0).GetLifeRatio(), l1 = Fighter(1).GetLifeRatio();
    return c + l0 >= l1 + (1.0f - c) ? 0 : 1;
  }
  // A contact of the side's damage shape delivered to the part's collision.
  void Touch(int32_t part, int32_t side) {
    kxCollisionContact c = ContactOf(side, gimmick_->GetPart(part)->position);
    gimmick_->GetPart(part)->collision->DeliverContact(&c);
  }

  TestDanger* gimmick_ = nullptr;
};

TEST_F(DangerCommonTest, SpotsReadFromTheFileAndTheFreeListRunsFromTheHighestSpotDown) {
  TestDanger* g = Make(0);
  ASSERT_EQ(g->GetSpots().size(), 5u);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(g->GetSpots()[i].x, -400.0f + 200.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(g->GetSpots()[i].y, 300.0f);
  }
  EXPECT_TRUE(In("Sleep"));
  // Both fighters out of every spot's reach: nothing leaves the list.
  Place(0, 20000.0f, 20000.0f);
  Place(1, -20000.0f, 20000.0f);
  g->Boot();
  EXPECT_TRUE(In("DangerRequest"));
  EXPECT_EQ(g->GetFreeSpots(), (std::vector<int32_t>{4, 3, 2, 1, 0}));
}

TEST_F(DangerCommonTest, TheFightersTakeTheirNearestSpotsAndThePartsTheRest) {
  struct Case {
    const char* name;
    int32_t parts;
    float x0, x1;  // the fighters' x on the row of spots
    int32_t nearest0, nearest1;
  } cases[] = {
      {"one part: the fighters' spots still leave the list", 1, -400.0f, 400.0f, 0, 4},
      {"two parts on the fighters' spots", 2, -180.0f, 220.0f, 1, 3},
      {"both fighters nearest spot 0", 2, -390.0f, -405.0f, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxRandomSeed(99u);
    const uint32_t a = static_cast<uint32_t>(zokxRandom());
    const uint32_t r = static_cast<uint32_t>(zokxRandom());
    TestDanger* g = Make(c.parts);
    Place(0, c.x0, 300.0f);
    Place(1, c.x1, 300.0f);
    const int32_t first = FirstChooser();
    zokxRandomSeed(99u);
    g->Boot();
    int32_t chosen[2] = {c.nearest0, c.nearest1};
    if (c.nearest0 < 0) {
      // The first chooser takes spot 0, the second the next nearest, 1.
      chosen[first] = 0;
      chosen[1 - first] = 1;
    }
    if (c.parts == 1) {
      // Spots 3, 2, 1 remain; the part moves (draw mod 5) + 1 along them.
      const std::vector<int32_t> rest = {3, 2, 1};
      const int32_t expected = rest[(a % 5u + 1u) % 3u];
      EXPECT_EQ(g->GetPart(0)->spot, expected);
      std::vector<int32_t> left = rest;
      left.erase(std::find(left.begin(), left.end(), expected));
      EXPECT_EQ(g->GetFreeSpots(), left);
    } else {
      const int32_t pa = static_cast<int32_t>(a % 2u);
      const int32_t pb = static_cast<int32_t>((a % 2u + r % 1u + 1u) % 2u);
      EXPECT_EQ(g->GetPart(pa)->spot, chosen[0]);
      EXPECT_EQ(g->GetPart(pb)->spot, chosen[1]);
      std::vector<int32_t> left;
      for (int32_t s = 4; s >= 0; --s)
        if (s != chosen[0] && s != chosen[1]) left.push_back(s);
      EXPECT_EQ(g->GetFreeSpots(), left);
    }
    for (int32_t p = 0; p < c.parts; ++p) {
      const kxStageGimmickCommon::Part* part = g->GetPart(p);
      EXPECT_EQ(part->active, 1);
      EXPECT_FLOAT_EQ(part->position.x, g->GetSpots()[part->spot].x);
      EXPECT_FLOAT_EQ(part->position.y, 300.0f);
      EXPECT_FLOAT_EQ(part->danger.anm.position.x, part->position.x);
    }
  }
}

TEST_F(DangerCommonTest, TheWarningsRunInTurnAndWithoutTheFirstTheGimmickKeepsWaiting) {
  {
    SCOPED_TRACE("no warning for index 0");
    TestDanger* g = Make(1, 0);
    g->Boot();
    for (int32_t i = 0; i < 400; ++i) g->Update();
    EXPECT_TRUE(In("DangerRequest"));
    EXPECT_EQ(g->GetWarningIndex(), 0);
    EXPECT_EQ(g->asked.size(), 400u);
    EXPECT_EQ(std::set<int32_t>(g->asked.begin(), g->asked.end()), std::set<int32_t>{0});
  }
  {
    SCOPED_TRACE("three warnings");
    TestDanger* g = Make(1, 3);
    g->Boot();
    const int32_t n = RunUntilState("DangerExecute");
    ASSERT_GT(n, 100);
    ASSERT_GE(g->asked.size(), 5u);
    // Each warning once, then the end of the sequence: from there only -1.
    EXPECT_EQ(std::vector<int32_t>(g->asked.begin(), g->asked.begin() + 4), (std::vector<int32_t>{0, 1, 2, 3}));
    for (size_t i = 4; i < g->asked.size(); ++i) ASSERT_EQ(g->asked[i], -1) << i;
    EXPECT_EQ(g->GetWarningIndex(), -1);
  }
}

TEST_F(DangerCommonTest, APartHitsOnlyInsideItsWindowAndEachFighterOncePerFrame) {
  TestDanger* g = Make(2);
  Place(0, -400.0f, 300.0f);
  Place(1, 400.0f, 300.0f);
  g->Boot();
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  Component* box = g->GetPartComponent(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(g->GetPartComponent(2), nullptr);
  // The box stands half its height above the spot.
  const kxStageGimmickCommon::Part* part = g->GetPart(0);
  auto* obb = IsKindOf<BVObb>(box);
  ASSERT_NE(obb, nullptr);
  EXPECT_FLOAT_EQ(obb->GetCenter().z, part->position.z + 500.0f);
  EXPECT_FLOAT_EQ(obb->GetCenter().x, part->position.x);
  std::vector<int32_t> liveTicks;
  for (int32_t frame = 0; frame < 40 && In("DangerExecute"); ++frame) {
    if (g->GetPart(0)->live != 0) liveTicks.push_back(frame);
    g->Update();
  }
  ASSERT_FALSE(liveTicks.empty());
  EXPECT_GE(liveTicks.front(), 9);
  EXPECT_LE(liveTicks.back(), 21);
  EXPECT_NEAR(static_cast<double>(liveTicks.size()), 10.0, 1.0);
  EXPECT_TRUE(In("Wait"));
  EXPECT_EQ(g->GetPart(0)->live, 0);

  // The next cycle: three contacts of fighter 0 and one of fighter 1 on
  // part 1 in one frame give one hit each.
  g->hits.clear();
  Place(0, -400.0f, 300.0f);
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  ASSERT_GE(RunUntil([&] { return g->GetPart(1)->live != 0; }), 0);
  for (int32_t i = 0; i < 3; ++i) Touch(1, 0);
  Touch(1, 1);
  g->Update();
  EXPECT_EQ(g->hits, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {1, 1}}));
  // The contacts are cleared with the frame.
  g->Update();
  EXPECT_EQ(g->hits.size(), 2u);
}

TEST_F(DangerCommonTest, TheCycleRepeatsAfterTheWaitAndTheRoundsEndPutsItToSleep) {
  TestDanger* g = Make(1);
  g->Boot();
  ASSERT_GE(RunUntilState("Wait"), 0);
  // More than 450 ticks of the wait, then the next request.
  const int32_t waited = RunUntilState("DangerRequest");
  EXPECT_GE(waited, 451);
  EXPECT_LE(waited, 453);
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  g->OnRoundEnd();
  g->Update();
  EXPECT_TRUE(In("Sleep"));
  EXPECT_EQ(g->GetPart(0)->active, 0);
  EXPECT_EQ(g->GetPart(0)->live, 0);
  EXPECT_EQ(g->IsIdle(0, 0), 1);
}

TEST_F(DangerCommonTest, TheSwitchAreaSetsTheGimmickOff) {
  TestDanger* g = Make(1);
  ASSERT_EQ(g->HasArea(), 1);
  const zokxVector3 s = kxStageGimmick::ReadSpecNode(kxStageGimmickTelvaDun::kFile, "gim_switch");
  Place(1, s.x + 290.0f, s.y);
  EXPECT_EQ(g->IsInTriggerRange(&Fighter(1)), 1);
  Place(1, s.x + 310.0f, s.y);
  EXPECT_EQ(g->IsInTriggerRange(&Fighter(1)), 0);
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  ASSERT_GE(RunUntilState("DangerRequest"), 0);
  EXPECT_EQ(g->HasDanger(), 0);
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  EXPECT_EQ(g->HasDanger(), 1);
}

// Two runs of one script after the same seed: the same states, spots and
// hits frame by frame; another seed other spots.
struct DangerRun {
  std::vector<uint32_t> frames;
  std::vector<int32_t> spots;
  size_t hits = 0;
};

TEST_F(DangerCommonTest, TheSameSeedGivesTheSameSpotsStatesAndHits) {
  auto run = [&](uint32_t seed) {
    zokxRandomSeed(seed);
    TestDanger* g = Make(3);
    // Out of every spot's reach: each part's spot is drawn.
    Place(0, 20000.0f, 0.0f);
    Place(1, -20000.0f, 0.0f);
    DangerRun out;
    bool executing = false;
    for (int32_t frame = 0; frame < 4000; ++frame) {
      if (In("Sleep") && g->triggered == 0) Send("GimmickTriggerDbg", 0);
      if (In("DangerExecute") && g->GetPart(frame % 3)->live != 0) Touch(frame % 3, frame % 2);
      g->Update();
      const bool now = In("DangerExecute");
      if (now && !executing)
        for (int32_t p = 0; p < 3; ++p) out.spots.push_back(g->GetPart(p)->spot);
      executing = now;
      uint32_t h = 2166136261u;
      for (uint32_t v :
           {static_cast<uint32_t>(g->GetStates().GetFrameCount()), static_cast<uint32_t>(g->GetWarningIndex()),
            static_cast<uint32_t>(g->hits.size()), static_cast<uint32_t>(g->GetPart(0)->spot),
            static_cast<uint32_t>(g->GetPart(1)->spot), static_cast<uint32_t>(g->GetPart(2)->spot)})
        h = (h ^ v) * 16777619u;
      out.frames.push_back(h);
    }
    out.hits = g->hits.size();
    return out;
  };
  const DangerRun first = run(4242u);
  const DangerRun second = run(4242u);
  ASSERT_GE(first.spots.size(), 9u);
  EXPECT_GT(first.hits, 0u);
  EXPECT_EQ(first.spots, second.spots);
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_NE(run(777u).spots, first.spots);
}

// ---- the sd06a stage's falling objects

constexpr int32_t kVuxIndex = 9;
constexpr int32_t kVuxBannerRow = 9;

// The falling objects with warnings that end at once in place of the HUD's
// banners.
class FallWithWarnings : public kxStageGimmickFallObject {
 public:
  explicit FallWithWarnings(kxGameObjectContainerInterface& container) : kxStageGimmickFallObject(container) {
    for (auto& w : warnings) w = std::make_unique<kxUiAnm>(0);
  }
  kxUiObject* CreateWarning(int32_t index) override {
    return index >= 0 && index < kWarningTotal ? warnings[index].get() : nullptr;
  }
  std::unique_ptr<kxUiAnm> warnings[kWarningTotal];
};

class FallObjectTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_6_VUX";
    row.damage = 20.0f;
    StartDuel(kVuxIndex, {row});
    LoadFile(kxStageGimmickFallObject::kFile, testsupport::BuildStageContainer(testsupport::FallObjectSpecDesc()));
  }
  void TearDown() override {
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  int32_t RunUntilState(const char* state, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      gimmick_->Update();
    }
    return -1;
  }

  kxStageGimmickFallObject* gimmick_ = nullptr;
};

TEST_F(FallObjectTest, AWarningComesOnlyWithItsBannerAndOnlyForTheThreeWarnings) {
  gimmick_ = MakeGimmick<kxStageGimmickFallObject>();
  EXPECT_EQ(gimmick_->GetSpots().size(), 7u);
  EXPECT_EQ(gimmick_->GetPartTotal(), 3);
  // No HUD here: no banner, so no warning and nothing heard, for any index.
  for (int32_t index : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(gimmick_->CreateWarning(index), nullptr);
    EXPECT_EQ(kxStageGimmickSound::GetSeEntryCount(), 0);
    EXPECT_EQ(kxStageGimmickSound::GetVoiceEntryCount(), 0);
  }
}

TEST_F(FallObjectTest, TheObjectsHitOnlyWhileTheyLandThenDropAgainAndStopWithTheBattle) {
  auto* g = MakeGimmick<FallWithWarnings>();
  gimmick_ = g;
  g->Boot();
  EXPECT_TRUE(In("FirstDemoWait"));
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  EXPECT_EQ(g->firstDemoPending, 0);
  // Fighter 0 stands under part 0 the whole drop: the collision pass
  // reports it only while the box is live.
  std::vector<float> liveTicks;
  for (int32_t frame = 0; frame < 60 && In("DangerExecute"); ++frame) {
    kxStageGimmickCommon::Part* part = g->GetPart(0);
    if (part->live != 0) {
      liveTicks.push_back(part->anm.GetTick());
      kxCollisionContact c = ContactOf(0, part->position);
      part->collision->DeliverContact(&c);
    }
    g->Update();
  }
  ASSERT_FALSE(liveTicks.empty());
  EXPECT_GE(liveTicks.front(), 30.0f);
  EXPECT_LE(liveTicks.back(), 34.0f);
  EXPECT_EQ(Hits(0), 1) << "one hit per drop";
  EXPECT_EQ(Hits(1), 0);
  EXPECT_TRUE(In("Wait"));

  // After the wait the objects drop again; the battle's end in the drop
  // puts the gimmick in "Wait" at once with its parts stopped.
  ASSERT_GE(RunUntilState("DangerRequest"), 451);
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  g->finished = 1;
  g->Update();
  EXPECT_TRUE(In("Wait"));
  for (int32_t p = 0; p < 3; ++p) {
    EXPECT_EQ(g->GetPart(p)->anm.drawEnabled, 0);
    EXPECT_EQ(g->GetPart(p)->live, 0);
  }
  g->finished = 0;
}

TEST_F(FallObjectTest, WithTheHudsBannersTheWarningsRunAndTheirSoundPlaysOncePerSequence) {
  // The battle's HUD with the sd06a stage's banner display.
  const testsupport::GameDataFile banners = testsupport::BuildGimmickBannerFile(kVuxBannerRow);
  LoadFile(banners.path.c_str(), banners.bytes);
  testsupport::HudBattleScene* battle = testsupport::PushHudBattleScene();
  ASSERT_NE(battle, nullptr);
  battle->CreateUiManager();
  ASSERT_NE(kxUiBattleManager::GetStageGimmickDisplay(), nullptr);
  gimmick_ = MakeGimmick<kxStageGimmickFallObject>();
  char warningSound[32];
  std::snprintf(warningSound, sizeof warningSound, "Play 0x%x ", kxStageGimmickSound::GetSeId(43));
  auto plays = [&] {
    int32_t n = 0;
    for (const std::string& call : sound_.calls)
      if (call.rfind(warningSound, 0) == 0) ++n;
    return n;
  };
  gimmick_->Boot();
  for (int32_t cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    std::vector<int32_t> indexes;
    for (int32_t n = 0; n < 3000 && !In("DangerExecute"); ++n) {
      if (In("DangerRequest") && (indexes.empty() || indexes.back() != gimmick_->GetWarningIndex()))
        indexes.push_back(gimmick_->GetWarningIndex());
      battle->uiManager->Ctrl();
      gimmick_->Update();
    }
    ASSERT_TRUE(In("DangerExecute"));
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, -1}));
    EXPECT_EQ(plays(), cycle) << "one warning sound per sequence";
    ASSERT_GE(RunUntilState("Wait"), 0);
    ASSERT_GE(RunUntilState("DangerRequest"), 0);
  }
  Remove(gimmick_);
  gimmick_ = nullptr;
  kxFramework::Get().sceneManager->ScenePopAll();
  kxFramework::Get().sceneManager->Update();
}

TEST_F(FallObjectTest, TheSameSeedGivesTheSameDropsAndAnotherSeedOtherSpots) {
  // The fighters stand still on spots 1 and 5; the third object's spot is
  // drawn, and so is which object falls on which fighter.
  Place(0, -400.0f, 200.0f);
  Place(1, 400.0f, 200.0f);
  auto run = [&](uint32_t seed) {
    zokxRandomSeed(seed);
    if (gimmick_ != nullptr) Remove(gimmick_);
    gimmick_ = MakeGimmick<FallWithWarnings>();
    std::vector<int32_t> spots;
    std::vector<uint32_t> frames;
    bool executing = false;
    for (int32_t frame = 0; frame < 4000; ++frame) {
      if (In("Sleep") && gimmick_->triggered == 0) Send("GimmickTriggerDbg", 0);
      gimmick_->Update();
      const bool now = In("DangerExecute");
      if (now && !executing)
        for (int32_t p = 0; p < 3; ++p) spots.push_back(gimmick_->GetPart(p)->spot);
      executing = now;
      uint32_t h = 2166136261u;
      for (uint32_t v :
           {static_cast<uint32_t>(gimmick_->GetStates().GetFrameCount()),
            static_cast<uint32_t>(gimmick_->GetPart(0)->spot), static_cast<uint32_t>(gimmick_->GetPart(1)->spot),
            static_cast<uint32_t>(gimmick_->GetPart(2)->spot)})
        h = (h ^ v) * 16777619u;
      frames.push_back(h);
    }
    return std::make_pair(spots, frames);
  };
  const auto first = run(4242u);
  const auto second = run(4242u);
  ASSERT_GE(first.first.size(), 9u) << "three drops or more";
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  for (size_t i = 0; i < first.first.size(); i += 3) {
    const std::set<int32_t> drop(first.first.begin() + static_cast<std::ptrdiff_t>(i),
                                 first.first.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    EXPECT_EQ(drop.size(), 3u);
    EXPECT_EQ(drop.count(1), 1u);
    EXPECT_EQ(drop.count(5), 1u);
  }
  EXPECT_NE(run(777u).first, first.first);
}

}  // namespace
