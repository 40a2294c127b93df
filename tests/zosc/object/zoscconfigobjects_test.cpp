// Engine objects made from the descriptors of a version-3 configuration and
// run by the engine tick: a posted trigger ducks the target group, the
// default player limits its voices, and the small record objects answer
// from their records.
#include <cstdint>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "config/zoscconfigv3.h"
#include "object/zoscchannelmap.h"
#include "object/zoscducking.h"
#include "object/zoscengine.h"
#include "object/zoscgameparams.h"
#include "object/zoscgroup.h"
#include "object/zoscplayer.h"
#include "object/zoscrandom.h"
#include "object/zoscrandomizer.h"
#include "soundconfigwriter.h"
#include "zoscenginefixture.h"

namespace {

uint32_t ConfigObjectsBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

template <typename T>
T* ConfigObjectsItem(zoscConfigV3& reader, uint32_t kind, uint32_t index) {
  void* item = nullptr;
  EXPECT_EQ(reader.GetItem(kind, index, &item), kZoscOk);
  return static_cast<T*>(item);
}

TEST(ZoscConfigObjects, MadeFromTheConfigurationAndRunByTheTick) {
  ZoscEngineScope engine;
  zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
  SoundConfigV3Spec spec;
  SoundConfigGroup music;
  music.name = "Music";
  music.volumeDb = -2.0f;
  SoundConfigGroup voice;
  voice.name = "Voice";
  voice.voiceLimit = 4;
  voice.holdOffMs = 30;
  spec.groups = {music, voice};
  SoundConfigDuck duck;
  duck.name = "MusicUnderVoice";
  duck.watched = 1;
  duck.target = 0;
  duck.thresholdDb = -20.0f;
  duck.attackMs = 50;
  duck.releaseMs = 50;
  duck.holdMs = 20;
  duck.depthDb = -12.0f;
  duck.lowPass = 0.25f;
  spec.duckings = {duck};
  spec.defaultPlayer = SoundConfigPlayer{"Default", {{1, 0}}};
  // File code 2 is the volume target.
  spec.randomizers = {{"Rand", {{2, ConfigObjectsBits(0.5f), ConfigObjectsBits(4.0f)}}}};
  spec.channelMaps = {{"Quad", {{0, 5}, {0, 4}}}};
  spec.tpcVariables = {{"Speed", 2, ConfigObjectsBits(0.25f)}};
  const SoundZos3Image image = SoundConfigV3File(spec);
  auto readerOwner = std::make_unique<zoscConfigV3>();
  zoscConfigV3* reader = readerOwner.get();
  ASSERT_EQ(reader->Load(image.bytes.data(), static_cast<uint32_t>(image.bytes.size())), kZoscOk);

  zoscGroup* groups[2] = {};
  for (uint32_t i = 0; i < 2; ++i) {
    groups[i] = zoscNew<zoscGroup>();
    ASSERT_EQ(groups[i]->Bind(ConfigObjectsItem<zoscGroupDesc>(*reader, kZoscKindGroup, i)), kZoscOk);
    zoscAppendToList(kZoscListGroups, groups[i]);
  }
  EXPECT_EQ(groups[1]->Limiter()[kZoscLimitHoldOff], 3u);
  auto* ducking = zoscNew<zoscDucking>();
  ASSERT_EQ(ducking->Bind(ConfigObjectsItem<zoscDuckDesc>(*reader, kZoscKindDucking, 0)), kZoscOk);
  zoscAppendToList(kZoscListDuckings, ducking);
  auto* randomizer = zoscNew<zoscRandomizer>();
  ASSERT_EQ(randomizer->Bind(ConfigObjectsItem<zoscRandDesc>(*reader, kZoscKindRandomizer, 0)), kZoscOk);
  zoscAppendToList(kZoscListRandomizers, randomizer);
  auto* map = zoscNew<zoscChannelMap>();
  ASSERT_EQ(map->Bind(ConfigObjectsItem<zoscChannelMapDesc>(*reader, kZoscKindChannelMap, 0)), kZoscOk);
  zoscAppendToList(kZoscListChannelMaps, map);
  auto* parameters = zoscNew<zoscGameParameterSet>();
  ASSERT_EQ(parameters->Bind(ConfigObjectsItem<zoscTpcVarDesc>(*reader, kZoscKindTpcVariable, 0)), kZoscOk);
  zoscAppendToList(kZoscListParameterSets, parameters);
  zoscPlayerDesc* playerDesc = nullptr;
  ASSERT_EQ(reader->GetDefaultPlayer(&playerDesc), kZoscOk);
  zoscPlayer* player = nullptr;
  ASSERT_EQ(zoscMakePlayer(playerDesc, &player), kZoscOk);

  // A client triggers the ducking and sets a game parameter.
  ASSERT_EQ(zoscPostCommand(ducking, zoscFourCC("aprv"), nullptr, 0), kZoscOk);
  const float setting[2] = {0.75f, 0.0f};
  uint8_t value[8];
  std::memcpy(value, setting, 8);
  const uint32_t index = 1;
  std::memcpy(value + 4, &index, 4);
  ASSERT_EQ(zoscPostCommand(parameters, zoscFourCC("sgpv"), value, 8), kZoscOk);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  for (int i = 0; i < 9; ++i) zoscEngineTick();
  EXPECT_EQ(ducking->GetState(), zoscDucking::kHold);
  EXPECT_EQ(groups[0]->GetDuckingDb(), -12.0f);
  EXPECT_EQ(groups[0]->GetParam(3), 0.25f);
  EXPECT_FLOAT_EQ(groups[0]->TotalVolume(), -14.0f) << "record volume and the ducked effective volume";
  EXPECT_EQ(parameters->GetValue(1), 0.75f);
  EXPECT_EQ(parameters->GetValue(0), 0.25f);
  EXPECT_EQ(player->LimitRecordCount(), 1u);
  EXPECT_EQ(player->LimitRecord(0)[kZoscLimitVoices], 1u);

  zoscChannelRoute route;
  map->GetRoute(2, 1, &route);
  EXPECT_EQ(route.value, 4u);
  zoscSeedRandom(5);
  zoscVariation variation;
  randomizer->Generate(&variation);
  uint32_t state = 5 * 214013u + 2531011u;
  EXPECT_EQ(variation.volumeDb, ((state >> 16 & 0x7FFFu) * kZoscRandomScale - 0.5f) * 4.0f);

  // Released with the configuration, every object finishes at once.
  const int32_t playerId = player->Id();
  zoscObject* made[] = {groups[0], groups[1], ducking, randomizer, map, parameters, player};
  for (zoscObject* object : made) ASSERT_EQ(zoscPostCommand(object, zoscFourCC("rele"), nullptr, 0), kZoscOk);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  zoscEngineTick();
  EXPECT_EQ(zoscFindById(kZoscListGroups, 0), nullptr) << "collected";
  EXPECT_EQ(zoscFindById(kZoscListGroups, 1), nullptr);
  EXPECT_EQ(zoscFindById(kZoscListDuckings, 0), nullptr);
  EXPECT_EQ(zoscFindById(kZoscListPlayers, playerId), nullptr);
  // The records go with the configuration, after its objects.
  readerOwner.reset();
}

}  // namespace
