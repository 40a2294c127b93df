#pragma once
// The title screen: background, logo, copyright line, the press-start
// prompt and a call character who slides in and speaks a title line. It
// waits for a button (not the directions, not the bits 0x2 and 0x4) or a
// left click, or gives up after 45 seconds of standing open, and leaves the
// scene to go to in its result: 49 when decided, 27 when timed out. After a
// decision it stays at least a second and until the voice has ended.

#include <cstddef>
#include <cstdint>

#include "system/ui/kxuiclassfactories.h"
#include "system/ui/kxuicmnbase.h"

class kxUiFontApp;

class kxUiTitle : public kxUiCmnBase {
 public:
  enum Part : int32_t {
    kAll = 0,
    kBgPattern = 1,
    kBgEffect = 2,
    kBgChar = 3,
    kDlcBar = 4,
    kLogo = 5,
    kCopyright = 7,
    kPressStart = 8,
    kCallChara = 9,
    kCallImage = 10,
    kPartCount = 11,
  };
  static constexpr const char* kLoaderClass = "kxUiTitle";
  static constexpr const char* kTitleFile = kxTitleUiFile;
  static constexpr const char* kBgCharFile = kxTitleBgCharUiFile;
  static constexpr const char* kLogoFile = kxTitleLogoUiFile;
  static constexpr const char* kTextFile = kxTitleTextUiFile;
  static constexpr const char* kCallCharaFolder = "data/ui/title/call_char/";
  static constexpr int32_t kIdleSeconds = 45;
  static constexpr int32_t kTimeoutScene = 27, kDecideScene = 49;
  // Frames of the logo (30 a second) and of the prompt.
  static constexpr int32_t kLogoSoundTime = 1200, kCallCharaTime = 1500;
  static constexpr int32_t kPromptLoopEnd = 3000, kPromptDecidedTime = 3500;
  static constexpr int32_t kLogoSound = 18, kDecideSound = 7;
  // Every button but the four directions and the bits 0x2 and 0x4.
  static constexpr uint32_t kDecideButtons = 0xFF09u;
  // The voice of the character whose own line cannot play.
  static constexpr int32_t kFallbackVoiceChara = 17;

  kxUiTitle();
  ~kxUiTitle() override;

  // Builds the parts and starts the logo; the screen is then idle.
  void Setup();
  void ReleaseAll() override;

  void SetCallChara(int32_t charaId) { callChara_ = charaId; }
  int32_t GetCallChara() const { return callChara_; }
  int32_t GetVoice() const { return voice_; }
  int32_t GetHoldCounter() const { return holdCounter_; }
  kxUiFontApp* GetNameText() const { return nameText_; }
  kxUiFontApp* GetCaptionText() const { return captionText_; }

  // The result equals the decide destination.
  bool IsDecided() const;
  virtual int32_t GetTimeoutScene() const { return kTimeoutScene; }
  virtual int32_t GetDecideScene() const { return kDecideScene; }

  // The call character's image, name and voice, and its slide-in.
  void ShowCallChara();
  // Once the voice has ended and the slide-in stands at its end, the
  // character slides out.
  void UpdateCallVoice();

  // The playback id of the character's title line ("V_title_<code>_03" on
  // voice channel 0); 0 without a code or when the name does not fit.
  static int32_t PlayTitleCallVoice(int32_t charaId);
  // "V_title_<code>_03" into the buffer; false when it does not fit.
  static bool FormatTitleVoiceCue(const char* code, char* cue, size_t cueSize);
  // "data/ui/title/call_char/title_call_char_<code>" and the texture
  // "title_call_char_<code>" into the buffers; false when either does not
  // fit.
  static bool FormatCallCharaNames(const char* code, char* file, size_t fileSize, char* texture, size_t textureSize);

 protected:
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  kxUiAnm* PartAnm(int32_t index) const;
  void SetupTitleText(kxUiFontApp* text, int32_t part, const char* dummy);

  int32_t holdCounter_ = 0;
  int32_t voice_ = 0;
  kxUiFontApp* nameText_ = nullptr;
  kxUiFontApp* captionText_ = nullptr;
  int32_t callChara_ = 0;
};
