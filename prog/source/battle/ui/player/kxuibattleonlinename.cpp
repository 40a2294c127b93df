#include "battle/ui/player/kxuibattleonlinename.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "network/kxnetworkwrapper.h"

void kxUiBattleOnlineName::Build(int32_t side, kxUiObject* /*parent*/) {
  side_ = side;
  kxUiBattleLifeBar* lifeBar = kxUiBattleManager::GetSideHudPart(side);
  kxUiObject* anchor = lifeBar != nullptr ? lifeBar->GetPart(kxUiBattleLifeBar::kFrame) : nullptr;
  if (!kxNetworkWrapper::IsOnlineDuel() || info_ != nullptr) return;
  PushHeap();
  info_ = kxNew<kxUiNetBattleInfo>("kxUiNetBattleInfo::Ctrl", kPlateCtrlPriority, kPlateTaskMask,
                                   "kxUiNetBattleInfo::Draw", kPlateDrawPriority, kPlateTaskMask);
  PopHeap();
  if (info_ == nullptr) return;
  info_->SetupBattle(side, anchor, "dmy_online_name");
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  info_->SetPlayerName(duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr);
}

bool kxUiBattleOnlineName::IsPlateShown() {
  for (int32_t kind : kHidingKinds)
    if (kxBattleDirectionManager::IsDirectionKind(kind, -1)) return false;
  return !kxBattleDirectionManager::IsOnlineInfoOff();
}

void kxUiBattleOnlineName::Ctrl() {
  if (kxNetworkWrapper::IsOnlineDuel() && info_ != nullptr) info_->SetDrawEnable(IsPlateShown() ? 1 : 0);
  kxUiBattleObject::Ctrl();
}

void kxUiBattleOnlineName::AddDepthOffset(float z) {
  if (info_ != nullptr) info_->AddDepthOffset(z);
}

kxUiBattleOnlineName::~kxUiBattleOnlineName() { DeleteInfo(); }

void kxUiBattleOnlineName::DeleteInfo() {
  if (info_ == nullptr) return;
  PushHeap();
  kxDelete(info_);
  PopHeap();
  info_ = nullptr;
}

void kxUiBattleOnlineName::ReleaseAll() {
  DeleteInfo();
  kxUiBattleObject::ReleaseAll();
}
