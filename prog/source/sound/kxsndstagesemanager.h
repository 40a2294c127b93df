#pragma once
// The stage's sound effects (ambient loops and gimmick sounds of the stage).
// Battle directions pause them while they run and resume them at their end.

class kxSndStageSeManager {
 public:
  static kxSndStageSeManager& Get();

  // Pauses or resumes every stage sound effect; nothing when already so.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

 private:
  bool paused_ = false;
};
