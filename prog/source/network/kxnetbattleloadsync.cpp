#include "network/kxnetbattleloadsync.h"

#include "network/kxnetmanager.h"

int32_t kxNetBattleLoadSync::Start() {
  state_ = 1;
  Update();
  return state_;
}

void kxNetBattleLoadSync::Update() {
  if (state_ == 0 || state_ == kReady) return;
  const kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || !net->IsOnlinePlay() || net->IsPeerBattleLoaded()) {
    state_ = kReady;
  } else {
    state_ = 2;
  }
}
