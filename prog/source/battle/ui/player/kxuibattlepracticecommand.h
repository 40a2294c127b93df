#pragma once
// One side's practice command overlay. In command practice (side 0 of a
// practice battle) it shows the move the player picked in the pause menu's
// command list: its name in a title window and its command notation in a
// scrolling command window, the notation mirrored while the fighter faces
// the other way, and an OK signal each time the move is performed. On both
// sides and in every battle it also shows, under the heart-heat gauge, the
// name of every listed move the side performs: after a short delay, for two
// seconds, then fading out.
//
// Command texts are written for a fighter on the left (facing value 1):
// "arr_r" points at the opponent. The mirrored form swaps right and left in
// every direction icon; the symmetric down arrow and the merged motion
// icons that read the same both ways stay.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"
#include "std/zokxstring.h"

class kxUiFontApp;
class kxUiScrollFontApp;
struct kxCommandListEntry;

class kxUiBattlePracticeCommand : public kxUiBattleObject {
 public:
  enum Part : int32_t { kCaption = 0, kOkSignal = 1, kTitleWindow = 2, kCommandWindow = 3, kPartCount = 4 };
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  // The command window shows at most this much of the notation at once.
  static constexpr float kCommandWidth = 540.0f;
  // Played when the selected move is performed.
  static constexpr int32_t kOkSound = 19;

  kxUiBattlePracticeCommand() = default;

  // Builds the side's overlay; `parent` is the HUD root that holds the
  // practice nodes. The caption hangs on the side's heart-heat gauge.
  void Build(int32_t side, kxUiObject* parent);
  // The slots, the move-name fade while move names show, and in command
  // practice the notation's facing.
  void UpdateAll(int32_t force) override;

  // Command practice: side 0 of a practice battle.
  bool IsCommandPractice() const;
  // Selects the side fighter's command-list record `index` (-1 or an index
  // past the list: none): title, notation and windows show it, or hide.
  void SelectCommand(int32_t index);
  // The fighter performed the move with this command id: its name shows,
  // and the OK signal plays when it is the selected move.
  void OnCommandPerformed(int32_t commandId);
  // Move names on (1) or off; off also ends the name shown.
  void SetMoveNameVisible(int32_t on);

  // Keeps the text as written and mirrored; null empties both.
  void SetCommandText(const char* text);
  // Puts the written or the mirrored notation, with the side's buttons, on
  // the command text when the facing changed (always when forced).
  void ApplyFacing(int32_t force);
  // The mirrored form of a command text (see the top).
  static void MirrorCommandText(const char* text, zokxString* out);

  int32_t GetSide() const { return side_; }
  int32_t GetSelectedIndex() const { return selectedIndex_; }
  int32_t GetSelectedCommandId(int32_t i) const { return i == 0 || i == 1 ? selectedIds_[i] : -1; }
  const zokxString& GetWrittenText() const { return writtenText_; }
  const zokxString& GetMirroredText() const { return mirroredText_; }
  kxUiFontApp* GetTitleText() const { return titleText_; }
  kxUiScrollFontApp* GetCommandText() const { return commandText_; }
  kxUiFontApp* GetMoveNameText() const { return moveNameText_; }
  float GetMoveNameOpacity() const { return moveNameOpacity_; }
  int32_t GetMoveNameDelay() const { return moveNameDelay_; }
  int32_t GetMoveNameHold() const { return moveNameHold_; }

 private:
  const kxCommandListEntry* FindEntry(int32_t commandId) const;
  const char* FighterCode() const;
  void ShowMoveName(const char* text);
  void UpdateMoveNameFade();
  void ApplyMoveNameOpacity();
  void LayoutTitle(bool hasRecord);
  void LayoutCommandWindow(bool hasRecord);

  int32_t side_ = 0;
  int32_t facingApplied_ = 1;
  int32_t selectedIndex_ = -1;
  int32_t selectedIds_[2] = {-1, -1};
  kxUiFontApp* titleText_ = nullptr;
  kxUiScrollFontApp* commandText_ = nullptr;
  zokxString writtenText_;
  zokxString mirroredText_;
  kxUiFontApp* moveNameText_ = nullptr;
  int32_t moveNameDelay_ = 0;
  int32_t moveNameHold_ = 0;
  float moveNameOpacity_ = 0.0f;
  int32_t moveNamesEnabled_ = 0;
};
