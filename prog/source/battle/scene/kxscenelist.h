#pragma once
// The two list scenes of the battle's pause menu: the fighter's command
// list (scene 31) and the glossary (scene 109). Each loads its window's UI
// files, opens the window and, when the player leaves it, pops back to the
// pause with the value 1 (a choice was made) or 4 (left without one).

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiCmnBase;

class kxSceneListBase : public kxStateTableScene {
 public:
  static constexpr int32_t kChoiceValue = 1;
  static constexpr int32_t kNoChoiceValue = 4;
  static constexpr int32_t kBattlePauseScene = 15;

  ~kxSceneListBase() override;
  void Begin(const char* previousName) override;
  void End() override;

  int32_t listResult = 0;
  kxUiCmnBase* window = nullptr;

 protected:
  kxSceneListBase();
  // The window's class name (its UI files load under it).
  virtual const char* GetWindowClass() const = 0;
  // A new window with its tasks, not yet set up; null when it cannot be
  // made.
  virtual kxUiCmnBase* CreateWindow() = 0;

 private:
  static void StateLoad(kxStateTableScene* scene, int32_t phase);
  static void StateWait(kxStateTableScene* scene, int32_t phase);
  static void StateRun(kxStateTableScene* scene, int32_t phase);
  static void StateReturn(kxStateTableScene* scene, int32_t phase);
  void DeleteWindow();
};

class kxSceneCommandList : public kxSceneListBase {
 public:
  static constexpr int32_t kSceneId = 31;

 protected:
  const char* GetWindowClass() const override { return "kxUiCommandList"; }
  kxUiCmnBase* CreateWindow() override;
};

class kxSceneTermList : public kxSceneListBase {
 public:
  static constexpr int32_t kSceneId = 109;

 protected:
  const char* GetWindowClass() const override { return "kxUiTermList"; }
  kxUiCmnBase* CreateWindow() override;
};
