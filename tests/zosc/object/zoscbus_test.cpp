#include "object/zoscbus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "mixer/zosccommandring.h"
#include "object/zoscengine.h"
#include "zosccorefixture.h"

namespace {

// A started core on the fake sink and the engine's object lists.
class ZoscBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core_.StartResult(), kZoscOk);
    ASSERT_EQ(zoscObjectsStart(), kZoscOk);
  }
  void TearDown() override {
    for (zoscBus* bus : made_) {
      bus->Unlink();
      zoscDestroyObject(bus);
    }
    zoscObjectsStop();
  }
  zoscBus* Make(zoscBusDesc* desc) {
    zoscBus* bus = nullptr;
    EXPECT_EQ(zoscMakeBus(desc, &bus), kZoscOk);
    if (bus != nullptr) made_.push_back(bus);
    return bus;
  }
  static zoscBusDesc Desc(const char* name, uint32_t index, uint32_t channels = 2) {
    zoscBusDesc desc;
    desc.header.name = name;
    desc.header.index = index;
    desc.channelCount = channels;
    return desc;
  }

  ZoscCoreScope core_;
  std::vector<zoscBus*> made_;
};

TEST_F(ZoscBusTest, GainsReachTheRecordAsLinearFactors) {
  zoscBusDesc desc = Desc("BUS_A", 1);
  desc.preGainDb = -6.0f;
  desc.postGainDb = 3.0f;
  zoscBus* bus = Make(&desc);
  ASSERT_NE(bus, nullptr);
  zoscCoreBus* record = bus->GetLink()->GetRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_FLOAT_EQ(record->inputVolume, std::pow(10.0f, -6.0f / 20.0f));
  EXPECT_FLOAT_EQ(record->outputLevel, std::pow(10.0f, 3.0f / 20.0f));
  bus->SetPreGain(-4.0f);
  bus->SetPreGainOffset(-2.0f);
  const float expectedPre = std::pow(10.0f, -12.0f / 20.0f);
  EXPECT_NEAR(record->inputVolume, expectedPre, 1e-6f);
  // Muted: the record is silent but the pre-gain is kept.
  const uint8_t on = 1, off = 0;
  ASSERT_EQ(bus->OnCommand(zoscFourCC("mute"), &on, 1), kZoscOk);
  EXPECT_EQ(record->inputVolume, 0.0f);
  bus->SetPreGain(-1.0f);
  EXPECT_EQ(record->inputVolume, 0.0f);
  ASSERT_EQ(bus->OnCommand(zoscFourCC("mute"), &off, 1), kZoscOk);
  EXPECT_NEAR(record->inputVolume, std::pow(10.0f, -9.0f / 20.0f), 1e-6f);
  // "iptg" moves the base under every later post-gain.
  const float base = -10.0f;
  ASSERT_EQ(bus->OnCommand(zoscFourCC("iptg"), reinterpret_cast<const uint8_t*>(&base), 4), kZoscOk);
  EXPECT_NEAR(record->outputLevel, std::pow(10.0f, -10.0f / 20.0f), 1e-6f);
  bus->SetPostGain(4.0f);
  EXPECT_NEAR(record->outputLevel, std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
  bus->SetPostGainOffset(-1.0f);
  EXPECT_NEAR(record->outputLevel, std::pow(10.0f, -7.0f / 20.0f), 1e-6f);
  EXPECT_EQ(desc.postGainDb, -10.0f);
  // Speaker gains per output channel.
  uint8_t spkg[8];
  const uint32_t channel = 1;
  const float db = -20.0f;
  std::memcpy(spkg, &channel, 4);
  std::memcpy(spkg + 4, &db, 4);
  ASSERT_EQ(bus->OnCommand(zoscFourCC("spkg"), spkg, 8), kZoscOk);
  EXPECT_NEAR(zoscCoreBusOutputGains(record)[1], 0.1f, 1e-6f);
  EXPECT_EQ(zoscCoreBusOutputGains(record)[0], 1.0f);
}

TEST_F(ZoscBusTest, ChannelCountsOutsideOneToTenUseTheOutputs) {
  struct Case {
    uint32_t asked, made;
  };
  const Case cases[] = {{0, 2}, {11, 2}, {1, 1}, {6, 6}, {10, 10}};
  uint32_t index = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    zoscBusDesc desc = Desc("BUS", index++, c.asked);
    zoscBus* bus = Make(&desc);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->GetLink()->GetRecord()->channels, c.made);
    zoscBusInfo info;
    ASSERT_EQ(bus->GetInfo(&info), kZoscOk);
    EXPECT_EQ(info.channels, c.made);
  }
}

TEST_F(ZoscBusTest, MasterBusUsesTheCoreRecord) {
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  zoscBusDesc desc = Desc("System_MasterBus", 0, 6);
  zoscBus* bus = Make(&desc);
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->GetLink()->GetRecord(), zoscCoreMasterBus());
  EXPECT_TRUE(bus->GetLink()->IsMaster());
  // Only the object itself was allocated, no record block.
  EXPECT_LT(freeBefore - zoscMemoryFreeBytes(), zoscCoreBusBlockSize(2, core_.System().periodFrames));
  // Releasing it leaves the core's record in place.
  bus->Release();
  ASSERT_EQ(bus->Update(), kZoscOk);
  ASSERT_EQ(bus->Update(), kZoscOk);
  EXPECT_TRUE(bus->IsFinished());
  EXPECT_EQ(zoscCoreMasterBus()->link.magic, kZoscCoreBusMagic);
}

TEST_F(ZoscBusTest, FullRingCreatesNoBus) {
  zoscCoreCommand filler{};
  filler.code = zoscFourCC("none");
  filler.size = 16;
  while (zoscCorePost(&filler) == kZoscOk) {
  }
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  zoscBusDesc desc = Desc("BUS_FX", 1);
  zoscBus* bus = reinterpret_cast<zoscBus*>(&filler);
  EXPECT_EQ(zoscMakeBus(&desc, &bus), kZoscCoreRingFull);
  EXPECT_EQ(bus, nullptr);
  EXPECT_EQ(zoscEngine().lists[kZoscListBuses]->FirstChild(), nullptr);
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
  core_.CommitAndStep();
}

TEST_F(ZoscBusTest, FirstUpdateRoutesUnderTheParentAndReleaseFreesTheRecord) {
  zoscBusDesc masterDesc = Desc("System_MasterBus", 0);
  zoscBusDesc fxDesc = Desc("BUS_FX", 1);
  fxDesc.outputBus = 0;
  zoscBusDesc subDesc = Desc("BUS_SUB", 2);
  subDesc.outputBus = 1;
  zoscBus* master = Make(&masterDesc);
  zoscBus* fx = Make(&fxDesc);
  zoscBus* sub = Make(&subDesc);
  ASSERT_NE(sub, nullptr);
  core_.CommitAndStep();  // links the new records
  for (zoscBus* bus : {master, fx, sub}) ASSERT_EQ(bus->Update(), kZoscOk);
  EXPECT_EQ(fx->Parent(), master);
  EXPECT_EQ(sub->Parent(), fx);
  EXPECT_EQ(sub->GetLink()->GetRecord()->parent, fx->GetLink()->GetRecord());
  EXPECT_EQ(fx->GetLink()->GetRecord()->parent, zoscCoreMasterBus());
  EXPECT_TRUE(sub->IsResolved());
  // A parent without a parent of its own is put under the master.
  zoscBusDesc loneDesc = Desc("BUS_LONE", 3);
  zoscBusDesc childDesc = Desc("BUS_CHILD", 4);
  zoscBus* lone = Make(&loneDesc);
  zoscBus* child = Make(&childDesc);
  ASSERT_NE(child, nullptr);
  core_.CommitAndStep();
  ASSERT_EQ(child->OnCommand(zoscFourCC("abus"), reinterpret_cast<const uint8_t*>(&lone), sizeof(lone)), kZoscOk);
  EXPECT_EQ(child->Parent(), lone);
  EXPECT_EQ(child->GetLink()->GetRecord()->parent, lone->GetLink()->GetRecord());
  EXPECT_EQ(lone->GetLink()->GetRecord()->parent, zoscCoreMasterBus());

  const uint32_t freeBefore = zoscMemoryFreeBytes();
  sub->Release();
  ASSERT_EQ(sub->Update(), kZoscOk);  // tells the record to go
  EXPECT_FALSE(sub->IsFinished());
  core_.CommitAndStep();  // the mixer unhooks it
  ASSERT_EQ(sub->Update(), kZoscOk);
  ASSERT_EQ(sub->Update(), kZoscOk);
  EXPECT_TRUE(sub->IsFinished());
  EXPECT_EQ(sub->GetLink()->GetRecord(), nullptr);
  EXPECT_GT(zoscMemoryFreeBytes(), freeBefore);
}

}  // namespace
