#pragma once
// The sequence of logo screens at boot. Each logo fades in, stays for its
// time and fades out to its colour; a press cuts a skippable logo short and
// the next logo is then shown without its fade-in. The sequence depends on
// the language (8 logos in Japanese, 6 otherwise).

#include <cstdint>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"

class kxUiSimpleDraw;

class kxSceneBootLogo : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 25;
  static constexpr int32_t kStateCount = 13;
  static constexpr int32_t kEndState = 12;
  static constexpr const char* kLayoutFile = "data/ui/boot/boot_logo.tgbin";
  // Fades before and after each logo: 700 ms in units of 1/3000 s.
  static constexpr uint32_t kFadeTime = 700 * 3;
  static constexpr uint32_t kPressBit = 0x8;

  struct Logo {
    const char* node;
    int32_t timeMs;
    int32_t skippable;
    int32_t whiteFade;
  };
  // The logo of a state (null for states that show none).
  static const Logo* GetLogo(int32_t state);

  kxSceneBootLogo();
  ~kxSceneBootLogo() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // Chooses the logo sequence (by the language).
  virtual void SelectSequence();

  const int32_t* GetSequence() const { return sequence_; }
  int32_t GetSequenceLength() const { return sequenceLength_; }
  int32_t GetSequencePosition() const { return sequencePosition_; }
  int32_t GetStep() const { return step_; }
  kxUiSimpleDraw* GetDisplay() const { return display_; }

 protected:
  void SetSequence(const int32_t* sequence, int32_t length) {
    sequence_ = sequence;
    sequenceLength_ = length;
  }

 private:
  bool IsPressed() const;
  void NextLogo();
  void HideLogo();

  static void State0(kxStateTableScene* scene, int32_t phase);
  static void StateLogo(kxStateTableScene* scene, int32_t phase);
  static void StateEnd(kxStateTableScene* scene, int32_t phase);
  static const Handler kHandlers[kStateCount];

  kxFileLoadListForUi files_;
  int32_t layoutFailureReported_ = 0;
  kxUiSimpleDraw* display_ = nullptr;
  int32_t step_ = 0;
  int32_t elapsed_ = 0;
  uint32_t pressedBits_ = 0;
  int32_t sequencePosition_ = 0;
  int32_t carryOver_ = 0;
  const int32_t* sequence_ = nullptr;
  int32_t sequenceLength_ = 0;
};
