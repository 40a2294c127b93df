#pragma once
// One line of text in an area of fixed width. A text that fits is centred
// in the area and stands still; a longer one waits for a start delay, then
// scrolls left continuously, repeating itself after a gap, its glyphs
// fading in at the left edge of the area and out at the right edge. Each
// visible stretch of the text is one queued print of the game's text
// element with its own first glyph, glyph count and per-glyph alphas. An
// optional frame (the common help window) stands behind it, the whole can
// follow a node of a layout element, and it fades in and out through its
// transition.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

class kxUiScrollFontApp : public kxUiTaskBase {
 public:
  static constexpr const char* kFrameFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFramePart = "cmn_help_window";
  static constexpr float kSpeed = 0.035f;
  static constexpr int32_t kPresetCount = 3;
  // What a preset sets: the area's left end, its width, looping, the gap in
  // character cells, the start delay (3000 units a second), the speed in
  // pixels a unit, the fade length and whether the frame shows.
  struct Preset {
    zokxVector3 position;
    float areaWidth;
    int32_t loop;
    uint32_t gap;
    uint32_t delay;
    float speed;
    float fadeWidth;
    int32_t frame;
  };
  static const Preset kPresets[kPresetCount];

  // The open and close fade: its value is the opacity of text and frame.
  class Transition : public kxUiTransition {
   public:
    explicit Transition(kxUiScrollFontApp* owner) : owner_(owner) {}

   protected:
    void OnProgress(float value) override { owner_->ApplyAlpha(value); }

   private:
    kxUiScrollFontApp* owner_;
  };

  // Without tasks: the owner calls Ctrl and Draw.
  kxUiScrollFontApp();
  kxUiScrollFontApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);
  ~kxUiScrollFontApp() override;

  void Ctrl() override;
  void Draw() override;
  // The text element (once: the common game font, white, anchor 0), then
  // the preset; open, text and frame stand at 0.9.
  virtual void Create(int32_t preset, int32_t ignored, int32_t layer);
  virtual void CreateDefault(int32_t ignored, int32_t layer) { Create(1, ignored, layer); }
  virtual void CreatePreset(int32_t preset) { Create(preset, 1, 1); }
  // Deletes the frame, the text element and every fade record.
  virtual void Release();

  // Presets above 2 are ignored.
  void ApplyPreset(int32_t preset);
  void CreateFrame();
  void SetFrameVisible(int32_t on);
  // Follows `nodeName` of `element`; with both area node names the area is
  // as wide as their distance along x.
  void Setup(kxUiObject* element, const char* nodeName, const char* startNodeName, const char* endNodeName,
             int32_t centre, int32_t alphaFromNode);
  // The area's left end; the frame stands centred on the screen below it.
  void SetPosition(float x, float y, float z);
  // Glyphs w x h pixels.
  void SetGlyphSize(float w, float h);
  void SetScrollEnable(int32_t on);
  void SetScrollSpeed(int32_t stop, int32_t restart);
  void ResetScroll();
  // How far the text has scrolled through its overflow, 0 to 1.
  float GetScrollRatio() const;
  void Clear();
  // A text equal to the one shown changes nothing; null empties it.
  void SetText(const char* newText);
  void SetTextById(const char* textId);

  kxUiFontApp* GetText() const { return text; }
  kxUiObject* GetFrame() const { return frame; }

  Transition transition;
  kxUiFontApp* text = nullptr;
  kxUiObject* frame = nullptr;
  zokxString string;
  int32_t textChanged = 0;
  int32_t glyphCount = 0;
  float textWidth = 0.0f;
  zokxVector3 position{0, 0, 0};
  int32_t loop = 0;
  uint32_t gap = 0;
  float areaWidth = 0.0f;
  int32_t firstGlyph = 0;
  float fadeWidth = 0.0f;
  float offset = 0.0f;
  float startOffset = 0.0f;
  float speed = 0.0f;
  uint32_t delay = 0;
  uint32_t elapsed = 0;
  int32_t shown = 1;
  zokxVector<kxUiFontAppGlyphAlpha> firstFades;
  zokxVector<kxUiFontAppGlyphAlpha> repeatFades;
  int32_t scrollEnabled = 1;
  kxUiObject* followElement = nullptr;
  zokxString followNode;
  // Where the area stands from the node it follows.
  zokxVector2 followOffset{0, 0};
  int32_t centreOnNode = 0;
  int32_t followAlpha = 1;

 private:
  void ApplyAlpha(float value);
  void Follow();
  void ScrollStep();
  void LayoutStretches();
  // Fade records of the glyphs first .. first + n - 1 of a stretch at x;
  // true when at least one was written.
  bool WriteFades(zokxVector<kxUiFontAppGlyphAlpha>& list, float x, int32_t first, int32_t n);
  kxUiFontAppGlyphAlpha& TakeRecord(zokxVector<kxUiFontAppGlyphAlpha>& list);
  // Glyph i's width without the letter spacing; 0 past the text.
  float GlyphWidth(int32_t i) const;
  // The width of n glyphs from glyph `first`, letter spacing included.
  float WidthOf(int32_t first, int32_t n) const;
  float LetterSpacing() const;
  bool IsClosed() const { return transition.GetPhase() == kxUiTransition::kClosed; }
};
