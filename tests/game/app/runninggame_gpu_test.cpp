// The running game on the OpenGL device (llvmpipe), started as the
// executable starts it (WinMain) in a fresh folder holding the generated data
// folder, the build's shader files and a config.ini asking for a 1280 x 720
// screen: once the boot logos run, the frame shows the loading icon's
// picture (amber at its middle, not a flat square) at its place and the
// logo's picture elsewhere. Set QEL_TEST_FRAME_OUT to a
// path to get the captured frame as a PPM picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/rxwindow.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/stage/gimmick/kxstagegimmickzovidad.h"
#include "battle/ui/kxuibattlemorvantoicon.h"
#include "battle/scene/kxscenelist.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattleobject.h"
#include "cmn/kxgameutil.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "advscriptbuilder.h"
#include "advtitlecardbuilder.h"
#include "battlehudbuilder.h"
#include "battleoverlaybuilder.h"
#include "cmn/kxgame.h"
#include "app/kxcebankmanager.h"
#include "cmnmenubuilder.h"
#include "commandlistbuilder.h"
#include "ebendpoint.h"
#include "gallerylayoutbuilder.h"
#include "cmnuibuilder.h"
#include "input/input.h"
#include "letteringpixels.h"
#include "customizemenubuilder.h"
#include "versusmenubuilder.h"
#include "mode/customcard/kxscenecardlist.h"
#include "mode/customcard/kxuicardlist.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxscenecustomize.h"
#include "mode/customize/kxscenecustomizemenu.h"
#include "mode/customize/kxscenecustomizepreview.h"
#include "mode/customize/kxcustomizesoundeffecteditor.h"
#include "mode/customize/kxuicustomizesoundeffect.h"
#include "system/ui/kxuisoundeffect.h"
#include "ui/kxuianm.h"
#include "mode/customize/kxuicustomize.h"
#include "mode/customize/kxuicustomizemenu.h"
#include "mode/gallery/kxscenegallery.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxscenemainmode.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/mainmode/kxuimainmodeboard.h"
#include "mainmodeboardbuilder.h"
#include "mainmodeparambuilder.h"
#include "mode/guide/kxuiguide.h"
#include "modeselect/kxscenemodeselect.h"
#include "modeselect/kxuimodeselect.h"
#include "mode/gallery/kxuigallery.h"
#include "mode/gallery/shop/kxscenegalleryshop.h"
#include "mode/gallery/shop/kxuigalleryshop.h"
#include "mode/gallery/shop/kxuigalleryshopcategoryselect.h"
#include "galleryparambuilder.h"
#include "supportmenubuilder.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxscenegallerycharviewer.h"
#include "mode/gallery/charviewer/kxuigallerycharviewer.h"
#include "database/kxplayerparam.h"
#include "savedata/kxsaveitem.h"
#include "mode/kxcmnmenumanager.h"
#include "ui/kxmessagetext.h"
#include "mode/pause/kxscenepause.h"
#include "mode/playercard/kxplayercardedittitlename.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playercard/kxplayercardtopstate.h"
#include "mode/playercard/kxscenebrowseplayercard.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/playercard/kxuititlename.h"
#include "playercardmodebuilder.h"
#include "mode/pause/kxuipause.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuifade.h"
#include "ui/kxuisprite.h"
#include "bootlogobuilder.h"
#include "cmnuibuilder.h"
#include "device/rxdevice.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawstate.h"
#include "stagebuilder.h"
#include "supportcharaparambuilder.h"
#include "app/kxgamemain.h"
#include "app/kxgamerootsequence.h"
#include "movie/zokxcrisofdec2manager.h"
#include "boot/kxscenebootlogo.h"
#include "demo/chara/kxdemoanmstate.h"
#include "demo/system/kxlodemodemostate.h"
#include "boot/kxsceneopeningmovie.h"
#include "mode/adventure/kxsceneadvdemo.h"
#include "mode/agreement/kxuiagreement.h"
#include "mode/title/kxuititle.h"
#include "gameservice/gameservice.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"
#include "app/scene/kxscenetitle.h"
#include "boot/kxscenesystemdialogdisconnect.h"
#include "network/kxnetonlinecheck.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/scene/kxscenenetwork.h"
#include "boot/kxscenenetbattlemenu.h"
#include "boot/kxscenenetbattlepreprocess.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/draw/kxuifontapp.h"
#include "net/net.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "ui/kxuiclump.h"
#include "model/zokxclump.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "testtempdir.h"
#include "titlebuilder.h"
#include "window/window.h"

namespace win = platform::window;
namespace fs = std::filesystem;

namespace {

// The save folder of a game run with its data home in the folder: the
// account's own (the service's default account).
fs::path SaveFolder(const testsupport::TestTempDir& dir) {
  return fs::path(dir.path()) / "qel" / std::to_string(platform::gameservice::GetDefaultAccountNumber()) / "remote";
}

constexpr int kWidth = 1280, kHeight = 720;
// Frames the boot logo scene runs before the frame is captured: its first
// logo has faded in by then.
constexpr int kFramesInLogos = 90;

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

// The lettering in a rectangle of a frame, given in the frame's texels.
testsupport::LetteringPixels LetteringIn(Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         testsupport::WordKind kind) {
  return testsupport::CountLettering(
      [&](int x, int y) {
        const std::array<uint8_t, 3> p = frame.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        return std::array<int, 3>{p[0], p[1], p[2]};
      },
      static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), kind);
}

struct Observed {
  int framesInLogos = 0;
  bool captured = false;
  int framesAfterCapture = 0;
  int32_t framesBeforeAgreement = 0;
  int connectionsBeforeAgreement = -1;
  bool loadingIconIdle = false;
  // The flag bytes of the game layers a movie covers (4, 5 and 6), while it
  // played and once its scene had gone.
  uint8_t movieLayers[3] = {};
  uint8_t layersAfterMovie[3] = {};
  bool movieOver = false;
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

// Priority 0: counts frames of the boot logo scene, captures one, lets the
// capture run and quits.
void Watch() {
  Observed& o = *g_observed;
  kxFramework& fw = kxFramework::Get();
  if (!o.captured) {
    if (fw.sceneManager == nullptr || fw.sceneManager->GetCurrentSceneId() != kxSceneBootLogo::kSceneId) return;
    if (++o.framesInLogos < kFramesInLogos) return;
    // The last key of the frame: the capture runs after every draw of it.
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &o.frame);
    o.captured = true;
    return;
  }
  if (++o.framesAfterCapture == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

// Priority 0: once the title screen stands open, captures one frame, lets
// the capture run and quits.
void WatchTitle() {
  Observed& o = *g_observed;
  kxFramework& fw = kxFramework::Get();
  if (!o.captured) {
    if (fw.sceneManager == nullptr || fw.sceneManager->GetCurrentSceneId() != kxSceneTitle::kSceneId) return;
    auto* title = dynamic_cast<kxSceneTitle*>(fw.sceneManager->GetSceneAt(fw.sceneManager->GetTop()));
    if (title == nullptr || title->GetTitleScreen() == nullptr ||
        title->GetTitleScreen()->GetState() != kxUiCmnBase::kCmnOpen)
      return;
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &o.frame);
    o.captured = true;
    return;
  }
  // The loading icon has a pass of its animation and its fade to end in.
  o.loadingIconIdle = kxGame::IsLoadingIconIdle();
  ++o.framesAfterCapture;
  if ((o.framesAfterCapture >= 3 && o.loadingIconIdle) || o.framesAfterCapture == 300)
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}
// Priority 0: once the privacy policy's window stands open, captures its
// frames until one shows the page (at most 600; a capture lands a frame or
// more after it is asked for, and the page shows from the window's second
// frame); then runs on until the title hands over to the first battle or
// the mode select, and quits.
int g_agreementStage = 0;
int g_agreementCaptures = 0;
// The captures land here, a frame or more after they were asked for; the
// one kept is copied out, so that a later capture (the confirmation over
// the page, say) does not overwrite it.
Frame g_agreementScratch;
void KeepFrame(Frame& from, Frame& to) {
  std::scoped_lock l(from.m, to.m);
  to.width = from.width;
  to.height = from.height;
  to.pitch = from.pitch;
  to.pixels = from.pixels;
}
testsupport::EbEndpoint* g_endpoint = nullptr;
constexpr uint32_t kAgreementPaper = 0xF4F0E6FFu;
// Each channel of a texel within 40 of a colour's (0xRRGGBBAA).
bool Near(const std::array<uint8_t, 3>& got, uint32_t rgba) {
  const int want[3] = {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(got[c]) - want[c]) > 40) return false;
  return true;
}
bool ShowsThePage(Frame& frame) { return Near(frame.At(640, 325), kAgreementPaper); }
void WatchAgreement() {
  Observed& o = *g_observed;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  if (scenes == nullptr) return;
  if (g_agreementStage == 0) {
    if (scenes->GetCurrentSceneId() != kxSceneTitle::kSceneId) return;
    auto* title = dynamic_cast<kxSceneTitle*>(scenes->GetSceneAt(scenes->GetTop()));
    kxUiAgreementBase* window = title != nullptr ? title->GetAgreementWindow() : nullptr;
    if (window == nullptr || window->GetState() != kxUiAgreementBase::kMain || window->GetWindow() == nullptr ||
        window->GetWindow()->GetCurrentPhase() != kxUiTransition::kOpened)
      return;
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &g_agreementScratch);
    o.captured = true;
    g_agreementStage = 1;
    g_agreementCaptures = 1;
    // The player has not agreed yet: what reached the telemetry endpoint.
    if (const kxCEBankManager* telemetry = kxGame::Get().owned.ceBank)
      o.framesBeforeAgreement = telemetry->GetFrameCount();
    if (g_endpoint != nullptr) o.connectionsBeforeAgreement = g_endpoint->ConnectionCount();
    return;
  }
  // The battle root changes on to the loading in its first frame: its
  // place on the stack tells.
  const bool handedOver = scenes->IsSceneInStack(kxSceneTitle::kBattleRootScene) ||
                          scenes->GetCurrentSceneId() == kxSceneTitle::kModeSelectScene;
  if (g_agreementStage == 1) {
    if (handedOver || ShowsThePage(g_agreementScratch) || g_agreementCaptures >= 600) {
      KeepFrame(g_agreementScratch, o.frame);
      g_agreementStage = 2;
    } else {
      zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &g_agreementScratch);
      ++g_agreementCaptures;
    }
  }
  if (g_agreementStage == 2 && handedOver) g_agreementStage = 3;
  if (g_agreementStage == 3 && ++o.framesAfterCapture == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}
void (*g_watchFunction)() = &Watch;

void ExpectNear(const std::array<uint8_t, 3>& got, uint32_t rgba, const char* what) {
  const int want[3] = {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 40) << what << " channel " << c;
}

void Started(void*) {
  g_watch = ZOKX_NEW kxCallbackTask("RunningGameGpuWatch", 0, 0, ZOKX_NEW kxTaskFunctionCallback(g_watchFunction));
}
void Stopped(void*) {
  zokxDestroy(g_watch);
  g_watch = nullptr;
}

// The screen the scripted window opens with (the pause run asks for a
// smaller one: llvmpipe draws the battle's frames faster).
int g_windowWidth = kWidth, g_windowHeight = kHeight;

std::unique_ptr<win::Window> MakeWindow(const win::WindowDesc& desc) {
  win::WindowDesc sized = desc;
  sized.width = g_windowWidth;
  sized.height = g_windowHeight;
  return win::MakeScriptedWindow(sized);
}

// The pad scripts decide with b: the player is in Japan, whose layout
// decides with the right face button (elsewhere the bottom one, a). A
// case's own settings stay.
void WriteJapaneseUser(const testsupport::TestTempDir& dir) {
  if (!fs::exists(dir / "gameservice.ini")) dir.WriteFile("gameservice.ini", "[user]\ncountry=JP\n");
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

TEST(RunningGameGpu, LoadingIconAndBootLogoReachTheFrame) {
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
  WriteJapaneseUser(dir);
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
    // For a look at the frame: a binary PPM.
    if (FILE* f = std::fopen(out, "wb")) {
      std::fprintf(f, "P6 %u %u 255\n", frame.width, frame.height);
      for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) std::fwrite(frame.At(x, y).data(), 1, 3, f);
      std::fclose(f);
    }
  }
  ASSERT_EQ(frame.width, static_cast<uint32_t>(kWidth));
  ASSERT_EQ(frame.height, static_cast<uint32_t>(kHeight));
  // The icon's square stands at (1130, 600).
  const std::array<uint8_t, 3> icon = frame.At(1130, 600);
  const uint32_t amber = testsupport::kLoadIconColour;
  const int expected[3] = {int(amber >> 24), int((amber >> 16) & 0xFF), int((amber >> 8) & 0xFF)};
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(icon[c], expected[c], 40) << "channel " << c;
  // The icon is a picture of a busy wait, not a flat square of its colour:
  // the screen shows through at the corners of its 64 x 64 box, and its box
  // holds several tones of amber (the dots fade one after the other).
  for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{1101, 571}, {1159, 571}, {1101, 629}, {1159, 629}})
    EXPECT_FALSE(Near(frame.At(x, y), amber)) << "the icon's box is amber at its corner " << x << ", " << y;
  std::set<uint32_t> tones;
  for (uint32_t y = 568; y < 632; ++y)
    for (uint32_t x = 1098; x < 1162; ++x) {
      const std::array<uint8_t, 3> p = frame.At(x, y);
      if (p[0] > 96 && p[0] > p[2] + 64) tones.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  EXPECT_GE(tones.size(), 8u) << "the icon is drawn in " << tones.size() << " tones of amber";
  // The logo's picture covers the screen around it: not the black clear colour.
  const std::array<uint8_t, 3> logo = frame.At(300, 300);
  EXPECT_GT(logo[0] + logo[1] + logo[2], 0);
}

// The boot's files, the title's and the fighter tables, for a run without a
// pad script of its own.
bool WriteBootFolder(const fs::path& folder) {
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
  for (testsupport::GameDataFile& file : testsupport::BuildTitleFiles({testsupport::kSyntheticFighterCode}))
    options.extraFiles.push_back(std::move(file));
  options.extraFiles.push_back(testsupport::BuildSupportCharaParamFile({testsupport::kSyntheticFighterCode}));
  for (testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
    options.extraFiles.push_back(std::move(file));
  return testsupport::WriteGameDataFolder(folder.string(), paths, options);
}

// Runs the game in `dir` with the boot's presses until the watch ends it.
// With a pad script of its own the run gets the whole generated data folder
// (the build's qel_gamedata writes it), so that the battle loads.
int RunFreshGame(testsupport::TestTempDir& dir, void (*watch)(), Observed* observed, const char* padScript = nullptr) {
  if (padScript != nullptr) {
    // The build wrote the folder once; each run takes a copy of its own.
    const fs::path written = fs::path(QEL_BUILD_ROOT) / "gamedata-cache";
    std::error_code error;
    if (!fs::exists(fs::path(QEL_BUILD_ROOT) / "gamedata-cache.stamp")) return -1;
    fs::copy(written, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) return -1;
  } else if (!WriteBootFolder(dir.path())) {
    return -1;
  }
  LinkBuildData(dir.path());
  if (FILE* ini = std::fopen((dir / "config.ini").c_str(), "w")) {
    std::fprintf(ini, "[screenSetting]\nwidth=%d\nheight=%d\n", g_windowWidth, g_windowHeight);
    if (padScript != nullptr) std::fputs("shadowQuality=0\nmotionBlur=0\n", ini);
    std::fclose(ini);
  }
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(dir.path().c_str()) != 0) return -1;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  // A fresh save folder: nothing is read from or written to the home.
  const char* savedData = std::getenv("XDG_DATA_HOME");
  const std::string previousData = savedData != nullptr ? savedData : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  setenv("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str(), 1);
  WriteJapaneseUser(dir);
  setenv("QEL_HEADLESS_FRAMES", "100000", 1);
  // Short presses of start and b every ten frames skip the logos, the
  // caution and the movie; the frame is taken on the title's first open
  // frame, before the next press.
  if (FILE* pad = std::fopen((dir / "boot.pad").c_str(), "w")) {
    if (padScript != nullptr) {
      std::fputs(padScript, pad);
    } else {
      for (int frame = 10; frame < 3000; frame += 10) std::fprintf(pad, "%d 0 start+b\n%d 0 -\n", frame, frame + 3);
    }
    std::fclose(pad);
  }
  setenv("QEL_PAD_SCRIPT", (dir / "boot.pad").c_str(), 1);
  rxSetDeviceBackend(gpu::Backend::GL);
  rxSetPlatformWindowFactory(&MakeWindow);

  g_observed = observed;
  g_watchFunction = watch;
  kxStartupObserver observer;
  observer.started = &Started;
  observer.stopped = &Stopped;
  char name[] = "qel";
  char* argv[] = {name, nullptr};
  const int exitCode = WinMain(1, argv, &observer);
  g_observed = nullptr;
  g_watchFunction = &Watch;
  rxSetPlatformWindowFactory(nullptr);
  unsetenv("QEL_HEADLESS_FRAMES");
  unsetenv("QEL_PAD_SCRIPT");
  if (savedData != nullptr) {
    setenv("XDG_DATA_HOME", previousData.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  if (chdir(cwd) != 0) return -1;

  return exitCode;
}

TEST(RunningGameGpu, TitleScreenReachesTheFrameInAFreshSaveFolder) {
  testsupport::TestTempDir dir;
  Observed observed;
  EXPECT_EQ(RunFreshGame(dir, &WatchTitle, &observed), 0);
  ASSERT_TRUE(observed.captured);
  Frame& frame = observed.frame;
  ASSERT_EQ(frame.width, static_cast<uint32_t>(kWidth));
  // The background away from everything else, and the logo's gold letters
  // ("QEL") across its middle row.
  ExpectNear(frame.At(100, 100), testsupport::kTitleBackgroundColour, "background");
  int gold = 0;
  for (uint32_t x = 400; x < 880; ++x) {
    const std::array<uint8_t, 3> p = frame.At(x, 300);
    gold += p[0] > 200 && p[1] > 140 && p[2] < 140 ? 1 : 0;
  }
  EXPECT_GT(gold, 40) << "the logo's letters";
  // The loading icon the boot opened does not stay on the title.
  EXPECT_TRUE(observed.loadingIconIdle);
}

TEST(RunningGameGpu, ThePressLoadsAsksForThePrivacyPolicyAndSavesTheAnswers) {
  testsupport::TestTempDir dir;
  Observed observed;
  g_agreementStage = 0;
  // A telemetry endpoint that counts every connection (the game's TLS hello
  // goes unanswered).
  testsupport::EbEndpoint endpoint;
  ASSERT_TRUE(endpoint.Listen());
  const std::string port = endpoint.Root().substr(endpoint.Root().rfind(':') + 1);
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[user]\ncountry=JP\n[telemetry]\naddress=https://127.0.0.1:" + port +
                                                   "/000000/api\ntitle=123456\n"));
  g_endpoint = &endpoint;
  EXPECT_EQ(RunFreshGame(dir, &WatchAgreement, &observed), 0);
  g_endpoint = nullptr;
  ASSERT_TRUE(observed.captured);
  Frame& frame = observed.frame;
  ASSERT_EQ(frame.width, static_cast<uint32_t>(kWidth));
  // The document's window covers the title (its centre piece over the
  // title's background), and its page stands in the middle.
  const std::array<uint8_t, 3> window = frame.At(300, 200);
  const uint32_t background = testsupport::kTitleBackgroundColour;
  const int backgroundRgb[3] = {int(background >> 24), int((background >> 16) & 0xFF), int((background >> 8) & 0xFF)};
  int difference = 0;
  for (int c = 0; c < 3; ++c) difference += std::abs(int(window[c]) - backgroundRgb[c]);
  EXPECT_GT(difference, 60) << "the window over the title";
  ExpectNear(frame.At(640, 325), kAgreementPaper, "page");
  // The save in the fresh folder: whole, with the answers.
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen((SaveFolder(dir) / "MIRUQEL.S").c_str(), "rb")) {
    bytes.resize(kxSaveData::kImageSize);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  ASSERT_EQ(bytes.size(), kxSaveData::kImageSize);
  ScrambleSaveBuffer(bytes.data(), bytes.size());
  auto stored = std::make_unique<kxSaveData>();
  std::memcpy(static_cast<void*>(stored.get()), bytes.data(), bytes.size());
  EXPECT_TRUE(stored->IsChecksumValid());
  EXPECT_EQ(stored->eulaMarker, 1000u);
  EXPECT_EQ(stored->privacyPolicyMarker, 1000u);
  EXPECT_EQ(stored->dataAnalysisAnswered, 1u);
  // Until the player agreed (some 590 frames of the recorder, with the
  // logos, the caution and the movie) nothing reached the endpoint; once he
  // did, the environment request did.
  EXPECT_GE(observed.framesBeforeAgreement, 500);
  EXPECT_EQ(observed.connectionsBeforeAgreement, 0);
  EXPECT_EQ(stored->dataAnalysisConsent, 1u);
  EXPECT_GE(endpoint.ConnectionCount(), 1);
}

// The first battle in a folder without its fighters' files fails to load;
// the title then passes it over for the rest of the run. A new run of the
// game in the same process offers it again: the failure is the run's, not
// the process's (a later run's first battle once went to the mode select
// and played the main mode's battle in its place).
struct IntroRun {
  int frames = 0;
  bool offered = false;
  bool failed = false;
  // Whether a frame of the run found the note clear: a note an earlier run
  // left is never clear; the run's own first battle, failing, may set it
  // again (on a loaded machine in the very frame that offers the battle).
  bool clearSeen = false;
  bool quitting = false;
  std::vector<int32_t> scenes;
};
IntroRun* g_introRun = nullptr;
// Until the title has handed over to the battle root and, in a run that
// waits for the failure, the loading has failed and the title is back on
// top (or the mode select is reached); a run that does not get there ends
// after the boot's presses.
bool g_introWaitsForFailure = false;
void WatchIntro() {
  IntroRun& run = *g_introRun;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  // The frames after the quit was asked for are not looked at.
  if (scenes == nullptr || run.quitting) return;
  const int32_t current = scenes->GetCurrentSceneId();
  if (run.scenes.empty() || run.scenes.back() != current) run.scenes.push_back(current);
  run.failed = kxGame::Get().introBattleUnloadable != 0;
  if (!run.failed) run.clearSeen = true;
  bool done = ++run.frames > 3200 || current == kxSceneTitle::kModeSelectScene;
  if (scenes->IsSceneInStack(kxSceneTitle::kBattleRootScene)) run.offered = true;
  if (run.offered && !g_introWaitsForFailure) done = true;
  if (run.offered && run.failed && current == kxSceneTitle::kSceneId) done = true;
  if (!done) return;
  run.quitting = true;
  kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

TEST(RunningGameGpu, AFirstBattleThatFailedToLoadIsOfferedAgainInTheNextRun) {
  auto seen = [](const IntroRun& run) {
    std::string out;
    for (int32_t id : run.scenes) out += " " + std::to_string(id);
    return out;
  };
  IntroRun first, next;
  {
    testsupport::TestTempDir dir;
    Observed observed;
    g_introRun = &first;
    g_introWaitsForFailure = true;
    EXPECT_EQ(RunFreshGame(dir, &WatchIntro, &observed), 0);
  }
  ASSERT_TRUE(first.offered) << "the scenes" << seen(first);
  ASSERT_TRUE(first.failed) << "the scenes" << seen(first);
  {
    testsupport::TestTempDir dir;
    Observed observed;
    g_introRun = &next;
    g_introWaitsForFailure = false;
    EXPECT_EQ(RunFreshGame(dir, &WatchIntro, &observed), 0);
  }
  g_introRun = nullptr;
  EXPECT_TRUE(next.offered) << "the scenes" << seen(next);
  EXPECT_TRUE(next.clearSeen);
}

// The first battle's pause on GL: once the round runs, the watch takes the
// pads over (start, then decide on the first row, the command list) and
// captures the round, the open pause menu and the command list above it.
namespace pin = platform::input;
struct PauseRun {
  int stage = 0;
  int wait = 0;
  int frames = 0;
  int32_t lastScene = -1;
  std::vector<int32_t> scenes;
  Frame round, menu, list;
  zokxVector2 windowOrigin{0, 0};
  zokxVector2 windowSize{0, 0};
  int32_t windowDrawn = -1;
  float plateAlpha = -1.0f;
  zokxVector2 plateSize{0, 0};
  float menuPlateAlpha = -1.0f;
  float backdropAlpha = -1.0f;
  pin::ScriptedPadBackend pads;
  // Side 0's support, called by its pad button during the round: its stock
  // before and after, and whether it left the field again.
  int32_t stockBefore = -1, stockAfter = -1;
  int32_t callFrames = 0;
  int32_t quietFrames = 0;
  bool supportLeft = false;
  // Side 0's support gauge on the HUD: its bomb stock rows before and after
  // the call, and its face overlay (shown while no call is possible) before
  // the call and while the support is on the field.
  int32_t hudStockBefore = -1, hudStockAfter = -1;
  int32_t overlayBefore = -1, overlayDuring = -1;
  // Each side's root in the 1280 x 720 layout on the captured round frame.
  zokxVector3 roots[2];
  bool rootsInFront[2] = {false, false};
};
PauseRun* g_pauseRun = nullptr;

kxUiObject* SupportGaugeOverlay() {
  kxUiBattleSupportGauge* gauge = kxUiBattleManager::GetSideSupportGauge(0);
  return gauge != nullptr ? gauge->GetPart(kxUiBattleSupportGauge::kFaceOverlay) : nullptr;
}
constexpr int kPauseWidth = 640, kPauseHeight = 360;

void CaptureInto(Frame* frame) {
  zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, frame);
}

void PressPad(PauseRun& run, uint16_t buttons) { run.pads.controllers[0].state.buttons = buttons; }

void WatchPause() {
  PauseRun& run = *g_pauseRun;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  if (scenes == nullptr) return;
  // A run that does not get there ends after the route's length.
  if (++run.frames > 3600) {
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
    return;
  }
  if (scenes->GetCurrentSceneId() != run.lastScene) {
    run.lastScene = scenes->GetCurrentSceneId();
    run.scenes.push_back(run.lastScene);
  }
  auto* pause = dynamic_cast<kxScenePause*>(scenes->GetSceneAt(scenes->FindSceneLevel(15)));
  kxUiPause* menu = pause != nullptr ? pause->GetMenu() : nullptr;
  switch (run.stage) {
    case 0:
      // The round runs: the pads are the watch's from here on.
      if (scenes->GetCurrentSceneId() != 19) return;
      run.pads.controllers[0].connected = true;
      run.pads.controllers[0].id = 0x5051u << 16 | 0x0045u;
      pin::SetPadBackend(&run.pads);
      // The round frame once no support has been on the field (a call shows
      // its cut-in over the battle) for twenty frames.
      {
        bool called = false;
        for (int32_t side = 0; side < 2; ++side)
          if (kxSupportChara* support = kxSupportChara::GetForSide(side)) called = called || support->IsActive();
        run.quietFrames = called ? 0 : run.quietFrames + 1;
      }
      if (++run.wait < 30 || run.quietFrames < 20) return;
      CaptureInto(&run.round);
      for (int32_t side = 0; side < 2; ++side)
        if (kxPlayer* player = kxUiBattleObject::GetSidePlayer(side)) {
          const zokxVector3 root = player->GetPositionRef();
          run.rootsInFront[side] = WorldToUiScreen(&run.roots[side], &root);
        }
      run.stage = 10;
      run.wait = 0;
      return;
    case 10: {
      // Once the round lets side 0 call its support, its button calls it
      // through the fighter's decision.
      kxSupportChara* support = kxSupportChara::GetForSide(0);
      if (support == nullptr || ++run.callFrames > 400) {
        run.stage = 1;
        return;
      }
      if (run.stockBefore < 0) {
        if (!kxSupportChara::CanCall(0)) return;
        run.stockBefore = support->GetBombStock();
        if (kxUiBattleSupportGauge* gauge = kxUiBattleManager::GetSideSupportGauge(0))
          run.hudStockBefore = gauge->GetBomStock();
      }
      // The support button is the right trigger.
      run.pads.controllers[0].state.rightTrigger = ++run.wait % 8 < 3 ? 255 : 0;
      if (support->GetBombStock() >= run.stockBefore) {
        if (kxUiObject* overlay = SupportGaugeOverlay()) run.overlayBefore = overlay->visible;
        return;
      }
      run.stockAfter = support->GetBombStock();
      if (kxUiBattleSupportGauge* gauge = kxUiBattleManager::GetSideSupportGauge(0))
        run.hudStockAfter = gauge->GetBomStock();
      run.pads.controllers[0].state.rightTrigger = 0;
      run.stage = 11;
      run.wait = 0;
      return;
    }
    case 11: {
      // While the support is on the field; on, once it left.
      kxSupportChara* support = kxSupportChara::GetForSide(0);
      const bool acting = support != nullptr && support->IsActive();
      if (++run.wait == 5 && acting)
        if (kxUiObject* overlay = SupportGaugeOverlay()) run.overlayDuring = overlay->visible;
      if (acting && run.wait < 300) return;
      run.supportLeft = !acting;
      run.stage = 1;
      run.wait = 0;
      return;
    }
    case 1:
      PressPad(run, ++run.wait < 3 ? pin::kControllerStart : 0);
      if (menu == nullptr || menu->GetWindow() == nullptr ||
          menu->GetWindow()->GetCurrentPhase() != kxUiTransition::kOpened || menu->GetFrameOpacity() < 1.0f)
        return;
      menu->GetWindow()->GetOrigin(&run.windowOrigin, 1);
      run.windowSize = menu->GetWindow()->GetCurrentSize();
      run.menuPlateAlpha = menu->GetPlate() != nullptr ? menu->GetPlate()->colour.a : -1.0f;
      run.backdropAlpha =
          menu->GetWindow()->GetBackdrop() != nullptr ? menu->GetWindow()->GetBackdrop()->colour.a : -1.0f;
      CaptureInto(&run.menu);
      run.stage = 2;
      run.wait = 0;
      return;
    case 2:
      // Decide on the first row: the command list.
      PressPad(run, ++run.wait < 3 ? pin::kControllerB : 0);
      if (scenes->GetCurrentSceneId() != 31) return;
      if (auto* list = dynamic_cast<kxSceneListBase*>(scenes->GetSceneAt(scenes->GetTop()));
          list == nullptr || list->GetState() != 2)
        return;
      run.stage = 3;
      run.wait = 0;
      return;
    case 3:
      if (++run.wait < 20) return;
      if (menu != nullptr) {
        run.windowDrawn = menu->GetWindow() != nullptr ? menu->GetWindow()->IsDrawEnabled() : -1;
        run.plateAlpha = menu->GetPlate() != nullptr ? menu->GetPlate()->colour.a : -1.0f;
        if (menu->GetPlate() != nullptr) run.plateSize = menu->GetPlate()->size;
      }
      CaptureInto(&run.list);
      run.stage = 4;
      run.wait = 0;
      return;
    default:
      if (++run.wait == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
      return;
  }
}

// The texels of a battle frame by the colours of the generated data: the
// clothes of characters 17 (red), 7 (gold) and 84 (purple) and the arena's
// floor between the HUD's top band and its gauges along the bottom third,
// and the life bars' green along the top band.
enum RunColour { kRunRed, kRunGold, kRunPurple, kRunFloor, kRunColours };
struct RunTexelSet {
  int count = 0;
};
struct RunTexels {
  RunTexelSet of[kRunColours];
  int leftBar = 0, rightBar = 0;
};
RunTexels CountRunTexels(Frame& frame) {
  RunTexels out;
  const float scale = static_cast<float>(frame.width) / 1280.0f;
  const int barY = static_cast<int>(
      (testsupport::kBattleHudTopY + testsupport::kBattleHudBarTop + testsupport::kBattleHudBarHeight / 2) * scale);
  const int bandBottom = static_cast<int>((testsupport::kBattleHudTopY + 60.0f) * scale);
  for (uint32_t y = 0; y < frame.height; ++y)
    for (uint32_t x = 0; x < frame.width; ++x) {
      const std::array<uint8_t, 3> c = frame.At(x, y);
      const int r = c[0], g = c[1], b = c[2];
      if (std::abs(static_cast<int>(y) - barY) <= 2 && g > 150 && g > r + 80 && g > b + 60)
        ++(x < frame.width / 2 ? out.leftBar : out.rightBar);
      if (static_cast<int>(y) < bandBottom || y >= frame.height * 2 / 3) continue;
      // By the dominant channels: lit faces, faces in the ambient light and
      // the glare over them keep them.
      int colour = -1;
      if (r > g + 60 && r > b + 60)
        colour = kRunRed;
      else if (r > 150 && r >= g && g > b + 60 && b < 100)
        colour = kRunGold;
      else if (b > g + 50 && r > g + 30)
        colour = kRunPurple;
      else if (g > r + 30 && g > b + 40 && g < 200)
        colour = kRunFloor;
      if (colour < 0) continue;
      ++out.of[colour].count;
    }
  return out;
}

TEST(RunningGameGpu, StartInTheFirstBattleOpensThePauseAndItsCommandList) {
  testsupport::TestTempDir dir;
  // The boot as the executable's route plays it: start and b to the title,
  // then only b (start would open the pause), into the first battle.
  std::string script;
  for (int frame = 10; frame < 400; frame += 10)
    script += std::to_string(frame) + " 0 start+b\n" + std::to_string(frame + 3) + " 0 -\n";
  for (int frame = 400; frame < 6000; frame += 10)
    script += std::to_string(frame) + " 0 b\n" + std::to_string(frame + 3) + " 0 -\n";
  PauseRun run;
  g_pauseRun = &run;
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  const int code = RunFreshGame(dir, &WatchPause, &observed, script.c_str());
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  g_pauseRun = nullptr;
  pin::SetPadBackend(nullptr);
  EXPECT_EQ(code, 0);
  std::string seen;
  for (int32_t id : run.scenes) seen += " " + std::to_string(id);
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    for (auto [frame, name] :
         {std::pair{&run.round, "round"}, std::pair{&run.menu, "menu"}, std::pair{&run.list, "list"}}) {
      if (FILE* f = std::fopen((std::string(out) + "." + name + ".ppm").c_str(), "wb")) {
        std::fprintf(f, "P6 %u %u 255\n", frame->width, frame->height);
        for (uint32_t y = 0; y < frame->height; ++y)
          for (uint32_t x = 0; x < frame->width; ++x) std::fwrite(frame->At(x, y).data(), 1, 3, f);
        std::fclose(f);
      }
    }
  }
  ASSERT_EQ(run.stage, 4) << "the watch stopped at stage " << run.stage << " after the scenes" << seen;
  ASSERT_EQ(run.menu.width, static_cast<uint32_t>(kPauseWidth));
  // Screen positions of the 1280 x 720 layout in the captured frame.
  const float scale = static_cast<float>(kPauseWidth) / 1280.0f;
  auto count = [&](Frame& frame, uint32_t colour) {
    const int x0 = static_cast<int>(run.windowOrigin.x * scale), y0 = static_cast<int>(run.windowOrigin.y * scale);
    const int x1 = static_cast<int>((run.windowOrigin.x + run.windowSize.x) * scale);
    const int y1 = static_cast<int>((run.windowOrigin.y + run.windowSize.y) * scale);
    const int want[3] = {int(colour >> 24), int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF)};
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const std::array<uint8_t, 3> p = frame.At(x, y);
        if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 40) ++n;
      }
    return n;
  };
  // The menu window's frame (its light edges) over the battle.
  EXPECT_EQ(count(run.round, testsupport::kMenuWindowEdgeColour), 0);
  EXPECT_GT(count(run.menu, testsupport::kMenuWindowEdgeColour), 20) << "the menu window's frame";
  // The open menu's shades over the battle: the window's backdrop in front
  // of everything behind the window, the pause's plate behind the frame.
  ASSERT_GE(run.backdropAlpha, 0.0f);
  ASSERT_GE(run.menuPlateAlpha, 0.0f);
  const float behindBackdrop = 1.0f - run.backdropAlpha;
  const float behindBoth = behindBackdrop * (1.0f - run.menuPlateAlpha);
  // The pause frame's four bars along the screen's edges, faded in behind
  // the window's backdrop.
  auto dimmed = [](uint32_t rgba, float factor) {
    uint32_t out = rgba & 0xFFu;
    for (int shift : {24, 16, 8})
      out |= static_cast<uint32_t>(static_cast<float>((rgba >> shift) & 0xFFu) * factor + 0.5f) << shift;
    return out;
  };
  const uint32_t bar = dimmed(testsupport::kPauseFrameColour, behindBackdrop);
  const int edge = static_cast<int>((1280.0f - testsupport::kPauseFrameThickness / 2.0f) * scale);
  const int near = static_cast<int>(testsupport::kPauseFrameThickness / 2.0f * scale);
  const int middle = static_cast<int>(360.0f * scale), centre = static_cast<int>(640.0f * scale);
  ExpectNear(run.menu.At(edge, middle), bar, "the pause frame's right bar");
  ExpectNear(run.menu.At(near, middle), bar, "the pause frame's left bar");
  ExpectNear(run.menu.At(centre, near), bar, "the pause frame's top bar");
  ExpectNear(run.menu.At(centre, kPauseHeight - 1 - near), bar, "the pause frame's bottom bar");
  // The round shows the battle, not the title screen the first battle was
  // started from (the title stays on the scene stack below it).
  const uint32_t title = testsupport::kTitleBackgroundColour;
  const int titleRgb[3] = {int(title >> 24), int((title >> 16) & 0xFF), int((title >> 8) & 0xFF)};
  int titleTexels = 0;
  for (uint32_t y = 0; y < kPauseHeight; y += 8)
    for (uint32_t x = 0; x < kPauseWidth; x += 8) {
      const std::array<uint8_t, 3> p = run.round.At(x, y);
      if (std::abs(p[0] - titleRgb[0]) + std::abs(p[1] - titleRgb[1]) + std::abs(p[2] - titleRgb[2]) < 12)
        ++titleTexels;
    }
  EXPECT_EQ(titleTexels, 0) << "texels of the title's background in the round";
  // Away from the window, the frame, the HUD's bars and the key help, no
  // texel of the open menu is brighter than the shades let through, where
  // the round shows the lit battle: the floor and the fighters below the
  // night sky (the fighters move in between, so the bound is the brightest
  // texel under both shades).
  const int x0 = static_cast<int>(run.windowOrigin.x * scale), y0 = static_cast<int>(run.windowOrigin.y * scale);
  const int x1 = static_cast<int>((run.windowOrigin.x + run.windowSize.x) * scale);
  const int y1 = static_cast<int>((run.windowOrigin.y + run.windowSize.y) * scale);
  const int brightest = static_cast<int>(3.0f * 255.0f * behindBoth) + 30;
  int samples = 0, lit = 0, shaded = 0;
  for (int y = 60; y < 280; y += 6)
    for (int x = 30; x < kPauseWidth - 30; x += 6) {
      if (x >= x0 - 4 && x <= x1 + 4 && y >= y0 - 4 && y <= y1 + 4) continue;
      ++samples;
      const std::array<uint8_t, 3> before = run.round.At(x, y), after = run.menu.At(x, y);
      if (before[0] + before[1] + before[2] <= 150) continue;
      ++lit;
      if (after[0] + after[1] + after[2] <= brightest) ++shaded;
    }
  ASSERT_GT(lit, samples / 8) << "texels of the lit battle";
  EXPECT_GE(shaded, lit * 98 / 100) << "of " << lit << " lit texels, " << shaded << " under the shades";
  // The command list above: the menu window is hidden, the plate dark over
  // the layout's whole screen, whatever the window's size, and behind the
  // list: the first row (the fighter's first special move) and the heading
  // above it show in their own colours.
  EXPECT_EQ(run.windowDrawn, 0);
  EXPECT_FLOAT_EQ(run.plateSize.x, 1280.0f);
  EXPECT_FLOAT_EQ(run.plateSize.y, 720.0f);
  const int listX = static_cast<int>(1000.0f * scale);
  ExpectNear(run.list.At(listX, static_cast<int>(testsupport::kListFirstRowY * scale)),
             testsupport::kListKindBarColours[4], "the command list's first row");
  ExpectNear(
      run.list.At(listX, static_cast<int>((testsupport::kListFirstRowY - testsupport::kListHeadingAbove) * scale)),
      testsupport::kListHeadingColour, "the heading above it");

  // The round: the floor of the stage and both life bars along the top.
  // (The fighters' bodies, lit and under the glare, are checked on a duel of
  // their own.)
  const RunTexels round = CountRunTexels(run.round);
  EXPECT_GE(round.of[kRunFloor].count, kPauseWidth * 2) << "the floor";
  EXPECT_GE(round.leftBar, 100) << "side 0's life bar";
  EXPECT_GE(round.rightBar, 100) << "side 1's life bar";
  EXPECT_EQ(round.of[kRunPurple].count, 0) << "side 0's support before its call";
  // Each side's body, lit in its own colour (side 0 red, side 1 gold), stands
  // over the place its root projects to: a body drawn with another draw's
  // constants lands elsewhere or comes out black.
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_TRUE(run.rootsInFront[side]) << "side " << side << "'s root in front of the camera";
    const int rootX = static_cast<int>(run.roots[side].x * scale), rootY = static_cast<int>(run.roots[side].y * scale);
    int own = 0;
    for (int y = std::max(0, rootY - 170); y <= std::min(kPauseHeight - 1, rootY + 10); ++y)
      for (int x = std::max(0, rootX - 40); x <= std::min(kPauseWidth - 1, rootX + 40); ++x) {
        const std::array<uint8_t, 3> c = run.round.At(x, y);
        const int r = c[0], g = c[1], b = c[2];
        own += side == 0 ? (r > g + 60 && r > b + 60) : (r > 100 && r >= g && g > b + 60 && b < 100);
      }
    EXPECT_GE(own, 150) << "side " << side << "'s colour over its root at (" << rootX << ", " << rootY << ")";
  }

  // The support called by its button through the fighter's decision: one
  // stock paid, and its sequence ended (the body's drawing is checked on a
  // duel of its own: the call's camera hides it here).
  ASSERT_GE(run.stockBefore, 1) << "side 0's support could be called";
  EXPECT_EQ(run.stockAfter, run.stockBefore - 1);
  // The HUD's stock rows drop by the cost; its face overlay shows while no
  // call can be made (the support on the field) and not before the call.
  EXPECT_EQ(run.hudStockBefore, run.stockBefore);
  EXPECT_EQ(run.hudStockAfter, run.stockAfter);
  EXPECT_EQ(run.overlayBefore, 0);
  EXPECT_EQ(run.overlayDuring, 1);
  EXPECT_TRUE(run.supportLeft);
  EXPECT_FLOAT_EQ(run.plateAlpha, kxUiPause::kPlateDark);
}

// The first battle moved to Zovidad's stage: once the round runs, the
// stage's sleep is set off and run to its end; the HUD's stage icon, hidden
// until then, stands on the HUD over its node.
struct SleepRun {
  int stage = 0;
  int wait = 0;
  int frames = 0;
  int32_t lastScene = -1;
  std::vector<int32_t> scenes;
  std::string lastState;
  // The sleep's main animation as last seen: whether it has its player, its
  // frame and end frame, and whether it is drawn (and stepped).
  std::string lastMain;
  Frame before, after;
  // The icon's place in the 1280 x 720 layout, and its part shown.
  zokxVector3 iconAt{0, 0, 0};
  int32_t iconVisible = -1;
  bool iconBuilt = false;
};
SleepRun* g_sleepRun = nullptr;

kxStageGimmickZovidad* StageSleep() {
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
  if (list == nullptr || list->gimmicks.empty()) return nullptr;
  return dynamic_cast<kxStageGimmickZovidad*>(list->gimmicks[0]);
}

void WatchSleep() {
  SleepRun& run = *g_sleepRun;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  if (scenes == nullptr) return;
  // A run that does not get there ends some time after the sleep's length
  // (the loading, the sleep's demo animation's too, takes more frames on a
  // busy machine: twice the frames a quiet machine needs and more).
  if (++run.frames > 16000) {
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
    return;
  }
  if (scenes->GetCurrentSceneId() != run.lastScene) {
    run.lastScene = scenes->GetCurrentSceneId();
    run.scenes.push_back(run.lastScene);
  }
  kxStageGimmickZovidad* sleep = StageSleep();
  if (sleep != nullptr) {
    run.lastState = sleep->GetStates().GetCurrentStateName().c_str();
    const kxStageGimmickAnm& main = sleep->GetMain();
    run.lastMain = main.GetPlayer() == nullptr
                       ? "no player"
                       : "frame " + std::to_string(main.GetFrame()) + " of " + std::to_string(main.GetEndFrame()) +
                             ", drawn " + std::to_string(main.drawEnabled);
  }
  switch (run.stage) {
    case 0:
      // Every frame until the round runs, the battle takes place on the
      // sleep's stage, without a time limit. The title sets the first battle
      // up on a stage of its own, and the battle loading reads the stage to
      // load its files some frames later. Set only from the battle root on,
      // a busy machine's run once played a battle whose sleep never found
      // its cut-in in the stage's file.
      if (scenes->GetCurrentSceneId() != 19) {
        if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
          const int32_t id = static_cast<int32_t>(kxStageKeyToId(kxUiBattleMorvantoIcon::kStageKey));
          duel->GetDuelParam().SetStage(id, id, 1);
          duel->GetDuelParam().GetRule().SetTimeLimit(-1);
        }
        return;
      }
      if (sleep == nullptr || sleep->IsIdle(0, 0) == 0 || ++run.wait < 30) return;
      run.iconBuilt = kxUiBattleManager::GetMorvantoIcon() != nullptr;
      CaptureInto(&run.before);
      sleep->TriggerDebug(0);
      run.stage = 1;
      run.wait = 0;
      return;
    case 1:
      if (sleep == nullptr || !sleep->GetStates().IsState("SLEEP")) return;
      // The icon is shown with the sleep's end and takes its place on the
      // HUD's next update.
      if (++run.wait < 5) return;
      if (const kxUiBattleMorvantoIcon* icon = kxUiBattleManager::GetMorvantoIcon())
        if (auto* plate = dynamic_cast<kxUiClump*>(icon->GetPart(kxUiBattleMorvantoIcon::kIcon))) {
          run.iconVisible = plate->visible;
          if (plate->clump != nullptr) run.iconAt = plate->clump->GetWorldMatrix().GetTranslation();
        }
      CaptureInto(&run.after);
      run.stage = 2;
      run.wait = 0;
      return;
    default:
      if (++run.wait == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
      return;
  }
}

TEST(RunningGameGpu, AfterTheStageSleepTheHudIconStandsOverItsNode) {
  testsupport::TestTempDir dir;
  std::string script;
  for (int frame = 10; frame < 400; frame += 10)
    script += std::to_string(frame) + " 0 start+b\n" + std::to_string(frame + 3) + " 0 -\n";
  for (int frame = 400; frame < 6000; frame += 10)
    script += std::to_string(frame) + " 0 b\n" + std::to_string(frame + 3) + " 0 -\n";
  SleepRun run;
  g_sleepRun = &run;
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  const int code = RunFreshGame(dir, &WatchSleep, &observed, script.c_str());
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  g_sleepRun = nullptr;
  EXPECT_EQ(code, 0);
  std::string seen;
  for (int32_t id : run.scenes) seen += " " + std::to_string(id);
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    for (auto [frame, name] : {std::pair{&run.before, "before"}, std::pair{&run.after, "after"}}) {
      if (FILE* f = std::fopen((std::string(out) + "." + name + ".ppm").c_str(), "wb")) {
        std::fprintf(f, "P6 %u %u 255\n", frame->width, frame->height);
        for (uint32_t y = 0; y < frame->height; ++y)
          for (uint32_t x = 0; x < frame->width; ++x) std::fwrite(frame->At(x, y).data(), 1, 3, f);
        std::fclose(f);
      }
    }
  }
  ASSERT_EQ(run.stage, 2) << "the watch stopped at stage " << run.stage << " after " << run.frames
                          << " frames, the scenes" << seen << ", the sleep in \"" << run.lastState
                          << "\", its main animation: " << run.lastMain;
  EXPECT_TRUE(run.iconBuilt);
  EXPECT_EQ(run.iconVisible, 1);
  EXPECT_FLOAT_EQ(run.iconAt.x, testsupport::kBattleMorvantoIconX);
  EXPECT_FLOAT_EQ(run.iconAt.y, testsupport::kBattleMorvantoIconY);
  ASSERT_EQ(run.after.width, static_cast<uint32_t>(kPauseWidth));
  const float scale = static_cast<float>(kPauseWidth) / 1280.0f;
  // The icon's purple and its glows': blue well above green, red above it.
  auto purple = [](const std::array<uint8_t, 3>& c) { return c[2] > c[1] + 40 && c[0] > c[1] + 10; };
  auto near = [](const std::array<uint8_t, 3>& c, uint32_t rgba) {
    return std::abs(c[0] - int(rgba >> 24)) + std::abs(c[1] - int((rgba >> 16) & 0xFF)) +
               std::abs(c[2] - int((rgba >> 8) & 0xFF)) <
           24;
  };
  // Texels of a box about the icon's place, between two half sizes of the
  // layout.
  struct Counted {
    int all = 0, plate = 0, glow = 0, purple = 0;
  };
  auto around = [&](Frame& frame, float innerHalf, float outerHalf) {
    Counted n;
    const float cx = run.iconAt.x * scale, cy = run.iconAt.y * scale;
    for (int y = static_cast<int>(cy - outerHalf * scale); y <= static_cast<int>(cy + outerHalf * scale); ++y)
      for (int x = static_cast<int>(cx - outerHalf * scale); x <= static_cast<int>(cx + outerHalf * scale); ++x) {
        if (std::fabs(x + 0.5f - cx) < innerHalf * scale && std::fabs(y + 0.5f - cy) < innerHalf * scale) continue;
        const std::array<uint8_t, 3> c = frame.At(x, y);
        ++n.all;
        n.purple += purple(c) ? 1 : 0;
        n.plate += near(c, testsupport::kBattleMorvantoIconColour) ? 1 : 0;
        n.glow += near(c, testsupport::kBattleMorvantoGlowColour) ? 1 : 0;
      }
    return n;
  };
  const float iconHalf = testsupport::kBattleMorvantoIconHalf, glowHalf = testsupport::kBattleMorvantoGlowHalf;
  // Before the sleep nothing of the icon shows; after it the plate covers
  // its square, framed by its glows.
  EXPECT_EQ(around(run.before, 0.0f, glowHalf + 2.0f).purple, 0) << "the icon before the sleep";
  const Counted square = around(run.after, 0.0f, iconHalf - 3.0f);
  EXPECT_GE(square.plate, square.all * 95 / 100) << "of " << square.all << " texels of the icon's square";
  const Counted ring = around(run.after, iconHalf + 2.0f, glowHalf - 2.0f);
  EXPECT_GE(ring.glow, ring.all * 95 / 100) << "of " << ring.all << " texels of the glows about the icon";
  // The effects follow their nodes: none is left at the screen's corners
  // (side 1's mirrored ones at the right).
  for (const auto& [x0, x1] : {std::pair{0, 16}, std::pair{kPauseWidth - 16, kPauseWidth}}) {
    int left = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = x0; x < x1; ++x) left += purple(run.after.At(x, y)) ? 1 : 0;
    EXPECT_EQ(left, 0) << "glow texels in the top corner at x " << x0;
  }
}

// The mode select of a save whose agreements are answered and whose first
// battle was played: the title hands over to it, and it opens the common
// menu over its default background. The watch takes the pads over there,
// captures the open menu, asks for background 3 and captures it once the
// transition has run.
struct ModeSelectRun {
  int stage = 0;
  int wait = 0;
  int frames = 0;
  int32_t background = -1;
  Frame opened, coloured;
  // The mode select again after the gallery (background 3): its frame once
  // the colour's transition has run back.
  Frame returned;
  int32_t returnFrames = 0;
  pin::ScriptedPadBackend pads;
  // The gallery entered from there: its menu's item count and its frame.
  int32_t galleryItems = 0;
  int32_t lastScene = 0, lastCursor = -1, galleryState = -1, menuState = -1;
  Frame gallery;
  // Its character viewer row: the list's first name, its portrait, the
  // viewing of the first costume, and the scene the three backs lead to.
  int32_t listCount = -1, viewerState = -1;
  std::string firstName, portraitFile;
  int32_t sceneAfterBack = 0, galleryCursorAfterBack = -1;
  Frame charList, model, turned;
  // The shop: the art row before and after buying the 500 art.
  Frame shopBefore, shopAfter;
  // The category window open, its art row marked new.
  Frame shopCategories;
  int32_t categoryFrames = 0;
  uint32_t goldAfterBuy = 0, artWordAfterBuy = 0;
  // The main mode's board screen: board 1, the next board sliding in and
  // standing, the board index before and after.
  Frame board1, sliding, board2;
  bool slideSeen = false;
  int32_t boardBefore = -1, boardAfter = -1;
};
ModeSelectRun* g_modeSelectRun = nullptr;

void WatchModeSelect() {
  ModeSelectRun& run = *g_modeSelectRun;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  if (scenes == nullptr) return;
  if (++run.frames > 7200) {
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
    return;
  }
  kxUiCmnMenu* menu = kxCmnMenuManager::Get() != nullptr ? kxCmnMenuManager::Get()->GetMenu() : nullptr;
  switch (run.stage) {
    case 0:
      if (scenes->GetCurrentSceneId() != kxSceneTitle::kModeSelectScene || menu == nullptr ||
          menu->GetState() != kxUiCmnBase::kCmnOpen)
        return;
      run.pads.controllers[0].connected = true;
      run.pads.controllers[0].id = 0x5051u << 16 | 0x0045u;
      pin::SetPadBackend(&run.pads);
      if (++run.wait < 20) return;
      run.background = menu->GetBackground();
      CaptureInto(&run.opened);
      run.stage = 1;
      run.wait = 0;
      return;
    case 1:
      if (menu != nullptr) menu->SetBackground(3);
      run.stage = 2;
      return;
    case 2:
      // The transition's length, and some.
      if (++run.wait < 90) return;
      CaptureInto(&run.coloured);
      run.stage = 3;
      run.wait = 0;
      return;
    case 3:
      // The mode select's gallery entry (down to entry 6, then b); then the
      // gallery's menu once it takes input and its bars have settled.
      if (kxSceneModeSelect* select = kxSceneModeSelect::GetInstance();
          scenes->GetCurrentSceneId() == kxSceneTitle::kModeSelectScene && select != nullptr &&
          select->GetScreen() != nullptr) {
        run.lastCursor = select->GetScreen()->GetCursor();
        // Presses wait while the menu enters: one a step, once it takes them.
        if (select->GetScreen()->GetSubState() != kxUiModeSelect::kSubMenu) {
          run.pads.controllers[0].state.buttons = 0;
          return;
        }
        const bool onGallery = run.lastCursor == kxUiModeSelect::kGallery;
        const int phase = run.wait++ % 8;
        run.pads.controllers[0].state.buttons =
            phase < 2 ? static_cast<uint16_t>(onGallery ? pin::kControllerB : pin::kControllerDown) : 0;
        return;
      }
      run.pads.controllers[0].state.buttons = 0;
      run.lastScene = scenes->GetCurrentSceneId();
      if (kxSceneGallery* scene = kxSceneGallery::GetCurrent()) run.galleryState = scene->GetState();
      if (kxUiGallery::GetInstance() != nullptr) run.menuState = kxUiGallery::GetInstance()->GetState();
      if (kxUiGallery* gallery = kxUiGallery::GetInstance();
          scenes->GetCurrentSceneId() == kxSceneGallery::kSceneId && gallery != nullptr && gallery->IsInputEnabled()) {
        if (run.galleryItems == 0) run.wait = 1;
        run.galleryItems = gallery->GetItemCount();
        // The guide's greeting bubble stands over the menu's lower bars: it
        // is sent away and the bars are read once it has gone.
        const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
        kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
        if (guide != nullptr && run.wait == 60) guide->Hide();
        const bool guideShown = guide != nullptr && guide->IsBuilt() && guide->GetState() != kxUiGuide::kGone;
        if (run.wait++ < 90 || (guideShown && run.wait < 600)) return;
        CaptureInto(&run.gallery);
        run.stage = 4;
        run.wait = 0;
        // The synthetic fighter and its first costume are owned.
        if (const kxPlayerParamRow* row = GetDuelPlayerParam(testsupport::kSyntheticFighterId))
          GetSaveData()->collection.charas[row->GetCollectionIndex()].state = kItemObtainedSeen | kItemUntouched;
        if (kxSaveItemEntry* word = GetCharViewerSaveItem(0, 0)) word->state = kItemObtainedSeen | kItemUntouched;
      }
      return;
    case 4: {
      // The gallery's character viewer row (down to row 1, then b).
      kxUiGallery* gallery = kxUiGallery::GetInstance();
      if (scenes->GetCurrentSceneId() == kxSceneGallery::kSceneId && gallery != nullptr && gallery->IsInputEnabled()) {
        const bool onViewer = gallery->GetCursor() == 1;
        run.pads.controllers[0].state.buttons =
            run.wait++ % 8 < 2 ? static_cast<uint16_t>(onViewer ? pin::kControllerB : pin::kControllerDown) : 0;
        return;
      }
      run.pads.controllers[0].state.buttons = 0;
      if (scenes->GetCurrentSceneId() == kxSceneGalleryCharViewer::kSceneId) {
        run.stage = 5;
        run.wait = 0;
      }
      return;
    }
    default: break;
  }
  if (run.stage >= 5 && run.stage < 9) {
    const int level = scenes->FindSceneLevel(kxSceneGalleryCharViewer::kSceneId);
    auto* viewer = level < 0 ? nullptr : dynamic_cast<kxSceneGalleryCharViewer*>(scenes->GetSceneAt(level));
    kxUiGalleryCharViewer* list = viewer != nullptr ? viewer->GetListScreen() : nullptr;
    kxUiVariationSelectWindow* window = viewer != nullptr ? viewer->GetVariationWindow() : nullptr;
    uint16_t& buttons = run.pads.controllers[0].state.buttons;
    if (kxUiCmnMenu* frame = kxCmnMenuManager::CurrentMenu(); frame != nullptr && frame->GetGuide() != nullptr)
      frame->GetGuide()->Hide();
    if (viewer != nullptr) run.viewerState = viewer->GetState();
    switch (run.stage) {
      case 5:
        // The list open with its portrait; read a while later.
        if (viewer == nullptr || list == nullptr || viewer->GetState() != kxSceneGalleryCharViewer::kList ||
            !list->IsInputEnabled() || list->GetPortrait() == nullptr)
          return;
        if (++run.wait < 40) return;
        run.listCount = list->GetCount();
        run.firstName = list->GetRowName(0);
        run.portraitFile = list->GetPortraitFile();
        CaptureInto(&run.charList);
        run.stage = 6;
        run.wait = 0;
        return;
      case 6:
        // b on the list's first row, then b on the window's first costume.
        if (window != nullptr && window->GetPhase() == kxUiTransition::kOpened) {
          buttons = run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
          return;
        }
        if (viewer != nullptr && viewer->GetState() == kxSceneGalleryCharViewer::kList && list != nullptr &&
            list->IsInputEnabled()) {
          buttons = run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
          return;
        }
        buttons = 0;
        if (viewer != nullptr && viewer->GetState() == kxSceneGalleryCharViewer::kView &&
            viewer->GetViewer().GetState() == kxGalleryCharViewer::kView) {
          run.stage = 7;
          run.wait = 0;
        }
        return;
      case 7:
        // The model a second after it shows, then again after the stick
        // that turns it has been held to one side for 40 frames.
        ++run.wait;
        if (run.wait == 60) CaptureInto(&run.model);
        if (run.wait > 60 && run.wait <= 100) run.pads.controllers[0].state.leftX = 32767;
        if (run.wait == 100) CaptureInto(&run.turned);
        if (run.wait <= 104) return;
        run.pads.controllers[0].state.leftX = 0;
        run.stage = 8;
        run.wait = 0;
        return;
      case 8: {
        // a, every half second, out of the viewer, the window and the list.
        kxUiGallery* gallery = kxUiGallery::GetInstance();
        if (viewer == nullptr && scenes->GetCurrentSceneId() == kxSceneGallery::kSceneId && gallery != nullptr &&
            gallery->IsInputEnabled()) {
          buttons = 0;
          run.sceneAfterBack = scenes->GetCurrentSceneId();
          run.galleryCursorAfterBack = gallery->GetCursor();
          run.stage = 9;
          run.wait = 0;
          return;
        }
        buttons = run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerA) : 0;
        return;
      }
      default: return;
    }
  }
  if (run.stage >= 9 && run.stage < 12) {
    uint16_t& buttons = run.pads.controllers[0].state.buttons;
    if (kxUiCmnMenu* frame = kxCmnMenuManager::CurrentMenu(); frame != nullptr && frame->GetGuide() != nullptr)
      frame->GetGuide()->Hide();
    const int level = scenes->FindSceneLevel(kxSceneGalleryShop::kSceneId);
    auto* shop = level < 0 ? nullptr : dynamic_cast<kxSceneGalleryShop*>(scenes->GetSceneAt(level));
    kxUiGalleryShop* screen = shop != nullptr ? shop->GetShop() : nullptr;
    const int32_t art = testsupport::kGalleryArtIds[2];
    const bool pulse = run.wait++ % 30 < 2;
    switch (run.stage) {
      case 9: {
        // Up to the shop row, b; with 1,000 gold and the art offered.
        kxUiGallery* gallery = kxUiGallery::GetInstance();
        if (shop == nullptr && scenes->GetCurrentSceneId() == kxSceneGallery::kSceneId && gallery != nullptr &&
            gallery->IsInputEnabled()) {
          buttons =
              pulse ? static_cast<uint16_t>(gallery->GetCursor() == 0 ? pin::kControllerB : pin::kControllerUp) : 0;
          if (GetSaveData()->collection.gold != 1000u) {
            GetSaveData()->collection.gold = 1000u;
            GetSaveData()->collection.GetGalleryArtEntry(art)->state = 0x20001u;
          }
          return;
        }
        buttons = 0;
        if (shop != nullptr) {
          run.stage = 10;
          run.wait = 0;
        }
        return;
      }
      case 10: {
        // b on the category window's art row; the screen read once settled.
        kxUiGalleryShopCategorySelect* window = shop != nullptr ? shop->GetCategoryWindow() : nullptr;
        if (screen == nullptr) {
          const bool open = window != nullptr && window->GetPhase() == kxUiTransition::kOpened;
          if (open && run.categoryFrames >= 0 && ++run.categoryFrames == 30) {
            CaptureInto(&run.shopCategories);
            run.categoryFrames = -1;
          }
          buttons = open && run.categoryFrames < 0 && pulse ? static_cast<uint16_t>(pin::kControllerB) : 0;
          return;
        }
        buttons = 0;
        if (screen->GetState() != kxUiGalleryShop::kMainSelect) return;
        if (run.wait < 60) return;
        CaptureInto(&run.shopBefore);
        run.stage = 11;
        run.wait = 0;
        return;
      }
      case 11:
        // b on the art, b on yes; the row read once the label shows.
        if (screen == nullptr) return;
        if (screen->GetState() == kxUiGalleryShop::kMainSelect && !screen->GetRows().empty() &&
            screen->GetRows()[0].purchased) {
          buttons = 0;
          if (run.wait < 60) return;
          CaptureInto(&run.shopAfter);
          run.goldAfterBuy = GetSaveData()->collection.gold;
          run.artWordAfterBuy = GetSaveData()->collection.GetGalleryArtEntry(art)->state;
          run.stage = 12;
          run.wait = 0;
          return;
        }
        if (screen->GetState() == kxUiGalleryShop::kMainSelect ||
            (screen->GetConfirm() != nullptr && screen->GetConfirm()->GetPhase() == kxUiTransition::kOpened)) {
          buttons = pulse ? static_cast<uint16_t>(pin::kControllerB) : 0;
          return;
        }
        buttons = 0;
        return;
      default: return;
    }
  }
  if (run.stage >= 12 && run.stage < 16) {
    uint16_t& buttons = run.pads.controllers[0].state.buttons;
    if (kxUiCmnMenu* frame = kxCmnMenuManager::CurrentMenu(); frame != nullptr && frame->GetGuide() != nullptr)
      frame->GetGuide()->Hide();
    const int level = scenes->FindSceneLevel(kxSceneMainMode::kSceneId);
    auto* mode = level < 0 ? nullptr : dynamic_cast<kxSceneMainMode*>(scenes->GetSceneAt(level));
    kxUiMainMode* board = mode != nullptr ? mode->GetBoard() : nullptr;
    run.lastScene = scenes->GetCurrentSceneId();
    const bool pulse = run.wait++ % 30 < 2;
    switch (run.stage) {
      case 12:
        // a out of the shop and the gallery, then the mode select's first
        // entry, the main mode.
        if (kxSceneModeSelect* select = kxSceneModeSelect::GetInstance();
            scenes->GetCurrentSceneId() == kxSceneTitle::kModeSelectScene && select != nullptr &&
            select->GetScreen() != nullptr) {
          run.lastCursor = select->GetScreen()->GetCursor();
          // Presses wait while the menu enters: one a step, once it takes them.
          if (select->GetScreen()->GetSubState() != kxUiModeSelect::kSubMenu) {
            buttons = 0;
            return;
          }
          const bool onMainMode = run.lastCursor == kxUiModeSelect::kMainMode;
          if (onMainMode && run.returned.width == 0) {
            // The cursor on the main mode: the frame a second and a half
            // after the return, before b.
            buttons = 0;
            if (++run.returnFrames < 90) return;
            CaptureInto(&run.returned);
          }
          ++run.returnFrames;
          buttons = run.wait % 8 < 2 ? static_cast<uint16_t>(onMainMode ? pin::kControllerB : pin::kControllerUp) : 0;
          return;
        }
        if (mode == nullptr) {
          buttons = pulse ? static_cast<uint16_t>(pin::kControllerA) : 0;
          return;
        }
        buttons = 0;
        run.stage = 13;
        run.wait = 0;
        return;
      case 13:
        // The board once it takes input and its opening has run.
        if (board == nullptr || mode->GetState() != kxSceneMainMode::kBoard || !board->IsInputEnabled() ||
            board->GetBoard() == nullptr || !board->GetBoard()->IsOpeningDone()) {
          run.wait = 0;
          return;
        }
        if (run.wait < 60) return;
        run.boardBefore = board->GetBoardIndex();
        CaptureInto(&run.board1);
        run.stage = 14;
        run.wait = 0;
        return;
      case 14:
        // The next-board key; the frame while the next board slides in.
        buttons = run.wait <= 2 ? static_cast<uint16_t>(pin::kControllerRightShoulder) : 0;
        if (board != nullptr && board->GetIncomingBoard() != nullptr && !run.slideSeen) {
          run.slideSeen = true;
          CaptureInto(&run.sliding);
        }
        if (run.wait < 60) return;
        buttons = 0;
        run.boardAfter = board != nullptr ? board->GetBoardIndex() : -1;
        CaptureInto(&run.board2);
        run.stage = 16;
        run.wait = 0;
        return;
      default: return;
    }
  }
  if (run.stage < 16) return;
  if (++run.wait == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

TEST(RunningGameGpu, TheModeSelectOpensTheCommonMenuAndItsColourBackground) {
  testsupport::TestTempDir dir;
  {
    // The save: every agreement answered, the first battle played.
    auto save = std::make_unique<kxSaveData>();
    save->Reset();
    save->SetEulaAgreed();
    save->SetPrivacyPolicyAgreed();
    save->SetDataAnalysisAnswered();
    save->collection.firstBattleFlag = 1;
    // The gallery's tutorial was seen.
    SetTutorialShown(save->tutorial.shown, kxSceneGallery::kTutorialEntry, 1);
    // And the main mode's introduction.
    SetTutorialShown(save->tutorial.shown, kxSceneMainMode::kIntroTutorial, 1);
    // The save is reset here without the main mode's tables: each panel
    // the generated table opens from the start gets the state their reset
    // gives it.
    int32_t board = -1, index = 0;
    const testsupport::MainModeParamBuilder panels = testsupport::MainModeParamBuilder::Synthetic();
    for (const testsupport::MainModePanelRow& row : panels.Rows()) {
      index = row.board - 1 == board ? index + 1 : 0;
      board = row.board - 1;
      if (row.availability >= 0 && row.availability != 2 && row.availability != 3)
        kxMainModeFlags::SetState(save.get(), board, index, row.initialState);
    }
    save->UpdateChecksum();
    std::vector<uint8_t> bytes(kxSaveData::kImageSize);
    std::memcpy(bytes.data(), static_cast<const void*>(save.get()), bytes.size());
    ScrambleSaveBuffer(bytes.data(), bytes.size());
    fs::create_directories(SaveFolder(dir));
    FILE* f = std::fopen((SaveFolder(dir) / "MIRUQEL.S").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }
  std::string script;
  for (int frame = 10; frame < 2000; frame += 10)
    script += std::to_string(frame) + " 0 start+b\n" + std::to_string(frame + 3) + " 0 -\n";
  ModeSelectRun run;
  g_modeSelectRun = &run;
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  const int code = RunFreshGame(dir, &WatchModeSelect, &observed, script.c_str());
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  g_modeSelectRun = nullptr;
  pin::SetPadBackend(nullptr);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(run.stage, 16) << "the watch stopped at stage " << run.stage << " in scene " << run.lastScene
                           << ", the mode select's cursor at " << run.lastCursor << ", the gallery in state "
                           << run.galleryState << ", its menu in " << run.menuState << ", the viewer scene in "
                           << run.viewerState;
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    for (auto [frame, name] :
         {std::pair{&run.opened, "opened"}, std::pair{&run.coloured, "coloured"}, std::pair{&run.returned, "returned"},
          std::pair{&run.gallery, "gallery"}, std::pair{&run.charList, "charlist"}, std::pair{&run.model, "model"},
          std::pair{&run.turned, "turned"}, std::pair{&run.shopBefore, "shopbefore"},
          std::pair{&run.shopAfter, "shopafter"}, std::pair{&run.shopCategories, "shopcategories"},
          std::pair{&run.board1, "board1"}, std::pair{&run.sliding, "sliding"}, std::pair{&run.board2, "board2"}}) {
      if (FILE* f = std::fopen((std::string(out) + "." + name + ".ppm").c_str(), "wb")) {
        std::fprintf(f, "P6 %u %u 255\n", frame->width, frame->height);
        for (uint32_t y = 0; y < frame->height; ++y)
          for (uint32_t x = 0; x < frame->width; ++x) std::fwrite(frame->At(x, y).data(), 1, 3, f);
        std::fclose(f);
      }
    }
  }
  ASSERT_EQ(run.opened.width, static_cast<uint32_t>(kPauseWidth));
  EXPECT_EQ(run.background, 0);
  // Texels of a colour over the whole frame, every fourth one.
  auto count = [](Frame& frame, uint32_t colour) {
    const int want[3] = {int(colour >> 24), int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF)};
    int n = 0;
    for (uint32_t y = 0; y < frame.height; y += 4)
      for (uint32_t x = 0; x < frame.width; x += 4) {
        const std::array<uint8_t, 3> p = frame.At(x, y);
        if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 30) ++n;
      }
    return n;
  };
  const int samples = static_cast<int>((kPauseWidth / 4) * (kPauseHeight / 4));
  const uint32_t colour3 = testsupport::kCmnMenuColours[2];
  // The default background fills what the mode select's own screen leaves
  // free; background 3 replaces it once its transition has run.
  EXPECT_GT(count(run.opened, testsupport::kCmnMenuDefaultColour), samples / 5) << "the default background";
  EXPECT_EQ(count(run.opened, colour3), 0);
  EXPECT_GT(count(run.coloured, colour3), samples / 5) << "background 3";
  EXPECT_LT(count(run.coloured, testsupport::kCmnMenuDefaultColour), samples / 50);
  // Back from the gallery the mode select stands on the default background
  // again, none of the gallery's colour left.
  ASSERT_EQ(run.returned.width, static_cast<uint32_t>(kPauseWidth));
  EXPECT_GT(count(run.returned, testsupport::kCmnMenuDefaultColour), samples / 5) << "the default background again";
  EXPECT_EQ(count(run.returned, colour3), 0) << "the gallery's colour";

  // The gallery: without the staff roll five bars, seen as five bands
  // apart from the background down a column through the bars' right half.
  EXPECT_EQ(run.galleryItems, 5);
  ASSERT_EQ(run.gallery.width, static_cast<uint32_t>(kPauseWidth));
  const float half = static_cast<float>(kPauseWidth) / 1280.0f;
  const uint32_t column = static_cast<uint32_t>((testsupport::kGalleryBarX + 300.0f) * half);
  const int want[3] = {int(colour3 >> 24), int((colour3 >> 16) & 0xFF), int((colour3 >> 8) & 0xFF)};
  int bands = 0;
  bool inBand = false;
  for (uint32_t y = static_cast<uint32_t>(120.0f * half); y < static_cast<uint32_t>(560.0f * half); ++y) {
    const std::array<uint8_t, 3> p = run.gallery.At(column, y);
    const bool bar = std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) >= 30;
    if (bar && !inBand) ++bands;
    inBand = bar;
  }
  EXPECT_EQ(bands, 5) << "the gallery's bars";
  // The mascot's box (x 840 to 1100, y 200 to 600) shows the guide's shaded
  // figure over the background: many shades, none of them a flat block's
  // purple, and the figure over a good part of the box.
  {
    std::set<uint32_t> shades;
    int purple = 0, figure = 0, texels = 0;
    for (uint32_t y = static_cast<uint32_t>(200 * half); y < static_cast<uint32_t>(600 * half); ++y)
      for (uint32_t x = static_cast<uint32_t>(840 * half); x < static_cast<uint32_t>(1100 * half); ++x) {
        const std::array<uint8_t, 3> p = run.gallery.At(x, y);
        ++texels;
        shades.insert(uint32_t(p[0] >> 3) << 10 | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3));
        purple += std::abs(p[0] - 0x7A) + std::abs(p[1] - 0x5A) + std::abs(p[2] - 0xA0) < 30;
        figure += std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) >= 30;
      }
    EXPECT_LT(purple, texels / 20) << "a flat purple block stands for the mascot";
    EXPECT_GE(shades.size(), 16u) << "the mascot's box shows " << shades.size() << " shades";
    EXPECT_GT(figure, texels / 10) << "the mascot's figure covers " << figure << " of " << texels << " texels";
  }

  // The shop: the 500 art bought out of 1,000 gold; its row shows the
  // purchased label, absent before.
  EXPECT_EQ(run.goldAfterBuy, 500u);
  EXPECT_EQ(run.artWordAfterBuy, 0x20020u);
  ASSERT_EQ(run.shopAfter.width, static_cast<uint32_t>(kPauseWidth));
  // The label is a picture of its word at its x on the art's row.
  {
    const auto label = [&](Frame& frame) {
      return LetteringIn(frame, static_cast<uint32_t>(testsupport::kShopGetX * half),
                         static_cast<uint32_t>((testsupport::kShopWideRowY0 - 14) * half),
                         static_cast<uint32_t>((testsupport::kShopGetX + 84) * half),
                         static_cast<uint32_t>((testsupport::kShopWideRowY0 + 14) * half),
                         testsupport::WordKind::kPlate);
    };
    EXPECT_EQ(label(run.shopBefore).fill, 0) << "no label before the purchase: " << label(run.shopBefore);
    EXPECT_TRUE(label(run.shopAfter).ShowsWords()) << "the purchased label: " << label(run.shopAfter);
  }

  // What the shop draws around the one art on sale (reference-screen
  // rectangles; the frame is half size): white glyphs of its name and price
  // on the first row and none on the empty second row, the description's
  // glyphs in the side window, the thumbnail's blue over the side window's
  // dark panel; and the category window's new mark on its art row.
  const auto inRect = [&](Frame& frame, float x0, float y0, float x1, float y1, auto&& test) {
    int n = 0;
    for (uint32_t y = static_cast<uint32_t>(y0 * half); y < static_cast<uint32_t>(y1 * half); ++y)
      for (uint32_t x = static_cast<uint32_t>(x0 * half); x < static_cast<uint32_t>(x1 * half); ++x)
        if (test(frame.At(x, y))) ++n;
    return n;
  };
  const auto glyph = [](const std::array<uint8_t, 3>& p) { return std::min({p[0], p[1], p[2]}) >= 200; };
  const auto thumbBlue = [](const std::array<uint8_t, 3>& p) { return p[2] > 100 && p[2] - p[0] > 40; };
  const auto badge = [](const std::array<uint8_t, 3>& p) {
    return std::abs(p[0] - 0xE0) + std::abs(p[1] - 0x40) + std::abs(p[2] - 0x40) < 40;
  };
  const float row0 = testsupport::kShopWideRowY0, row1 = row0 + testsupport::kShopWideRowStep;
  EXPECT_GT(inRect(run.shopBefore, 110, row0 - 20, 480, row0 + 20, glyph), 10) << "the art's name";
  EXPECT_GT(inRect(run.shopBefore, 480, row0 - 20, 650, row0 + 20, glyph), 5) << "its price";
  EXPECT_EQ(inRect(run.shopBefore, 110, row1 - 20, 760, row1 + 20, glyph), 0) << "the empty second row";
  EXPECT_GT(inRect(run.shopBefore, 840, 460, 1190, 520, glyph), 10) << "the description";
  EXPECT_GT(inRect(run.shopBefore, 975, 260, 1055, 320, thumbBlue), 100) << "the thumbnail";
  EXPECT_EQ(inRect(run.shopBefore, 840, 130, 1190, 250, thumbBlue), 0) << "the side window above it";
  EXPECT_GT(inRect(run.shopBefore, 80, row0 - 20, 120, row0 + 20, badge), 10) << "the new art's mark";
  EXPECT_EQ(inRect(run.shopBefore, 150, 110, 800, 640, badge), 0) << "no mark of the gallery beneath";
  ASSERT_EQ(run.shopCategories.width, static_cast<uint32_t>(kPauseWidth));
  EXPECT_GT(inRect(run.shopCategories, 500, 250, 780, 470, badge), 10) << "the art row's new mark";

  // The character viewer: the fighter's row with its portrait; its first
  // costume's viewing screen in place of the list; three backs lead to the
  // gallery's menu on the viewer's row.
  EXPECT_EQ(run.listCount, 1);
  // The row reads the fighter's generated name (read while the game ran:
  // its message tables are gone once it has stopped).
  EXPECT_EQ(run.firstName, testsupport::SyntheticFighterName(testsupport::kSyntheticFighterCode));
  EXPECT_EQ(run.portraitFile, std::string("data/ui/btlsel/char/bu_") + testsupport::kSyntheticFighterCode + ".tgbin");
  ASSERT_EQ(run.model.width, static_cast<uint32_t>(kPauseWidth));
  auto differing = [](Frame& a, Frame& b) {
    int n = 0;
    for (uint32_t y = 0; y < a.height; y += 2)
      for (uint32_t x = 0; x < a.width; x += 2) {
        const std::array<uint8_t, 3> p = a.At(x, y), q = b.At(x, y);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 30) ++n;
      }
    return n;
  };
  const int quarter = static_cast<int>((kPauseWidth / 2) * (kPauseHeight / 2));
  EXPECT_GT(differing(run.charList, run.model), quarter / 20) << "the viewing screen in place of the list";
  // The figure stands in the middle of the screen's even backdrop, its head
  // and shoulders above the overlay's rows of key help: in a box there,
  // between the list's panels and the controls box, texels away from the
  // backdrop's colour (the frame's most common one); they change once the
  // stick has turned the figure.
  ASSERT_EQ(run.turned.width, static_cast<uint32_t>(kPauseWidth));
  std::map<uint32_t, int> tally;
  for (uint32_t y = 0; y < run.model.height; y += 4)
    for (uint32_t x = 0; x < run.model.width; x += 4) {
      const std::array<uint8_t, 3> p = run.model.At(x, y);
      ++tally[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]];
    }
  const uint32_t backdrop =
      std::max_element(tally.begin(), tally.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  const int grey[3] = {int(backdrop >> 16), int((backdrop >> 8) & 0xFF), int(backdrop & 0xFF)};
  int figure = 0, moved = 0, box = 0;
  for (uint32_t y = 0; y < kPauseHeight * 7 / 25; y += 2)
    for (uint32_t x = kPauseWidth * 9 / 20; x < kPauseWidth * 3 / 5; x += 2, ++box) {
      const std::array<uint8_t, 3> p = run.model.At(x, y), q = run.turned.At(x, y);
      if (std::abs(p[0] - grey[0]) + std::abs(p[1] - grey[1]) + std::abs(p[2] - grey[2]) >= 30) ++figure;
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 30) ++moved;
    }
  EXPECT_GT(figure, box / 5) << "the model over the backdrop, of " << box << " texels";
  EXPECT_GT(moved, box / 50) << "the model turned by the stick, of " << box << " texels";
  EXPECT_EQ(run.sceneAfterBack, kxSceneGallery::kSceneId);
  EXPECT_EQ(run.galleryCursorAfterBack, 1);

  // The main mode's board screen: the reward list waits closed for its
  // key and does not stand over the board; the next-board key slides the
  // second board in, and the page icons' highlight moves from the first
  // icon to the second.
  EXPECT_EQ(run.boardBefore, 0);
  EXPECT_TRUE(run.slideSeen) << "the next board sliding in";
  EXPECT_EQ(run.boardAfter, 1);
  ASSERT_EQ(run.board2.width, static_cast<uint32_t>(kPauseWidth));
  EXPECT_EQ(count(run.board1, testsupport::kRewardListCursorColour), 0) << "the reward list's cursor row";
  auto pageIcon = [&](Frame& frame, int icon) {
    const float x = testsupport::kMainModeBoardX - 390.0f + 60.0f * static_cast<float>(icon - 1);
    return frame.At(static_cast<uint32_t>(x * half), static_cast<uint32_t>(610.0f * half));
  };
  auto near = [](const std::array<uint8_t, 3>& p, uint32_t colour) {
    return std::abs(p[0] - int(colour >> 24)) + std::abs(p[1] - int((colour >> 16) & 0xFF)) +
               std::abs(p[2] - int((colour >> 8) & 0xFF)) <
           30;
  };
  EXPECT_TRUE(near(pageIcon(run.board1, 1), testsupport::kMainModeCurrentPageIconColour)) << "board 1's page icon";
  EXPECT_TRUE(near(pageIcon(run.board1, 2), testsupport::kMainModePageIconColour));
  EXPECT_TRUE(near(pageIcon(run.board2, 1), testsupport::kMainModePageIconColour));
  EXPECT_TRUE(near(pageIcon(run.board2, 2), testsupport::kMainModeCurrentPageIconColour)) << "board 2's page icon";
  // Board 1 on the fresh save: panels 1-7 opened, the boss panel 8 locked
  // until the board's clears open it, each in its own place on the grid;
  // texels of a box inside each panel under its words, every second one.
  auto panelTexels = [&](Frame& frame, int panel, uint32_t colour) {
    const int i = panel - 1;
    const float cx = testsupport::kMainModeBoardX + testsupport::kMainModePanelPitchX * (float(i % 4) - 1.5f);
    const float cy = testsupport::kMainModeBoardY + testsupport::kMainModePanelPitchY * (float(i / 4) - 0.5f);
    const float hw = testsupport::kMainModePanelWidth / 2 - 10, hh = testsupport::kMainModePanelHeight / 2 - 10;
    const int want[3] = {int(colour >> 24), int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF)};
    int n = 0, box = 0;
    for (uint32_t y = uint32_t(cy * half); y < uint32_t((cy + hh) * half); y += 2)
      for (uint32_t x = uint32_t((cx - hw) * half); x < uint32_t((cx + hw) * half); x += 2, ++box) {
        const std::array<uint8_t, 3> p = frame.At(x, y);
        if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 30) ++n;
      }
    return std::pair{n, box};
  };
  for (int panel = 1; panel <= 8; ++panel) {
    SCOPED_TRACE(panel);
    const auto [open, box] = panelTexels(run.board1, panel, testsupport::kMainModePanelOpenColour);
    const auto [locked, unused] = panelTexels(run.board1, panel, testsupport::kMainModePanelLockedColour);
    if (panel < 8) {
      EXPECT_GT(open, box / 3) << "an open panel, of " << box << " texels";
      EXPECT_EQ(locked, 0);
    } else {
      EXPECT_GT(locked, box / 3) << "a locked panel, of " << box << " texels";
      EXPECT_EQ(open, 0);
    }
  }
}

// The customisation menu reached from the mode select's entry 5 with its
// tutorial seen: its frame once it takes input, again after one down
// press; the card list it opens, its character window answered, its grid
// of medals, and back through the character window's cancel to the menu;
// the player card; the first item: the character list, the synthetic
// fighter's screen, taunt slot 0's pose changed and saved; then back to
// the mode select.
struct CustomizeRun {
  int stage = 0;
  int wait = 0;
  int frames = 0;
  pin::ScriptedPadBackend pads;
  int32_t lastScene = 0, lastCursor = -1, itemAfterDown = -1, sceneAfterBack = 0;
  int32_t shopMedals = -1, sceneAfterShop = 0;
  Frame first, second;
  // The player card mode from the menu's third item: the top menu before
  // and after a title is chosen, the title that was chosen, the scene its
  // way back leads to.
  int32_t cardTitles = -1, chosenTitle = -1, plateTitle = -1, plateWant = -2, sceneAfterCard = 0,
          topCursorAfterEdit = -1;
  Frame cardTop, cardTitled;
  // The character customisation: the list's first name, the screen, the
  // pose chosen for taunt slot 0 and whether the save question came.
  Frame screen;
  std::string listName, wantName;
  int32_t charaId = -1, recordIndex = -1, poseBeforeSave = -1, screenStateAfterEdit = -1;
  bool saveQuestion = false;
  size_t step = 0;
  // The preview of taunt slot 0: its frame once the lettering can be
  // placed, whether the model and the lettering were up, and where back led.
  Frame preview;
  bool sawPreview = false, previewModel = false, letteringShown = false;
  int32_t letteringTime = -1;
  float letteringX = -1.0f;
  int32_t letteringFrame = -1, previewCounter = -1, sceneAfterPreview = 0, stateAfterPreview = -1,
          slotAfterPreview = -1;
  // Back at the mode select, online versus with the network connected: the
  // online root and its menu; then the network lost: the lost-connection
  // window's frame before and while it shows, its text, and where
  // confirming it leads.
  bool onlineRoot = false, onlineMenu = false, lostWindowText = false;
  Frame beforeLost, lostWindow;
  // The pre-process's wait message while it brings the network up.
  bool preProcessWaitText = false;
  int32_t preProcessWaitFrames = 0;
  Frame preProcessWait;
  int32_t sceneAfterLost = 0;
  bool rootAfterLost = true;
  platform::net::Script network;
};

kxSceneCustomizePreview* RunningCustomizePreview() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  const int level = scenes != nullptr ? scenes->FindSceneLevel(kxSceneCustomizePreview::kSceneId) : -1;
  return level < 0 ? nullptr : dynamic_cast<kxSceneCustomizePreview*>(scenes->GetSceneAt(level));
}

kxSceneCustomize* RunningCustomizeScene() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  const int level = scenes != nullptr ? scenes->FindSceneLevel(kxSceneCustomize::kSceneId) : -1;
  return level < 0 ? nullptr : dynamic_cast<kxSceneCustomize*>(scenes->GetSceneAt(level));
}

// The card list scene's screen while scene 30 is on the stack.
kxUiCardList* CustomizeShopScreen() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  const int level = scenes != nullptr ? scenes->FindSceneLevel(kxSceneCardList::kSceneId) : -1;
  auto* shop = level < 0 ? nullptr : dynamic_cast<kxSceneCardList*>(scenes->GetSceneAt(level));
  return shop != nullptr ? shop->GetScreen() : nullptr;
}
CustomizeRun* g_customizeRun = nullptr;

// The player card mode over the customisation menu: down to the third
// item and in; the top menu read once its help line is the first entry's;
// the title choice, its one owned title decided, back to the top menu read
// again; out of the mode to the menu.
void WatchPlayerCard(CustomizeRun& run, kxUiCustomizeMenu* menu, kxUiGuide* guide) {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  uint16_t& buttons = run.pads.controllers[0].state.buttons;
  const int level = scenes->FindSceneLevel(kxSceneBrowsePlayerCard::kSceneId);
  auto* card = level < 0 ? nullptr : dynamic_cast<kxSceneBrowsePlayerCard*>(scenes->GetSceneAt(level));
  kxPlayerCardManager* manager = card != nullptr ? card->GetManager() : nullptr;
  auto* top = manager != nullptr ? dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen()) : nullptr;
  auto* edit = manager != nullptr ? dynamic_cast<kxPlayerCardEditTitleName*>(manager->GetStateScreen()) : nullptr;
  if (guide != nullptr) guide->Hide();
  const bool topReady = top != nullptr && top->GetStep() == kxPlayerCardTopState::kSelectTop;
  switch (run.stage) {
    case 20:
      // Down to the third item, then b.
      if (card == nullptr) {
        const bool onCard = menu != nullptr && menu->GetSelectedItem() == 2;
        buttons = run.wait++ % 8 < 2 ? static_cast<uint16_t>(onCard ? pin::kControllerB : pin::kControllerDown) : 0;
        return;
      }
      buttons = 0;
      if (!topReady) return;
      run.stage = 21;
      run.wait = 0;
      return;
    case 21:
      // Down and up again: the help line of entry 0, as after the choice.
      buttons = run.wait == 0 ? static_cast<uint16_t>(pin::kControllerDown)
                              : (run.wait == 8 ? static_cast<uint16_t>(pin::kControllerUp) : 0);
      if (++run.wait < 60) return;
      CaptureInto(&run.cardTop);
      run.stage = 22;
      run.wait = 0;
      return;
    case 22:
      // b on entry 0, then b on the first title once the choice takes input.
      if (edit != nullptr && edit->GetPhase() == kxPlayerCardEditStateBase::kActive) {
        run.cardTitles = edit->GetItemCount();
        buttons = run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
        if (GetSaveData()->profile.selectedTitle == 21u && run.wait % 30 == 10) {
          run.chosenTitle = 21;
          run.stage = 23;
          run.wait = 0;
        }
        return;
      }
      buttons = topReady && run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
      return;
    case 23:
      // a back to the top menu, read once it has settled.
      if (!topReady) {
        buttons = run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerA) : 0;
        return;
      }
      buttons = 0;
      run.topCursorAfterEdit = top->GetCursor();
      run.stage = 24;
      run.wait = 0;
      return;
    case 24:
      if (++run.wait < 60) return;
      if (manager->GetCard() != nullptr && manager->GetCard()->GetTitlePlate() != nullptr)
        run.plateTitle = manager->GetCard()->GetTitlePlate()->GetTitleIndex();
      run.plateWant = kxPlayerTitleIndexOfId(21);
      CaptureInto(&run.cardTitled);
      run.stage = 25;
      run.wait = 0;
      return;
    default:
      // a out of the mode, through the automatic save, back to the menu.
      if (card == nullptr && kxSceneCustomizeMenu::GetCurrent() != nullptr && menu != nullptr &&
          menu->IsInputEnabled() && run.lastScene == kxSceneCustomizeMenu::kSceneId) {
        buttons = 0;
        run.sceneAfterCard = run.lastScene;
        run.stage = 10;
        run.wait = 0;
        return;
      }
      buttons = card != nullptr && topReady && run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerA) : 0;
      return;
  }
}

void WatchCustomize() {
  CustomizeRun& run = *g_customizeRun;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  if (scenes == nullptr) return;
  if (++run.frames > 8000) {
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
    return;
  }
  run.lastScene = scenes->GetCurrentSceneId();
  kxSceneCustomizeMenu* scene = kxSceneCustomizeMenu::GetCurrent();
  kxUiCustomizeMenu* menu = scene != nullptr ? scene->GetMenu() : nullptr;
  const kxUiCmnMenu* frame = kxCmnMenuManager::CurrentMenu();
  kxUiGuide* guide = frame != nullptr ? frame->GetGuide() : nullptr;
  uint16_t& buttons = run.pads.controllers[0].state.buttons;
  switch (run.stage) {
    case 0:
      if (run.lastScene != kxSceneTitle::kModeSelectScene || frame == nullptr ||
          frame->GetState() != kxUiCmnBase::kCmnOpen)
        return;
      run.pads.controllers[0].connected = true;
      run.pads.controllers[0].id = 0x5051u << 16 | 0x0045u;
      pin::SetPadBackend(&run.pads);
      run.stage = 1;
      return;
    case 1:
      // Down to entry 5, then decide.
      if (kxSceneModeSelect* select = kxSceneModeSelect::GetInstance();
          run.lastScene == kxSceneTitle::kModeSelectScene && select != nullptr && select->GetScreen() != nullptr) {
        run.lastCursor = select->GetScreen()->GetCursor();
        // Presses wait while the menu enters: one a step, once it takes them.
        if (select->GetScreen()->GetSubState() != kxUiModeSelect::kSubMenu) {
          buttons = 0;
          return;
        }
        const bool onEntry = run.lastCursor == kxUiModeSelect::kCustomize;
        buttons = run.wait++ % 8 < 2 ? static_cast<uint16_t>(onEntry ? pin::kControllerB : pin::kControllerDown) : 0;
        return;
      }
      buttons = 0;
      if (run.lastScene != kxSceneCustomizeMenu::kSceneId || menu == nullptr || !menu->IsInputEnabled() ||
          scene->GetState() != kxSceneCustomizeMenu::kMenu)
        return;
      // The guide's greeting is sent away and the bars read once it has gone.
      if (guide != nullptr && run.wait == 0) guide->Hide();
      if (++run.wait < 60) return;
      CaptureInto(&run.first);
      run.stage = 2;
      run.wait = 0;
      return;
    case 2:
      buttons = run.wait == 0 ? static_cast<uint16_t>(pin::kControllerDown) : 0;
      if (guide != nullptr && run.wait == 4) guide->Hide();
      if (++run.wait < 40) return;
      run.itemAfterDown = menu != nullptr ? menu->GetSelectedItem() : -1;
      CaptureInto(&run.second);
      run.stage = 5;
      run.wait = 0;
      return;
    case 5: {
      // Decide on the card list; its character window opens.
      if (guide != nullptr) guide->Hide();
      kxUiCardList* shop = CustomizeShopScreen();
      if (shop == nullptr) {
        buttons = run.wait++ % 8 < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
        return;
      }
      buttons = 0;
      const kxUiSelectWindowApp* window = shop->GetSubWindow();
      if (window == nullptr || window->GetPhase() != kxUiTransition::kOpened) return;
      run.stage = 6;
      run.wait = 0;
      return;
    }
    case 6: {
      // The first character; the grid opens with its medals.
      kxUiCardList* shop = CustomizeShopScreen();
      if (shop == nullptr) return;
      if (shop->GetScreenState() != kxUiCmnBase::kCmnOpen || shop->IsLoading()) {
        buttons = run.wait++ < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
        return;
      }
      buttons = 0;
      run.shopMedals = shop->medalCount;
      run.stage = 7;
      run.wait = 0;
      return;
    }
    case 7:
      // Cancel twice: the grid goes back to the character window, whose
      // cancel leaves the shop through the automatic save.
      if (guide != nullptr) guide->Hide();
      if (CustomizeShopScreen() != nullptr || run.lastScene != kxSceneCustomizeMenu::kSceneId) {
        buttons = run.wait++ % 12 < 2 ? static_cast<uint16_t>(pin::kControllerA) : 0;
        return;
      }
      buttons = 0;
      if (menu == nullptr || !menu->IsInputEnabled()) return;
      run.sceneAfterShop = run.lastScene;
      // Then the player card.
      run.stage = 20;
      run.wait = 0;
      // Title 21 of the generated table owned and seen.
      if (kxSaveItemEntry* title = GetSaveData()->profile.GetTitleEntry(21)) title->state = kItemObtainedSeen | 0x8000u;
      return;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: WatchPlayerCard(run, menu, guide); return;
    case 10:
      // Up to the first item and decide: the character list.
      if (guide != nullptr) guide->Hide();
      if (menu == nullptr || !menu->IsInputEnabled()) return;
      if (menu->GetSelectedItem() != 0) {
        buttons = run.wait++ % 8 < 2 ? static_cast<uint16_t>(pin::kControllerUp) : 0;
        return;
      }
      buttons = run.wait++ % 8 == 4 ? static_cast<uint16_t>(pin::kControllerB) : 0;
      if (RunningCustomizeScene() != nullptr) {
        buttons = 0;
        run.stage = 11;
        run.wait = 0;
      }
      return;
    case 11: {
      buttons = 0;
      if (guide != nullptr) guide->Hide();
      kxSceneCustomize* custom = RunningCustomizeScene();
      const kxUiSelectWindowApp* window = custom != nullptr ? custom->GetCharaWindow() : nullptr;
      if (window == nullptr || window->GetPhase() != kxUiTransition::kOpened) return;
      if (run.wait++ == 0) {
        run.listName = GetCustomizeChara(0).shortName;
        const char* name = kxGetText("c_name_s_1qel");
        run.wantName = name != nullptr ? name : "";
      }
      if (run.wait == 10) buttons = static_cast<uint16_t>(pin::kControllerB);
      if (run.wait > 10) {
        run.stage = 12;
        run.wait = 0;
      }
      return;
    }
    case 12: {
      buttons = 0;
      if (guide != nullptr) guide->Hide();
      kxSceneCustomize* custom = RunningCustomizeScene();
      kxUiCustomize* screen = custom != nullptr ? custom->GetScreen() : nullptr;
      if (screen == nullptr || custom->GetState() != kxSceneCustomize::kEdit || !screen->IsInputEnabled() ||
          screen->IsLoading())
        return;
      if (++run.wait < 40) return;
      CaptureInto(&run.screen);
      run.charaId = screen->GetCharaId();
      run.recordIndex = GetCharaSlot(run.charaId);
      run.stage = 40;
      run.wait = 0;
      return;
    }
    case 40: {
      // Taunt slot 0 and its preview.
      if (guide != nullptr) guide->Hide();
      kxSceneCustomize* custom = RunningCustomizeScene();
      kxUiCustomize* screen = custom != nullptr ? custom->GetScreen() : nullptr;
      buttons = 0;
      if (screen == nullptr || run.wait++ % 8 != 0) return;
      if (screen->GetScreenState() == kxUiCustomize::kTop) {
        buttons = static_cast<uint16_t>(pin::kControllerB);
      } else if (screen->GetScreenState() == kxUiCustomize::kTauntSlot) {
        buttons = static_cast<uint16_t>(pin::kControllerY);
        run.stage = 41;
        run.wait = 0;
      }
      return;
    }
    case 41: {
      // The move played past its lettering frame and its line.
      buttons = 0;
      if (guide != nullptr) guide->Hide();
      kxSceneCustomizePreview* preview = RunningCustomizePreview();
      if (preview != nullptr) run.sawPreview = true;
      if (preview == nullptr || preview->GetState() != kxSceneCustomizeSoundEffect::kRun) return;
      kxUiCustomizeSoundEffect* placement = preview->GetScreen();
      if (placement == nullptr || !placement->IsEditing() || ++run.wait < 20) return;
      CaptureInto(&run.preview);
      const kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
      run.previewModel = draw != nullptr && draw->GetMain() != nullptr && draw->AreModelsShown();
      run.letteringFrame = preview->GetLetteringFrame();
      run.previewCounter = preview->GetCounter();
      run.letteringShown = placement->GetLettering() != nullptr && !placement->GetLettering()->IsFrozen();
      if (const kxUiSoundEffect* l = placement->GetLettering()) {
        run.letteringTime = l->GetElement() != nullptr ? l->GetElement()->GetTime() : -1;
        run.letteringX = placement->GetX();
      }
      run.stage = 42;
      run.wait = 0;
      return;
    }
    case 42: {
      // Back to the screen, still on taunt slot 0; then to its top menu.
      if (guide != nullptr) guide->Hide();
      kxSceneCustomize* custom = RunningCustomizeScene();
      kxUiCustomize* screen = custom != nullptr ? custom->GetScreen() : nullptr;
      buttons = 0;
      if (run.wait++ % 8 != 0) return;
      if (RunningCustomizePreview() != nullptr) {
        buttons = static_cast<uint16_t>(pin::kControllerA);
        return;
      }
      if (screen == nullptr || custom->GetState() != kxSceneCustomize::kEdit || !screen->IsInputEnabled()) return;
      if (run.sceneAfterPreview == 0) {
        run.sceneAfterPreview = run.lastScene;
        run.stateAfterPreview = screen->GetScreenState();
        run.slotAfterPreview = screen->GetSlot(true);
      }
      if (screen->GetScreenState() != kxUiCustomize::kTop) {
        buttons = static_cast<uint16_t>(pin::kControllerA);
        return;
      }
      run.stage = 13;
      run.wait = 0;
      return;
    }
    case 13: {
      // Taunt slot, its item row, the pose row, the medal list, its first
      // medal chosen; back to the top menu and out of the screen.
      static const uint16_t kSteps[] = {pin::kControllerB, pin::kControllerB, pin::kControllerDown, pin::kControllerB,
                                        pin::kControllerB, pin::kControllerA, pin::kControllerA,    pin::kControllerA};
      if (guide != nullptr) guide->Hide();
      kxSceneCustomize* custom = RunningCustomizeScene();
      kxUiCustomize* screen = custom != nullptr ? custom->GetScreen() : nullptr;
      buttons = 0;
      if (run.wait++ % 8 != 0) return;
      if (run.step == 7 && screen != nullptr) {
        run.poseBeforeSave = screen->GetWorkingCopy()->GetPose(run.charaId, true, 0);
        run.screenStateAfterEdit = screen->GetScreenState();
      }
      if (run.step < sizeof kSteps / sizeof kSteps[0]) {
        buttons = kSteps[run.step++];
        return;
      }
      run.stage = 14;
      run.wait = 0;
      return;
    }
    case 14: {
      buttons = 0;
      if (guide != nullptr) guide->Hide();
      kxSceneCustomize* custom = RunningCustomizeScene();
      const kxUiSelectWindowApp* question = custom != nullptr ? custom->GetQuestion() : nullptr;
      if (custom == nullptr || custom->GetState() != kxSceneCustomize::kSaveQuestion || question == nullptr ||
          question->GetPhase() != kxUiTransition::kOpened)
        return;
      run.saveQuestion = true;
      if (++run.wait == 10) buttons = static_cast<uint16_t>(pin::kControllerB);
      if (run.wait > 10) {
        run.stage = 15;
        run.wait = 0;
      }
      return;
    }
    case 15:
      // Saved and popped: the menu takes input again.
      buttons = 0;
      if (guide != nullptr) guide->Hide();
      if (RunningCustomizeScene() != nullptr || run.lastScene != kxSceneCustomizeMenu::kSceneId || menu == nullptr ||
          !menu->IsInputEnabled() || scene->GetState() != kxSceneCustomizeMenu::kMenu)
        return;
      if (++run.wait < 30) return;
      run.stage = 3;
      run.wait = 0;
      return;
    case 3:
      buttons = run.wait++ < 2 ? static_cast<uint16_t>(pin::kControllerA) : 0;
      if (guide != nullptr) guide->Hide();
      if (run.wait > 2 && run.lastScene != kxSceneCustomizeMenu::kSceneId &&
          kxSceneCustomizeMenu::GetCurrent() == nullptr) {
        run.sceneAfterBack = run.lastScene;
        run.stage = 60;
        run.wait = 0;
        run.network.connected = run.network.checkSucceeds = true;
        platform::net::SetScript(&run.network);
        kxNetOnlineCheck::SetRoundPause(1);
      }
      return;
    case 60:
      // Up to online versus, then decide; on to the online root's menu.
      if (guide != nullptr) guide->Hide();
      if (kxSceneModeSelect* select = kxSceneModeSelect::GetInstance();
          run.lastScene == kxSceneTitle::kModeSelectScene && select != nullptr && select->GetScreen() != nullptr &&
          !scenes->IsSceneInStack(kxSceneNetwork::kSceneId)) {
        run.lastCursor = select->GetScreen()->GetCursor();
        // Presses wait while the menu enters: one a step, once it takes them.
        if (select->GetScreen()->GetSubState() != kxUiModeSelect::kSubMenu) {
          buttons = 0;
          return;
        }
        const bool onEntry = run.lastCursor == kxUiModeSelect::kOnline;
        buttons = run.wait++ % 8 < 2 ? static_cast<uint16_t>(onEntry ? pin::kControllerB : pin::kControllerUp) : 0;
        return;
      }
      buttons = 0;
      if (!scenes->IsSceneInStack(kxSceneNetwork::kSceneId)) return;
      run.onlineRoot = true;
      if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
          menu != nullptr && scenes->IsSceneInStack(kxSceneNetBattlePreProcess::kSceneId) &&
          run.preProcessWait.width == 0) {
        kxUiNetDialog* dialog = menu->GetDialog();
        // Read once the menu's fade-in is over.
        const kxUiFade* fade = fw.fade;
        if (dialog != nullptr && dialog->GetPhase() == kxUiTransition::kOpened && dialog->GetMessage() != nullptr &&
            (fade == nullptr || fade->IsDone()) && ++run.preProcessWaitFrames >= 3) {
          run.preProcessWaitText = std::string(dialog->GetMessage()->GetText().c_str()) ==
                                   kxGetText(kxSceneNetBattlePreProcess::kWaitMessage);
          CaptureInto(&run.preProcessWait);
        }
      }
      // The menus once the pre-process has brought the network up.
      if (run.lastScene != kxSceneNetwork::kFirstOnlineScene) return;
      if (const int level = scenes->FindSceneLevel(kxSceneNetBattleMenu::kSceneId); level >= 0) {
        const auto* menuScene = dynamic_cast<kxSceneNetBattleMenu*>(scenes->GetSceneAt(level));
        if (menuScene != nullptr && menuScene->GetState() < kxSceneNetBattleMenu::kMenus) return;
      }
      if (++run.wait < 40) return;
      run.onlineMenu = true;
      CaptureInto(&run.beforeLost);
      // The network goes: the check's thread has seen it once it asked
      // again (the forced check and the round after it).
      run.network.connected = run.network.checkSucceeds = false;
      platform::net::SetScript(&run.network);
      platform::net::WaitForQueries(3);
      run.stage = 61;
      run.wait = 0;
      return;
    case 61: {
      // The lost-connection window, read once it has been open a while.
      const int level = scenes->FindSceneLevel(kxSceneSystemDialogDisconnect::kSceneId);
      auto* lost = level < 0 ? nullptr : dynamic_cast<kxSceneSystemDialogDisconnect*>(scenes->GetSceneAt(level));
      kxUiSelectWindowApp* window = lost != nullptr ? lost->GetWindow() : nullptr;
      if (window == nullptr || window->GetPhase() != kxUiTransition::kOpened || ++run.wait < 30) return;
      run.lostWindowText = window->messageText == zokxString(kxGetText(kxSceneSystemDialogDisconnect::kMessage)) &&
                           !window->messageText.empty();
      CaptureInto(&run.lostWindow);
      run.stage = 62;
      run.wait = 0;
      return;
    }
    case 62:
      // Confirmed: back at the mode select without the online root.
      buttons = run.wait++ % 30 < 2 ? static_cast<uint16_t>(pin::kControllerB) : 0;
      if (run.lastScene != kxSceneTitle::kModeSelectScene || scenes->IsSceneInStack(95)) return;
      buttons = 0;
      run.sceneAfterLost = run.lastScene;
      run.rootAfterLost = scenes->IsSceneInStack(kxSceneNetwork::kSceneId);
      platform::net::SetScript(nullptr);
      kxNetOnlineCheck::SetRoundPause(500);
      run.stage = 4;
      run.wait = 0;
      return;
    default:
      if (++run.wait == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
      return;
  }
}

TEST(RunningGameGpu, TheModeSelectsCustomisationEntryShowsTheMenuBarsAndTheirHighlight) {
  testsupport::TestTempDir dir;
  {
    auto save = std::make_unique<kxSaveData>();
    save->Reset();
    save->SetEulaAgreed();
    save->SetPrivacyPolicyAgreed();
    save->SetDataAnalysisAnswered();
    save->collection.firstBattleFlag = 1;
    SetTutorialShown(save->tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry, 1);
    // The synthetic fighter's taunt card (pose B) owned.
    save->GetCardRecord(3)->state = kItemObtainedSeen | 0x8000u;
    save->UpdateChecksum();
    std::vector<uint8_t> bytes(kxSaveData::kImageSize);
    std::memcpy(bytes.data(), static_cast<const void*>(save.get()), bytes.size());
    ScrambleSaveBuffer(bytes.data(), bytes.size());
    fs::create_directories(SaveFolder(dir));
    FILE* f = std::fopen((SaveFolder(dir) / "MIRUQEL.S").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }
  std::string script;
  for (int frame = 10; frame < 2000; frame += 10)
    script += std::to_string(frame) + " 0 start+b\n" + std::to_string(frame + 3) + " 0 -\n";
  CustomizeRun run;
  g_customizeRun = &run;
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  const int code = RunFreshGame(dir, &WatchCustomize, &observed, script.c_str());
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  g_customizeRun = nullptr;
  pin::SetPadBackend(nullptr);
  platform::net::SetScript(nullptr);
  kxNetOnlineCheck::SetRoundPause(500);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(run.stage, 4) << "the watch stopped at stage " << run.stage << " in scene " << run.lastScene
                          << ", the mode select's cursor at " << run.lastCursor;
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    for (auto [frame, name] :
         {std::pair{&run.first, "customize"}, std::pair{&run.second, "customize_down"}, std::pair{&run.cardTop, "card"},
          std::pair{&run.beforeLost, "online"}, std::pair{&run.lostWindow, "lost_connection"},
          std::pair{&run.cardTitled, "card_titled"}, std::pair{&run.screen, "customize_screen"},
          std::pair{&run.preview, "customize_preview"}}) {
      if (FILE* f = std::fopen((std::string(out) + "." + name + ".ppm").c_str(), "wb")) {
        std::fprintf(f, "P6 %u %u 255\n", frame->width, frame->height);
        for (uint32_t y = 0; y < frame->height; ++y)
          for (uint32_t x = 0; x < frame->width; ++x) std::fwrite(frame->At(x, y).data(), 1, 3, f);
        std::fclose(f);
      }
    }
  }
  EXPECT_EQ(run.itemAfterDown, 1);
  // The character list's first entry, the synthetic fighter's short name;
  // the B medal chosen for taunt slot 0 and saved.
  EXPECT_FALSE(run.wantName.empty());
  EXPECT_EQ(run.listName, run.wantName);
  EXPECT_EQ(run.poseBeforeSave, 1) << "the B medal chosen for taunt slot 0";
  EXPECT_EQ(run.screenStateAfterEdit, kxUiCustomize::kTop);
  EXPECT_TRUE(run.saveQuestion);
  // The preview of taunt slot 0: the fighter drawn where the screen's
  // backdrop was, the lettering running from its command frame, and back on
  // the screen's slot.
  EXPECT_TRUE(run.sawPreview);
  EXPECT_TRUE(run.previewModel);
  EXPECT_TRUE(run.letteringShown);
  EXPECT_GT(run.letteringTime, 0) << "the lettering plays from its frame on";
  EXPECT_GT(run.letteringX, 0.0f) << "placed on the screen";
  EXPECT_GT(run.letteringFrame, 0) << "the taunt's lettering command";
  EXPECT_GT(run.previewCounter, run.letteringFrame);
  EXPECT_EQ(run.sceneAfterPreview, kxSceneCustomize::kSceneId);
  EXPECT_EQ(run.stateAfterPreview, kxUiCustomize::kTauntSlot);
  EXPECT_EQ(run.slotAfterPreview, 0);
  ASSERT_EQ(run.preview.width, static_cast<uint32_t>(kPauseWidth));
  {
    const float scale = static_cast<float>(kPauseWidth) / 1280.0f;
    int changed = 0;
    for (int y = 260; y < 640; y += 8)
      for (int x = 580; x < 700; x += 8) {
        const auto& a = run.screen.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
        const auto& b = run.preview.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
        changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) >= 30 ? 1 : 0;
      }
    EXPECT_GE(changed, 20) << "the fighter in the middle of the preview";
    // The taunt's default lettering: its word in the calls' yellow to
    // orange letters.
    int lettering = 0;
    for (uint32_t y = 0; y < run.preview.height; ++y)
      for (uint32_t x = 0; x < run.preview.width; ++x) {
        const auto& p = run.preview.At(x, y);
        lettering += p[0] > 220 && p[1] > 110 && p[2] < 90 ? 1 : 0;
      }
    EXPECT_GT(lettering, 100) << "the lettering drawn over the preview";
    // The placement screen's button panel and title once it takes input.
    auto at = [&](float x, float y) {
      return run.preview.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
    };
    ExpectNear(at(testsupport::kPlacementPairX, testsupport::kPlacementRotateY), testsupport::kPlacementPanelColour,
               "the turn button under its pointer area");
    // The title is a picture of its word in the titles' gold over its
    // node's box, and nothing of it beside the box.
    const auto title = [&](float x0, float x1) {
      return LetteringIn(
          run.preview, static_cast<uint32_t>(x0 * scale),
          static_cast<uint32_t>((testsupport::kPlacementTitleY - 16) * scale), static_cast<uint32_t>(x1 * scale),
          static_cast<uint32_t>((testsupport::kPlacementTitleY + 16) * scale), testsupport::WordKind::kTitle);
    };
    const float titleX = testsupport::kPlacementTitleX;
    EXPECT_TRUE(title(titleX - 160, titleX + 160).ShowsWords())
        << "the placement title on its node: " << title(titleX - 160, titleX + 160);
    EXPECT_EQ(title(titleX - 300, titleX - 170).fill, 0) << "left of it";
    EXPECT_EQ(title(titleX + 170, titleX + 300).fill, 0) << "right of it";
  }
  ASSERT_GE(run.recordIndex, 0);
  {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen((SaveFolder(dir) / "MIRUQEL.S").c_str(), "rb")) {
      bytes.resize(kxSaveData::kImageSize);
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
    }
    ASSERT_EQ(bytes.size(), kxSaveData::kImageSize);
    ScrambleSaveBuffer(bytes.data(), bytes.size());
    auto stored = std::make_unique<kxSaveData>();
    std::memcpy(static_cast<void*>(stored.get()), bytes.data(), bytes.size());
    EXPECT_TRUE(stored->IsChecksumValid());
    EXPECT_EQ(stored->collection.charas[run.recordIndex].effects[0].byte0, 1) << "the saved pose byte";
  }
  // The screen drew its slot windows over the menu background.
  ASSERT_EQ(run.screen.width, static_cast<uint32_t>(kPauseWidth));
  {
    const float scale = static_cast<float>(kPauseWidth) / 1280.0f;
    const uint32_t colour5 = testsupport::kCmnMenuColours[4];
    const int bg[3] = {int(colour5 >> 24), int((colour5 >> 16) & 0xFF), int((colour5 >> 8) & 0xFF)};
    const auto& p = run.screen.At(static_cast<uint32_t>((testsupport::kCustomizeWindowX + 450) * scale),
                                  static_cast<uint32_t>((testsupport::kCustomizeWindowTop + 150) * scale));
    EXPECT_GE(std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]), 30)
        << "the taunt window: " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  }
  EXPECT_EQ(run.shopMedals, 10) << "the synthetic fighter's eight items and its two starting cards as medals";
  EXPECT_EQ(run.sceneAfterShop, kxSceneCustomizeMenu::kSceneId);
  EXPECT_EQ(run.sceneAfterBack, kxSceneTitle::kModeSelectScene);
  // Online versus and the lost connection: the window's text over the
  // menu's frame, and back to the mode select without the online root.
  EXPECT_TRUE(run.onlineRoot);
  EXPECT_TRUE(run.onlineMenu) << "the online root's menu";
  EXPECT_TRUE(run.preProcessWaitText) << "networkmode_095 while the network comes up";
  ASSERT_EQ(run.preProcessWait.width, static_cast<uint32_t>(kPauseWidth));
  {
    // The wait message's white glyphs in the middle of the screen, where
    // the menu (once the message has gone) has none.
    const float scale = static_cast<float>(kPauseWidth) / 1280.0f;
    int glyphs = 0;
    for (int y = 320; y < 400; y += 2)
      for (int x = 440; x < 840; x += 2) {
        const auto& a = run.beforeLost.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
        const auto& b = run.preProcessWait.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
        glyphs += std::min({b[0], b[1], b[2]}) >= 200 && std::min({a[0], a[1], a[2]}) < 200 ? 1 : 0;
      }
    const auto& mid = run.preProcessWait.At(static_cast<uint32_t>(640 * scale), static_cast<uint32_t>(360 * scale));
    EXPECT_GT(glyphs, 5) << "the pre-process's wait message; the middle: " << int(mid[0]) << " " << int(mid[1]) << " "
                         << int(mid[2]);
  }
  EXPECT_TRUE(run.lostWindowText) << "netsys_001";
  EXPECT_EQ(run.sceneAfterLost, kxSceneTitle::kModeSelectScene);
  EXPECT_FALSE(run.rootAfterLost);
  ASSERT_EQ(run.lostWindow.width, static_cast<uint32_t>(kPauseWidth));
  {
    // The window stands in the middle of the screen: its frame and its
    // white text change the pixels there.
    const float scale = static_cast<float>(kPauseWidth) / 1280.0f;
    int changed = 0, glyphs = 0, samples = 0;
    for (int y = 300; y < 420; y += 4)
      for (int x = 440; x < 840; x += 4) {
        const auto& a = run.beforeLost.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
        const auto& b = run.lostWindow.At(static_cast<uint32_t>(x * scale), static_cast<uint32_t>(y * scale));
        changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) >= 30 ? 1 : 0;
        // The message's lines sit above the confirming row (y 380-400).
        if (y < 360) glyphs += std::min({b[0], b[1], b[2]}) >= 200 && std::min({a[0], a[1], a[2]}) < 200 ? 1 : 0;
        ++samples;
      }
    EXPECT_GT(changed, samples / 4) << "the lost-connection window";
    EXPECT_GT(glyphs, 5) << "its message";
  }
  ASSERT_EQ(run.first.width, static_cast<uint32_t>(kPauseWidth));
  ASSERT_EQ(run.second.width, static_cast<uint32_t>(kPauseWidth));
  const float half = static_cast<float>(kPauseWidth) / 1280.0f;
  // Background 5 behind the bars.
  const uint32_t colour5 = testsupport::kCmnMenuColours[4];
  const int want[3] = {int(colour5 >> 24), int((colour5 >> 16) & 0xFF), int((colour5 >> 8) & 0xFF)};
  auto isBackground = [&](const std::array<uint8_t, 3>& p) {
    return std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 30;
  };
  // The bands apart from the background down a column: through every
  // bar's middle, and through the part only the highlighted (wider) bar
  // reaches.
  auto bands = [&](Frame& frame, float x, std::vector<int32_t>* rows) {
    const uint32_t column = static_cast<uint32_t>(x * half);
    int n = 0;
    bool inBand = false;
    for (uint32_t y = static_cast<uint32_t>(140.0f * half); y < static_cast<uint32_t>(420.0f * half); ++y) {
      const bool bar = !isBackground(frame.At(column, y));
      if (bar && !inBand) {
        ++n;
        if (rows != nullptr)
          rows->push_back(static_cast<int32_t>(std::lround(
              (static_cast<float>(y) / half + testsupport::kVersusBarHeight / 2 - testsupport::kCustomizeBarTop) /
              testsupport::kCustomizeBarPitch)));
      }
      inBand = bar;
    }
    return n;
  };
  int background = 0;
  for (uint32_t y = 0; y < run.first.height; y += 8)
    for (uint32_t x = 0; x < run.first.width; x += 8) background += isBackground(run.first.At(x, y)) ? 1 : 0;
  EXPECT_GT(background, static_cast<int>((kPauseWidth / 8) * (kPauseHeight / 8)) / 5) << "the common background 5";
  EXPECT_EQ(bands(run.first, testsupport::kCustomizeBarX + 300.0f, nullptr), 3) << "the three bars";
  const float onlyHighlighted = testsupport::kCustomizeBarX + testsupport::kVersusBarWidth;
  std::vector<int32_t> before, after;
  EXPECT_EQ(bands(run.first, onlyHighlighted, &before), 1);
  EXPECT_EQ(bands(run.second, onlyHighlighted, &after), 1);
  EXPECT_EQ(before, std::vector<int32_t>({0})) << "the first bar highlighted";
  EXPECT_EQ(after, std::vector<int32_t>({1})) << "the highlight on the second bar";

  // The player card mode: its top menu's two bars and the own card; the
  // one owned title chosen shows on the card's plate, and the automatic
  // save on the way back wrote it as the selected title.
  EXPECT_GE(run.cardTitles, 1) << "title 21 among the owned ones";
  EXPECT_EQ(run.chosenTitle, 21);
  EXPECT_EQ(run.topCursorAfterEdit, 0) << "back from the title choice";
  EXPECT_EQ(run.plateTitle, run.plateWant);
  EXPECT_EQ(run.sceneAfterCard, kxSceneCustomizeMenu::kSceneId);
  ASSERT_EQ(run.cardTop.width, static_cast<uint32_t>(kPauseWidth));
  ASSERT_EQ(run.cardTitled.width, static_cast<uint32_t>(kPauseWidth));
  const auto near = [](const std::array<uint8_t, 3>& p, const std::array<uint8_t, 3>& q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 30;
  };
  {
    const uint32_t column = static_cast<uint32_t>((testsupport::kPlayerCardBarX + 100.0f) * half);
    const std::array<uint8_t, 3> above =
        run.cardTop.At(column, static_cast<uint32_t>((testsupport::kPlayerCardBarTop - 70.0f) * half));
    int n = 0;
    bool inBand = false;
    for (uint32_t y = static_cast<uint32_t>((testsupport::kPlayerCardBarTop - 70.0f) * half);
         y < static_cast<uint32_t>((testsupport::kPlayerCardBarTop + 150.0f) * half); ++y) {
      const bool bar = !near(run.cardTop.At(column, y), above);
      if (bar && !inBand) ++n;
      inBand = bar;
    }
    EXPECT_EQ(n, 2) << "the top menu's bars";
  }
  // The card's rectangle (480 x 300 at 80, 160) stands apart from the
  // backdrop seen at the frame's lower left corner.
  const std::array<uint8_t, 3> backdrop = run.cardTop.At(4, run.cardTop.height - 4);
  int onCard = 0, cardSamples = 0;
  for (float y = 170.0f; y < 450.0f; y += 8.0f)
    for (float x = 90.0f; x < 550.0f; x += 8.0f) {
      ++cardSamples;
      onCard +=
          near(run.cardTop.At(static_cast<uint32_t>(x * half), static_cast<uint32_t>(y * half)), backdrop) ? 0 : 1;
    }
  EXPECT_GT(onCard, cardSamples / 2) << "the own card";
  // The plate (280 wide, centred 240 across and 58 down the card).
  int plate = 0;
  for (uint32_t y = static_cast<uint32_t>(196.0f * half); y < static_cast<uint32_t>(240.0f * half); ++y)
    for (uint32_t x = static_cast<uint32_t>(170.0f * half); x < static_cast<uint32_t>(470.0f * half); ++x)
      plate += near(run.cardTop.At(x, y), run.cardTitled.At(x, y)) ? 0 : 1;
  EXPECT_GT(plate, 20) << "the chosen title's glyphs on the plate";
  std::vector<uint8_t> image(kxSaveData::kImageSize);
  FILE* f = std::fopen((SaveFolder(dir) / "MIRUQEL.S").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(image.data(), 1, image.size(), f), image.size());
  std::fclose(f);
  ScrambleSaveBuffer(image.data(), image.size());
  auto written = std::make_unique<kxSaveData>();
  std::memcpy(static_cast<void*>(written.get()), image.data(), image.size());
  EXPECT_EQ(written->profile.selectedTitle, 21u) << "the automatic save's image";
}

// The generated cutscene over the title (QEL_CUTSCENE=adv_test): once the
// demo scene has ended its demos and its white end fade covers the screen,
// one frame is captured.
struct CutsceneRun {
  std::vector<int32_t> scenes;
  float opacity = 0.0f;
};
CutsceneRun* g_cutsceneRun = nullptr;
void WatchCutsceneFade() {
  Observed& o = *g_observed;
  CutsceneRun& run = *g_cutsceneRun;
  kxFramework& fw = kxFramework::Get();
  kxSceneManager* scenes = fw.sceneManager;
  if (scenes == nullptr) return;
  const int32_t id = scenes->GetCurrentSceneId();
  if (run.scenes.empty() || run.scenes.back() != id) run.scenes.push_back(id);
  if (!o.captured) {
    const kxUiFade* fade = fw.fade;
    auto* demo =
        id == kxSceneDemo::kSceneId ? dynamic_cast<kxSceneDemo*>(scenes->GetSceneAt(scenes->GetTop())) : nullptr;
    if (demo == nullptr || demo->GetState().GetState() != kxSceneDemoState::kEnd || fade == nullptr ||
        !fade->IsCovered()) {
      // Past the cutscene without a covered fade: nothing more to see.
      if (id == kxSceneTitle::kSceneId && std::count(run.scenes.begin(), run.scenes.end(), kxSceneDemo::kSceneId) > 0)
        kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
      return;
    }
    run.opacity = fade->opacity;
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &o.frame);
    o.captured = true;
    return;
  }
  if (++o.framesAfterCapture == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

TEST(RunningGameGpu, TheCutscenesEndFadeTurnsTheFrameWhite) {
  testsupport::TestTempDir dir;
  // b skips the boot logos and the caution (start would open the
  // cutscene's skip window).
  std::string script;
  for (int frame = 10; frame < 250; frame += 10)
    script += std::to_string(frame) + " 0 b\n" + std::to_string(frame + 3) + " 0 -\n";
  CutsceneRun run;
  g_cutsceneRun = &run;
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  setenv("QEL_CUTSCENE", "adv_test", 1);
  const int code = RunFreshGame(dir, &WatchCutsceneFade, &observed, script.c_str());
  unsetenv("QEL_CUTSCENE");
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  g_cutsceneRun = nullptr;
  EXPECT_EQ(code, 0);
  std::string seen;
  for (int32_t id : run.scenes) seen += " " + std::to_string(id);
  ASSERT_TRUE(observed.captured) << "scenes" << seen;
  Frame& frame = observed.frame;
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    if (FILE* f = std::fopen((std::string(out) + ".fade.ppm").c_str(), "wb")) {
      std::fprintf(f, "P6 %u %u 255\n", frame.width, frame.height);
      for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) std::fwrite(frame.At(x, y).data(), 1, 3, f);
      std::fclose(f);
    }
  }
  EXPECT_FLOAT_EQ(run.opacity, 1.0f);
  ASSERT_EQ(frame.width, static_cast<uint32_t>(kPauseWidth));
  // The corners, the middle and a point of each quarter.
  const uint32_t w = frame.width, h = frame.height;
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{w - 1, 0u}, std::pair{0u, h - 1}, std::pair{w - 1, h - 1},
                             std::pair{w / 2, h / 2}, std::pair{w / 4, h / 4}, std::pair{w * 3 / 4, h * 3 / 4}}) {
    const std::array<uint8_t, 3> c = frame.At(x, y);
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_GE(c[channel], 253) << "(" << x << ", " << y << ") channel " << channel;
  }
}

// The generated cutscene's 3D screen, captured at points of its two demos:
// the arena of the first one before its depth of field, before its radial
// filter, under it and its radial blur and inside its brightness fade (its
// fog by then at full), and the body of the second one before its colour
// set's delay, under its brightness adjustment and once the set has faded
// the clump in; and the first post-effect track's fade in from black.
struct CutsceneShot {
  const char* what;
  bool secondDemo;  // the demo with the animation track "body"
  float clock;      // the first frame whose demo clock has reached this
  Frame frame = {};
  bool taken = false;
};
struct CutsceneShots {
  CutsceneShot shots[19] = {{"the arena", false, 15.0f},
                            {"the radial filter", false, 30.0f},
                            {"the faded arena", false, 75.0f},
                            {"the body", true, 54.0f},
                            {"the body before its tint", true, 6.0f},
                            {"the picture starting its slide", true, 10.0f},
                            {"the caption fading in", true, 22.0f},
                            {"the caption faded in", true, 40.0f},
                            // The first post-effect track's plates.
                            {"the fade in's start", false, 0.0f},
                            {"the fade in halfway", false, 5.0f},
                            {"the fade in done", false, 10.0f},
                            // The title card and its end caption.
                            {"the title card", false, 22.0f},
                            {"the end caption", false, 42.0f},
                            // The cross-fade: the first demo's captured
                            // picture over the second's first frames.
                            {"the captured picture", true, 1.0f},
                            {"the captured picture fading out", true, 3.0f},
                            // The screen parameters: the arena before its
                            // depth of field, under its radial blur, and
                            // the second demo's brightness adjustment and
                            // after it.
                            {"the sharp arena", false, 9.0f},
                            {"the blurred arena", false, 55.0f},
                            {"the brightened body", true, 46.0f},
                            {"the body after its brightness", true, 52.0f}};
  int framesAfterLast = 0;
  bool demoSeen = false;
  float bodyLevel = -1.0f;
};
CutsceneShots* g_cutsceneShots = nullptr;
void WatchCutscenePicture() {
  CutsceneShots& run = *g_cutsceneShots;
  kxFramework& fw = kxFramework::Get();
  const bool all =
      std::all_of(std::begin(run.shots), std::end(run.shots), [](const CutsceneShot& s) { return s.taken; });
  kxSceneManager* scenes = fw.sceneManager;
  const bool inDemo = scenes != nullptr && scenes->IsSceneInStack(kxSceneDemo::kSceneId);
  run.demoSeen = run.demoSeen || inDemo;
  // Past the cutscene with shots missing: nothing more to see.
  if (all || (run.demoSeen && !inDemo)) {
    if (++run.framesAfterLast >= 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
    return;
  }
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr) return;
  auto* body = dynamic_cast<kxDemoAnmState*>(demo->FindAnmTrack("body"));
  for (CutsceneShot& shot : run.shots) {
    if (shot.taken || shot.secondDemo != (body != nullptr) || demo->clock < shot.clock) continue;
    if (body != nullptr && body->colorSet != nullptr && !body->colorSet->items.empty())
      run.bodyLevel = body->colorSet->items[0].level;
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &shot.frame);
    shot.taken = true;
    break;
  }
}

TEST(RunningGameGpu, TheCutscenesThreeDScreenShowsTheArenaItsFilterAndFadeAndTheBody) {
  testsupport::TestTempDir dir;
  std::string script;
  for (int frame = 10; frame < 250; frame += 10)
    script += std::to_string(frame) + " 0 b\n" + std::to_string(frame + 3) + " 0 -\n";
  CutsceneShots run;
  g_cutsceneShots = &run;
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  setenv("QEL_CUTSCENE", "adv_test", 1);
  const int code = RunFreshGame(dir, &WatchCutscenePicture, &observed, script.c_str());
  unsetenv("QEL_CUTSCENE");
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  g_cutsceneShots = nullptr;
  EXPECT_EQ(code, 0);
  for (CutsceneShot& shot : run.shots) {
    ASSERT_TRUE(shot.taken) << shot.what;
    ASSERT_EQ(shot.frame.width, static_cast<uint32_t>(kPauseWidth)) << shot.what;
    if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
      if (FILE* f = std::fopen((std::string(out) + "." + std::to_string(&shot - &run.shots[0]) + "." +
                                std::to_string(int(shot.clock)) + ".ppm")
                                   .c_str(),
                               "wb")) {
        std::fprintf(f, "P6 %u %u 255\n", shot.frame.width, shot.frame.height);
        for (uint32_t y = 0; y < shot.frame.height; ++y)
          for (uint32_t x = 0; x < shot.frame.width; ++x) std::fwrite(shot.frame.At(x, y).data(), 1, 3, f);
        std::fclose(f);
      }
    }
  }
  // Texels of a rectangle (every second one) that pass a test, and the
  // rectangle's mean green.
  struct Area {
    int count = 0, of = 0;
    double green = 0;
  };
  auto area = [](Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, auto test) {
    Area a;
    for (uint32_t y = y0; y < y1; y += 2)
      for (uint32_t x = x0; x < x1; x += 2) {
        const std::array<uint8_t, 3> p = frame.At(x, y);
        ++a.of;
        a.green += p[1];
        if (test(p[0], p[1], p[2])) ++a.count;
      }
    a.green /= std::max(a.of, 1);
    return a;
  };
  auto floor = [](int r, int g, int b) { return g >= 50 && g > r && g > b; };
  const uint32_t w = kPauseWidth, h = kPauseHeight;
  // The floor fills the lower fifth of the frame, left and right of the
  // tree and its grass in the middle.
  Area lit[2];
  for (int k = 0; k < 2; ++k) {
    Frame& f = run.shots[k == 0 ? 0 : 2].frame;
    const Area left = area(f, 0, h * 4 / 5, w / 3, h, floor), right = area(f, w * 2 / 3, h * 4 / 5, w, h, floor);
    lit[k].count = left.count + right.count;
    lit[k].of = left.of + right.of;
    lit[k].green = (left.green + right.green) / 2;
  }
  EXPECT_GT(lit[0].count, lit[0].of * 9 / 10) << "the floor before the fade";
  // The fade to 0.4 darkens the near floor in the lowest tenth, closer to
  // the camera than the fog's start (the save icon's grey bar shows above
  // it at the lower right).
  auto any = [](int, int, int) { return true; };
  Area nearFloor[2];
  for (int k = 0; k < 2; ++k) {
    Frame& f = run.shots[k == 0 ? 0 : 2].frame;
    const Area left = area(f, 0, h * 9 / 10, w / 3, h, any), right = area(f, w * 2 / 3, h * 9 / 10, w, h, any);
    nearFloor[k].green = (left.green + right.green) / 2;
  }
  EXPECT_LT(nearFloor[1].green, nearFloor[0].green * 0.6)
      << "the near floor in the fade (" << nearFloor[0].green << " before)";
  // The fog (grey-blue, rate 0.7 from 900 on) covers what lies beyond: the
  // far floor below (its green gives way to the fog's grey, which the fade
  // darkens but leaves neutral).
  auto grey = [](int r, int g, int b) { return g >= 30 && std::abs(r - g) <= 12 && std::abs(g - b) <= 12; };
  // From 20 to 70 the radial filter tints the frame red around its centre,
  // more there than in the corners.
  Frame& tinted = run.shots[1].frame;
  auto red = [](int r, int g, int b) { return r >= 100 && r > g + 40 && r > b + 40; };
  // The kind-4 message window from 60: its dark blue frame around the line
  // at the upper left (UI 170-470 x 138-220), left of the centred text.
  auto windowBlue = [](int r, int g, int b) { return b >= 60 && b > r + 30 && b > g + 20; };
  const float wx = static_cast<float>(w) / 1280.0f, wy = static_cast<float>(h) / 720.0f;
  const Area frameArea = area(run.shots[2].frame, static_cast<uint32_t>(180 * wx), static_cast<uint32_t>(148 * wy),
                              static_cast<uint32_t>(240 * wx), static_cast<uint32_t>(210 * wy), windowBlue);
  EXPECT_GT(frameArea.count, frameArea.of * 9 / 10) << "the message window's frame";
  EXPECT_EQ(area(run.shots[0].frame, static_cast<uint32_t>(180 * wx), static_cast<uint32_t>(148 * wy),
                 static_cast<uint32_t>(240 * wx), static_cast<uint32_t>(210 * wy), windowBlue)
                .count,
            0)
      << "no window before its key";
  const Area centre = area(tinted, w * 2 / 5, h * 2 / 5, w * 3 / 5, h * 3 / 5, red);
  EXPECT_GT(centre.count, centre.of * 9 / 10) << "the filter's centre";
  const std::array<uint8_t, 3> inner = tinted.At(w * 3 / 8, h / 3), corner = tinted.At(4, 4);
  EXPECT_GT(inner[0], corner[0] + 40) << "the filter fades toward the corners";
  EXPECT_EQ(area(run.shots[0].frame, w * 2 / 5, h * 2 / 5, w * 3 / 5, h * 3 / 5, red).count, 0)
      << "no tint before the filter";
  // How sharp the edges of a rectangle are: per row (or column) whose
  // summed channels span at least 60, the largest step between neighbours
  // over that span (1 for a hard edge, small for a soft one); the mean of
  // those rows and their count.
  struct Sharpness {
    double mean = 0;
    int lines = 0;
  };
  auto brightness = [](const std::array<uint8_t, 3>& p) { return p[0] + p[1] + p[2]; };
  // The trunk's brown against the blue sky differs in hue more than in
  // brightness: blue minus red.
  auto blueOverRed = [](const std::array<uint8_t, 3>& p) { return p[2] - p[0] + 255; };
  auto sharpness = [](Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, bool alongRows, auto value) {
    Sharpness s;
    const uint32_t outer0 = alongRows ? y0 : x0, outer1 = alongRows ? y1 : x1;
    const uint32_t inner0 = alongRows ? x0 : y0, inner1 = alongRows ? x1 : y1;
    for (uint32_t o = outer0; o < outer1; ++o) {
      int lo = 1 << 20, hi = -1, step = 0, previous = -1;
      for (uint32_t i = inner0; i < inner1; ++i) {
        const std::array<uint8_t, 3> p = alongRows ? frame.At(i, o) : frame.At(o, i);
        const int v = value(p);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (previous >= 0) step = std::max(step, std::abs(v - previous));
        previous = v;
      }
      if (hi - lo < 60) continue;
      s.mean += static_cast<double>(step) / (hi - lo);
      ++s.lines;
    }
    if (s.lines > 0) s.mean /= s.lines;
    return s;
  };
  // Depth of field from 10: the tree's trunk, far behind the focus, has hard
  // edges against the sky at 9 and soft ones at 15.
  {
    const Sharpness before = sharpness(run.shots[15].frame, w * 2 / 5, h / 20, w * 3 / 5, h / 3, true, blueOverRed);
    const Sharpness after = sharpness(run.shots[0].frame, w * 2 / 5, h / 20, w * 3 / 5, h / 3, true, blueOverRed);
    ASSERT_GT(before.lines, 50) << "the trunk against the sky";
    ASSERT_GT(after.lines, 50) << "the trunk against the sky under the depth of field";
    EXPECT_GT(before.mean, 0.9) << "the trunk before the depth of field";
    EXPECT_LT(after.mean, 0.5) << "the trunk under the depth of field";
  }
  // The radial blur (at 0.6 from 50, gone by 70) softens the trunk's edges
  // against the fogged sky at 55, against the same camera and depth of field
  // at 75, when it is gone: every row across the trunk's upper part spans
  // enough in both (the measure is a ratio, so the fade's darker picture at
  // 75 and the filter's tint at 55 leave it as it is), and its steps are
  // far softer under the blur.
  {
    const Sharpness blurred = sharpness(run.shots[16].frame, w * 5 / 16, 0, w * 5 / 8, h * 5 / 12, true, brightness);
    const Sharpness unblurred = sharpness(run.shots[2].frame, w * 5 / 16, 0, w * 5 / 8, h * 5 / 12, true, brightness);
    ASSERT_GT(blurred.lines, static_cast<int>(h * 5 / 12) * 9 / 10) << "the trunk against the sky under the blur";
    ASSERT_GT(unblurred.lines, static_cast<int>(h * 5 / 12) * 9 / 10) << "the trunk against the sky after the blur";
    EXPECT_LT(blurred.mean, unblurred.mean * 0.6) << "the blur (" << unblurred.mean << " without it)";
  }
  // The fog reaches the far arena too: the floor just below the horizon
  // (right of the tree, away from the fighter's grey legs) is green at 9,
  // before the fog's key, and the fog's grey at 75.
  for (int k : {15, 2}) {
    const Area far = area(run.shots[k].frame, w * 2 / 3, h * 13 / 25, w, h * 3 / 5, grey);
    if (k == 15)
      EXPECT_EQ(far.count, 0) << "the far floor before the fog";
    else
      EXPECT_GT(far.count, far.of * 9 / 10) << "the far floor under the fog";
  }
  // The second demo's brightness adjustment (0.2 from 42 to 50, over an
  // identity colour conversion at rate 1) lifts the black at the frame's
  // left edge to a dark grey of about 51, which is black again at 52.
  {
    auto lifted = [](int r, int g, int b) {
      return std::abs(r - 51) <= 8 && std::abs(g - 51) <= 8 && std::abs(b - 51) <= 8;
    };
    auto black = [](int r, int g, int b) { return r + g + b < 30; };
    const Area brightened = area(run.shots[17].frame, 0, 0, w / 8, h, lifted);
    const Area after = area(run.shots[18].frame, 0, 0, w / 8, h, black);
    EXPECT_GT(brightened.count, brightened.of * 9 / 10) << "the brightened black";
    EXPECT_GT(after.count, after.of * 9 / 10) << "the black after the brightness";
  }
  // The body stands in the middle of the animated camera's view over the
  // black of a demo without a stage: before its colour set's delay its
  // clothes' blue on the chest, lit texels down its middle; the frame's
  // edges stay black.
  EXPECT_EQ(run.bodyLevel, 1.0f);
  auto unlit = [](int r, int g, int b) { return r + g + b < 30; };
  auto blue = [](int r, int g, int b) { return b >= 80 && b > r + 30 && b > g + 20; };
  // The colour set's clump "body" in the set's warm tint (1, 0.8, 0.6).
  auto tint = [](int r, int g, int b) { return r >= 247 && std::abs(g - 204) <= 8 && std::abs(b - 153) <= 8; };
  for (int k : {4, 3}) {
    Frame& body = run.shots[k].frame;
    const char* what = run.shots[k].what;
    const Area middle =
        area(body, w * 2 / 5, h / 8, w * 3 / 5, h * 7 / 8, [&](int r, int g, int b) { return !unlit(r, g, b); });
    EXPECT_GT(middle.count, middle.of / 3) << what;
    const Area edge = area(body, 0, 0, w / 8, h, unlit);
    EXPECT_GT(edge.count, edge.of * 9 / 10) << what << ": the left edge";
    const Area chest = area(body, w * 2 / 5, h / 4, w * 3 / 5, h / 2, blue);
    const Area warm = area(body, w * 2 / 5, h / 8, w * 3 / 5, h * 7 / 8, tint);
    if (k == 4) {
      EXPECT_GT(chest.count, 0) << what << ": the chest";
      EXPECT_LT(warm.count, warm.of / 100) << what;
    } else {
      // At level 1 the whole clump, clothes included, takes the tint.
      EXPECT_EQ(chest.count, 0) << what << ": the chest";
      EXPECT_GT(warm.count, middle.count / 2) << what;
    }
  }
  // The second demo's UI: the picture (kAdvTestUiPicColour, 32 units
  // square) slides in from the left edge at y 160 of the 1280 x 720 UI
  // screen; the caption, white, left-aligned at x 400 and centred on y 620
  // once its move is over, fades in from 17 to 36.
  const float sx = static_cast<float>(w) / 1280.0f, sy = static_cast<float>(h) / 720.0f;
  auto cyan = [](int r, int g, int b) { return r < 90 && g >= 180 && b >= 210; };
  const uint32_t picTop = static_cast<uint32_t>(150 * sy), picBottom = static_cast<uint32_t>(200 * sy);
  const Area picStart = area(run.shots[5].frame, 0, picTop, static_cast<uint32_t>(60 * sx), picBottom, cyan);
  const Area picEnd = area(run.shots[7].frame, static_cast<uint32_t>(230 * sx), picTop, static_cast<uint32_t>(290 * sx),
                           picBottom, cyan);
  EXPECT_GT(picStart.count, 0) << "the picture at the left edge as its slide starts";
  EXPECT_EQ(area(run.shots[7].frame, 0, picTop, static_cast<uint32_t>(60 * sx), picBottom, cyan).count, 0)
      << "the picture has left the edge";
  EXPECT_GT(picEnd.count, 0) << "the picture at the end of its slide";
  // The caption's first letters, left of the body.
  auto brightest = [&](Frame& frame) {
    int best = 0;
    for (uint32_t y = static_cast<uint32_t>(590 * sy); y < static_cast<uint32_t>(650 * sy); ++y)
      for (uint32_t x = static_cast<uint32_t>(396 * sx); x < static_cast<uint32_t>(500 * sx); ++x) {
        const std::array<uint8_t, 3> p = frame.At(x, y);
        if (std::abs(p[0] - p[1]) <= 24 && std::abs(p[1] - p[2]) <= 24) best = std::max<int>(best, p[1]);
      }
    return best;
  };
  const int hidden = brightest(run.shots[5].frame), fading = brightest(run.shots[6].frame),
            shown = brightest(run.shots[7].frame);
  EXPECT_LT(hidden, 30) << "the caption before its fade";
  EXPECT_GT(fading, hidden + 20) << "the caption fading in";
  EXPECT_GT(shown, fading + 40) << "the caption faded in";
  EXPECT_GE(shown, 230);
  // The UI clump's bar (dark blue-grey, kAdvTestUiFrameSize from its
  // position) at the end of its move, and the animation pinned to its
  // "dmy" node (a yellow square) at that node: UI clumps are not culled by
  // the cutscene's camera.
  auto bar = [](int r, int g, int b) {
    return std::abs(r - 48) <= 10 && std::abs(g - 48) <= 10 && std::abs(b - 64) <= 10;
  };
  auto yellow = [](int r, int g, int b) { return r >= 200 && g >= 180 && b < 80; };
  auto ui = [&](float x, float y) { return std::array<uint32_t, 2>{uint32_t(x * sx), uint32_t(y * sy)}; };
  const float barX = testsupport::kAdvTestUiFrameTo[0], barY = testsupport::kAdvTestUiFrameTo[1];
  const auto barLo = ui(barX + 8, barY + 8), barHi = ui(barX + 150, barY + testsupport::kAdvTestUiFrameSize[1] - 8);
  const Area barArea = area(run.shots[7].frame, barLo[0], barLo[1], barHi[0], barHi[1], bar);
  EXPECT_GT(barArea.count, barArea.of * 9 / 10) << "the UI clump's bar";
  const float markX = barX + testsupport::kAdvTestUiDmyOffset[0], markY = barY + testsupport::kAdvTestUiDmyOffset[1];
  const auto markLo = ui(markX - 8, markY - 8), markHi = ui(markX + 8, markY + 8);
  const Area markArea = area(run.shots[7].frame, markLo[0], markLo[1], markHi[0], markHi[1], yellow);
  EXPECT_GT(markArea.count, markArea.of * 9 / 10) << "the animation pinned to the bar's node";
  // The first post-effect track's black plate fades entry 1 in over demo
  // frames 0-10: black at the start, at alpha 0.5 halfway the grass (its
  // mean over the band right of the tree, which the mottling leaves the
  // same while the camera moves) shows at half its intensity, then at its
  // full.
  auto grassMean = [&](Frame& f) {
    std::array<double, 3> mean{};
    int n = 0;
    for (uint32_t y = h * 11 / 20; y < h * 3 / 4; y += 2)
      for (uint32_t x = w / 2; x < w; x += 2, ++n)
        for (int c = 0; c < 3; ++c) mean[c] += f.At(x, y)[c];
    for (double& v : mean) v /= std::max(n, 1);
    return mean;
  };
  const std::array<double, 3> dark = grassMean(run.shots[8].frame), half = grassMean(run.shots[9].frame),
                              full = grassMean(run.shots[10].frame);
  EXPECT_GT(full[1], 80) << "the grass once the fade is done";
  for (int c = 0; c < 3; ++c) {
    EXPECT_LE(dark[c], full[c] / 8 + 2) << "the first demo opens black, channel " << c;
    EXPECT_NEAR(half[c], full[c] * 0.5, 3.0) << "half way, channel " << c;
  }
  // The cross-fade into the second demo: its first frames show the first
  // demo's last picture (its fogged sky light at the upper left, where the
  // second demo is black, over its darker floor) at alpha 0.8, then fading
  // out; by frame 6 the left edge is the second demo's own black (the body's
  // check above).
  const Area pictureFloor = area(run.shots[13].frame, 0, h * 9 / 10, w / 8, h, any),
             pictureSky = area(run.shots[13].frame, 0, 0, w / 8, h / 10, any),
             fadingSky = area(run.shots[14].frame, 0, 0, w / 8, h / 10, any);
  EXPECT_GT(pictureSky.green, 40.0) << "the captured sky";
  EXPECT_GT(pictureSky.green, pictureFloor.green + 20.0) << "the captured floor: a picture, not a plain plate";
  EXPECT_LT(fadingSky.green, pictureSky.green - 15.0) << "the picture fades out";
  EXPECT_GT(fadingSky.green, 10.0) << "and is still there at frame 3";
  // The first demo's fighter, made by its character track outside a battle:
  // the synthetic fighter's blue clothes where the track placed it, left of
  // the tree and above the floor's lower band, and nowhere right of the
  // middle.
  auto clothes = [](int r, int g, int b) { return b >= 120 && b > r + 40 && b > g + 20; };
  const Area body = area(run.shots[0].frame, w * 2 / 9, h / 5, w * 3 / 8, h * 3 / 5, clothes);
  EXPECT_GT(body.count, body.of / 20) << "the fighter's clothes";
  // (Below the hills' tops: the sky above them is blue too.)
  EXPECT_EQ(area(run.shots[0].frame, w / 2, h / 5, w, h, clothes).count, 0) << "no clothes right of the middle";
  // The title card over it: the episode's background picture at the upper
  // left, the eye-catch band across the lower third holding the episode
  // number's plate at its left and the episode name's plate in the middle;
  // then the end caption centred on the screen, in its own texels (not the
  // missing texture's magenta).
  auto near = [](uint32_t colour, int tolerance) {
    return [colour, tolerance](int r, int g, int b) {
      return std::abs(r - int(colour >> 24)) <= tolerance && std::abs(g - int((colour >> 16) & 0xFF)) <= tolerance &&
             std::abs(b - int((colour >> 8) & 0xFF)) <= tolerance;
    };
  };
  Frame& card = run.shots[11].frame;
  const Area picture = area(card, 0, static_cast<uint32_t>(100 * sy), static_cast<uint32_t>(150 * sx),
                            static_cast<uint32_t>(170 * sy), near(testsupport::kAdvTitleBackgroundColour, 12));
  EXPECT_GT(picture.count, picture.of * 9 / 10) << "the card's background picture";
  EXPECT_EQ(area(run.shots[0].frame, 0, 0, static_cast<uint32_t>(150 * sx), static_cast<uint32_t>(170 * sy),
                 near(testsupport::kAdvTitleBackgroundColour, 12))
                .count,
            0)
      << "no card before its key";
  const Area name = area(card, static_cast<uint32_t>(500 * sx), static_cast<uint32_t>(550 * sy),
                         static_cast<uint32_t>(780 * sx), static_cast<uint32_t>(570 * sy), near(0xE0D0B0FFu, 16));
  EXPECT_GT(name.count, name.of * 9 / 10) << "the episode name's plate";
  // The number's plate is a picture of its digit in the titles' gold.
  const testsupport::LetteringPixels number =
      LetteringIn(card, static_cast<uint32_t>(176 * sx), static_cast<uint32_t>(544 * sy),
                  static_cast<uint32_t>(224 * sx), static_cast<uint32_t>(576 * sy), testsupport::WordKind::kTitle);
  EXPECT_TRUE(number.ShowsWords()) << "the episode number's plate: " << number;
  Frame& caption = run.shots[12].frame;
  auto magenta = [](int r, int g, int b) { return r >= 200 && b >= 200 && g < 80; };
  const Area captionArea =
      area(caption, static_cast<uint32_t>(600 * sx), static_cast<uint32_t>(350 * sy), static_cast<uint32_t>(680 * sx),
           static_cast<uint32_t>(370 * sy), near(testsupport::kAdvTitleEndColour, 16));
  EXPECT_GT(captionArea.count, captionArea.of * 9 / 10) << "the end caption";
  EXPECT_EQ(area(caption, 0, 0, w, h, magenta).count, 0) << "no missing texture";
  EXPECT_EQ(area(caption, 0, 0, static_cast<uint32_t>(150 * sx), static_cast<uint32_t>(170 * sy),
                 near(testsupport::kAdvTitleBackgroundColour, 12))
                .count,
            0)
      << "the card is gone with its delete key";
}

void ReadMovieLayers(uint8_t* out) {
  for (int32_t i = 0; i < 3; ++i) {
    const uint8_t* flags = kxGame::GetDrawEnv().GetGameLayerFlags(4 + i);
    out[i] = flags != nullptr ? *flags : 0xFF;
  }
}

// Priority 0: once the opening movie has put its second frame into the
// plane textures, reads the game layers' flags and captures one frame; once
// the movie's scene has gone reads the flags again and quits.
void WatchOpeningMovie() {
  Observed& o = *g_observed;
  kxFramework& fw = kxFramework::Get();
  const int32_t scene = fw.sceneManager != nullptr ? fw.sceneManager->GetCurrentSceneId() : -1;
  if (!o.captured) {
    if (scene != kxSceneOpeningMovie::kSceneId) return;
    const zokxCriSofdec2Manager* movies = zokxCriSofdec2Manager::Get();
    if (movies == nullptr || movies->GetWork()->uploadCount < 2) return;
    ReadMovieLayers(o.movieLayers);
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &Capture, &o.frame);
    o.captured = true;
    return;
  }
  if (!o.movieOver) {
    if (scene == kxSceneOpeningMovie::kSceneId) return;
    ReadMovieLayers(o.layersAfterMovie);
    o.movieOver = true;
  }
  if (++o.framesAfterCapture == 3) kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

TEST(RunningGameGpu, TheOpeningMovieShowsItsPlanesInColourOverTheWholeFrame) {
  testsupport::TestTempDir dir;
  // Start and b skip the boot logos and the caution; the movie itself plays
  // untouched.
  const char* script = "10 0 start+b every 10\n@scene 63\n0 0 -\n";
  Observed observed;
  g_windowWidth = kPauseWidth;
  g_windowHeight = kPauseHeight;
  const int code = RunFreshGame(dir, &WatchOpeningMovie, &observed, script);
  g_windowWidth = kWidth;
  g_windowHeight = kHeight;
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(observed.captured);
  // The game's layers under the movie are switched off while it plays and
  // on again once it is over.
  ASSERT_TRUE(observed.movieOver);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(4 + i);
    EXPECT_EQ(observed.movieLayers[i] & 1, 1) << "off while the movie plays";
    EXPECT_EQ(observed.layersAfterMovie[i] & 1, 0) << "on again after it";
    EXPECT_EQ(observed.layersAfterMovie[i] | 1, observed.movieLayers[i]) << "the other bits kept";
  }
  Frame& frame = observed.frame;
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    if (FILE* f = std::fopen((std::string(out) + ".movie.ppm").c_str(), "wb")) {
      std::fprintf(f, "P6 %u %u 255\n", frame.width, frame.height);
      for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) std::fwrite(frame.At(x, y).data(), 1, 3, f);
      std::fclose(f);
    }
  }
  ASSERT_EQ(frame.width, static_cast<uint32_t>(kPauseWidth));
  // Below the bar's rows the movie's two halves, out to the frame's edges.
  const uint32_t w = frame.width, h = frame.height;
  // The planes hold the colours to within a step of 8 bits: the shader's
  // conversion gives them back closely.
  auto expectColour = [&](uint32_t x, uint32_t y, uint32_t rgba) {
    const std::array<uint8_t, 3> got = frame.At(x, y);
    const int want[3] = {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 6) << "(" << x << ", " << y << ") channel " << c;
  };
  for (const uint32_t y : {h * 3 / 4, h - 2}) {
    for (const uint32_t x : {1u, w / 4, w / 2 - 8}) expectColour(x, y, testsupport::kOpeningMovieLeftColour);
    for (const uint32_t x : {w / 2 + 8, w * 3 / 4, w - 2}) expectColour(x, y, testsupport::kOpeningMovieRightColour);
  }
}

}  // namespace
