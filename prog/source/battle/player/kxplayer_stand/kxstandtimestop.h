#pragma once
// The fighter side of a Stand fighter's time stop, shared by the fighters
// that stop time: the gauge drains in its timed mode while the duel's time
// stop holds the opponent, the sound front end keeps its time-stop state,
// and a cooldown follows during which the gauge takes no gains of kind 2.
// The fighters differ only in the rules they pass: the stop's look, where
// the opponent must be to play its "trall" effect, how the cooldown is
// counted. The fighter keeps its own end-pending and immunity words; the
// routines clear them where a stop ends.

#include <cstdint>

class kxDamageInfo;
class kxPlayer;
class kxPlayer_StandStyle;

struct kxStandTimeStopRules {
  // The duel time-stop manager's behaviour (its look) for begin, end and
  // cancel.
  int32_t behavior = 0;
  // The opponent's "trall" effect plays when it stands on the ground (true)
  // or when it is airborne (false).
  bool trallOnGround = false;
  // Cooldown: truncate(frame rate * truncate(c) / 30) (true) or
  // truncate(c * frame rate * 0.033333335) (false).
  bool truncatedCooldown = false;
};

namespace kxStandTimeStop {

// The rules of the XAW fighters (behaviour 0, the "trall" effect on an
// airborne opponent, the cooldown counted as c x frame rate x 0.033333335)
// and of YEK (behaviour 1, on a standing opponent, truncated twice).
const kxStandTimeStopRules& XawRules();
const kxStandTimeStopRules& YekRules();

// The fallbacks of "TimeStopRate" and "TimeStopCoolDownTime" (30 Hz frames).
constexpr float kDefaultRate = 1.0f;
constexpr float kDefaultCoolDown = 150.0f;

// Whether the fighter's side holds a time stop of the duel.
bool IsStopping(const kxPlayer& fighter);
// Whether a time stop of the duel is active.
bool IsDuelStopActive();

void Begin(kxPlayer& fighter, const kxStandTimeStopRules& rules, int32_t* immune);
void End(kxPlayer& fighter, const kxStandTimeStopRules& rules);
void Cancel(kxPlayer& fighter, int32_t kind, const kxStandTimeStopRules& rules, int32_t* pending, int32_t* immune);
// The cooldown frames of the fighter's "TimeStopCoolDownTime" and the start
// of its gauge timer with them.
int32_t CooldownFrames(const kxPlayer& fighter, const kxStandTimeStopRules& rules);
void StartCooldown(kxPlayer& fighter, const kxStandTimeStopRules& rules);
// The end of a stop whose gauge ran out: the gauge refilled under status
// conditions 37 and 44; while the duel's stop is active, the fighter ends
// it when the opponent stops time too, else the Stand comes back and the
// fighter goes to its time-stop end move; then the timed mode ends.
void Finish(kxPlayer_StandStyle& fighter, const kxStandTimeStopRules& rules, int32_t* pending);
// The fighter's per-frame step toward a stop's end: outside hit stop and
// time stop its side's stop request of the duel is cleared, and an end left
// pending finishes (Finish) once the fighter stands and mayFinish holds
// (the fighter's own condition: no rush running, the camera back).
void StepPendingEnd(kxPlayer_StandStyle& fighter, const kxStandTimeStopRules& rules, int32_t* pending, bool mayFinish);
// A halted fighter's running stop ends at once: the end-pending and
// immunity words cleared and the timed mode off.
void Halt(kxPlayer_StandStyle& fighter, int32_t* pending, int32_t* immune);
// The actions during which an expired stop ends at once: idle, crouch,
// run, the front and back steps.
bool IsFreeAction(int32_t actionId);
// A hit of damage kind 7, 17 or 19 with its cancel flag set.
bool CancelsTimeStop(const kxDamageInfo& hit);
// The sound front end's time-stop state: its time-stop flag, and the sound
// system's pause group (2 while time stands, else 1).
constexpr uint32_t kPlainPauseGroup = 1;
constexpr uint32_t kStopPauseGroup = 2;
void SetSoundTimeStop(int32_t on);

}  // namespace kxStandTimeStop
