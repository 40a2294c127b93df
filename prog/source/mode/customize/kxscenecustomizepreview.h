#pragma once
// The preview scene (35): the lettering scene's states with the models
// playing the move. The lettering starts at the frame of the move's
// lettering command and the line is spoken at the frame of its line
// command; the lettering can be placed only once the line has been spoken
// and the voice has ended. Decide replays the move; back (on the preview
// screen) pops to the customisation scene with the resume value 1.

#include <cstdint>

#include "mode/customize/kxscenecustomizesoundeffect.h"

class kxUiCustomizePreview;

class kxSceneCustomizePreview : public kxSceneCustomizeSoundEffect {
 public:
  static constexpr int32_t kSceneId = 35;
  static constexpr int32_t kVoiceChannel = 1;

  kxSceneCustomizePreview();
  ~kxSceneCustomizePreview() override;

  void RunScreen() override;
  void OpenScreen() override;
  void OpenState() override;

  kxUiCustomizePreview* GetPreview() const { return preview_; }
  int32_t GetLetteringFrame() const { return letteringFrame_; }
  int32_t GetLineFrame() const { return lineFrame_; }
  int32_t GetCounter() const { return counter_; }
  bool IsFinished() const { return finished_ != 0; }

 private:
  kxUiCustomizePreview* preview_ = nullptr;
  int32_t letteringFrame_ = 0;
  int32_t lineFrame_ = 1;
  int32_t counter_ = 0;
  int32_t finished_ = 1;
};
