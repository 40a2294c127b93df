#pragma once
// The team battle's next-member overlay, which the round end shows once a
// team match round is decided and waits for. In its least form until the
// team battle's screens are built: it shows nothing and is done as soon as
// it starts.

#include <cstdint>

#include "ui/kxuitaskbase.h"

class kxUiTeamBattleNextPlayer : public kxUiTaskBase {
 public:
  kxUiTeamBattleNextPlayer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask)
      : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

  void Ctrl() override {}
  void Draw() override {}
  void Start() { started_ = 1; }
  bool IsDone() const { return started_ != 0; }

 private:
  int32_t started_ = 0;
};
