// The keys a player expects, in the running game: the executable's start-up
// (WinMain and the game main function) headless on the null device over the
// generated data folder, with SDL's own window (its offscreen driver) and
// SDL's controllers (a virtual one); every press is an SDL event pushed into
// SDL's queue, as a keyboard or a controller puts it there.
//  - Which key decides: the locale's country (LANG) chooses the layout,
//    unless config.ini's "[input] layout" does. A decide press cuts a
//    skippable boot logo short; a cancel press leaves it its time.
//  - Presses are latched: a key or a button pressed and released between
//    two frames is one press in the next frame; ten of them within one
//    frame are still one press.
//  - Without an audio device the game says so on one stderr line and goes
//    on to the title without sound, waiting for no click.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "input/input.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "gamesoundbuilder.h"
#include "startupfolder.h"
#include "app/kxgamemain.h"
#include "sys/kxgameservicehooks.h"
#include "boot/kxscenebootlogo.h"
#include "testtempdir.h"
#include "window/window.h"
#include "zokxsystem.h"

namespace pin = platform::input;

namespace {

// A skippable logo stays 2 seconds: 60 frames at the framework's 30.
constexpr int kSkippedWithin = 6;
constexpr int kGiveUpFrames = 200;
// Menu keyboard (keyboard A in its menu mode) and its down bit.
constexpr uint32_t kDownBit = 0x40;

enum class Device { kKey, kController };

struct Press {
  Device device;
  uint32_t code;  // SDL scan code or SDL controller button
};
constexpr Press kEnter{Device::kKey, SDL_SCANCODE_RETURN};
constexpr Press kSpace{Device::kKey, SDL_SCANCODE_SPACE};
constexpr Press kBackspace{Device::kKey, SDL_SCANCODE_BACKSPACE};
constexpr Press kEscape{Device::kKey, SDL_SCANCODE_ESCAPE};
constexpr Press kPadA{Device::kController, SDL_CONTROLLER_BUTTON_A};
constexpr Press kPadB{Device::kController, SDL_CONTROLLER_BUTTON_B};

SDL_JoystickID g_controller = -1;

// Pushes a press and its release (count times), all before the next frame
// reads the devices.
void PushTaps(const Press& press, int count) {
  for (int i = 0; i < count; ++i) {
    for (const bool down : {true, false}) {
      SDL_Event e{};
      if (press.device == Device::kKey) {
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(press.code);
      } else {
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = g_controller;
        e.cbutton.button = static_cast<uint8_t>(press.code);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
      }
      SDL_PushEvent(&e);
    }
  }
}

void Quit() { kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &kxFramework::Get()); }

kxSceneBootLogo* CurrentBootLogo() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr || scenes->GetCurrentSceneId() != kxSceneBootLogo::kSceneId) return nullptr;
  return static_cast<kxSceneBootLogo*>(scenes->GetSceneAt(scenes->GetTop()));
}

// What a run's watcher (a priority-0 task) does every frame; true ends it.
using Watch = bool (*)();
Watch g_watch = nullptr;
kxTask* g_watchTask = nullptr;

void RunWatch() {
  if (g_watch != nullptr && g_watch()) {
    g_watch = nullptr;
    Quit();
  }
}
void StartWatch(void*) {
  g_watchTask = ZOKX_NEW kxCallbackTask("PlayerKeysWatch", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&RunWatch));
}
void StopWatch(void*) {
  zokxDestroy(g_watchTask);
  g_watchTask = nullptr;
}

// Sets a variable for the life of a run and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// A virtual controller with the standard layout for the life of a run.
class VirtualController {
 public:
  VirtualController() {
    pin::GetSdlPadBackend();  // brings SDL's controller support up
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 1);
    if (index_ >= 0) g_controller = SDL_JoystickGetDeviceInstanceID(index_);
  }
  ~VirtualController() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    g_controller = -1;
  }
  bool Ok() const { return index_ >= 0; }

 private:
  int index_ = -1;
};

// SDL's window as the game makes it, without a GL context: the null device
// draws nothing (and the GL libraries SDL would unload at its end leave
// leak reports no suppression can name).
std::unique_ptr<platform::window::Window> MakeSdlWindow(const platform::window::WindowDesc& desc) {
  platform::window::WindowDesc plain = desc;
  plain.openGL = false;
  return platform::window::CreateWindow(plain);
}

// Starts the game in a fresh folder with the locale and config.ini given,
// and runs it until the watcher ends it. The game's exit code.
// The runs that reach the sound engine's device also get its configuration.
bool g_withSoundConfig = false;

int RunGame(const char* lang, const char* configIni, Watch watch) {
  testsupport::TestTempDir dir;
  if (!testsupport::WriteStartupFolder(dir.path())) return -1;
  if (g_withSoundConfig && !dir.WriteFile(testsupport::kGameSoundConfigPath, testsupport::BuildGameSoundConfig()))
    return -1;
  if (configIni != nullptr) {
    std::ofstream ini(dir / "config.ini");
    ini << configIni;
  }
  // The settings name no country: the locale does.
  if (!dir.WriteFile("gameservice.ini", "[user]\nname=Keys\n")) return -1;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(dir.path().c_str()) != 0) return -1;
  const ScopedEnv all("LC_ALL", nullptr), language("LANG", lang);
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().c_str());
  const ScopedEnv data("XDG_DATA_HOME", dir.path().c_str());
  const ScopedEnv settings("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str());
  const ScopedEnv frames("QEL_HEADLESS_FRAMES", "100000");  // quiet boxes; the watcher ends the run
  rxSetDeviceBackend(gpu::Backend::Null);
  rxSetPlatformWindowFactory(&MakeSdlWindow);
  g_watch = watch;
  kxStartupObserver observer;
  observer.started = &StartWatch;
  observer.stopped = &StopWatch;
  char name[] = "qel";
  char* argv[] = {name, nullptr};
  const int exitCode = WinMain(1, argv, &observer);
  g_watch = nullptr;
  kxSetGameServiceHooks(nullptr);  // the game's hooks stay behind its run
  rxSetPlatformWindowFactory(nullptr);
  rxSetDeviceBackend(gpu::Backend::GL);
  if (chdir(cwd) != 0) return -1;
  return exitCode;
}

// The game's window is SDL's (not the headless stand-in, which gives the
// video back), so pushed events reach it.
bool SdlWindowUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// ---- which key decides

struct LayoutCase {
  const char* name;
  const char* lang;
  const char* configIni;  // null: none (the first start writes the defaults)
  Press press;
  bool decides;
};

struct LogoRun {
  Press press{};
  int pressedAtState = -1;
  int framesSincePress = 0;
  int framesToLeave = -1;
  bool sdlWindow = false;
};
LogoRun g_logo;

// Once a skippable logo shows, taps the key (down and up before the next
// frame), then counts the frames until the logo leaves.
bool WatchLogoTap() {
  LogoRun& r = g_logo;
  kxSceneBootLogo* logo = CurrentBootLogo();
  if (r.pressedAtState < 0) {
    if (logo == nullptr) return false;
    const kxSceneBootLogo::Logo* shown = kxSceneBootLogo::GetLogo(logo->GetState());
    if (shown == nullptr || shown->skippable == 0 || logo->GetStep() != 2) return false;
    r.sdlWindow = SdlWindowUp();
    r.pressedAtState = logo->GetState();
    PushTaps(r.press, 1);
    return false;
  }
  ++r.framesSincePress;
  if (logo == nullptr || logo->GetState() != r.pressedAtState) {
    r.framesToLeave = r.framesSincePress;
    return true;
  }
  return r.framesSincePress >= kGiveUpFrames;
}

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class KeyLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(KeyLayoutTest, ATapOnASkippableLogoCutsItShortOnlyWhenItDecides) {
  const LayoutCase& row = GetParam();
  VirtualController controller;
  if (row.press.device == Device::kController && !controller.Ok())
    GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  g_logo = LogoRun{};
  g_logo.press = row.press;
  ASSERT_EQ(RunGame(row.lang, row.configIni, &WatchLogoTap), 0);
  if (!g_logo.sdlWindow) GTEST_SKIP() << "no SDL video driver (SDL_VIDEODRIVER=offscreen)";
  ASSERT_GE(g_logo.pressedAtState, 0) << "a skippable logo was shown";
  if (row.decides) {
    EXPECT_GT(g_logo.framesToLeave, 0) << "the tap was not taken";
    EXPECT_LE(g_logo.framesToLeave, kSkippedWithin) << "the tap cut the logo short";
  } else {
    EXPECT_TRUE(g_logo.framesToLeave < 0 || g_logo.framesToLeave > 5 * kSkippedWithin)
        << "the logo stayed its time, left after " << g_logo.framesToLeave;
  }
}

INSTANTIATE_TEST_SUITE_P(
    RunningGame, KeyLayoutTest,
    ::testing::Values(
        // A locale without a country is no reason for the Japanese layout.
        LayoutCase{"NoCountryEnterDecides", "C.UTF-8", nullptr, kEnter, true},
        LayoutCase{"NoCountrySpaceDecides", "C.UTF-8", nullptr, kSpace, true},
        LayoutCase{"NoCountryBackspaceGoesBack", "C.UTF-8", nullptr, kBackspace, false},
        LayoutCase{"NoCountryEscapeGoesBack", "C.UTF-8", nullptr, kEscape, false},
        LayoutCase{"UnitedStatesEnterDecides", "en_US.UTF-8", nullptr, kEnter, true},
        LayoutCase{"GermanyEnterDecides", "de_DE.UTF-8", nullptr, kEnter, true},
        LayoutCase{"JapanBackspaceDecides", "ja_JP.UTF-8", nullptr, kBackspace, true},
        LayoutCase{"JapanEnterGoesBack", "ja_JP.UTF-8", nullptr, kEnter, false},
        LayoutCase{"ConfigJapanOverTheLocale", "en_US.UTF-8", "[input]\nlayout=japan\n", kBackspace, true},
        LayoutCase{"ConfigWestOverTheLocale", "ja_JP.UTF-8", "[input]\nlayout=west\n", kEnter, true},
        LayoutCase{"ConfigWestEscapeGoesBack", "ja_JP.UTF-8", "[input]\nlayout=west\n", kEscape, false},
        LayoutCase{"ConfigValueUnknownLeavesTheLocale", "ja_JP.UTF-8", "[input]\nlayout=left\n", kEnter, false},
        LayoutCase{"ControllerTapOfTheBottomButton", "C.UTF-8", nullptr, kPadA, true},
        LayoutCase{"ControllerTapOfTheRightButtonInJapan", "ja_JP.UTF-8", nullptr, kPadB, true},
        LayoutCase{"ControllerRightButtonGoesBackElsewhere", "C.UTF-8", nullptr, kPadB, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// ---- latched presses

struct TapCountRun {
  int frame = 0;
  int tappedAt = -1;
  int triggeredFrames = 0;
  int repeatFrames = 0;
  bool sdlWindow = false;
};
TapCountRun g_taps;

// A while into the boot, ten taps of down within one frame; then the menu
// keyboard's record is watched for twenty frames.
bool WatchTenTaps() {
  TapCountRun& r = g_taps;
  ++r.frame;
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return false;
  if (r.tappedAt < 0) {
    if (r.frame < 20) return false;
    r.sdlWindow = SdlWindowUp();
    r.tappedAt = r.frame;
    PushTaps(Press{Device::kKey, SDL_SCANCODE_DOWN}, 10);
    return false;
  }
  const zokxInputState* keys = system->GetKeyboardInput(0, 1);
  if ((keys->triggered & kDownBit) != 0) ++r.triggeredFrames;
  if ((keys->repeat & kDownBit) != 0) ++r.repeatFrames;
  return r.frame >= r.tappedAt + 20;
}

// The run in a process of its own: the boot it plays leaves the game's
// start-up state behind (loaded screen classes, scenes), which later tests
// of this program must not find. Exit code 0: one press and one repeat (or
// no SDL window to tap into); 1 otherwise.
void RunTenTapsAndExit() {
  g_taps = TapCountRun{};
  const int exitCode = RunGame("C.UTF-8", nullptr, &WatchTenTaps);
  const bool held =
      exitCode == 0 &&
      (!g_taps.sdlWindow || (g_taps.tappedAt >= 0 && g_taps.triggeredFrames == 1 && g_taps.repeatFrames == 1));
  if (!held)
    std::fprintf(stderr,
                 "exit code %d, tapped at frame %d, %d frames triggered (one press in the frame after the taps, none "
                 "later), %d repeating (once; nothing was held)\n",
                 exitCode, g_taps.tappedAt, g_taps.triggeredFrames, g_taps.repeatFrames);
  if (!g_taps.sdlWindow) std::fprintf(stderr, "no SDL video driver (SDL_VIDEODRIVER=offscreen): nothing tapped\n");
  std::fflush(stderr);
  std::_Exit(held ? 0 : 1);
}

TEST(LatchedPresses, TenTapsWithinOneFrameAreOnePress) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunTenTapsAndExit(), ::testing::ExitedWithCode(0), "");
}

// ---- no audio device

struct TitleRun {
  int frame = 0;
  bool reachedTitle = false;
};
TitleRun g_title;
constexpr int32_t kTitleScene = 97;

// Taps Enter now and then (the logos and the first start's questions want
// a decision) until the title shows.
bool WatchForTitle() {
  TitleRun& r = g_title;
  ++r.frame;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && scenes->GetCurrentSceneId() == kTitleScene) {
    r.reachedTitle = true;
    return true;
  }
  if (r.frame % 8 == 0 && SdlWindowUp()) PushTaps(kEnter, 1);
  return r.frame >= 3000;
}

// The run in a process of its own (the title leaves the game's modes
// begun), the sound configuration in its data; its exit code says whether
// it held: the title reached, one "audio:" line on stderr naming the audio
// device that failed to open, no line blaming the sound configuration and
// no notice box (its "SYSTEM ERROR" line): a machine without sound plays
// silent. (The folder holds no sound banks; the lines about them are the
// folder's.)
void RunWithoutAudioAndExit() {
  g_title = TitleRun{};
  const ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
  g_withSoundConfig = true;
  ::testing::internal::CaptureStderr();
  const int exitCode = RunGame("C.UTF-8", nullptr, &WatchForTitle);
  const std::string err = ::testing::internal::GetCapturedStderr();
  int audioLines = 0;
  bool namesDevice = false, blamesConfig = false, notice = false;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("audio:", 0) == 0) {
      ++audioLines;
      namesDevice =
          line.find("audio output device") != std::string::npos && line.find("no-such-driver") != std::string::npos;
    }
    if (line.find("config.zos3conf") != std::string::npos) blamesConfig = true;
    if (line.find("SYSTEM ERROR") != std::string::npos) notice = true;
  }
  const bool held = exitCode == 0 && g_title.reachedTitle && audioLines == 1 && namesDevice && !blamesConfig && !notice;
  if (!held)
    std::fprintf(stderr,
                 "exit code %d, title %d after %d frames, %d audio lines, the device named %d, the configuration "
                 "blamed %d, notice %d; stderr:\n%s",
                 exitCode, g_title.reachedTitle ? 1 : 0, g_title.frame, audioLines, namesDevice ? 1 : 0,
                 blamesConfig ? 1 : 0, notice ? 1 : 0, err.c_str());
  std::fflush(stderr);
  std::_Exit(held ? 0 : 1);
}

TEST(NoAudioDevice, OneLineNamingTheDeviceAndTheGameGoesOnToTheTitleSilent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunWithoutAudioAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
