#pragma once
// Test fixture that starts the render bridge's sprite renderer on the recording
// null device, with the effect and shaders the build writes into its data
// folder, and reads back what the draws recorded: the commands, the vertices
// the polygon draws read and where the sprite constants put them on the
// 640 x 480 viewport. Header-only: it needs the test program's QEL_BUILD_ROOT.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "drawnvertices.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"

namespace testsupport {

class BridgeSpriteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd = cwd;
    ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);
    rxDestroyFileSystem();
    rxCreateFileSystem();
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(dev.Create(nullptr, rxWindowParams{}), kRxOk);
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    zorxPreInitialize(0, 0, 0x10000, 0x10000, 0, 0, 0x1000);
    zorxCreateDynamicBuffers();
    zorxGetCpuRing()->BeginWrite(0);
    zorxCreateViewState();
    zorxBridgeFlags = 7;
    zorxSetTextureIdBase(0);
    zorxSetTextureGroup(-1);
    zorxCreateTextureManager();
    zorxSetViewport(0, 0, 640, 480, 0, 1);
    zorxLoadIdentity();
    ASSERT_EQ(zorxInitSpriteRenderer(), 0);
  }
  void TearDown() override {
    zorxReleaseSpriteRenderer();
    zorxDestroyTextureManager();
    zorxSetTextureIdBase(0);
    zorxBridgeFlags = 0;
    zorxDestroyViewState();
    zorxReleaseDynamicBuffers();
    zorxPreShutdown();
    zorxGetThreadDrawContext()->commandList = nullptr;
    pool.Reset();
    rxDestroyFileSystem();
    ASSERT_EQ(chdir(oldCwd.c_str()), 0);
  }
  // The recorded commands in execution order, without the ring's copy.
  std::vector<rxDrawCommand*> Commands() {
    std::vector<rxDrawCommand*> out;
    list->SortByKey();
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next)
        if (!dynamic_cast<rxDrawCommand_UpdateBuffer*>(c)) out.push_back(c);
    return out;
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (rxDrawCommand* c : Commands())
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // The vertices of every polygon draw of the list as text strips, in
  // execution order.
  std::vector<std::vector<zokxTextVertex>> Strips() {
    std::vector<std::vector<zokxTextVertex>> out;
    for (rxDrawCommand_RenderPolygon* p : All<rxDrawCommand_RenderPolygon>()) out.push_back(DrawnTextStrip(*list, *p));
    return out;
  }
  // Sprite constant i of the calling thread (0: the shader matrix of the
  // last draw).
  const float* Constant(int i) { return reinterpret_cast<const float*>((*zorxThreadSpriteConstants())->variables[i]); }
  // Where the shader matrix m puts the vertex (x, y) on the viewport, in
  // pixels with rows growing downward.
  static void ToPixel(const float* m, float x, float y, float* px, float* py) {
    const float cx = x * m[0] + y * m[4] + m[12], cy = x * m[1] + y * m[5] + m[13], w = x * m[3] + y * m[7] + m[15];
    *px = (cx / w + 1.0f) * 0.5f * 640.0f;
    *py = (1.0f - cy / w) * 0.5f * 480.0f;
  }
  // Starts an empty command list. The CPU ring stages its vertices in the
  // list's memory, so it starts writing again too.
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    zorxGetCpuRing()->BeginWrite(0);
  }

  std::string oldCwd;
  rxDeviceD3D11 dev;
  rxCommandListPool pool{256 * 1024};
  rxCommandList* list = nullptr;
};

}  // namespace testsupport
