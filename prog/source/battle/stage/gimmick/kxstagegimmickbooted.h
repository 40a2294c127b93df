#pragma once
// A stage gimmick that a fighter sets off near its switch. The boot states
// every such gimmick shares: "NoBoot" waits for a trigger with the switch
// area shown; "BootWait" holds both fighters for the boot wait; "FirstBoot"
// runs while the cut-in plays; then the gimmick's own "Gimmick". The class
// keeps the states, the switch area and its place, the trigger range, the
// boot voice and the switch's fades; each gimmick registers the states it
// uses with these handlers and adds its own.

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/kxstageeffect.h"

class kxStageGimmickBooted : public kxStageGimmick {
 public:
  // A fighter closer than this to the switch across the floor may set the
  // gimmick off.
  static constexpr float kTriggerRange = 700.0f;

  struct BootLook {
    // The voice "Boot" plays; -1 for none.
    int32_t bootVoice = -1;
    // "BootWait" begins at once (1) or at the states' next update (0).
    int32_t bootImmediate = 0;
    // Frames of the switch area's fade in ("NoBoot") and fade out.
    int32_t switchFadeIn = 30;
    int32_t switchFadeOut = 10;
    // Ticks of the 30 Hz duel clock the boot wait lasts.
    int32_t bootWaitTicks = 0;
  };

  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  // "BootWait" and the boot voice.
  void Boot() override;

  const kxStateManager& GetStates() const { return states_; }
  const zokxVector3& GetSwitchPosition() const { return switchPosition_; }

  // More than `ticks` ticks of the duel clock have passed in `frames`
  // frames of the running rate.
  static bool IsPastTicks(int32_t frames, int32_t ticks) { return frames > TicksToFrames(ticks); }
  // The cut-in has played to its end, or there is none.
  static bool IsCutInOver(const kxStageGimmickAnm& cutIn) { return cutIn.GetPlayer() == nullptr || cutIn.IsEnd(); }

 protected:
  kxStageGimmickBooted(kxGameObjectContainerInterface& container, const BootLook& look);

  // The switch area's two steps of a frame.
  void UpdateSwitch();
  // The boot wait is over (more than its ticks spent in "BootWait").
  bool IsBootWaitOver() const { return IsPastTicks(states_.GetFrameCount(), look_.bootWaitTicks); }
  // The end of the cut-in: the direction ends, the notice goes and
  // "Gimmick" comes at the next update.
  void EndFirstBoot();

  // State handlers. NoBoot: the switch area shows, fading in from clear.
  // BootWait: the fighters are held; leaving it the switch fades out.
  // FirstBoot's leave: the switch fades out, the fighters act again and
  // come back into the picture (`ShowFighters`) or hear the cut-in's end
  // (`NotifyCutInEnd`), by `fightersHidden`.
  void EnterNoBoot(zokxString);
  void EnterBootWait(zokxString);
  void LeaveBootWait(zokxString);
  void LeaveFirstBootShown(zokxString);
  void LeaveFirstBootNotified(zokxString);

  kxStateManager states_;
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  kxStageGimmickAreaMarker switch_;

 private:
  BootLook look_;
};
