// Graphs (evaluation and run-time edits through the configuration), game
// parameters, channel maps, randomizers over the engine's random source, and
// the release command of speaker sets and RMIC tables.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "config/zoscconfigv2.h"
#include "config/zoscconfigv3.h"
#include "object/zoscchannelmap.h"
#include "object/zoscgameparams.h"
#include "object/zoscgraph.h"
#include "object/zoscrandom.h"
#include "object/zoscrandomizer.h"
#include "object/zoscspeakerset.h"
#include "soundconfigwriter.h"
#include "zoscenginefixture.h"

namespace {

uint32_t GraphTestBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

float GraphTestFloat(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, 4);
  return value;
}

// A graph record over points the test owns (edits change them in place).
struct GraphTestRecord {
  explicit GraphTestRecord(std::vector<std::vector<std::pair<float, float>>> rows, uint32_t zeroOutside = 0) {
    for (const auto& row : rows) {
      points.emplace_back();
      for (auto [x, y] : row) points.back().push_back({GraphTestBits(x), GraphTestBits(y)});
    }
    for (size_t r = 0; r < points.size(); ++r) {
      zoscGraphDesc::Curve curve;
      curve.words[kZoscGraphRowType] = 3 + static_cast<uint32_t>(r);
      curve.words[kZoscGraphRowTarget] = 10 + static_cast<uint32_t>(r);
      curve.words[kZoscGraphRowZeroOutside] = zeroOutside;
      curve.pointCount = static_cast<uint32_t>(points[r].size());
      curve.points = points[r].data();
      curves.push_back(curve);
    }
    desc.header.name = "Distance";
    desc.valueA = GraphTestBits(1.0f);
    desc.valueB = GraphTestBits(50.0f);
    desc.curveCount = static_cast<uint32_t>(curves.size());
    desc.curves = curves.data();
  }
  std::vector<std::vector<zoscGraphPoint>> points;
  std::vector<zoscGraphDesc::Curve> curves;
  zoscGraphDesc desc;
};

std::vector<float> GraphTestXs(const zoscGraph& graph, uint32_t row) {
  std::vector<float> xs;
  const auto* p = static_cast<const zoscGraphPoint*>(graph.Desc()->curves[row].points);
  for (uint32_t i = 0; i < graph.Desc()->curves[row].pointCount; ++i) xs.push_back(GraphTestFloat(p[i].x));
  return xs;
}

TEST(ZoscGraph, Evaluation) {
  GraphTestRecord single({{{5.0f, 0.25f}}});
  GraphTestRecord line({{{0.0f, 0.0f}, {10.0f, 1.0f}, {20.0f, 0.5f}}});
  GraphTestRecord zero({{{0.0f, 1.0f}, {10.0f, 2.0f}}}, 1);
  GraphTestRecord empty(std::vector<std::vector<std::pair<float, float>>>(1));
  struct Case {
    GraphTestRecord* record;
    float x;
    float y;
  };
  const Case cases[] = {
      {&single, -100.0f, 0.25f}, {&single, 5.0f, 0.25f}, {&single, 1e6f, 0.25f}, {&line, -1.0f, 0.0f},
      {&line, 5.0f, 0.5f},       {&line, 10.0f, 1.0f},   {&line, 15.0f, 0.75f},  {&line, 20.0f, 0.5f},
      {&line, 99.0f, 0.5f},      {&zero, -0.5f, 0.0f},   {&zero, 0.0f, 1.0f},    {&zero, 5.0f, 1.5f},
      {&zero, 10.0f, 0.0f},      {&empty, 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    zoscGraph graph;
    ASSERT_EQ(graph.Bind(&c.record->desc, nullptr), kZoscOk);
    EXPECT_FLOAT_EQ(graph.Evaluate(c.x, 0), c.y) << "x " << c.x;
    EXPECT_EQ(graph.Evaluate(c.x, 1), 0.0f) << "no row 1";
  }
  GraphTestRecord two({{{0.0f, 1.0f}}, {{0.0f, 2.0f}}});
  zoscGraph graph;
  ASSERT_EQ(graph.Bind(&two.desc, nullptr), kZoscOk);
  zoscGraphValue out[2];
  graph.EvaluateAll(4.0f, out);
  EXPECT_EQ(out[1].type, 4u);
  EXPECT_EQ(out[1].target, 11u);
  EXPECT_EQ(out[1].value, 2.0f);
  EXPECT_EQ(graph.GetValueA(), 1.0f);
  EXPECT_EQ(graph.GetValueB(), 50.0f);
}

TEST(ZoscGraph, EditsInPlaceMarkTheNextUpdate) {
  GraphTestRecord record({{{0.0f, 0.0f}, {10.0f, 1.0f}, {20.0f, 0.5f}}});
  zoscGraph graph;
  ASSERT_EQ(graph.Bind(&record.desc, nullptr), kZoscOk);
  EXPECT_EQ(graph.RemovePoint(0, 3), 0x80000006u);
  EXPECT_EQ(graph.RemovePoint(1, 0), 0x80000006u);
  EXPECT_EQ(graph.SetPoint(0, 3, 1, 0.0f), 0x80000006u);
  EXPECT_EQ(graph.RemovePoint(0, 0), kZoscOk);
  EXPECT_EQ(GraphTestXs(graph, 0), (std::vector<float>{10.0f, 20.0f}));
  EXPECT_EQ(GraphTestFloat(record.points[0][1].y), 0.5f) << "the later points moved down";
  EXPECT_FALSE(graph.IsChanged()) << "seen from the next update";
  graph.Update();
  EXPECT_TRUE(graph.IsChanged());
  graph.Update();
  EXPECT_FALSE(graph.IsChanged());

  const uint32_t command[4] = {0, 1, 1, GraphTestBits(0.75f)};
  EXPECT_EQ(graph.OnCommand(zoscFourCC("sgpv"), reinterpret_cast<const uint8_t*>(command), 16), kZoscOk);
  EXPECT_FLOAT_EQ(graph.Evaluate(30.0f, 0), 0.75f);
  const uint32_t move[4] = {0, 0, 0, GraphTestBits(0.0f)};
  EXPECT_EQ(graph.OnCommand(zoscFourCC("sgpv"), reinterpret_cast<const uint8_t*>(move), 16), kZoscOk);
  EXPECT_FLOAT_EQ(graph.Evaluate(10.0f, 0), 0.875f);
}

// A version-3 configuration with one attenuation graph of two rows.
class ZoscGraphInsertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundConfigV3Spec spec;
    spec.attenuations = {
        {"Attn",
         GraphTestBits(1.0f),
         GraphTestBits(9.0f),
         {{{1, 2, 0, 0}, {{GraphTestBits(0.0f), GraphTestBits(1.0f)}, {GraphTestBits(10.0f), GraphTestBits(0.0f)}}},
          {{5, 6, 0, 0}, {{GraphTestBits(3.0f), GraphTestBits(4.0f)}}}}}};
    image_ = SoundConfigV3File(spec);
    ASSERT_EQ(reader_.Load(image_.bytes.data(), static_cast<uint32_t>(image_.bytes.size())), kZoscOk);
    void* item = nullptr;
    ASSERT_EQ(reader_.GetItem(kZoscKindAttenuation, 0, &item), kZoscOk);
    desc_ = static_cast<zoscGraphDesc*>(item);
  }

  ZoscEngineScope engine_;
  SoundZos3Image image_;
  zoscConfigV3 reader_;
  zoscGraphDesc* desc_ = nullptr;
};

TEST_F(ZoscGraphInsertTest, InsertionBuildsANewRecordTheConfigurationKeeps) {
  zoscGraph graph;
  ASSERT_EQ(graph.Bind(desc_, &reader_), kZoscOk);
  EXPECT_EQ(graph.InsertPoint(0, 3, 5.0f, 5.0f), 0x80000006u) << "beyond the row's end";
  EXPECT_EQ(graph.InsertPoint(2, 0, 5.0f, 5.0f), 0x80000006u);
  EXPECT_EQ(graph.Desc(), desc_) << "a failed edit keeps the record";
  const uint32_t insert[4] = {0, 1, GraphTestBits(5.0f), GraphTestBits(0.8f)};
  ASSERT_EQ(graph.OnCommand(zoscFourCC("agpv"), reinterpret_cast<const uint8_t*>(insert), 16), kZoscOk);
  const zoscGraphDesc* fresh = graph.Desc();
  void* item = nullptr;
  ASSERT_EQ(reader_.GetItem(kZoscKindAttenuation, 0, &item), kZoscOk);
  EXPECT_EQ(item, fresh) << "the configuration holds the new record";
  EXPECT_STREQ(fresh->header.name, "Attn");
  EXPECT_EQ(fresh->header.index, kZoscGraphIndexBase);
  EXPECT_EQ(graph.GetValueB(), 9.0f);
  EXPECT_EQ(GraphTestXs(graph, 0), (std::vector<float>{0.0f, 5.0f, 10.0f}));
  EXPECT_EQ(GraphTestXs(graph, 1), (std::vector<float>{3.0f}));
  EXPECT_EQ(graph.GetRowType(1), 5u);
  EXPECT_FLOAT_EQ(graph.Evaluate(5.0f, 0), 0.8f);
  ASSERT_EQ(graph.InsertPoint(1, 1, 7.0f, 8.0f), kZoscOk) << "after the last point";
  EXPECT_EQ(GraphTestXs(graph, 1), (std::vector<float>{3.0f, 7.0f}));
  graph.Update();
  EXPECT_TRUE(graph.IsChanged());
}

TEST(ZoscGraph, InsertionNeedsAVersion3Configuration) {
  ZoscEngineScope engine;
  GraphTestRecord record({{{0.0f, 0.0f}}});
  zoscGraph withoutConfig;
  ASSERT_EQ(withoutConfig.Bind(&record.desc, nullptr), kZoscOk);
  EXPECT_EQ(withoutConfig.InsertPoint(0, 0, 1.0f, 1.0f), 0x80000005u);
  EXPECT_EQ(withoutConfig.InsertPoint(1, 0, 1.0f, 1.0f), 0x80000006u);
  zoscConfigV2 v2;
  zoscGraph old;
  ASSERT_EQ(old.Bind(&record.desc, &v2), kZoscOk);
  EXPECT_EQ(old.InsertPoint(0, 0, 1.0f, 1.0f), 0x80000013u);
  EXPECT_EQ(old.Desc(), &record.desc);
}

TEST(ZoscGameParameterSet, ValuesAndChangedBits) {
  ZoscEngineScope engine;
  zoscTpcVarDesc desc;
  desc.header.name = "Speed";
  desc.elementCount = 40;
  desc.initialValue = GraphTestBits(0.5f);
  zoscGameParameterSet set;
  ASSERT_EQ(set.Bind(&desc), kZoscOk);
  EXPECT_EQ(set.GetValue(39), 0.5f);
  EXPECT_EQ(set.GetValue(40), 0.5f) << "the default beyond the count";
  EXPECT_EQ(set.SetValue(1.0f, 40), 0x80000006u);
  EXPECT_FALSE(set.IsChanged(40));
  set.Update();
  // Set twice to the value it already has: a change all the same.
  EXPECT_EQ(set.SetValue(0.5f, 33), kZoscOk);
  const float command[2] = {0.5f, GraphTestFloat(33)};
  EXPECT_EQ(set.OnCommand(zoscFourCC("sgpv"), reinterpret_cast<const uint8_t*>(command), 8), kZoscOk);
  EXPECT_FALSE(set.IsChanged(33)) << "seen in the next update";
  set.Update();
  EXPECT_TRUE(set.IsChanged(33));
  EXPECT_FALSE(set.IsChanged(32));
  EXPECT_FALSE(set.IsChanged(1));
  set.Update();
  EXPECT_FALSE(set.IsChanged(33));
}

TEST(ZoscChannelMap, Routes) {
  ZoscEngineScope engine;
  zoscChannelMapDesc none;
  zoscChannelMap defaults;
  ASSERT_EQ(defaults.Bind(&none), kZoscOk);
  struct Case {
    uint32_t channels;
    uint32_t channel;
    zoscChannelRoute route;
  };
  const Case cases[] = {
      {1, 0, {1, 0}}, {0, 0, {1, 0}}, {2, 1, {0, 1}},           {4, 2, {0, 4}}, {4, 3, {0, 5}},  {5, 2, {0, 4}},
      {5, 4, {0, 2}}, {6, 5, {0, 5}}, {7, 6, {0, 0xFFFFFFFFu}}, {8, 7, {0, 7}}, {12, 9, {0, 1}}, {3, 5, {0, 2}},
  };
  for (const Case& c : cases) {
    zoscChannelRoute route;
    defaults.GetRoute(c.channels, c.channel, &route);
    EXPECT_EQ(route.type, c.route.type) << c.channels << " channels, channel " << c.channel;
    EXPECT_EQ(route.value, c.route.value) << c.channels << " channels, channel " << c.channel;
  }

  const zoscChannelMapDesc::Item items[] = {{0, 3}, {1, GraphTestBits(0.25f)}};
  zoscChannelMapDesc listed;
  listed.itemCount = 2;
  listed.items = items;
  zoscChannelMap map;
  ASSERT_EQ(map.Bind(&listed), kZoscOk);
  zoscChannelRoute route;
  map.GetRoute(6, 1, &route);
  EXPECT_EQ(route.type, 1u);
  EXPECT_EQ(GraphTestFloat(route.value), 0.25f);
  map.GetRoute(6, 5, &route);
  EXPECT_EQ(route.value, 3u) << "out of range takes entry 0";

  const zoscChannelMapDesc::Item bad[] = {{0, 8}};
  listed.itemCount = 1;
  listed.items = bad;
  zoscChannelMap refused;
  EXPECT_EQ(refused.Bind(&listed), 0x80000016u);
}

// The classic generator, written out here as the reference.
uint32_t RandomTestDraw(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return (state >> 16) & 0x7FFFu;
}

TEST(ZoscRandomizer, DrawsFromTheEngineSource) {
  ZoscEngineScope engine;
  const zoscRandDesc::Item items[] = {
      {0, 0, GraphTestBits(0.5f), GraphTestBits(6.0f)},    // volume -3..3 dB
      {2, 0, GraphTestBits(1.0f), GraphTestBits(100.0f)},  // pitch -100..0
      {5, 0, GraphTestBits(0.0f), 10},                     // integer 0..10
      {6, 0, GraphTestBits(1.0f), 10},                     // never below 0
      {12, 0, 0, 0},                                       // no such target: skipped, still drawn
      {9, 0, GraphTestBits(0.0f), GraphTestBits(2.0f)},
  };
  zoscRandDesc desc;
  desc.itemCount = 6;
  desc.items = items;
  zoscRandomizer randomizer;
  ASSERT_EQ(randomizer.Bind(&desc), kZoscOk);
  zoscSeedRandom(20261228);
  uint32_t state = 20261228;
  for (int round = 0; round < 50; ++round) {
    zoscVariation v;
    v.pan = 7.0f;  // no entry: kept
    randomizer.Generate(&v);
    const float r0 = RandomTestDraw(state) * kZoscRandomScale - 0.5f;
    const float r1 = RandomTestDraw(state) * kZoscRandomScale - 1.0f;
    const float r2 = RandomTestDraw(state) * kZoscRandomScale;
    RandomTestDraw(state);
    RandomTestDraw(state);
    const float r5 = RandomTestDraw(state) * kZoscRandomScale;
    EXPECT_EQ(v.volumeDb, r0 * 6.0f);
    EXPECT_EQ(v.pitch, r1 * 100.0f);
    EXPECT_EQ(v.integers[0], static_cast<int32_t>(r2 * 10.0f));
    EXPECT_EQ(v.integers[1], 0);
    EXPECT_EQ(v.extra, r5 * 2.0f);
    EXPECT_EQ(v.pan, 7.0f);
    EXPECT_GE(v.volumeDb, -3.0f);
    EXPECT_LE(v.volumeDb, 3.0f);
    EXPECT_GE(v.pitch, -100.0f);
    EXPECT_LE(v.pitch, 0.0f);
    EXPECT_LE(v.integers[0], 10);
  }
  zoscSeedRandom(1);
  EXPECT_EQ(zoscRandom(), 41u) << "the first value of a fresh state";
}

TEST(ZoscSpeakerSet, ReleaseCommand) {
  zoscSpeakerSet set;
  zoscRmic rmic;
  EXPECT_EQ(set.OnCommand(zoscFourCC("rele"), nullptr, 0), kZoscOk);
  EXPECT_EQ(rmic.OnCommand(zoscFourCC("rele"), nullptr, 0), kZoscOk);
  EXPECT_TRUE(set.IsFinished());
  EXPECT_TRUE(rmic.IsFinished());
  EXPECT_EQ(rmic.OnCommand(zoscFourCC("volu"), nullptr, 0), 0x80000008u) << "other codes reach the base";
}

}  // namespace
