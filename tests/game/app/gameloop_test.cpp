#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "gameservice/gameservice.h"
#include "kxenginesystemhooks.h"
#include "kxframework.h"
#include "kxfwinitparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "os/os.h"
#include "render/zokxscreenfit.h"
#include "renderer/rxrenderer.h"
#include "app/kxappwindowproc.h"
#include "app/kxrenderenginestart.h"
#include "app/scene/kxscenefactory.h"
#include "testtempdir.h"
#include "window/window.h"
#include "zokxlibrary.h"
#include "zokxsystem.h"

namespace win = platform::window;

namespace {

// The game window is a scripted one: the test closes it by pushing the
// close request a user's click would give.
win::ScriptedWindow* g_window = nullptr;
// The client size the window takes instead of the one asked for (0: as asked),
// as a borderless window covering the desktop does.
int g_clientWidth = 0, g_clientHeight = 0;
std::unique_ptr<win::Window> MakeWindow(const win::WindowDesc& desc) {
  win::WindowDesc given = desc;
  if (g_clientWidth > 0) given.width = g_clientWidth;
  if (g_clientHeight > 0) given.height = g_clientHeight;
  auto window = win::MakeScriptedWindow(given);
  g_window = window.get();
  return window;
}

// The engine as the executable starts it (the game window's render engine,
// the system object, the framework with the root scene), on the recording
// null device, in a fresh current directory.
class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    cwd_ = buffer;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    rxSetDeviceBackend(gpu::Backend::Null);
    rxSetPlatformWindowFactory(&MakeWindow);
    rxSetWindowProcHook(&AppWindowProc);
    kxInstallRenderEngineStart();
  }
  void TearDown() override {
    zokxLibraryShutdown();
    kxRemoveRenderEngineStart();
    rxSetWindowProcHook(nullptr);
    rxSetPlatformWindowFactory(nullptr);
    rxSetDeviceBackend(gpu::Backend::GL);
    kxSetEngineSystemHooks(nullptr);
    ResetAppWindow();
    platform::gameservice::Shutdown();
    g_window = nullptr;
    g_clientWidth = g_clientHeight = 0;
    EXPECT_EQ(chdir(cwd_.c_str()), 0);
  }
  testsupport::TestTempDir dir_;
  std::string cwd_;
};

TEST_F(GameLoopTest, FramesRunUntilTheWindowIsClosed) {
  zokxLibraryParams params;
  params.loadChannelCount = 1;
  params.loadBufferHeapId = 0;
  params.screenWidth = 640;
  params.screenHeight = 360;
  params.windowed = 1;
  ASSERT_TRUE(zokxLibraryStartup(params));
  ASSERT_NE(g_window, nullptr);
  EXPECT_EQ(GetAppWindow(), g_window);
  ASSERT_NE(zokxGetCloseHook(), nullptr);

  kxFwInitParam start;
  start.rootScene.factory = &CreateSceneRoot;
  std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
  kxFramework& fw = kxFramework::Get();
  fw.Initialize(start);
  for (int i = 0; i < 5; ++i) fw.RunFrame();
  EXPECT_EQ(fw.running, 1);
  EXPECT_EQ(fw.sceneManager->GetCurrentSceneId(), SceneRoot::kSceneId);

  win::Event close;
  close.kind = win::Event::CloseRequest;
  g_window->Push(close);
  // The frame whose end pumps the window's messages sees the close.
  int frames = 0;
  while (fw.running != 0 && frames < 10) {
    fw.RunFrame();
    ++frames;
  }
  EXPECT_EQ(fw.running, 0);
  EXPECT_LE(frames, 2);
  EXPECT_TRUE(zokxSystem::Get()->IsQuitRequested());
  EXPECT_FALSE(g_window->IsDestroyed());  // the close is the game's to handle

  fw.Terminate();
  EXPECT_EQ(fw.sceneManager, nullptr);
  fw.running = 1;
}

// SIGTERM and SIGINT end the frame loop as the close button does: the quit
// flag is set and the loop leaves within the frame whose end pumps the window.
TEST_F(GameLoopTest, AQuitSignalEndsTheLoopLikeAWindowClose) {
  zokxLibraryParams params;
  params.loadChannelCount = 1;
  params.loadBufferHeapId = 0;
  params.screenWidth = 640;
  params.screenHeight = 360;
  params.windowed = 1;
  ASSERT_TRUE(zokxLibraryStartup(params));
  kxFwInitParam start;
  start.rootScene.factory = &CreateSceneRoot;
  std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
  kxFramework& fw = kxFramework::Get();
  fw.Initialize(start);
  for (int i = 0; i < 3; ++i) fw.RunFrame();
  ASSERT_EQ(fw.running, 1);
  EXPECT_FALSE(zokxSystem::Get()->IsQuitRequested());

  os::RaiseQuitSignalForTest();
  int frames = 0;
  while (fw.running != 0 && frames < 10) {
    fw.RunFrame();
    ++frames;
  }
  os::ClearQuitSignals();
  EXPECT_EQ(fw.running, 0);
  EXPECT_LE(frames, 2);
  EXPECT_TRUE(zokxSystem::Get()->IsQuitRequested());

  fw.Terminate();
  fw.running = 1;
}

// The default borderless window at 1280 x 720 on a smaller desktop of
// another shape: the window covers the 1024 x 768 desktop while the back
// buffer keeps the configured size, and the picture fills that back buffer
// (the present scales it into the window), not a 1024-wide part of it.
TEST_F(GameLoopTest, TheBorderlessPictureFillsTheFrameItPresents) {
  g_clientWidth = 1024;
  g_clientHeight = 768;
  zokxLibraryParams params;
  params.loadChannelCount = 1;
  params.loadBufferHeapId = 0;
  params.screenWidth = 1280;
  params.screenHeight = 720;
  params.windowed = 2;
  ASSERT_TRUE(zokxLibraryStartup(params));
  ASSERT_NE(g_window, nullptr);
  int cw = 0, ch = 0;
  g_window->GetClientSize(&cw, &ch);
  ASSERT_EQ(cw, 1024);
  ASSERT_EQ(ch, 768);

  kxFwInitParam start;
  start.rootScene.factory = &CreateSceneRoot;
  std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
  kxFramework& fw = kxFramework::Get();
  fw.Initialize(start);
  for (int i = 0; i < 3; ++i) fw.RunFrame();

  ASSERT_NE(rxRenderer::Get(), nullptr);
  const rxDevice* device = rxRenderer::Get()->Device();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetWidth(), 1280);
  EXPECT_EQ(device->GetHeight(), 720);
  const zokxScreenFit& fit = zokxSystem::Get()->GetScreenFit();
  EXPECT_EQ(fit.clientWidth, 1280) << "the picture is fitted to the back buffer";
  EXPECT_EQ(fit.clientHeight, 720);
  EXPECT_FLOAT_EQ(fit.screenX, 0.0f);
  EXPECT_FLOAT_EQ(fit.screenY, 0.0f);
  EXPECT_FLOAT_EQ(fit.screenWidth, 1280.0f);
  EXPECT_FLOAT_EQ(fit.screenHeight, 720.0f);
  EXPECT_FLOAT_EQ(fit.renderWidth, 1280.0f);
  EXPECT_FLOAT_EQ(fit.renderHeight, 720.0f);

  // The pointer follows the picture as the window shows it: 1024 x 576 with
  // bars of 96 rows above and below.
  const auto toReference = kxGetScreenInputHooks().windowToReference;
  ASSERT_NE(toReference, nullptr);
  const struct {
    float x, y, rx, ry;
  } points[] = {{512, 384, 640, 360}, {0, 96, 0, 0}, {1024, 672, 1280, 720}, {256, 240, 320, 180}};
  for (const auto& p : points) {
    float rx = -1, ry = -1;
    toReference(p.x, p.y, &rx, &ry);
    EXPECT_NEAR(rx, p.rx, 0.01f) << p.x << "," << p.y;
    EXPECT_NEAR(ry, p.ry, 0.01f) << p.x << "," << p.y;
  }

  fw.Terminate();
  fw.running = 1;
}

}  // namespace
