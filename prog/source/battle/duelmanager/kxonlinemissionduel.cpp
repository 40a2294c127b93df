#include "battle/duelmanager/kxonlinemissionduel.h"

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

bool kxDescribeOnlineMissionDuel(kxOnlineMissionDuel* out) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (out == nullptr || duel == nullptr) return false;
  const kxDuelParam& param = duel->GetDuelParam();
  if (!param.IsMode6or7()) return false;
  out->mode = param.GetMode();
  out->humanSide = param.GetHumanSide() == 1 ? 1 : 0;
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelInput* input = param.GetPlayerParam(side);
    if (input == nullptr) continue;
    const kxAppearanceTriple fighter = input->GetCharacterTriple();
    out->charaId[side] = input->GetCharaId();
    const char* model = GetCharaModelCode(out->charaId[side], fighter.a);
    out->modelCode[side] = model != nullptr ? model : "";
    if (side == out->humanSide) {
      const kxAppearanceTriple support = input->GetSupportTriple();
      const char* supportModel = support.charaId != 0 ? GetCharaModelCode(support.charaId, support.a) : nullptr;
      out->supportModelCode = supportModel != nullptr ? supportModel : "";
    }
  }
  out->stageId = param.GetStageId();
  out->winner = duel->GetJudge().GetWinnerSide(true, -1);
  out->specialLevel = -1;
  if (const auto* magnet = IsKindOf<kxPlayer_3_VEJ>(kxGame::GetDuelPlayer(out->humanSide)))
    out->specialLevel = magnet->magnetLevel;
  return true;
}
