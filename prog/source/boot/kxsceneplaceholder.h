#pragma once
// A stand-in for a scene class whose subsystem is not built yet. It carries
// the class name of its table row, so the scene chain reads as it will with
// the real class, and either stays on the stack (until a scene above or a
// pop removes it, or the player presses cancel or clicks the right button,
// which pops it) or removes itself in its first update.

#include <cstdint>

#include "kxscene.h"

class kxScenePlaceholder : public kxScene {
 public:
  enum class Lifetime : int32_t { kStays = 0, kEndsAtOnce = 1 };

  explicit kxScenePlaceholder(Lifetime lifetime) : lifetime_(lifetime) {}

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  Lifetime GetLifetime() const { return lifetime_; }
  int32_t GetUpdateCount() const { return updates_; }

 private:
  Lifetime lifetime_;
  int32_t updates_ = 0;
  bool popRequested_ = false;
};

// Factories of the table rows that still use the stand-in.
kxScene* CreatePlaceholderScene(const char* className, int32_t sceneId);
kxScene* CreatePlaceholderSceneEndingAtOnce(const char* className, int32_t sceneId);
