#pragma once
// The game's text element: a localized text with markup (colour, ruby, icons
// and key icons) in a font of a UI font file, placed by position, offset,
// anchor and line alignment, optionally shrunk or wrapped to a width, with
// an optional drop shadow and outline. A screen either sets a retained text
// (SetText), laid out and drawn every frame, or queues prints (Print), each
// a block drawn in order at the next draw. The element can follow a node of
// a layout element ("pos", "matrix", "fit", "linebreak", "fencenone").
// Main thread only; the pool of print blocks takes its lock.
//
// Fonts and languages: the creation functions (CreateText, CreateAllText,
// CreateLangSelectText) choose the font file of the language and set the
// per-language metrics of the text object (kxfontlanguage.h).

#include <cstdint>

#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuifixedpool.h"
#include "ui/kxuiobject.h"

class kxUiIconText;
class zokxChunkFont;

// An alpha for one glyph of the next draw (an index below 0 is skipped).
struct kxUiFontAppGlyphAlpha {
  int32_t glyph;
  float alpha;
};

// The parameters of one text block: the element's current parameters, each
// queued print and each wrapped line.
struct kxUiFontAppParam {
  static constexpr uint32_t kExplicitPosition = 1;
  static constexpr uint32_t kProportional = 2;
  static constexpr uint32_t kEffectIcons = 4;  // icons in the shadow and outline passes
  static constexpr uint32_t kRubyDraw = 8;
  static constexpr uint32_t kRubySpace = 16;  // ruby room in the line height
  static constexpr uint32_t kShadow = 32;
  static constexpr uint32_t kOutline = 64;

  // Everything but the fit mode and fit width back to the defaults (in
  // Korean and Chinese the offset's y is -1).
  void Reset();

  uint32_t flags = kProportional | kEffectIcons | kRubyDraw | kRubySpace;
  zokxVector3 position{0, 0, 1};
  zokxVector3 offset{0, 0, 0};
  zokxVector2 scale{0, 0};
  zokxVector2 sizeFactor{1, 1};
  zokxVector2 rubySpacing{0, 0};
  uint32_t color = 0xFF;  // 0xRRGGBBAA; the low byte is the block's alpha
  uint32_t baseColor = 0xFF;
  zokxString text;
  const zokxVector<kxUiFontAppGlyphAlpha>* glyphAlphas = nullptr;  // not owned
  int32_t glyphCount = -1;                                         // -1: every glyph
  int32_t firstGlyph = 0;
  int32_t anchor = 0;
  int32_t lineAlign = 0;
  int32_t layerIndex = 3;
  int32_t fitMode = 0;  // 0 none, 1 shrink x, 2 wrap, 3 shrink x and y
  float fitWidth = 0.0f;
};

// A wrapped line: its parameters and the glyphs on it.
struct kxUiFontAppLine {
  kxUiFontAppParam param;
  int32_t glyphs = 0;
};

class kxUiFontApp : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kKind = 3;
  static constexpr int32_t kDefaultBlocks = 16;

  explicit kxUiFontApp(int32_t layer);
  ~kxUiFontApp() override;

  // ---- element operations
  void SetAlpha(float alpha) override;
  // x and y of the position, z kept; sets the explicit-position bit.
  void SetPosition(float x, float y, float z) override;
  void SetScale(float x, float y, float z) override;
  void SetPostScale(const zokxVector3& scale) override { SetSizeFactor(scale.x, scale.y); }
  void ReleaseChild() override;
  void Ctrl() override;
  void Draw() override;
  void AfterCtrl() override;
  virtual const char* GetFontFile() const { return fileName.c_str(); }
  virtual const char* GetFontName() const { return nodeName.c_str(); }

  // ---- life cycle and content
  // Loads the font chunk of the UI font file once; false (and unloaded)
  // when the chunk is missing, false at once when a text object exists.
  bool Load(const char* path, const char* chunkName);
  // What Load does once the chunk is found: a text object on the font and
  // the parameters reset to the font's defaults. False when a text object
  // exists already or the font is null.
  bool AttachFont(const zokxChunkFont* font);
  void Unload();
  // Null forgets the text copy and keeps the current text.
  void SetText(const char* text);
  void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetTextById(const char* textId);
  // Queues a block with the current parameters and this text; dropped
  // when no pool block is free (or without a text object).
  void Print(const char* text);
  void SetBlockCapacity(int32_t n);
  // Follows `nodeName` of `element` by the named kind; followAlpha makes
  // the alpha follow the node's opacity. A null element does nothing.
  void Setup(kxUiObject* element, const char* nodeName, const char* kindName, int32_t followAlpha);

  // ---- parameters
  void SetTextPosition(float x, float y, float z);
  void SetTextPositionX(float x);
  void SetTextPositionY(float y);
  void SetDepth(float z);
  void SetOffset(const zokxVector3& offset);
  void SetOffsetXYZ(float x, float y, float z);
  void SetOffsetXY(float x, float y);
  void SetOffsetX(float x);
  void SetOffsetY(float y);
  void SetOffsetZ(float z);
  void SetSizeFactor(float x, float y);
  // A glyph cell of w x h pixels.
  void SetSize(float w, float h);
  void ResetScale();
  void SetColorBytes(uint32_t rgba, int32_t withAlpha = 1);
  void SetColorRGB(float r, float g, float b);
  void SetColor(const float* rgba, int32_t withAlpha);
  void SetColorValue(const zokxColor& colour);
  void SetAnchor(int32_t anchor) { param_->anchor = anchor; }
  void SetLineAlign(int32_t align);
  void SetFit(int32_t mode, float width);
  void SetLayerIndex(int32_t n) { param_->layerIndex = n; }
  void SetShadow(int32_t on) { SetFlag(kxUiFontAppParam::kShadow, on); }
  void SetOutline(int32_t on) { SetFlag(kxUiFontAppParam::kOutline, on); }
  void SetProportional(int32_t on);
  void SetRuby(int32_t on);
  void SetRubyDraw(int32_t on);
  void SetRubySpace(int32_t on);
  void SetAutoRubySpace(int32_t on) { autoRubySpace_ = on != 0 ? 1 : 0; }
  void SetRubySpacing(float x, float y);
  void SetRubyOffset(float x, float y);
  void SetLetterSpacing(float x);
  void SetLineSpacing(float y);
  void SetFirstGlyph(int32_t n) { param_->firstGlyph = n; }
  void SetGlyphCount(int32_t n) { param_->glyphCount = n; }
  void SetGlyphAlphas(const zokxVector<kxUiFontAppGlyphAlpha>* list) { param_->glyphAlphas = list; }
  void SetShadowColor(uint32_t rgba) { shadowColor_ = rgba; }
  void SetShadowOffset(float x, float y) { shadowOffset_ = zokxVector2(x, y); }
  // 0 keeps the queued prints through the after-control step, so that they
  // are drawn again while the owner's update step is blocked.
  void SetClearQueueInAfterCtrl(int32_t on) { clearQueueInAfterCtrl_ = on != 0 ? 1 : 0; }
  // Marks the queue as drawn: the next print empties it first.
  void MarkQueueDrawn() { queueDrawn_ = 1; }

  // ---- queries
  uint32_t GetColor() const { return param_->color; }
  float GetAlpha() const { return static_cast<float>(param_->color & 0xFFu) / 255.0f; }
  int32_t GetAnchor() const { return param_->anchor; }
  int32_t GetFitMode() const { return param_->fitMode; }
  float GetFitWidth() const { return param_->fitWidth; }
  int32_t IsOutline() const { return Flag(kxUiFontAppParam::kOutline); }
  zokxVector3 GetOffset() const { return loaded_ != 0 ? param_->offset : zokxVector3(0, 0, 0); }
  const zokxVector3& GetTextPosition() const { return param_->position; }
  float GetTextPositionX() const { return param_->position.x; }
  float GetTextPositionY() const { return param_->position.y; }
  float GetTextPositionZ() const { return param_->position.z; }
  float GetCharWidth() const { return param_->sizeFactor.x * param_->scale.x; }
  float GetCharHeight() const { return param_->sizeFactor.y * param_->scale.y; }
  float GetLetterSpacing() const;
  float GetLineSpacing() const;
  int32_t GetRuby() const;
  // The width of one character cell; 0 without a text object.
  float GetCellWidth() const;
  const zokxString& GetText() const { return param_->text; }
  // 1 / 1.5: the ratio of the common and language-selection fonts.
  static float GetLineRatio() { return 1.0f / 1.5f; }

  // ---- measuring (0 without a text object)
  float GetTextHeight();
  float MeasureTextHeight(const char* text);
  float GetTextWidthN(int32_t n);
  float GetTextWidth() { return GetTextWidthN(-1); }
  float MeasureTextWidth(const char* text);
  zokxVector2 MeasureString(const char* text);
  float GetLineHeight();
  // The text object's size as drawn at the current character size: the
  // width of its text and the height of one line.
  zokxVector2 GetDrawSize();

  // ---- line breaking
  // May a line end after `cur` (prev and next its neighbouring runs' bytes,
  // empty when none) in the current language? keepChar 0: cur (a space or
  // line break) is dropped from the line.
  static bool CanBreakAfter(const char* prev, const char* cur, const char* next, int32_t* keepChar);
  // Wraps the block to its fit width (fit mode 2) into `lines`, the text
  // object's runs walked (setTextFirst: the block's text set first). False
  // when the block needs no wrapping; `height` gets the block's height.
  bool WrapLines(const kxUiFontAppParam& block, bool setTextFirst, zokxVector<kxUiFontAppLine>* lines, float* height);

  // ---- fonts and languages
  // The common game font: language -1 keeps the path's language token
  // (resolved at load), other values put in that language's code.
  static kxUiFontApp* CreateText(int32_t ignored, int32_t layer, int32_t language);
  static kxUiFontApp* CreateLangSelectText(int32_t language, int32_t layer);
  static kxUiFontApp* CreateAllText(int32_t ignored, int32_t layer);

  // ---- access for owners and tests
  kxUiIconText* GetTextObject() const { return text_; }
  const zokxChunkFont* GetFont() const { return font_; }
  kxUiFontAppParam& GetParam() { return *param_; }
  uint32_t GetQueueLength() const { return static_cast<uint32_t>(queue_.size()); }
  // The queued print `i`; null past the queue.
  const kxUiFontAppParam* GetQueued(uint32_t i) const { return i < queue_.size() ? queue_[i] : nullptr; }
  int32_t IsLoaded() const { return loaded_; }

 private:
  int32_t Flag(uint32_t bit) const { return (param_->flags & bit) != 0 ? 1 : 0; }
  void SetFlag(uint32_t bit, int32_t on) {
    if (on != 0)
      param_->flags |= bit;
    else
      param_->flags &= ~bit;
  }
  void ApplyText(const char* text);
  void ApplyCharSize();
  void EmptyQueue();
  void DrawBlock(kxUiFontAppParam& block, bool queued);
  void DrawOne(kxUiFontAppParam& p, bool ownText);
  void ApplyGlyphWindow(const kxUiFontAppParam& p);
  float MeasureWidth(int32_t n);

  static const kxUiNodeAttachment::Kind kAttachKinds[5];
  static int32_t FollowPos(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowMatrix(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowFit(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowLineBreak(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowFenceNone(kxUiObject* element, const zokxMatrix44& matrix);
  static int32_t FollowAlpha(kxUiObject* element, float opacity);
  int32_t FitToBox(const zokxMatrix44& matrix, int32_t mode);

  int32_t loaded_ = 0;
  int32_t queueDrawn_ = 0;
  kxUiIconText* text_ = nullptr;
  const zokxChunkFont* font_ = nullptr;
  kxUiFontAppParam* param_ = nullptr;
  kxUiNodeAttachment* attachment_ = nullptr;
  kxUiFixedPool<kxUiFontAppParam> pool_;
  zokxVector<kxUiFontAppParam*> queue_;
  uint32_t shadowColor_ = 0xFF;
  zokxVector2 shadowOffset_{0, 0};
  float outlineWidth_ = 1.0f;
  zokxString* textCopy_ = nullptr;
  int32_t autoRubySpace_ = 0;
  int32_t clearQueueInAfterCtrl_ = 1;
};

// Installs the text element's maker as kxUiObjectHelper::CreateFontApp
// (the game's start-up does).
void kxInstallFontAppMaker();
