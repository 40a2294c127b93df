// One Draw of the framework text element: a 300-glyph English text wrapped
// at a width of 400 with its drop shadow and outline (six passes over each
// wrapped line), in the synthetic test font, recorded on the null device
// through the render bridge's sprite renderer. The figure is the element's
// and the text object's work per draw: wrapping, layout and the glyph
// strips the bridge records.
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
#include "textfixture.h"
#include "ui/kxuifont.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

// 300 glyphs of words and spaces.
std::string Text() {
  std::string text;
  const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog"};
  for (size_t i = 0; text.size() < 300; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i % 9];
  }
  text.resize(300);
  return text;
}

void BM_UiFontDrawWrappedWithShadowAndOutline(benchmark::State& state) {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(QEL_BUILD_ROOT) != 0) {
    state.SkipWithError("build root");
    return;
  }
  rxDestroyFileSystem();
  rxCreateFileSystem();
  rxSetDeviceBackend(gpu::Backend::Null);
  rxDeviceD3D11 device;
  if (device.Create(nullptr, rxWindowParams{}) != kRxOk) {
    state.SkipWithError("device");
    return;
  }
  if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
  rxCommandListPool pool{4 * 1024 * 1024};
  rxCommandList* list = pool.AcquireList();
  zorxGetThreadDrawContext()->commandList = list;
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
  if (zorxInitSpriteRenderer() != 0) {
    state.SkipWithError("sprite renderer");
    return;
  }
  zokxTextInitialize();
  zokxSystem* system = zokxSystem::Get() == nullptr ? zokxSystem::Create() : nullptr;
  zokxSystem::Get()->SelectLanguage(1);
  {
    testsupport::TextFixtureFont font;
    kxUiFont text(1);
    text.AttachFont(font.Get());
    const std::string body = Text();
    text.SetText(body.c_str());
    text.SetColor(0xFFFFFFFFu);
    text.SetFit(2, 400);
    text.SetShadow(1);
    text.SetOutline(1);
    for (auto _ : state) {
      text.SetPosition(100, 100);
      text.Draw();
      state.PauseTiming();
      // A fresh list, and the vertex ring on its next frame, as a frame
      // flip leaves them.
      zorxGetCpuRing()->EndWrite();
      zorxGetCpuRing()->NextFrame();
      pool.Reset();
      list = pool.AcquireList();
      zorxGetThreadDrawContext()->commandList = list;
      zorxGetCpuRing()->BeginWrite(0);
      state.ResumeTiming();
    }
    state.counters["glyphs"] = static_cast<double>(text.GetGlyphCount());
  }
  if (system != nullptr) zokxSystem::Destroy();
  zokxTextTerminate();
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
  if (chdir(cwd) != 0) state.SkipWithError("cwd");
}
BENCHMARK(BM_UiFontDrawWrappedWithShadowAndOutline)->Unit(benchmark::kMicrosecond);

}  // namespace
