#pragma once
// A text that understands inline tags: "<color RRGGBBAA>" … "</color>",
// "<ruby reading>" … "</ruby>" (a small reading centred above the base
// text), and "<custom name>" / "<icon name>" (inline items such as button
// icons, drawn by subclasses). It also handles the no-break space U+00A0
// (drawn as a space) and the zero-width space U+200B (no width).

#include <cstdint>

#include "zokxtext.h"
#include "zokxtextmarkupspan.h"

class zokxTextMarkup : public zokxText {
 public:
  // A ruby collected while drawing (its tag is the kind-5 run, its start
  // the pen one line height above the baseline), drawn at the next flush.
  using Ruby = zokxTextMarkupSpan;

  zokxTextMarkup();
  ~zokxTextMarkup() override;

  float GetExtraLineHeight() override;
  void SetText(const char* text, int32_t length) override;
  zokxFont2Param* CreateRun(uint32_t* consumed, const zokxChunkFont* font, const char* text,
                            uint32_t remaining) override;
  void OnFlushed() override;
  float OnDrawRun(zokxFont2Param* run, const zokxVector2& pen, float* colour, int32_t index) override;
  float GetCustomRunWidth(const zokxFont2Param* run) override;
  bool IsEffectPass() const override { return passMode != 0; }
  // Subclasses draw inline items and give their widths.
  virtual void DrawCustomRun(zokxFont2Param* run, const zokxVector2& pen, const float* colour, int32_t index);
  virtual float GetCustomRunAdvance(const zokxFont2Param* run);

  // rubyColour from 0xRRGGBBAA.
  void SetColor2(uint32_t rgba);
  uint32_t GetRubyCount() const { return static_cast<uint32_t>(rubies.size()); }

  zokxVector<Ruby*> rubies;
  int32_t colourChanged = 0;
  int32_t drawRubies = 1;
  int32_t reserveRubyHeight = 1;
  float rubyColour[4] = {1, 1, 1, 1};
  uint32_t rubyDrawFlags = 0xE61;
  int32_t rubyDrawMode = 0;
  zokxVector2 rubyScale{1, 1};
  zokxVector2 rubyOffset{0, 0};
  int32_t colorTagsEnabled = 1;
  int32_t markupEnabled = 1;
  float rubySizeScale = 1.0f;
  // Set by an owner while it draws an effect pass (a shadow or an outline
  // under the text); inline items then draw only while effectPassItems is
  // set, though they keep their advance either way.
  int32_t passMode = 0;
  int32_t effectPassItems = 1;
  // A second offset (x, y, z, w) that owners keep with the text.
  float secondOffset[4] = {0, 0, 0, 0};

 private:
  void ClearRubies();
};
