#include <gtest/gtest.h>

#include <cstdio>

#include "device/rxdevice.h"
#include "gameservice/gameservice.h"
#include "kxenginesystemhooks.h"
#include "kxframework.h"
#include "kxfwinitparam.h"
#include "kxscene.h"
#include "kxscreeninputmanager.h"
#include "nullrenderengine.h"
#include "os/os.h"
#include "renderbridge/zorx.h"
#include "renderer/rxrenderer.h"
#include "scriptedinputdevices.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

using testsupport::kNullRenderEngine;

struct RootScene : kxScene {
  void Begin(const char*) override {}
  void Update() override {}
  void End() override {}
};
kxScene* MakeRoot(const char*, int32_t) { return kxNew<RootScene>(); }

// The framework on the real system object: its hooks come from the system
// object, and the service's "logged in elsewhere" ends the frame loop.
TEST(FrameworkOnSystemObject, ServiceDisconnectionQuitsTheFrameLoop) {
  os::FakeClock clock(1000);  // pacing sleeps advance it; kept until the bridge's threads end
  testsupport::ScriptedInputDevices devices;
  zorxSetRenderEngineHooks(&kNullRenderEngine);
  kxSetEngineSystemHooks(nullptr);
  zokxSystem* sys = zokxSystem::Create();
  zokxSystemParams params;
  params.width = 320;
  params.height = 180;
  ASSERT_EQ(sys->Initialize(params), 1);

  kxFwInitParam start;
  start.frameRate = 30;
  start.rootScene.factory = &MakeRoot;
  std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
  kxFramework& fw = kxFramework::Get();
  fw.Initialize(start);
  EXPECT_EQ(sys->GetFrameRate(), 30);
  EXPECT_EQ(sys->GetInputOwner(), 2);
  EXPECT_EQ(fw.GetFrameTime(), 100);

  gs::Notice lost{gs::NoticeKind::kServersDisconnected};
  lost.result = gs::kResultLoggedInElsewhere;
  gs::PostNotice(lost);
  fw.Run();  // one frame: the poll delivers the quit
  EXPECT_EQ(fw.running, 0);
  EXPECT_TRUE(sys->IsQuitRequested());
  EXPECT_GT(devices.updates, 0);

  fw.Terminate();
  kxSetEngineSystemHooks(nullptr);
  kxSetScreenInputHooks(nullptr);
  sys->Terminate();
  zokxSystem::Destroy();
  zorxSetRenderEngineHooks(nullptr);
}

}  // namespace
