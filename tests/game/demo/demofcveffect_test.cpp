// The cutscene's scene-effect curve track over curves loaded from a
// container: its keys, its own clock, the fast run while the demo holds and
// the start call of the animation track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/effect/kxdemofcveffectstate.h"
#include "fcurvetextwriter.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

constexpr const char* kDemoFcvFile = "data/test/demo_fcv.tgbin";

// A depth-of-field curve whose first value is the curve frame plus `base`,
// and a fog curve whose first distance is the frame plus 100.
std::vector<uint8_t> DemoFcvCurveText(const char* type, const std::vector<std::string>& records) {
  testsupport::FcurveTextWriter w(type);
  w.records = records;
  const std::string text = w.Write();
  return std::vector<uint8_t>(text.begin(), text.end());
}

class DemoFcvEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGroups();
    testsupport::TgbinWriter w;
    w.AddBinaryChunk("fx_a_dof", DemoFcvCurveText("FCURVE_TYPE_DOF", {"0,0,1,2,3,4", "1000,1000,1,2,3,4"}));
    w.AddBinaryChunk("fx_a_fog",
                     DemoFcvCurveText("FCURVE_TYPE_FOG", {"0,1,1,1,1,100,200,300", "1000,1,1,1,1,1100,200,300"}));
    w.AddBinaryChunk("fx_b_dof", DemoFcvCurveText("FCURVE_TYPE_DOF", {"0,500,1,2,3,4", "1000,1500,1,2,3,4"}));
    ASSERT_TRUE(sys_.Write(kDemoFcvFile, w.Write()));
    zokxTgbinDocManager::Get().RequestLoad(kDemoFcvFile);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kDemoFcvFile), 2u);
    track_ = ZOKX_NEW kxDemoFcvEffectState();
  }
  void TearDown() override {
    zokxDestroy(track_);
    zokxTgbinDocManager::Get().Release(kDemoFcvFile);
    ResetGroups();
  }
  static void ResetGroups() {
    kxGame::GetDrawEnv().ResetDof(0);
    kxGame::GetDrawEnv().ResetFog(0);
  }
  void AddKey(kxDemoFcvEffectState::Row row, int32_t frame, const char* name = "fx_a") {
    auto* key = ZOKX_NEW kxDemoFcvEffectKey();
    key->startFrame = frame;
    key->path.assign(kDemoFcvFile);
    key->name.assign(name);
    key->row = row;
    track_->AddKey(key);
  }
  void Run(int32_t frame) {
    track_->currentFrame = frame;
    track_->RunStates();
  }
  static const kxDofParams& Dof() { return kxGame::GetDrawEnv().GetDof(0); }
  static const kxFogParams& Fog() { return kxGame::GetDrawEnv().GetFog(0); }

  testsupport::TgbinLoadSystem sys_{1};
  kxDemoFcvEffectState* track_ = nullptr;
};

TEST_F(DemoFcvEffectTest, ACreateAtZeroAppliesTimeZeroInItsRunThenOneGameFrameARun) {
  AddKey(kxDemoFcvEffectState::kCreate, 0);
  AddKey(kxDemoFcvEffectState::kCreate, 4, "fx_b");
  track_->NextKey();
  EXPECT_EQ(track_->effect, nullptr) << "the row acts at the next run";
  // Run k applies time 50 (k - 1): curve frames 0, 0, 1, 1 (the frame is
  // 100 time units).
  const float expected[] = {0, 0, 1, 1};
  for (int32_t run = 1; run <= 4; ++run) {
    SCOPED_TRACE(run);
    // The demo clock moves half a frame a run; the curves do not follow it.
    Run((run - 1) / 2);
    ASSERT_NE(track_->effect, nullptr);
    EXPECT_EQ(track_->effectClock, run);
    EXPECT_EQ(Dof().enabled, 1);
    EXPECT_EQ(Dof().values[0], expected[run - 1]);
    EXPECT_EQ(Fog().value1, 100.0f + expected[run - 1]);
  }
  // The animation track's start while an effect runs changes nothing, not
  // even the clock.
  kxGameSceneEffect* running = track_->effect;
  track_->Start(kDemoFcvFile, "fx_b");
  EXPECT_EQ(track_->effect, running);
  EXPECT_EQ(track_->effectClock, 4);
  // The second CREATE (frame 4) restarts the clock with the new curves.
  for (int32_t frame : {2, 3, 3}) Run(frame);
  EXPECT_EQ(track_->effectClock, 7);
  Run(4);
  EXPECT_NE(track_->effect, nullptr);
  EXPECT_EQ(track_->effectClock, 1);
  EXPECT_EQ(Dof().values[0], 500.0f);
  Run(4);
  EXPECT_EQ(track_->GetState(), kxDemoFcvEffectState::kInit) << "past the last key";
}

TEST_F(DemoFcvEffectTest, DeletePutsTheCoveredGroupsBackAndAFirstDeleteOnlyMovesOn) {
  struct Case {
    const char* name;
    std::vector<std::pair<kxDemoFcvEffectState::Row, int32_t>> keys;
    int32_t createdAt;  // first frame with an effect, -1 none
    int32_t deletedAt;  // first frame without it again, -1 never
  } cases[] = {
      {"CREATE at 10, DELETE at 40",
       {{kxDemoFcvEffectState::kCreate, 10}, {kxDemoFcvEffectState::kDelete, 40}},
       10,
       40},
      {"DELETE first, then CREATE at 2",
       {{kxDemoFcvEffectState::kDelete, 0}, {kxDemoFcvEffectState::kCreate, 2}},
       2,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxDestroy(track_);
    ResetGroups();
    track_ = ZOKX_NEW kxDemoFcvEffectState();
    for (const auto& [row, frame] : c.keys) AddKey(row, frame);
    track_->NextKey();
    int32_t createdAt = -1, deletedAt = -1;
    for (int32_t frame = 0; frame <= 45; ++frame) {
      Run(frame);
      if (createdAt < 0 && track_->effect != nullptr) createdAt = frame;
      if (createdAt >= 0 && deletedAt < 0 && track_->effect == nullptr) {
        deletedAt = frame;
        EXPECT_EQ(Dof().enabled, 0) << "the group back at its defaults";
        EXPECT_EQ(Dof().values[0], 0.0f);
      }
    }
    EXPECT_EQ(createdAt, c.createdAt);
    EXPECT_EQ(deletedAt, c.deletedAt);
    EXPECT_EQ(track_->GetState(), kxDemoFcvEffectState::kInit) << "rests after its keys";
    EXPECT_EQ(track_->nextKeyIndex, 2);
  }
}

TEST_F(DemoFcvEffectTest, WhileTheDemoHoldsTheCurvesRunFifteenFramesFurtherARun) {
  // At 60 frames a second: t = 15, 31, 47, so times 750, 1550, 2350
  // (curve frames 7, 15, 23).
  track_->holdFlag = 1;
  track_->Start(kDemoFcvFile, "fx_a");
  ASSERT_NE(track_->effect, nullptr);
  for (float frame : {7.0f, 15.0f, 23.0f}) {
    Run(0);
    EXPECT_EQ(Dof().values[0], frame);
  }
  EXPECT_EQ(track_->effectClock, 48);
  // Curves of a name the container lacks leave no effect.
  zokxDestroy(track_);
  track_ = ZOKX_NEW kxDemoFcvEffectState();
  track_->Start(kDemoFcvFile, "fx_none");
  EXPECT_EQ(track_->effect, nullptr);
  EXPECT_EQ(track_->HasEffect(), false);
}

}  // namespace
