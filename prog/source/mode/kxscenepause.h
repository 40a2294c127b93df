#pragma once
// The game's pause scene. It opens above the running scene, asks its
// variant what to do on opening and closing, and closes again on a decide
// or cancel press (its menu window and choices belong to the menu screens
// that replace this least form). A variant that pushes a block mask on
// opening through PushPauseBlockMask has it popped when the scene ends.
//
// Variants override, in this order: IsForcedClose (asked every frame),
// OnOpen (at Begin), OnClose (at End), OnLeaveBattle (a choice leaves with
// a fade), ApplyReturnedChoice (a sub-scene returned with a value),
// SetReturnType (before popping back), GetMenuKind (the menu to build).

#include <cstdint>

#include "kxscene.h"

class kxScenePause : public kxScene {
 public:
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  // A sub-scene (the command list, the term list, the settings) returned a
  // value: ApplyReturnedChoice decides.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  virtual bool IsForcedClose() { return false; }
  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void OnLeaveBattle() {}
  virtual bool ApplyReturnedChoice(int32_t kind) {
    (void)kind;
    return true;
  }
  virtual void SetReturnType(int32_t value) { (void)value; }
  virtual int32_t GetMenuKind() { return 0; }

  // Closes the pause: the return type (0, back to the scene below), then
  // the pop.
  void Close();
  // The menu's backdrop: 0 clears it (the list windows draw their own),
  // 1 dims the whole screen behind the menu. The menu window that draws it
  // is not built yet: the scene keeps the choice for it.
  void SetBackdrop(int32_t on) { backdrop = on != 0 ? 1 : 0; }

  int32_t menuKind = 0;
  int32_t lastChoice = -1;
  int32_t backdrop = 1;

 protected:
  // Pushes the current top block mask with `bits` added.
  void PushPauseBlockMask(uint32_t bits);

 private:
  int32_t blockMaskPushed_ = 0;
  int32_t closing_ = 0;
};
