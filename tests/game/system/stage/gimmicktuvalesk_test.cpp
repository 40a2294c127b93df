// The second Yekcastle stage's Tuvalesk on his generated gimmick file: the
// point each visit takes, the switch's range, the countdown before his
// drop, the landing's hits, the time stop in his fall, the knock-back and
// the wait before the round begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"
#include "gimmickfixture.h"
#include "math/kxcollisioncontact.h"

namespace {

using gimmicktest::GimmickFixture;
using Tuvalesk = kxStageGimmickTuvalesk;

class TuvaleskTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_3_YEKCASTLE";
    row.damage = 50.0f;
    StartDuel(kYekCastle3Index, {row});
    LoadFile(Tuvalesk::kFile, testsupport::BuildStageContainer(testsupport::TuvaleskSpecDesc()));
    gimmick_ = MakeGimmick<Tuvalesk>();
  }
  void TearDown() override {
    Remove(gimmick_);
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  int32_t Step() const { return gimmick_->GetActor().step; }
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
  int32_t RunUntilStep(int32_t step) {
    return RunUntil([&] { return Step() == step; });
  }
  // The round begun, side 1 knocked down on the switch, the cut-in played.
  void BootToFirstVisit() {
    gimmick_->OnRoundBegin();
    ASSERT_GE(RunUntilState("NoBoot"), 0);
    const zokxVector3& s = gimmick_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
  }
  int32_t VoicePlays(int32_t cue) {
    const std::string call = "PlayBgm 2 " + std::to_string(cue) + " 0 ";
    return static_cast<int32_t>(std::count_if(sound_.calls.begin(), sound_.calls.end(),
                                              [&](const std::string& c) { return c.rfind(call, 0) == 0; }));
  }

  static constexpr int32_t kYekCastle3Index = 2;
  Tuvalesk* gimmick_ = nullptr;
};

TEST_F(TuvaleskTest, TheSwitchReachesTo699AndEachVisitTakesThePointNearestTheFighters) {
  const zokxVector3& s = gimmick_->GetSwitchPosition();
  struct Range {
    float dx, dy;
    int32_t inRange;
  } ranges[] = {{0, 699, 1}, {-699, 0, 1}, {0, 700, 0}, {700, 0, 0}};
  for (const Range& r : ranges) {
    Place(0, s.x + r.dx, s.y + r.dy);
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), r.inRange) << r.dx << " " << r.dy;
  }
  // Points at x = -600 .. 600 every 200 (y 300).
  struct Case {
    const char* name;
    float x0, x1;
    int32_t point;
  } cases[] = {
      {"midway between points 2 and 3", -100, -100, 2},
      {"on point 5", 300, 500, 5},
      {"midway between points 5 and 6", 500, 500, 5},
      {"far beyond point 0", -2000, -1000, 0},
  };
  BootToFirstVisit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(RunUntilState("Ready"), 0);
    Place(0, c.x0, 300.0f);
    Place(1, c.x1, 300.0f);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
    EXPECT_EQ(gimmick_->GetPoint(), c.point);
    const zokxVector3& p = gimmick_->GetPointPosition(c.point);
    EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(p.x + 140, p.y, 0)));
    EXPECT_FALSE(gimmick_->IsInDanger(zokxVector3(p.x + 160, p.y, 0)));
    EXPECT_EQ(Step(), Tuvalesk::kVisit) << "later visits start from off stage";
  }
}

TEST_F(TuvaleskTest, TheDropWaitsForTheThreeNoticesAndTheLandingHitsEachFighterOnce) {
  BootToFirstVisit();
  // The first visit after the cut-in hangs him 1000 above the point.
  EXPECT_EQ(Step(), Tuvalesk::kFall);
  const float height = gimmick_->GetActor().position.z;
  EXPECT_EQ(height, 1000.0f);
  std::vector<int32_t> noticeAt = {0};
  int32_t dropAt = -1;
  for (int32_t n = 1; n < 400 && Step() == Tuvalesk::kFall; ++n) {
    const int32_t before = gimmick_->GetNotices().step;
    gimmick_->Update();
    if (gimmick_->GetNotices().step != before && gimmick_->GetNotices().step <= 3) noticeAt.push_back(n);
    if (dropAt < 0 && gimmick_->GetActor().position.z < height) {
      dropAt = n;
      EXPECT_TRUE(gimmick_->GetNotices().IsDone());
    }
    // Touching him during the whole fall and the landing.
    gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
    gimmick_->GetStrike().Collect(ContactOf(1, zokxVector3(4, 5, 6)));
  }
  ASSERT_EQ(noticeAt.size(), 3u);
  // The update that entered the visit counted the first notice's first
  // frame: each notice lasts 46 updates.
  EXPECT_EQ(noticeAt[1] - noticeAt[0], 45);
  EXPECT_EQ(noticeAt[2] - noticeAt[1], 46);
  EXPECT_EQ(dropAt, noticeAt[2] + 31);
  for (int32_t i = 0; i < 20; ++i) {
    gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
    gimmick_->Update();
  }
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 1);
  const kxDamageInfo& hit = *Fighter(1).GetDamage()->GetIncomingHit(0);
  EXPECT_EQ(hit.damage, 50.0f);
  EXPECT_EQ(hit.attackDirection.z, -1.0f);
  EXPECT_EQ(hit.hitPosition.x, 4.0f);
}

TEST_F(TuvaleskTest, ATimeStopInTheFallLandsHimStandingWithHisSpheresOn) {
  BootToFirstVisit();
  ASSERT_GE(RunUntil([&] { return gimmick_->GetActor().position.z < 900.0f; }), 0);
  ASSERT_EQ(Step(), Tuvalesk::kFall);
  EXPECT_FALSE(gimmick_->IsSphereEnabled());
  gimmick_->OnTimeStopBegin();
  EXPECT_EQ(Step(), Tuvalesk::kStand);
  EXPECT_EQ(gimmick_->GetActor().position.z, 0.0f);
  EXPECT_TRUE(gimmick_->IsSphereEnabled());
  // Standing is past the landing's window: no hit.
  gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3()));
  gimmick_->Update();
  EXPECT_EQ(Hits(0), 0);
}

TEST_F(TuvaleskTest, AHitKnocksHimAwayAndHeReturnsThenComesAgainAfter60FramesOfWaiting) {
  BootToFirstVisit();
  ASSERT_GE(RunUntilStep(Tuvalesk::kStand), 0);
  Fighter(0).SetDirection(zokxVector3(0.0f, -3.0f, 0.0f), true);
  kxCollisionContact contact;
  contact.otherOwnerKind = Component::kOwnerPlayer;
  contact.otherGroups.Set(9);
  contact.otherOwnerId = static_cast<int32_t>(Fighter(0).GetId());
  gimmick_->OnDamageSphereHit(contact);
  EXPECT_EQ(Step(), Tuvalesk::kKnocked);
  EXPECT_FALSE(gimmick_->IsSphereEnabled());
  EXPECT_EQ(VoicePlays(17), 1) << "voice 18";
  // Knocked along the attacker's facing.
  EXPECT_EQ(gimmick_->GetActor().knockDirection.y, -1.0f);
  const float startY = gimmick_->GetActor().position.y;
  ASSERT_EQ(RunUntil([&] { return gimmick_->GetActor().position.y < startY - 50.0f; }, 10), 6);
  std::vector<int32_t> steps;
  ASSERT_GE(RunUntil([&] {
              if (steps.empty() || steps.back() != Step()) steps.push_back(Step());
              return In("Ready");
            }),
            0);
  EXPECT_EQ(steps,
            (std::vector<int32_t>{Tuvalesk::kKnocked, Tuvalesk::kEscape, Tuvalesk::kReturn, Tuvalesk::kWaitFirst}));
  EXPECT_EQ(gimmick_->GetActor().position.y, 0.0f) << "back at the origin";
  // From the wait's start to the next visit.
  ASSERT_GE(RunUntilStep(Tuvalesk::kWait), 0);
  // The visit is asked for on the 61st update, and begins on the next.
  const int32_t waited = RunUntilState("Gimmick");
  EXPECT_EQ(waited, 62);
}

TEST_F(TuvaleskTest, BeforeTheFirstRoundBeginsHeNeitherMovesNorDraws) {
  ASSERT_GE(RunUntilState("NoBoot"), 0);
  const zokxVector3& s = gimmick_->GetSwitchPosition();
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  ASSERT_GE(RunUntilState("FirstBoot"), 0);
  EXPECT_TRUE(gimmick_->IsActorHeld());
  for (int32_t i = 0; i < 300; ++i) gimmick_->Update();
  EXPECT_TRUE(In("FirstBoot")) << "the cut-in does not run";
  EXPECT_EQ(gimmick_->GetActor().frames, 0);
  gimmick_->OnRoundBegin();
  EXPECT_FALSE(gimmick_->IsActorHeld());
  EXPECT_GT(RunUntilState("Gimmick"), 0);
}

}  // namespace
