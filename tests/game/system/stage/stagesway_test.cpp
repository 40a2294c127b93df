// The sway of stage trees and grass: the amplitude of each holder kind, the
// branches named "eda", the period of 360 updates at any frame rate, a
// clump chunk that is missing, and the placement from the first update on
// without the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "stagefixture.h"
#include "system/stage/grass/kxgrassclump.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/tree/kxtreeclump.h"
#include "zokxrandom.h"

namespace {

using testsupport::StagePlacementDesc;

constexpr const char* kFile = "data/stage/sway.tgbin";
constexpr float kDegrees = 57.29578f;

// The turn of a part's local matrix against its rest pose, as the angles
// (degrees) of RotationX(a) x RotationY(b).
struct Turn {
  float x, y;
};
Turn TurnOf(const zokxMatrix44& rest, const zokxMatrix44& local) {
  zokxMatrix44 inverse, r;
  zokxMatrix44::Invert(rest, inverse);
  zokxMatrix44::Multiply(inverse, r, local);
  return {std::atan2(r.m[2][1], r.m[1][1]) * kDegrees, std::asin(r.m[0][2]) * kDegrees};
}

class StageSway : public stagetest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    testsupport::StageContainerDesc d;
    d.treeName = "tr";
    d.grassName = "gr";
    d.locators = {{"place", {300.0f, -20.0f, 5.0f}}};
    testsupport::StageContainerDesc bare;
    bare.treeName = "bare";
    bare.treeBranches = false;
    LoadFile(kFile, testsupport::BuildStageContainer(d));
    LoadFile("data/stage/bare.tgbin", testsupport::BuildStageContainer(bare));
    zokxRandomSeed(1234);
  }
  StagePlacementDesc Placement(const char* name, int32_t kind) const {
    StagePlacementDesc p;
    p.file = p.coordFile = kFile;
    p.name = name;
    p.coordName = "place";
    p.kind = kind;
    return p;
  }
  // The largest turn of any part over one period.
  template <class Clump>
  static Turn MaxTurn(Clump& clump) {
    Turn most{0.0f, 0.0f};
    for (int i = 0; i < 360; ++i) {
      clump.Update();
      for (const auto* node : clump.GetNodes()) {
        const Turn t = TurnOf(node->rest, node->target->local);
        most.x = std::fmax(most.x, std::fabs(t.x));
        most.y = std::fmax(most.y, std::fabs(t.y));
      }
    }
    return most;
  }
};

TEST_F(StageSway, EachHolderKindSwaysByItsAmplitude) {
  SetRecords({{"STAGE_6_QW", {kFile}, {Placement("gr", 5), Placement("gr", 6), Placement("tr", 4)}}});
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  ASSERT_EQ(list.clumps.size(), 3u);
  kxGrassClump plain;  // made and loaded without a holder
  plain.Load(kFile, "gr");
  struct Case {
    const char* name;
    kxStageBaseClump* clump;
    float x, y;
  } cases[] = {
      {"grass", list.clumps[0]->clump, 4.0f, 2.0f},
      {"fine grass", list.clumps[1]->clump, 2.0f, 1.0f},
      {"grass without holder", &plain, 8.0f, 2.0f},
      {"tree", list.clumps[2]->clump, 8.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Turn most{};
    if (auto* grass = IsKindOf<kxGrassClump>(c.clump)) {
      ASSERT_FALSE(grass->GetNodes().empty());
      // The blade model's coordinate is a swaying part.
      EXPECT_EQ(grass->GetNodes()[0]->target, grass->clump->GetModel(0, 0)->node);
      most = MaxTurn(*grass);
    } else {
      auto* tree = IsKindOf<kxTreeClump>(c.clump);
      ASSERT_NE(tree, nullptr);
      ASSERT_EQ(tree->GetNodes().size(), 2u);  // "tr_eda01" and "tr_eda02"
      EXPECT_EQ(tree->GetNodes()[0]->target, tree->clump->GetCoordNode(1));
      most = MaxTurn(*tree);
    }
    EXPECT_NEAR(most.x, c.x, 1e-3f);
    EXPECT_NEAR(most.y, c.y, 1e-3f);
  }
}

TEST_F(StageSway, ATreeWithoutBranchesAndAMissingClumpStandStill) {
  kxTreeClump bare;
  bare.Load("data/stage/bare.tgbin", "bare");
  ASSERT_NE(bare.clump, nullptr);
  EXPECT_TRUE(bare.GetNodes().empty());
  std::vector<zokxMatrix44> before;
  for (uint32_t k = 0; k < bare.clump->coordCount; ++k) before.push_back(bare.clump->GetCoordNode(k)->local);
  for (int i = 0; i < 30; ++i) bare.Update();
  for (uint32_t k = 0; k < bare.clump->coordCount; ++k)
    EXPECT_TRUE(zokxMatrix44::NearlyEquals(bare.clump->GetCoordNode(k)->local, before[k])) << k;

  kxTreeClump tree;
  tree.Load(kFile, "no_such_clump");
  kxGrassClump grass;
  grass.Load(kFile, "no_such_clump");
  EXPECT_EQ(tree.clump, nullptr);
  EXPECT_EQ(grass.clump, nullptr);
  EXPECT_TRUE(tree.GetNodes().empty());
  EXPECT_TRUE(grass.GetNodes().empty());
  tree.Update();
  grass.Update();
  tree.Draw();
  grass.Draw();
}

TEST_F(StageSway, ThePeriodIs360UpdatesAtAnyFrameRate) {
  for (uint32_t rate : {30u, 60u}) {
    SCOPED_TRACE(rate);
    system_->SetFrameRate(rate);
    kxTreeClump tree;
    tree.Load(kFile, "tr");
    ASSERT_EQ(tree.GetNodes().size(), 2u);
    tree.Update();
    const zokxMatrix44 first = tree.GetNodes()[0]->target->local;
    for (int i = 0; i < 180; ++i) tree.Update();
    EXPECT_FALSE(zokxMatrix44::NearlyEquals(tree.GetNodes()[0]->target->local, first));
    for (int i = 0; i < 180; ++i) tree.Update();
    const zokxMatrix44& again = tree.GetNodes()[0]->target->local;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(again.m[r][c], first.m[r][c]);
  }
}

TEST_F(StageSway, ThePlacementAppliesFromTheFirstUpdateAndTheScaleNever) {
  SetRecords({{"STAGE_6_QW", {kFile}, {Placement("gr", 5), Placement("tr", 4)}}});
  kxStageObjectList list;
  list.Load(Find("STAGE_6_QW"));
  ASSERT_EQ(list.clumps.size(), 2u);
  for (kxStageClump* holder : list.clumps) {
    kxStageBaseClump* clump = holder->clump;
    ASSERT_NE(clump->clump, nullptr);
    clump->scale = zokxVector3(3.0f, 3.0f, 3.0f);
    holder->Ctrl();
    const zokxMatrix44& placed = clump->clump->GetWorldMatrix();
    EXPECT_FLOAT_EQ(placed.m[0][3], 300.0f);
    EXPECT_FLOAT_EQ(placed.m[1][3], -20.0f);
    EXPECT_FLOAT_EQ(placed.m[2][3], 5.0f);
    const zokxVector3 s = placed.GetScale();
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
  }
}

}  // namespace
