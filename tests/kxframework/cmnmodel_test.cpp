#include <gtest/gtest.h>

#include <string>

#include "kxcmnutil.h"
#include "kxstagebaseclump.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxtgbindocument.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace {

// A clump of two coords (c1 under c0) whose model slots hold "arm_1P" on
// coord 0 and "leg" on coord 1; the clump builds their model objects.
class ClumpModelTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    testsupport::TgbinParseFixture::SetUp();
    testsupport::TgbinWriter w;
    testsupport::ClumpPayload clump;
    for (const char* name : {"c0", "c1"})
      clump.coords.push_back(
          w.LocalIndex(w.AddChunk("zokxChunkCoord", name, testsupport::CoordPayload().Bytes(103), 103)));
    clump.parents = {0xFFFF, 0};
    testsupport::MaterialPayload material;
    material.groups = {{}};
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
    uint32_t models[2];
    for (uint32_t i = 0; i < 2; ++i) {
      testsupport::ZodModel zod;
      testsupport::ZodMesh& mesh = zod.groups.emplace_back().meshes.emplace_back();
      mesh.vertexCount = 3;
      mesh.stream1.assign(3 * 16, 0);
      mesh.indices = {0, 1, 2};
      mesh.materials.emplace_back();
      testsupport::ModelPayload model;
      model.coord = i;
      model.zod = testsupport::BuildZodBlock(zod, true);
      model.materials = {{w.LocalIndex(mat)}};
      models[i] = w.AddChunk("zokxChunkModel", i == 0 ? "arm_1P" : "leg", model.Bytes(118), 118);
    }
    const uint32_t arm = models[0], leg = models[1];
    clump.groups = {{1.0f, {w.LocalIndex(arm), w.LocalIndex(leg)}}};
    w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* chunk = static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, "body"));
    ASSERT_NE(chunk, nullptr);
    stage_.clump = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
    clump_ = stage_.clump;
    ASSERT_EQ(clump_->groupCount, 1u);
    ASSERT_EQ(clump_->groups[0].count, 2u);
    arm_ = clump_->groups[0].models[0];
    leg_ = clump_->groups[0].models[1];
    ASSERT_NE(arm_, nullptr);
    ASSERT_EQ(arm_->entry, d->GetEntry(arm));
    ASSERT_EQ(leg_->entry, d->GetEntry(leg));
  }
  kxStageBaseClump stage_;  // owns the clump and with it the models
  zokxClump* clump_ = nullptr;
  zokxModel* arm_ = nullptr;
  zokxModel* leg_ = nullptr;
};

TEST_F(ClumpModelTest, ShowAndHideFindModelsByName) {
  EXPECT_EQ(FindModel(clump_, "leg"), leg_);
  EXPECT_EQ(FindModel(clump_, "c1"), nullptr);  // a coord is no model
  EXPECT_EQ(FindModel(nullptr, "leg"), nullptr);

  // A name the clump does not hold: false, nothing changes.
  EXPECT_FALSE(HideModel(clump_, "tail"));
  EXPECT_FALSE(ShowModel(clump_, "tail"));
  EXPECT_FALSE(IsModelShown(clump_, "tail"));
  EXPECT_EQ(leg_->flags, 0u);
  EXPECT_EQ(leg_->alpha, 1.0f);

  EXPECT_TRUE(IsModelShown(clump_, "leg"));
  EXPECT_TRUE(HideModel(clump_, "leg"));
  EXPECT_EQ(leg_->flags & zokxModel::kHidden, zokxModel::kHidden);
  EXPECT_EQ(leg_->alpha, 0.0f);
  EXPECT_FALSE(IsModelShown(clump_, "leg"));
  EXPECT_TRUE(IsModelShown(clump_, "arm_1P"));
  EXPECT_TRUE(ShowModel(clump_, "leg"));
  EXPECT_EQ(leg_->flags & zokxModel::kHidden, 0u);
  EXPECT_EQ(leg_->alpha, 1.0f);

  // A zero scale up the coord chain hides the model below it only.
  zokxMatrix44::Scaling(zokxVector3(1.0f, 0.0f, 1.0f), clump_->GetCoordNode(1)->local);
  EXPECT_FALSE(IsModelShown(clump_, "leg"));
  EXPECT_TRUE(IsModelShown(clump_, "arm_1P"));
  zokxMatrix44::Scaling(zokxVector3(0.0f, 0.0f, 0.0f), clump_->local);
  EXPECT_FALSE(IsModelShown(clump_, "arm_1P"));
}

TEST_F(ClumpModelTest, NameReplacementAndPatternReachTheClump) {
  struct Case {
    const char* from;
    const char* to;
    const char* asked;
    bool found;
  } cases[] = {
      {"_2P", "_1P", "arm_2P", true},
      {"_2P", "_1P", "arm_1P", true},
      {"", "", "arm_2P", false},
      {nullptr, nullptr, "arm_1P", true},
  };
  for (const Case& c : cases) {
    stage_.SetNameReplacement(c.from, c.to);
    EXPECT_EQ(FindModel(clump_, c.asked) == arm_, c.found) << c.asked << " with " << (c.from ? c.from : "none");
  }

  stage_.SetModelPattern(3);
  EXPECT_EQ(arm_->pattern, 3u);
  EXPECT_EQ(leg_->pattern, 3u);

  kxStageBaseClump empty;  // without a clump both do nothing
  empty.SetNameReplacement("a", "b");
  empty.SetModelPattern(1);
  EXPECT_EQ(empty.clump, nullptr);
}

}  // namespace
