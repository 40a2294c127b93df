#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "config/zoscconfigv3.h"
#include "memory/zoscmemory.h"
#include "object/zoscengine.h"
#include "soundconfigwriter.h"
#include "zoscenginefixture.h"

namespace {

// A configuration with one record of most families.
SoundConfigV3Spec ConfigV3TestSpec() {
  SoundConfigV3Spec spec;
  spec.common = SoundConfigCommon{-3.0f, -80.0f, -40.0f, 0.2f, -70.0f, 48};
  spec.settings3d = SoundConfig3d{2.0f, 340.0f, 4.0f, 0.5f};
  spec.buses = {{"Master", 0, 1.0f, -2.0f, false, 0, 0}, {"Fx", 0, 0.0f, 0.0f, true, 1, 2}};
  spec.groups = {{"Voices", false, -6.0f, 0.1f, 0.2f, 0.9f, 0.8f, 12, 1, {{1, 0.0f}, {2, 0.5f}}, 1, 30}};
  spec.defaultPlayer = SoundConfigPlayer{"Default", {{9, 9}}};
  spec.players = {{"Hero", {{1, 2}, {3, 4}}}, {"Rival", {}}};
  spec.effects = {{"LightReverb", {{"Room", {1, 2, 3}}, {"Hall", {4}}}}, {"Delay", {{"Short", {}}}}};
  spec.randomizers = {{"Rand", {{7, 10, 20}}}};
  spec.channelMaps = {{"Map", {{0, 5}, {1, 6}, {2, 7}}}};
  spec.attenuations = {{"Attn", 3, 4, {{{1, 2, 3, 0}, {{10, 20}, {30, 40}}}}}};
  spec.effectCurves = {{"Curve", 5, 6, {{{7, 8, 9, 0}, {{1, 1}}}}}};
  spec.tpcGraphs = {{"Tpc", 0, 0, {{{11, 12, 13, 14}, {{2, 3}}}}}};
  spec.tpcVariables = {{"Var", 4, 99}};
  spec.rmics = {{"Rmic", {{0.5f, 1, 2, 3, 4, 5}}}};
  spec.speakerSets = {{"Quad", {{0, 0, -45.0f}, {1, 1, 45.0f}}}};
  spec.switches = {{"Surface", 3, {{1, "Grass"}, {2, "Stone"}}}};
  return spec;
}

class ConfigV3Test : public ::testing::Test {
 protected:
  ZoscEngineScope engine_;
};

TEST_F(ConfigV3Test, UnknownChunkBetweenKnownOnesIsSkipped) {
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  // An odd-sized unknown chunk after the properties, before the common settings.
  spec.extraChunks = {{1, SoundChunk{"JUNK", std::vector<uint8_t>(13, 0xEE), {}}}};
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  zoscCommonSettings common;
  EXPECT_EQ(reader.GetCommon(&common), kZoscOk);
  EXPECT_EQ(common.levelOffsetDb, -3.0f);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindBus, 1, &item), kZoscOk);
  EXPECT_STREQ(static_cast<zoscBusDesc*>(item)->header.name, "Fx");
  EXPECT_EQ(reader.GetCount(kZoscKindGroup), 1u);
  EXPECT_STREQ(reader.GetName(), "ZOSOUND3.0");
}

TEST_F(ConfigV3Test, LoadChecksMagicKindPropertiesAndVersion) {
  struct Case {
    const char* name;
    uint32_t version;
    bool withProperties;
    const char* kind;
    zoscResult expected;
  };
  const Case cases[] = {
      {"version 3.5", 0x00030005, true, "CNF ", kZoscOk},
      {"version 3.0", 0x00030000, true, "CNF ", kZoscOk},
      {"version 2.0", 0x00020000, true, "CNF ", kZoscReaderBadVersion},
      {"version 4.0", 0x00040000, true, "CNF ", kZoscReaderBadVersion},
      {"no properties", 0, false, "CNF ", kZoscReaderBadFile},
      {"bank kind", 0x00030000, true, "BANK", kZoscReaderBadFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundConfigV3Spec spec = ConfigV3TestSpec();
    if (c.withProperties) {
      spec.properties->version = c.version;
    } else {
      spec.properties.reset();
    }
    const SoundZos3Image image = SoundZos3Container(c.kind, SoundConfigV3Chunks(spec));
    zoscConfigV3 reader;
    EXPECT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), c.expected);
  }
  std::vector<uint8_t> bytes = SoundConfigV3File(ConfigV3TestSpec()).bytes;
  bytes[12] = 'X';  // no "TOC "
  zoscConfigV3 reader;
  EXPECT_EQ(reader.Load(bytes.data(), static_cast<uint32_t>(bytes.size())), kZoscReaderBadFile);
}

TEST_F(ConfigV3Test, BusesTakeOutputEffectAndChannelCount) {
  const uint32_t savedChannels = zoscEngine().channels;
  zoscEngine().channels = 6;
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  spec.buses.clear();
  spec.busSettings.clear();
  // BSST word 3 of each bus: 0 and 11 give the default count, 1 and 10 stay.
  const uint32_t words[] = {0, 11, 1, 10};
  const uint32_t expected[] = {6, 6, 1, 10};
  for (uint32_t i = 0; i < 4; ++i) {
    spec.buses.push_back({"Bus" + std::to_string(i), i == 0 ? 0u : 0u, 0.0f, 0.0f, i == 3, 5, 7});
    spec.busSettings.push_back({i, 2, 3, words[i]});
  }
  spec.buses.push_back({"NoSettings", 4, 0.0f, 0.0f, false, 0, 0});
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  for (uint32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    void* item = nullptr;
    ASSERT_EQ(reader.GetItem(kZoscKindBus, i, &item), kZoscOk);
    const auto* bus = static_cast<const zoscBusDesc*>(item);
    EXPECT_EQ(bus->header.index, i);
    EXPECT_EQ(bus->header.size, sizeof(zoscBusDesc));
    // Bus 0 and bus 4 output to themselves: no output.
    EXPECT_EQ(bus->outputBus, i == 0 || i == 4 ? -1 : 0);
    EXPECT_EQ(bus->channelCount, i < 4 ? expected[i] : 6u);
    EXPECT_EQ(bus->effect, i == 3 ? 5 : -1);
    EXPECT_EQ(bus->presetIndex, i == 3 ? 7u : 0u);
    if (i < 4) {
      zoscBusSettingsDesc* settings = nullptr;
      ASSERT_EQ(reader.GetBusSettings(i, &settings), kZoscOk);
      EXPECT_EQ(settings->words[0], i);
      EXPECT_EQ(settings->words[3], words[i]);
    }
  }
  zoscEngine().channels = savedChannels;
}

TEST_F(ConfigV3Test, GroupsDropEmptyPairsKeepSixteenAndRefuseInvalidNames) {
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  SoundConfigGroup many;
  many.name = "Many";
  for (uint32_t p = 0; p < 20; ++p) many.pairs.push_back({p, p == 3 ? NAN : 1.0f + static_cast<float>(p)});
  SoundConfigGroup invalid;
  invalid.name = "Invalid";
  invalid.invalidName = true;
  spec.groups.push_back(many);
  spec.groups.push_back(invalid);
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindGroup, 0, &item), kZoscOk);
  const auto* group = static_cast<const zoscGroupDesc*>(item);
  EXPECT_STREQ(group->header.name, "Voices");
  EXPECT_EQ(group->volumeDb, -6.0f);
  EXPECT_EQ(group->lowPass, 0.9f);
  EXPECT_EQ(group->voiceLimit, 12u);
  EXPECT_EQ(group->stealMode, 1u);
  EXPECT_EQ(group->holdOffMs, 30u);
  EXPECT_EQ(group->cullQuietVoices, 1);
  EXPECT_EQ(group->parentGroup, -1);
  ASSERT_EQ(group->listCount, 1u);
  EXPECT_EQ(group->list[0].id, 2u);
  EXPECT_EQ(group->list[0].value, 0.5f);
  ASSERT_EQ(reader.GetItem(kZoscKindGroup, 1, &item), kZoscOk);
  const auto* crowded = static_cast<const zoscGroupDesc*>(item);
  ASSERT_EQ(crowded->listCount, 16u);
  EXPECT_EQ(crowded->list[2].id, 2u);
  EXPECT_EQ(crowded->list[3].id, 4u);  // the NaN pair is dropped
  EXPECT_EQ(crowded->list[15].id, 16u);
  // The invalid name fails every time: nothing was cached.
  for (int attempt = 0; attempt < 2; ++attempt) {
    item = &reader;
    EXPECT_EQ(reader.GetItem(kZoscKindGroup, 2, &item), kZoscNotFound);
    EXPECT_EQ(item, nullptr);
  }
}

TEST_F(ConfigV3Test, DuckingModeIsDerived) {
  struct Case {
    const char* name;
    uint32_t voiceThreshold;
    uint32_t voicesAtMaximum;
    bool levelRange;
    float threshold;
    float levelAtMaximum;
    uint32_t mode;
  };
  const Case cases[] = {
      {"voice counts 3/3", 3, 3, false, 1.0f, 0.0f, 1},
      {"voice counts 3/5", 3, 5, false, 1.0f, 0.0f, 3},
      {"voice counts win over levels", 3, 2, true, -30.0f, -10.0f, 1},
      {"level range", 0, 0, true, -30.0f, -10.0f, 2},
      {"level range without bit 14", 0, 0, false, -30.0f, -10.0f, 0},
      {"level above its maximum", 0, 0, true, -5.0f, -10.0f, 0},
  };
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  for (const Case& c : cases) {
    SoundConfigDuck duck;
    duck.name = c.name;
    duck.target = 4;
    duck.voiceThreshold = c.voiceThreshold;
    duck.voicesAtMaximum = c.voicesAtMaximum;
    duck.levelRange = c.levelRange;
    duck.thresholdDb = c.threshold;
    duck.levelAtMaximumDb = c.levelAtMaximum;
    duck.maximumDepthDb = -20.0f;
    duck.attackMs = 15;
    spec.duckings.push_back(duck);
  }
  spec.duckings.push_back(SoundConfigDuck{});  // no name
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    void* item = nullptr;
    ASSERT_EQ(reader.GetItem(kZoscKindDucking, i, &item), kZoscOk);
    const auto* duck = static_cast<const zoscDuckDesc*>(item);
    EXPECT_EQ(duck->mode, cases[i].mode);
    EXPECT_STREQ(duck->header.name, cases[i].name);
    EXPECT_EQ(duck->targetGroup, 4);
    EXPECT_EQ(duck->attackMs, 15u);
    EXPECT_EQ(duck->fromCompressor, 0);
  }
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindDucking, std::size(cases), &item), kZoscOk);
  EXPECT_STREQ(static_cast<const zoscDuckDesc*>(item)->header.name, "DefaultDucking");
}

TEST_F(ConfigV3Test, EffectKindIsAssignmentsWhenPresentElsePresets) {
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  {
    const SoundZos3Image image = SoundConfigV3File(spec);
    zoscConfigV3 reader;
    ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
    EXPECT_EQ(reader.GetCount(kZoscKindEffect), 2u);
    void* item = nullptr;
    ASSERT_EQ(reader.GetItem(kZoscKindEffect, 0, &item), kZoscOk);
    const auto* fx = static_cast<const zoscFxPresetDesc*>(item);
    EXPECT_STREQ(fx->header.name, "LightReverb");
    EXPECT_STREQ(fx->effectType, "LightReverb");
    ASSERT_EQ(fx->presetCount, 2u);
    EXPECT_STREQ(fx->presets[0].name, "Room");
    ASSERT_EQ(fx->presets[0].parameterWords, 3u);
    EXPECT_EQ(static_cast<const uint32_t*>(fx->presets[0].parameters)[2], 3u);
    EXPECT_EQ(fx->presets[0].sourcePreset, nullptr);
    EXPECT_EQ(fx->presets[0].preGainOffsetDb, 0.0f);
    int32_t index = -5;
    EXPECT_EQ(reader.FindEffectPreset("Delay", &index), kZoscOk);
    EXPECT_EQ(index, 1);
  }
  SoundConfigAssignment assignment{"Assigned", {}};
  assignment.presets.push_back({"Wet", {{7, 0, 0, 1.0f, 2.0f}, {3, 1, 0, 0, 0}, {7, 0, 1, -1.0f, -2.0f}}});
  assignment.presets.push_back({"Dry", {{3, 0, 0, 0, 0}}});
  spec.assignments = {assignment};
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  EXPECT_EQ(reader.GetCount(kZoscKindEffect), 1u);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindEffect, 0, &item), kZoscOk);
  const auto* fxa = static_cast<const zoscFxPresetDesc*>(item);
  EXPECT_STREQ(fxa->header.name, "Assigned");
  EXPECT_EQ(fxa->effectType, nullptr);
  ASSERT_EQ(fxa->presetCount, 2u);
  // The last type-7 sub-record decides.
  EXPECT_STREQ(fxa->presets[0].name, "Wet");
  EXPECT_STREQ(fxa->presets[0].sourcePreset, "Hall");
  EXPECT_STREQ(fxa->presets[0].sourceEffectType, "LightReverb");
  EXPECT_EQ(fxa->presets[0].parameterWords, 1u);
  EXPECT_EQ(static_cast<const uint32_t*>(fxa->presets[0].parameters)[0], 4u);
  EXPECT_EQ(fxa->presets[0].preGainOffsetDb, -1.0f);
  EXPECT_EQ(fxa->presets[0].postGainOffsetDb, -2.0f);
  // Without one: nothing assigned, both offsets at the floor level.
  EXPECT_EQ(fxa->presets[1].parameters, nullptr);
  EXPECT_EQ(fxa->presets[1].parameterWords, 0u);
  EXPECT_EQ(fxa->presets[1].preGainOffsetDb, zoscEngine().common.floorDb);
  EXPECT_EQ(fxa->presets[1].postGainOffsetDb, zoscEngine().common.floorDb);
  int32_t index = -5;
  EXPECT_EQ(reader.FindAssignment("Assigned", &index), kZoscOk);
  EXPECT_EQ(index, 0);
}

TEST_F(ConfigV3Test, RandomizerTargetsAreTranslated) {
  const std::pair<uint32_t, uint32_t> codes[] = {{2, 0},  {3, 1},  {4, 2}, {5, 3}, {6, 4}, {10, 5},
                                                 {11, 6}, {12, 7}, {9, 9}, {7, 8}, {0, 8}, {99, 8}};
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  spec.randomizers = {{"Rand", {}}};
  for (const auto& [code, target] : codes) spec.randomizers[0].items.push_back({code, code * 10, code * 100});
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindRandomizer, 0, &item), kZoscOk);
  const auto* rand = static_cast<const zoscRandDesc*>(item);
  ASSERT_EQ(rand->itemCount, std::size(codes));
  for (size_t i = 0; i < std::size(codes); ++i) {
    SCOPED_TRACE(codes[i].first);
    EXPECT_EQ(rand->items[i].target, codes[i].second);
    EXPECT_EQ(rand->items[i].zero, 0u);
    EXPECT_EQ(rand->items[i].rangeA, codes[i].first * 10);
    EXPECT_EQ(rand->items[i].rangeB, codes[i].first * 100);
  }
}

TEST_F(ConfigV3Test, OtherFamiliesCarryTheirRecords) {
  const SoundZos3Image image = SoundConfigV3File(ConfigV3TestSpec());
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  void* item = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindChannelMap, 0, &item), kZoscOk);
  const auto* map = static_cast<const zoscChannelMapDesc*>(item);
  ASSERT_EQ(map->itemCount, 3u);
  EXPECT_EQ(map->items[0].value, 5u);
  EXPECT_EQ(map->items[1].value, 6u);
  EXPECT_EQ(map->items[2].type, 2u);
  EXPECT_EQ(map->items[2].value, 0u);  // only types 0 and 1 keep a value

  ASSERT_EQ(reader.GetItem(kZoscKindAttenuation, 0, &item), kZoscOk);
  const auto* attn = static_cast<const zoscGraphDesc*>(item);
  EXPECT_EQ(attn->header.index, kZoscGraphIndexBase);
  EXPECT_EQ(attn->valueA, 3u);
  ASSERT_EQ(attn->curveCount, 1u);
  EXPECT_EQ(attn->curves[0].words[2], 3u);
  ASSERT_EQ(attn->curves[0].pointCount, 2u);
  EXPECT_EQ(static_cast<const zoscGraphPoint*>(attn->curves[0].points)[1].y, 40u);

  ASSERT_EQ(reader.GetItem(kZoscKindEffectCurve, 0, &item), kZoscOk);
  EXPECT_EQ(static_cast<const zoscGraphDesc*>(item)->valueB, 6u);

  ASSERT_EQ(reader.GetItem(kZoscKindTpcGraph, 0, &item), kZoscOk);
  const auto* tpc = static_cast<const zoscGraphDesc*>(item);
  EXPECT_STREQ(tpc->header.name, "Tpc");
  EXPECT_EQ(tpc->valueA, 0u);
  ASSERT_EQ(tpc->curveCount, 1u);
  EXPECT_EQ(tpc->curves[0].words[2], 14u);  // word 3 of a TPC curve
  ASSERT_EQ(reader.GetItem(kZoscKindTpcList, 0, &item), kZoscOk);
  const auto* list = static_cast<const zoscTpcListDesc*>(item);
  ASSERT_EQ(list->itemCount, 1u);
  EXPECT_EQ(list->items[0].words[2], 13u);
  ASSERT_EQ(reader.GetItem(kZoscKindTpcVariable, 0, &item), kZoscOk);
  EXPECT_EQ(static_cast<const zoscTpcVarDesc*>(item)->initialValue, 99u);

  ASSERT_EQ(reader.GetItem(kZoscKindRmic, 0, &item), kZoscOk);
  EXPECT_EQ(static_cast<const zoscRmicDesc*>(item)->items[0].values[4], 5.0f);
  ASSERT_EQ(reader.GetItem(kZoscKindSpeakerSet, 0, &item), kZoscOk);
  const auto* speakers = static_cast<const zoscSpeakerSetDesc*>(item);
  ASSERT_EQ(speakers->speakerCount, 2u);
  EXPECT_EQ(speakers->speakers[1].role, 1);
  EXPECT_EQ(speakers->speakers[1].angle, 45.0f);
  ASSERT_EQ(reader.GetItem(kZoscKindSwitch, 0, &item), kZoscOk);
  const auto* sw = static_cast<const zoscSwitchDesc*>(item);
  EXPECT_EQ(sw->value, 3u);
  ASSERT_EQ(sw->caseCount, 2u);
  EXPECT_STREQ(sw->cases[1].name, "Stone");
  EXPECT_EQ(sw->cases[1].value, 2u);

  ASSERT_EQ(reader.GetItem(kZoscKindPlayer, 0, &item), kZoscOk);
  const auto* player = static_cast<const zoscPlayerDesc*>(item);
  ASSERT_EQ(player->itemCount, 2u);
  EXPECT_EQ(player->items[1].b, 4u);
  zoscPlayerDesc* defaults = nullptr;
  ASSERT_EQ(reader.GetDefaultPlayer(&defaults), kZoscOk);
  EXPECT_STREQ(defaults->header.name, "Default");
}

TEST_F(ConfigV3Test, RequestsOutsideTheFileAreRefused) {
  const SoundZos3Image image = SoundConfigV3File(ConfigV3TestSpec());
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  struct Case {
    uint32_t kind;
    uint32_t index;
  };
  const Case cases[] = {{kZoscKindBus, 2},
                        {kZoscKindPlayer, 2},
                        {kZoscKindGroup, 1},
                        {kZoscKindDucking, 0},
                        {kZoscKindTpcVariable, 1},
                        {2, 0},
                        {11, 0},
                        {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    void* item = &reader;
    EXPECT_EQ(reader.GetItem(c.kind, c.index, &item), kZoscNotFound);
    EXPECT_EQ(item == nullptr || item == &reader, true);
  }
  EXPECT_EQ(reader.GetCount(2), 0u);
  EXPECT_EQ(reader.GetCount(kZoscKindDucking), 0u);

  int32_t index = 7;
  EXPECT_EQ(reader.FindIndex(kZoscKindPlayer, "Rival", &index), kZoscOk);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(reader.FindIndex(kZoscKindPlayer, "Nobody", &index), kZoscNotFound);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(reader.FindIndex(kZoscKindBus, "Master", &index), kZoscNotFound);
  EXPECT_EQ(index, 0);
}

TEST_F(ConfigV3Test, CommonSettingsAndProperties) {
  SoundConfigV3Spec spec = ConfigV3TestSpec();
  const SoundZos3Image image = SoundConfigV3File(spec);
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  zoscCommonSettings common;
  common.useMatrix = 7;
  ASSERT_EQ(reader.GetCommon(&common), kZoscOk);
  EXPECT_EQ(common.floorDb, -80.0f);
  EXPECT_EQ(common.kneeLevelDb, -40.0f);
  EXPECT_EQ(common.kneePosition, 0.2f);
  EXPECT_EQ(common.secondFloorDb, -70.0f);
  EXPECT_EQ(common.engineValue, 48u);
  EXPECT_EQ(common.speedOfSound, 340.0f);
  EXPECT_EQ(common.factor3d, 0.5f);
  EXPECT_EQ(common.useMatrix, 7u);  // not in the file: kept
  zoscConfigProperties properties;
  ASSERT_EQ(reader.GetProperties(&properties), kZoscOk);
  EXPECT_STREQ(properties.firstString, "QEL");
  EXPECT_STREQ(properties.secondString, "sound");
  EXPECT_EQ(properties.secondNumber, 2u);

  // Without the common chunk the 3D chunk is not read either.
  spec.common.reset();
  const SoundZos3Image bare = SoundConfigV3File(spec);
  zoscConfigV3 second;
  ASSERT_EQ(second.Load(bare.bytes.data(), static_cast<uint32_t>(bare.bytes.size())), kZoscOk);
  zoscCommonSettings untouched;
  EXPECT_EQ(second.GetCommon(&untouched), kZoscNotFound);
  EXPECT_EQ(untouched.speedOfSound, 315.0f);
}

TEST_F(ConfigV3Test, DescriptorsAreBuiltOnceAndReplaceable) {
  const SoundZos3Image image = SoundConfigV3File(ConfigV3TestSpec());
  zoscConfigV3 reader;
  ASSERT_EQ(reader.Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);
  // Two threads ask for the same descriptor at once: one build, one pointer.
  void* fromClient = nullptr;
  void* fromOutput = nullptr;
  std::thread output([&] { EXPECT_EQ(reader.GetItem(kZoscKindGroup, 0, &fromOutput), kZoscOk); });
  EXPECT_EQ(reader.GetItem(kZoscKindGroup, 0, &fromClient), kZoscOk);
  output.join();
  EXPECT_EQ(fromClient, fromOutput);

  void* old = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindAttenuation, 0, &old), kZoscOk);
  auto* replacement = static_cast<zoscGraphDesc*>(zoscAlloc(sizeof(zoscGraphDesc)));
  new (replacement) zoscGraphDesc();
  EXPECT_EQ(reader.ReplaceGraph(static_cast<zoscGraphDesc*>(old), replacement), kZoscOk);
  void* now = nullptr;
  ASSERT_EQ(reader.GetItem(kZoscKindAttenuation, 0, &now), kZoscOk);
  EXPECT_EQ(now, replacement);
  // The TPC graph slot not built yet takes a graph given without an old one.
  auto* tpc = static_cast<zoscGraphDesc*>(zoscAlloc(sizeof(zoscGraphDesc)));
  new (tpc) zoscGraphDesc();
  EXPECT_EQ(reader.ReplaceGraph(nullptr, tpc), kZoscOk);
  ASSERT_EQ(reader.GetItem(kZoscKindTpcGraph, 0, &now), kZoscOk);
  EXPECT_EQ(now, tpc);
  zoscGraphDesc stranger;
  EXPECT_EQ(reader.ReplaceGraph(&stranger, nullptr), kZoscNotFound);
}

}  // namespace
