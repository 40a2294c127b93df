#pragma once
// The game's network manager as the boot scenes and the network check use it:
// the front-end state word, the cover flag the invitation dialog sets, the
// check-done flag and the reset of the match state. Online play creates the
// manager and installs it; until then there is none.

#include <cstdint>

class kxNetManager {
 public:
  virtual ~kxNetManager() = default;
  static kxNetManager* GetInstance();
  static void SetInstance(kxNetManager* manager);

  // Resets the match-state fields (a plain title request does this).
  virtual void ResetMatchState() {}
  // True while an online match is being played.
  virtual bool IsOnlinePlay() const { return false; }
  // The side (0 or 1) this machine plays in an online match.
  virtual int32_t GetLocalSide() const { return 0; }

  int32_t frontEndState = 0;
  int32_t coverFlag = 0;
  int32_t checkDone = 0;
};
