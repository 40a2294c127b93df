// One control step of the scrolling single-line text with preset 1 (an area
// 1,000 wide) over a 200-glyph text in the synthetic test font (about 2,200
// wide, so it scrolls): the scroll step and the layout that runs every frame,
// counting the glyphs of each visible stretch, writing the edge fades and
// queueing the stretches' prints. The text element's queue is emptied
// between steps as the UI manager's after-control step does.
#include <benchmark/benchmark.h>

#include <string>

#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "textfixture.h"
#include "ui/kxuiobject.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

testsupport::TextFixtureFont* g_font = nullptr;

// Text elements on the test font instead of a loaded font file.
kxUiObject* MakeTestFontApp(const char*, const char*, int32_t layer) {
  auto* element = new kxUiFontApp(layer);
  element->AttachFont(g_font->Get());
  return element;
}

std::string Text() {
  std::string text;
  const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog"};
  for (size_t i = 0; text.size() < 200; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i % 9];
  }
  text.resize(200);
  return text;
}

void BM_UiScrollFontCtrlPreset1(benchmark::State& state) {
  zokxTextInitialize();
  zokxSystem* system = zokxSystem::Get() == nullptr ? zokxSystem::Create() : nullptr;
  zokxSystem::Get()->SetFrameRate(60);
  zokxSystem::Get()->SelectLanguage(1);
  const kxUiObjectHelper::FontAppMaker saved = kxUiObjectHelper::GetFontAppMaker();
  {
    testsupport::TextFixtureFont font;
    g_font = &font;
    kxUiObjectHelper::SetFontAppMaker(&MakeTestFontApp);
    kxUiScrollFontApp scroller;
    scroller.Create(1, 1, 5);
    // Glyphs about 11 wide: the text runs over twice the area.
    scroller.GetText()->SetSizeFactor(2.5f, 2.5f);
    const std::string body = Text();
    scroller.SetText(body.c_str());
    // Opened, past the start delay: every step scrolls.
    for (int i = 0; i < 20; ++i) scroller.Ctrl();
    scroller.elapsed = scroller.delay + 1;
    kxUiFontApp* text = scroller.GetText();
    for (auto _ : state) {
      text->AfterCtrl();
      scroller.Ctrl();
    }
    state.counters["glyphs"] = static_cast<double>(scroller.glyphCount);
    state.counters["width"] = static_cast<double>(scroller.textWidth);
    scroller.Release();
    g_font = nullptr;
  }
  kxUiObjectHelper::SetFontAppMaker(saved);
  if (system != nullptr) zokxSystem::Destroy();
  zokxTextTerminate();
}
BENCHMARK(BM_UiScrollFontCtrlPreset1)->Unit(benchmark::kMicrosecond);

}  // namespace
