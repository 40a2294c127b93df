// The second Morvanto stage's horse on its generated gimmick file: its
// set-up, the run's hits and its run sound while the gimmick may not act;
// the boot from the switch, the laps, route 2's notices, symbol and
// letterings, the hits' notice, slow motion and camera, the freezes of hit
// stop and time stop, the round's end and one seed replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmickhorse.h"
#include "cmn/kxgameutil.h"
#include "gimmickfixture.h"
#include "kxcmncameraoperator.h"
#include "letteringcatalogbuilder.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;
using Horse = kxStageGimmickHorse;

constexpr int32_t kMorvantoIndex = 1;

class HorseGimmickTest : public GimmickFixture {
 protected:
  explicit HorseGimmickTest(uint32_t frameRate = 30) : GimmickFixture(frameRate) {}
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_2_MORVANTO";
    row.damage = 35.0f;
    StartDuel(kMorvantoIndex, {row});
    LoadFile(Horse::kFile, testsupport::BuildStageContainer(testsupport::HorseSpecDesc()));
    horse_ = MakeGimmick<Horse>();
  }
  void TearDown() override {
    Remove(horse_);
    GimmickFixture::TearDown();
  }
  int32_t CallsWith(const std::string& prefix) {
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  Horse* horse_ = nullptr;
};

TEST_F(HorseGimmickTest, ItWaitsInIdlingWithItsSymbolAndSwitch) {
  EXPECT_TRUE(horse_->GetStates().IsState("Idling"));
  EXPECT_EQ(horse_->HasSwitch(), 1);
  // The symbol's seven capsules along the path.
  EXPECT_TRUE(horse_->GetDangerSymbol().Contains(zokxVector3(-537, 140, 0)));
  EXPECT_TRUE(horse_->GetDangerSymbol().Contains(zokxVector3(448, -532, 100)));
  EXPECT_FALSE(horse_->GetDangerSymbol().Contains(zokxVector3(448, 532, 0)));
  for (int i = 0; i < 60; ++i) horse_->Update();
  EXPECT_TRUE(horse_->GetStates().IsState("Idling"));
}

TEST_F(HorseGimmickTest, EachFighterIsHitOncePerRun) {
  for (int32_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    horse_->ChangeState(horse_->GetStates(), "Driving", 1);
    for (int i = 0; i < 8; ++i) {
      horse_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      horse_->GetStrike().Collect(ContactOf(1, zokxVector3(4, 5, 6)));
      horse_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      horse_->ApplyDamage();
      horse_->Update();
    }
    ASSERT_EQ(Hits(0), 1);
    ASSERT_EQ(Hits(1), 1);
    const kxDamageInfo& hit = *Fighter(1).GetDamage()->GetIncomingHit(0);
    EXPECT_EQ(hit.damage, 35.0f);
    EXPECT_EQ(hit.hitPosition.x, 4.0f);
    const zokxVector3 direction = horse_->GetHitDirection();
    EXPECT_EQ(hit.attackDirection.x, direction.x);
    EXPECT_EQ(hit.attackDirection.y, direction.y);
    EXPECT_NEAR(direction.Length(), 1.0f, 1e-4f);
    ClearHits();
    horse_->ChangeState(horse_->GetStates(), "Idling", 1);
  }
}

TEST_F(HorseGimmickTest, TheRunSoundStopsWhileItMayNotActAndResumes) {
  horse_->ChangeState(horse_->GetStates(), "Driving", 1);
  const std::string run = "PlayAt 0x3006";
  EXPECT_EQ(CallsWith(run), 1);
  EXPECT_GE(horse_->soundSlot, 0);
  // A direction that forbids the gimmick (a battle-end lock) runs.
  horse_->finished = 1;
  horse_->Update();
  EXPECT_EQ(horse_->soundSlot, -1);
  EXPECT_EQ(horse_->IsSoundPaused(), 1);
  EXPECT_EQ(CallsWith("StopSlot "), 1);
  horse_->Update();
  EXPECT_EQ(CallsWith(run), 1);
  horse_->finished = 0;
  horse_->Update();
  EXPECT_EQ(horse_->IsSoundPaused(), 0);
  EXPECT_EQ(CallsWith(run), 2);
  EXPECT_GE(horse_->soundSlot, 0);
}

// ---- the run

// A camera that stays where the test puts it.
class HorseStillCamera : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override {}
  void OnChangeEnd() override {}
  void OnLeave() override {}
};

// The horse with the game's lettering catalogue and, on request, a camera
// on screen 0.
class HorseRunTest : public HorseGimmickTest {
 protected:
  explicit HorseRunTest(uint32_t frameRate = 30) : HorseGimmickTest(frameRate) {}
  void SetUp() override {
    HorseGimmickTest::SetUp();
    for (const testsupport::GameDataFile& file : testsupport::BuildLetteringFiles())
      ASSERT_TRUE(harness_.Load().Write(file.path, file.bytes));
    previousUi_ = kxFramework::Get().uiManager;
    previousList_ = kxGame::Get().owned.uiObjectList;
    previousLetterings_ = kxGame::Get().owned.uiSoundEffect;
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.uiSoundEffect = &letterings_;
    kxFramework::Get().uiResources->RequestLoad(testsupport::kLetteringLayoutPath, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kLetteringLayoutPath), 2u);
    LoadFile(testsupport::kLetteringCataloguePath, testsupport::BuildLetteringFiles().front().bytes);
    letterings_.Load();
    ASSERT_TRUE(letterings_.IsLoaded());
  }
  void TearDown() override {
    letterings_.RemoveAllInstances();
    list_.Clear();
    kxGame::Get().owned.uiSoundEffect = previousLetterings_;
    kxGame::Get().owned.uiObjectList = previousList_;
    kxFramework::Get().uiManager = previousUi_;
    if (screens_.GetCameraTable(0) != nullptr) {
      screens_.GetCameraTable(0)->Delete(0);
      SetGameScreenManager(nullptr);
      screens_.Destroy();
    }
    Duel().GetTimerManager().Reset();
    testsupport::TgbinLoadSystem::WaitIdle();
    HorseGimmickTest::TearDown();
  }
  // Screen 0's camera at `eye` looking at `target`.
  void Look(const zokxVector3& eye, const zokxVector3& target) {
    if (screens_.GetCameraTable(0) == nullptr) {
      screens_.Create(1);
      SetGameScreenManager(&screens_);
      screens_.GetCameraTable(0)->Set(0, ZOKX_NEW HorseStillCamera());
    }
    screens_.GetCameraTable(0)->GetCurrent()->eye = eye;
    screens_.GetCameraTable(0)->GetCurrent()->target = target;
  }
  bool In(const char* state) const { return horse_->GetStates().IsState(state); }
  void Drive() { horse_->ChangeState(horse_->GetStates(), "Driving", 1); }
  // Updates until route `index` has shown its start frame.
  void RunToRoute(int32_t index) {
    for (int32_t n = 0; n < 3000 && horse_->GetRouteIndex() != index; ++n) horse_->Update();
    ASSERT_EQ(horse_->GetRouteIndex(), index);
  }
  int32_t VoicePlays(int32_t index) {
    return CallsWith("PlayBgm 2 " + std::to_string(kxStageGimmickSound::GetVoiceCue(index)) + " ");
  }
  // The first whole route frame of the last update's step.
  int32_t FirstFramePassed() const {
    const zokxAnm* player = horse_->GetRoute().GetPlayer();
    return (player->previousFrame + 99) / 100;
  }
  static kxDamageInfo HitGoing(const zokxVector3& direction) {
    kxDamageInfo hit;
    hit.hitPosition = zokxVector3(10.0f, 20.0f, 30.0f);
    hit.attackDirection = direction;
    return hit;
  }

  // Route 2: the notices' voices and sound at frames 0 and 35, the symbol
  // shown at 40 with the hit counts cleared and faded from 170, and the
  // letterings 36 to 43 three at a time every five frames from 90 to 165.
  void CheckRouteTwo() {
    Drive();
    RunToRoute(2);
    std::map<int32_t, std::vector<uint32_t>> spawned;  // route frame -> lettering ids
    std::map<int32_t, int32_t> voice7, voice8, notice0Sound;
    int32_t shownAt = -1, fadedAt = -1, hiddenAt = -1;
    int32_t countsAfterShow = -1;
    uint32_t before = letterings_.GetInstanceCount();
    while (horse_->GetRouteIndex() == 2) {
      const int32_t v7 = VoicePlays(7), v8 = VoicePlays(8), s43 = CallsWith("Play 0x104b");
      horse_->hitCounts[0] = 1;
      const int32_t danger = horse_->HasDanger();
      horse_->Update();
      if (horse_->GetRouteIndex() != 2) break;
      const int32_t f = FirstFramePassed();
      if (VoicePlays(7) != v7) voice7[f] = VoicePlays(7) - v7;
      if (VoicePlays(8) != v8) voice8[f] = VoicePlays(8) - v8;
      if (CallsWith("Play 0x104b") != s43) notice0Sound[f] = 1;
      if (danger == 0 && horse_->HasDanger() != 0) {
        shownAt = f;
        countsAfterShow = horse_->hitCounts[0];
      }
      if (fadedAt < 0 && horse_->GetDangerSymbol().fade.mode == kxStageGimmickFade::kFadeOut) fadedAt = f;
      if (danger != 0 && horse_->HasDanger() == 0) hiddenAt = f;
      for (uint32_t i = before; i < letterings_.GetInstanceCount(); ++i)
        spawned[f].push_back(letterings_.GetInstance(i)->GetEntry().id);
      before = letterings_.GetInstanceCount();
    }
    EXPECT_EQ(voice7, (std::map<int32_t, int32_t>{{0, 1}}));
    EXPECT_EQ(voice8, (std::map<int32_t, int32_t>{{35, 1}}));
    EXPECT_EQ(notice0Sound, (std::map<int32_t, int32_t>{{0, 1}}));
    EXPECT_EQ(shownAt, 40);
    EXPECT_EQ(countsAfterShow, 0) << "the crossing hits each side anew";
    EXPECT_EQ(fadedAt, 170);
    EXPECT_GE(hiddenAt, 199);
    std::map<int32_t, std::vector<uint32_t>> expected;
    for (int32_t f = 90; f <= 165; f += 5) {
      const uint32_t id = 36u + static_cast<uint32_t>((f - 90) / 5 % 8);
      expected[f] = {id, id, id};
    }
    EXPECT_EQ(spawned, expected);
  }

  kxUiManager ui_;
  kxUiObjectList list_;
  kxUiSoundEffectManager letterings_;
  kxUiManager* previousUi_ = nullptr;
  kxUiObjectList* previousList_ = nullptr;
  kxUiSoundEffectManager* previousLetterings_ = nullptr;
  kxCmnScreenManager screens_;
};

// A fighter near the switch sets the horse off: the stone breaks, the
// cut-in runs with the fighters hidden, and the run starts on route 0 with
// the fighters' control back.
TEST_F(HorseRunTest, AFighterAtTheSwitchStartsTheRunThroughTheCutIn) {
  Place(1, testsupport::kHorseSwitch[0], testsupport::kHorseSwitch[1]);
  Send("GimmickTrigger", 1);
  for (int32_t n = 0; n < 5 && !In("StartDemoWait"); ++n) horse_->Update();
  ASSERT_TRUE(In("StartDemoWait"));
  EXPECT_EQ(VoicePlays(6), 1);
  horse_->Update();
  EXPECT_EQ(horse_->GetStone().GetIndex(), 1) << "the stone broke";
  EXPECT_EQ(CallsWith("Play 0x103b"), 1);
  int32_t n = 0;
  for (; n < 300 && !In("StartDemo"); ++n) horse_->Update();
  EXPECT_GT(n, 10);
  ASSERT_TRUE(In("StartDemo"));
  EXPECT_EQ(horse_->GetHorse().GetIndex(), 1);
  for (n = 0; n < 300 && !In("Driving"); ++n) horse_->Update();
  ASSERT_TRUE(In("Driving"));
  EXPECT_EQ(horse_->GetRouteIndex(), 0);
  EXPECT_EQ(horse_->GetHorse().GetIndex(), 2);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 0);
  // Driving is for good: a later trigger finds the horse busy.
  EXPECT_EQ(horse_->IsIdle(0, 1), 0);
}

TEST_F(HorseRunTest, TheSwitchReachesJustUnder950AcrossTheFloor) {
  struct Case {
    const char* name;
    float dx, dy;
    int32_t pending;
  } cases[] = {{"949 along x", 949.0f, 0.0f, 1},
               {"950 along x", 950.0f, 0.0f, 0},
               {"949 along y", 0.0f, -949.0f, 1},
               {"950 along y", 0.0f, 950.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    horse_->triggered = 0;
    Place(0, testsupport::kHorseSwitch[0] + c.dx, testsupport::kHorseSwitch[1] + c.dy);
    Send("GimmickTrigger", 0);
    EXPECT_EQ(horse_->triggered, c.pending);
  }
}

TEST_F(HorseRunTest, TheLapsRunZeroTwoOneOneTwoOneOneTwo) {
  Drive();
  std::vector<int32_t> laps = {horse_->GetRouteIndex()};
  int32_t frame = horse_->GetRoute().GetFrame();
  for (int32_t n = 0; n < 4000 && laps.size() < 8; ++n) {
    horse_->Update();
    // A new lap starts its route from the start.
    if (horse_->GetRoute().GetFrame() < frame) laps.push_back(horse_->GetRouteIndex());
    frame = horse_->GetRoute().GetFrame();
  }
  EXPECT_EQ(laps, (std::vector<int32_t>{0, 2, 1, 1, 2, 1, 1, 2}));
  EXPECT_TRUE(In("Driving"));
}

TEST_F(HorseRunTest, RouteTwoAnnouncesTheCrossingFrameByFrame) { CheckRouteTwo(); }

class HorseRun60Test : public HorseRunTest {
 protected:
  HorseRun60Test() : HorseRunTest(60) {}
};

// At 60 updates a second each frame's cue still comes once, on its frame.
TEST_F(HorseRun60Test, RouteTwoAnnouncesTheCrossingFrameByFrame) { CheckRouteTwo(); }

// Hits: notice 3 and its three voices at most once in 60 time-rate units;
// each hit's slow motion two updates later; a hit going back at the camera
// starts the gimmick camera, which ends 30 updates after the slow motion.
TEST_F(HorseRunTest, HitsGiveOneNoticeInSixtyUnitsSlowMotionAndTheCamera) {
  Look(zokxVector3(0.0f, -1000.0f, 200.0f), zokxVector3(0.0f, 0.0f, 200.0f));
  Drive();
  for (int32_t n = 0; n < 5; ++n) horse_->Update();
  horse_->OnHitApplied(HitGoing(zokxVector3(1.0f, 0.0f, 0.0f)), &Fighter(1));
  EXPECT_EQ(VoicePlays(10), 1);
  EXPECT_EQ(VoicePlays(11), 1);
  EXPECT_EQ(VoicePlays(12), 1);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 0) << "a hit across the view";
  for (int32_t n = 0; n < 30; ++n) horse_->Update();
  horse_->OnHitApplied(HitGoing(zokxVector3(0.0f, 1.0f, 0.0f)), &Fighter(0));
  EXPECT_EQ(VoicePlays(10), 1) << "within 60 units";
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 0) << "a hit going away from the camera";
  // The second hit's camera hold (had it begun) is over before the third.
  for (int32_t n = 0; n < 40; ++n) horse_->Update();
  EXPECT_EQ(horse_->GetNoticeCooldown(), 0.0f);
  EXPECT_EQ(horse_->GetDirectionCountdown(), 0);
  Duel().GetTimerManager().Reset();
  horse_->OnHitApplied(HitGoing(zokxVector3(0.0f, -1.0f, 0.0f)), &Fighter(0));
  EXPECT_EQ(VoicePlays(10), 2);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 1) << "a hit back at the camera";
  int32_t n = 0;
  // (The direction's begin asks for the normal rate.)
  for (; n < 10 && Duel().GetTimerManager().slow.requestedRate != 0.04f; ++n) horse_->Update();
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Duel().GetTimerManager().slow.requestedFrames, 30);
  for (n = 0; n < 100 && kxStageGimmickManager::IsDirectionActive() != 0; ++n) horse_->Update();
  EXPECT_EQ(n, 30);
}

// A fighter's hit stop holds the horse and its route; without it they run.
TEST_F(HorseRunTest, AFightersHitStopFreezesHorseAndRoute) {
  Drive();
  for (int32_t n = 0; n < 10; ++n) horse_->Update();
  const int32_t route = horse_->GetRoute().GetFrame(), horse = horse_->GetHorse().GetFrame();
  Duel().GetTimerManager().stopB.countdown = 5;
  for (int32_t n = 0; n < 3; ++n) horse_->Update();
  EXPECT_EQ(horse_->GetRoute().GetFrame(), route);
  EXPECT_EQ(horse_->GetHorse().GetFrame(), horse);
  Duel().GetTimerManager().stopB.countdown = -1;
  horse_->Update();
  EXPECT_GT(horse_->GetRoute().GetFrame(), route);
  EXPECT_GT(horse_->GetHorse().GetFrame(), horse);
}

TEST_F(HorseRunTest, ATimeStopMovesTheHorseOutOfTheCrossing) {
  struct Case {
    int32_t frame, expected;
  } cases[] = {{100, 100}, {110, 110}, {134, 110}, {135, 160}, {159, 160}, {160, 160}};
  Drive();
  RunToRoute(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    horse_->GetRouteAnm().SetFrame(c.frame * 100);
    horse_->OnTimeStopBegin();
    EXPECT_EQ(horse_->GetRoute().GetFrame(), c.expected * 100);
    const zokxVector3 box = horse_->GetMountPosition();
    EXPECT_NEAR(horse_->GetHorse().matrix.GetTranslation().x, box.x, 1e-3f) << "the horse on the route";
  }
}

TEST_F(HorseRunTest, ARoundEndWhileRunningSendsTheHorseToRouteOne) {
  Drive();
  RunToRoute(2);
  for (int32_t n = 0; n < 60; ++n) horse_->Update();
  horse_->OnHitApplied(HitGoing(zokxVector3(1.0f, 0.0f, 0.0f)), &Fighter(0));
  ASSERT_GT(horse_->GetNoticeCooldown(), 0.0f);
  horse_->OnRoundEnd();
  EXPECT_TRUE(In("Driving"));
  EXPECT_EQ(horse_->GetRouteIndex(), 1);
  EXPECT_EQ(horse_->GetRoute().GetFrame(), 0);
  EXPECT_EQ(horse_->HasDanger(), 0);
  EXPECT_EQ(horse_->GetNoticeCooldown(), 0.0f);
  EXPECT_EQ(horse_->GetSlowCountdown(), 0);
  EXPECT_EQ(horse_->GetPendingCatchCount(), 0);
  for (int32_t n = 0; n < 3; ++n) horse_->Update();
  EXPECT_GT(horse_->GetRoute().GetFrame(), 0);
  // Route 1 runs twice more before route 2: the lap count started over.
  RunToRoute(2);
}

// One seed, one script (the run with a hit every 37 updates) replayed: the
// same routes, hits, letterings and their draws frame by frame.
TEST_F(HorseRunTest, TheSameSeedReplaysTheRunFrameByFrame) {
  auto run = [this](uint32_t seed) {
    zokxRandomSeed(seed);
    Remove(horse_);
    letterings_.RemoveAllInstances();
    horse_ = MakeGimmick<Horse>();
    Drive();
    std::vector<uint32_t> digests;
    for (int32_t n = 0; n < 700; ++n) {
      if (n % 37 == 0) horse_->OnHitApplied(HitGoing(zokxVector3(1.0f, 0.0f, 0.0f)), &Fighter(n % 2));
      if (n % 5 == 0) horse_->GetStrike().Collect(ContactOf(n % 2, zokxVector3(1.0f, 2.0f, 3.0f)));
      horse_->Update();
      uint32_t h = 2166136261u;
      for (uint32_t v :
           {static_cast<uint32_t>(horse_->GetRouteIndex()), static_cast<uint32_t>(horse_->GetRoute().GetFrame()),
            static_cast<uint32_t>(Hits(0)), static_cast<uint32_t>(Hits(1)),
            static_cast<uint32_t>(horse_->GetPendingCatchCount()), letterings_.GetInstanceCount()})
        h = (h ^ v) * 16777619u;
      for (uint32_t i = 0; i < letterings_.GetInstanceCount(); ++i)
        h = (h ^ static_cast<uint32_t>(letterings_.GetInstance(i)->GetRotation())) * 16777619u;
      digests.push_back(h);
    }
    digests.push_back(static_cast<uint32_t>(zokxRandom()));
    ClearHits();
    kxStageGimmickSound::ClearLists();
    return digests;
  };
  const std::vector<uint32_t> first = run(31u);
  const std::vector<uint32_t> second = run(31u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace
