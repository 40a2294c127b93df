#pragma once
// The mission bar of main-mode and online battles: whenever the player
// fulfils one of the battle's missions, a bar slides open at the top of the
// HUD with the mission's text (scaled down and scrolled once when too wide),
// holds for two seconds and fades out; one mission is announced at a time,
// in the order they were fulfilled. The main-mode bar takes its missions
// from the board's panel and reports the announcements to the save
// statistics; the online bar takes the online missions and shows their
// difficulty as stars.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "math/zokxmatrix.h"
#include "system/ui/kxuiobjectbase.h"

class kxUiScrollFontApp;
class zokxTransformNode;

class kxUiBattleMissionBar : public kxUiObjectBase {
 public:
  enum State : int32_t { kBarIdle = 0, kBarOpening = 1, kBarShowing = 2, kBarClosing = 3 };
  enum Part : int32_t { kAnchor = 0, kBar = 1, kEffectRight = 2, kEffectLeft = 3, kOkSignal = 4, kPartCount = 5 };
  enum Piece : int32_t { kCentre = 0, kRight = 1, kLeft = 2, kPieceCount = 3 };
  static constexpr int32_t kOpenSound = 42;
  static constexpr int32_t kShownSound = 44;
  // The widest bar: the screen's 1152 less both end pieces.
  static constexpr float kMaxWidth = 1152.0f;
  // The text's area is this much wider than the text.
  static constexpr float kScrollMargin = 20.0f;
  // Opening and closing take 5 frames at 30 a second.
  static constexpr int32_t kTransitionFrames30 = 5;
  static constexpr float kTextDepth = -0.5f;
  static constexpr const char* kOkSignalNode = "signal_practice_ok";

  kxUiBattleMissionBar();
  ~kxUiBattleMissionBar() override;

  // Builds the parts at `anchor` (the HUD root), measures the bar's pieces
  // and reads the battle's panel and mission count.
  virtual void Build(kxUiObject* anchor);
  // Finds new achievements, then runs the announcement.
  void Ctrl() override;
  // Only while a mission is shown.
  void Draw() override;
  void ReleaseAll() override;

  int32_t GetBarState() const { return barState_; }
  int32_t IsShown() const { return shown_; }
  float GetWidth() const { return width_; }
  float GetTargetWidth() const { return target_; }
  float GetCentreWidth() const { return centreWidth_; }
  float GetEndWidth() const { return endWidth_; }
  float GetMaxTextWidth() const { return kMaxWidth - 2.0f * endWidth_; }
  kxUiScrollFontApp* GetText() const { return text_; }
  // The achievements found so far: (mission id, 1-based mission number).
  const std::vector<std::pair<int32_t, int32_t>>& GetAchieved() const { return achieved_; }
  const std::vector<int32_t>& GetAnnounced() const { return announced_; }
  const std::vector<int32_t>& GetNewlyCleared() const { return newlyCleared_; }
  // The star string of an online mission difficulty (0-4; clamped).
  static const char* StarsOf(int32_t difficulty);

 protected:
  // Appends the missions fulfilled since the last frame.
  virtual void FindAchievements();
  // The text of an announced mission.
  virtual void FormatText(int32_t id, int32_t number, std::string& out) const;
  virtual bool IsMainMode() const { return true; }

  bool IsListed(int32_t id) const;

  std::vector<std::pair<int32_t, int32_t>> achieved_;

 private:
  void Announce();
  void ApplyLayout(float width);
  void SetOpacity(float alpha);
  void ResetPieces();
  bool IsTextScrolling() const;

  int32_t barState_ = kBarIdle;
  float width_ = 0.0f;
  float target_ = 0.0f;
  int32_t shown_ = 0;
  kxUiScrollFontApp* text_ = nullptr;
  std::vector<int32_t> announced_;
  std::vector<int32_t> newlyCleared_;
  int32_t panelRow_ = 0, panelColumn_ = 0;
  int32_t missionCount_ = 0;
  float centreWidth_ = 0.0f, endWidth_ = 0.0f;
  zokxTransformNode* pieces_[kPieceCount] = {};
  zokxMatrix44 initial_[kPieceCount];
  int32_t frames_ = 0;
  float opacity_ = 1.0f;
};

class kxUiBattleOnlineMissionBar : public kxUiBattleMissionBar {
 public:
  static constexpr const char* kTemplate = "online_mission_sys_019";

  // The bar's build, then the online missions' per-battle preparation.
  void Build(kxUiObject* anchor) override;

 protected:
  void FindAchievements() override;
  void FormatText(int32_t id, int32_t number, std::string& out) const override;
  bool IsMainMode() const override { return false; }
};
