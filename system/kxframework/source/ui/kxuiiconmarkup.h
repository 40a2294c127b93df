#pragma once
// The text object behind the framework's text element: the engine's markup
// text whose icon runs ("<icon name>") draw a rectangle of a texture named
// in the framework's icon table, through one sprite per text object. The
// table is process-wide and empty until something registers icons: while
// it is empty, icon runs draw nothing and take no width. Beside the class,
// small measuring helpers on markup text objects. Main thread only.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxvector.h"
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

// The icon table file: the binary chunk "iconfontParam" of
// "data/ui/font/iconfontParam.bin.tgbin", big-endian: u32 (not used), u32
// record count, u32 offset of the first record relative to that field; then
// 44-byte records: u32 offsets of the icon name, the UI file path and the
// texture chunk name, each relative to its own field (0 for the path or
// the chunk name: the previous record's), i32 left, top, width, height,
// f32 scale, f32 vertical offset, u32 tint, u32 effect passes.
constexpr const char* kxIconTablePath = "data/ui/font/iconfontParam.bin.tgbin";
constexpr const char* kxIconTableChunk = "iconfontParam";
constexpr uint32_t kxIconTableRecordSize = 44;

// Appends the records of a payload to `out`, copying the fields out of the
// (unchanged) payload, so several tables can read one loaded chunk. Only
// records wholly inside the payload are read, and only strings that start
// inside it and end with a zero inside it: a record without a valid name is
// skipped, a path or chunk name that is not valid is none (the icon draws
// nothing). Strings point into the payload, which must stay loaded. A
// record count beyond the whole records inside is said once on stderr,
// naming the icon table file (the payload every caller reads).
void kxReadIconTable(const uint8_t* payload, uint32_t size, zokxVector<kxUiIconRecord>* out);
// The payload of the icon table chunk in the already loaded icon table
// file; false when the file is not loaded or has no such chunk.
bool kxFindLoadedIconTable(const uint8_t** payload, uint32_t* size);

// Fills the framework icon table from the loaded icon table file, once:
// nothing while the table is loaded; nothing (and not loaded) while the
// file is not.
void kxLoadFrameworkIconTable();
bool kxIsFrameworkIconTableLoaded();

// The framework icon table. Records are kept under NameCrc32String of the
// icon name followed by ">" (the hash the markup parser gives an icon tag);
// the strings a record points to must outlive it in the table.
void kxRegisterFrameworkIcon(const kxUiIconRecord& record);
// Empties the table and clears its loaded flag.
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
