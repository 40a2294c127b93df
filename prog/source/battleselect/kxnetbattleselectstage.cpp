#include "battleselect/kxnetbattleselectstage.h"

#include "battle/ui/kxuinetbattletimer.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxuibattleselectstage.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"

namespace {

class StageExchangeTaskCallback final : public kxTaskCallback {
 public:
  explicit StageExchangeTaskCallback(kxNetBattleSelectStage* exchange) : exchange_(exchange) {}
  void Invoke(uint32_t) override {
    if (exchange_ != nullptr) exchange_->TaskStep();
  }

 private:
  kxNetBattleSelectStage* exchange_;
};

class StageSelectScreenAdapter final : public kxNetStageSelectScreen {
 public:
  explicit StageSelectScreenAdapter(kxUiBattleSelectStage* screen) : screen_(screen) {}
  bool IsReady() const override { return screen_->IsWaitingForPeer(); }
  void StartExchange() override { screen_->OnPeerReady(); }
  bool IsDecided() const override { return screen_->IsDecided(); }
  void GetChoice(uint8_t (&record)[3]) const override { screen_->GetChoice(record); }
  bool ApplyPeer(const uint8_t (&record)[3]) override { return screen_->ApplyPeerChoice(record); }
  void Stop() override { screen_->OnSessionLost(); }

 private:
  kxUiBattleSelectStage* screen_;
};

}  // namespace

kxNetBattleSelectStage::~kxNetBattleSelectStage() {
  if (net_ != nullptr) {
    if (registered_ && net_->GetReceiveCtrl() != nullptr) net_->GetReceiveCtrl()->RemoveHandler(kNetMessageStageSelect);
    if (session_ != nullptr) net_->OpenMessageWindow();
  }
  if (ctrlTask_ != nullptr) zokxDestroy(ctrlTask_);
  if (drawTask_ != nullptr) zokxDestroy(drawTask_);
  ctrlTask_ = drawTask_ = nullptr;
  delete ownedScreen_;
}

void kxNetBattleSelectStage::Start(kxUiBattleSelectStage* screen) {
  delete ownedScreen_;
  ownedScreen_ = screen != nullptr ? new StageSelectScreenAdapter(screen) : nullptr;
  StartWith(ownedScreen_);
}

void kxNetBattleSelectStage::StartWith(kxNetStageSelectScreen* screen) {
  screen_ = screen;
  peer_ = kxNetSelectStageRecord{};
  net_ = kxNetManager::GetInstance();
  session_ = net_ != nullptr ? net_->session : nullptr;
  if (session_ == nullptr) return;
  net_->endCode = 0;
  net_->SetMessageWindowText("networkmode_090");
  if (ctrlTask_ == nullptr)
    ctrlTask_ = ZOKX_NEW kxCallbackTask("kxNetBattleSelectStage::CtrlTask", kCtrlPriority, kTaskMask,
                                        ZOKX_NEW StageExchangeTaskCallback(this));
  // Nothing is drawn by the exchange itself; the task keeps its place in
  // the draw order.
  if (drawTask_ == nullptr)
    drawTask_ = ZOKX_NEW kxCallbackTask("kxNetBattleSelectStage::DrawTask", kDrawPriority, kTaskMask,
                                        ZOKX_NEW StageExchangeTaskCallback(nullptr));
  if (kxNetTCPReceiveCtrl* receive = net_->GetReceiveCtrl()) {
    registered_ = !receive->HasHandler(kNetMessageStageSelect);
    receive->RegisterHandler(kNetMessageStageSelect, this, &kxNetBattleSelectStage::OnMessage);
  }
}

void kxNetBattleSelectStage::OnMessage(const kxNetPacketHeader* /*header*/, const void* message, uint32_t size) {
  kxReadStageSelectMessage(message, size, &peer_);
}

bool kxNetBattleSelectStage::Poll() {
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

void kxNetBattleSelectStage::Send(uint8_t phase, uint8_t choice, uint8_t gimmick) {
  uint8_t message[kNetStageSelectMessageBytes];
  kxWriteStageSelectMessage(kxNetSelectStageRecord{phase, choice, gimmick}, message);
  net_->SendGameMessage(message, sizeof message);
}

void kxNetBattleSelectStage::Stop() {
  stopped_ = true;
  if (screen_ != nullptr) screen_->Stop();
  net_->OpenMessageWindow();
}

void kxNetBattleSelectStage::LosePeer() {
  Stop();
  kxNetSetDuelReturnType(0);
  net_->endCode = 6;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kDisconnectScene);
}

void kxNetBattleSelectStage::TaskStep() {
  if (net_ == nullptr || session_ == nullptr) return;
  if (!stopped_ && net_->IsDisconnectDialogOpen()) Stop();
  if (net_->endCode > 0) {
    counter_ = 0;
    stopped_ = true;
    return;
  }
  constexpr uint8_t kSelecting = kxNetSelectCharaRecord::kSelecting, kDecided = kxNetSelectCharaRecord::kDecided;
  switch (step_) {
    case 0:
      if (screen_ != nullptr && !screen_->IsReady()) break;
      Send(kSelecting, 0, 0);
      step_ = 1;
      break;
    case 1:
      if (peer_.phase != kSelecting && peer_.phase != kDecided) {
        if (kxNetWaitTimeout(&counter_)) {
          net_->endCode = 1;
          LosePeer();
          return;
        }
        Send(kSelecting, 0, 0);
        break;
      }
      step_ = 2;
      if (screen_ != nullptr) screen_->StartExchange();
      counter_ = 0;
      net_->OpenMessageWindow();
      break;
    case 2: {
      if (!session_->IsHost()) {
        step_ = 3;
        break;
      }
      if (screen_ != nullptr && !screen_->IsDecided()) break;
      uint8_t choice[3] = {0, 0, 0};
      if (screen_ != nullptr) screen_->GetChoice(choice);
      Send(kDecided, choice[1], choice[2]);
      step_ = 4;
      break;
    }
    case 3:
      if (peer_.phase != kDecided) {
        if (kxNetWaitTimeout(&counter_)) {
          net_->endCode = 1;
          LosePeer();
          return;
        }
        Send(kSelecting, 0, 0);
        break;
      }
      if (peer_.choice >= kxUiBattleSelectStage::kRowCount) {
        LosePeer();
        return;
      }
      if (screen_ != nullptr) {
        const uint8_t record[3] = {peer_.phase, peer_.choice, peer_.gimmick};
        // A stage the screen does not have cannot be fought on here.
        if (!screen_->ApplyPeer(record)) {
          LosePeer();
          return;
        }
      }
      step_ = 4;
      break;
    default: break;
  }
}

kxBattleSelectExchange* kxMakeNetStageExchange(kxUiBattleSelectStage* screen) {
  auto* exchange = new kxNetBattleSelectStage();
  exchange->Start(screen);
  return exchange;
}
