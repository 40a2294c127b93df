// Arbitrary bytes through the game text element's wrap and the paged text
// box's split, in every language: the first byte picks the language, the
// second the width, the rest is the text (markup included).
#include <cstddef>
#include <cstdint>
#include <string>

#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuipagedtext.h"
#include "textfixture.h"
#include "zokxsystem.h"
#include "zokxtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static testsupport::TextFixtureFont* font = [] {
    zokxTextInitialize();
    zokxSystem::Create();
    return new testsupport::TextFixtureFont();
  }();
  zokxSystem::Get()->SelectLanguage(data[0] % 18);
  const float width = 5.0f + data[1] * 2.0f;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  auto* element = new kxUiFontApp(1);
  element->AttachFont(font->Get());
  element->SetFit(2, width);
  element->SetText(text.c_str());
  zokxVector<kxUiFontAppLine> lines;
  float height = 0.0f;
  element->WrapLines(element->GetParam(), true, &lines, &height);
  for (const kxUiFontAppLine& line : lines) element->MeasureString(line.param.text.c_str());

  kxUiPagedText paged;
  paged.text = element;  // the box deletes it
  paged.width = width;
  paged.linesPerPage = 3;
  paged.SetText(text.c_str(), data[1] % 4);
  paged.ShowPage(paged.GetLineCount() - 1);
  return 0;
}
