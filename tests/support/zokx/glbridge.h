#pragma once
// The render bridge running on the OpenGL device (llvmpipe, headless) for
// tests that read back what they drew: "ROOT:" points at the build tree,
// where the build writes its shaders, effects and data files; the post-effect
// shader pack loads on request; a frame's end captures the back buffer.
// A test holds one as a member and calls
//   ASSERT_NO_FATAL_FAILURE(gl.Start(64, 64));   in SetUp, after its base,
//   gl.Stop();                                   last in TearDown.
// Header-only: it needs the test program's QEL_BUILD_ROOT.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "device/rxdevice.h"
#include "effects/zokxposteffectmanager.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxshader.h"

namespace testsupport {

class GlBridge {
 public:
  // Starts the bridge with a width x height back buffer (vertical sync off).
  void Start(uint32_t width, uint32_t height) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);
    rxDestroyFileSystem();  // one left by an earlier test names another "ROOT:"
    rxCreateFileSystem();
    zorxSetRenderEngineHooks(nullptr);
    rxSetDeviceBackend(gpu::Backend::GL);
    width_ = width;
    ASSERT_EQ(zorxInitialize(width, height, 0, 0x80, 1), 0);
  }

  // Ends what Start began (and the post-effect shaders, when loaded). Safe
  // after a Start that failed half way.
  void Stop() {
    if (postEffectShaders_) zorxUnloadShaders(zokxPostEffectManager::kShaderSlot);
    postEffectShaders_ = false;
    zorxTerminate();
    rxDestroyFileSystem();
    zorxBridgeFlags = 0;
    if (!oldCwd_.empty()) {
      ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
      oldCwd_.clear();
    }
  }

  // Creates the shader manager and loads the post-effect shader pack the
  // build writes into the post effects' slot.
  void LoadPostEffectShaders() {
    zorxCreateShaderManager();
    FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxPostEffect_dx11.nsh", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> pack(1 << 20);
    pack.resize(std::fread(pack.data(), 1, pack.size(), f));
    std::fclose(f);
    ASSERT_GT(zorxLoadShaders(pack.data(), pack.size(), 0, 0, zokxPostEffectManager::kShaderSlot), 0);
    postEffectShaders_ = true;
  }

  // Ends the frame, waits until the render thread has run it and returns the
  // back buffer as it was at the frame's end: r | g << 8 | b << 16 | a << 24,
  // rows top first.
  std::vector<uint32_t> Finish() {
    zorxEnqueueFunctionStage4(&CaptureBackBuffer, &capture_);
    zorxFlip();
    zorxFlip();  // returns once the first frame has been executed
    std::lock_guard<std::mutex> l(capture_.m);
    EXPECT_EQ(capture_.width, width_);
    return capture_.pixels;
  }

 private:
  struct Capture {
    std::mutex m;
    std::vector<uint32_t> pixels;
    uint32_t width = 0;
  };

  // Runs on the render thread at the end of the frame.
  static void CaptureBackBuffer(rxDevice* device, gpu::Device*, void* argument) {
    Capture& c = *static_cast<Capture*>(argument);
    rxImage img;
    if (!device || !device->CaptureBackBuffer(img)) return;
    std::lock_guard<std::mutex> l(c.m);
    c.width = img.width;
    c.pixels.assign(size_t(img.width) * img.height, 0);
    for (uint32_t y = 0; y < img.height; ++y)
      for (uint32_t x = 0; x < img.width; ++x) {
        const uint8_t* p = &img.pixels[size_t(y) * img.rowPitch + size_t(x) * 4];
        c.pixels[size_t(y) * img.width + x] =
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
      }
  }

  std::string oldCwd_;
  uint32_t width_ = 0;
  bool postEffectShaders_ = false;
  Capture capture_;
};

}  // namespace testsupport
