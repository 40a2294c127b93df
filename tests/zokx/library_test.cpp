#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "file/zokxfilemountmanager.h"
#include "gameservice/gameservice.h"
#include "tgbin/zokxchunk.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbinkeystream.h"
#include "faketextureservices.h"
#include "nullrenderengine.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxsettings.h"
#include "testtempdir.h"
#include "tgbinwriter.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxshader.h"
#include "renderer/rxrenderer.h"
#include "zokxfont2param.h"
#include "zokxlibrary.h"
#include "zokxsystem.h"

namespace {

using testsupport::kNullRenderEngine;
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
    zorxSetRenderEngineHooks(&kNullRenderEngine);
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

// Start-up with the material shader pack built with the project: the shaders
// are made through the render bridge's shader manager and what they took is
// counted as video memory; the layer manager and the main thread's draw
// environment exist while the system object runs; shutdown takes all of it
// down and gives back the hooks it found.
TEST_F(LibraryTest, StartupLoadsTheMaterialPackAndInstallsTheDisplayObjects) {
  FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxMaterial_dx11.nsh", "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> pack(1 << 20);
  pack.resize(std::fread(pack.data(), 1, pack.size(), f));
  std::fclose(f);
  ASSERT_TRUE(dir_.WriteFile("data/system/zokxMaterial_dx11.nsh", pack));
  WriteCelShade();

  // Every reading of the available memory finds 1,000 bytes fewer.
  static uint64_t available;
  available = 1u << 30;
  zokxSystemHooks outer;
  outer.availableMemory = [](int kind) { return kind == 0 ? (available -= 1000) : uint64_t{0}; };
  zokxSystem::SetHooks(&outer);

  ASSERT_TRUE(zokxLibraryStartup(SmallParams()));
  ASSERT_NE(zorxGetShaderManager(), nullptr);
  EXPECT_EQ(zorxGetShaderCount(16), 20);
  const zokxMemoryUsage& video = zokxSystem::Get()->VideoMemory();
  EXPECT_EQ(video.count, 20u);
  EXPECT_EQ(video.bytes[0], 1000u);
  EXPECT_EQ(video.bytes[1], 0u);

  ASSERT_NE(zokxLayerManager::Get(), nullptr);
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  ASSERT_NE(env, nullptr);
  EXPECT_NE(env->GetCommandBuffer(), nullptr);
  // The layer entries sit beside the hooks that were there before.
  EXPECT_NE(zokxSystem::GetHooks().renderLayers, nullptr);
  EXPECT_NE(zokxSystem::GetHooks().finishDrawEnv, nullptr);
  EXPECT_EQ(zokxSystem::GetHooks().availableMemory, outer.availableMemory);
  // A frame runs through them.
  ASSERT_TRUE(env->PushScope());
  zokxSystem::Get()->EndFrame();
  EXPECT_EQ(env->GetScopeDepth(), 1u);

  zokxLibraryShutdown();
  EXPECT_EQ(zorxGetShaderManager(), nullptr);
  EXPECT_EQ(zokxLayerManager::Get(), nullptr);
  EXPECT_EQ(zokxDrawEnv::GetCurrent(), nullptr);
  EXPECT_EQ(zokxSystem::GetHooks().renderLayers, nullptr);
  EXPECT_EQ(zokxSystem::GetHooks().createDisplayObjects, nullptr);
  EXPECT_EQ(zokxSystem::GetHooks().availableMemory, outer.availableMemory);
  zokxSystem::SetHooks(nullptr);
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

// The application's parameter block sizes the render bridge's rings: the CPU
// ring's buffers have the capacity the block gives.
TEST_F(LibraryTest, TheParameterBlockSizesTheBridgeRings) {
  zokxLibraryParams params = SmallParams();
  params.commandMemoryExtraSize = 3u << 20;  // CPU ring
  params.commandMemorySize = 2u << 20;       // GPU ring
  ASSERT_TRUE(zokxLibraryStartup(params));
  ASSERT_NE(zorxGetCpuRing(), nullptr);
  ASSERT_NE(zorxGetGpuRing(), nullptr);
  for (uint32_t frame = 0; frame < 3; ++frame) {
    ASSERT_FALSE(zorxGetCpuRing()->Slots(frame).empty());
    EXPECT_EQ(zorxDynamicBuffer::Capacity(zorxGetCpuRing()->Slots(frame)[0]), 3u << 20);
    EXPECT_EQ(zorxDynamicBuffer::Capacity(zorxGetGpuRing()->Slots(frame)[0]), 2u << 20);
  }
}

// The parameter block sizes the main thread's draw command buffer: a
// frame's draw nodes fill it up to that size and no further.
TEST_F(LibraryTest, TheParameterBlockSizesTheMainDrawCommandBuffer) {
  zokxLibraryParams params = SmallParams();
  params.drawCommandBufferSize = 256u << 10;
  ASSERT_TRUE(zokxLibraryStartup(params));
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  ASSERT_NE(env, nullptr);
  zokxDrawCommandBuffer* buffer = env->GetCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_NE(buffer->Allocate((256u << 10) - 16), nullptr);
  EXPECT_NE(buffer->Allocate(16), nullptr);
  EXPECT_EQ(buffer->Allocate(16), nullptr);
}

// A document that took a texture group hands it back to the texture
// services when it is released.
TEST_F(LibraryTest, ReleasingADocumentReleasesItsTextureGroup) {
  testsupport::FakeTextureServices textures;
  ASSERT_TRUE(zokxLibraryStartup(SmallParams()));
  testsupport::TgbinWriter writer;
  writer.AddBinaryChunk("own", {1});
  writer.AddReference("zokxChunkTexture", "elsewhere", "data/other.tgbin");  // a texture entry takes a group
  ASSERT_TRUE(dir_.WriteFile("data/textured.tgbin", writer.Write()));
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  ASSERT_NE(documents.LoadAndWait("data/textured", true), nullptr);
  EXPECT_TRUE(textures.releasedGroups.empty());
  documents.Release("data/textured");
  ASSERT_EQ(textures.releasedGroups.size(), 1u);
  EXPECT_GE(textures.releasedGroups[0], 0);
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
