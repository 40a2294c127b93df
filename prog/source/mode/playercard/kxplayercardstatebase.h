#pragma once
// The base of the player card screen's states: no tasks of its own (the
// manager runs its Ctrl and Draw and polls IsClosed), a finished flag and
// the manager it belongs to.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxPlayerCardManager;

class kxPlayerCardStateBase : public kxUiObjectBase {
 public:
  kxPlayerCardStateBase() = default;

  void Ctrl() override {}
  void Draw() override {}
  void ResetState() override {}
  void ReleaseAll() override {}
  bool IsClosed() const override { return finished_ != 0; }

  void SetManager(kxPlayerCardManager* manager) { manager_ = manager; }
  kxPlayerCardManager* GetManager() const { return manager_; }
  void SetActive(int32_t on) { active_ = on; }
  bool IsActive() const { return active_ != 0; }

  // The manager's next state becomes `id` when it differs from its current
  // one (the current one becomes the previous); nothing without a manager.
  void RequestManagerState(int32_t id);

 protected:
  int32_t finished_ = 0;
  kxPlayerCardManager* manager_ = nullptr;
  int32_t active_ = 0;
};
