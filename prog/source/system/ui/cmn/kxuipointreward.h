#pragma once
// The window that shows the gold, battle points or other points a battle or
// a mode paid: a title by reward kind, the amount gained, a total that
// counts from the old value to the new one with a ticking sound (confirm
// skips it), the last battle's grade with its badge, and the bonus and trend
// icons; then it waits for the confirm button and closes. Its flow is a
// phase table of five phases: 0 opening, 1 counting, 2 shown, 3 closing,
// 4 closed.
//
// kxScenePointReward (scene 77) shows the window on top of the scene stack
// and pops itself once it has closed; Request opens it with a content.

#include <cstdint>

#include "system/ui/cmn/kxuirewardwindow.h"

class kxUiAnm;
class kxUiFontApp;

// What was paid. Kinds 0-15 have texts; bonus > 0 shows the bonus icon.
struct kxUiPointRewardContent {
  int32_t kind = 0;
  int32_t before = 0;
  int32_t gained = 0;
  int32_t maximum = 0;
  int32_t minimum = 0;
  float bonus = 0.0f;
};
static_assert(sizeof(kxUiPointRewardContent) == 24);

class kxUiPointReward : public kxUiRewardWindow {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  static constexpr const char* kIconFile = "data/ui/arcade_icon/arcade_icon.tgbin";
  static constexpr const char* kWindowNode = "cmn_menu_getwindow00_pointget_in";
  static constexpr const char* kGradeTextNode = "cmn_txt_getwindow_lank";
  static constexpr const char* kBonusIconNode = "arcade_icon03_qoj";
  static constexpr const char* kTrendUpNode = "cmn_menu_getwindow_icon00_up";
  static constexpr const char* kTrendDownNode = "cmn_menu_getwindow_icon00_down";
  static constexpr const char* kBadgeEffectNode = "cmn_menu_getwindow_lank_eff";
  static constexpr int32_t kKindCount = 16;
  // Sounds: the grade on the first update, the count's ticks (kind 0, the
  // others), the count's end (counting up, down or nothing).
  static constexpr int32_t kGradeSound = 94, kTickSoundKind0 = 20, kTickSound = 19, kCountUpDoneSound = 6,
                           kCountDownDoneSound = 22;
  enum Phase : int32_t { kOpening = 0, kCounting = 1, kShown = 2, kClosing = 3, kClosed = 4 };

  // The texts of a kind; "" for every id of a kind outside 0-15.
  struct KindTexts {
    const char* title;
    const char* gainedLabel;
    const char* totalLabel;
  };
  static KindTexts GetKindTexts(int32_t kind);
  // The badge of a grade: s for 0, a for 1, b for the others.
  static const char* GetBadgeNode(int32_t grade);

  // What the window reads of the last battle: its overall grade (0 best)
  // the game mode of the current duel and the endless win count. The game
  // installs them at start-up; without them each reads 0.
  struct BattleSource {
    int32_t (*overallGrade)() = nullptr;
    int32_t (*duelMode)() = nullptr;
    // The endless battle's win count (0 without it).
    int32_t (*endlessWins)() = nullptr;
  };
  static void SetBattleSource(const BattleSource& source);
  static const BattleSource& GetBattleSource();

  // No frame tasks: an owner drives the window.
  kxUiPointReward();
  kxUiPointReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                  int32_t drawPriority, uint32_t drawMask);
  ~kxUiPointReward() override;

  // One step of the phases, the elements, the children, then the grade
  // sound once after a Start.
  void Ctrl() override;
  // Start, then ApplyContent.
  virtual void SetContent(const kxUiPointRewardContent& content);
  // Builds the parts (anew when built before; a key-help bar stays) and
  // starts opening.
  void Start() override;
  void Release() override;

  // The content without rebuilding the parts: the count's start, target
  // and step, the numbers, icons and texts of the kind.
  void ApplyContent(const kxUiPointRewardContent& content);
  // A key-help bar of the window's own showing the skip key.
  void CreateKeyHelp();

  kxUiAnm* GetBadge() const { return badge; }
  kxUiAnm* GetBadgeEffect() const { return badgeEffect; }
  kxUiAnm* GetGradeText() const { return gradeText; }
  kxUiAnm* GetBonusIcon() const { return bonusIcon; }
  kxUiAnm* GetTrendIcon() const { return trendIcon; }
  kxUiFontApp* GetTitle() const { return title; }
  kxUiFontApp* GetGained() const { return gained; }
  kxUiFontApp* GetTotal() const { return total; }
  kxUiFontApp* GetGainedLabel() const { return gainedLabel; }
  kxUiFontApp* GetTotalLabel() const { return totalLabel; }
  kxUiFontApp* GetTotalCaption() const { return totalCaption; }

  kxUiPointRewardContent content;
  int32_t target = 0;
  int32_t current = 0;
  int32_t step = 0;
  kxUiAnm* bonusIcon = nullptr;
  kxUiAnm* gradeText = nullptr;
  int32_t gradeSoundPending = 0;
  kxUiAnm* trendIcon = nullptr;
  kxUiAnm* badge = nullptr;
  kxUiAnm* badgeEffect = nullptr;
  kxUiFontApp* title = nullptr;
  kxUiFontApp* gained = nullptr;
  kxUiFontApp* total = nullptr;
  kxUiFontApp* gainedLabel = nullptr;
  kxUiFontApp* totalLabel = nullptr;
  kxUiFontApp* totalCaption = nullptr;

 protected:
  // Confirm this frame: the bar's clicked entries, the pad's presses and a
  // left click, against the confirm mask.
  bool ConfirmPressed() override;

 private:
  friend class kxUiPointRewardPhases;

  void ClearPartPointers();
  void ShowTotal();
  void OpenWindow();
  void CountUp();
  void ShowConfirmKey();
};

// The scene-change parameter of scene 77.
class kxScenePointRewardChangeParam : public kxSceneChangeParamBase {
  KX_DECLARE_TYPEINFO()

 public:
  kxScenePointRewardChangeParam() = default;
  kxScenePointRewardChangeParam(const kxUiPointRewardContent& c, int32_t keyHelp) : content(c), withKeyHelp(keyHelp) {}

  kxUiPointRewardContent content;
  int32_t withKeyHelp = 0;
};

class kxScenePointReward : public kxSceneRewardWindow {
 public:
  static constexpr int32_t kSceneId = 77;

  // Requests scene 77 above the current one with the content (nothing when
  // it is on the stack already); returns 1.
  static int32_t Request(const kxUiPointRewardContent& content, int32_t withKeyHelp);

  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiPointReward* GetWindow() const { return static_cast<kxUiPointReward*>(Window()); }

 protected:
  kxUiRewardWindow* MakeWindow() override;
};
