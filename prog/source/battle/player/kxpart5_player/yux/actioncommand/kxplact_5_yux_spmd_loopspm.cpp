#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_loopspm.h"

#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_YUX_SPMD_LoopSPM, "kxPlAct_5_YUX_SPMD_LoopSPM", kxPlAct_SpecialMove_Decorator);

namespace {

// The timer at `value` with only its changed flag set.
void StartTimer(kxActionFrameCount* timer, float value) {
  timer->frames = value;
  timer->Update();
  timer->changed = 1;
  timer->increased = 0;
  timer->decreased = 0;
}

}  // namespace

kxPlAct_5_YUX_SPMD_LoopSPM::kxPlAct_5_YUX_SPMD_LoopSPM(kxPlAct_SpecialMove* inner, kxPlayer_5_YUX* fighter,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, fighter, manager, name, priority), yux(fighter) {
  StartTimer(&cpuShotTimer, 0.0f);
  cpuShotTimer.changed = 0;
}

void kxPlAct_5_YUX_SPMD_LoopSPM::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (yux == nullptr) return;
  if (const kxCpuSequencer* cpu = yux->GetCpu()) {
    int32_t general1 = 0, general2 = 0, general3 = 0;
    cpu->GetGeneralParams(&general1, &general2, &general3);
    StartTimer(&cpuShotTimer, static_cast<float>(general1));
    cpuShotsLeft = general2;
    cpuShotInterval = general3;
  }
  yux->NoteLoop();
}

bool kxPlAct_5_YUX_SPMD_LoopSPM::IsShotWanted() {
  if (yux == nullptr) return false;
  if (yux->GetCpu() == nullptr) {
    const kxPlayerInput& input = yux->GetInput();
    return input.TestButtonAt(kShotButton, 0, false) || input.TestButton(kShotButton);
  }
  if (cpuShotTimer.frames <= 0.0f) {
    if (cpuShotsLeft <= 0) return false;
    --cpuShotsLeft;
    cpuShotTimer.frames = static_cast<float>(cpuShotInterval);
    cpuShotTimer.Update();
    return true;
  }
  cpuShotTimer.frames -= yux->GetSpeedRate();
  cpuShotTimer.Update();
  return false;
}

void kxPlAct_5_YUX_SPMD_LoopSPM::StepShot() {
  if (!IsShotWanted()) {
    shotCountdown = 0;
    return;
  }
  --shotCountdown;
  if (shotCountdown <= 0 && yux->IsStandShootEnabled()) shotCountdown = shootInterval;
}

bool kxPlAct_5_YUX_SPMD_LoopSPM::Ctrl() {
  StepShot();
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_5_YUX_SPMD_LoopSPM::IsExecutable(int32_t button) {
  if (yux == nullptr || !yux->CanLoop()) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_5_YUX_SPMD_LoopSPM::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadInt(element, "shootType", &shootType);
  kxSpmData::ReadInt(element, "shootInterval", &shootInterval);
  return true;
}
