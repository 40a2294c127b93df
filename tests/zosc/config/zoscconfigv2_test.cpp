#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "config/zoscconfigv2.h"
#include "object/zoscengine.h"
#include "soundconfigwriter.h"
#include "zoscenginefixture.h"

namespace {

SoundConfigV2Spec ConfigV2TestSpec() {
  SoundConfigV2Spec spec;
  spec.common = {-2.0f, -85.0f, 123.0f, -40.0f, 0.25f};
  spec.busGroups = {{5, -1.0f}, {0, -3.0f}};
  spec.plainGroups = {{4, false}, {8, true}, {2, false}};
  spec.speakerSets = {{-30, 30, 0, 0, -110, 110}, {-180, -179, -120, 45, 100, 120}};
  spec.compressors = {{1, 2, -20.0f, 0.0255f, 1.5f, -12.0f}};
  return spec;
}

class ConfigV2Test : public ::testing::Test {
 protected:
  ZoscEngineScope engine_;
};

TEST_F(ConfigV2Test, GroupsAreNamedAndNumbered) {
  const SoundFlatImage image = SoundConfigV2File(ConfigV2TestSpec());
  zoscConfigV2 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  EXPECT_STREQ(reader.GetName(), "ZOSound2");
  ASSERT_EQ(reader.GetCount(kZoscKindGroup), 7u);
  struct Expected {
    const char* name;
    uint32_t index;
    int32_t parent;
    float volume;
    uint32_t voiceLimit;
    uint32_t stealMode;
  };
  const Expected expected[] = {
      {"BUS00", 0, -1, -1.0f, 0, 0},
      {"BUS01", 1, 0, -3.0f, 0, 0},
      {"GROUP00", 0x10000000, -1, 0.0f, 4, 0},
      {"GROUP01", 0x10000001, -1, 0.0f, 8, 1},
      {"GROUP02", 0x10000002, -1, 0.0f, 2, 0},
      {"Pause", 0x20000000, -1, 0.0f, 0, 0},
      {"HUD_Mute", 0x20000001, -1, 0.0f, 0, 0},
  };
  for (uint32_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(expected[i].name);
    void* item = nullptr;
    ASSERT_EQ(reader.GetItem(kZoscKindGroup, i, &item), kZoscOk);
    const auto* group = static_cast<const zoscGroupDesc*>(item);
    EXPECT_STREQ(group->header.name, expected[i].name);
    EXPECT_EQ(group->header.index, expected[i].index);
    EXPECT_EQ(group->parentGroup, expected[i].parent);  // entry 0's parent word is ignored
    EXPECT_EQ(group->volumeDb, expected[i].volume);
    EXPECT_EQ(group->voiceLimit, expected[i].voiceLimit);
    EXPECT_EQ(group->stealMode, expected[i].stealMode);
    EXPECT_EQ(group->lowPass, 1.0f);
  }
  void* item = nullptr;
  EXPECT_EQ(reader.GetItem(kZoscKindGroup, 7, &item), kZoscNotFound);
}

TEST_F(ConfigV2Test, FixedBusesEffectAndCommonBlock) {
  const SoundFlatImage image = SoundConfigV2File(ConfigV2TestSpec());
  zoscConfigV2 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  EXPECT_EQ(reader.GetCount(kZoscKindBus), 2u);
  EXPECT_EQ(reader.GetCount(kZoscKindEffect), 1u);
  EXPECT_EQ(reader.GetCount(kZoscKindSpeakerSet), 2u);
  EXPECT_EQ(reader.GetCount(kZoscKindDucking), 1u);
  EXPECT_EQ(reader.GetCount(kZoscKindPlayer), 0u);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindBus, 0, &item), kZoscOk);
  const auto* master = static_cast<const zoscBusDesc*>(item);
  EXPECT_STREQ(master->header.name, "MasterBus");
  EXPECT_EQ(master->outputBus, -1);
  EXPECT_EQ(master->effect, -1);
  ASSERT_EQ(reader.GetItem(kZoscKindBus, 1, &item), kZoscOk);
  const auto* fx = static_cast<const zoscBusDesc*>(item);
  EXPECT_STREQ(fx->header.name, "FxBus");
  EXPECT_EQ(fx->outputBus, 0);
  EXPECT_EQ(fx->effect, 0);
  EXPECT_EQ(fx->channelCount, 0u);
  ASSERT_EQ(reader.GetItem(kZoscKindEffect, 0, &item), kZoscOk);
  const auto* reverb = static_cast<const zoscFxPresetDesc*>(item);
  EXPECT_STREQ(reverb->header.name, "LightReverb");
  EXPECT_STREQ(reverb->effectType, "LightReverb");
  EXPECT_EQ(reverb->presetCount, 0u);
  EXPECT_EQ(reader.GetItem(kZoscKindPlayer, 0, &item), kZoscNotFound);
  int32_t index = 5;
  EXPECT_EQ(reader.FindIndex(kZoscKindPlayer, "BUS00", &index), kZoscNotFound);
  EXPECT_EQ(index, 0);
  zoscConfigProperties properties;
  EXPECT_EQ(reader.GetProperties(&properties), kZoscReaderUnsupported);
  zoscCommonSettings common;
  ASSERT_EQ(reader.GetCommon(&common), kZoscOk);
  EXPECT_EQ(common.levelOffsetDb, -2.0f);
  EXPECT_EQ(common.floorDb, -85.0f);
  EXPECT_EQ(common.kneeLevelDb, -40.0f);
  EXPECT_EQ(common.kneePosition, 0.25f);
  EXPECT_EQ(common.secondFloorDb, -90.0f);
}

TEST_F(ConfigV2Test, CompressorsBecomeDuckingRules) {
  const SoundFlatImage image = SoundConfigV2File(ConfigV2TestSpec());
  zoscConfigV2 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindDucking, 0, &item), kZoscOk);
  const auto* duck = static_cast<const zoscDuckDesc*>(item);
  EXPECT_STREQ(duck->header.name, "COMP00");
  EXPECT_EQ(duck->mode, 0u);
  EXPECT_EQ(duck->watchedGroup, 1);
  EXPECT_EQ(duck->targetGroup, 2);
  EXPECT_EQ(duck->thresholdDb, -20.0f);
  EXPECT_EQ(duck->attackMs, 25u);
  EXPECT_EQ(duck->releaseMs, 1500u);
  EXPECT_EQ(duck->depthDb, -12.0f);
  EXPECT_EQ(duck->fromCompressor, 1);
  EXPECT_EQ(duck->delayMs, 0u);
  EXPECT_EQ(duck->holdMs, 0u);
}

TEST_F(ConfigV2Test, SpeakerSetsDerivePositionCodes) {
  const SoundFlatImage image = SoundConfigV2File(ConfigV2TestSpec());
  zoscConfigV2 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  struct Expected {
    uint32_t channel;
    int32_t code;
    float angle;
  };
  const std::vector<Expected> sets[] = {
      {{0, 0, -30}, {1, 1, 30}, {2, 2, 0}, {3, 3, 0}, {4, 4, -110}, {5, 5, 110}},
      // -180 is no speaker, -179 rear left, -120 a second rear left (no
      // role), 45 front right, 100 and 120 rear right and a second one.
      {{1, 4, -179}, {2, -1, -120}, {3, 1, 45}, {4, 5, 100}, {5, -1, 120}},
  };
  for (uint32_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    void* item = nullptr;
    ASSERT_EQ(reader.GetItem(kZoscKindSpeakerSet, s, &item), kZoscOk);
    const auto* set = static_cast<const zoscSpeakerSetDesc*>(item);
    EXPECT_EQ(set->header.index, s + 1);
    EXPECT_STREQ(set->header.name, s == 0 ? "SPEAKERSET00" : "SPEAKERSET01");
    ASSERT_EQ(set->speakerCount, sets[s].size());
    for (size_t i = 0; i < sets[s].size(); ++i) {
      EXPECT_EQ(set->speakers[i].channel, sets[s][i].channel);
      EXPECT_EQ(set->speakers[i].role, sets[s][i].code);
      EXPECT_EQ(set->speakers[i].angle, sets[s][i].angle);
    }
  }
}

TEST_F(ConfigV2Test, CountsWhoseNamesDoNotFitAreRefused) {
  struct Case {
    const char* name;
    size_t busGroups, plainGroups, speakerSets, compressors;
    zoscResult expected;
  };
  const Case cases[] = {
      {"largest counts", 10000, 100, 100, 1000, kZoscOk}, {"bus groups", 10001, 0, 0, 0, kZoscReaderBadFile},
      {"plain groups", 0, 101, 0, 0, kZoscReaderBadFile}, {"speaker sets", 0, 0, 101, 0, kZoscReaderBadFile},
      {"compressors", 0, 0, 0, 1001, kZoscReaderBadFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundConfigV2Spec spec;
    spec.busGroups.resize(c.busGroups);
    spec.plainGroups.resize(c.plainGroups);
    spec.speakerSets.resize(c.speakerSets);
    spec.compressors.resize(c.compressors);
    const SoundFlatImage image = SoundConfigV2File(spec);
    zoscConfigV2 reader;
    EXPECT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), c.expected);
    if (c.expected == kZoscOk) {
      void* item = nullptr;
      ASSERT_EQ(reader.GetItem(kZoscKindGroup, 9999, &item), kZoscOk);
      EXPECT_STREQ(static_cast<const zoscGroupDesc*>(item)->header.name, "BUS9999");
      ASSERT_EQ(reader.GetItem(kZoscKindDucking, 999, &item), kZoscOk);
      EXPECT_STREQ(static_cast<const zoscDuckDesc*>(item)->header.name, "COMP999");
      ASSERT_EQ(reader.GetItem(kZoscKindSpeakerSet, 99, &item), kZoscOk);
      EXPECT_STREQ(static_cast<const zoscSpeakerSetDesc*>(item)->header.name, "SPEAKERSET99");
    }
  }
  std::vector<uint8_t> bytes = SoundConfigV2File(ConfigV2TestSpec()).bytes;
  bytes[3] = 'C';
  zoscConfigV2 reader;
  EXPECT_EQ(reader.Load(bytes.data(), static_cast<uint32_t>(bytes.size())), kZoscReaderBadFile);
}

}  // namespace
