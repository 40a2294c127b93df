// The game's text element in the synthetic test font (advance 10 px a
// glyph), recorded on the null device through the render bridge's sprite
// renderer: one WrapLines of a 400-byte English text and of a 400-byte
// Japanese text (kana, three bytes a character) at a width of 934.4, and
// one Draw of a three-line text with its drop shadow and outline (six
// passes).
#include <benchmark/benchmark.h>

#include <string>

#include <unistd.h>

#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "system/ui/draw/kxuifontapp.h"
#include "textfixture.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

// 400 bytes of words and spaces.
std::string English() {
  std::string text;
  const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog"};
  for (size_t i = 0; text.size() < 400; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i % 9];
  }
  text.resize(400);
  return text;
}

// 400 bytes of kana with a full stop now and then (133 characters).
std::string Japanese() {
  const char* kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "。"};
  std::string text;
  for (size_t i = 0; text.size() + 3 <= 400; ++i) text += kana[i % 11];
  return text;
}

// The bridge on the null device for one benchmark's lifetime.
class Bridge {
 public:
  bool Start() {
    if (getcwd(cwd_, sizeof cwd_) == nullptr || chdir(QEL_BUILD_ROOT) != 0) return false;
    rxDestroyFileSystem();
    rxCreateFileSystem();
    rxSetDeviceBackend(gpu::Backend::Null);
    if (device_.Create(nullptr, rxWindowParams{}) != kRxOk) return false;
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    list_ = pool_.AcquireList();
    zorxGetThreadDrawContext()->commandList = list_;
    zorxPreInitialize(0, 0, 0x100000, 0x100000, 0, 0, 0x1000);
    zorxCreateDynamicBuffers();
    zorxGetCpuRing()->BeginWrite(0);
    zorxCreateViewState();
    zorxBridgeFlags = 7;
    zorxSetTextureIdBase(0);
    zorxSetTextureGroup(-1);
    zorxCreateTextureManager();
    zorxSetViewport(0, 0, 1280, 720, 0, 1);
    zorxLoadIdentity();
    if (zorxInitSpriteRenderer() != 0) return false;
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) system_ = zokxSystem::Create();
    started_ = true;
    return true;
  }
  // A fresh list and the vertex ring on its next frame, as a flip leaves them.
  void NextFrame() {
    zorxGetCpuRing()->EndWrite();
    zorxGetCpuRing()->NextFrame();
    pool_.Reset();
    list_ = pool_.AcquireList();
    zorxGetThreadDrawContext()->commandList = list_;
    zorxGetCpuRing()->BeginWrite(0);
  }
  ~Bridge() {
    if (started_) {
      if (system_ != nullptr) zokxSystem::Destroy();
      zokxTextTerminate();
      zorxReleaseSpriteRenderer();
      zorxDestroyTextureManager();
      zorxSetTextureIdBase(0);
      zorxBridgeFlags = 0;
      zorxDestroyViewState();
      zorxReleaseDynamicBuffers();
      zorxPreShutdown();
      zorxGetThreadDrawContext()->commandList = nullptr;
      pool_.Reset();
      rxDestroyFileSystem();
    }
    if (cwd_[0] != '\0' && chdir(cwd_) != 0) return;
  }

 private:
  char cwd_[4096] = {};
  rxDeviceD3D11 device_;
  rxCommandListPool pool_{4 * 1024 * 1024};
  rxCommandList* list_ = nullptr;
  zokxSystem* system_ = nullptr;
  bool started_ = false;
};

void Wrap(benchmark::State& state, int32_t language, const std::string& body) {
  Bridge bridge;
  if (!bridge.Start()) {
    state.SkipWithError("bridge");
    return;
  }
  zokxSystem::Get()->SelectLanguage(language);
  testsupport::TextFixtureFont font;
  kxUiFontApp text(1);
  text.AttachFont(font.Get());
  text.SetFit(2, 934.4f);
  text.SetText(body.c_str());
  size_t lines = 0;
  for (auto _ : state) {
    zokxVector<kxUiFontAppLine> out;
    text.WrapLines(text.GetParam(), false, &out, nullptr);
    lines = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_UiTextWrapEnglish400(benchmark::State& state) { Wrap(state, 1, English()); }
void BM_UiTextWrapJapanese400(benchmark::State& state) { Wrap(state, 0, Japanese()); }

void BM_UiTextDrawThreeLinesShadowOutline(benchmark::State& state) {
  Bridge bridge;
  if (!bridge.Start()) {
    state.SkipWithError("bridge");
    return;
  }
  zokxSystem::Get()->SelectLanguage(1);
  testsupport::TextFixtureFont font;
  kxUiFontApp text(1);
  text.AttachFont(font.Get());
  text.SetColorBytes(0xFFFFFFFFu);
  text.SetShadow(1);
  text.SetOutline(1);
  text.SetText("The quick brown fox\njumps over\nthe lazy dog.");
  for (auto _ : state) {
    text.SetTextPosition(100, 100, 0);
    text.Draw();
    state.PauseTiming();
    bridge.NextFrame();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_UiTextWrapEnglish400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiTextWrapJapanese400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiTextDrawThreeLinesShadowOutline)->Unit(benchmark::kMicrosecond);

}  // namespace
