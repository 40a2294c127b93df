#pragma once
// The text object behind the framework's text element: the engine's markup
// text whose icon runs ("<icon name>") draw a rectangle of a texture named
// in the framework's icon table, through one sprite per text object. The
// table is process-wide and empty until something registers icons: while
// it is empty, icon runs draw nothing and take no width. Beside the class,
// small measuring helpers on markup text objects. Main thread only.

#include <cstdint>

#include "math/zokxvector.h"
#include "zokxtextmarkup.h"

class kxUiSprite;
struct zokxFont2Param;

// One icon of the table: where its picture lies in which texture, how it
// sits on the line and whether it takes the text colour and the effect
// passes.
struct kxUiIconRecord {
  const char* name = nullptr;
  const char* filePath = nullptr;                    // the UI file holding the texture
  const char* chunkName = nullptr;                   // its texture chunk
  int32_t left = 0, top = 0, width = 0, height = 0;  // texels
  float scale = 1.0f;
  float verticalOffset = 0.0f;  // in units of the text's character height
  uint32_t tint = 0;            // non-zero: drawn in the run colour, else white
  uint32_t effectPasses = 0;    // non-zero: also drawn in shadow and outline passes
};

class kxUiIconMarkup : public zokxTextMarkup {
 public:
  kxUiIconMarkup();
  // Deletes the sprite, then the text.
  ~kxUiIconMarkup() override;

  void DrawCustomRun(zokxFont2Param* run, const zokxVector2& pen, const float* colour, int32_t index) override;
  // The record's width x scale x the text's character width; 0 for an icon
  // not in the table.
  float GetCustomRunAdvance(const zokxFont2Param* run) override;

  // Lays the current runs out again (after a change of the ruby switches
  // or the character size).
  void Refresh() { Layout(); }
  // Sets the colour; with keepAlpha 0 its alpha byte becomes the text's
  // alpha x 255 first.
  void SetColorWithTextAlpha(uint32_t rgba, int32_t keepAlpha);
  // The second offset from x, y, z (whole 0) or x, y, z, w (whole 1).
  void SetSecondOffset(const zokxVector4& offset, int32_t whole);

  int32_t defaultLayer = 5;
  int32_t iconsOn = 1;
  kxUiSprite* iconSprite = nullptr;
};

// The framework icon table. Records are kept under NameCrc32String of the
// icon name followed by ">" (the hash the markup parser gives an icon tag);
// the strings a record points to must outlive it in the table.
void kxRegisterFrameworkIcon(const kxUiIconRecord& record);
// Empties the table.
void kxClearFrameworkIconTable();
// The record under `hash`, or null.
const kxUiIconRecord* kxFindFrameworkIcon(uint32_t hash);
// The icon hash the markup parser stored in an icon run; 0 for null.
uint32_t kxGetIconRunHash(const zokxFont2Param* run);

// Free forms of the colour and offset setters.
void kxSetTextColorWithAlpha(kxUiIconMarkup* text, uint32_t rgba, int32_t keepAlpha);
void kxSetTextSecondOffset(kxUiIconMarkup* text, const zokxVector4& offset, int32_t whole);

// Measuring on a markup text object. The forms with a text set it first;
// a null text object gives 0.
float kxMeasureTextWidth(zokxText* text, const char* string = nullptr);
// The width of the first `count` glyphs; 0 when count is 0.
float kxMeasureGlyphsWidth(zokxText* text, int32_t count, const char* string = nullptr);
// The width of `count` glyphs from glyph `start`; 0 when count is 0.
float kxMeasureGlyphRangeWidth(zokxText* text, int32_t start, int32_t count, const char* string = nullptr);
float kxMeasureTextHeight(zokxText* text, const char* string = nullptr);
int32_t kxCountTextGlyphs(zokxText* text, const char* string = nullptr);
// The glyph count minus `n`.
int32_t kxCountTextGlyphsLess(zokxText* text, int32_t n, const char* string = nullptr);
// The width of the template after filling its "<string />" placeholders.
float kxMeasureReplacedWidth(zokxText* text, const char* templateText, const char* const* strings, int32_t count);
// The width of the first line.
float kxMeasureFirstLineWidth(zokxText* text, const char* string = nullptr);
