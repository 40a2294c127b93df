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

#include "kxscene.h"
#include "kxupdatestatetable.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiSprite;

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

class kxUiPointReward : public kxUiTaskBase, public kxUiAnmCtrlCallbackInterface {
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
  static constexpr int32_t kLayer = 5;
  static constexpr int32_t kKindCount = 16;
  static constexpr float kDepth = -110.0f;
  static constexpr float kShadeAlpha = 0.7f;
  // Sounds: the grade on the first update, the count's ticks (kind 0, the
  // others), the count's end (counting up, down or nothing), confirm.
  static constexpr int32_t kGradeSound = 94, kTickSoundKind0 = 20, kTickSound = 19, kCountUpDoneSound = 6,
                           kCountDownDoneSound = 22, kDecideSound = 1;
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
  // and the game mode of the current duel. The game installs both at
  // start-up; without them the grade is 0 and the mode 0.
  struct BattleSource {
    int32_t (*overallGrade)() = nullptr;
    int32_t (*duelMode)() = nullptr;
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
  void Draw() override;
  // Start, then ApplyContent.
  virtual void SetContent(const kxUiPointRewardContent& content);
  // Builds the parts (anew when built before; a key-help bar stays) and
  // starts opening.
  virtual void Start();
  virtual void Release();

  // The content without rebuilding the parts: the count's start, target
  // and step, the numbers, icons and texts of the kind.
  void ApplyContent(const kxUiPointRewardContent& content);
  // A key-help bar of the window's own showing the skip key.
  void CreateKeyHelp();
  int32_t GetPhase() const { return phases.current != nullptr ? phases.current->phase : -1; }

  kxUiAnm* GetWindow() const { return window; }
  kxUiSprite* GetShade() const { return shade; }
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
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp; }
  const zokxList<kxUiTaskBase*>& GetChildren() const { return children; }

  kxStateTable phases;
  kxUiPointRewardContent content;
  int32_t target = 0;
  int32_t current = 0;
  int32_t step = 0;
  float depth = 0.0f;
  int32_t ownKeyHelp = 0;
  float savedKeyHelpDepth = 0.0f;
  kxUiKeyHelpApp* keyHelp = nullptr;
  kxUiSprite* shade = nullptr;
  kxUiAnm* bonusIcon = nullptr;
  kxUiAnm* gradeText = nullptr;
  int32_t gradeSoundPending = 0;
  kxUiAnm* window = nullptr;
  kxUiAnm* trendIcon = nullptr;
  kxUiAnm* badge = nullptr;
  kxUiAnm* badgeEffect = nullptr;
  kxUiFontApp* title = nullptr;
  kxUiFontApp* gained = nullptr;
  kxUiFontApp* total = nullptr;
  kxUiFontApp* gainedLabel = nullptr;
  kxUiFontApp* totalLabel = nullptr;
  kxUiFontApp* totalCaption = nullptr;
  kxUiObjectList elements;

 private:
  friend class kxUiPointRewardPhases;

  void Init();
  void ClearPartPointers();
  void RequestPhase(int32_t phase) { phases.requested = phases.FindFirst(phase); }
  // Confirm this frame: the bar's clicked entries, the pad's presses and a
  // left click, against the confirm mask.
  bool ConfirmPressed();
  void ShowTotal();
  void OpenWindow();
  void AdvanceWhenWindowDone();
  void CountUp();
  void ShowConfirmKey();
  void WaitConfirm();
  void CloseWindow();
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

class kxScenePointReward : public kxScene {
 public:
  static constexpr int32_t kSceneId = 77;

  // Requests scene 77 above the current one with the content (nothing when
  // it is on the stack already); returns 1.
  static int32_t Request(const kxUiPointRewardContent& content, int32_t withKeyHelp);

  ~kxScenePointReward() override;
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The window's phase (-1 without a window); once it is closed the scene
  // requests its own pop.
  int32_t Step();
  kxUiPointReward* GetWindow() const { return window_; }

 private:
  void DeleteWindow();

  kxUiPointReward* window_ = nullptr;
};
