// The fighter's input step and action decision: each logic frame the
// command input is brought up to date (the practice recorder's modes
// included), then a fixed priority list of commands is searched in the input
// history and at most one action is requested; a CPU-controlled fighter asks
// its controller instead. The easy beat lets one button walk through the
// fighter's chain of up to ten actions.

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"

namespace {

// Button kinds of the command input's searches.
constexpr int32_t kKindLight = 5;
constexpr int32_t kKindMedium = 6;
constexpr int32_t kKindHeavy = 7;
constexpr int32_t kKindAxisMove = 8;
constexpr int32_t kKindStyle = 9;
constexpr int32_t kKindProvoke = 10;
constexpr int32_t kKindThrow = 11;
constexpr int32_t kKindSuperAttack = 12;
constexpr int32_t kKindGaugeCancel = 14;
constexpr int32_t kKindSupport = 18;

// Action ids the decision requests.
constexpr int32_t kActRun = 3;
constexpr int32_t kActStepFront = 5;
constexpr int32_t kActStepBack = 6;
constexpr int32_t kActAxisRun = 7;
constexpr int32_t kActJumpPrepare = 10;
constexpr int32_t kActStyle = 112;
constexpr int32_t kActSuperAttackStart = 124;
constexpr int32_t kActThrow = 127;
constexpr int32_t kActStylishGuard = 137;
constexpr int32_t kActQuickStand = 140;
constexpr int32_t kActGaugeCancel = 141;
constexpr int32_t kActProvoke = 144;

// Every input decision is a request of kind 14; easy-beat steps are 13.
constexpr int32_t kRequestInput = 14;
constexpr int32_t kRequestEasyBeat = 13;

// Status conditions that refuse the step dashes.
constexpr int32_t kConditionHeavy = 5;
constexpr int32_t kConditionSnails = 52;

constexpr int32_t kEasyBeatSteps = 10;

// The double taps of the step dashes: neutral, forward, neutral, forward
// (front) and the same backwards, each within 10 frames.
kxInputCommand MakeStepCommand(uint32_t direction) {
  kxInputCommand command;
  command.kind = 20;
  command.window = 10;
  for (int32_t s = 0; s < 2; ++s) {
    command.steps.push_back({static_cast<uint32_t>(kInputNeutral), 0});
    command.steps.push_back({direction, 0});
  }
  return command;
}

const kxInputCommand& StepCommand(bool front) {
  static const kxInputCommand commands[2] = {MakeStepCommand(kInputRight), MakeStepCommand(kInputLeft)};
  return commands[front ? 0 : 1];
}

}  // namespace

// ---- Input ----------------------------------------------------------------------------

void kxPlayer::UpdateInput() {
  if (IsSubCharacter()) return;
  m_input.BeginFrame();
  // A fighter whose input is off reads nothing; the CPU controller has no
  // step of its own while it is off.
  if (!IsInputEnabled()) return;
  const int32_t side = GetSide();
  const int32_t cpuActive = IsCpuActive();
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    kxDuelParam& param = duel->GetDuelParam();
    if (param.IsMode3or10()) UpdatePracticeRecorder(param, side, cpuActive);
  }
  const bool human = cpu == nullptr;
  const bool inputReadsNoPad = m_input.m_padSlot == -1;
  if (m_input.m_recState != kxPlayerInput::kIdle) {
    m_input.Update();
  } else if ((cpuActive != 0) == inputReadsNoPad && human) {
    m_input.Update();
  } else {
    m_input.Reset(side, side, cpuActive, side);
    if (m_input.m_recState != kxPlayerInput::kIdle || human) m_input.Update();
  }
  if (m_isInputLocked != 0 && !kxBattleDirectionManager::IsDirecting(-1)) m_input.ClearHistory();
}

void kxPlayer::UpdatePracticeRecorder(kxDuelParam& param, int32_t side, int32_t cpuActive) {
  const int32_t option = param.GetPracticeRecordOption();
  const int32_t state = m_input.m_recState;
  if (side == 0) {
    // The player's own fighter stands still while the dummy records or
    // waits; it takes the pad back once the option returns to live input.
    if (option == 1 || option == 2)
      m_input.ForceNeutral();
    else if (option == 0 && state == kxPlayerInput::kNeutral)
      m_input.Reset(side, side, cpuActive, side);
    return;
  }
  if (side != 1) return;
  // A countdown belongs to the recording or playback it starts: restarting
  // it every frame would never let the countdown end.
  const bool recording = state == kxPlayerInput::kRecordCountdown || state == kxPlayerInput::kRecording;
  const bool playing = state == kxPlayerInput::kPlaybackCountdown || state == kxPlayerInput::kPlaying;
  int32_t status = -1;
  switch (option) {
    case 1:
      if (recording) break;
      // The dummy records what the player's pad does.
      m_input.Reset(0, 0, 0, 1);
      m_input.SelectSlot(param.GetPracticeRecordSlot());
      m_input.StartRecording(1);
      status = 2;
      break;
    case 3:
      if (playing) break;
      m_input.Reset(0, 0, 0, 1);
      m_input.SelectSlot(param.GetPracticePlaybackSlot());
      m_input.StartPlayback(1, param.GetPracticePlaybackLoop() == 1 ? 1 : 0);
      status = 4;
      break;
    case 2:
      if (m_input.m_recFinished == 0 && state != kxPlayerInput::kIdle) break;
      m_input.Reset(side, side, cpuActive, side);
      status = 0;
      break;
    case 4:
      if (state != kxPlayerInput::kIdle) break;
      m_input.Reset(side, side, cpuActive, side);
      status = 0;
      break;
    default: break;
  }
  if (status >= 0 && GetMaster() == nullptr) param.SetPracticeRecordStatus(status);
}

void kxPlayer::CtrlInputPost() {
  if (IsSubCharacter() || !IsInputEnabled() || IsCpuActive() != 0) return;
  m_input.UpdateInterFrame();
}

void kxPlayer::ChangePad(int32_t pad) {
  m_input.SetupButtons(pad);
  m_input.StopVibration(pad);
}

// ---- Decision -------------------------------------------------------------------------

void kxPlayer::GetNormalAttackIds(int32_t* light, int32_t* medium, int32_t* heavy) const {
  if (light != nullptr) *light = 49;
  if (medium != nullptr) *medium = 50;
  if (heavy != nullptr) *heavy = 51;
}

int32_t kxPlayer::DecideAction() {
  if (IsCpuActive() != 0) return DecideCpuAction();
  kxPlayerActionManager& actions = actionManager_;
  const int32_t side = GetSide();
  const int32_t spmFrames = static_cast<int32_t>(m_tuning.bufferFrameSpm);
  const int32_t atkFrames = static_cast<int32_t>(m_tuning.bufferFrameAtk);
  const bool ground = IsOnGround() != 0;
  const uint32_t throwBits = kxPlayerInput::TriggerBits(kKindThrow);

  bool accepted = false;
  bool easyBeatStep = false;
  // The history entry whose input made the accepted request (-1 for the
  // requests made from the current direction).
  int32_t used = -1;
  auto take = [&](bool ok, int32_t at) {
    if (ok) {
      accepted = true;
      used = at;
    }
    return ok;
  };

  // Support call on the newest input.
  bool supportCalled = false;
  if (m_input.TestButtonAt(kKindSupport, 0, false)) supportCalled = kxSupportChara::TryCall(side);

  // Super attack.
  const int32_t superAt = m_input.FindButton(kKindSuperAttack, spmFrames);
  if (superAt >= 0 && ground)
    take(actions.RequestActionEx(kActSuperAttackStart, 13, false, true, kRequestInput, -1), superAt);

  // Stylish guard: only the first command record found is tried.
  if (!accepted && ground) {
    for (const kxInputCommand& check : m_commandChecks) {
      const int32_t at = m_input.FindCommand(&check, &check, atkFrames, false);
      if (at < 0) continue;
      take(actions.RequestActionNow(kActStylishGuard, kRequestInput), at);
      break;
    }
  }

  // Special moves; a normal move with the throw input on the ground throws.
  if (!accepted) {
    int32_t id = 1;
    int32_t argument = 0;
    const int32_t at = FindSpecialMoveCommandWithin(&id, &argument, spmFrames);
    if (at >= 0) {
      const int32_t throwAt = IsNormalMoveId(id) ? m_input.FindFrame(throwBits, atkFrames) : -1;
      if (throwAt >= 0 && ground)
        take(actions.RequestActionNow(kActThrow, kRequestInput), throwAt);
      else
        take(actions.RequestActionEx(id, argument, false, true, kRequestInput, -1), at);
    }
  }

  // Gauge cancel.
  if (!accepted) {
    const int32_t at = m_input.FindButton(kKindGaugeCancel, atkFrames);
    if (at >= 0 && CanGaugeCancel()) take(actions.RequestActionNow(kActGaugeCancel, kRequestInput), at);
  }

  if (!accepted) {
    // Easy beat: a press remembered from a frame that did not allow the
    // step, else a fresh light attack.
    if (m_easyBeatActive != 0) {
      if (m_easyBeatPressed != 0) {
        easyBeatStep = take(StepEasyBeat() != 0, -1);
      } else {
        const int32_t at = m_input.FindButton(kKindLight, atkFrames);
        if (at >= 0) easyBeatStep = take(StepEasyBeat() != 0, at);
      }
    }
    // Throw.
    if (!accepted && ground && CanThrow()) {
      const int32_t at = m_input.FindFrame(throwBits, atkFrames);
      if (at >= 0) take(actions.RequestActionNow(kActThrow, kRequestInput), at);
    }
    // Normal-move commands.
    if (!accepted) {
      int32_t id = 0;
      int32_t argument = 0;
      if (FindDirectionAttack(&id, &argument)) take(actions.RequestDecidedAction(id, argument, false, true), -1);
    }
    // Quick stand, else style.
    if (!accepted) {
      const int32_t at = m_input.FindButton(kKindStyle, atkFrames);
      if (at >= 0 && !take(actions.RequestActionNow(kActQuickStand, kRequestInput), at))
        take(actions.RequestActionNow(kActStyle, kRequestInput), at);
    }
    // Normal attacks, heavy before medium before light; only the first
    // button found is tried. A press with the stick down crouches.
    bool attacked = false;
    if (!accepted && (ground || m_queuedCommand == 0)) {
      int32_t light = 49, medium = 50, heavy = 51;
      GetNormalAttackIds(&light, &medium, &heavy);
      const int32_t kinds[3] = {kKindHeavy, kKindMedium, kKindLight};
      const int32_t ids[3] = {heavy, medium, light};
      for (int32_t i = 0; i < 3; ++i) {
        const int32_t at = m_input.FindButton(kinds[i], atkFrames);
        if (at < 0) continue;
        const int32_t crouch = m_input.IsLowDirectionAt(at) ? 1 : 0;
        attacked = take(actions.RequestNormalAttack(ids[i], crouch, kRequestInput), at);
        break;
      }
    }
    // The call's input also started an attack: the call becomes a cancel.
    if ((easyBeatStep || attacked) && supportCalled)
      if (kxSupportChara* support = kxSupportChara::GetForSide(side)) support->ApplyCancelPenalty();
    // Provoke.
    if (!accepted && CanProvoke()) {
      const int32_t at = m_input.FindButton(kKindProvoke, atkFrames);
      if (at >= 0) take(actions.RequestActionNow(kActProvoke, kRequestInput), at);
    }
  }

  // Axis move, even after an earlier request: when it is accepted its frame
  // is the one consumed.
  {
    const int32_t at = m_input.FindButton(kKindAxisMove, atkFrames);
    if (at >= 0 && actions.RequestActionNow(kActAxisRun, kRequestInput)) {
      accepted = true;
      easyBeatStep = false;
      used = at;
    }
  }

  // Step dashes, run and jump from the current direction.
  if (!accepted) {
    if (GetHealthConditionCount(kConditionHeavy) == 0 && GetHealthConditionCount(kConditionSnails) == 0) {
      const bool mirrored = IsMirrored();
      const kxInputCommand& front = StepCommand(true);
      const kxInputCommand& back = StepCommand(false);
      if (m_input.TestCommandB(&front, &back, mirrored))
        take(actions.RequestActionNow(kActStepFront, kRequestInput), -1);
      if (!accepted && m_input.TestCommandB(&back, &front, mirrored))
        take(actions.RequestActionNow(kActStepBack, kRequestInput), -1);
    }
    const int32_t direction = m_input.GetDirection();
    if (!accepted && (direction == kInputLeft || direction == kInputRight))
      take(actions.RequestActionNow(kActRun, kRequestInput), -1);
    if (!accepted && m_input.IsHighDirection()) take(actions.RequestActionNow(kActJumpPrepare, kRequestInput), -1);
  }

  if (!accepted) return 0;
  if (!easyBeatStep) ResetEasyBeat();
  m_input.MarkUsed(used);
  return 1;
}

bool kxPlayer::RequestChainedAttack() {
  int32_t light = 49;
  GetNormalAttackIds(&light, nullptr, nullptr);
  // The light attack's own test decided that the chain starts; the request
  // only asks whether the attack may start again, standing.
  if (!actionManager_.RequestAction(light, kRequestInput)) return false;
  if (kxPlAct_NormalAttack* attack = IsKindOf<kxPlAct_NormalAttack>(actionManager_.GetAction(light)))
    attack->SetForcedPosture(0);
  return true;
}

bool kxPlayer::CanBeJudged() const {
  if (isSupport != 0 || landedAfterHit != 0) return false;
  const int32_t id = actionManager_.GetCurrentId();
  return id != kPlActThrowCancel && id != kPlActThrowDefence;
}

// ---- Easy beat ------------------------------------------------------------------------

void kxPlayer::SetEasyBeatStep(int32_t index, int32_t actionId, int32_t kind, int32_t argument) {
  if (index < 0 || index >= kEasyBeatSteps) return;
  m_easyBeatSteps[index] = {actionId, kind, argument};
}

void kxPlayer::ResetEasyBeat() {
  m_easyBeatActive = 0;
  m_easyBeatReady = 1;
  m_easyBeatReady2 = 1;
  m_easyBeatIndex = 0;
  m_easyBeatPressed = 0;
}

void kxPlayer::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  EasyBeatStep step;
  if (m_easyBeatIndex >= 0 && m_easyBeatIndex < kEasyBeatSteps) step = m_easyBeatSteps[m_easyBeatIndex];
  if (actionId != nullptr) *actionId = step.actionId;
  if (kind != nullptr) *kind = step.kind;
  if (argument != nullptr) *argument = step.argument;
}

int32_t kxPlayer::StepEasyBeat() {
  if ((m_easyBeatBlock & 3u) != 0 || m_easyBeatIndex > kEasyBeatSteps - 1) return 0;
  int32_t id = 0, kind = 0, argument = 0;
  GetEasyBeatStep(&id, &kind, &argument);
  const bool allowed =
      actionManager_.HasCancelFlag(0x8000u) || (m_easyBeatReady != 0 && actionManager_.HasCancelFlag(0x200000u));
  if (!allowed) {
    // Remembered and tried again on a frame that allows it.
    if (argument != 0) m_easyBeatPressed = 1;
    return 0;
  }
  kxPlayerActionCommand* current = actionManager_.GetCurrentAction();
  if (IsActionLocked(0) || IsKindOf<kxPlAct_Damage>(current) != nullptr) return 0;
  bool ok = false;
  if (id != 0 && (current == nullptr || current->CanCancelInto(id))) {
    if (IsKindOf<kxPlAct_SpecialMove>(actionManager_.GetAction(id)) != nullptr)
      ok = actionManager_.IsSpecialMoveUsable(id, kind) &&
           actionManager_.RequestActionEx(id, kind, false, true, kRequestEasyBeat, -1);
    else
      ok = actionManager_.RequestActionNow(id, kRequestEasyBeat);
  }
  if (ok) {
    ++m_easyBeatIndex;
    m_easyBeatBlock |= 2u;
    m_easyBeatReady = 0;
    m_easyBeatReady2 = 0;
  } else {
    m_easyBeatActive = 0;
    m_easyBeatIndex = 0;
    m_easyBeatReady = 1;
    m_easyBeatReady2 = 1;
  }
  m_easyBeatPressed = 0;
  return ok ? 1 : 0;
}

// ---- Condition flags ------------------------------------------------------------------

void kxPlayer::GetConditionFlags(uint32_t* flags) const {
  if (flags == nullptr) return;
  uint32_t bits = m_condExtraBits | eventGroupBits;
  if (m_easyBeatActive != 0) bits |= 0x40u;
  bits |= IsOnGround() != 0 ? 16u : 32u;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetTimeStopManager().IsActive()) bits |= 0x200000u;
  if (IsCrisis() && GetCrisisKind() == 2) bits |= 0x400000u;
  *flags |= bits;
}
