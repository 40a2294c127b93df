#pragma once
// The match notice of a practice battle played while the game searches for
// an online opponent. On the two sides' name plates it shows that a search
// runs (and, when the session gave the player one, the player's session
// number); when the search finds an opponent it opens a confirm window in
// the middle of the screen with the opponent's name and number, which the
// player accepts by holding decide for a second or declines by holding
// cancel for a second. The online practice wait drives it with
// ShowSearching and ShowMatchFound and reads its state and answer.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"
#include "std/zokxstring.h"

class kxUiAnm;
class kxUiFontApp;
class zokxTransformNode;

class kxUiBattleMatchNotice : public kxUiBattleObject {
 public:
  enum Part : int32_t { kWindow = 0, kDecideGauge = 1, kCancelGauge = 2, kPartCount = 3 };
  enum State : int32_t {
    kIdle = 0,
    kOpening = 1,
    kWaiting = 2,
    kDecideHeld = 3,
    kCancelHeld = 4,
    kAnswered = 5,
    kClosing = 8,
  };
  static constexpr const char* kPlateFile = "data/ui/online/online_cmn.tgbin";
  static constexpr const char* kPlateLayout = "online_cmn00_battlelayout";
  static constexpr const char* kPlateIconNode = "online_cmnj00_iconbase01";
  // UI times: the window opens by the first, a gauge is full at the second
  // and the chosen gauge has played out at the third.
  static constexpr int32_t kOpenTime = 500, kHoldTime = 3000, kAnsweredTime = 4000;
  // Sounds: the window opens, accepted, declined.
  static constexpr int32_t kOpenSound = 25, kAcceptSound = 1, kDeclineSound = 3;
  // The battle pause scene, during which no window opens.
  static constexpr int32_t kPauseSceneId = 15;

  kxUiBattleMatchNotice() = default;

  // Builds the window, its texts and both plates (the arguments are not
  // used); everything hidden.
  void Build(int32_t side, kxUiObject* parent);
  // The plates' visibility, the screen step, then the plates' icon bases
  // hidden.
  void Ctrl() override;
  // The window's steps (see the state values).
  void UpdateAll(int32_t force) override;

  // Fills the plates for a running search; 0 when a plate text is missing.
  int32_t ShowSearching(const char* textId);
  // Opens the confirm window for the found opponent; 0 (and nothing
  // happens) while the battle pause is on the scene stack.
  int32_t ShowMatchFound(const char* name, int32_t number);
  // Hides the window parts and texts.
  void HideAll();
  // Window parts to time 0 (held), texts hidden.
  void Rewind();

  int32_t GetState() const { return state_; }
  int32_t GetAnswer() const { return answer_; }
  int32_t IsShown() const { return shown_; }
  int32_t IsNumberShown() const { return numberShown_; }
  kxUiFontApp* GetTitleText() const { return title_; }
  kxUiFontApp* GetLabelText() const { return label_; }
  kxUiFontApp* GetValueText() const { return value_; }
  kxUiFontApp* GetPlateText(int32_t side) const { return side == 0 || side == 1 ? plateTexts_[side] : nullptr; }
  kxUiAnm* GetPlate(int32_t side) const { return side == 0 || side == 1 ? plates_[side] : nullptr; }
  kxUiAnm* GetAnm(int32_t part) const;

 private:
  void SetWindowTexts(const char* title, const char* label, const char* value, int32_t visible);
  void StartGauge(int32_t part, int32_t state);
  void SetPlateVisible(int32_t side, int32_t visible);

  kxUiFontApp* title_ = nullptr;
  kxUiFontApp* label_ = nullptr;
  kxUiFontApp* value_ = nullptr;
  kxUiFontApp* plateTexts_[2] = {};
  kxUiAnm* plates_[2] = {};
  zokxTransformNode* plateIcons_[2] = {};
  int32_t shown_ = 0;
  int32_t numberShown_ = 0;
  zokxString lines_[3];
  int32_t state_ = kIdle;
  int32_t answer_ = 0;
};
