#pragma once
// The small window of the character select in the modes that fight a series
// of computer opponents (main mode battles, arcade, endless battle): the
// arcade difficulty, whether the stage gimmicks act and a mode line. The
// character select builds it, opens it at the end of its opening and closes
// it when it starts closing; the window has no input of its own.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxUiFontApp;

class kxUiChallengeInfoWindow : public kxUiObjectBase {
 public:
  static constexpr int32_t kPartCount = 3, kTextCount = 4;
  enum Part : int32_t { kPartWindow = 0, kPartDifficulty = 1, kPartChallenge = 2 };
  enum Text : int32_t { kTextGimmickLabel = 0, kTextGimmickValue = 1, kTextDifficultyLabel = 2, kTextMode = 3 };

  // Driven by its owner's child list.
  kxUiChallengeInfoWindow() = default;
  kxUiChallengeInfoWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                          int32_t drawPriority, uint32_t drawMask);
  ~kxUiChallengeInfoWindow() override;

  // State 0, the three parts and the four texts.
  void Setup();
  void ReleaseAll() override;
  // Open (0) and close (1) play the window in and out; the request never
  // changes the state word. In endless battle nothing happens unless the
  // duel setting's challenge flag is 1.
  void RequestOpenClose(int32_t kind) override;

  kxUiFontApp* GetText(int32_t i) const { return i >= 0 && i < kTextCount ? texts_[i] : nullptr; }
  // The text id the gimmick value shows (empty until the first opening).
  const char* GetGimmickTextId() const { return gimmickTextId_; }

 private:
  kxUiFontApp* texts_[kTextCount] = {};
  const char* gimmickTextId_ = "";
};
