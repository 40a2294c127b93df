#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayerattacheddrawable.h"
#include "duelframe.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"

namespace {

using testsupport::DuelFrame;

constexpr uint32_t kMask = 0xfffdfffdu;

struct TaskRow {
  const char* name;
  int32_t priority;
};

const std::vector<TaskRow> kTasks = {
    {"kxPlayer::PreCtrl", 12},
    {"kxPlayer::StoreDamage", 13},
    {"kxPlayer::ReferDamageHitResultPrepass", 15},
    {"kxPlayer::ReferDamageHitResult", 17},
    {"kxPlayer::CtrlCounterSimul", 18},
    {"kxPlayer::Ctrl", 19},
    {"kxPlayer::CtrlAnmAndMove0", 21},
    {"kxPlayer::CtrlAnmAndMove", 22},
    {"kxPlayer::ExecuteDelayedFunctions1", 23},
    {"kxPlayer::PostCtrl", 24},
    {"kxPlayer::ManuallyPlayerJostle", 32},
    {"kxPlayer::AfterCharacterCollisionA", 33},
    {"kxPlayer::PostAfterCharacterCollisionA", 34},
    {"kxPlayer::AfterCharacterCollision0", 36},
    {"kxPlayer::ExecuteDelayedFunctions2", 38},
    {"kxPlayer::CtrlCameraAfter", 48},
    {"kxCharacterBase::Draw", 95},
};

TEST(PlayerSteps, RegisterTasksAddsTheStepsInOrderWithTheJostleOnlyAt60) {
  for (uint32_t rate : {60u, 30u}) {
    SCOPED_TRACE(rate);
    DuelFrame f(rate);
    kxPlayer p;
    p.RegisterTasks();
    std::vector<TaskRow> expected;
    for (const TaskRow& row : kTasks)
      if (rate == 60 || row.priority != 32) expected.push_back(row);
    ASSERT_EQ(p.GetTasks().size(), expected.size());
    size_t i = 0;
    for (const kxTask* task : p.GetTasks()) {
      const TaskRow& row = expected[i++];
      EXPECT_STREQ(task->GetName(), row.name);
      EXPECT_EQ(task->GetPriority(), row.priority) << row.name;
      EXPECT_EQ(task->GetMask(), kxTask::CutMaskToBand(row.priority, kMask)) << row.name;
      // A block of bit 1 alone never stops a fighter; bit 0 does.
      EXPECT_EQ(task->GetMask() & 0x00020002u, 0u) << row.name;
      EXPECT_NE(task->GetMask() & 0x00010001u, 0u) << row.name;
    }
  }
}

// A fighter that logs the slots its steps call and records where its work
// step ran.
class StepFighter : public kxPlayer {
 public:
  void UpdateInput() override { log.push_back("UpdateInput"); }
  void CtrlGauge() override { log.push_back("CtrlGauge"); }
  void CtrlMove() override { log.push_back("CtrlMove"); }
  int32_t DecideAction() override {
    log.push_back("DecideAction");
    return 0;
  }
  void CtrlAnmNoSpeed() override { log.push_back("CtrlAnmNoSpeed"); }
  void CtrlInputPost() override { log.push_back("CtrlInputPost"); }
  void CtrlAnmAndMove0Work() override {
    ++work;
    workHeap = CurrentHeapId();
    workOwner = kxPlayerCurrentStepOwner();
  }
  int32_t Count(const char* what) const {
    int32_t n = 0;
    for (const std::string& s : log) n += s == what ? 1 : 0;
    return n;
  }

  std::vector<std::string> log;
  int32_t work = 0;
  int32_t workHeap = -1;
  kxPlayer* workOwner = nullptr;
};

TEST(PlayerSteps, EveryFrameIsALogicAndAnInBetweenFrameBelow60) {
  struct Case {
    uint32_t rate;
    int32_t decisions;  // logic-frame work
    int32_t moves;      // logic and in-between work
    int32_t inputPosts;
  };
  for (const Case& c : {Case{60, 2, 4, 2}, Case{30, 4, 8, 0}}) {
    SCOPED_TRACE(c.rate);
    DuelFrame f(c.rate);
    StepFighter p;
    p.SetSide(0);
    p.SetupPlayer();
    p.EnableInput();  // as the round start does
    for (int i = 0; i < 4; ++i) {
      p.Ctrl();
      f.Step();
    }
    EXPECT_EQ(p.Count("DecideAction"), c.decisions);
    EXPECT_EQ(p.Count("CtrlMove"), c.moves);
    EXPECT_EQ(p.Count("CtrlInputPost"), c.inputPosts);
  }
}

TEST(PlayerSteps, CtrlWithControlDisabledDoesNothingUnlessTimeStopped) {
  struct Case {
    const char* name;
    bool timeStopped;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"disabled", false, {}},
      {"disabled and time-stopped", true, {"CtrlAnmNoSpeed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f(30);
    StepFighter p;
    p.SetSide(0);
    p.SetupPlayer();
    p.GetMovement().displacement = zokxVector3(3.0f, 0.0f, 0.0f);
    p.LeaveReadyState();
    f.Duel().GetTimeStopManager().stopping[1] = c.timeStopped ? 1 : 0;
    f.Duel().GetTimeStopManager().stopped[0] = c.timeStopped ? 1 : 0;
    p.Ctrl();
    EXPECT_EQ(p.log, c.log);
    EXPECT_EQ(p.DidCtrl(), 0);
    EXPECT_EQ(p.GetMovement().displacement.x, c.timeStopped ? 0.0f : 3.0f);
    f.Duel().GetTimeStopManager().stopping[1] = 0;
    f.Duel().GetTimeStopManager().stopped[0] = 0;
  }
}

TEST(PlayerSteps, WithoutTheThreadedMarkTheWorkRunsInlineInTheFightersHeap) {
  DuelFrame f(60);
  StepFighter p;
  p.SetSide(0);
  p.CtrlAnmAndMove0();
  EXPECT_EQ(p.work, 1);
  EXPECT_EQ(p.workHeap, p.GetHeapId());
  EXPECT_EQ(p.workOwner, &p);
  EXPECT_EQ(kxPlayerCurrentStepOwner(), nullptr);

  // Marked threaded, the step goes to the duel manager; a side without a
  // control thread runs nothing here.
  p.threaded = 1;
  p.CtrlAnmAndMove0();
  EXPECT_EQ(p.work, 1);
}

class Drawable : public kxPlayerAttachedDrawable {
 public:
  Drawable(std::vector<std::string>* log, const char* name, bool alive) : log_(log), name_(name), alive_(alive) {}
  ~Drawable() override { log_->push_back(std::string("delete ") + name_); }
  bool IsAlive() const override { return alive_; }
  void Draw() override { log_->push_back(std::string("draw ") + name_); }

 private:
  std::vector<std::string>* log_;
  const char* name_;
  bool alive_;
};

TEST(PlayerSteps, AFinishedAttachedDrawableIsDeletedInCtrlCameraAfterAndNeverDrawnAgain) {
  DuelFrame f(60);
  std::vector<std::string> log;
  {
    kxPlayer p;
    p.SetSide(0);
    p.SetupPlayer();
    p.AddAttachedDrawable(kxNew<Drawable>(&log, "a", true));
    p.AddAttachedDrawable(kxNew<Drawable>(&log, "b", false));
    p.AddAttachedDrawable(kxNew<Drawable>(&log, "c", true));
    p.CtrlCameraAfter();
    EXPECT_EQ(log, (std::vector<std::string>{"delete b"}));
    ASSERT_EQ(p.GetAttachedDrawables().size(), 2u);
    log.clear();
    p.DrawBody();
    EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw c"}));
    // A disabled drawable stays but is not drawn.
    p.GetAttachedDrawables()[0]->enabled = 0;
    log.clear();
    p.DrawBody();
    EXPECT_EQ(log, (std::vector<std::string>{"draw c"}));
    log.clear();
  }
  // The fighter deletes the rest with itself.
  EXPECT_EQ(log, (std::vector<std::string>{"delete a", "delete c"}));
}

TEST(PlayerSteps, TheInvincibilityCountStartsAtTheCounterStepAndCountsDown) {
  DuelFrame f(30);
  kxPlayer p;
  p.SetSide(0);
  p.SetupPlayer();
  p.RaiseInvincibleFrames(3, false);
  EXPECT_EQ(p.GetInvincibleFrames(), -3);
  EXPECT_FALSE(p.IsInvincible());
  std::vector<int32_t> counts;
  for (int i = 0; i < 5; ++i) {
    p.CtrlCounterSimul();
    counts.push_back(p.GetInvincibleFrames());
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 2, 1, 0, 0}));
}

}  // namespace
