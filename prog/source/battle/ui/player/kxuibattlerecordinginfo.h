#pragma once
// The practice recording information of side 1 (the training partner): a
// small window that shows what the partner's input recorder does (waiting
// to record, recording, waiting to play back, playing back), with a stop,
// record or play icon, the state and the selected slot as its title, and
// the frames recorded or the playback position as its number. It vanishes
// under the pause menu and comes back with the first update after it.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiFontApp;

class kxUiBattleRecordingInfo : public kxUiBattleObject {
 public:
  enum Part : int32_t { kBackground = 0, kPlayIcon = 1, kRecordIcon = 2, kStopIcon = 3, kPartCount = 4 };
  // The label buffer holds this many bytes with its terminator.
  static constexpr size_t kLabelSize = 64;

  // Listens to the pause's opening.
  kxUiBattleRecordingInfo();

  // Builds the window (the parent is not used) and runs the first update.
  void Build(int32_t side, kxUiObject* parent);
  // Every frame: shows the recorder's state.
  void UpdateAll(int32_t force) override;
  // Hides the four parts and both texts.
  void HideAll();

  // The selected slot's label in its brackets, cut at a whole character so
  // that it fits kLabelSize with the brackets kept: "［label］" in the
  // languages written without spaces, " [label]" in the others. A slot
  // outside 0-4 shows the nearest slot's label.
  static void MakeSlotLabel(int32_t slot, int32_t language, char (&out)[kLabelSize]);
  // The slot whose label and frames are shown: the selected one, 0-4.
  static int32_t ClampSlot(int32_t slot);

  int32_t GetSide() const { return side_; }
  kxUiFontApp* GetTitleText() const { return title_; }
  kxUiFontApp* GetNumberText() const { return number_; }

 private:
  static void OnEvent(void* owner, const kxEventRecord* event);
  void ShowParts(int32_t icon);

  int32_t side_ = 0;
  kxUiFontApp* title_ = nullptr;
  kxUiFontApp* number_ = nullptr;
};
