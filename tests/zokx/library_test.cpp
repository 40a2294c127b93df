#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "file/zokxfilemountmanager.h"
#include "gameservice/gameservice.h"
#include "render/zokxchunk.h"
#include "render/zokxrenderlayertable.h"
#include "render/zokxtextureidmanager.h"
#include "render/zokxtgbindocmanager.h"
#include "render/zokxtgbinkeystream.h"
#include "testtempdir.h"
#include "tgbinwriter.h"
#include "renderbridge/zorx.h"
#include "renderer/rxrenderer.h"
#include "zokxfont2param.h"
#include "zokxlibrary.h"
#include "zokxsystem.h"

namespace {

// The render engine on the recording null device.
rxDeviceD3D11* g_device = nullptr;
rxRenderer* g_renderer = nullptr;
const zorxRenderEngineHooks kNullEngine{
    [](const rxWindowParams& c) -> rxResult {
      rxSetDeviceBackend(gpu::Backend::Null);
      g_device = new rxDeviceD3D11();
      if (rxFailed(g_device->Create(nullptr, c))) return kRxErrorDeviceCreate;
      g_device->Initialize();
      g_renderer = new rxRenderer(g_device, 256 * 1024);
      return g_renderer->Start();
    },
    [] {
      delete g_renderer;
      g_renderer = nullptr;
      if (g_device != nullptr) g_device->ReleaseAll();
      delete g_device;
      g_device = nullptr;
    },
    [] { return true; },
};
// A display that cannot be created.
const zorxRenderEngineHooks kFailingEngine{
    [](const rxWindowParams&) -> rxResult { return kRxErrorDeviceCreate; },
    [] {},
    [] { return true; },
};

// Runs start-up and shutdown in a fresh current directory holding the
// library's data files.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    cwd_ = buffer;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    rxCreateFileSystem();
    zorxSetRenderEngineHooks(&kNullEngine);
  }
  void TearDown() override {
    zokxLibraryShutdown();
    zorxSetRenderEngineHooks(nullptr);
    rxDestroyFileSystem();
    platform::gameservice::Shutdown();
    zokxTgbinKeystream::ResetSeed();
    EXPECT_EQ(chdir(cwd_.c_str()), 0);
  }
  void WriteCelShade() {
    testsupport::TgbinWriter writer;
    writer.AddBinaryChunk("celshade", {1, 2, 3, 4});
    ASSERT_TRUE(dir_.WriteFile("data/system/celshade.tex.tgbin", writer.Write()));
  }
  // One load channel whose buffer comes from the C runtime.
  static zokxLibraryParams SmallParams() {
    zokxLibraryParams params;
    params.loadChannelCount = 1;
    params.loadBufferHeapId = 0;
    return params;
  }
  testsupport::TestTempDir dir_;
  std::string cwd_;
};

TEST_F(LibraryTest, StartupBuildsTheRegistriesAndTheDefaultLayerList) {
  WriteCelShade();
  zokxLibraryParams params = SmallParams();
  for (int i = 0; i < 8; ++i) params.containerSeed[i] = static_cast<uint8_t>(0xA0 + i);
  ASSERT_TRUE(zokxLibraryStartup(params));

  uint8_t seed[8];
  zokxTgbinKeystream::GetSeed(seed);
  EXPECT_EQ(seed[0], 0xA0);
  EXPECT_EQ(seed[7], 0xA7);
  ASSERT_NE(zokxChunkTypeManager::Get(), nullptr);
  EXPECT_STREQ(zokxFindChunkType("zokxChunkNub")->name, "zokxChunkNub");
  EXPECT_NE(zokxTgbinDocManager::Get().GetDocument("data/system/celshade.tex.tgbin"), nullptr);
  EXPECT_NE(zokxTextureIdManager::Get(), nullptr);
  EXPECT_NE(zokxFont2ParamManager::Get(), nullptr);

  const zokxRenderLayerTable* list = zokxGetCurrentRenderLayerTable();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, zokxGetDefaultRenderLayerTable());
  ASSERT_EQ(list->GetRowCount(), 21);
  EXPECT_EQ(list->GetRow(0).name, "PE_PRE_DRAW");
  EXPECT_EQ(list->GetRow(20).name, "CLEARZ");
  for (int32_t i = 1; i < list->GetRowCount(); ++i) EXPECT_LT(list->GetRow(i - 1).key, list->GetRow(i).key);
  EXPECT_EQ(list->GetRow(3).name, "OPAQUE");
  EXPECT_EQ(list->GetRow(3).kind, "POUTLINE");
  EXPECT_EQ(list->GetRow(3).id, 2);
  ASSERT_EQ(list->GetRuleCount(), 1);
  EXPECT_EQ(list->GetRule(0).option, "OPAQUE,TRANSPARENT");
  EXPECT_EQ(zokxGetLayerTypeManager()->GetCount(), 16);
  EXPECT_FALSE(zokxGetLayerTypeManager()->Contains("CLEARZ"));
  EXPECT_TRUE(zokxGetLayerSelectorTypeManager()->Contains("SEL_OPACITY"));

  // The log is opened with flag 0: no file.
  EXPECT_EQ(zokxGetLogHandle(), -1);
  EXPECT_NE(access((dir_ / "log.txt").c_str(), F_OK), 0);

  EXPECT_NE(zokxGetCloseHook(), nullptr);
  zokxLibraryShutdown();
  EXPECT_EQ(zokxSystem::Get(), nullptr);
  EXPECT_EQ(zokxChunkTypeManager::Get(), nullptr);
  EXPECT_EQ(zokxTextureIdManager::Get(), nullptr);
  EXPECT_EQ(zokxGetCurrentRenderLayerTable(), nullptr);
  EXPECT_EQ(zokxGetLayerTypeManager(), nullptr);
  EXPECT_FALSE(zokxTgbinDocManager::Get().IsInitialized());
}

TEST_F(LibraryTest, MissingDataFilesDoNotStopStartupAndShutdownIsRepeatable) {
  ASSERT_TRUE(zokxLibraryStartup(SmallParams()));
  zokxLibraryShutdown();
  zokxLibraryShutdown();
  ASSERT_TRUE(zokxLibraryStartup(SmallParams()));
}

TEST_F(LibraryTest, AFailingDisplayGivesFalseAndACleanShutdown) {
  zorxSetRenderEngineHooks(&kFailingEngine);
  EXPECT_FALSE(zokxLibraryStartup(SmallParams()));
  ASSERT_NE(zokxSystem::Get(), nullptr);
  EXPECT_FALSE(zokxSystem::Get()->IsInitialized());
  // Nothing the system object installed before the display stays behind.
  EXPECT_EQ(zokxGetCloseHook(), nullptr);
  EXPECT_EQ(zokxChunkTypeManager::Get(), nullptr);
  zokxLibraryShutdown();
  EXPECT_EQ(zokxSystem::Get(), nullptr);
  EXPECT_FALSE(zokxFileMountManager::Exists());
  EXPECT_FALSE(zokxTgbinDocManager::Get().IsInitialized());
}

TEST_F(LibraryTest, LogOpensOnlyWithFlagOne) {
  ASSERT_TRUE(zokxLibraryStartup(SmallParams()));
  zokxOpenLog("disc:log.txt", 1);
  EXPECT_GE(zokxGetLogHandle(), 0);
  zokxCloseLog();
  EXPECT_EQ(zokxGetLogHandle(), -1);
  EXPECT_EQ(access((dir_ / "log.txt").c_str(), F_OK), 0);
}

}  // namespace
