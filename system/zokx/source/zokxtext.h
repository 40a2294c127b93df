#pragma once
// Text layout and drawing: a UTF-8 string becomes a list of runs (one per
// character, line break or tag), laid out with a bitmap font, measured, and
// drawn as textured glyph quads (triangle strips joined by degenerate
// triangles) in batches.
//
// Every drawing thread fills its own vertex buffer, so texts may be drawn on
// several threads at once; one text object is used by one thread at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxChunkFont;
class zokxLayer;
struct zokxFont2Param;
struct zokxFontGlyph;

// The 48-byte vertex of text and user-interface strips.
struct zokxTextVertex {
  float x, y, z, reserved0;
  float r, g, b, a;
  float u, v;  // texels
  float reserved1[2];
};
static_assert(sizeof(zokxTextVertex) == 48, "strip vertices are 48 bytes");

// Creates the run pool (4,096 records); zokxTextTerminate clears the default
// font and destroys the pool.
void zokxTextInitialize();
void zokxTextTerminate();

// A drawn text's rectangle in the screen's layout units (the bounds of its
// visible glyphs, moved by the text's matrix in draw mode 1), its depth,
// its colour and its glyphs' bytes, as a run of the game reports them
// beside a captured frame.
struct zokxDrawnTextRect {
  float x0, y0, x1, y1;
  float depth;
  uint32_t rgba;
  std::string text;
};
// While on, every text drawn (its effect passes, shadows and outlines,
// aside) adds its rectangle to a list that zokxTakeDrawnTextRects empties;
// off (the default) records nothing. Texts of any thread are recorded.
void zokxRecordDrawnTextRects(bool on);
std::vector<zokxDrawnTextRect> zokxTakeDrawnTextRects();

class zokxText : public zokxStlAllocator {
 public:
  static constexpr uint32_t kVertexBufferSize = 5460;
  static constexpr uint32_t kMaxBatchVertices = 5459;
  static constexpr int kMaxLines = 128;

  zokxText();
  ~zokxText() override;
  zokxText(const zokxText&) = delete;
  zokxText& operator=(const zokxText&) = delete;

  // Extra line height (rubies of the markup text); 0 here.
  virtual float GetExtraLineHeight();
  // Rebuilds the runs from `length` bytes of UTF-8 and lays them out. A null
  // text or a length below 1 clears the runs and keeps the last layout.
  virtual void SetText(const char* text, int32_t length);
  // The run of the character at `text` (`remaining` bytes left); `consumed`
  // receives its UTF-8 length. Null when there is none.
  virtual zokxFont2Param* CreateRun(uint32_t* consumed, const zokxChunkFont* font, const char* text,
                                    uint32_t remaining);
  // After each batch is drawn.
  virtual void OnFlushed();
  // Whether the draw is an effect pass under the text (not recorded as a
  // drawn text); never here.
  virtual bool IsEffectPass() const { return false; }
  // For every run while drawing; may change the running colour (four
  // floats); returns an extra advance.
  virtual float OnDrawRun(zokxFont2Param* run, const zokxVector2& pen, float* colour, int32_t index);
  virtual float GetCustomRunWidth(const zokxFont2Param* run);

  // Any string (UTF-8, code page 932 or other bytes) through the UTF-8
  // conversion, at most 4,095 bytes.
  void SetString(const char* string);
  void Draw();
  void DrawRuns();

  const zokxChunkFont* GetFont() const;
  void SetFont(const zokxChunkFont* newFont) { font = newFont; }
  static void SetDefaultFont(const zokxChunkFont* font);
  static const zokxChunkFont* GetDefaultFont();

  void SetColor(uint32_t rgba);
  // Whole text; or `count` glyphs (-1: to the end) from glyph `start`.
  void GetTextSize(zokxVector2* out) const { GetTextSize(out, -1, 0); }
  void GetTextSize(zokxVector2* out, int32_t count, int32_t start) const;
  static void GetTextSize(const zokxText* text, zokxVector2* out, int32_t count) { text->GetTextSize(out, count, 0); }
  // The size as drawn: the widest line and the height of one line, both
  // at the current character size.
  void GetDrawSize(zokxVector2* out) const;
  float GetLineWidth(int32_t line);
  int32_t CountGlyphs() const;
  int32_t CountGlyphsToWidth(int32_t offset, int32_t start, int32_t width) const;
  void GetCharSize(zokxVector2* out) const;
  void GetWideCharSize(zokxVector2* out);
  void GetWideCharSize(float* width, float* height);
  float GetLineHeight();
  int32_t GetFixedAdvance(const zokxFontGlyph* glyph) const;
  // How far the pen moves past a glyph as the text draws it: the glyph's
  // advance at the character size and the letter spacing.
  float GetPenAdvance(const zokxFontGlyph* glyph) const { return ScaleX() * GlyphAdvance(glyph) + spacing.x; }
  void SetRunAlpha(int32_t index, float alpha);
  float GetRunAlpha(int32_t index) const;
  void SetGlyphAlpha(int32_t n, float alpha);
  void SetRunRange(int32_t index, int32_t first, int32_t last);
  void SetPositionInCells(int32_t column, int32_t row);
  void ResetDrawFlags() { drawFlags = 0xE61; }

  const zokxVector<zokxFont2Param*>& GetRuns() const { return runs; }
  float ScaleX() const { return sizeScale * scale.x * glyphScale; }
  float ScaleY() const { return sizeScale * scale.y; }

  // Fields, as owners set them.
  const zokxChunkFont* font = nullptr;
  zokxVector<zokxFont2Param*> runs;
  int32_t visible = 1;
  int32_t useGlyphAdvance = 1;
  int32_t addBearing = 1;
  int32_t applyColorRuns = 1;
  float colour[4] = {1, 1, 1, 1};
  zokxVector2 position{0, 0};
  float depth = 1.0f;
  zokxVector2 penEnd{0, 0};
  zokxVector2 scale{1, 1};
  zokxVector2 spacing{0, 0};
  int32_t useExtraLineHeight = 1;
  int32_t anchor = 0;
  int32_t lineAlign = 0;
  uint32_t drawFlags = 0xE61;
  int32_t drawMode = 0;
  zokxMatrix44 matrix;
  float sizeScale = 1.0f;
  float glyphScale = 1.0f;
  float baselineShift = 0.0f;
  int32_t lineCount = 0, lineHeight = 0, maxLineWidth = 0, totalHeight = 0;

 protected:
  // Kind and byte length stored; for kinds 1, 5 and 7 the text (at most
  // byteLength bytes, never past the 255th) and its name hash.
  static void InitRun(zokxFont2Param* run, int32_t kind, int32_t byteLength, const char* text);
  // Four floats from 0xRRGGBBAA (each byte / 255).
  static void UnpackRgba(uint32_t rgba, float* out);
  void Layout();
  void ReleaseRuns();
  float GlyphAdvance(const zokxFontGlyph* glyph) const;
  float LineOffset(int32_t line, float width);

 private:
  void Flush(zokxTextVertex* vertices, uint32_t count, uint32_t texture);
};
