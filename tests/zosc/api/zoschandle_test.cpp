#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "api/zoscapi.h"
#include "api/zoschandle.h"
#include "object/zoscengine.h"
#include "zoscenginefixture.h"

namespace {

struct HandleCommand {
  const char* name;
  std::function<zoscResult(zoscHandle&)> run;
  uint32_t code;
  uint32_t firstWord;
};

std::vector<HandleCommand> AllHandleCommands() {
  return {
      {"SetPitch", [](zoscHandle& h) { return h.SetPitch(2.0f); }, zoscFourCC("pitc"), 0x40000000},
      {"SetPan", [](zoscHandle& h) { return h.SetPan(-1.0f); }, zoscFourCC("pan "), 0xbf800000},
      {"SetLowPass", [](zoscHandle& h) { return h.SetLowPass(0.5f); }, zoscFourCC("lpfi"), 0x3f000000},
      {"SetPostGain", [](zoscHandle& h) { return h.SetPostGain(1.0f); }, zoscFourCC("pstg"), 0x3f800000},
      {"SetVolumeDb", [](zoscHandle& h) { return h.SetVolumeDb(-6.0f, 100); }, zoscFourCC("volu"), 0xc0c00000},
      {"SetPaused", [](zoscHandle& h) { return h.SetPaused(true); }, zoscFourCC("paus"), 1},
      {"KeyOff", [](zoscHandle& h) { return h.KeyOff(250, 0); }, zoscFourCC("kyof"), 250},
      {"Stop", [](zoscHandle& h) { return h.Stop(0); }, zoscFourCC("stop"), 0},
      {"SetVelocity", [](zoscHandle& h) { return h.SetVelocity(1, 2, 3); }, zoscFourCC("velo"), 0x3f800000},
      {"SetPosition", [](zoscHandle& h) { return h.SetPosition(1, 2, 3); }, zoscFourCC("pos "), 0x3f800000},
      {"SetUp", [](zoscHandle& h) { return h.SetUp(0, 1, 0); }, zoscFourCC("up  "), 0},
      {"SetTarget", [](zoscHandle& h) { return h.SetTarget(0, 0, 1); }, zoscFourCC("targ"), 0},
  };
}

TEST(ZoscHandle, NeverBoundHandleIsInvalidAndDead) {
  ZoscEngineScope engine;
  zoscHandle handle;
  for (const HandleCommand& command : AllHandleCommands()) {
    EXPECT_EQ(command.run(handle), kZoscInvalidHandle) << command.name;
  }
  EXPECT_TRUE(handle.IsDead());
  EXPECT_TRUE(handle.IsInvalid());
  EXPECT_EQ(handle.Release(), kZoscOk);
  EXPECT_EQ(handle.GetName(), nullptr);
  EXPECT_EQ(handle.GetId(), 0);
  uint32_t position = 99;
  EXPECT_EQ(handle.GetPlayPosition(&position), kZoscInvalidHandle);
  EXPECT_EQ(position, 0u);
  EXPECT_TRUE(handle.HasEnded());
  EXPECT_FALSE(handle.IsPaused());
  EXPECT_FALSE(handle.IsPlaying());
}

TEST(ZoscHandle, CommandsPostTheirCodesAndValues) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Player", 4);
  zoscAppendToList(kZoscListGroups, object);
  zoscHandle handle;
  ASSERT_EQ(handle.Assign(object), kZoscOk);
  const std::vector<HandleCommand> commands = AllHandleCommands();
  for (const HandleCommand& command : commands) EXPECT_EQ(command.run(handle), kZoscOk) << command.name;
  zoscUpdate();
  zoscEngineTick();
  ASSERT_EQ(log.commands.size(), commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(log.commands[i].code, commands[i].code) << commands[i].name;
    EXPECT_EQ(log.commands[i].firstWord, commands[i].firstWord) << commands[i].name;
  }
  EXPECT_TRUE(handle.IsPaused());  // "paus" reached the object
  EXPECT_EQ(handle.GetName(), std::string("Player"));
  EXPECT_EQ(handle.GetId(), 4);
}

TEST(ZoscHandle, ReleaseMarksDeadAndLaterCommandsAreRefused) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Voice", 5);
  zoscAppendToList(kZoscListVoices, object);
  zoscHandle handle;
  handle.Assign(object);
  EXPECT_EQ(object->References(), 1u);
  EXPECT_EQ(handle.Release(), kZoscOk);
  EXPECT_EQ(handle.SetPitch(1.0f), kZoscInvalidHandle);
  EXPECT_EQ(handle.Release(), kZoscOk);  // invalid now: nothing posted
  EXPECT_FALSE(handle.IsDead());         // dead only once the target finished
  EXPECT_EQ(object->References(), 1u);   // the reference stays until the reset
  zoscUpdate();
  zoscEngineTick();
  EXPECT_TRUE(handle.IsDead());
  EXPECT_EQ(log.commands.size(), 1u);
  handle.Reset();
  zoscEngineTick();
  EXPECT_EQ(log.destroyed, 1);
}

TEST(ZoscHandle, CopiesAssignmentsAndAdoptionCountReferences) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* a = ZoscMakeStandIn(&log, "A", 1);
  ZoscStandInObject* b = ZoscMakeStandIn(&log, "B", 2);
  zoscAppendToList(kZoscListGroups, a);
  zoscAppendToList(kZoscListGroups, b);
  {
    zoscHandle first;
    first.Assign(a);
    zoscHandle copy(first);
    EXPECT_EQ(a->References(), 2u);
    zoscHandle other;
    other.Assign(b);
    other = first;
    EXPECT_EQ(a->References(), 3u);
    EXPECT_EQ(b->References(), 0u);
    other = other;  // self-assignment keeps the one reference
    EXPECT_EQ(a->References(), 3u);
    other = zoscHandle();
    EXPECT_EQ(a->References(), 2u);
    EXPECT_EQ(other.Target(), nullptr);
    b->AddReference();  // arrives with its creation reference
    EXPECT_EQ(other.Adopt(b), kZoscOk);
    EXPECT_EQ(b->References(), 1u);
  }
  EXPECT_EQ(a->References(), 0u);
  EXPECT_EQ(b->References(), 0u);
}

TEST(ZoscHandle, HandlesOfAnEarlierRunTouchNothingOfTheNextOne) {
  ZoscStandInLog log;
  zoscHandle old;
  zoscHandle oldCopySource;
  {
    ZoscEngineScope engine;
    ZoscStandInObject* object = ZoscMakeStandIn(&log, "Old", 1);
    zoscAppendToList(kZoscListGroups, object);
    old.Assign(object);
    oldCopySource.Assign(object);
  }
  EXPECT_EQ(log.destroyed, 1);
  ZoscEngineScope engine;
  ZoscStandInObject* fresh = ZoscMakeStandIn(&log, "New", 2);
  zoscAppendToList(kZoscListGroups, fresh);
  zoscHandle current;
  current.Assign(fresh);
  EXPECT_EQ(old.SetPitch(1.0f), kZoscInvalidHandle);
  EXPECT_EQ(old.Release(), kZoscOk);
  EXPECT_TRUE(old.IsDead());
  EXPECT_EQ(old.GetName(), nullptr);
  EXPECT_EQ(old.GetId(), 0);
  // Copying from the stale handle leaves the copy unbound; assigning it over
  // a bound handle unbinds that one and drops its reference.
  zoscHandle copy(oldCopySource);
  EXPECT_EQ(copy.Target(), nullptr);
  zoscHandle other(current);
  EXPECT_EQ(fresh->References(), 2u);
  other = oldCopySource;
  EXPECT_EQ(other.Target(), nullptr);
  EXPECT_EQ(fresh->References(), 1u);
  old.Reset();
  oldCopySource.Reset();
  EXPECT_EQ(fresh->References(), 1u);
  // A stale handle can be bound again.
  EXPECT_EQ(old.Assign(fresh), kZoscOk);
  EXPECT_EQ(fresh->References(), 2u);
  EXPECT_EQ(old.SetPitch(1.0f), kZoscOk);
}

TEST(ZoscEngineApi, InitializeTwiceAndNullSettings) {
  ZoscEngineScope engine;
  zoscSettings settings;
  EXPECT_EQ(zoscInitialize(&settings, nullptr), kZoscAlreadyInitialized);
  EXPECT_EQ(zoscInitialize(nullptr, nullptr), kZoscAlreadyInitialized);
  ASSERT_EQ(zoscShutdown(), kZoscOk);
  EXPECT_EQ(zoscInitialize(nullptr, nullptr), kZoscNullPointer);
}

struct EngineCall {
  const char* name;
  std::function<zoscResult()> run;
};

std::vector<EngineCall> AllEngineCalls(zoscHandle* handle, uint32_t* count) {
  return {
      {"zoscShutdown", [] { return zoscShutdown(); }},
      {"zoscUpdate", [] { return zoscUpdate(); }},
      {"zoscGetMasterBus", [=] { return zoscGetMasterBus(handle); }},
      {"zoscGetGroup", [=] { return zoscGetGroup("Group", handle); }},
      {"zoscGetListener", [=] { return zoscGetListener(handle); }},
      {"zoscSetPause", [] { return zoscSetPause(true); }},
      {"zoscGetChannelCount", [=] { return zoscGetChannelCount(count); }},
      {"zoscSetSpeakerMode", [] { return zoscSetSpeakerMode(0); }},
      {"zoscSetCoordinateSystem", [] { return zoscSetCoordinateSystem(0); }},
  };
}

TEST(ZoscEngineApi, CallsBeforeInitializeAndAfterShutdown) {
  zoscHandle handle;
  uint32_t count = 0;
  {
    ZoscFreshEngineScope fresh;
    for (const EngineCall& call : AllEngineCalls(&handle, &count)) {
      EXPECT_EQ(call.run(), kZoscNotInitialized) << call.name;
    }
    EXPECT_FALSE(zoscIsBankLoaded("Bank"));
  }
  {
    ZoscEngineScope engine;
    ASSERT_EQ(zoscShutdown(), kZoscOk);
  }
  for (const EngineCall& call : AllEngineCalls(&handle, &count)) {
    EXPECT_EQ(call.run(), kZoscShutDown) << call.name;
  }
  EXPECT_FALSE(zoscIsBankLoaded("Bank"));
}

TEST(ZoscEngineApi, LookupsBindWhatTheListsHold) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  zoscHandle handle;
  EXPECT_EQ(zoscGetGroup("Missing", &handle), kZoscNotFound);
  EXPECT_EQ(zoscGetListener(nullptr), kZoscNullPointer);
  EXPECT_EQ(zoscGetMasterBus(nullptr), kZoscNullPointer);
  EXPECT_EQ(zoscSetPause(true), kZoscNotFound);  // no configuration names a pause group

  // The start made the built-in objects, each with a permanent reference.
  struct BuiltIn {
    int list;
    const char* name;
  };
  const BuiltIn builtIns[] = {
      {kZoscListBuses, "System_MasterBus"},
      {kZoscListListener, "MasterListener"},
      {kZoscListSpeakerSets, "System_SurroundSpeakerset"},
      {kZoscListChannelMaps, "System_MasterChannelmap"},
      {kZoscListGroups, "System_MasterGroup"},
  };
  for (const BuiltIn& b : builtIns) {
    zoscObject* object = zoscFindByName(b.list, b.name);
    ASSERT_NE(object, nullptr) << b.name;
    EXPECT_EQ(object->Id(), static_cast<int32_t>(0x80000000u)) << b.name;
    EXPECT_EQ(object->References(), 1u) << b.name;
  }
  EXPECT_EQ(zoscGetListener(&handle), kZoscOk);
  EXPECT_EQ(handle.Target(), zoscFindByName(kZoscListListener, "MasterListener"));
  EXPECT_EQ(zoscGetMasterBus(&handle), kZoscOk);
  EXPECT_EQ(handle.Target(), zoscFindByName(kZoscListBuses, "System_MasterBus"));

  ZoscStandInObject* group = ZoscMakeStandIn(&log, "A_group_name_longer_than_31_chars_one", 1);
  ZoscStandInObject* bank = ZoscMakeStandIn(&log, "se_common", 3);
  zoscAppendToList(kZoscListGroups, group);
  zoscAppendToList(kZoscListBanks, bank);

  EXPECT_EQ(zoscGetGroup("A_group_name_longer_than_31_chars_two", nullptr), kZoscOk);  // 31 characters match
  EXPECT_EQ(group->References(), 0u);
  EXPECT_EQ(zoscGetGroup("A_group_name_longer_than_31_chars_one", &handle), kZoscOk);
  EXPECT_EQ(handle.Target(), group);
  EXPECT_EQ(group->References(), 1u);
  EXPECT_TRUE(zoscIsBankLoaded("se_common"));
  EXPECT_FALSE(zoscIsBankLoaded("se_other"));

  zoscEngine().pauseGroup = group;
  EXPECT_EQ(zoscSetPause(true), kZoscOk);
  zoscUpdate();
  zoscEngineTick();
  EXPECT_TRUE(group->IsPaused());

  uint32_t channels = 99;
  EXPECT_EQ(zoscGetChannelCount(nullptr), kZoscNullPointer);
  EXPECT_EQ(zoscGetChannelCount(&channels), kZoscOk);
  EXPECT_EQ(channels, 2u);  // the fake device's
  handle.Reset();
}

TEST(ZoscEngineApi, ModesAreCheckedAgainstTheirRanges) {
  ZoscEngineScope engine;
  struct Case {
    const char* name;
    std::function<zoscResult()> run;
    zoscResult result;
  };
  const Case cases[] = {
      {"speaker mode 3", [] { return zoscSetSpeakerMode(3); }, kZoscOk},
      {"speaker mode 4", [] { return zoscSetSpeakerMode(4); }, kZoscOutOfRange},
      {"coordinate system 1", [] { return zoscSetCoordinateSystem(1); }, kZoscOk},
      {"coordinate system 2", [] { return zoscSetCoordinateSystem(2); }, kZoscOutOfRange},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.result) << c.name;
  EXPECT_EQ(zoscEngine().speakerMode, 3u);
  EXPECT_EQ(zoscEngine().common.coordinateMode, 1u);
  zoscSetSpeakerMode(0);
  zoscSetCoordinateSystem(0);
}

TEST(ZoscEngineApi, DecibelOfAGain) {
  struct Case {
    float gain;
    float db;
  };
  for (const Case& c :
       {Case{0.0f, -90.0f}, Case{-1.0f, -90.0f}, Case{1.0f, 0.0f}, Case{10.0f, 20.0f}, Case{0.5f, -6.0206f}}) {
    EXPECT_NEAR(zoscDecibel(c.gain), c.db, 1e-4) << c.gain;
  }
}

// Engine memory: the pool inside the client's block, or the client's three
// functions.
struct ClientAllocator {
  static inline int allocations = 0;
  static inline int frees = 0;
  static void* Allocate(size_t size) {
    ++allocations;
    return std::malloc(size);
  }
  static void* AllocateAligned(size_t alignment, size_t size) {
    ++allocations;
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  }
  static void Free(void* block) {
    ++frees;
    std::free(block);
  }
};

TEST(ZoscEngineMemory, PoolServesEveryAllocationFromTheClientBlock) {
  ZoscStandInLog log;
  ZoscEngineScope engine;
  const uint32_t before = zoscMemoryFreeBytes();
  EXPECT_GT(before, 0u);
  EXPECT_LT(before, ZoscEngineScope::kPoolBytes - 131072);  // the command queue and the lists are in it
  EXPECT_TRUE(engine.InPool(zoscEngine().queue));
  EXPECT_TRUE(engine.InPool(zoscEngine().lists[19]));
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Object", 1);
  EXPECT_TRUE(engine.InPool(object));
  EXPECT_LT(zoscMemoryFreeBytes(), before);
  void* aligned = zoscAllocAligned(4096, 100);
  EXPECT_TRUE(engine.InPool(aligned));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 4096, 0u);
  zoscFree(aligned);
  zoscFree(nullptr);
  zoscDestroyObject(object);
  EXPECT_EQ(zoscMemoryFreeBytes(), before);
}

TEST(ZoscEngineMemory, ClientFunctionsMustAllBeThere) {
  struct Case {
    const char* name;
    zoscAllocatorCallbacks callbacks;
    zoscResult result;
  };
  const Case cases[] = {
      {"all three", {ClientAllocator::Allocate, ClientAllocator::AllocateAligned, ClientAllocator::Free}, kZoscOk},
      {"no free", {ClientAllocator::Allocate, ClientAllocator::AllocateAligned, nullptr}, kZoscOutOfMemory},
      {"no aligned", {ClientAllocator::Allocate, nullptr, ClientAllocator::Free}, kZoscOutOfMemory},
      {"no allocate", {nullptr, ClientAllocator::AllocateAligned, ClientAllocator::Free}, kZoscOutOfMemory},
  };
  for (const Case& c : cases) {
    zoscSettings settings;
    settings.allocator = &c.callbacks;
    ClientAllocator::allocations = 0;
    ClientAllocator::frees = 0;
    EXPECT_EQ(zoscInitialize(&settings, nullptr), c.result) << c.name;
    if (c.result != kZoscOk) continue;
    EXPECT_GT(ClientAllocator::allocations, 20) << c.name;  // queue, lists
    EXPECT_EQ(zoscMemoryFreeBytes(), 0u) << c.name;
    zoscFree(nullptr);
    const int frees = ClientAllocator::frees;
    EXPECT_EQ(zoscShutdown(), kZoscOk) << c.name;
    EXPECT_EQ(ClientAllocator::frees - frees, ClientAllocator::allocations) << c.name;  // everything came back
  }
}

TEST(ZoscEngineMemory, BlockOfSizeZeroWithoutCallbacksFailsTheStart) {
  // A run with client functions installs them; a later start without a
  // block and without callbacks keeps them, so clear them with a start that
  // names none of them.
  zoscAllocatorCallbacks none;
  zoscSettings settings;
  uint64_t block[16];
  settings.memory = block;
  settings.memorySize = 0;
  settings.allocator = &none;
  EXPECT_EQ(zoscInitialize(&settings, nullptr), kZoscOutOfMemory);
  EXPECT_FALSE(zoscEngine().initialised);
}

}  // namespace
