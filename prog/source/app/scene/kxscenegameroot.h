#pragma once
// The game root scene (id 45): runs the start-up sequence, changes to the
// boot root once the sequence has named it, and removes itself when the
// sequence has run through, so that the root scene starts the game again.

#include "kxscene.h"
#include "app/kxgamerootsequence.h"

class kxSceneGameRoot : public kxScene {
 public:
  static constexpr int32_t kSceneId = 45;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  kxGameRootSequence& GetSequence() { return sequence_; }

 private:
  kxGameRootSequence sequence_;
};
