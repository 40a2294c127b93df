#pragma once
// The game's UI screen on the OpenGL device (llvmpipe) for scene chains that
// run headless and read a few of their frames back. StartDevice goes before
// the chain loads its files (their textures then reach the device);
// StartScreen once the chain's system object exists: the screen size, the
// render layers, a draw environment with the game's command buffer size
// and the game's draw environment, the UI manager drawing into the UI
// screen's layer set. The draw environment is current only while a frame
// is drawn, so the chain's frames in between record nothing. DrawFrame
// clears, lets the UI manager draw the elements whose draw tasks ran in the
// chain's last frame, ends the UI screen and reads the back buffer
// (r | g << 8 | b << 16 | a << 24, rows top first); every other frame of the
// chain goes through SkipFrame.
// Teardown: the chain's own first, then StopScreen and StopDevice.

#include <cstdint>
#include <memory>
#include <vector>

#include "tgbin/zokxtgbindocument.h"

class kxUiManager;
class zokxDrawEnv;

namespace testsupport {

class GlBridge;

// The render bridge's managers as the engine's start-up makes them for the
// UI (after the GL device): shaders, models and their vertex hooks, texture
// ids, the white cel-shading texture, the text system. Fatal test failures
// when the texture does not load.
void StartUiRenderManagers();
// Destroys the material shaders StartUiRenderManagers loaded.
void StopUiMaterialShaders();

class ChainUiScreenGpu {
 public:
  ChainUiScreenGpu();
  ~ChainUiScreenGpu();

  // Fatal test failures when the device does not start.
  void StartDevice(uint32_t width, uint32_t height);
  void StartScreen(kxUiManager& ui);
  std::vector<uint32_t> DrawFrame(kxUiManager& ui, float clear);
  // A frame that is not drawn: its draw requests go, as a drawn frame's
  // do, so that the next drawn frame holds only what its own frame asked
  // for.
  static void SkipFrame(kxUiManager& ui);
  void StopScreen(kxUiManager& ui);
  void StopDevice();

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) const {
    const size_t i = size_t(y) * width_ + x;
    return x < width_ && i < px.size() ? px[i] : 0;
  }
  // The frame as a PPM picture at QEL_TEST_FRAME_OUT with the suffix
  // appended; nothing when the variable is not set.
  void SaveFrame(const std::vector<uint32_t>& px, const char* suffix) const;

 private:
  std::unique_ptr<GlBridge> gl_;
  zokxDrawEnv* env_ = nullptr;
  zokxTgbinDocumentHooks savedDocumentHooks_;
  bool screen_ = false, device_ = false;
  uint32_t width_ = 0, height_ = 0;
};

}  // namespace testsupport
