#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <string>

#include "app/rxwindow.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"
#include "app/kxapplication.h"
#include "app/kxgamemain.h"
#include "os/os.h"
#include "window/window.h"
#include "testtempdir.h"
#include "zokxlibrary.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace {

TEST(GameMain, ContentRegionCases) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no file
    int32_t region;
  } const cases[] = {
      {"Japan", "0123456789JP..", 0},
      {"North America", "0123456789NA", 1},
      {"Europe", "0123456789EU", 2},
      {"China", "0123456789CH", 3},
      {"lower case", "0123456789eu", -1},
      {"unknown pair", "0123456789XX", -1},
      {"shorter than 12 bytes", "0123456789E", -1},
      {"no file", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestTempDir dir;
    if (c.bytes != nullptr) {
      ASSERT_TRUE(dir.WriteFile("content_info.tgbin", std::string(c.bytes)));
    }
    EXPECT_EQ(ReadContentRegion((dir / "content_info.tgbin").c_str()), c.region);
  }
}

TEST(GameMain, EngineParametersOfTheGame) {
  zokxLibraryParams params;
  EXPECT_EQ(params.region, -1);
  SetupEngineParam(&params);
  EXPECT_EQ(params.commandMemorySize + params.commandMemoryExtraSize, 25u * 1024 * 1024);
  EXPECT_EQ(params.playerCount, 8);
  EXPECT_EQ(params.inputFlags, 7u);
  EXPECT_EQ(params.textureIdBlockSize, 2048u);
  EXPECT_EQ(params.loadChannelCount, 7);
  EXPECT_EQ(params.loadBufferHeapId, 14);
  EXPECT_EQ(params.region, 0);  // the test's directory has no content file
}

TEST(GameMain, HeapTableLeavesSlotsZeroAndFifteenEmpty) {
  CreateGameHeaps();
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  ASSERT_EQ(heaps->GetHeapCount(), kGameHeapCount);
  for (int id = 0; id < kGameHeapCount; ++id) {
    SCOPED_TRACE(id);
    if (id == 0 || id == 15)
      EXPECT_EQ(heaps->GetHeap(id), nullptr);
    else
      EXPECT_NE(heaps->GetHeap(id), nullptr);
  }
  EXPECT_EQ(heaps->GetHeap(18), nullptr);
  EXPECT_EQ(heaps->textureHeapId, 7);
  EXPECT_EQ(heaps->stackHeapId, 12);
  EXPECT_EQ(heaps->effectHeapId, 3);
  EXPECT_EQ(heaps->debugHeapId, 15);
  EXPECT_EQ(heaps->applicationHeapId, 1);
}

// A run ends by dropping the texture heap; a later run in the same process
// (tests start the game more than once) gets the whole table again.
TEST(GameMain, ASecondRunGetsTheTextureHeapBack) {
  CreateGameHeaps();
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  heaps->DestroyHeap(7);
  ASSERT_EQ(heaps->GetHeap(7), nullptr);
  CreateGameHeaps();
  EXPECT_NE(heaps->GetHeap(7), nullptr);
}

// A heap whose address space the system refuses (a low `ulimit -v`) fails
// the start with one line naming it and what the game needs, instead of a
// start that ends in an allocation nobody handles.
TEST(GameMain, ARefusedHeapIsNamedWithTheAddressSpaceTheGameNeeds) {
  ASSERT_TRUE(CreateGameHeaps());
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  heaps->DestroyHeap(7);
  os::InjectReserveFailures(0, 1);
  testing::internal::CaptureStderr();
  const bool created = CreateGameHeaps();
  const std::string err = testing::internal::GetCapturedStderr();
  os::InjectReserveFailures(0, 0);
  EXPECT_FALSE(created);
  EXPECT_NE(err.find("memory: the system refused the address space of the heap \"Texture\": the game needs "),
            std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The whole table, the refused heap included, stays well inside 2 GiB.
  const size_t mib = std::stoul(err.substr(err.find("needs ") + 6));
  EXPECT_GT(mib, 700u);
  EXPECT_LT(mib, 2048u);
  heaps->DestroyHeap(7);
  EXPECT_TRUE(CreateGameHeaps());
  EXPECT_NE(heaps->GetHeap(7)->GetBase(), nullptr);
}

TEST(GameMain, RunControlsFromTheEnvironment) {
  struct Case {
    const char* frames;
    const char* fds;
    int64_t limit;
    int w, r;
  } const cases[] = {
      {"300", nullptr, 300, -1, -1}, {"0", nullptr, 0, -1, -1}, {"-4", nullptr, 0, -1, -1},   {"x", nullptr, 0, -1, -1},
      {nullptr, "3,4", 0, 3, 4},     {nullptr, "3", 0, -1, -1}, {nullptr, "-1,4", 0, -1, -1},
  };
  for (const Case& c : cases) {
    if (c.frames != nullptr)
      setenv("QEL_HEADLESS_FRAMES", c.frames, 1);
    else
      unsetenv("QEL_HEADLESS_FRAMES");
    if (c.fds != nullptr)
      setenv("QEL_HOLD_FDS", c.fds, 1);
    else
      unsetenv("QEL_HOLD_FDS");
    const kxRunControls controls = ReadRunControls();
    EXPECT_EQ(controls.frameLimit, c.limit) << (c.frames ? c.frames : "-");
    EXPECT_EQ(controls.holdWriteFd, c.w) << (c.fds ? c.fds : "-");
    EXPECT_EQ(controls.holdReadFd, c.r) << (c.fds ? c.fds : "-");
  }
  unsetenv("QEL_HEADLESS_FRAMES");
  unsetenv("QEL_HOLD_FDS");
  const struct {
    const char* device;
    bool null;
  } devices[] = {{nullptr, false}, {"null", true}, {"gl", false}, {"vulkan", false}, {"", false}};
  for (const auto& d : devices) {
    if (d.device != nullptr)
      setenv("QEL_GPU", d.device, 1);
    else
      unsetenv("QEL_GPU");
    EXPECT_EQ(ReadRunControls().nullDevice, d.null) << (d.device ? d.device : "-");
  }
  unsetenv("QEL_GPU");
}

TEST(GameMain, QelSeedPinsTheClockSeedOrLeavesTheClock) {
  const struct {
    const char* text;  // null: not set
    bool pinned;
    uint32_t seed;
  } cases[] = {
      {"42", true, 42},         {"0", true, 0},   {"4294967295", true, 4294967295u},
      {"4294967296", false, 0}, {"-1", false, 0}, {"12x", false, 0},
      {"", false, 0},           {" 7", false, 0}, {nullptr, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "not set");
    if (c.text != nullptr)
      setenv("QEL_SEED", c.text, 1);
    else
      unsetenv("QEL_SEED");
    const kxRunControls controls = ReadRunControls();
    EXPECT_EQ(controls.seedPinned, c.pinned);
    EXPECT_EQ(controls.seed, c.seed);
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    kxApplyRunSeed(controls);
    const uint32_t seed = zokxClockSeed();
    if (c.pinned) {
      EXPECT_EQ(seed, c.seed);
    } else {
      EXPECT_GE(seed, before);
      EXPECT_LE(seed, static_cast<uint32_t>(std::time(nullptr)));
    }
  }
  unsetenv("QEL_SEED");
  zokxPinClockSeed(false);
}

TEST(GameMain, AFailedEngineStartSkipsTheGameAndReportsIt) {
  // No window can be made, so the display and the engine library fail.
  rxSetPlatformWindowFactory(
      [](const platform::window::WindowDesc&) { return std::unique_ptr<platform::window::Window>(); });
  EXPECT_EQ(GameMain(), kExitEngineStart);
  rxSetPlatformWindowFactory(nullptr);
  EXPECT_EQ(kxFramework::Get().taskManager, nullptr);  // never initialised
  EXPECT_EQ(kxFramework::Get().sceneManager, nullptr);
  EXPECT_EQ(zokxSystem::Get(), nullptr);
  platform::gameservice::Shutdown();
}

}  // namespace
