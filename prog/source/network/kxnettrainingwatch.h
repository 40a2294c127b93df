#pragma once
// While the player waits for an online opponent inside training (the
// manager's waitMode 2), the training watcher shows the waiting message on
// the practice overlay, shows the opponent who joined, and drops an
// opponent the player does not take on (declined, or no answer within ten
// seconds). Made and deleted with the battle scene; updated each frame by
// kxNetBattleCheckFrame (hold 0) and by the battle's menu frames (hold 1).

#include <cstdint>

// The practice overlay of the running battle's HUD; the battle core
// installs it (without it there is no overlay).
struct kxNetPracticeOverlay {
  bool (*exists)() = nullptr;
  void (*showWaiting)(const char* textId) = nullptr;
  void (*showOpponent)(const char* name, int32_t points) = nullptr;
  int32_t (*state)() = nullptr;   // 0 idle, 2 waiting for the answer
  int32_t (*answer)() = nullptr;  // non-zero once the opponent was taken on
};

class kxNetTrainingWatch {
 public:
  static constexpr const char* kWaitingText = "practice_m006";

  static void SetOverlay(const kxNetPracticeOverlay& overlay);
  static const kxNetPracticeOverlay& GetOverlay();

  // Made when the manager's waitMode is 2 and none exists.
  static kxNetTrainingWatch* Create();
  static void Destroy();
  static kxNetTrainingWatch* GetInstance();

  void Update(int32_t hold);
  int32_t GetState() const { return state_; }

 private:
  void ShowOpponent();
  void DropOpponent();

  int32_t state_ = 0;
  int32_t lastHold_ = 0;
};
