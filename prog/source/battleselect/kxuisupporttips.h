#pragma once
// The support character tips of the character select: a small window beside
// one side's selection with a title and the explanation of the highlighted
// support character. A text of up to four lines stands still; a longer one
// scrolls up a line at a time (4 s a step), holds 4 s on its last lines,
// fades out, comes back from its first line, holds and starts again. The
// host calls UpdateScroll every frame and NextLine whenever it reports a
// finished step.

#include <cstdint>

#include "std/zokxstring.h"
#include "system/ui/kxuiobjectbase.h"

class kxUiClump;
class kxUiPagedText;
class kxUiScrollFontApp;

class kxUiSupportTips : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "dmy_cmn_support_window";
  static constexpr const char* kTeamFrameNode = "dmy_cmn_support_window02";
  static constexpr const char* kWindowNode = "cmn_tutorial_window01";
  static constexpr const char* kTeamWindowNode = "cmn_tutorial_window02";
  static constexpr const char* kTitleId = "char_sel_t_20";
  // Side 1's texts stand here on its mirrored window.
  static constexpr float kMirroredTextX = -322.0f;
  // The second text line's y and the wrap width of the texts.
  static constexpr float kLineStep = 28.0f;
  static constexpr float kWrapWidth = 325.0f;

  kxUiSupportTips(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                  int32_t drawPriority, uint32_t drawMask);
  ~kxUiSupportTips() override;

  // Makes the window, its title and texts once.
  void BuildWindow(int32_t side);
  // Shows the tips of a support character (ids 1 to 110); the id shown last
  // changes nothing. Returns id - 1.
  int32_t SetSupportCharacter(int32_t side, int32_t windowFrame, int32_t charaId);
  void ShowTips(int32_t flag);
  // 1 when a scroll step has just finished.
  int32_t UpdateScroll();
  void NextLine();
  int32_t GetLineIndex() const { return built_ != 0 ? lineIndex_ : -1; }
  int32_t IsShown() const { return shown_; }

  kxUiObject* GetWindow() const { return window_; }
  kxUiClump* GetFrame() const { return frame_; }
  kxUiScrollFontApp* GetTitle() const { return title_; }
  // 0 A, 1 B, 2 C.
  kxUiPagedText* GetText(int32_t i) const { return i >= 0 && i < 3 ? texts_[i] : nullptr; }
  int32_t GetScrollMode() const { return scrollMode_; }
  int32_t GetFadeFlag() const { return fadeFlag_; }
  int32_t GetHoldFlag() const { return holdFlag_; }
  int32_t GetLineCount() const;

 private:
  void LayoutLines();
  void SetTextAlpha(int32_t i, float alpha);
  void SetTextY(int32_t i, float y);
  void ShowLines(int32_t i, int32_t first);

  kxUiObject* window_ = nullptr;
  kxUiClump* frame_ = nullptr;
  kxUiScrollFontApp* title_ = nullptr;
  kxUiPagedText* texts_[3] = {nullptr, nullptr, nullptr};
  int32_t lineIndex_ = 0;
  int32_t shown_ = 0;
  int32_t built_ = 0;
  float stepTime_ = 0.0f;
  zokxString body_;
  int32_t scrollMode_ = 0;
  int32_t fadeFlag_ = 0;
  int32_t holdFlag_ = 0;
  int32_t lastId_ = 0;
  float textX_ = 0.0f;
};
