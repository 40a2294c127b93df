#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mixer/zosccommandring.h"
#include "zoscstandincore.h"

namespace {

struct TestRing {
  explicit TestRing(uint32_t length) : storage((length + kZoscRingHeaderSize) / 8 + 1) {
    ring = reinterpret_cast<zoscCommandRing*>(storage.data());
    EXPECT_EQ(zoscCommandRingInit(ring, length), kZoscOk);
  }
  zoscResult Push(uint32_t size, uint8_t fill = 0xab) {
    std::vector<uint8_t> payload(size, fill);
    return zoscCommandRingPush(ring, payload.data(), size);
  }
  uint32_t Write() const { return ring->writeOffset.load(); }
  uint32_t Read() const { return ring->readOffset.load(); }
  uint32_t WordAt(uint32_t offset) const {
    uint32_t word = 0;
    std::memcpy(&word, ring->data + offset, 4);
    return word;
  }
  std::vector<uint64_t> storage;
  zoscCommandRing* ring = nullptr;
};

TEST(ZoscFourCC, BytesInMemoryAreTheCharactersInReadingOrder) {
  constexpr uint32_t pitc = zoscFourCC("pitc");
  char bytes[4];
  std::memcpy(bytes, &pitc, 4);
  EXPECT_EQ(std::string(bytes, 4), "pitc");
  if constexpr (std::endian::native == std::endian::little) {
    EXPECT_EQ(pitc, 0x63746970u);
  }
}

TEST(ZoscCommandRing, HeaderAndSize) {
  TestRing ring(64);
  EXPECT_EQ(ring.ring->magic, zoscFourCC("zqqu"));
  EXPECT_EQ(ring.ring->data, reinterpret_cast<uint8_t*>(ring.ring) + 40);
  uint32_t size = 0;
  zoscCommandRingSize(131072, &size);
  EXPECT_EQ(size, 131072u + 40);
  EXPECT_EQ(zoscCommandRingInit(nullptr, 64), 0x80000003u);
}

TEST(ZoscCommandRing, SecondPacketWaitsForThePopAndEndsAtTheEnd) {
  TestRing ring(64);
  EXPECT_EQ(ring.Push(24), kZoscOk);  // need 32
  EXPECT_EQ(ring.Write(), 32u);
  EXPECT_EQ(ring.Push(24), 0x80000004u);  // would bring write back to read
  EXPECT_EQ(ring.Write(), 32u);
  const uint8_t* payload = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), kZoscOk);
  EXPECT_EQ(size, 24u);
  EXPECT_EQ(ring.Read(), 32u);
  EXPECT_EQ(ring.Push(24), kZoscOk);
  EXPECT_EQ(ring.Write(), 0u);  // ended exactly at the end of the area
  ASSERT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), kZoscOk);
  EXPECT_EQ(ring.Read(), 0u);
  EXPECT_EQ(zoscCommandRingPeek(ring.ring, &payload, &size), 0x80000006u);
}

TEST(ZoscCommandRing, PacketThatNoLongerFitsWrapsBehindTheMarker) {
  struct Case {
    const char* name;
    uint32_t popped;  // packets of 16 bytes (24 with the head) popped before the push
    uint32_t pushSize;
    zoscResult result;
  };
  // Ring of 80: three packets of 24 bytes fill 72, leaving the last 8.
  const Case cases[] = {
      {"ends before the read offset", 2, 16, kZoscOk},
      {"would reach the read offset", 1, 16, 0x80000004},
      {"nothing popped", 0, 8, 0x80000004},
  };
  for (const Case& c : cases) {
    TestRing ring(80);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ring.Push(16, static_cast<uint8_t>(i)), kZoscOk) << c.name;
    ASSERT_EQ(ring.Write(), 72u) << c.name;
    const uint8_t* payload = nullptr;
    uint32_t size = 0;
    for (uint32_t i = 0; i < c.popped; ++i) ASSERT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), kZoscOk);
    EXPECT_EQ(ring.Push(c.pushSize, 0x77), c.result) << c.name;
    if (c.result != kZoscOk) {
      EXPECT_EQ(ring.Write(), 72u) << c.name;
      continue;
    }
    EXPECT_EQ(ring.WordAt(72), zoscFourCC("zqqd")) << c.name;
    EXPECT_EQ(ring.WordAt(0), zoscFourCC("zqqp")) << c.name;
    EXPECT_EQ(ring.Write(), 24u) << c.name;
    // The remaining old packet comes first, then the wrapped one from 0.
    ASSERT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), kZoscOk);
    EXPECT_EQ(payload[0], 2) << c.name;
    ASSERT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), kZoscOk);
    EXPECT_EQ(payload, ring.ring->data + 8) << c.name;
    EXPECT_EQ(payload[0], 0x77) << c.name;
    EXPECT_EQ(ring.Read(), 24u) << c.name;
    EXPECT_EQ(zoscCommandRingPeek(ring.ring, &payload, &size), 0x80000006u) << c.name;
  }
}

TEST(ZoscCommandRing, PeekOnEmptyAndDamagedRings) {
  TestRing ring(64);
  const uint8_t* payload = reinterpret_cast<const uint8_t*>(&ring);
  uint32_t size = 99;
  EXPECT_EQ(zoscCommandRingPeek(ring.ring, &payload, &size), 0x80000006u);
  EXPECT_EQ(payload, nullptr);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(ring.Push(4), kZoscOk);
  ring.ring->data[0] ^= 0xff;  // the tag no longer reads "zqqp"
  EXPECT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), 0x80000005u);
  EXPECT_EQ(ring.Read(), 0u);
}

TEST(ZoscCommandRing, OddPayloadKeepsItsSizeAndIsLaidOutPadded) {
  TestRing ring(64);
  const uint8_t six[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(zoscCommandRingPush(ring.ring, six, 6), kZoscOk);
  EXPECT_EQ(ring.WordAt(4), 6u);
  EXPECT_EQ(ring.Write(), 16u);  // 8 of head, 6 padded to 8
  const uint8_t* payload = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(zoscCommandRingPop(ring.ring, &payload, &size), kZoscOk);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::memcmp(payload, six, 6), 0);
  EXPECT_EQ(ring.Read(), 16u);
}

// Commands as the core posts them (the first four fields), executed on
// stand-in records.
TEST(ZoscCoreCommands, PostedCommandsReachTheirRecords) {
  ZoscStandInCoreScope core;
  ZoscStandInVoice voice;
  ZoscStandInVoice head;
  ZoscStandInBus bus;
  ZoscStandInBus parent;
  auto post = [](uint32_t code, void* target, uint32_t a, uint32_t b) {
    zoscCoreCommand command{};
    command.code = code;
    command.size = 16;
    command.target = target;
    command.first.words.a = a;
    command.first.words.b = b;
    return zoscCorePost(&command);
  };
  auto postPointer = [](uint32_t code, void* target, void* p) {
    zoscCoreCommand command{};
    command.code = code;
    command.size = 16;
    command.target = target;
    command.first.pointer = p;
    return zoscCorePost(&command);
  };
  auto bits = [](float value) {
    uint32_t word = 0;
    std::memcpy(&word, &value, 4);
    return word;
  };
  EXPECT_EQ(post(zoscFourCC("vpre"), &voice, 0, 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vsta"), &voice, 0, 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vplc"), &voice, 4410, 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vptc"), &voice, bits(2.0f), 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vvol"), &voice, bits(0.5f), 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vlpf"), &voice, bits(8000.0f), 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vhpf"), &voice, bits(100.0f), 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vchv"), &voice, 1, bits(0.25f)), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("vrel"), &voice, 0, 0), kZoscOk);
  EXPECT_EQ(postPointer(zoscFourCC("vbus"), &voice, &bus), kZoscOk);
  EXPECT_EQ(postPointer(zoscFourCC("vlkt"), &head, &voice), kZoscOk);
  EXPECT_EQ(postPointer(zoscFourCC("blnk"), &parent, &bus), kZoscOk);
  EXPECT_EQ(postPointer(zoscFourCC("blkp"), &parent, &bus), kZoscOk);
  EXPECT_EQ(postPointer(zoscFourCC("bbus"), &bus, &parent), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("bvol"), &bus, bits(0.75f), 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("bspv"), &bus, 2, bits(0.125f)), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("bsme"), &bus, 0x101, 0), kZoscOk);
  EXPECT_EQ(postPointer(zoscFourCC("bafx"), &bus, &head), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("brel"), &bus, 0, 0), kZoscOk);
  EXPECT_EQ(post(zoscFourCC("xxxx"), &voice, 0, 0), kZoscOk);  // unknown: ignored when run
  EXPECT_EQ(core.Drain(), 20);

  EXPECT_TRUE(voice.playing);
  EXPECT_TRUE(voice.prepared);
  EXPECT_TRUE(voice.positionSet);
  EXPECT_EQ(voice.seekFrame, 4410u);
  EXPECT_EQ(voice.pitch, 2.0f);
  EXPECT_EQ(voice.volume, 0.5f);
  EXPECT_EQ(voice.lowPass, 8000.0f);
  EXPECT_EQ(voice.highPass, 100.0f);
  EXPECT_EQ(voice.channelGain[1], 0.25f);
  EXPECT_TRUE(voice.released);
  EXPECT_EQ(voice.buses[0], &bus);
  EXPECT_EQ(head.listed, std::vector<void*>{&voice});
  EXPECT_EQ(parent.after, std::vector<void*>{&bus});
  EXPECT_EQ(parent.before, std::vector<void*>{&bus});
  EXPECT_EQ(bus.parent, &parent);
  EXPECT_EQ(bus.inputVolume, 0.75f);
  EXPECT_EQ(bus.outputGain[2], 0.125f);
  EXPECT_TRUE(bus.metering);  // the low byte of A
  EXPECT_TRUE(bus.released);
  EXPECT_EQ(bus.effect, nullptr);  // the release cleared the instance set before it
}

TEST(ZoscCoreCommands, CommandsWithTheSecondWordRunFromFullPayloads) {
  ZoscStandInCoreScope core;
  ZoscStandInVoice voice;
  ZoscStandInBus bus;
  int instance = 0;
  struct Case {
    const char* name;
    uint32_t code;
    void* target;
    uint32_t a;
    float c;
    void* cPointer;
  };
  const Case cases[] = {
      {"voice effect slot", zoscFourCC("vafx"), &voice, 2, 0, &instance},
      {"voice effect level", zoscFourCC("vfxv"), &voice, 0, 0.5f, nullptr},
      {"bus output level", zoscFourCC("bbsv"), &bus, 0, 0.25f, nullptr},
      {"bus effect level", zoscFourCC("bfxv"), &bus, 0, 0.75f, nullptr},
  };
  for (const Case& c : cases) {
    zoscCoreCommand command{};
    command.code = c.code;
    command.size = 16;
    command.target = c.target;
    command.first.words.a = c.a;
    if (c.cPointer != nullptr) {
      command.second.pointer = c.cPointer;
    } else {
      command.second.value = c.c;
    }
    EXPECT_EQ(zoscCoreExecute(reinterpret_cast<const uint8_t*>(&command), sizeof(command)), kZoscOk) << c.name;
  }
  EXPECT_EQ(voice.effects[2], &instance);
  EXPECT_EQ(voice.effectLevel, 0.5f);
  EXPECT_EQ(bus.outputLevel, 0.25f);
  EXPECT_EQ(bus.effectLevel, 0.75f);

  // "vspv": the pan bytes follow the first word, as many as B says.
  uint8_t packet[24 + 6] = {};
  zoscCoreCommand head{};
  head.code = zoscFourCC("vspv");
  head.size = 16;
  head.target = &voice;
  head.first.words.a = 1;
  head.first.words.b = 6;
  std::memcpy(packet, &head, 24);
  const uint8_t row[6] = {9, 8, 7, 6, 5, 4};
  std::memcpy(packet + 24, row, 6);
  zoscCoreExecute(packet, sizeof(packet));
  EXPECT_EQ(std::memcmp(voice.panRow[1], row, 6), 0);
}

TEST(ZoscCoreCommands, PostIntoAFullRingFails) {
  ZoscStandInCoreScope core(64);
  ZoscStandInVoice voice;
  zoscCoreCommand command{};
  command.code = zoscFourCC("vsta");
  command.size = 16;
  command.target = &voice;
  EXPECT_EQ(zoscCorePost(&command), kZoscOk);
  EXPECT_EQ(zoscCorePost(&command), 0x80000000u);
  EXPECT_EQ(core.Drain(), 1);
  EXPECT_TRUE(voice.playing);
}

}  // namespace
