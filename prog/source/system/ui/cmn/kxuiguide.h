#pragma once
// The guide character of the common menu, in its least form: the file it
// loads, the busy and state words, the entry it has selected and the
// transition its owner tests. The guide table is not part of this build, so
// no entry exists and Show never shows anything; selecting an entry and the
// close steps work as they will with the table.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"
#include "ui/kxuitransition.h"

class kxUiGuide : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/guide/guide.tgbin";
  // State words: 0 shown, 2 closing (idle), 3 closed.
  enum GuideState : int32_t { kGuideShown = 0, kGuideClosing = 2, kGuideClosed = 3 };

  kxUiGuide() = default;
  ~kxUiGuide() override = default;

  // Closing steps its transition shut; state 3 once it is closed.
  void Ctrl() override;

  // Requests the guide file unless it is requested already.
  void Load();
  // Busy 0, state 2.
  void SetIdle();
  // Selects and shows the entry of the key; nothing for an absent entry or
  // while the options turn the guide off.
  void Show(uint32_t key, int32_t withBubble, int32_t flag);
  // Selects the entry, busy 1.
  void SetEntry(uint32_t key, int32_t flag);
  // State 0 unless the options turn the guide off.
  void SyncOption();
  // Busy 0: a busy guide is let go.
  void Dismiss() { busy = 0; }
  // Closing requested and stepped until closed.
  void Close();

  // Whether the guide table holds the entry (none in this build).
  static bool HasEntry(uint32_t key);
  // The options' switch that turns the guide off (1).
  static bool IsSwitchedOff();

  bool IsLoaded() const { return loaded_ != 0; }
  uint32_t GetEntry() const { return entry_; }

  kxUiTransition transition;
  int32_t busy = 0;
  int32_t guideState = kGuideClosed;

 private:
  int32_t loaded_ = 0;
  uint32_t entry_ = 0;
};
