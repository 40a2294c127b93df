#pragma once
// One side's head-up display: the screen object that builds and owns
// everything the HUD shows for that side (life bar, round-win icons and the
// other side objects), chooses by game mode which practice and online
// objects exist, forwards the battle's flag word and depth offsets to them,
// and answers the accessors through which the battle UI manager, fighters
// and support characters reach a side's objects. It has no frame tasks: the
// manager runs it as a child screen.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxPlayer;
class kxUiBattleArrow;
class kxUiBattleChar;
class kxUiBattleCombo;
class kxUiBattleCrisis;
class kxUiBattleGuardGauge;
class kxUiBattleHhgGauge;
class kxUiBattleLifeBar;
class kxUiBattleMatchNotice;
class kxUiBattleOnlineName;
class kxUiBattlePracticeCommand;
class kxUiBattleSituation;
class kxUiBattleStatusIcon;
class kxUiBattleSupportGauge;
class kxUiBattleSupportMark;
class kxUiBattleWinIcon;

class kxUiBattleHud : public kxUiBattleObject {
 public:
  // The side objects by index, in the order SetFlags reaches them. Objects
  // whose classes the HUD does not have yet stay null.
  enum Child : int32_t {
    kCombo = 0,
    kWinIcon,
    kLifeBar,
    kGuardGauge,
    kHhgGauge,
    kCrisis,
    kFighterMeter,
    kSituation,
    kInputHistory,
    kDamageReadout,
    kStatusIcon,
    kHitMark,
    kArrow,
    kOnlineName,
    kPracticeCommand,
    kRecordingInfo,
    kMatchNotice,
    kSupportGauge,
    kSupportMark,
    kChildCount,
  };
  enum Part : int32_t { kRoot = 0, kComboCutin = 1, kPartCount = 2 };

  kxUiBattleHud() = default;

  // Builds the side's objects under `parent` (the manager's HUD root); the
  // heart-heat gauge hangs on `caption` (the manager's caption node; found
  // through the running manager when null).
  void Build(int32_t side, kxUiObject* parent, kxUiObject* caption = nullptr);
  // Passes the value to every existing side object, then keeps it.
  void SetFlags(int32_t value) override;
  // The practice layout: practice mode (3) outside play kind 4.
  static bool IsPracticeLayout();
  // Adds z to the depth of the life bar and the support gauge; a call with
  // -z restores them.
  void SetHudDepthOffset(float z);
  // Adds z to the depth of the online name plate (when there is one).
  void SetPlateDepthOffset(float z);

  kxUiBattleLifeBar* GetLifeBar() const { return lifeBar_; }
  // The side's life bar makes its normal bar again for the fighter's
  // life-bar kind; nothing without a running battle HUD.
  static void RebuildLifeBar(int32_t side);
  // The side's life bar shows its second name element (on) or the first;
  // nothing without a running battle HUD.
  static void ShowAltName(int32_t side, bool on);
  // A provoke notice for the side's HUD: its kind and value, numbered by a
  // count of the notices the side was sent (0: none yet). The last one is
  // kept until the next notice or ClearProvokeNotices.
  struct ProvokeNotice {
    int32_t kind = 0;
    float value = 0.0f;
    int32_t count = 0;
  };
  static void NotifyProvoke(int32_t side, int32_t kind, float value);
  static ProvokeNotice GetProvokeNotice(int32_t side);
  static void ClearProvokeNotices();
  kxUiBattleWinIcon* GetWinIcon() const { return winIcon_; }
  kxUiBattleCombo* GetCombo() const;
  kxUiBattleGuardGauge* GetGuardGauge() const;
  kxUiBattleHhgGauge* GetHhgGauge() const;
  kxUiBattleCrisis* GetCrisis() const;
  kxUiBattleSituation* GetSituation() const;
  kxUiBattleStatusIcon* GetStatusIcon() const;
  kxUiBattlePracticeCommand* GetPracticeCommand() const;
  kxUiBattleArrow* GetArrow() const;
  // Online duels only.
  kxUiBattleOnlineName* GetOnlineName() const;
  kxUiBattleSupportGauge* GetSupportGauge() const;
  kxUiBattleSupportMark* GetSupportMark() const;
  // Side 1's match notice in practice; null elsewhere.
  kxUiBattleMatchNotice* GetMatchNotice() const;
  // A fighter performed a listed command: the side's practice command
  // overlay shows it, unless the character is given and has its HUD
  // notices switched off. The action manager's HUD notice.
  static void NotifyActionDone(kxPlayer* character, int32_t side, int32_t commandId);
  // The fighter's own meter (null for a fighter without one).
  kxUiBattleChar* GetFighterMeter() const;
  // Makes the meter of the character id (nothing for an id without one),
  // keeps it as a child screen and builds it on the heart-heat gauge with
  // the id's character code.
  kxUiBattleChar* CreateFighterMeter(int32_t side, int32_t charaId);
  // A side object by index, null when absent.
  kxUiBattleObject* GetChild(int32_t index) const {
    return index >= 0 && index < kChildCount ? children_[index] : nullptr;
  }
  int32_t GetSide() const { return side_; }

 private:
  // Makes an object of the class, lists it as a child screen and keeps it
  // at the index; null when it cannot be made.
  template <class T>
  T* AddSideObject(int32_t index);

  int32_t side_ = 0;
  kxUiBattleObject* children_[kChildCount] = {};
  kxUiBattleLifeBar* lifeBar_ = nullptr;
  kxUiBattleWinIcon* winIcon_ = nullptr;
};
