#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "api/zoscapi.h"
#include "object/zoscengine.h"
#include "zoscenginefixture.h"

namespace {

std::vector<uint32_t> CodesOf(const ZoscStandInLog& log) {
  std::vector<uint32_t> codes;
  for (const auto& entry : log.commands) codes.push_back(entry.code);
  return codes;
}

bool InList(int list, const zoscObject* object) {
  for (zoscObject* o = zoscEngine().lists[list]->FirstChild(); o != nullptr; o = o->Next()) {
    if (o == object) return true;
  }
  return false;
}

TEST(ZoscObjects, CommandsWithoutUpdateNeverRun) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  zoscEngineTick();  // the period that takes the start's stereo speaker mode
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Object", 7);
  zoscAppendToList(kZoscListGroups, object);
  ASSERT_EQ(zoscPostInt(object, zoscFourCC("upin"), 0), kZoscOk);
  EXPECT_EQ(object->PendingCommands(), 1u);
  for (int tick = 0; tick < 200; ++tick) zoscEngineTick();
  EXPECT_TRUE(log.commands.empty());
  EXPECT_FALSE(object->IsDirty());
  ASSERT_EQ(zoscUpdate(), kZoscOk);
  zoscEngineTick();
  EXPECT_EQ(CodesOf(log), std::vector<uint32_t>{zoscFourCC("upin")});
  EXPECT_EQ(object->PendingCommands(), 0u);
  EXPECT_EQ(zoscEngine().fences.load(), 0u);
}

TEST(ZoscObjects, CommandsAfterTheLastFenceWaitForTheNextUpdate) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Object", 7);
  zoscAppendToList(kZoscListGroups, object);
  zoscPostInt(object, zoscFourCC("sipb"), 1);
  zoscUpdate();
  zoscPostInt(object, zoscFourCC("sipu"), 2);
  zoscEngineTick();
  ASSERT_EQ(log.commands.size(), 1u);
  EXPECT_EQ(log.commands[0].firstWord, 1u);
  zoscUpdate();
  zoscEngineTick();
  ASSERT_EQ(log.commands.size(), 2u);
  EXPECT_EQ(log.commands[1].firstWord, 2u);
}

TEST(ZoscObjects, BaseCommandsWriteTheParameterBlock) {
  struct Case {
    const char* name;
    uint32_t code;
    uint32_t offset;
    uint32_t value;
    std::vector<uint8_t> block;  // the 16 bytes afterwards, first 8 shown
    bool dirty;
  };
  const Case cases[] = {
      {"byte", zoscFourCC("sipb"), 3, 0x1ab, {0, 0, 0, 0xab, 0, 0, 0, 0}, true},
      {"word", zoscFourCC("sipu"), 4, 0x04030201, {0, 0, 0, 0, 1, 2, 3, 4}, true},
      {"float", zoscFourCC("sipf"), 0, 0x3f800000, {0, 0, 0x80, 0x3f, 0, 0, 0, 0}, true},
      {"word past the block", zoscFourCC("sipu"), 13, 0xffffffff, {0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"update", zoscFourCC("upin"), 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"revert", zoscFourCC("rvin"), 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    ZoscStandInLog log;
    ZoscStandInObject object(&log, "Object", 1);
    uint8_t value[8] = {};
    std::memcpy(value, &c.offset, 4);
    std::memcpy(value + 4, &c.value, 4);
    EXPECT_EQ(object.OnCommand(c.code, value, 8), kZoscOk) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(object.Block(), object.Block() + 8), c.block) << c.name;
    EXPECT_EQ(object.IsDirty(), c.dirty) << c.name;
  }
  ZoscStandInLog log;
  ZoscStandInObject object(&log, "Object", 1);
  EXPECT_EQ(object.zoscObject::OnCommand(zoscFourCC("zzzz"), nullptr, 0), kZoscUnknownCommand);
}

TEST(ZoscObjects, LinkedObjectEntersItsListAtTheNextCommittedPeriod) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* player = ZoscMakeStandIn(&log, "Player", zoscNextPlayerId());
  ASSERT_EQ(zoscLinkLater(kZoscListPlayers, player), kZoscOk);
  EXPECT_EQ(zoscEngine().lists[kZoscListPlayers]->PendingCommands(), 1u);
  zoscEngineTick();
  EXPECT_FALSE(InList(kZoscListPlayers, player));
  ASSERT_EQ(zoscUpdate(), kZoscOk);
  EXPECT_FALSE(InList(kZoscListPlayers, player));
  zoscEngineTick();
  EXPECT_TRUE(InList(kZoscListPlayers, player));
  EXPECT_EQ(player->Owner(), zoscEngine().lists[kZoscListPlayers]);
  EXPECT_EQ(zoscEngine().lists[kZoscListPlayers]->PendingCommands(), 0u);
  EXPECT_EQ(zoscEngine().stats.players, 1u);
  EXPECT_EQ(zoscFindById(kZoscListPlayers, player->Id()), player);
}

TEST(ZoscObjects, FinishedObjectsAreCollectedOnceNothingNamesThem) {
  struct Case {
    const char* name;
    bool heldByHandle;
    bool queuedCommand;
  };
  const Case cases[] = {
      {"nothing names it", false, false},
      {"a handle names it", true, false},
      {"a queued command names it", false, true},
  };
  for (const Case& c : cases) {
    ZoscStandInLog log;
    ZoscEngineScope engine;
    ZoscStandInObject* object = ZoscMakeStandIn(&log, "Voice", zoscNextVoiceId());
    zoscAppendToList(zoscVoiceListFor(2), object);
    zoscHandle handle;
    if (c.heldByHandle) {
      ASSERT_EQ(handle.Assign(object), kZoscOk);
    }
    ASSERT_EQ(zoscPostCommand(object, zoscFourCC("fins"), nullptr, 0), kZoscOk);
    zoscUpdate();
    if (c.queuedCommand) zoscPostInt(object, zoscFourCC("upin"), 0);  // not committed
    zoscEngineTick();
    EXPECT_FALSE(InList(11, object)) << c.name;
    if (!c.heldByHandle && !c.queuedCommand) {
      EXPECT_EQ(log.destroyed, 1) << c.name;
      continue;
    }
    EXPECT_EQ(log.destroyed, 0) << c.name;
    EXPECT_EQ(object->Owner(), zoscEngine().finished) << c.name;
    if (c.heldByHandle) {
      EXPECT_TRUE(handle.IsDead()) << c.name;
      EXPECT_EQ(handle.SetPitch(1.0f), kZoscInvalidHandle) << c.name;
      zoscEngineTick();
      EXPECT_EQ(log.destroyed, 0) << c.name;
      handle.Reset();
    } else {
      zoscUpdate();
      zoscEngineTick();  // runs the command, then collects
    }
    if (c.heldByHandle) zoscEngineTick();
    EXPECT_EQ(log.destroyed, 1) << c.name;
  }
}

TEST(ZoscObjects, FullQueueRefusesAndKeepsEarlierCommands) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Object", 3);
  zoscAppendToList(kZoscListGroups, object);
  uint32_t accepted = 0;
  for (;;) {
    const zoscResult posted = zoscPostInt(object, zoscFourCC("sipb"), accepted);
    if (posted != kZoscOk) {
      EXPECT_EQ(posted, kZoscQueueFull);
      break;
    }
    ++accepted;
  }
  EXPECT_EQ(accepted, kZoscCommandQueueBytes / 40 - 1);  // 40 bytes a packet, room kept for one fence
  EXPECT_EQ(object->PendingCommands(), accepted);
  ASSERT_EQ(zoscUpdate(), kZoscOk);
  zoscEngineTick();
  ASSERT_EQ(log.commands.size(), accepted);
  for (uint32_t i = 0; i < accepted; ++i) ASSERT_EQ(log.commands[i].firstWord, i);
  EXPECT_EQ(object->PendingCommands(), 0u);
  EXPECT_EQ(zoscPostInt(object, zoscFourCC("sipb"), 0), kZoscOk);
}

TEST(ZoscObjects, RecordRules) {
  ZoscEngineScope engine;
  zoscEngineTakeOutputFormat(6, 1000, 48000, 48);
  struct DuckingCase {
    const char* name;
    uint32_t delay, attack, hold, release;
    zoscDuckingPeriods expected;
  };
  const DuckingCase duckings[] = {
      {"short attack and release are raised to 10 ms", 3, 5, 100, 2, {3, 10, 100, 10, false}},
      {"longer times are kept", 0, 250, 1000, 40, {0, 250, 1000, 40, false}},
      {"three hours of hold are finite", 0, 10, 10800000, 10, {0, 10, 10800000, 10, false}},
      {"above three hours the hold is infinite", 0, 10, 10800001, 10, {0, 10, 0, 10, true}},
  };
  for (const DuckingCase& c : duckings) {
    const zoscDuckingPeriods got = zoscConvertDuckingTimes(c.delay, c.attack, c.hold, c.release);
    EXPECT_EQ(got.delay, c.expected.delay) << c.name;
    EXPECT_EQ(got.attack, c.expected.attack) << c.name;
    EXPECT_EQ(got.hold, c.expected.hold) << c.name;
    EXPECT_EQ(got.release, c.expected.release) << c.name;
    EXPECT_EQ(got.infiniteHold, c.expected.infiniteHold) << c.name;
  }
  zoscEngineTakeOutputFormat(2, 5333, 48000, 256);
  EXPECT_EQ(zoscConvertDuckingTimes(0, 5, 0, 0).attack, 1);  // 10 ms of 5333 us periods, truncated
  EXPECT_EQ(zoscEngine().speakerMode, 1u);                   // two channels: stereo fold-down

  EXPECT_EQ(zoscCheckDuckingTarget(-1), kZoscBadRecord);
  EXPECT_EQ(zoscCheckDuckingTarget(0), kZoscOk);
  struct MapCase {
    const char* name;
    uint32_t type, value;
    zoscResult result;
  };
  const MapCase maps[] = {
      {"type 0 value 7", 0, 7, kZoscOk}, {"type 0 value 8", 0, 8, kZoscBadRecord}, {"type 1 value 8", 1, 8, kZoscOk}};
  for (const MapCase& c : maps) EXPECT_EQ(zoscCheckChannelMapEntry(c.type, c.value), c.result) << c.name;

  EXPECT_EQ(zoscResolveBusId(0x1234, 5), 0x1234);  // no controller bus yet
  zoscRecordControllerBus("System_ControllerBus", 0x1234);
  struct BusCase {
    const char* name;
    int32_t bus;
    uint32_t controller;
    int32_t expected;
  };
  const BusCase buses[] = {
      {"controller 1", 0x1234, 1, static_cast<int32_t>(0x80000002u)},
      {"controller 3", 0x1234, 3, static_cast<int32_t>(0x80000004u)},
      {"wraps around", 0x1234, 0x7fffffff, 0},
      {"controller 0 keeps the bus", 0x1234, 0, 0x1234},
      {"another bus is kept", 0x99, 2, 0x99},
  };
  for (const BusCase& c : buses) EXPECT_EQ(zoscResolveBusId(c.bus, c.controller), c.expected) << c.name;

  const int32_t voice = zoscNextVoiceId();
  EXPECT_GE(voice, 1);
  EXPECT_EQ(zoscNextVoiceId(), voice + 1);
  struct ListCase {
    int priority;
    int list;
  };
  for (const ListCase& c : {ListCase{0, 9}, ListCase{4, 13}, ListCase{5, 11}, ListCase{-1, 11}}) {
    EXPECT_EQ(zoscVoiceListFor(c.priority), c.list) << c.priority;
  }
}

TEST(ZoscObjects, GlobalChangeMarksEveryObjectDirtyForOnePeriod) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* a = ZoscMakeStandIn(&log, "A", 1);
  ZoscStandInObject* b = ZoscMakeStandIn(&log, "B", 2);
  zoscAppendToList(kZoscListBuses, a);
  zoscAppendToList(kZoscListBanks, b);
  ASSERT_EQ(zoscSetCoordinateSystem(1), kZoscOk);
  zoscEngineTick();
  EXPECT_TRUE(a->IsDirty());
  EXPECT_TRUE(b->IsDirty());
  EXPECT_FALSE(zoscEngine().globalsChanged.load());
  EXPECT_EQ(zoscEngine().stats.buses, 2u);  // with the master bus
  EXPECT_EQ(zoscEngine().stats.banks, 1u);
}

TEST(ZoscObjects, ShutdownFlushReleasesAndDestroysEveryObject) {
  ZoscStandInLog log;
  {
    ZoscEngineScope engine;
    zoscHandle held;
    for (int i = 0; i < 4; ++i) zoscAppendToList(i * 5, ZoscMakeStandIn(&log, "Object", i));
    ZoscStandInObject* permanent = ZoscMakeStandIn(&log, "Permanent", 9);
    permanent->AddReference();
    zoscAppendToList(kZoscListGroups, permanent);
    held.Assign(permanent);
    const uint32_t freeBefore = zoscMemoryFreeBytes();
    EXPECT_EQ(zoscShutdown(), kZoscOk);
    EXPECT_EQ(log.destroyed, 5);
    EXPECT_GT(freeBefore, 0u);
    EXPECT_EQ(held.GetName(), nullptr);  // the run ended: nothing of it is read
  }
  EXPECT_EQ(log.destroyed, 5);
}

TEST(ZoscObjects, FenceStoresTheLoadOfThePeriodsSinceThePreviousOne) {
  ZoscEngineScope engine;
  zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
  zoscEnginePublishOutputStep(2500);
  zoscEngineTick();
  zoscEngineTick();
  zoscUpdate();
  zoscEngineTick();
  EXPECT_FLOAT_EQ(zoscEngine().stats.loadRatio, 0.25f);
  EXPECT_EQ(zoscEngine().maxima.outputStepMicroseconds, 2500u);
  // With 10 ms periods the maxima restart every 25 periods.
  for (int i = 0; i < 22; ++i) zoscEngineTick();
  EXPECT_EQ(zoscEngine().maxima.outputStepMicroseconds, 0u);
}

}  // namespace

namespace {

TEST(ZoscObjects, EngineCommandsChangeAndRevertTheCommonSettings) {
  ZoscEngineScope engine;
  const uint32_t floor = offsetof(zoscCommonSettings, floorDb);
  float level = -60.0f;
  uint32_t bits = 0;
  std::memcpy(&bits, &level, 4);
  ASSERT_EQ(zoscPostTwo(nullptr, zoscFourCC("sipf"), floor, bits), kZoscOk);
  ASSERT_EQ(zoscPostTwo(nullptr, zoscFourCC("sipu"), 0xfffffffe, 1), kZoscOk);  // beyond the record: ignored
  zoscUpdate();
  EXPECT_EQ(zoscDecibel(0.0f), -90.0f);  // not before the period
  zoscEngineTick();
  EXPECT_EQ(zoscDecibel(0.0f), -60.0f);
  ASSERT_NE(zoscEngine().savedCommon, nullptr);
  EXPECT_EQ(zoscEngine().savedCommon->floorDb, -90.0f);
  ASSERT_EQ(zoscPostCommand(nullptr, zoscFourCC("rvin"), nullptr, 0), kZoscOk);
  zoscUpdate();
  zoscEngineTick();
  EXPECT_EQ(zoscDecibel(0.0f), -90.0f);
  EXPECT_EQ(zoscEngine().savedCommon, nullptr);
}

}  // namespace
