#pragma once
// What the fighter's two knock-outs on the ground share: their voice, their
// knock-back and their states after the fall. Each state's "Update" runs
// from the frame after it was entered (requests apply at the next update).
//
//   "DeadDown"  until the animation ends, then "DeadLoop"
//   "DeadLoop"  599 for the fighter's loop frames, then "DeadLeave" when
//               the knock-out ends the match, else "DeadRise"
//   "DeadRise"  471 for the fighter's rise frames, then action 154
//   "DeadLeave" 620 to its end; the voice is switched off, then action 154

#include <cstdint>

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "std/zokxstring.h"

class kxPlayer;

constexpr const char* kZekDeadDown = "DeadDown";
constexpr const char* kZekDeadLoop = "DeadLoop";
constexpr const char* kZekDeadRise = "DeadRise";
constexpr const char* kZekDeadLeave = "DeadLeave";
constexpr int32_t kZekAnmDeadNormal = 596;
constexpr int32_t kZekAnmDeadDownLand = 598;
constexpr int32_t kZekAnmDeadDown = 599;
constexpr int32_t kZekAnmRise = 471;
constexpr int32_t kZekAnmLeave = 620;
constexpr int32_t kZekDeadDownAction = 154;

// One of the voices 8252 to 8257, drawn from the fighter's own generator.
void kxZekPlayKnockOutVoice(kxPlayer& fighter);
// The knock-back of the current hit, upward for attribute 0, else along the
// ground (upward too for a Stand whose owner has it out); a support
// attacker's goes into the second pair.
void kxZekSplitKnockback(kxPlayer& fighter);

template <class Action>
void kxZekAddDeadStates(Action* a) {
  a->stateManager.AddState(kZekDeadDown, a, nullptr, &Action::OnLeaveDead);
  a->stateManager.AddStateEvent(kZekDeadDown, "Update", a, &Action::UpdateDeadDown);
  a->stateManager.AddState(kZekDeadLoop, a, &Action::OnEnterDeadLoop, &Action::OnLeaveDead);
  a->stateManager.AddStateEvent(kZekDeadLoop, "Update", a, &Action::UpdateDeadLoop);
  a->stateManager.AddState(kZekDeadRise, a, &Action::OnEnterDeadRise, &Action::OnLeaveDead);
  a->stateManager.AddStateEvent(kZekDeadRise, "Update", a, &Action::UpdateDeadRise);
  a->stateManager.AddState(kZekDeadLeave, a, &Action::OnEnterDeadLeave, &Action::OnLeaveDead);
  a->stateManager.AddStateEvent(kZekDeadLeave, "Update", a, &Action::UpdateDeadLeave);
}

template <class Action>
void kxZekEnterDeadLoop(Action& a) {
  a.loopFrames = a.zek != nullptr ? a.zek->GetDeadDownLoopFrame() : 0;
  a.PlayAnm(kZekAnmDeadDown);
}

template <class Action>
void kxZekEnterDeadRise(Action& a) {
  a.riseFrames = a.zek != nullptr ? a.zek->GetDeadRiseFrame() : 0;
  a.PlayAnm(kZekAnmRise);
}

template <class Action>
int32_t kxZekUpdateDeadDown(Action& a) {
  if (a.GetOwner() != nullptr && a.GetOwner()->IsAnmEnd()) a.RequestState(kZekDeadLoop);
  return 1;
}

template <class Action>
int32_t kxZekUpdateDeadLoop(Action& a) {
  if (--a.loopFrames > 0) return 1;
  const bool deciding = a.GetOwner() != nullptr && a.GetOwner()->IsMatchDecidingKo();
  a.RequestState(deciding ? kZekDeadLeave : kZekDeadRise);
  return 1;
}

template <class Action>
int32_t kxZekUpdateDeadRise(Action& a) {
  if (--a.riseFrames <= 0 && a.GetOwner() != nullptr) a.GetOwner()->ChangeAction(kZekDeadDownAction, 0);
  return 1;
}

template <class Action>
int32_t kxZekUpdateDeadLeave(Action& a) {
  kxPlayer* owner = a.GetOwner();
  if (owner == nullptr || !owner->IsAnmEnd()) return 1;
  owner->SetVoiceEnabled(0);
  owner->ChangeAction(kZekDeadDownAction, 0);
  return 1;
}
