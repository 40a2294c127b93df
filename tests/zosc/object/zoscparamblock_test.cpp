#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "object/zoscparamblock.h"

namespace {

std::vector<float> TotalsOf(const zoscParamBlock& block) {
  return std::vector<float>(block.Totals(), block.Totals() + zoscParamBlock::kValueRows);
}

TEST(ZoscParamBlock, FreshBlocks) {
  const std::vector<float> fresh = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  zoscParamBlock5 voice;
  zoscParamBlock2 group;
  static_assert(zoscParamBlock::StorageWords(5) * 4 == 316);
  static_assert(zoscParamBlock::StorageWords(2) * 4 == 172);
  struct Case {
    const char* name;
    zoscParamBlock* block;
    uint32_t contributors;
  };
  for (const Case& c : {Case{"voice", &voice, 5}, Case{"group", &group, 2}}) {
    EXPECT_EQ(c.block->Contributors(), c.contributors) << c.name;
    EXPECT_EQ(TotalsOf(*c.block), fresh) << c.name;
    for (uint32_t k = 0; k < c.contributors; ++k) {
      EXPECT_EQ(c.block->Value(3, k), 1.0f) << c.name;
      EXPECT_EQ(c.block->Value(5, k), 0.0f) << c.name;
    }
    c.block->Update();
    EXPECT_EQ(c.block->GetChangedBits(), 0u) << c.name;
    EXPECT_FALSE(c.block->GetFlag(16)) << c.name;
  }
}

TEST(ZoscParamBlock, RowsCombineBySumOrMinimum) {
  struct Case {
    const char* name;
    uint32_t row;
    std::vector<float> values;  // contributors 0.. of a 5-contributor block
    float total;
  };
  const Case cases[] = {
      {"low-pass takes the minimum", 3, {0.8f, 0.5f}, 0.5f}, {"the minimum starts from 1.0", 3, {1.5f, 1.2f}, 1.0f},
      {"filter rows 5-8 start from 0", 6, {0.7f}, 0.0f},     {"volume adds", 0, {-6.0f, -3.0f, 1.0f}, -8.0f},
      {"time offsets add", 10, {20.0f, 5.0f}, 25.0f},
  };
  for (const Case& c : cases) {
    zoscParamBlock5 block;
    for (uint32_t k = 0; k < c.values.size(); ++k) block.SetValue(c.row, k, c.values[k]);
    block.Update();
    EXPECT_FLOAT_EQ(block.Total(c.row), c.total) << c.name;
    EXPECT_EQ(block.GetChangedBits(), 1u << c.row) << c.name;
  }
}

TEST(ZoscParamBlock, ChangedRowsReachTheOutputBitsOnce) {
  zoscParamBlock5 block;
  block.SetValue(0, 0, -6.0f);
  block.SetValue(0, 0, -6.0f);
  block.Update();
  EXPECT_EQ(block.GetChangedBits(), 1u);
  EXPECT_EQ(block.Total(0), -6.0f);
  EXPECT_EQ(block.GetOwnValue(0), -6.0f);
  block.SetValue(0, 0, -6.0f);  // the same value again marks nothing
  block.Update();
  EXPECT_EQ(block.GetChangedBits(), 0u);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  block.SetValue(1, 0, nan);
  block.Update();
  EXPECT_EQ(block.GetChangedBits(), 0u);
  EXPECT_EQ(block.Value(1, 0), 0.0f);

  // Contributors past the block's count and rows past the twelve are ignored.
  zoscParamBlock2 group;
  group.SetValue(0, 2, 1.0f);
  group.SetValue(12, 0, 1.0f);
  group.Update();
  EXPECT_EQ(group.GetChangedBits(), 0u);
}

TEST(ZoscParamBlock, InheritedContributions) {
  zoscParamBlock5 block;
  block.Accumulate(0, -3.0f);
  block.Accumulate(0, -2.0f);
  block.Accumulate(3, 0.6f);
  block.Accumulate(3, 0.9f);
  block.Update();
  EXPECT_EQ(block.Total(0), -5.0f);
  EXPECT_FLOAT_EQ(block.Total(3), 0.6f);
  EXPECT_EQ(block.GetChangedBits(), 0x9u);
  EXPECT_FLOAT_EQ(block.Combine(3, 0.4f), 0.4f);
  EXPECT_FLOAT_EQ(block.Combine(3, 0.8f), 0.6f);
  block.SetValue(9, 0, 10.0f);
  block.Update();
  EXPECT_EQ(block.Combine(9, 5.0f), 15.0f);
  block.ResetContributor1(0);
  block.ResetContributor1(3);
  EXPECT_EQ(block.Value(0, 1), 0.0f);
  EXPECT_EQ(block.Value(3, 1), 1.0f);
  block.Update();
  EXPECT_EQ(block.GetChangedBits(), 0u);  // a reset marks nothing
}

TEST(ZoscParamBlock, FlagRows) {
  struct Case {
    const char* name;
    bool own, inherited, clearOwn;
    bool on;
  };
  const Case cases[] = {
      {"own flag", true, false, false, true},
      {"inherited flag", false, true, false, true},
      {"own flag cleared while inherited", true, true, true, true},
      {"own flag cleared", true, false, true, false},
  };
  for (const Case& c : cases) {
    zoscParamBlock5 block;
    if (c.own) block.SetOwnFlag(16, true);
    if (c.inherited) block.SetInheritedFlag(16, true);
    if (c.clearOwn) block.SetOwnFlag(16, false);
    block.Update();
    EXPECT_EQ(block.GetChangedBits(), 0x10000u) << c.name;
    EXPECT_EQ(block.GetFlag(16), c.on) << c.name;
  }
  zoscParamBlock5 block;
  block.SetInheritedFlag(17, false);  // marks the row all the same
  block.Update();
  EXPECT_EQ(block.GetChangedBits(), 0x20000u);
  block.SetInheritedFlag(17, true);
  block.Update();
  block.ClearInheritedFlag(17);
  EXPECT_FALSE(block.GetFlag(17));
  block.Update();
  EXPECT_EQ(block.GetChangedBits(), 0u);  // clearing marks nothing
}

}  // namespace
