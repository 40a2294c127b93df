#pragma once
// The subtitle window: the text of a spoken line at the bottom of the
// screen, one or more lines (split at line feeds) over the caption
// background "cmn_caption_window", which stretches to the text, with the
// small button icon "cmn_button_01" at the lower right. A text fades in at
// once, stays for its hold time (UI time, 3000 units per second) and fades
// out over four frames; a text set without a hold time stays until it is
// replaced or cleared. The save record's subtitle display setting hides the
// window (1) or only its lines (other nonzero values).
//
// The background and the icon live in the game's default element list; the
// text element is the window's own. Main thread only.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuitaskbase.h"

class kxUiClump;
class kxUiFontApp;

class kxUiSubtitle : public kxUiTaskBase {
 public:
  static constexpr const char* kBackgroundFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kBackgroundNode = "cmn_caption_window";
  static constexpr const char* kIconFile = "data/ui/cmn/PLAT/cmn_button00.tgbin";
  static constexpr const char* kIconNode = "cmn_button_01";
  static constexpr int32_t kLayer = 5;
  // The width the lines are shrunk (Japanese) or wrapped to.
  static constexpr float kFitWidth = 934.4f;

  // Horizontal alignments: each line centred on x = 640; lines ending at
  // position.x; the block centred on position.x; lines ending at the right
  // edge of a block centred on position.x. Other values: lines start at
  // position.x.
  enum AlignX : int32_t { kCentreScreen = 0, kLinesEndAt = 2, kBlockCentred = 5, kRightOfCentredBlock = 6 };
  // Vertical alignments: the block centred on position.y, or ending there.
  // Other values: the block starts at position.y.
  enum AlignY : int32_t { kBlockMiddle = 0, kBlockEndsAt = 4 };

  struct Line {
    zokxString text;
    float width = 0.0f;
  };

  // The task base with the two tasks, the defaults, then CreateParts.
  kxUiSubtitle(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
               int32_t drawPriority, uint32_t drawMask);
  ~kxUiSubtitle() override;

  // The text element, the background and the icon.
  void CreateParts();
  // Shows a text (null: none) for `holdTime` UI units, measured and split
  // into its lines; nothing before CreateParts.
  void SetText(const char* text, int32_t holdTime);
  // Shows a text with no hold time: it stays until replaced or cleared.
  void SetTextNoHold(const char* text);
  // Position (640, 640) for preset 0, (640, 678) for preset 1.
  void SetPositionPreset(int32_t index);
  // No text, no lines, opacity 0, scale (0, 0).
  void Reset();
  // Deletes the lines and the text element and removes the background and
  // the icon from the default element list.
  void Release();

  void Ctrl() override;
  void Draw() override;

  void SetAlign(int32_t x, int32_t y) {
    alignX_ = x;
    alignY_ = y;
  }
  // The anchor point of the text block.
  void SetPosition(float x, float y) { position_ = zokxVector2(x, y); }
  void SetScale(float x, float y) { scale_ = zokxVector2(x, y); }

  bool HasText() const { return hasText_; }
  uint32_t GetLineCount() const { return static_cast<uint32_t>(lines_.size()); }
  const Line* GetLine(uint32_t i) const { return i < lines_.size() ? &lines_[i] : nullptr; }
  float GetMaxWidth() const { return maxWidth_; }
  float GetTotalHeight() const { return totalHeight_; }
  int32_t GetHoldTime() const { return holdTime_; }
  float GetAlpha() const { return alpha_; }
  const zokxVector2& GetPosition() const { return position_; }
  const zokxVector2& GetScale() const { return scale_; }
  kxUiFontApp* GetTextElement() const { return textElement_; }
  kxUiClump* GetBackground() const { return background_; }
  kxUiClump* GetIcon() const { return icon_; }

  // The anchor of line i and of the whole block (where the background is
  // centred) for the current alignment, position and scale.
  zokxVector2 LineAnchor(uint32_t i) const;
  zokxVector2 BlockAnchor() const;

  // The save record's subtitle display setting (0 without a record).
  static uint32_t GetDisplaySetting();

 private:
  void DeleteLines();
  int32_t FrameRate() const;

  bool hasText_ = false;
  zokxVector<Line> lines_;
  float maxWidth_ = 0.0f;
  float totalHeight_ = 0.0f;
  kxUiFontApp* textElement_ = nullptr;
  kxUiClump* background_ = nullptr;
  // The background's bounding size, measured once it is made.
  float backgroundWidth_ = 0.0f;
  float backgroundHeight_ = 0.0f;
  int32_t backgroundVisible_ = 1;
  uint32_t textColor_ = 0xFFFFFFFFu;
  zokxVector2 position_{640.0f, 640.0f};
  zokxVector2 scale_{0.0f, 0.0f};
  int32_t alignX_ = kCentreScreen;
  int32_t alignY_ = kBlockMiddle;
  int32_t holdTime_ = 0;
  int32_t autoFade_ = 1;
  float alpha_ = 0.0f;
  zokxVector2 iconPosition_{1163.0f, 638.0f};
  float fadeInStep_ = 1.0f;
  float fadeOutStep_ = 0.3f;
  int32_t fadingIn_ = 0;
  int32_t frozen_ = 0;
  int32_t partsCreated_ = 0;
  int32_t iconVisible_ = 0;
  int32_t blinkState_ = 0;
  kxUiClump* icon_ = nullptr;
  int32_t frameCounter_ = 0;
};
