#pragma once
// The paged lists of the player card screen (the title choice, the friend
// card list): phases opening, active, closing and done, a cursor within a
// page and a page among the pages. A held direction stops at an edge (the
// hold flag) and a fresh press of the same direction clears it and wraps.

#include <cstdint>

#include "mode/playercard/kxplayercardstatebase.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiPlayerCardProfile;

class kxPlayerCardEditStateBase : public kxPlayerCardStateBase {
 public:
  enum Phase : int32_t { kOpening = 0, kActive = 1, kClosing = 2, kDone = 3 };
  static constexpr uint32_t kUpBit = 0x10u, kRightBit = 0x20u, kDownBit = 0x40u, kLeftBit = 0x80u;
  static constexpr uint32_t kPageBackBits = 0x480u, kPageOnBits = 0x820u;

  kxPlayerCardEditStateBase() = default;
  ~kxPlayerCardEditStateBase() override;

  // The phase's handler, then the parts.
  void Ctrl() override;
  // The parts, then the page text "page/pages".
  void Draw() override;
  void ReleaseAll() override;

  virtual void Opening();
  virtual void Active();
  virtual void Closing();
  virtual void HandleInput() {}
  virtual void Cancel();
  virtual void SetPhase(int32_t phase);
  // The root part played (backward from its end when `reverse`), then
  // phase `next` once it has finished.
  void StartClose(int32_t next, int32_t reverse);

  // v = value + step over n positions: wrapping or clamped; n <= 0 keeps
  // the value.
  static int32_t WrappedStep(int32_t value, int32_t step, int32_t n, int32_t wrap);

  int32_t GetCursor() const { return cursor_; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return pageCount_; }
  int32_t GetPhase() const { return phase_; }
  kxUiFontApp* GetPageText() const { return pageText_; }
  kxUiFontApp* GetHeadingText() const { return headingText_; }
  kxUiPlayerCardProfile* GetCard() const { return card_; }
  kxUiAnm* Part(int32_t index) const;

 protected:
  virtual int32_t ItemCount() const = 0;
  void SetupPaging(int32_t pageSize);
  // The cursor and page rules shared by the lists; false when a hold
  // stopped the move. `triggered` holds the fresh presses of this frame.
  bool StepCursor(int32_t step, uint32_t triggered);
  bool StepPage(int32_t step, uint32_t triggered, int32_t arrowBack, int32_t arrowOn);
  // A cursor past the last item of the last page goes to that item (0
  // without items).
  void ClampCursorToLastPage();
  void CreateTexts();

  int32_t cursor_ = 0;
  int32_t pageSize_ = 1;
  int32_t cursorWrap_ = 1;
  int32_t page_ = 0;
  int32_t pageCount_ = 0;
  int32_t pageWrap_ = 1;
  int32_t cursorHold_ = 0;
  int32_t pageHold_ = 0;
  kxUiFontApp* headingText_ = nullptr;
  kxUiFontApp* pageText_ = nullptr;
  int32_t phase_ = kOpening;
  int32_t phaseAfterClose_ = kDone;
  int32_t ownsCard_ = 0;
  kxUiPlayerCardProfile* card_ = nullptr;
  kxUiPlayerCardProfile* ownedCard_ = nullptr;
};
