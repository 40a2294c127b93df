#include <gtest/gtest.h>

#include "kxstagebaseclump.h"
#include "math/zokxcdspringctrl.h"
#include "tgbin/zokxchunk.h"
#include "model/zokxclump.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zokxhash.h"

namespace {

// Counts the dynamics steps the clump runs.
struct CountingChain : zokxSpringChain {
  void PreStep(const zokxVector3&, zokxSpringShape*, float, uint32_t, float) override { ++steps; }
  int steps = 0;
};

void BuildCountingChain(zokxSpringCtrl* ctrl, zokxClump*, zokxChunk*) { ctrl->chains = ZOKX_NEW CountingChain(); }

class StageBaseClumpTest : public testsupport::TgbinParseFixture {
 protected:
  zokxClump* MakeClump() {
    testsupport::TgbinWriter w;
    w.AddChunk("zokxChunkClump", "stage", testsupport::ClumpPayload().Bytes(115), 115);
    zokxTgbinDocument* d = Parse(w.Write());
    if (d == nullptr) return nullptr;
    return static_cast<zokxClump*>(d->FindChunk(&zokxChunkTypeClump, "stage")->CreateInstance(nullptr));
  }
};

TEST_F(StageBaseClumpTest, PlacementWrittenOnceAndPendingSteps) {
  kxStageBaseClump stage;
  stage.Update();  // nothing without a clump
  stage.Draw();
  EXPECT_EQ(stage.matrixSet, 0);
  // A document that is not loaded gives no clump.
  stage.Load("data/stage/none.tgbin", zokxChunkKey{NameCrc32String("stage"), 1, "stage"});
  EXPECT_EQ(stage.clump, nullptr);

  zokxSpringCtrl::SetBuilder(&BuildCountingChain);
  stage.clump = MakeClump();
  ASSERT_NE(stage.clump, nullptr);
  zokxChunk dynamics;
  stage.clump->SetDynamics(&dynamics);
  auto* chain = static_cast<CountingChain*>(stage.clump->spring->chains);

  stage.position.Set(10, 20, 30);
  stage.scale.Set(2, 2, 2);
  stage.pendingSteps = 4;
  stage.Update();
  EXPECT_EQ(stage.matrixSet, 1);
  EXPECT_EQ(chain->steps, 4);
  EXPECT_EQ(stage.pendingSteps, 0);
  const zokxMatrix44 placed = stage.clump->local;
  EXPECT_EQ(placed.m[0][3], 10.0f);
  EXPECT_EQ(placed.m[2][3], 30.0f);
  EXPECT_EQ(placed.m[1][1], 2.0f);

  // Later frames: one step each, and the placement is not rewritten.
  stage.position.Set(0, 0, 0);
  stage.Update();
  EXPECT_EQ(chain->steps, 5);
  EXPECT_EQ(stage.clump->local.m[0][3], 10.0f);
  // Clearing matrixSet moves the placed clump.
  stage.matrixSet = 0;
  stage.Update();
  EXPECT_EQ(stage.clump->local.m[0][3], 0.0f);

  // A second Load keeps the clump and only clears matrixSet.
  zokxClump* kept = stage.clump;
  stage.Load("data/stage/none.tgbin", zokxChunkKey{NameCrc32String("stage"), 1, "stage"});
  EXPECT_EQ(stage.clump, kept);
  EXPECT_EQ(stage.matrixSet, 0);

  stage.Unload();
  EXPECT_EQ(stage.clump, nullptr);
  zokxSpringCtrl::SetBuilder(nullptr);
}

}  // namespace
