#include "battle/ui/kxplayercolourframe.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"

int32_t GetPlayerColourFrameOf(const kxDuelParam& duel, int32_t side) {
  const kxDuelInput* own = duel.GetPlayerParam(side);
  const kxDuelInput* other = duel.GetPlayerParam(side == 0 ? 1 : 0);
  if (own == nullptr) return 0;
  if (own->IsCpu()) return other != nullptr && other->IsCpu() ? 2 : 1;
  if (duel.IsMode14() && (own->GetPlayerNumber() & 1) != (side & 1)) return 3;
  return 0;
}

int32_t GetPlayerColourFrame(int32_t side, int32_t /*fromDuelSetting*/) {
  const kxDuelManager* manager = kxGame::Get().owned.duelManager;
  return manager != nullptr ? GetPlayerColourFrameOf(manager->GetDuelParam(), side) : 0;
}
