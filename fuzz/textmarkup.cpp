// Text markup from message files, laid out with a synthetic font and drawn
// (without a sprite renderer the bridge drops the strips): any text lays out
// and draws without leaving its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "math/zokxvector.h"
#include "textfixture.h"
#include "zokxtextmarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testsupport::TextFixtureFont* font = new testsupport::TextFixtureFont();
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  zokxTextMarkup markup;
  markup.SetFont(font->Get());
  markup.SetText(text.c_str(), static_cast<int32_t>(text.size()));
  zokxVector2 extent;
  markup.GetTextSize(&extent);
  markup.CountGlyphs();
  markup.GetLineWidth(0);
  markup.Draw();
  return 0;
}
