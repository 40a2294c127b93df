#pragma once
// The practice input history of side 0: every change of the directions and
// buttons the player holds becomes a row at the top of a column on the
// left of the screen (a direction arrow, then the buttons as icons of the
// side's configured buttons), pushing the older rows down; rows that fall
// below the column's end are hidden, and at most 120 rows are kept. It
// shows while the practice option for it is on, and starts empty each time
// it is switched on and after every pause.
//
// An input is read as a word of condition bits, each the answer of the
// fighter's command input for one condition on held buttons:
//   0x1 down-back, 0x2 down, 0x4 down-forward, 0x8 back, 0x20 forward,
//   0x40 up-back, 0x80 up, 0x100 up-forward (one arrow icon each);
//   0x200 L, 0x400 M, 0x800 H, 0x1000 R, 0x2000 S, 0x4000 P, 0x20000 B,
//   0x100000 G (one button icon each); 0x10000 C (C or L, M and H together:
//   the C icon unless L, M and H all show); 0x40000 any of L, M, H;
//   0x80000 any of S, L, M, H; 0x80000000 any button (no icon).
// Neutral (0x10) and the two-button shortcut (0x8000) are left out.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"
#include "std/zokxdeque.h"

class kxPlayerInput;

class kxUiBattleInputHistory : public kxUiBattleObject {
 public:
  static constexpr int32_t kMaxRows = 120;
  // The save record's option word that shows the history.
  static constexpr int32_t kOptionOffset = 58640;
  static constexpr const char* kIconFile = "data/ui/cmn/cmn_button01.tgbin";
  // Side 0's rows start here (the float just above 80); a row is 32 high.
  static constexpr float kStartX0 = 80.0000153f, kStartX1 = 1200.0f;
  static constexpr float kRowY = 174.0f, kBottom = 590.0f, kRowHeight = 32.0f;
  static constexpr int32_t kDirectionCount = 8;
  static constexpr int32_t kMaxButtonTexts = 9;

  // Listens to the pause's opening.
  kxUiBattleInputHistory();

  void Build(int32_t side);
  // The option switch, the pause's input device, the rows; then the screen
  // step.
  void Ctrl() override;
  // The rows are drawn only while the history shows.
  void Draw() override;
  // Forgets every input and deletes every row.
  void Clear();

  // The input word of history entry `entry` of the input (see the top).
  static uint32_t BuildInputWord(const kxPlayerInput& input, int32_t entry);
  // The direction bits of a word in icon order, and the icon node of each.
  static const uint32_t kDirectionBits[kDirectionCount];
  static const char* const kDirectionNodes[kDirectionCount];
  // The button markup texts of a word in display order; returns how many.
  static int32_t GetButtonTexts(uint32_t word, const char* (&out)[kMaxButtonTexts]);

  int32_t IsShown() const { return shown_; }
  int32_t GetSide() const { return side_; }
  int32_t GetDeviceKind() const { return deviceKind_; }
  int32_t GetWordCount() const { return static_cast<int32_t>(words_.size()); }
  uint32_t GetWord(int32_t i) const { return words_.at(static_cast<size_t>(i)); }
  int32_t GetRowElementCount() const { return static_cast<int32_t>(rows_.size()); }
  // Row element i, oldest first; null outside them.
  kxUiObject* GetRowElement(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < rows_.size() ? rows_[static_cast<size_t>(i)].element : nullptr;
  }
  // Where row element i stands (the place it was put or scrolled to).
  float GetRowElementX(int32_t i) const { return rows_.at(static_cast<size_t>(i)).x; }
  float GetRowElementY(int32_t i) const { return rows_.at(static_cast<size_t>(i)).y; }

 private:
  struct RowElement {
    kxUiObject* element;
    float x;
    float y;
    int32_t text;  // a text element (else an icon clump)
  };

  static void OnEvent(void* owner, const kxEventRecord* event);
  void Update();
  void Take(uint32_t word);
  void ScrollDown();
  void AddDirectionIcon(int32_t index);
  void AddButtonText(const char* markup);
  void ApplyDevice(kxUiObject* text) const;

  int32_t side_ = 0;
  int32_t shown_ = 0;
  zokxDeque<uint32_t> words_;   // newest first
  zokxDeque<RowElement> rows_;  // oldest first
  float cursorX_ = kStartX0;
  float rowY_ = kRowY;
  float bottom_ = kBottom;
  int32_t deviceKind_ = 1;
};
