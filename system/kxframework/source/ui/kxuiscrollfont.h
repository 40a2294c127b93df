#pragma once
// One line of text in an area of fixed width: a text that fits is shown as
// it is (centred on request); a wider one waits, then scrolls from right to
// left like a ticker, glyph by glyph, fading over a band at both edges of
// the area and, in loop mode, starting over after a gap of some space
// widths. Lists use it as the help line of the selected item, with its own
// frame across the bottom of the screen; layouts use it for texts too wide
// for their box. It fades in and out through its transition.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuifont.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

class kxUiClump;
class zokxTransformNode;

// One parameter style of the line; times in UI units (3000 a second),
// speed in pixels a unit, the gap in space widths.
struct kxUiScrollFontParam {
  zokxVector3 position;
  float visibleWidth;
  int32_t loop;
  int32_t gapGlyphs;
  int32_t waitTime;
  float speed;
  float fadeWidth;
};

class kxUiScrollFont : public kxUiTaskBase, public kxUiTransition {
 public:
  static constexpr const char* kFile = "data/ui/cmn/xcmn00.tgbin";
  static constexpr const char* kFramePart = "xcmn_scrollhelp00";
  // The model an outside frame is measured by.
  static constexpr const char* kOutsideFrameModel = "net_cmn_watching00";
  static constexpr const char* kFont = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr const char* kFontPart = "tggame_cmn";
  static constexpr float kSpeed = 0.035f;
  static constexpr int32_t kStyleCount = 2;

  kxUiScrollFont();
  kxUiScrollFont(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask);
  ~kxUiScrollFont() override;
  kxUiScrollFont(const kxUiScrollFont&) = delete;
  kxUiScrollFont& operator=(const kxUiScrollFont&) = delete;

  // Style 0: (0, 0, -110), no width, a gap of 10, waits 1300. Style 1: the
  // help line across the bottom of the screen, 928 wide, waits 3500.
  static const kxUiScrollFontParam& GetStyle(int32_t style);

  // The text element (made once), the style's parameters and position, the
  // frame when asked for; the line starts closed.
  void Setup(int32_t style, bool withFrame, int32_t newLayer);
  void Setup(int32_t style, bool withFrame) { Setup(style, withFrame, 5); }
  void Setup(int32_t newLayer) { Setup(1, true, newLayer); }
  // Style 0 without own frame; the area is measured from `outside` (not
  // owned) whenever the text changes.
  void SetupWithFrame(kxUiClump* outside, int32_t newLayer);
  // The style part of Setup alone (styles other than 0 and 1 change
  // nothing).
  void SetStyle(int32_t style, bool withFrame);

  // Nothing for the text shown already; null clears it. A new text restarts
  // the wait.
  void SetText(const char* newText);
  void SetTextById(const char* textId);
  void ClearText();
  void SetPosition(float x, float y, float z);
  // Follows `anchorName` of `element` (nothing without that node); with
  // both edge names the area is as wide as the distance between them.
  void AttachToNodes(kxUiObject* element, const char* anchorName, const char* leftName, const char* rightName,
                     int32_t centred, int32_t alphaFromNode);
  void MeasureAreaFromNodes(kxUiObject* element, const char* leftName, const char* rightName);
  void SetScrollStopped(int32_t stopped, int32_t reset);
  void SetCenterWhenFits(int32_t on);
  void SetRubyAuto(int32_t on);
  // The text scale that makes glyphs w x h.
  void SetGlyphSize(float w, float h);
  kxUiFont* GetFont() const { return font; }
  void SetAlpha(float a);

  void ResetScroll();
  void MeasureArea();
  void Place();
  // Queues the passes of the text that show in the area, with the fades.
  void DrawGlyphs();

  void Ctrl() override;
  void Draw() override;
  void Release();

  kxUiObjectList elements;
  kxUiFont* font = nullptr;
  kxUiClump* frame = nullptr;
  int32_t layer = 5;
  zokxString text;
  int32_t glyphCount = 0;
  float textWidth = 0.0f;
  zokxVector3 position{0, 0, 0};
  zokxTransformNode* anchorNode = nullptr;
  int32_t centredOnNode = 0;
  int32_t alphaFromNode = 0;
  int32_t loop;
  int32_t gapGlyphs;
  float visibleWidth;
  float fadeWidth;
  float speed;
  int32_t waitTime;
  int32_t firstGlyph = 0;
  float scrollOffset = 0.0f;
  float fixedOffset = 0.0f;
  int32_t elapsed = 0;
  float textShift = 0.0f;
  int32_t scrolling = 1;
  int32_t areaFromFrame = 0;
  int32_t areaDirty = 0;
  int32_t enabled = 1;
  zokxVector<kxUiFontGlyphAlpha> firstPassFades;
  zokxVector<kxUiFontGlyphAlpha> laterPassFades;
  int32_t centerWhenFits = 1;
  int32_t rubyAuto = 1;

 protected:
  void OnProgress(float value) override { SetAlpha(value); }

 private:
  bool IsClosed() const;
  bool OwnsFrame() const;
  void ApplyStylePosition(int32_t style);
  void PlaceFrame();
  // The width of glyph `index` of the text (0 past the last).
  float GlyphWidth(int32_t index) const;
  // Fade entries of one pass; true when the pass made one.
  bool ComputeFades(zokxVector<kxUiFontGlyphAlpha>& list, float x, int32_t first, int32_t count);
};
