#pragma once
// The stage select screen in its least form: opened by its host scene
// (scene 22), it writes the duel setting's current stage back and closes
// at once with the result 13 (decided).

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiBattleSelectStage : public kxUiCmnBase {
 public:
  static constexpr int32_t kDecidedResult = 13;

  kxUiBattleSelectStage(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                        int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiBattleSelectStage() override = default;

  // The open and close presentation (2: none).
  void SetOpenCloseKind(int32_t kind) { openCloseKind_ = kind; }
  int32_t GetOpenCloseKind() const { return openCloseKind_; }
  // Whether the screen shows its tutorial pages.
  void SetHelpSwitch(bool on) { helpSwitch_ = on; }
  bool GetHelpSwitch() const { return helpSwitch_; }

 protected:
  void OnOpen() override;

 private:
  int32_t openCloseKind_ = 0;
  bool helpSwitch_ = false;
};
