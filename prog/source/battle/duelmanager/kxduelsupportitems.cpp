// The duel's side of the story battle's support items: the conditions the
// battle gives each side, and the chosen items handed to the item slots.
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "database/kxdatabasesupportitem.h"
#include "mode/support/kxsupportitem.h"

bool kxSupportSideRequests(int32_t side, int32_t condition) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelInput* player = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr;
  if (player == nullptr) return false;
  const kxHealthRequest* requests = player->GetFighterRequests();
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i)
    if (requests[i].conditionId == condition) return true;
  return false;
}

void ApplySupportItemsToDuel() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  kxDuelSupportItemSlot slots[kxDuelInput::kItemSlots];
  int32_t used = 0;
  const kxDatabaseSupportItem& items = kxDatabaseSupportItem::GetInstance();
  for (int32_t id = 0; id < kxSupportItemIdCount && used < kxDuelInput::kItemSlots; ++id)
    if (IsSupportItemSet(id) != 0 && items.Find(id) != nullptr) slots[used++].id = id;
  kxDuelParam::BuildItemModifiers(&duel->GetDuelParam(), slots);
}

int32_t kxSupportDuelMode() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}

int32_t kxGetEasyBeatOff() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().easyBeatOff : 0;
}

void kxSetEasyBeatOff(int32_t off) {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetDuelParam().easyBeatOff = off;
}
