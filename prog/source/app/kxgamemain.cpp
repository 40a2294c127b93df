#include "app/kxgamemain.h"

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/scene/kxscenebattleend.h"
#include "battleselect/kxuibattleselectchar.h"
#include "boot/kxsceneautosave.h"
#include "cmn/kxgame.h"
#include "versusoffline/kxuitournamentbattletable.h"
#include "gameservice/gameservice.h"
#include "kxenginesystemhooks.h"
#include "kxframework.h"
#include "kxfwinitparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxtask.h"
#include "math/kxcollisionmanager.h"
#include "effects/zokxshadowprojection.h"
#include "math/kxrecastnavigation.h"
#include "audio/audio.h"
#include "memory/zokxmemory.h"
#include "mixer/zoscoutput.h"
#include "memory/zokxmemoryblockheap.h"
#include "memory/zokxmemoryblockmanager.h"
#include "mode/adventure/kxsceneadvdemo.h"
#include "animation/zokxanmbase.h"
#include "mode/guide/kxuiguide.h"
#include "mode/kxcmnmenumanager.h"
#include "model/zokxclump.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiobject.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/story/kxscenestorymissionresult.h"
#include "mode/story/kxuistorydemo.h"
#include "mode/story/kxuistoryprologue.h"
#include "mode/story/kxuistorymission.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuiranking.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrankingboards.h"
#include "model/zokxchunkmodel.h"
#include "zokxtext.h"
#include "network/kxsavemanager.h"
#include "network/kxnetservicehooks.h"
#include "network/kxsystemdialog.h"
#include "os/namedlock.h"
#include "os/os.h"
#include "savedata/kxsavedata.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbinparser.h"
#include "sound/kxsoundsystem.h"
#include "app/kxbattlescenehooks.h"
#include "app/kxfighterhooks.h"
#include "app/kxkeyconfigdefaults.h"
#include "option/kxuioptionmenu.h"
#include "app/kxapplication.h"
#include "app/kxappwindowproc.h"
#include "app/kxbattledata.h"
#include "app/kxpresencetexts.h"
#include "app/kxsavedatahooks.h"
#include "sys/kxconfigini.h"
#include "app/kxgamerootsequence.h"
#include "app/kxpadscript.h"
#include "sys/kxgameservicehooks.h"
#include "app/kxinputdevices.h"
#include "app/kxkeyconfighooks.h"
#include "app/kxmenucrawler.h"
#include "app/kxbattlewatch.h"
#include "app/kxonlinebattlelog.h"
#include "app/kxuielementhooks.h"
#include "app/scene/kxscenefactory.h"
#include "boot/kxscenenetbattleendsettle.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "gpu/gpu.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxdrawstate.h"
#include "app/kxrenderenginestart.h"
#include "window/window.h"
#include "window/desktopsize.h"
#include "window/messagebox.h"
#include "zokxlibrary.h"
#include "zokxrandom.h"
#include "zokxsystem.h"
#include "ui/kxuiloader.h"

namespace {

constexpr uint64_t kMiB = 1024u * 1024u;
constexpr const char* kSystemErrorTitle = "SYSTEM ERROR";
constexpr const char* kPlatformStartText = "Could not initialize Steam.";
// The start-up's failure messages, in Japanese for the Japanese language
// and in English for every other.
struct StartupText {
  const char* japanese;
  const char* english;
  const char* In(int32_t language) const { return language == kxGame::kJapanese ? japanese : english; }
};
constexpr StartupText kAudioStartText = {"オーディオデバイスの初期化に失敗しました",
                                         "Failed to initialize the audio device."};
constexpr StartupText kGraphicsStartText = {"グラフィックデバイスの初期化に失敗しました\n",
                                            "Failed to initialize the graphics device.\n"};
constexpr const char* kRootSceneName = "SceneRoot";
constexpr int32_t kFrameworkFrameRate = 30;

// The seed of the container keystream, the same one the content builders use.
constexpr uint8_t kContainerSeed[8] = {0x51, 0x45, 0x4C, 0x2D, 0x54, 0x47, 0x42, 0x4E};

kxRunControls g_controls;
int64_t g_frames = 0;
// The frame the pad script ends the run at (0: none).
int64_t g_quitFrame = 0;

// The frame QEL_TEST_FRAME_OUT writes comes this many frames before the
// run's end, so that it is drawn and captured before the frame loop leaves.
constexpr int64_t kFrameOutLead = 3;

// The frames the run has captured so far.
int32_t g_captures = 0;
// The script's part the run last named on stderr.
int32_t g_reportedPart = -1;

// QEL_TEST_AUDIO_MARKS: per frame, where the sound output stands, so that a
// run with SDL's disk audio driver can find a frame's sounds in the file.
std::FILE* g_audioMarks = nullptr;
int32_t g_lastScene = -1;

// "<frame> <frames the audio device filled> <last scene entered> <duel
// frame count, -1 outside a battle>".
void WriteAudioMark() {
  if (g_audioMarks == nullptr) return;
  const platform::audio::Device* device = zoscOutputGetDevice();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool fighting = duel != nullptr && (duel->GetPlayer(0) != nullptr || duel->GetPlayer(1) != nullptr);
  std::fprintf(g_audioMarks, "%lld %llu %d %d\n", static_cast<long long>(g_frames),
               static_cast<unsigned long long>(device != nullptr ? device->FramesFilled() : 0),
               static_cast<int>(g_lastScene), fighting ? static_cast<int>(duel->GetFrameCount()) : -1);
}

// Where a run's n-th captured frame goes (from 1): the first to
// QEL_TEST_FRAME_OUT's file, each later one to that name with ".<n>" added.
std::string CapturePath(int32_t n) {
  return n <= 1 ? g_controls.frameOut : g_controls.frameOut + "." + std::to_string(n);
}

// The capture whose frame's drawn texts the next frame writes (0: none).
int32_t g_textRectsCapture = 0;

// The texts the last frame drew (QEL_TEST_TEXT_RECTS=1), beside its
// captured picture in "<picture>.text": a line per text, its rectangle in
// the 1280 x 720 layout's units, its depth, its colour and its glyphs.
void WriteCapturedTexts(int32_t capture, const std::vector<zokxDrawnTextRect>& texts) {
  const std::string out = CapturePath(capture) + ".text";
  std::FILE* file = std::fopen(out.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "QEL_TEST_TEXT_RECTS: %s: cannot be written: %s\n", out.c_str(), std::strerror(errno));
    return;
  }
  for (const zokxDrawnTextRect& t : texts)
    std::fprintf(file, "%.1f %.1f %.1f %.1f %.3f %08x %s\n", static_cast<double>(t.x0), static_cast<double>(t.y0),
                 static_cast<double>(t.x1), static_cast<double>(t.y1), static_cast<double>(t.depth), t.rgba,
                 t.text.c_str());
  std::fclose(file);
}

// The boxes the last frame drew (QEL_TEST_TEXT_RECTS=1), beside its
// captured picture in "<picture>.boxes", a line each in the layout's
// units: every lettering picture ("lettering", its box and node), the
// guide character's speech bubble and character ("bubble", "chara" and
// the box) and the guide's two texts ("text" and the characters).
void WriteCapturedBoxes(int32_t capture, const std::vector<kxUiDrawnLettering>& lettering) {
  const std::string out = CapturePath(capture) + ".boxes";
  std::FILE* file = std::fopen(out.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "QEL_TEST_TEXT_RECTS: %s: cannot be written: %s\n", out.c_str(), std::strerror(errno));
    return;
  }
  for (const kxUiDrawnLettering& l : lettering)
    std::fprintf(file, "lettering %.1f %.1f %.1f %.1f %s\n", static_cast<double>(l.x0), static_cast<double>(l.y0),
                 static_cast<double>(l.x1), static_cast<double>(l.y1), l.node.c_str());
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (guide != nullptr && guide->GetState() != kxUiGuide::kGone && guide->IsHidden() == 0) {
    const std::pair<const char*, kxUiAnm*> boxes[] = {{"bubble", guide->GetBubbleAnm()},
                                                      {"chara", guide->GetCharaAnm()}};
    for (const auto& [name, anm] : boxes) {
      if (anm == nullptr || anm->visible == 0 || anm->GetPlayer() == nullptr) continue;
      for (const zokxAnmEntry& e : anm->GetPlayer()->entries) {
        if (e.clump == nullptr || !e.clump->hasLocalBounds) continue;
        e.clump->UpdateWorldBounds();
        const zokxClumpBounds& b = e.clump->worldBounds;
        std::fprintf(file, "%s %.1f %.1f %.1f %.1f\n", name, static_cast<double>(b.minimum.x),
                     static_cast<double>(b.minimum.y), static_cast<double>(b.maximum.x),
                     static_cast<double>(b.maximum.y));
      }
    }
    for (const kxUiFontApp* text : {guide->GetBubbleText(), guide->GetNameText()})
      if (text != nullptr && text->GetText().size() > 0) std::fprintf(file, "text %s\n", text->GetText().c_str());
  }
  std::fclose(file);
}

// The parts the last frame drew (QEL_TEST_TEXT_RECTS=1), beside its
// captured picture in "<picture>.parts", a line each in the layout's
// units: "part <first> <last> <kind> <x0> <y0> <x1> <y1> <depth> <rgba>
// <flat> <element> <name>" for every model, quad and text drawn (the ranks
// of its first and last draw in the order the device drew the frame in,
// -1 when nothing of it reached the device; kind m, s or t; flat 1 for a
// texture of one flat colour, 2 for one of a see-through colour, 0 for
// another, -1 for none; the element a
// number shared by the parts one interface element drew, 0 for none), then
// "window <x0> <y0> <x1> <y1> <element>" for every window or tutorial page
// drawn open, with the element that drew its frame.
void WriteCapturedParts(int32_t capture, const std::vector<zorxDrawnPart>& parts,
                        const std::vector<kxUiWindowApp::OpenRect>& windows) {
  const std::string out = CapturePath(capture) + ".parts";
  std::FILE* file = std::fopen(out.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "QEL_TEST_TEXT_RECTS: %s: cannot be written: %s\n", out.c_str(), std::strerror(errno));
    return;
  }
  std::vector<const void*> elements;
  auto number = [&elements](const void* element) -> size_t {
    if (element == nullptr) return 0;
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end()) it = elements.insert(elements.end(), element);
    return static_cast<size_t>(it - elements.begin()) + 1;
  };
  for (const zorxDrawnPart& p : parts) {
    std::string name = p.name;
    std::replace(name.begin(), name.end(), '\n', ' ');
    std::fprintf(file, "part %lld %lld %c %.1f %.1f %.1f %.1f %.3f %08x %d %zu %s\n", static_cast<long long>(p.first),
                 static_cast<long long>(p.last), p.kind, static_cast<double>(p.x0), static_cast<double>(p.y0),
                 static_cast<double>(p.x1), static_cast<double>(p.y1), static_cast<double>(p.depth), p.rgba,
                 static_cast<int>(p.flat), number(p.element), name.c_str());
  }
  for (const kxUiWindowApp::OpenRect& w : windows)
    std::fprintf(file, "window %.1f %.1f %.1f %.1f %zu\n", static_cast<double>(w.x0), static_cast<double>(w.y0),
                 static_cast<double>(w.x1), static_cast<double>(w.y1), number(w.frame));
  std::fclose(file);
}

// Writes the back buffer as a binary PPM picture to the capture's file
// (user: the capture's number); a device without a picture (the null
// device) or a file that cannot be written is reported on stderr.
void WriteCapturedFrame(rxDevice* device, gpu::Device*, void* user) {
  const std::string out = CapturePath(static_cast<int32_t>(reinterpret_cast<intptr_t>(user)));
  const char* path = out.c_str();
  rxImage image;
  if (device == nullptr || !device->CaptureBackBuffer(image) || image.width == 0 || image.height == 0 ||
      image.pixels.size() < static_cast<size_t>(image.rowPitch) * image.height || image.rowPitch < image.width * 4) {
    std::fprintf(stderr, "QEL_TEST_FRAME_OUT: %s: the device gave no picture of the frame; none written\n", path);
    return;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "QEL_TEST_FRAME_OUT: %s: cannot be written: %s\n", path, std::strerror(errno));
    return;
  }
  std::fprintf(file, "P6 %u %u 255\n", image.width, image.height);
  std::string row(static_cast<size_t>(image.width) * 3, '\0');
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* in = image.pixels.data() + static_cast<size_t>(y) * image.rowPitch;
    for (uint32_t x = 0; x < image.width; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], in + x * 4, 3);
    std::fwrite(row.data(), 1, row.size(), file);
  }
  if (std::fclose(file) != 0)
    std::fprintf(stderr, "QEL_TEST_FRAME_OUT: %s: cannot be written: %s\n", path, std::strerror(errno));
}

// The frames the pad script and the frame limit count: those that did not
// wait on another machine. A scripted player's presses then fall on the
// same frames of an online battle however long the two games wait for each
// other, and neither a script's frame counts nor a run's limit run out
// while its game waits (a loaded machine makes the waits longer).
int64_t RunScriptFrame() {
  zokxSystem* system = zokxSystem::Get();
  return g_frames - (system != nullptr ? system->Pacer().WaitingFrames() : 0);
}

// The pad script's "nodraw" and "draw": the device stops or starts filling
// its targets from this frame on. The switch is the first command of the
// frame's list, so the render thread, which runs a frame behind, applies it
// to this frame's draws and not to the last one's.
void SetFrameFilling(rxDevice*, gpu::Device* device, void* on) {
  if (device != nullptr) device->setFilling(on != nullptr);
}
void SetRunFilling(bool on) {
  zorxRecordFunction(0, 33, &SetFrameFilling, on ? reinterpret_cast<void*>(intptr_t{1}) : nullptr);
}

// The interface elements looked up by name and not found (QEL_TEST_UI_MISSES):
// one line a file, chunk type, name and whether the file was loaded, with
// the lookups' count and the frame and scene of the first, written at the
// end of the run. Lookups run on the main thread, and a load thread's too.
struct UiMissSeen {
  int64_t count = 0;
  int64_t firstFrame = 0;
  int32_t firstScene = -1;
};
std::mutex g_uiMissesLock;
std::map<std::string, UiMissSeen>* g_uiMisses = nullptr;

void RecordUiMiss(const char* path, const char* type, const char* name, int32_t fileLoaded) {
  std::string key = std::string(path) + " " + type + " \"" + name + "\" " + (fileLoaded != 0 ? "loaded" : "unloaded");
  std::lock_guard<std::mutex> lock(g_uiMissesLock);
  if (g_uiMisses == nullptr) return;
  auto [it, added] = g_uiMisses->try_emplace(std::move(key));
  if (added) {
    it->second.firstFrame = g_frames;
    it->second.firstScene = g_lastScene;
  }
  ++it->second.count;
}

void WriteUiMisses(const std::string& out) {
  kxUiObject::SetLookupMissHook(nullptr);
  std::lock_guard<std::mutex> lock(g_uiMissesLock);
  if (g_uiMisses == nullptr) return;
  if (std::FILE* file = std::fopen(out.c_str(), "w")) {
    for (const auto& [key, seen] : *g_uiMisses)
      std::fprintf(file, "miss %s %lld first %lld scene %d\n", key.c_str(), static_cast<long long>(seen.count),
                   static_cast<long long>(seen.firstFrame), static_cast<int>(seen.firstScene));
    std::fclose(file);
  } else {
    std::fprintf(stderr, "QEL_TEST_UI_MISSES: %s cannot be written: %s\n", out.c_str(), std::strerror(errno));
  }
  delete g_uiMisses;
  g_uiMisses = nullptr;
}

// The pop-up windows and tutorial pages drawn open (QEL_TEST_WINDOWS): one line a window
// once it has gone, "window <first frame> <last frame> <x0> <y0> <x1> <y1>
// words <count>: <texts>", the texts drawn inside its rectangle while it
// stood open joined by " | ". A window is the same window while its
// rectangle stays; the texts of a frame are drawn a frame after its
// windows, so a window's words are gathered over all its frames.
struct OpenWindowSeen {
  kxUiWindowApp::OpenRect rect;
  int64_t first = 0, last = 0;
  std::vector<std::string> words;
};
std::FILE* g_windowsLog = nullptr;
std::vector<OpenWindowSeen> g_windowsOpen;

bool SameWindowRect(const kxUiWindowApp::OpenRect& a, const kxUiWindowApp::OpenRect& b) {
  return std::fabs(a.x0 - b.x0) < 1.0f && std::fabs(a.y0 - b.y0) < 1.0f && std::fabs(a.x1 - b.x1) < 1.0f &&
         std::fabs(a.y1 - b.y1) < 1.0f;
}

void WriteWindowSeen(const OpenWindowSeen& w) {
  std::fprintf(g_windowsLog, "window %lld %lld %.1f %.1f %.1f %.1f words %zu:", static_cast<long long>(w.first),
               static_cast<long long>(w.last), static_cast<double>(w.rect.x0), static_cast<double>(w.rect.y0),
               static_cast<double>(w.rect.x1), static_cast<double>(w.rect.y1), w.words.size());
  for (size_t i = 0; i < w.words.size(); ++i)
    std::fprintf(g_windowsLog, "%s%s", i == 0 ? " " : " | ", w.words[i].c_str());
  std::fprintf(g_windowsLog, "\n");
}

void LogOpenWindows(const std::vector<zokxDrawnTextRect>& texts, const std::vector<kxUiWindowApp::OpenRect>& drawn,
                    bool flush) {
  if (g_windowsLog == nullptr) return;
  for (const kxUiWindowApp::OpenRect& rect : drawn) {
    auto it = std::find_if(g_windowsOpen.begin(), g_windowsOpen.end(),
                           [&](const OpenWindowSeen& w) { return SameWindowRect(w.rect, rect); });
    if (it == g_windowsOpen.end()) {
      g_windowsOpen.push_back({rect, g_frames, g_frames, {}});
      it = g_windowsOpen.end() - 1;
    }
    it->last = g_frames;
  }
  for (OpenWindowSeen& w : g_windowsOpen)
    for (const zokxDrawnTextRect& t : texts) {
      const float cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
      const bool inside = cx >= w.rect.x0 && cx <= w.rect.x1 && cy >= w.rect.y0 && cy <= w.rect.y1;
      const bool word = std::any_of(t.text.begin(), t.text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || (static_cast<unsigned char>(c) & 0x80) != 0;
      });
      if (inside && word && w.last + 1 >= g_frames &&
          std::find(w.words.begin(), w.words.end(), t.text) == w.words.end())
        w.words.push_back(t.text);
    }
  // A window not drawn for two frames has gone.
  for (auto it = g_windowsOpen.begin(); it != g_windowsOpen.end();) {
    if (flush || it->last + 2 < g_frames) {
      WriteWindowSeen(*it);
      it = g_windowsOpen.erase(it);
    } else {
      ++it;
    }
  }
}

// The menu crawl (QEL_TEST_CRAWL): pad 0 is its once it has begun.
kxMenuCrawler* g_crawler = nullptr;

uint16_t CrawlerPad(int32_t pad, uint16_t scripted) {
  return pad == 0 && g_crawler != nullptr && g_crawler->Started() ? g_crawler->Buttons() : scripted;
}

// Hands the crawl what the frame before drew: its texts, its open windows
// (their texts are drawn a frame after the windows, so the windows are
// those of the frame before them), its key bar.
void CrawlFrame(const std::vector<zokxDrawnTextRect>& texts, const std::vector<kxUiDrawnLettering>& lettering,
                const std::vector<kxUiWindowApp::OpenRect>& windows) {
  static std::vector<kxUiWindowApp::OpenRect> lastWindows;
  kxCrawlView view;
  view.frame = g_frames;
  view.scene = g_lastScene;
  zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
  view.loading = docs.IsInitialized() && !docs.AreLoadsFinished();
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  view.saving = scenes != nullptr && scenes->GetCurrentSceneId() == kxSceneAutoSave::kSceneId;
  for (const zokxDrawnTextRect& t : texts) view.texts.push_back({t.x0, t.y0, t.x1, t.y1, t.rgba, t.text});
  for (const kxUiDrawnLettering& l : lettering) view.lettering.push_back(l.node);
  for (const kxUiWindowApp::OpenRect& w : lastWindows) view.windows.push_back({w.x0, w.y0, w.x1, w.y1});
  lastWindows = windows;
  for (const kxUiKeyHelpApp::DrawnKey& k : kxUiKeyHelpApp::TakeDrawnKeys()) view.keys.push_back({k.button, k.text});
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (guide != nullptr && guide->GetState() != kxUiGuide::kGone)
    for (const kxUiFontApp* text : {guide->GetBubbleText(), guide->GetNameText()})
      if (text != nullptr && text->GetText().size() > 0) view.guide.push_back(text->GetText().c_str());
  g_crawler->Frame(view);
  if (g_crawler->Finished() && g_quitFrame == 0) g_quitFrame = g_frames;
}

// Priority 0, mask 0: runs every frame, also while the game is suspended.
void RunControlFrame() {
  ++g_frames;
  kxOnlineBattleLogFrame();
  kxBattleWatchFrame();
  WriteAudioMark();
  if (g_controls.textRects || g_windowsLog != nullptr || g_crawler != nullptr) {
    // The frame before drew the texts taken here.
    const std::vector<zokxDrawnTextRect> texts = zokxTakeDrawnTextRects();
    const std::vector<kxUiDrawnLettering> lettering = kxUiTakeDrawnLettering();
    const std::vector<kxUiWindowApp::OpenRect> windows = kxUiWindowApp::TakeOpenWindowRects();
    const std::vector<zorxDrawnPart> parts = zorxTakeDrawnParts();
    if (g_textRectsCapture > 0) {
      WriteCapturedTexts(g_textRectsCapture, texts);
      WriteCapturedBoxes(g_textRectsCapture, lettering);
      if (g_controls.textRects) WriteCapturedParts(g_textRectsCapture, parts, windows);
    }
    g_textRectsCapture = 0;
    LogOpenWindows(texts, windows, false);
    if (g_crawler != nullptr) CrawlFrame(texts, lettering, windows);
  }
  if (g_frames == 1 && g_controls.holdWriteFd >= 0) {
    const char ready = 'r';
    ssize_t written;
    do written = write(g_controls.holdWriteFd, &ready, 1);
    while (written < 0 && errno == EINTR);
    // The hold ends with the byte, the end of the descriptor, or a quit
    // signal, which the window pump then turns into a close.
    while (g_controls.holdReadFd >= 0 && os::QuitSignalCount() == 0) {
      pollfd waits[2] = {{g_controls.holdReadFd, POLLIN, 0}, {os::QuitSignalDescriptor(), POLLIN, 0}};
      const int ready = poll(waits, 2, -1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) break;
      if (waits[0].revents != 0) {
        char go;
        ssize_t got;
        do got = read(g_controls.holdReadFd, &go, 1);
        while (got < 0 && errno == EINTR);
        break;
      }
    }
  }
  // A script's "@idle" parts wait for the loads to end.
  if (kxHasPadScript()) {
    zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
    kxPadScriptLoads(docs.IsInitialized() && !docs.AreLoadsFinished());
  }
  // The pad script's capture lines pick the frames written (and the run
  // ends once the last is); without one it is the run's last drawn frame.
  int32_t captureLine = 0;
  const uint32_t actions = kxPadScriptTakeActions(&captureLine);
  const int64_t played = RunScriptFrame();
  // Headless runs that write frames name each part of the script as it
  // begins and each capture it takes, so that a run whose frames are
  // missing tells where its script stood. (Other runs leave them out: a part
  // after an "@idle" begins where the loads ended, which is the machine's.)
  const bool reportScript = g_controls.frameLimit > 0 && !g_controls.frameOut.empty();
  if (reportScript && kxHasPadScript() && kxPadScriptPart() != g_reportedPart) {
    g_reportedPart = kxPadScriptPart();
    std::fprintf(stderr, "pad part %d from frame %lld (run frame %lld)\n", static_cast<int>(g_reportedPart),
                 static_cast<long long>(kxPadScriptPartStart()), static_cast<long long>(g_frames));
  }
  const bool captureNow = kxPadScriptHasCapture() ? (actions & kxPadScript::kActionCapture) != 0
                                                  : g_controls.frameLimit > kFrameOutLead && g_captures == 0 &&
                                                        played >= g_controls.frameLimit - kFrameOutLead;
  if (!g_controls.frameOut.empty() && captureNow) {
    // A script's capture keeps its line's number, also after a capture
    // whose part ended before its frame.
    ++g_captures;
    const int32_t number = captureLine > 0 ? captureLine : g_captures;
    if (reportScript)
      std::fprintf(stderr, "capture %d at frame %lld (run frame %lld)\n", static_cast<int>(number),
                   static_cast<long long>(played), static_cast<long long>(g_frames));
    // The last key of the frame: the capture runs after everything the
    // frame draws.
    zorxRecordFunction(zorxMakeSortKey(0x1FFFFFFFu, 7, 0xFFFFFFFFu), 33, &WriteCapturedFrame,
                       reinterpret_cast<void*>(static_cast<intptr_t>(number)));
    kxOnlineBattleLogCapture(number);
    g_textRectsCapture = number;
    // The script's last capture line ends the run.
    if (kxPadScriptHasCapture() && number >= kxPadScriptCaptureCount()) g_quitFrame = g_frames + kFrameOutLead;
  }
  if ((actions & (kxPadScript::kActionNoDraw | kxPadScript::kActionDraw)) != 0)
    SetRunFilling((actions & kxPadScript::kActionDraw) != 0);
  if ((actions & kxPadScript::kActionQuit) != 0 && g_quitFrame == 0) g_quitFrame = g_frames;
  if ((g_controls.frameLimit > 0 && played >= g_controls.frameLimit) || (g_quitFrame > 0 && g_frames >= g_quitFrame)) {
    // A run stopped by its frame limit while its script still waits says
    // what for.
    if (g_controls.frameLimit > 0 && played >= g_controls.frameLimit) kxPadScriptReportWait();
    kxFramework& fw = kxFramework::Get();
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
  }
}

// Headless runs report the way through the scenes: one line per scene. The
// pad script's parts wait for scene entries.
void ReportSceneEntered(int32_t id, const char* name) {
  g_lastScene = id;
  if (g_controls.frameLimit > 0)
    std::fprintf(stderr, "scene %d %s\n", static_cast<int>(id), name != nullptr ? name : "");
  kxPadScriptSceneEntered(id);
}

// And one line per screen of the online versus menus handed over to; the
// pad script's parts wait for those too.
void ReportScreenEntered(int32_t code) {
  if (g_controls.frameLimit > 0) std::fprintf(stderr, "screen %d\n", static_cast<int>(code));
  kxPadScriptScreenEntered(code);
}

// The game on the recording null device keeps no log of its calls (a long
// run would grow it without end).
void UseNullDeviceForRun() {
  rxWindow* window = rxWindow::GetCurrent();
  rxDeviceD3D11* device = window != nullptr ? window->GetDevice() : nullptr;
  gpu::Device* gpuDevice = device != nullptr ? device->Gpu() : nullptr;
  if (gpuDevice != nullptr && gpuDevice->null() != nullptr) gpuDevice->null()->setLogging(false);
}

// A frame that waits on the other machine ends once a datagram reaches the
// process's peer transport (the opponent's input or message), at the latest
// after the milliseconds.
void WaitForPeerDatagram(uint32_t milliseconds) {
  const uint64_t start = os::NowMilliseconds();
  platform::gameservice::PeerTransport* peers = platform::gameservice::GetPeerTransport();
  if (peers != nullptr && peers->WaitReadable(milliseconds)) return;
  const uint64_t waited = os::NowMilliseconds() - start;
  if (waited < milliseconds) os::Sleep(milliseconds - static_cast<uint32_t>(waited));
}

// A headless run, on either device, counts frames without waiting for the
// frame interval (unless QEL_PACED=1): two games that play each other on
// one machine stay in step through their input exchange, and a frame that
// waits for the other game keeps the interval (WaitForPeerDatagram).
void UseRunPacing() {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  system->Pacer().SetFreeRunning(g_controls.frameLimit > 0 && !g_controls.paced);
  system->Pacer().SetWaiter(&WaitForPeerDatagram);
}

// Headless runs report what the judge decides: one line per round, one for
// the battle the round decided.
void ReportRoundDecided(const kxDuelJudge::RoundDecided& decided) {
  std::fprintf(stderr, "round %d life %g %g result %d\n", static_cast<int>(decided.round + 1),
               static_cast<double>(decided.life[0]), static_cast<double>(decided.life[1]),
               static_cast<int>(decided.record.result));
  switch (decided.matchResult) {
    case kxDuelJudge::kSide0Won: std::fprintf(stderr, "battle winner 0\n"); break;
    case kxDuelJudge::kSide1Won: std::fprintf(stderr, "battle winner 1\n"); break;
    case kxDuelJudge::kDraw: std::fprintf(stderr, "battle winner draw\n"); break;
    default: break;
  }
}

// The fighters a battle sets up, by side (character id, data code and the
// class the factory made), and each special move a side starts: the roster
// runs check that every fighter plays as its own class and uses its moves.
void ReportFighter(int32_t side, const kxPlayer* fighter) {
  const char* code = fighter->GetCharaCode();
  const kxTypeInfo* type = fighter->GetTypeInfo();
  std::fprintf(stderr, "fighter side %d chara %d %s %s\n", static_cast<int>(side),
               static_cast<int>(fighter->GetCharaId()), code != nullptr && code[0] != '\0' ? code : "-",
               type != nullptr && type->name != nullptr ? type->name : "-");
}
void ReportSpecialMove(int32_t side, const char* name, const kxPlAct_SpecialMove* move) {
  const kxTypeInfo* type = move->GetTypeInfo();
  std::fprintf(stderr, "spm side %d %s %s\n", static_cast<int>(side), name != nullptr && name[0] != '\0' ? name : "-",
               type != nullptr && type->name != nullptr ? type->name : "-");
}

// And each style action a side starts (a fighter's style or mode switch).
void ReportStyleAction(int32_t side, const kxPlAct_Style* action) {
  const kxTypeInfo* type = action->GetTypeInfo();
  const char* name = action->GetName();
  std::fprintf(stderr, "style side %d %s %s\n", static_cast<int>(side), name != nullptr && name[0] != '\0' ? name : "-",
               type != nullptr && type->name != nullptr ? type->name : "-");
}

// Scripted runs wait for a side's character select cursor (the one their
// pad walks: "@cursor" side 0's, "@cursor2" side 1's) to reach a fighter.
void ReportCursorOn(int32_t side, int32_t charaId) { kxPadScriptCursorOn(charaId, side); }

// And what the battles pay: one line per paid match and one per main-mode
// evaluation, with the purse before and after.
void ReportBattleGold(const kxSceneBattleEnd::GoldPaid& paid) {
  std::fprintf(stderr, "battle gold %u %u grade %d\n", static_cast<unsigned>(paid.before),
               static_cast<unsigned>(paid.after), static_cast<int>(paid.grade));
}
void ReportMissionEvaluated(const kxSceneStoryMissionResult::Evaluated& evaluated) {
  std::fprintf(stderr, "mainmode result %d grade %d gold %u %u\n", static_cast<int>(evaluated.result),
               static_cast<int>(evaluated.grade), static_cast<unsigned>(evaluated.goldBefore),
               static_cast<unsigned>(evaluated.goldAfter));
}

// Online battles: what the settlement came to, the rows the rankings show
// and this week's missions after a battle's evaluation.
void ReportSettlement(const kxSceneNetBattleEndSettle::Result& result) {
  std::fprintf(stderr, "settle kind %d outcome %d points %d %d verified %d upload %d\n", static_cast<int>(result.kind),
               static_cast<int>(result.outcome), static_cast<int>(result.pointsBefore),
               static_cast<int>(result.pointsChange), static_cast<int>(result.verified),
               static_cast<int>(result.uploadStatus));
}
void ReportRankingRow(int32_t position, const kxNetRankingRow& entry, bool own) {
  std::fprintf(stderr, "ranking row %d place %d points %u %s %s\n", static_cast<int>(position),
               static_cast<int>(entry.rankIndex), static_cast<unsigned>(entry.summary.points), own ? "own" : "other",
               entry.summary.name);
  kxPadScriptRowShown(position);
}
void ReportOnlineMissions(const std::vector<int32_t>& cleared) {
  std::string ids;
  for (const int32_t id : cleared) ids += " " + std::to_string(id);
  std::fprintf(stderr, "online missions cleared%s\n", ids.c_str());
  const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  kxSaveData* save = GetSaveData();
  if (missions == nullptr || save == nullptr) return;
  for (const kxOnlineMission* m : missions->GetActiveMissions()) {
    const kxSaveOnlineMissionEntry* e = save->GetOnlineMissionProgress(m->id);
    std::fprintf(stderr, "online mission %d slot %d condition %d event %s count %d done %d\n", static_cast<int>(m->id),
                 static_cast<int>(m->slot), static_cast<int>(m->condition),
                 m->eventText.empty() ? "-" : m->eventText.c_str(), e != nullptr ? static_cast<int>(e->value0) : 0,
                 e != nullptr ? static_cast<int>(e->value4) : 0);
  }
}

bool ParseInt64(const char* text, int64_t* out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text) return false;
  *out = value;
  return true;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
  return line;
}

// The largest sample count of the device (1 without one).
int32_t MaxSampleCount() {
  rxWindow* window = rxWindow::GetCurrent();
  rxDeviceD3D11* device = window != nullptr ? window->GetDevice() : nullptr;
  gpu::Device* gpuDevice = device != nullptr ? device->Gpu() : nullptr;
  return gpuDevice != nullptr ? static_cast<int32_t>(gpuDevice->caps().maxSamples) : 1;
}

// Where the screen settings go in the running engine.
void InstallScreenSettingTargets() {
  kxScreenSettingTargets t;
  t.setShadowCascades = [](int32_t count, const int32_t sizes[4]) {
    zokxShadowProjection* shadows = zokxShadowProjection::GetInstance();
    if (shadows == nullptr) return;
    shadows->SetCascadeCount(count);
    shadows->SetCascadeSizes(static_cast<float>(sizes[0]), static_cast<float>(sizes[1]), static_cast<float>(sizes[2]),
                             static_cast<float>(sizes[3]));
  };
  t.setTextureLoadLevel = [](int32_t level) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetTextureLoadLevel(level);
  };
  t.setScreenSize = [](uint16_t w, uint16_t h) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetScreenSize(w, h);
  };
  t.setSampleCount = [](int32_t count, int32_t multisample) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetMainSampleCount(count, multisample);
  };
  t.resizeClientArea = [](int32_t w, int32_t h) {
    zorxSetWindowSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  };
  t.resizeBackBuffers = [](int32_t w, int32_t h) {
    zorxSetBackBufferSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  };
  t.setWindowMode = [](int32_t mode) { zorxSetWindowMode(mode == 1, mode == 2); };
  t.setFrameRate = [](int32_t rate) {
    if (const auto set = kxGetEngineSystemHooks().setFrameRate) set(rate);
  };
  t.getMaxSampleCount = &MaxSampleCount;
  t.setVSync = [](int32_t on) { zorxSetVSync(on); };
  SetScreenSettingTargets(&t);
}

// The framework's overlay message, sent to the game window synchronously,
// and the system cursor over the game window.
void InstallOverlayMessage() {
  kxEngineSystemHooks hooks = kxGetEngineSystemHooks();
  hooks.sendOverlayMessage = [](int32_t wparam) {
    if (platform::window::Window* window = GetAppWindow())
      window->SendMessage(platform::window::kMsgOverlay, static_cast<uintptr_t>(wparam), 0);
  };
  kxSetEngineSystemHooks(&hooks);
  kxScreenInputHooks input = kxGetScreenInputHooks();
  input.showCursor = [](bool show) {
    if (platform::window::Window* window = GetAppWindow()) window->ShowCursor(show);
  };
  kxSetScreenInputHooks(&input);
}

// What a run sets up around the game and takes down after it: the quit
// signals (SIGTERM and SIGINT end the game as a window close does), the pad
// script and the device back end the run controls ask for.
struct RunScope {
  RunScope() : ownSignals(os::InstallQuitSignals()), previousDevice(rxGetDeviceBackend()) {
    padScriptLoaded = kxLoadPadScriptFromEnvironment();
    if (g_controls.nullDevice) rxSetDeviceBackend(gpu::Backend::Null);
    kxApplyRunSeed(g_controls);
  }
  ~RunScope() {
    if (g_controls.seedPinned) zokxPinClockSeed(false);
    rxSetDeviceBackend(previousDevice);
    kxResetPadScript();
    if (ownSignals) os::RemoveQuitSignals();
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

  bool ownSignals;
  gpu::Backend previousDevice;
  bool padScriptLoaded = false;
};

}  // namespace

kxRunControls ReadRunControls() {
  kxRunControls controls;
  int64_t frames = 0;
  if (ParseInt64(std::getenv("QEL_HEADLESS_FRAMES"), &frames) && frames > 0) controls.frameLimit = frames;
  if (const char* fds = std::getenv("QEL_HOLD_FDS")) {
    int w = -1, r = -1;
    if (std::sscanf(fds, "%d,%d", &w, &r) == 2 && w >= 0 && r >= 0) {
      controls.holdWriteFd = w;
      controls.holdReadFd = r;
    }
  }
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) controls.frameOut = out;
  if (const char* rects = std::getenv("QEL_TEST_TEXT_RECTS")) controls.textRects = std::strcmp(rects, "1") == 0;
  if (const char* paced = std::getenv("QEL_PACED")) controls.paced = std::strcmp(paced, "1") == 0;
  if (const char* cutscene = std::getenv("QEL_CUTSCENE")) controls.cutscene = cutscene;
  if (const char* log = std::getenv("QEL_TEST_BATTLE_LOG")) controls.battleLog = log;
  if (const char* marks = std::getenv("QEL_TEST_AUDIO_MARKS")) controls.audioMarks = marks;
  if (const char* windows = std::getenv("QEL_TEST_WINDOWS")) controls.windowsOut = windows;
  if (const char* crawl = std::getenv("QEL_TEST_CRAWL")) controls.crawlOut = crawl;
  if (const char* misses = std::getenv("QEL_TEST_UI_MISSES")) controls.uiMissesOut = misses;
  int64_t crawlEntry = -1;
  if (ParseInt64(std::getenv("QEL_TEST_CRAWL_ENTRY"), &crawlEntry) && crawlEntry >= 0 && crawlEntry < 64)
    controls.crawlEntry = static_cast<int32_t>(crawlEntry);
  if (const char* watch = std::getenv("QEL_TEST_WATCH")) controls.battleWatch = std::strcmp(watch, "1") == 0;
  int64_t nudge = 0;
  if (ParseInt64(std::getenv("QEL_TEST_BATTLE_NUDGE"), &nudge) && nudge > 0) controls.battleNudge = nudge;
  if (const char* seed = std::getenv("QEL_SEED"); seed != nullptr && seed[0] != '\0') {
    int64_t value = -1;
    char* end = nullptr;
    errno = 0;
    if (seed[0] >= '0' && seed[0] <= '9') value = std::strtoll(seed, &end, 10);
    if (errno == 0 && end != nullptr && *end == '\0' && value >= 0 && value <= static_cast<int64_t>(UINT32_MAX)) {
      controls.seedPinned = true;
      controls.seed = static_cast<uint32_t>(value);
    } else {
      std::fprintf(stderr, "QEL_SEED=%s: not a seed (0 to 4294967295); seeding from the clock\n", seed);
    }
  }
  if (const char* device = std::getenv("QEL_GPU")) {
    if (std::strcmp(device, "null") == 0)
      controls.nullDevice = true;
    else if (device[0] != '\0' && std::strcmp(device, "gl") != 0)
      std::fprintf(stderr, "QEL_GPU=%s: not a device (null or gl); running on gl\n", device);
  }
  return controls;
}

void kxApplyRunSeed(const kxRunControls& controls) { zokxPinClockSeed(controls.seedPinned, controls.seed); }

int32_t ReadContentRegion(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  char head[64] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  // A file the region cannot be read from leaves it at -1, which no region's
  // data answers to: the reason is named once.
  if (got < 12) {
    std::fprintf(stderr, "data: %s: %zu bytes, short of the 12 that hold the region; the region stays unknown\n", path,
                 got);
    return -1;
  }
  static const char* const kRegions[] = {"JP", "NA", "EU", "CH"};
  for (int32_t i = 0; i < 4; ++i)
    if (head[10] == kRegions[i][0] && head[11] == kRegions[i][1]) return i;
  std::fprintf(stderr,
               "data: %s: region bytes 0x%02x 0x%02x are none of \"JP\", \"NA\", \"EU\", \"CH\"; the region stays "
               "unknown\n",
               path, static_cast<unsigned char>(head[10]), static_cast<unsigned char>(head[11]));
  return -1;
}

void SetupEngineParam(zokxLibraryParams* p) {
  p->commandMemorySize = 15 * kMiB;
  p->renderBudget0 = 47290777;
  p->renderBudget1 = 1234173952;
  p->commandMemoryExtraSize = 10 * kMiB;
  p->inputFlags = 7;
  p->drawCommandBufferSize = 15 * kMiB;
  p->renderBudget3 = 3200;
  p->renderBudget4 = 15518925;
  p->renderBudget5 = 6400;
  p->renderBudget6 = 4299161;
  p->renderBudget7 = 1024;
  p->playerCount = 8;
  p->renderBudget8 = 15 * kMiB;
  std::memcpy(p->containerSeed, kContainerSeed, sizeof kContainerSeed);
  p->renderBudget9 = 1;
  p->textureIdBlockSize = 2048;
  p->loadChannelCount = 7;
  p->loadBufferHeapId = 14;
  p->renderBudget10 = 16 * kMiB;
  p->trailing0 = 0;
  p->region = ReadContentRegion(kContentInfoPath);
  const kxScreenSetting& screen = GetScreenSetting();
  p->screenWidth = screen.width;
  p->screenHeight = screen.height;
  p->windowed = screen.windowed;
  p->vsync = screen.vsync;
  p->textureQuality = screen.textureQuality;
}

namespace {

// The general heaps' sizes. Each heap reserves its whole size as address
// space up front. The resident heap holds the loader's buffers and the
// parser's tables of the files being read: a battle route uses some 8 MiB of
// it, so 160 MiB leave room for the largest loads at once while the whole
// game stays well inside 2 GiB of address space.
constexpr uint64_t kTextureHeapSize = 140 * kMiB;
constexpr uint64_t kResidentHeapSize = 160 * kMiB;
// Address space beyond the heaps: code, libraries, thread stacks, the
// renderer's command lists and the C runtime (a battle route on the null
// device peaks some 740 MiB above the heaps).
constexpr uint64_t kAddressSpaceBeyondHeaps = 768 * kMiB;

// The address space the game needs in MiB, and what the process may use as
// "; the process may use N MiB (ulimit -v)" when it is limited.
uint64_t AddressSpaceNeed(const zokxMemoryBlockManager* heaps) {
  uint64_t need = kAddressSpaceBeyondHeaps;
  for (int32_t id = 0; id < heaps->GetHeapCount(); ++id)
    if (const auto* heap = dynamic_cast<const zokxMemoryBlockHeap*>(heaps->GetHeap(id)))
      need += heap->GetReservedSize();
  return need / kMiB;
}
std::string AddressSpaceLimitText() {
  struct rlimit limit = {};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::string();
  return "; the process may use " + std::to_string(limit.rlim_cur / kMiB) + " MiB (ulimit -v)";
}

// The general heaps whose reservation the system refused are named once,
// with the address space the game needs; true when every one was made.
bool ReportRefusedHeaps(const zokxMemoryBlockManager* heaps) {
  std::string refused;
  int32_t count = 0;
  for (int32_t id = 0; id < heaps->GetHeapCount(); ++id) {
    const auto* heap = dynamic_cast<const zokxMemoryBlockHeap*>(heaps->GetHeap(id));
    if (heap == nullptr || heap->GetId() == id) continue;
    if (!refused.empty()) refused += ", ";
    refused += std::string("\"") + heap->GetName() + "\"";
    ++count;
  }
  if (count == 0) return true;
  std::fprintf(stderr, "memory: the system refused the address space of the %s %s: the game needs %llu MiB%s\n",
               count == 1 ? "heap" : "heaps", refused.c_str(), static_cast<unsigned long long>(AddressSpaceNeed(heaps)),
               AddressSpaceLimitText().c_str());
  return false;
}

std::terminate_handler g_nextTerminate = nullptr;

// An allocation that failed and that nobody handled says what the game
// needs before the process ends as it would have.
[[noreturn]] void ReportUnhandledOutOfMemory() {
  if (const std::exception_ptr failure = std::current_exception()) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "memory: an allocation failed: the game needs %llu MiB of address space%s\n",
                   static_cast<unsigned long long>(AddressSpaceNeed(GetMemoryBlockManager())),
                   AddressSpaceLimitText().c_str());
    } catch (...) {
    }
  }
  if (g_nextTerminate != nullptr) g_nextTerminate();
  std::abort();
}

}  // namespace

bool CreateGameHeaps() {
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  // The table is made once per process: a new table would drop the heaps of
  // the old one without deleting them.
  if (heaps->GetHeapCount() == kGameHeapCount && heaps->GetHeap(1) != nullptr) {
    // A game run ends by dropping the texture heap; the next run in the
    // same process gets it back.
    if (heaps->GetHeap(7) == nullptr) heaps->CreateHeap(7, "Texture", kTextureHeapSize, true);
    return ReportRefusedHeaps(heaps);
  }
  heaps->applicationHeapId = 1;
  heaps->SetHeapCount(kGameHeapCount);
  heaps->textureHeapId = 7;
  heaps->stackHeapId = 12;
  heaps->effectHeapId = 3;
  heaps->debugHeapId = 15;
  if (heaps->memorySize > 0x10000000u) heaps->CreateHeap(15, "Debug", 10 * kMiB, true);
  heaps->CreateHeap(1, "App", 300 * kMiB, true);
  zokxMemoryBlock* app = heaps->GetHeap(1);
  heaps->CreateChildHeap(2, "->Ui", app);
  heaps->CreateChildHeap(3, "->Effect", app);
  heaps->CreateChildHeap(4, "->Param", app);
  heaps->CreateChildHeap(5, "->Skill", app);
  heaps->CreateChildHeap(6, "->Story", app);
  heaps->CreateHeap(7, "Texture", kTextureHeapSize, true);
  heaps->CreateHeap(8, "S_Texture", 25 * kMiB, true);
  heaps->CreateHeap(9, "Sound", 150 * kMiB, true);
  heaps->CreateHeap(10, "Stage", 80 * kMiB, true);
  heaps->CreateHeap(11, "StageSub", 35 * kMiB, true);
  heaps->CreateStackHeap(12, "Parse", 0);
  heaps->CreateHeap(13, "Player", 27 * kMiB, true);
  heaps->CreateHeap(14, "Resident", kResidentHeapSize, true);
  heaps->CreateHeap(16, "Player01", 27 * kMiB, true);
  heaps->CreateHeap(17, "Player10", 27 * kMiB, true);
  zokxSetLoaderWorkHeap(14);
  return ReportRefusedHeaps(heaps);
}

int GameMain(const kxStartupObserver* observer) {
  // The language the game will speak, known before the engine starts.
  const int32_t language = kxGame::StartupLanguage(zokxRegionFromCountry(platform::gameservice::GetUserCountry()),
                                                   platform::gameservice::GetCurrentGameLanguage());
  rxSetDeviceFailureText(kGraphicsStartText.In(language));
  if (!CreateGameHeaps()) return kExitEngineStart;
  if (g_nextTerminate == nullptr) g_nextTerminate = std::set_terminate(&ReportUnhandledOutOfMemory);
  // The model chunks' per-thread state of the main thread (files loaded
  // here assign shader variants like those of the load threads).
  zokxChunkModel::InitThreadState();
  zokxLibraryParams engineParams;
  SetupEngineParam(&engineParams);
  kxInstallRenderEngineStart();
  kxInstallInputDevices();
  // Scripted pads replace the real ones before the engine's pad manager
  // takes its back end.
  kxInstallPadScript(&RunScriptFrame);
  int result = kExitEngineStart;
  if (zokxLibraryStartup(engineParams)) {
    result = kExitNormal;
    if (g_controls.nullDevice) UseNullDeviceForRun();
    UseRunPacing();
    kxApplyKeyBindings();
    kxInstallSystemObjectHooks();
    kxInstallCollisionManagerHooks();
    kxInstallSaveManagerHooks();
    kxInstallNavigationHooks();
    kxInstallSystemDialogHooks();
    kxInstallNetServiceHooks();
    InstallOverlayMessage();
    kxInstallBattleDataHooks();
    kxInstallPresenceTextHooks();
    kxInstallSaveDataHooks();
    kxInstallParticleDrawHooks();
    kxInstallEffectHooks();
    kxInstallUiSoundEffectHooks();
    kxInstallSoundSystem();
    kxInstallSpeakingLineHooks();
    kxInstallUiElementHooks();
    kxInstallKeyConfigHooks();
    kxInstallCameraDirectorHook();
    kxInstallBattleSceneHooks();
    kxInstallFighterLoadHooks();
    kxInstallDrawEnvHooks();
    kxInstallNetManagerHooks();
    InstallScreenSettingTargets();
    {
      zokxScopedHeapId crt(0);
      GetMemoryBlockManager()->ProbeLargestBlock();
    }
    kxFwInitParam* start = ZOKX_NEW kxFwInitParam();
    start->Load(kxFwInitParam::kDefaultPath);
    start->frameRate = kFrameworkFrameRate;
    start->rootScene.factory = &CreateSceneRoot;
    std::snprintf(start->rootScene.className, sizeof start->rootScene.className, "%s", kRootSceneName);
    start->zSortQueueCount = 0;

    kxFramework& fw = kxFramework::Get();
    // The screen classes' factories go into the map the framework builds.
    kxSetBattleSelectCharFiles(&kxUiBattleSelectChar::ListFiles);
    kxSetTournamentBattleTableFiles(&kxUiTournamentBattleTable::AddFiles);
    kxSetMainModeFiles(&kxUiMainMode::AddLoadFiles);
    kxSetPlayerCardManagerFiles(&kxPlayerCardAddManagerFiles);
    kxSetPlayerCardFiles(&kxPlayerCardAddCardFiles);
    kxSetStorySelectScenarioFiles(&kxUiStorySelectScenario::AddLoadFiles);
    kxSetStoryDemoFiles(&kxUiStoryDemo::AddLoadFiles);
    kxSetStoryPrologueFiles(&kxUiStoryPrologue::AddLoadFiles);
    kxInstallStoryMissionScreen();
    kxRegisterUiClassFactories();
    // A screen's damaged file is named as a start-up file's is.
    kxUiLoader::SetFailedFileReporter(&kxGameRootSequence::ReportFailedFile);
    fw.Initialize(*start);
    kxInstallMessageTableHooks();
    ApplyScreenSetting();
    RegisterScenes();
    kxApplication& app = GetApplication();
    app.Initialize();
    // The game goes on without sound. A machine without an audio device
    // plays silent, the sound engine's line on stderr naming the device;
    // any other failure (the sound data) is a notice that does not wait
    // for the player.
    if (kxSoundSystem::IsAudioAvailable() == 0 && zoscOutputGetDeviceError()[0] == '\0')
      platform::window::ShowSystemNotice(kSystemErrorTitle, kAudioStartText.In(language));

    if (g_controls.frameLimit > 0 || kxHasPadScript()) {
      kxSceneManager::SetEnterObserver(&ReportSceneEntered);
      kxUiNetBattleManager::SetScreenObserver(&ReportScreenEntered);
      kxUiBattleSelectChar::SetCursorObserver(&ReportCursorOn);
      kxUiWindowApp::SetOpenedObserver(&kxPadScriptWindowOpened);
    }
    if (g_controls.frameLimit > 0) {
      kxDuelJudge::SetRoundObserver(&ReportRoundDecided);
      kxBattleLoadingCtrl::SetFighterObserver(&ReportFighter);
      kxPlayerActionManager::SetSpecialMoveObserver(&ReportSpecialMove);
      kxPlAct_Style::SetBeginObserver(&ReportStyleAction);
      kxSceneBattleEnd::SetGoldObserver(&ReportBattleGold);
      kxSceneStoryMissionResult::SetEvaluatedObserver(&ReportMissionEvaluated);
      kxSceneNetBattleEndSettle::SetResultObserver(&ReportSettlement);
      VSOnline::kxUiRanking::SetRowObserver(&ReportRankingRow);
      kxSceneBattleEnd::SetMissionsObserver(&ReportOnlineMissions);
    }
    if (g_controls.frameLimit > 0 && !g_controls.battleLog.empty() &&
        !kxOpenOnlineBattleLog(g_controls.battleLog, g_controls.battleNudge))
      std::fprintf(stderr, "QEL_TEST_BATTLE_LOG: %s cannot be written; no log\n", g_controls.battleLog.c_str());
    if (g_controls.battleWatch) kxBattleWatchStart();
    if (g_controls.frameLimit > 0 && !g_controls.audioMarks.empty()) {
      g_audioMarks = std::fopen(g_controls.audioMarks.c_str(), "w");
      if (g_audioMarks == nullptr)
        std::fprintf(stderr, "QEL_TEST_AUDIO_MARKS: %s cannot be written; no marks\n", g_controls.audioMarks.c_str());
    }
    g_lastScene = -1;
    g_frames = 0;
    g_captures = 0;
    g_reportedPart = -1;
    g_textRectsCapture = 0;
    if (g_controls.textRects && !g_controls.frameOut.empty()) {
      zokxRecordDrawnTextRects(true);
      kxUiRecordDrawnLettering(true);
      zorxRecordDrawnParts(true);
      kxUiWindowApp::RecordOpenWindowRects(true);
    }
    if (!g_controls.windowsOut.empty()) {
      g_windowsLog = std::fopen(g_controls.windowsOut.c_str(), "w");
      if (g_windowsLog == nullptr) {
        std::fprintf(stderr, "QEL_TEST_WINDOWS: %s cannot be written; no windows\n", g_controls.windowsOut.c_str());
      } else {
        zokxRecordDrawnTextRects(true);
        kxUiWindowApp::RecordOpenWindowRects(true);
      }
    }
    if (!g_controls.uiMissesOut.empty()) {
      {
        std::lock_guard<std::mutex> lock(g_uiMissesLock);
        if (g_uiMisses == nullptr) g_uiMisses = new std::map<std::string, UiMissSeen>();
      }
      kxUiObject::SetLookupMissHook(&RecordUiMiss);
    }
    std::unique_ptr<kxMenuCrawler> crawler;
    if (!g_controls.crawlOut.empty() && kxHasPadScript()) {
      crawler = std::make_unique<kxMenuCrawler>(g_controls.crawlOut, g_controls.crawlEntry);
      if (crawler->Open()) {
        g_crawler = crawler.get();
        zokxRecordDrawnTextRects(true);
        kxUiRecordDrawnLettering(true);
        kxUiWindowApp::RecordOpenWindowRects(true);
        kxUiKeyHelpApp::RecordDrawnKeys(true);
        kxSetPadDriver(&CrawlerPad);
      }
    } else if (!g_controls.crawlOut.empty()) {
      std::fprintf(stderr, "QEL_TEST_CRAWL: needs QEL_PAD_SCRIPT (its pads reach the mode select); no crawl\n");
    }
    kxAdvDemoLaunch::SetRequestedDemo(g_controls.cutscene.c_str());
    g_quitFrame = 0;
    kxTask* control = nullptr;
    if (g_controls.frameLimit > 0 || g_controls.holdWriteFd >= 0 || kxHasPadScript())
      control = ZOKX_NEW kxCallbackTask("RunControl", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&RunControlFrame));
    if (observer != nullptr && observer->started != nullptr) observer->started(observer->user);
    fw.Run();
    if (observer != nullptr && observer->stopped != nullptr) observer->stopped(observer->user);
    zokxDestroy(control);

    app.terminating = 1;
    if (fw.sceneManager != nullptr) {
      fw.sceneManager->ScenePopAll();
      fw.sceneManager->Update();
    }
    kxSceneManager::SetEnterObserver(nullptr);
    kxUiNetBattleManager::SetScreenObserver(nullptr);
    kxCloseOnlineBattleLog();
    if (g_audioMarks != nullptr) std::fclose(g_audioMarks);
    g_audioMarks = nullptr;
    if (g_crawler != nullptr) {
      kxSetPadDriver(nullptr);
      kxUiKeyHelpApp::RecordDrawnKeys(false);
      kxUiWindowApp::RecordOpenWindowRects(false);
      g_crawler = nullptr;
      crawler.reset();
    }
    if (!g_controls.uiMissesOut.empty()) WriteUiMisses(g_controls.uiMissesOut);
    if (g_windowsLog != nullptr) {
      LogOpenWindows({}, {}, true);
      std::fclose(g_windowsLog);
      g_windowsLog = nullptr;
      kxUiWindowApp::RecordOpenWindowRects(false);
    }
    zokxRecordDrawnTextRects(false);
    kxUiRecordDrawnLettering(false);
    zorxRecordDrawnParts(false);
    kxUiWindowApp::RecordOpenWindowRects(false);
    kxDuelJudge::SetRoundObserver(nullptr);
    kxBattleLoadingCtrl::SetFighterObserver(nullptr);
    kxPlayerActionManager::SetSpecialMoveObserver(nullptr);
    kxPlAct_Style::SetBeginObserver(nullptr);
    kxUiBattleSelectChar::SetCursorObserver(nullptr);
    kxUiWindowApp::SetOpenedObserver(nullptr);
    kxSceneBattleEnd::SetGoldObserver(nullptr);
    kxSceneStoryMissionResult::SetEvaluatedObserver(nullptr);
    kxSceneNetBattleEndSettle::SetResultObserver(nullptr);
    VSOnline::kxUiRanking::SetRowObserver(nullptr);
    kxSceneBattleEnd::SetMissionsObserver(nullptr);
    kxAdvDemoLaunch::SetRequestedDemo(nullptr);
    if (kxGameRootSequence::HasStartupFailed()) result = kExitStartupLoad;
    if (result == kExitNormal && kxBattleWatchBreaches() > 0) result = kExitBattleWatch;
    // A system box still open when the run ends (a headless run's last
    // frame) goes with the screens, not after them at the process's exit.
    kxSystemDialog::Get()->Release();
    app.Terminate();
    fw.Terminate();
    GetMemoryBlockManager()->DestroyHeap(7);
    zokxDestroy(start);
    SetScreenSettingTargets(nullptr);
  }
  zokxLibraryShutdown();
  kxRemovePadScript();
  kxRemoveInputDevices();
  kxRemoveRenderEngineStart();
  rxSetDeviceFailureText(nullptr);
  zokxChunkModel::TermThreadState();
  return result;
}

int WinMain(int argc, char** argv, const kxStartupObserver* observer) {
  g_controls = ReadRunControls();
  const RunScope runScope;
  if (!runScope.padScriptLoaded) return kExitPadScript;
  os::NamedLockFailure lockFailure;
  // $QEL_INSTANCE=n (n > 1) runs another player's process beside the first.
  const uint32_t instance = platform::gameservice::GetInstanceNumber();
  const std::string lockName =
      instance > 1 ? std::string(kSingleInstanceLockName) + "-" + std::to_string(instance) : kSingleInstanceLockName;
  os::NamedLock* lock = os::CreateNamedLock(lockName.c_str(), nullptr, &lockFailure);
  if (lock == nullptr) {
    if (lockFailure.heldElsewhere) {
      // The reason names the lock file, so a stale start can be told apart.
      std::fprintf(stderr, "%s\n", lockFailure.reason);
      return kExitAnotherInstance;
    }
    // Not another instance: the lock itself cannot be made. Say what failed.
    if (g_controls.frameLimit > 0) platform::window::SetSystemMessageBoxesQuiet(true);
    platform::window::ShowSystemMessageBox(kSystemErrorTitle, lockFailure.reason);
    return kExitLockUnusable;
  }
  if (g_controls.frameLimit > 0) platform::window::SetSystemMessageBoxesQuiet(true);

  SetDesktopSizeSource([](int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    platform::window::GetDesktopSize(&w, &h);
    *width = w;
    *height = h;
  });
  SetKeyBindingResetHook([](bool save) { kxKeyConfig::ResetToDefault(save ? 1 : 0); });
  kxUiOptionMenuTitle::SetKeyDefaultsWriter(&kxKeyConfig::ResetToDefault);
  ResetConfigIniPath();
  LoadConfigIni(GetConfigIniPath());
  // The broker this game serves itself keeps the game's boards only.
  platform::gameservice::SetGameBoards(kxNetGameBoards());
  if (!platform::gameservice::Start()) {
    platform::window::ShowSystemMessageBox(kSystemErrorTitle, kPlatformStartText);
    os::CloseNamedLock(lock);
    return kExitPlatformStart;
  }
  kxApplication::SetCommandLine(JoinArguments(argc, argv).c_str());
  rxSetWindowProcHook(&AppWindowProc);

  const int result = GameMain(observer);

  platform::window::CloseSystemNotices();
  rxSetWindowProcHook(nullptr);
  platform::gameservice::Shutdown();
  os::CloseNamedLock(lock);
  return result;
}
