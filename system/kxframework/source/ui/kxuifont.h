#pragma once
// The framework's text element: draws UTF-8 text with markup in a font of a
// UI file. A style record per text (position, offset, scale, colour, anchor,
// fit mode), a queue of differently styled texts drawn in one frame, a drop
// shadow and an outline, shrinking to a width or wrapping at it with the
// line-breaking rules of the language, colour tags carried over wrapped
// lines, partial display of the first glyphs, and following a node of
// another element. Main thread only, except the style pool's take and give
// back, which run under the pool's lock.

#include <cstdint>

#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuifixedpool.h"
#include "ui/kxuiobject.h"

class kxUiIconMarkup;
class zokxChunkFont;
class zokxText;

// An alpha for one glyph of a text (an index below 0 is skipped).
struct kxUiFontGlyphAlpha {
  int32_t glyph;
  float alpha;
};

// The look of one text.
struct kxUiFontStyle {
  static constexpr uint32_t kPositionSet = 1;
  static constexpr uint32_t kProportional = 2;
  static constexpr uint32_t kEffectIcons = 4;  // icons in the shadow and outline passes
  static constexpr uint32_t kRubyDraw = 8;
  static constexpr uint32_t kRubyInLine = 16;  // ruby room in the line height
  static constexpr uint32_t kShadow = 32;
  static constexpr uint32_t kOutline = 64;

  // Everything but the fit mode and fit width back to the defaults (in
  // language 10 the offset's y is -2).
  void Reset();

  uint32_t flags = kProportional | kEffectIcons | kRubyDraw | kRubyInLine;
  zokxVector3 position{0, 0, 1};
  zokxVector3 offset{0, 0, 0};
  zokxVector2 scale{0, 0};
  zokxVector2 baseSize{1, 1};
  zokxVector2 rubySpacing{0, 0};
  uint32_t colour = 0xFF;  // 0xRRGGBBAA
  uint32_t baseColour = 0xFF;
  zokxString text;
  const zokxVector<kxUiFontGlyphAlpha>* glyphOverrides = nullptr;  // not owned
  int32_t visibleCount = -1;                                       // -1: every glyph
  int32_t firstVisible = 0;
  int32_t anchor = 0;  // horizontal anchor / 3, vertical anchor % 3
  int32_t lineAlign = 0;
  int32_t layerIndex = 3;
  int32_t fitMode = 0;  // 0 none, 1 shrink to the fit width, 2 wrap at it
  float fitWidth = 0.0f;
};

// A line of a wrapped text: its style and its glyph count.
struct kxUiFontLine {
  kxUiFontStyle style;
  int32_t glyphCount = 0;
};

// Process-wide font parameters.
struct kxUiFontParams {
  // 0: ruby room only in language 0; 2: never; other values: everywhere.
  int32_t rubyMode = 0;
  int32_t wrapInEveryLanguage = 1;
  float defaultRubySpacing = 1.0f;
  float defaultScale = 1.0f;
  float fitWidthFactor = 1.0f;
};
kxUiFontParams& kxGetUiFontParams();
void kxUiFontSetFitWidthFactor(float factor);

// The rule of the languages that break between any two characters (each
// argument one character's bytes, null or empty when there is none): no
// line starts with a character of `closingSet`, digits and the number
// points "," and "." stay together, no line ends with an opening bracket or
// quote. With dropLineBreak a line break as `current` is dropped from the
// line (keep 0); otherwise keep is 1.
bool kxCharacterBreakAllowed(const char* closingSet, bool dropLineBreak, const char* current, const char* next,
                             int32_t* keep);

// May a line break after `current` (with its neighbours, each one UTF-8
// character, null or empty when there is none) in `language`?
bool kxUiFontMayBreakAfter(int32_t language, const char* previous, const char* current, const char* next);

class kxUiFont : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kKind = 3;
  static constexpr int32_t kDefaultPoolSize = 16;

  explicit kxUiFont(int32_t layer);
  ~kxUiFont() override;

  // ---- element operations
  void SetAlpha(float opacity) override;
  // x and y of the position (z kept); marks the position as set.
  void SetPosition(float x, float y, float z) override;
  void SetScale(float x, float y, float) override { SetScale(x, y); }
  void ReleaseChild() override;
  void Ctrl() override;
  void Draw() override;
  virtual const zokxString& GetFilePath() const { return fileName; }
  virtual const zokxString& GetNodeName() const { return nodeName; }
  // Only while a font is loaded.
  virtual void SetBaseSize(const zokxVector2& size);

  // ---- font
  // Loads the font chunk `chunkName` of the UI file once; false when the
  // chunk is missing or a text object exists already.
  bool LoadFont(const char* path, const char* chunkName);
  // A font file that is loaded but holds no font chunk of that name (another
  // file in its place) is said once per file on stderr; a file not loaded
  // (yet) says nothing here.
  static void ReportMissingFont(const char* path, const char* chunkName);
  // What LoadFont does once the chunk is found: a text object on the font,
  // the style reset to the font's defaults. False when a text object exists
  // already or the font is null.
  bool AttachFont(const zokxChunkFont* font);
  void ReleaseFont();
  // A new pool of n style records (n below 0 is refused and the pool kept).
  void SetPoolSize(int32_t n);
  int32_t GetPoolSize() const { return static_cast<int32_t>(pool_.GetCount()); }

  // ---- text
  void SetText(const char* text);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetTextById(const char* textId);
  // Queues a text with a copy of the current style (a full pool drops it).
  void AddText(const char* text);
  void ClearQueue();
  const zokxString& GetText() const { return style_->text; }

  // ---- style
  void SetPosition(float x, float y);
  void SetPositionX(float x);
  void SetPositionY(float y);
  void SetPositionZ(float z);
  void SetOffset(float x, float y);
  void SetOffset(float x, float y, float z);
  void SetOffset(const zokxVector3& offset);
  void SetOffsetX(float x);
  void SetOffsetY(float y);
  void SetOffsetZ(float z);
  void SetScale(float x, float y);
  void SetScaleX(float x);
  void SetScaleY(float y);
  void ResetScale();
  void SetScaleScreen(float x, float y);
  void SetScaleXScreen(float x);
  void SetScaleYScreen(float y);
  // A scale that makes one character cell w x h pixels.
  void SetPixelSize(float w, float h);
  void SetPixelSizeScreen(float w, float h);
  const zokxVector2& GetBaseSize() const { return style_->baseSize; }
  void SetRubySpacing(float x, float y);
  void ResetRubySpacing();
  void SetRubySpacingScreen(float x, float y);
  void SetCharSpacing(float x);
  void SetLineSpacing(float y);
  void SetAnchor(int32_t anchor) { style_->anchor = anchor; }
  int32_t GetAnchor() const { return style_->anchor; }
  void SetLineAlign(int32_t align);
  int32_t GetLineAlign() const { return style_->lineAlign; }
  void SetRgb(float r, float g, float b);
  // With withAlpha 0 the current alpha byte stays.
  void SetColor(uint32_t rgba, int32_t withAlpha = 1);
  void SetColor(const zokxColor& colour);
  // Keeps the alpha unless full is set; only while a font is loaded.
  void SetColor(const zokxColor& colour, int32_t full);
  void SetBaseColor(uint32_t rgba);
  float GetAlpha() const { return static_cast<float>(style_->colour & 0xFF) / 255.0f; }
  uint32_t GetColor() const { return style_->colour; }
  void SetProportional(int32_t flag);
  int32_t GetProportional() const { return Flag(kxUiFontStyle::kProportional); }
  void SetEffectIcons(int32_t flag);
  int32_t GetEffectIcons() const { return Flag(kxUiFontStyle::kEffectIcons); }
  void SetRubyDraw(int32_t flag) { SetFlag(kxUiFontStyle::kRubyDraw, flag); }
  int32_t GetRubyDraw() const { return Flag(kxUiFontStyle::kRubyDraw); }
  // Ruby room in the line height; forced off where the ruby mode forbids it.
  void SetRuby(int32_t flag);
  int32_t GetRuby() const;
  void SetRubySpace(int32_t flag);
  float GetRubyRoom() const;
  void SetShadow(int32_t flag) { SetFlag(kxUiFontStyle::kShadow, flag); }
  int32_t GetShadow() const { return Flag(kxUiFontStyle::kShadow); }
  void SetOutline(int32_t flag) { SetFlag(kxUiFontStyle::kOutline, flag); }
  int32_t GetOutline() const { return Flag(kxUiFontStyle::kOutline); }
  void ResetShadowColor() { shadowColour_ = 0xFF; }
  void SetShadowColor(uint32_t rgba) { shadowColour_ = rgba; }
  uint32_t GetShadowColor() const { return shadowColour_; }
  void SetFit(int32_t mode, float width);
  int32_t GetFitMode() const { return style_->fitMode; }
  float GetFitWidth() const { return style_->fitWidth; }
  void SetGlyphOverrides(const zokxVector<kxUiFontGlyphAlpha>* list) { style_->glyphOverrides = list; }
  void SetFirstVisible(int32_t n) { style_->firstVisible = n; }
  void SetVisibleCount(int32_t n) { style_->visibleCount = n; }
  void SetLayerIndex(int32_t n) { style_->layerIndex = n; }
  void SetLayerIndexTop(int32_t flag) { style_->layerIndex = flag != 0 ? 1 : 15; }
  int32_t GetLayerIndex() const { return style_->layerIndex; }
  void SetAutoRubySpace(int32_t flag) { autoRubySpace_ = flag; }
  void SetDrawFlags(uint32_t bits);
  void ClearDrawFlags(uint32_t bits);
  void SetSubmissionMode(int32_t mode);
  void SetRubyOffset(float x, float y);
  void RefreshTextObject();
  void GetPosition(float* x, float* y) const;
  void GetPosition(float* x, float* y, float* z) const;
  float GetX() const { return style_->position.x; }
  float GetY() const { return style_->position.y; }
  float GetZ() const { return style_->position.z; }
  float GetCharWidth() const { return style_->baseSize.x * style_->scale.x; }
  float GetCharHeight() const { return style_->baseSize.y * style_->scale.y; }
  float GetCellWidth() const;
  float GetCellHeight() const;
  float GetDrawWidth() const;
  float GetDrawHeight() const;
  float GetCharSpacing() const;
  float GetLineSpacing() const;

  // ---- measuring (0 without a text object)
  // Width of the first n glyphs (-1 all), after fitting or wrapping.
  float Measure(int32_t count);
  float MeasureAll() { return Measure(-1); }
  float MeasureText(const char* text) { return MeasureText(text, -1); }
  float MeasureText(const char* text, int32_t count);
  float GetTextHeight(int32_t count);
  float GetWrappedHeight();
  float GetWrappedHeight(const char* text);
  void GetTextSize(zokxVector2* out);
  void GetTextSize(zokxVector2* out, const char* text);
  int32_t GetGlyphCount();
  int32_t GetGlyphCount(const char* text);
  // Glyph and icon runs among the text object's first n runs.
  int32_t CountGlyphRuns(int32_t n) const;

  // ---- node binding
  // Follows `nodeName` of `element` in the named mode ("pos", "matrix",
  // "fit", "linebreak", "fencenone"); followAlpha makes the alpha follow the
  // node's opacity. A null element does nothing.
  void BindToNode(kxUiObject* element, const char* nodeName, const char* mode, int32_t followAlpha);

  // ---- access for owners and tests
  kxUiIconMarkup* GetTextObject() const { return text_; }
  const zokxChunkFont* GetFont() const { return font_; }
  kxUiFontStyle& GetStyle() { return *style_; }
  uint32_t GetQueueLength() const { return static_cast<uint32_t>(queue_.size()); }
  // A queued text's style; null past the queue.
  const kxUiFontStyle* GetQueuedStyle(uint32_t index) const { return index < queue_.size() ? queue_[index] : nullptr; }

  // Wraps `style` at its fit width into `lines`; `source` is the text the
  // text object holds. False when the text needs no wrapping. `height` receives
  // the block height either way.
  bool Wrap(const kxUiFontStyle& style, const char* source, zokxVector<kxUiFontLine>* lines, float* height);

 private:
  int32_t Flag(uint32_t bit) const { return (style_->flags & bit) != 0 ? 1 : 0; }
  void SetFlag(uint32_t bit, int32_t on) {
    if (on != 0)
      style_->flags |= bit;
    else
      style_->flags &= ~bit;
  }
  void ApplyText(const char* text);
  void ApplyCharSize();
  void SetStyleColor(uint32_t rgba);
  void ReturnQueue();
  void DrawOneStyle(kxUiFontStyle& style, bool queued);
  void DrawLine(kxUiFontStyle& style, bool queued);
  void ApplyVisibleRange(const kxUiFontStyle& style);
  void ClipRubies(const kxUiFontStyle& style, int32_t first, int32_t last);
  float MeasureCurrent(int32_t count);
  // Measure of the text object's text, `source`.
  float MeasureSource(const char* source, int32_t count);

  static constexpr uint32_t kFollowModeCount = 5;
  static const kxUiNodeAttachment::Kind kFollowModes[kFollowModeCount];
  static int32_t FollowPos(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowMatrix(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowFit(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowLineBreak(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowFenceNone(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowAlpha(kxUiObject* element, float opacity);
  void FitToNodeBox(const zokxMatrix44& matrix, int32_t mode);

  int32_t fontLoaded_ = 0;
  int32_t drawn_ = 0;
  kxUiIconMarkup* text_ = nullptr;
  const zokxChunkFont* font_ = nullptr;
  kxUiFontStyle* style_ = nullptr;
  kxUiNodeAttachment* binder_ = nullptr;
  kxUiFixedPool<kxUiFontStyle> pool_;
  zokxVector<kxUiFontStyle*> queue_;
  uint32_t shadowColour_ = 0xFF;
  zokxVector2 shadowOffset_{0, 0};
  float outlineWidth_ = 1.0f;
  zokxString* textString_ = nullptr;
  int32_t autoRubySpace_ = 0;
};

// Ruby and fitting helpers (the font may be null).
// The font's ruby room in language 0, else 0.
float kxGetRubyHeight(const kxUiFont* font);
// kxGetRubyHeight when the text shows ruby, else 0.
float kxGetTextRubyHeight(const kxUiFont* font, const char* text);
// When the text shows ruby: line spacing := ruby height + spacing; 1. Else 0.
int32_t kxAddRubyLineSpace(kxUiFont* font, const char* text, float spacing);
// When the text shows ruby: *value += ruby height + extra; 1. Else 0.
int32_t kxAddRubyHeight(const kxUiFont* font, const char* text, float* value, float extra);
// Scale (maximum, maximum), then min(maximum, width / measured width).
float kxGetFitScale(float width, const char* text, kxUiFont* font, float maximum);
// The same value, then the scale becomes (value, maximum); returns it.
float kxApplyFitScaleX(float width, const char* text, kxUiFont* font, float maximum);
