#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "network/kxnetinputring.h"
#include "zokxinputstate.h"

namespace {

kxNetInputRecord RingRecord(int32_t frame, int32_t slot, uint32_t buttons = 0) {
  kxNetInputRecord r;
  r.frame = frame;
  r.slot = static_cast<uint8_t>(slot);
  r.buttons = buttons;
  r.check = 1;
  return r;
}

class NetInputRingTest : public ::testing::Test {
 protected:
  void SetUp() override { ring->Reset(); }
  std::unique_ptr<kxNetInputRing> ring = std::make_unique<kxNetInputRing>();
};

TEST_F(NetInputRingTest, PrefilledFramesPlayAndTheNextWaitsForInput) {
  ring->Prefill(2);
  EXPECT_EQ(ring->lastComplete, 1);
  EXPECT_EQ(ring->position, -1);
  const struct {
    const char* name;
    bool moves;
    int32_t position;
  } rows[] = {{"first advance", true, 0}, {"second advance", true, 1}, {"frame 2 incomplete", false, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ring->TryAdvance(0), row.moves);
    EXPECT_EQ(ring->position, row.position);
  }
  ring->Store(RingRecord(2, 0));
  EXPECT_FALSE(ring->TryAdvance(0)) << "one slot of two is not a complete frame";
  ring->Store(RingRecord(2, 1));
  EXPECT_TRUE(ring->TryAdvance(0));
  EXPECT_EQ(ring->position, 2);
}

TEST_F(NetInputRingTest, LastCompleteWaitsForTheGapThenJumpsInOneStore) {
  ring->Prefill(2);
  for (int32_t f = 2; f <= 5; ++f) ring->Store(RingRecord(f, 0));
  const struct {
    int32_t frame;
    int32_t lastComplete;
  } rows[] = {{5, 1}, {2, 2}, {3, 3}, {4, 5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    ring->Store(RingRecord(row.frame, 1));
    EXPECT_EQ(ring->lastComplete, row.lastComplete);
  }
}

TEST_F(NetInputRingTest, LookingPastTheWindowRecyclesTheOldestFrames) {
  ring->Prefill(10);
  ASSERT_NE(ring->Lookup(905), nullptr);
  EXPECT_EQ(ring->baseFrame, 6);
  EXPECT_EQ(ring->baseIndex, 6);
  for (int32_t f = 0; f < 6; ++f) EXPECT_EQ(ring->Lookup(f), nullptr) << f;
  ASSERT_NE(ring->Lookup(6), nullptr);
  EXPECT_EQ(ring->Lookup(6)->frame, 6) << "frames inside the window keep their input";
  EXPECT_EQ(ring->Lookup(905), &ring->entries[5]) << "frame 905 reuses the entry of frame 5";
  EXPECT_EQ(ring->Lookup(905)->slots[0].valid, 0u);

  // A lookup far ahead recycles every entry at once.
  ASSERT_NE(ring->Lookup(1000000), nullptr);
  EXPECT_EQ(ring->baseFrame, 1000000 - 899);
  EXPECT_EQ(ring->Lookup(1000000 - 900), nullptr);
}

TEST_F(NetInputRingTest, PadFrameEdgesComeFromThePreviousFrame) {
  ring->Store(RingRecord(0, 0, 0x5));
  ring->Store(RingRecord(0, 1, 0));
  ring->Store(RingRecord(1, 0, 0x6));
  ring->Store(RingRecord(1, 1, 0));
  const struct {
    const char* name;
    uint32_t pressed, released, held;
  } rows[] = {{"frame 0: every held bit is pressed", 0x5, 0, 0x5}, {"frame 1: against frame 0", 0x2, 0x1, 0x6}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(ring->TryAdvance(0));
    kxNetPadFrame pad;
    ring->GetPadFrame(&pad, 0);
    EXPECT_EQ(pad.pressed, row.pressed);
    EXPECT_EQ(pad.released, row.released);
    EXPECT_EQ(pad.held, row.held);
    EXPECT_EQ(pad.notHeld, ~row.held);
  }
}

TEST(NetInputRecordTest, DeviceHalvesBelow1024AreSentAsZero) {
  zokxInputState device{};
  device.held = 0x10;
  const int16_t halves[8] = {1023, 1024, 0, 32767, -5, 2000, 1, 1023};
  std::memcpy(device.axes, halves, sizeof halves);
  kxNetInputRecord r;
  MakeLocalInputRecord(&r, 7, 1, 1, &device, 0x100);
  EXPECT_EQ(r.frame, 7);
  EXPECT_EQ(r.slot, 1);
  EXPECT_EQ(r.buttons, 0x110u);
  const int16_t expected[8] = {0, 1024, 0, 32767, 0, 2000, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.axes[i], expected[i]) << i;
}

TEST(NetInputRecordTest, InputFrameItemsEncodeOnlyWhatIsSetAndDecodeBack) {
  struct Row {
    const char* name;
    kxNetInputRecord record;
    size_t size;
    uint32_t word0;
    std::vector<uint32_t> rest;  // the words after the check word
  };
  auto make = [](int32_t frame, int32_t slot, int32_t flag, uint32_t buttons, std::vector<int16_t> axes) {
    kxNetInputRecord r;
    r.frame = frame;
    r.slot = static_cast<uint8_t>(slot);
    r.flag = static_cast<uint8_t>(flag);
    r.buttons = buttons;
    for (size_t i = 0; i < axes.size(); ++i) r.axes[i] = axes[i];
    r.check = 0xCAFEF00D;
    return r;
  };
  const Row rows[] = {
      {"nothing held: 8 bytes", make(12, 0, 0, 0, {}), 8, 12u, {}},
      {"negative half of axis 3 only",
       make(300, 1, 1, 0, {0, 0, 0, 0, 0, 0, 0, 1500}),
       12,
       300u | 1u << 24 | 1u << 26 | 1u << 28,
       {(1500u + 0x8000u) << 16}},
      {"slot 2, buttons and pair 0",
       make(65535, 2, 0, 0x4000, {2000, 0}),
       16,
       65535u | 1u << 25 | 1u << 30 | 1u << 29,
       {0x4000u, 2000u}},
      {"slot 3, everything",
       make(9, 3, 1, 1, {1100, 0, 0, 1200, 1300, 0, 0, 1400}),
       20,
       9u | 3u << 24 | 1u << 26 | 7u << 28,
       {1u, 1100u | (1200u + 0x8000u) << 16, 1300u | (1400u + 0x8000u) << 16}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    uint8_t buffer[32] = {};
    const uint8_t* end = EncodeInputFrame(buffer, row.record);
    ASSERT_EQ(static_cast<size_t>(end - buffer), row.size);
    uint32_t words[8] = {};
    std::memcpy(words, buffer, row.size);
    EXPECT_EQ(words[0], row.word0);
    EXPECT_EQ(words[1], 0xCAFEF00Du);
    for (size_t i = 0; i < row.rest.size(); ++i) EXPECT_EQ(words[2 + i], row.rest[i]) << i;

    kxNetDatagramItem item;
    ASSERT_EQ(ReadDatagramItem(buffer, row.size, &item), row.size);
    EXPECT_EQ(item.kind, kxNetDatagramItem::kInput);
    EXPECT_EQ(item.record.slot, row.record.slot);
    EXPECT_EQ(item.record.frame, row.record.frame);
    EXPECT_EQ(item.record.flag, row.record.flag);
    EXPECT_EQ(item.record.buttons, row.record.buttons);
    EXPECT_EQ(item.record.check, row.record.check);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(item.record.axes[i], row.record.axes[i]) << i;
    EXPECT_EQ(ReadDatagramItem(buffer, row.size - 1, &item), 0u) << "a cut item ends the datagram";
  }
}

TEST(NetInputRecordTest, ControlItemsAreToldApartAndCutOnesDropped) {
  const struct {
    const char* name;
    uint32_t word0;
    size_t available;
    size_t used;
    int32_t kind;
  } rows[] = {
      {"resend request", 0x80000000u | 77, 8, 8, kxNetDatagramItem::kResend},
      {"acknowledgement", 0x84000000u | 77, 8, 8, kxNetDatagramItem::kAck},
      {"watcher request", 0x88000000u | 77, 12, 12, kxNetDatagramItem::kWatcherRequest},
      {"watcher request cut", 0x88000000u | 77, 11, 0, 0},
      {"relay frame", 0x08000000u | 77, 52, 52, kxNetDatagramItem::kRelay},
      {"relay frame cut", 0x08000000u | 77, 51, 0, 0},
      {"fewer than 8 bytes", 0x80000000u | 77, 7, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    uint8_t buffer[64] = {};
    std::memcpy(buffer, &row.word0, 4);
    const uint32_t member = 11;
    std::memcpy(buffer + 8, &member, 4);
    kxNetDatagramItem item;
    ASSERT_EQ(ReadDatagramItem(buffer, row.available, &item), row.used);
    if (row.used == 0) continue;
    EXPECT_EQ(item.kind, row.kind);
    EXPECT_EQ(item.frame, 77);
    if (row.kind != kxNetDatagramItem::kResend && row.kind != kxNetDatagramItem::kAck) {
      EXPECT_EQ(item.member, 11);
    }
  }
}

}  // namespace
