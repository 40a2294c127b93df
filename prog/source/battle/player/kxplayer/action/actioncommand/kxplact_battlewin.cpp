#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxanimationid.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BattleWin, "kxPlAct_BattleWin", kxPlayerActionCommand);

namespace {

// The pairing entries of the duel's speaking-line table that alternate the
// win poses.
constexpr int32_t kPairingKind = 2;

}  // namespace

kxPlAct_BattleWin::kxPlAct_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

int32_t kxPlAct_BattleWin::ChoosePose(uint32_t draw) const {
  const int32_t drawn = (draw & 1u) != 0 ? kWin2 : kWin1;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return drawn;
  const kxPlayer* a = duel->GetPlayer(0);
  const kxPlayer* b = duel->GetPlayer(1);
  const char* name = GetAnimationName(drawn);
  if (a == nullptr || b == nullptr || name == nullptr) return drawn;
  if (duel->HasSpeakingLine(kPairingKind, a->GetCharaCode(), b->GetCharaCode(), name))
    return drawn == kWin1 ? kWin2 : kWin1;
  return drawn;
}

void kxPlAct_BattleWin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner != nullptr) owner->EndSpecialState();
  waitFrames = kxPlAct_BattleBegin::kWaitFrames;
  if (owner == nullptr) {
    phase = kFailed;
    return;
  }
  // The draw happens whatever follows, so both peers of a lockstep duel
  // stay in step.
  const uint32_t draw = owner->Rand();
  winAnm = ChoosePose(draw);
  loopAnm = winAnm + 1;
  if (!owner->HasAnm(winAnm) || !PlayAnm(winAnm)) {
    phase = kFailed;
    return;
  }
  phase = kIntro;
  kxPlAct_BattleBegin::SpawnLettering(owner, winAnm == kWin1 ? "%s_FRAME_BTL_WIN01_%dP" : "%s_FRAME_BTL_WIN02_%dP",
                                      &lettering);
  owner->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  owner->SnapToGround(1);
}

void kxPlAct_BattleWin::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_BattleBegin::RemoveLettering(&lettering);
  kxPlayerActionCommand::End(nextId, next);
}

bool kxPlAct_BattleWin::Ctrl() {
  // Without a loop animation the win pose fails (and the neutral follows).
  kxPlAct_BattleBegin::StepPhases(*this, loopAnm, kFailed, &phase, &waitFrames);
  return true;
}
