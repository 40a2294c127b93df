#pragma once
// The voice test scene (80), opened above the sound test: the character
// choice, the guide's line, the chosen character's voice list, then the
// choice again with its cursor kept; back from the choice pops the scene
// with a value of 0. The title above the choice is a small screen of its
// own that closes with it.

#include <cstdint>
#include <string>

#include "kxstatetablescene.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiSoundTestSelectChar;
class kxUiSoundTestVoicePlayer;

class kxUiSoundTestVoiceTitle : public kxUiCmnBase {
 public:
  kxUiSoundTestVoiceTitle();
  ~kxUiSoundTestVoiceTitle() override;
  // The parts, playing from the start.
  void ResetState() override;
  // 1 plays the title backwards and closes once it is back at its start.
  void RequestOpenClose(int32_t kind) override;

 protected:
  void OnOpenStart() override { SetState(kCmnOpen); }
  void OnOpen() override {}
  void OnClosed() override;

 private:
  kxUiAnm* Title() const;
};

class kxSceneSoundTestVoicePlayer : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 80;
  static constexpr uint32_t kGuideLine = 0x225A822Cu;
  enum State : int32_t { kLoad = 0, kPass = 1, kChoose = 2, kGuide = 3, kVoices = 4, kReturn = 5, kStateCount = 6 };

  kxSceneSoundTestVoicePlayer();
  ~kxSceneSoundTestVoicePlayer() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiSoundTestSelectChar* GetChoice() const { return choice_; }
  kxUiSoundTestVoicePlayer* GetVoices() const { return voices_; }
  const std::string& GetChosenCode() const { return code_; }
  static int32_t GetRememberedCursor() { return rememberedCursor_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PassState(kxStateTableScene* scene, int32_t phase);
  static void ChooseState(kxStateTableScene* scene, int32_t phase);
  static void GuideState(kxStateTableScene* scene, int32_t phase);
  static void VoicesState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);

  static int32_t rememberedCursor_;
  int32_t result_ = 0;
  kxUiSoundTestSelectChar* choice_ = nullptr;
  kxUiSoundTestVoicePlayer* voices_ = nullptr;
  kxUiSoundTestVoiceTitle* title_ = nullptr;
  std::string code_;
  int32_t popRequested_ = 0;
};
