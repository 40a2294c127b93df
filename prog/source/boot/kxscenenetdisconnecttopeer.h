#pragma once
// The lost peer (scene 54): the battle or its set-up ended with a positive
// end code. The scene writes the battle record after a ranked match, saves,
// tells the player why the match ended, resets the online state and pops
// itself back to the menus. The battle's update steps stay blocked while it
// runs.

#include <cstdint>

#include "kxscene.h"

class kxUiNetDialog;

class kxSceneNetDisconnectToPeer : public kxScene {
 public:
  static constexpr int32_t kSceneId = 54;
  static constexpr int32_t kAutoSaveScene = 2;
  static constexpr float kDialogDepth = -308.0f;
  enum State : int32_t { kStart = 0, kSave = 1, kWaitSave = 2, kMessage = 3, kWaitMessage = 4, kDone = 5 };

  kxSceneNetDisconnectToPeer() = default;
  ~kxSceneNetDisconnectToPeer() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // The message for the network manager's state (null: none); an end code 6
  // resets the online flow.
  static const char* ChooseMessage();

  int32_t GetState() const { return state_; }
  kxUiNetDialog* GetDialog() const { return dialog_; }

 private:
  void DeleteDialog();

  int32_t state_ = kStart;
  kxUiNetDialog* dialog_ = nullptr;
  int32_t blockPushed_ = 0;
  bool popRequested_ = false;
};
