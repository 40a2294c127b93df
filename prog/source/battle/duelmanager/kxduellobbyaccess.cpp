// The online lobby's writes into the duel parameters.
#include <algorithm>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "mode/versusonline/kxonlineduellobby.h"

namespace {
kxDuelParam* LobbyDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}
}  // namespace

void kxOnlineDuelSetJoinedListIndex(int32_t index) {
  if (kxDuelParam* param = LobbyDuelParam()) param->joinedListIndex = index;
}

void kxOnlineDuelSetPlayerCard(int32_t side, const void* bytes, uint32_t size) {
  kxDuelParam* param = LobbyDuelParam();
  kxDuelInput* input = param != nullptr ? param->GetPlayerParam(side) : nullptr;
  if (input == nullptr || bytes == nullptr) return;
  std::memset(input->onlineCard, 0, sizeof input->onlineCard);
  std::memcpy(input->onlineCard, bytes, std::min<size_t>(size, sizeof input->onlineCard));
}
