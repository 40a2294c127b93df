#include "battleselect/kxnetbattleselectchar.h"

#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxuibattleselectchar.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtask.h"
#include "battle/ui/kxuinetbattletimer.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "zokxrandom.h"

namespace {

class CharaExchangeTaskCallback final : public kxTaskCallback {
 public:
  explicit CharaExchangeTaskCallback(kxNetBattleSelectChar* exchange) : exchange_(exchange) {}
  void Invoke(uint32_t) override { exchange_->TaskStep(); }

 private:
  kxNetBattleSelectChar* exchange_;
};

// The character select screen as the exchange drives it.
class CharaSelectScreenAdapter final : public kxNetCharaSelectScreen {
 public:
  explicit CharaSelectScreenAdapter(kxUiBattleSelectChar* screen) : screen_(screen) {}
  bool IsReady() const override { return screen_->IsAtSyncStep(); }
  void StartExchange() override { screen_->StartOnlineOpening(); }
  bool IsDecided(int32_t side) const override { return screen_->IsSideDone(side); }
  void FillLocal(int32_t side, kxNetSelectCharaRecord* record) override { screen_->BuildLocalSelection(side, record); }
  void ApplyPeer(int32_t side, const kxNetSelectCharaRecord& record) override {
    screen_->ApplyRemoteSelection(side, record);
  }
  void Stop() override { screen_->FreezeForOnline(); }

 private:
  kxUiBattleSelectChar* screen_;
};

}  // namespace

kxNetBattleSelectChar::~kxNetBattleSelectChar() {
  if (registered_ && net_ != nullptr && net_->GetReceiveCtrl() != nullptr)
    net_->GetReceiveCtrl()->RemoveHandler(kNetMessageCharaSelect);
  if (task_ != nullptr) zokxDestroy(task_);
  task_ = nullptr;
  delete ownedScreen_;
}

void kxNetBattleSelectChar::Start(kxUiBattleSelectChar* screen) {
  delete ownedScreen_;
  ownedScreen_ = screen != nullptr ? new CharaSelectScreenAdapter(screen) : nullptr;
  StartWith(ownedScreen_);
}

void kxNetBattleSelectChar::StartWith(kxNetCharaSelectScreen* screen) {
  screen_ = screen;
  net_ = kxNetManager::GetInstance();
  session_ = net_ != nullptr ? net_->session : nullptr;
  if (session_ == nullptr) return;
  localSide_ = session_->IsHost() ? 0 : 1;
  if (localSide_ == 0) zokxRandomSeedTime();
  net_->endCode = 0;
  net_->SetMessageWindowText("networkmode_090");
  if (task_ == nullptr)
    task_ = ZOKX_NEW kxCallbackTask("NetBtlCharaSelCtrlTask", kTaskPriority, kTaskMask,
                                    ZOKX_NEW CharaExchangeTaskCallback(this));
  if (kxNetTCPReceiveCtrl* receive = net_->GetReceiveCtrl()) {
    // A type already taken by another owner stays with it; this object then
    // hears nothing and runs into its timeout.
    registered_ = !receive->HasHandler(kNetMessageCharaSelect);
    receive->RegisterHandler(kNetMessageCharaSelect, this, &kxNetBattleSelectChar::OnMessage);
  }
}

bool kxNetBattleSelectChar::IsLoadable(const kxNetSelectCharaRecord& record) {
  // A support character is loaded as the select offers it: by its code (a
  // character without support parameters joins the duel without its calls,
  // as it does offline).
  if (record.charaId == 0 || GetCharaCode(record.charaId) == nullptr) return false;
  return record.supportId == 0 || GetCharaCode(record.supportId) != nullptr;
}

void kxNetBattleSelectChar::OnMessage(const kxNetPacketHeader* /*header*/, const void* message, uint32_t size) {
  kxReadCharaSelectMessage(message, size, &peer_);
}

bool kxNetBattleSelectChar::Poll() {
  if (stopped_) {
    kxSceneBattleSelect::EndSelection(kxSceneBattleSelect::kResultLeave);
    return true;
  }
  if (session_ == nullptr) {
    stopped_ = true;
    return true;
  }
  if (session_->IsDropped() || net_->IsAlone()) LosePeer();
  return stopped_;
}

void kxNetBattleSelectChar::Send(const kxNetSelectCharaRecord& record) {
  uint8_t message[kNetCharaSelectMessageBytes];
  kxWriteCharaSelectMessage(record, message);
  net_->SendGameMessage(message, sizeof message);
}

void kxNetBattleSelectChar::Stop() {
  stopped_ = true;
  if (screen_ != nullptr) screen_->Stop();
  net_->OpenMessageWindow();
}

void kxNetBattleSelectChar::LosePeer() {
  Stop();
  kxNetSetDuelReturnType(0);
  net_->endCode = 6;
  net_->OpenMessageWindow();
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kDisconnectScene);
}

void kxNetBattleSelectChar::TaskStep() {
  if (net_ == nullptr || session_ == nullptr) return;
  if (!stopped_ && net_->IsDisconnectDialogOpen()) Stop();
  if (step_ >= 1 && step_ <= 3 && peer_.phase == kxNetSelectCharaRecord::kDecided && peerApplied_ == 0) {
    peerApplied_ = 1;
    // A selection this machine cannot build a duel from ends the match as
    // a lost peer would.
    if (!IsLoadable(peer_)) {
      LosePeer();
      return;
    }
    if (screen_ != nullptr) screen_->ApplyPeer(1 - localSide_, peer_);
  }
  if (net_->endCode > 0) {
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePopTo(kBattleScene);
    return;
  }
  switch (step_) {
    case 0:
      if (screen_ == nullptr || screen_->IsReady()) {
        Send(kxNetSelectCharaRecord::Zero(kxNetSelectCharaRecord::kSelecting));
        step_ = 1;
      }
      break;
    case 1:
      // The peer may have decided before its phase 1 was seen here: its
      // decided record answers for it.
      if (peer_.phase != kxNetSelectCharaRecord::kSelecting && peer_.phase != kxNetSelectCharaRecord::kDecided) {
        if (kxNetWaitTimeout(&counter_)) {
          LosePeer();
          return;
        }
        Send(kxNetSelectCharaRecord::Zero(kxNetSelectCharaRecord::kSelecting));
        break;
      }
      step_ = 2;
      if (screen_ != nullptr) screen_->StartExchange();
      counter_ = 0;
      net_->OpenMessageWindow();
      break;
    case 2:
      if (screen_ == nullptr || screen_->IsDecided(localSide_)) {
        kxNetSelectCharaRecord local = kxNetSelectCharaRecord::Zero(0);
        if (screen_ != nullptr) screen_->FillLocal(localSide_, &local);
        local.phase = kxNetSelectCharaRecord::kDecided;
        Send(local);
        if (peerApplied_ == 0) net_->SetMessageWindowText("networkmode_061");
        counter_ = 0;
        step_ = 3;
      }
      break;
    case 3:
      if (kxNetWaitTimeout(&counter_)) {
        LosePeer();
        return;
      }
      if (peerApplied_ != 0) step_ = 4;
      break;
    default: net_->OpenMessageWindow(); break;
  }
}

kxBattleSelectExchange* kxMakeNetCharaExchange(kxUiBattleSelectChar* screen) {
  auto* exchange = new kxNetBattleSelectChar();
  exchange->Start(screen);
  return exchange;
}
