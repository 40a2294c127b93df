#pragma once
// The character select screen in its least form: opened by its host scene
// (scene 21), it closes at once with the result 22 and leaves the duel
// setting's members as they are, so a battle is fought with the members
// the mode set up.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiBattleSelectChar : public kxUiCmnBase {
 public:
  static constexpr int32_t kDecidedResult = 22;

  kxUiBattleSelectChar(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                       int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiBattleSelectChar() override = default;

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
