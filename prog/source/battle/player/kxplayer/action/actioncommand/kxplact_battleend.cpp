#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BattleEnd, "kxPlAct_BattleEnd", kxPlayerActionCommand);

kxPlAct_BattleEnd::kxPlAct_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

int32_t kxPlAct_BattleEnd::GetEndPoseChoice() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || owner == nullptr) return 0;
  const kxDuelInput* input = duel->GetDuelParam().GetPlayerParam(owner->GetSide());
  return input != nullptr ? input->GetEndPose() : 0;
}

void kxPlAct_BattleEnd::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner != nullptr) owner->EndSpecialState();
  PlayAnm(kFirstEndAnm + GetEndPoseChoice());
}

// The pose stays on its last frame until the scene changes the action.
bool kxPlAct_BattleEnd::Ctrl() { return true; }
