// The player's keys and pads in the running game: the executable's start-up
// (WinMain and the game main function) headless on the null device over the
// generated data folder, with a scripted window for the keyboard and
// scripted pads. A press on a skippable boot logo cuts it short, whether it
// comes from a key of the default bindings, a key that config.ini binds, or
// a controller; and a vibration request for player 0 reaches the motors of
// the controller the boot assigned to that player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/rxwindow.h"
#include "cmn/kxgamedrawenv.h"
#include "device/rxdevice.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "input/input.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "supportcharaparambuilder.h"
#include "sys/kxconfigini.h"
#include "app/kxgamemain.h"
#include "app/kxgamerootsequence.h"
#include "sys/kxgameservicehooks.h"
#include "boot/kxscenebootlogo.h"
#include "startupfolder.h"
#include "testtempdir.h"
#include "window/window.h"
#include "zokxsystem.h"

namespace win = platform::window;
namespace pin = platform::input;

namespace {

constexpr uint32_t kUsageEnter = 40;
constexpr uint32_t kUsageJ = 13;
constexpr uint32_t kUsageBackspace = 42;
// A skippable logo stays 2 seconds: 60 frames at the framework's 30.
constexpr int kSkippedWithin = 6;
constexpr int kPressFrames = 3;
constexpr int kGiveUpFrames = 2000;

// kKeyTap: the key goes down and up again between two frames (a press
// shorter than a frame).
enum class Press { kNone, kKey, kKeyTap, kController };

struct BootPressCase {
  const char* name;
  // The player's country: the menus decide with the bottom face button (A,
  // Enter on the keyboard) outside Japan and with the right one (B,
  // Backspace) in Japan.
  const char* country;
  const char* configIni;  // written before the start; null: the first start writes the defaults
  Press press;
  uint32_t usage;  // the key's HID usage, or the controller's buttons
  bool skips;
};

struct BootPressRun {
  const BootPressCase* row = nullptr;
  win::ScriptedWindow* window = nullptr;
  pin::ScriptedPadBackend* pads = nullptr;
  int pressedAtState = -1;
  int framesSincePress = -1;
  int framesToLeave = -1;  // frames from the press until the logo's state changed
  bool requestedVibration = false;
  int framesAfterVibration = 0;
  size_t vibrationsBefore = 0;
  bool done = false;
};
BootPressRun* g_bootPress = nullptr;

kxSceneBootLogo* CurrentBootLogo() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr || scenes->GetCurrentSceneId() != kxSceneBootLogo::kSceneId) return nullptr;
  return static_cast<kxSceneBootLogo*>(scenes->GetSceneAt(scenes->GetTop()));
}

void SetPressed(BootPressRun& r, bool down) {
  if (r.row->press == Press::kKey || r.row->press == Press::kKeyTap) {
    win::Event key;
    key.kind = win::Event::Key;
    key.usage = r.row->usage;
    key.down = down;
    r.window->Push(key);
    if (r.row->press == Press::kKeyTap && down) {
      key.down = false;
      r.window->Push(key);
    }
  } else if (r.row->press == Press::kController) {
    r.pads->controllers[0].state.buttons = down ? static_cast<uint16_t>(r.row->usage) : 0;
  }
}

void Quit() { kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &kxFramework::Get()); }

// Priority 0: once a skippable logo is displayed, presses, then counts the
// frames until the logo leaves; then asks player 0's pad to vibrate.
void WatchBootPress() {
  BootPressRun& r = *g_bootPress;
  if (r.done) return;
  if (r.requestedVibration) {
    if (++r.framesAfterVibration == 3) {
      r.done = true;
      Quit();
    }
    return;
  }
  kxSceneBootLogo* logo = CurrentBootLogo();
  if (r.pressedAtState < 0) {
    if (logo == nullptr) return;
    const kxSceneBootLogo::Logo* shown = kxSceneBootLogo::GetLogo(logo->GetState());
    if (shown == nullptr || shown->skippable == 0 || logo->GetStep() != 2) return;
    r.pressedAtState = logo->GetState();
    r.framesSincePress = 0;
    SetPressed(r, true);
    return;
  }
  ++r.framesSincePress;
  const bool left = logo == nullptr || logo->GetState() != r.pressedAtState;
  if (left || r.framesSincePress >= kGiveUpFrames) {
    if (left) r.framesToLeave = r.framesSincePress;
    if (r.pads != nullptr) r.vibrationsBefore = r.pads->controllers[0].vibrations.size();
    // What a fighter's hit asks of its player's pad.
    SetPadVibrationPreset(0, 1);
    r.requestedVibration = true;
  }
}

kxTask* g_bootPressWatch = nullptr;
void StartBootPressWatch(void*) {
  g_bootPressWatch = ZOKX_NEW kxCallbackTask("BootPressWatch", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&WatchBootPress));
}
void StopBootPressWatch(void*) {
  zokxDestroy(g_bootPressWatch);
  g_bootPressWatch = nullptr;
}

std::unique_ptr<win::Window> MakeBootPressWindow(const win::WindowDesc& desc) {
  std::unique_ptr<win::ScriptedWindow> window = win::MakeScriptedWindow(desc);
  // A keyboard is attached, as the SDL window announces its system keyboard.
  win::Event keyboard;
  keyboard.kind = win::Event::InputDeviceAdded;
  keyboard.handle = 1;
  keyboard.text = "keyboard";
  keyboard.inputKind = win::InputDeviceKind::Keyboard;
  window->Push(keyboard);
  if (g_bootPress != nullptr) g_bootPress->window = window.get();
  return window;
}

class BootPressTest : public ::testing::TestWithParam<BootPressCase> {};

TEST_P(BootPressTest, APressOnASkippableLogoCutsItShort) {
  const BootPressCase& row = GetParam();
  testsupport::TestTempDir dir;
  ASSERT_TRUE(testsupport::WriteStartupFolder(dir.path()));
  if (row.configIni != nullptr) {
    std::ofstream ini(dir / "config.ini");
    ini << row.configIni;
  }
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", std::string("[user]\ncountry=") + row.country + "\n"));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  setenv("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str(), 1);
  setenv("QEL_HEADLESS_FRAMES", "100000", 1);  // quiet message boxes; the watcher ends the run

  // One controller at user index 0, connected from the start.
  pin::ScriptedPadBackend pads;
  pads.controllers[0].connected = true;
  pads.controllers[0].id = 0x028E045Eu;
  pin::SetPadBackend(&pads);
  BootPressRun run;
  run.row = &row;
  run.pads = &pads;
  g_bootPress = &run;
  rxSetDeviceBackend(gpu::Backend::Null);
  rxSetPlatformWindowFactory(&MakeBootPressWindow);

  kxStartupObserver observer;
  observer.started = &StartBootPressWatch;
  observer.stopped = &StopBootPressWatch;
  char name[] = "qel";
  char* argv[] = {name, nullptr};
  const int exitCode = WinMain(1, argv, &observer);
  const bool backendKept = pin::HasInstalledPadBackend() && &pin::GetPadBackend() == &pads;

  g_bootPress = nullptr;
  kxSetGameServiceHooks(nullptr);  // the game's hooks stay behind its run
  rxSetPlatformWindowFactory(nullptr);
  rxSetDeviceBackend(gpu::Backend::GL);
  pin::SetPadBackend(nullptr);
  unsetenv("QEL_HEADLESS_FRAMES");
  EXPECT_EQ(chdir(cwd), 0);

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(backendKept) << "the start-up keeps the pads installed before it";
  ASSERT_GE(run.pressedAtState, 0) << "a skippable logo was shown";
  if (row.skips) {
    EXPECT_GT(run.framesToLeave, 0);
    EXPECT_LE(run.framesToLeave, kSkippedWithin) << "the press cut the logo short";
  } else {
    EXPECT_TRUE(run.framesToLeave < 0 || run.framesToLeave > 5 * kSkippedWithin)
        << "the logo stayed its time, left after " << run.framesToLeave;
  }
  // The boot assigned the connected controller to player 0; its motors got
  // the request's strengths.
  const auto& vibrations = pads.controllers[0].vibrations;
  ASSERT_GT(vibrations.size(), run.vibrationsBefore);
  bool strong = false;
  for (size_t i = run.vibrationsBefore; i < vibrations.size(); ++i)
    strong = strong || (vibrations[i].first > 0 && vibrations[i].second > 0);
  EXPECT_TRUE(strong) << "both motors run for preset 1";
}

INSTANTIATE_TEST_SUITE_P(
    RunningGame, BootPressTest,
    ::testing::Values(BootPressCase{"NoPress", "US", nullptr, Press::kNone, 0, false},
                      BootPressCase{"EnterOfTheDefaultBindings", "US", nullptr, Press::kKey, kUsageEnter, true},
                      BootPressCase{"EnterTappedWithinAFrame", "US", nullptr, Press::kKeyTap, kUsageEnter, true},
                      BootPressCase{"BackspaceInTheJapaneseLayout", "JP", nullptr, Press::kKey, kUsageBackspace, true},
                      BootPressCase{"EnterCancelsInTheJapaneseLayout", "JP", nullptr, Press::kKey, kUsageEnter, false},
                      BootPressCase{"KeyBoundInConfigIni", "US", "[controlSettingKB10]\nBUTTON_R_DOWN=KB_J\n",
                                    Press::kKey, kUsageJ, true},
                      BootPressCase{"EnterUnboundByConfigIni", "US", "[controlSettingKB10]\nBUTTON_R_DOWN=KB_J\n",
                                    Press::kKey, kUsageEnter, false},
                      BootPressCase{"ControllerA", "US", nullptr, Press::kController, pin::kControllerA, true},
                      BootPressCase{"ControllerBInTheJapaneseLayout", "JP", nullptr, Press::kController,
                                    pin::kControllerB, true}),
    [](const ::testing::TestParamInfo<BootPressCase>& info) { return std::string(info.param.name); });

}  // namespace
