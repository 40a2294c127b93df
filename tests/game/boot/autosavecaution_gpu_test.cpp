// The running game on the OpenGL device (llvmpipe), started as the
// executable starts it (WinMain) in a fresh folder holding the generated data
// folder, the build's shader files and a config.ini asking for a 1280 x 720
// screen: once the auto-save warning's dialog stands open, the frame shows
// the generated window's centre colour inside the dialog and the message in
// white glyphs. The boot logos
// are skipped (their scene is popped as soon as it runs) to get there
// sooner. Set
// QEL_TEST_FRAME_OUT to a path to get the captured frame as a PPM picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/rxwindow.h"
#include "bootlogobuilder.h"
#include "cmnuibuilder.h"
#include "device/rxdevice.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "icontablebuilder.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawstate.h"
#include "supportcharaparambuilder.h"
#include "app/kxgamemain.h"
#include "app/kxgamerootsequence.h"
#include "boot/kxsceneautosavecaution.h"
#include "boot/kxscenebootlogo.h"
#include "testtempdir.h"
#include "truetypefontbuilder.h"
#include "ui/kxuifade.h"
#include "window/window.h"

namespace win = platform::window;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Frame {
  std::mutex m;
  uint32_t width = 0, height = 0, pitch = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 3> At(uint32_t x, uint32_t y) {
    std::lock_guard<std::mutex> l(m);
    if (x >= width || y >= height) return {0, 0, 0};
    const uint8_t* p = pixels.data() + y * pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
};

struct Observed {
  bool logosSkipped = false;
  bool captured = false;
  int framesOpen = 0;
  int framesAfterCapture = 0;
  zokxVector2 origin{0, 0};
  zokxVector2 size{0, 0};
  Frame frame;
};
Observed* g_observed = nullptr;
kxTask* g_watch = nullptr;

void Capture(rxDevice* device, gpu::Device*, void* argument) {
  auto& out = *static_cast<Frame*>(argument);
  rxImage image;
  if (device == nullptr || !device->CaptureBackBuffer(image)) return;
  std::lock_guard<std::mutex> l(out.m);
  out.width = image.width;
  out.height = image.height;
  out.pitch = image.rowPitch;
  out.pixels.assign(image.pixels.begin(), image.pixels.end());
}

kxUiAutoSaveCaution* CautionDialog() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr || scenes->GetCurrentSceneId() != kxSceneAutoSaveCaution::kSceneId) return nullptr;
  const int level = scenes->FindSceneLevel(kxSceneAutoSaveCaution::kSceneId);
  auto* scene = static_cast<kxSceneAutoSaveCaution*>(scenes->GetSceneAt(level));
  return scene != nullptr ? scene->GetDialog() : nullptr;
}

// Priority 0: skips the logos, waits for the warning's dialog to stand
// open with the fade done, captures a frame, lets the capture run and quits.
void Watch() {
  Observed& o = *g_observed;
  kxFramework& fw = kxFramework::Get();
  if (o.captured) {
    if (++o.framesAfterCapture == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
    return;
  }
  const int32_t scene = fw.sceneManager != nullptr ? fw.sceneManager->GetCurrentSceneId() : -1;
  if (scene == kxSceneBootLogo::kSceneId && !o.logosSkipped) {
    fw.sceneManager->ScenePop();
    o.logosSkipped = true;
  }
  kxUiAutoSaveCaution* dialog = CautionDialog();
  if (dialog == nullptr || dialog->GetPhase() != kxUiTransition::kOpened) return;
  if (fw.fade != nullptr && !fw.fade->IsDone()) return;
  if (++o.framesOpen < 5) return;
  dialog->GetOrigin(&o.origin, 1);
  o.size = dialog->GetCurrentSize();
  // The last key of the frame: the capture runs after every draw of it.
  zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &o.frame);
  o.captured = true;
}

void Started(void*) {
  g_watch = ZOKX_NEW kxCallbackTask("AutoSaveCautionGpuWatch", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&Watch));
}
void Stopped(void*) {
  zokxDestroy(g_watch);
  g_watch = nullptr;
}

std::unique_ptr<win::Window> MakeWindow(const win::WindowDesc& desc) {
  win::WindowDesc sized = desc;
  sized.width = kWidth;
  sized.height = kHeight;
  return win::MakeScriptedWindow(sized);
}

// The build's shader packs and compiled shaders, linked into the folder.
void LinkBuildData(const fs::path& folder) {
  const fs::path build = fs::path(QEL_BUILD_ROOT) / "data";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = folder / "data" / fs::relative(entry.path(), build);
    if (fs::exists(target)) continue;
    fs::create_directories(target.parent_path());
    fs::create_symlink(entry.path(), target);
  }
}

TEST(AutoSaveCautionGpu, WarningDialogReachesTheFrame) {
  testsupport::TestTempDir dir;
  std::vector<std::string> paths;
  for (int32_t i = 0; i < kxGameRootSequence::GetStartupFileCount(); ++i)
    paths.push_back(kxGameRootSequence::GetStartupFile(i));
  paths.push_back(kxSceneBootLogo::kLayoutFile);
  testsupport::GameDataOptions options;
  std::vector<std::string> logos;
  for (int32_t state = 0; state < kxSceneBootLogo::kStateCount; ++state)
    if (const kxSceneBootLogo::Logo* logo = kxSceneBootLogo::GetLogo(state)) logos.push_back(logo->node);
  options.extraFiles.push_back(testsupport::BuildBootLogoFile(logos));
  for (testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles())
    options.extraFiles.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildKeyIconFiles())
    options.extraFiles.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildGameFontFiles())
    options.extraFiles.push_back(std::move(file));
  options.extraFiles.push_back(testsupport::BuildSupportCharaParamFile({testsupport::kSyntheticFighterCode}));
  for (testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
    options.extraFiles.push_back(std::move(file));
  ASSERT_TRUE(testsupport::WriteGameDataFolder(dir.path(), paths, options));
  LinkBuildData(dir.path());
  if (FILE* ini = std::fopen((dir / "config.ini").c_str(), "w")) {
    std::fputs("[screenSetting]\nwidth=1280\nheight=720\n", ini);
    std::fclose(ini);
  }
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  setenv("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str(), 1);
  setenv("QEL_HEADLESS_FRAMES", "100000", 1);  // quiet message boxes; the watcher ends the run
  rxSetDeviceBackend(gpu::Backend::GL);
  rxSetPlatformWindowFactory(&MakeWindow);

  Observed observed;
  g_observed = &observed;
  kxStartupObserver observer;
  observer.started = &Started;
  observer.stopped = &Stopped;
  char name[] = "qel";
  char* argv[] = {name, nullptr};
  const int exitCode = WinMain(1, argv, &observer);
  g_observed = nullptr;
  rxSetPlatformWindowFactory(nullptr);
  unsetenv("QEL_HEADLESS_FRAMES");
  ASSERT_EQ(chdir(cwd), 0);

  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(observed.captured);
  Frame& frame = observed.frame;
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    if (FILE* f = std::fopen(out, "wb")) {
      std::fprintf(f, "P6 %u %u 255\n", frame.width, frame.height);
      for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) std::fwrite(frame.At(x, y).data(), 1, 3, f);
      std::fclose(f);
    }
  }
  ASSERT_EQ(frame.width, static_cast<uint32_t>(kWidth));
  ASSERT_EQ(frame.height, static_cast<uint32_t>(kHeight));
  // The window is centred on the screen.
  EXPECT_NEAR(observed.origin.x + observed.size.x / 2.0f, 640.0f, 0.5f);
  EXPECT_NEAR(observed.origin.y + observed.size.y / 2.0f, 359.9f, 0.5f);
  // Inside the window's margin, clear of the message and the save icon.
  const uint32_t centre = testsupport::kMenuWindowCentreColour;
  const int expected[3] = {int(centre >> 24), int((centre >> 16) & 0xFF), int((centre >> 8) & 0xFF)};
  for (const auto& [dx, dy] : {std::pair<float, float>{12.0f, 12.0f}, {observed.size.x - 12.0f, 12.0f}}) {
    const std::array<uint8_t, 3> p =
        frame.At(static_cast<uint32_t>(observed.origin.x + dx), static_cast<uint32_t>(observed.origin.y + dy));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[c], 8) << "channel " << c << " at +" << dx << ", +" << dy;
  }
  // The message is white on the window: its lit pixels (red and green high)
  // are white, not yellow, and they trace the glyphs' strokes rather than
  // filling each glyph's cell (few lit pixels have lit pixels on all sides).
  const auto lit = [&](uint32_t x, uint32_t y) {
    const std::array<uint8_t, 3> p = frame.At(x, y);
    return p[0] >= 200 && p[1] >= 200;
  };
  int litCount = 0, yellow = 0, inner = 0;
  const auto left = static_cast<uint32_t>(observed.origin.x + 12), top = static_cast<uint32_t>(observed.origin.y + 12);
  const auto right = static_cast<uint32_t>(observed.origin.x + observed.size.x - 12);
  const auto bottom = static_cast<uint32_t>(observed.origin.y + observed.size.y - 12);
  for (uint32_t y = top; y < bottom; ++y)
    for (uint32_t x = left; x < right; ++x) {
      if (!lit(x, y)) continue;
      ++litCount;
      if (frame.At(x, y)[2] < 160) ++yellow;
      if (lit(x - 1, y) && lit(x + 1, y) && lit(x, y - 1) && lit(x, y + 1)) ++inner;
    }
  EXPECT_GT(litCount, 100);
  EXPECT_LT(yellow, litCount / 20) << "of " << litCount << " lit pixels";
  EXPECT_LT(inner, litCount / 5) << "of " << litCount << " lit pixels";
}

}  // namespace
