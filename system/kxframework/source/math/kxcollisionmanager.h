#pragma once
// The process-wide registry of collision components and its passes. The
// framework creates it through its service hooks. While the execute flag is
// 0 the duel's collision passes of the frame do nothing (the battle clears
// it on the frames where the duel logic does not advance).

#include <cstdint>

class kxCollisionManager {
 public:
  virtual ~kxCollisionManager() = default;

  void SetExecuteFlag(int32_t on) { executeFlag_ = on; }
  int32_t GetExecuteFlag() const { return executeFlag_; }

 private:
  int32_t executeFlag_ = 1;
};
