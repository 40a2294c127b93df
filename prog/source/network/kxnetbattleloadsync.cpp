#include "network/kxnetbattleloadsync.h"

#include "gameservice/gameservice.h"

#include <cstring>

#include "kxfadehold.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/kxnetworkwrapper.h"
#include "network/scene/kxscenenetwork.h"
#include "ui/kxuifade.h"
#include "zokxsystem.h"

namespace {
kxNetBattleLoadSync::BattleSeeder g_loadSyncSeeder = nullptr;

constexpr int32_t kLoadSyncMessageSize = 16;

void LoadSyncSceneChange(int32_t id) {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(id);
}

uint32_t ReadLoadSyncWord(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
}  // namespace

void kxNetBattleLoadSync::SetBattleSeeder(BattleSeeder seeder) { g_loadSyncSeeder = seeder; }

kxNetBattleLoadSync::kxNetBattleLoadSync() { framesLeft_ = FrameRateTimes30(); }

kxNetBattleLoadSync::~kxNetBattleLoadSync() {
  if (registered_ == 0) return;
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && net->GetReceiveCtrl() != nullptr) net->GetReceiveCtrl()->RemoveHandler(kNetMessageBattleStart);
}

int32_t kxNetBattleLoadSync::FrameRateTimes30() const {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return rate * 30;
}

int32_t kxNetBattleLoadSync::MatchKind() const { return session_ != nullptr ? kxNetGetMatchKind(session_) : -1; }

bool kxNetBattleLoadSync::Begin() {
  kxNetManager* net = kxNetManager::GetInstance();
  session_ = net != nullptr ? net->session : nullptr;
  const kxNetworkWrapper::DuelModeQuery mode = kxNetworkWrapper::GetDuelModeQuery();
  const int32_t duelMode = mode != nullptr ? mode() : 0;
  if (session_ == nullptr || duelMode == 3 || duelMode == 10) {
    pending_ = kReady;
    return false;
  }
  startSide_ = -1;
  if (MatchKind() <= 3) startSide_ = session_->IsHost() ? 0 : 1;
  // A ranked battle's result names the match the broker makes for it now.
  if (MatchKind() == 1) platform::gameservice::StartLobbyMatch(session_->GetMemberTable().lobbyId);
  if (kxNetTCPReceiveCtrl* receive = net->GetReceiveCtrl()) {
    receive->RegisterHandler(kNetMessageBattleStart, this, &kxNetBattleLoadSync::OnBattleStartMessage,
                             kLoadSyncMessageSize);
    registered_ = 1;
  }
  kxSceneNetwork::CreateBattleSync();
  if (session_->IsHost()) {
    seed_ = static_cast<uint32_t>(kxNetGetLocalTime());
    if (kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync()) sync->SetSeed(seed_);
  }
  pending_ = kWaitPeer;
  return true;
}

void kxNetBattleLoadSync::Step() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && net->endCode > 0 && state_ != kReady) {
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePopTo(kBattleMenuScene);
    pending_ = kReady;
  }
  if (pending_ >= 0) {
    previous_ = state_;
    state_ = pending_;
    pending_ = -1;
    Enter(state_);
  }
  Update(state_);
}

void kxNetBattleLoadSync::Enter(int32_t state) {
  kxNetManager* net = kxNetManager::GetInstance();
  switch (state) {
    case kWaitPeer:
      peerReady_ = 0;
      SendStartMessage();
      break;
    case kStart:
      if (started_ == 0 && net != nullptr) {
        started_ = 1;
        if (startSide_ != -1) {
          if (kxNetPlayerRecord* own = net->FindOwnRecord()) own->resultReported = 0;
          net->SendPlayerRecord();
        }
        net->RestorePadDevices();
        net->ApplyOnlinePadDevices();
        kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
        if (sync != nullptr && !sync->IsRunning()) sync->Start();
        if (g_loadSyncSeeder != nullptr) g_loadSyncSeeder(seed_);
      }
      framesLeft_ = FrameRateTimes30();
      if (kxUiFade* fade = kxFramework::Get().fade) {
        if (!fade->IsFading()) fade->FadeOut(kFadeOutTime);
      }
      break;
    case kWaitStart: framesLeft_ = FrameRateTimes30(); break;
    case kReady:
      // Starting the input synchronisation switched on the fade hold, with
      // which a fade stands still while the synchronisation waits for the
      // peer's input. The loading scene's own fades (its fade-in, and the
      // fade-out begun above that its leaving waits for) must not wait on
      // the peer: a peer still loading sends no input, and the loading
      // scene leaves only once its fade is done, so this side would wait
      // in it for good (also after the synchronisation gave up on the
      // peer, whose end code only the battle acts on). The battle scene
      // switches the hold on again when it begins.
      if (started_ != 0) kxSetFadeHoldWhileBlocked(false);
      break;
    default: break;
  }
}

void kxNetBattleLoadSync::EndWithCode(int32_t code) {
  kxNetSetDuelReturnType(0);
  if (kxNetManager* net = kxNetManager::GetInstance()) net->endCode = code;
  LoadSyncSceneChange(kDisconnectScene);
}

void kxNetBattleLoadSync::Update(int32_t state) {
  kxNetManager* net = kxNetManager::GetInstance();
  const int32_t kind = MatchKind();
  // Every state counts its frames down while the peer's message 21 has not
  // come: those frames wait on the other machine.
  if (peerReady_ == 0 && session_ != nullptr) zokxSystem::MarkFrameWaiting();
  switch (state) {
    case kWaitPeer:
      if (peerReady_ != 0) {
        pending_ = kStart;
        return;
      }
      if (net != nullptr && net->IsAlone()) {
        EndWithCode(6);
        net->flowFlag1 = 0;
        net->flowFlag2 = 0;
        net->flowFlag3 = 0;
        net->flowFlag4 = 0;
        net->waitMode = 0;
        net->ClearPlayerRecords();
      }
      if (--framesLeft_ < 1) {
        framesLeft_ = 0;
        EndWithCode(1);
      }
      SendStartMessage();
      break;
    case kStart:
      if (--framesLeft_ <= 0) {
        framesLeft_ = 0;
        if (kind != 4 && kind != 5 && net != nullptr) net->endCode = 1;
        if (startSide_ != -1) pending_ = kWaitStart;
      }
      if ((kind <= 3 && session_ != nullptr && session_->IsDropped()) || startSide_ == -1 || peerReady_ != 0)
        pending_ = kWaitStart;
      break;
    case kWaitStart: {
      // Without a versus side there is nothing to count down, but the state
      // still ends on the same tests (else the load would never finish).
      if (startSide_ != -1 && --framesLeft_ <= 0) {
        framesLeft_ = 0;
        if (session_ != nullptr && kind <= 3 && net != nullptr) net->endCode = 1;
      }
      if (session_ == nullptr || peerReady_ != 0 || (kind <= 3 && session_->IsDropped())) {
        pending_ = kReady;
        if (registered_ != 0 && net != nullptr && net->GetReceiveCtrl() != nullptr)
          net->GetReceiveCtrl()->RemoveHandler(kNetMessageBattleStart);
        registered_ = 0;
      }
      break;
    }
    default: break;
  }
}

void kxNetBattleLoadSync::SendStartMessage() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return;
  // Both sides play with the larger of the two latencies they tell each
  // other, so what a side tells must not change within one load: the
  // average moves with every probe reading, and a side that told the peer
  // one value and kept raising its own with later readings would play with
  // another input delay than the peer (the peer stalls or the battles go
  // apart). The first message fixes it; the synchronisation takes it too.
  // The awaiting screen cleared the readings: without one since, one is
  // taken now, so that what is told is measured.
  if (toldLatency_ < 0) {
    if (net->averageLatency == 0) kxNetGetConnectionQuality(nullptr);
    if (net->averageLatency > net->battleLatency) net->battleLatency = net->averageLatency;
    toldLatency_ = net->battleLatency;
    if (kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync()) sync->SetLatency(net->battleLatency);
  }
  uint8_t message[kLoadSyncMessageSize] = {};
  const kxNetGameMessageHeader header{kLoadSyncMessageSize, kNetMessageBattleStart, 0};
  std::memcpy(message, &header, sizeof header);
  const uint32_t latency = static_cast<uint32_t>(toldLatency_);
  const uint32_t seed = session_ != nullptr && session_->IsHost() ? seed_ : 0u;
  for (int i = 0; i < 4; ++i) {
    message[8 + i] = static_cast<uint8_t>(latency >> (8 * i));
    message[12 + i] = static_cast<uint8_t>(seed >> (8 * i));
  }
  if (net->messageSocket != nullptr) net->messageSocket->Send(message, kLoadSyncMessageSize, -1);
  ++sent_;
}

int32_t kxNetBattleLoadSync::ClampPeerLatency(uint32_t milliseconds) {
  // From about 290 ms on the input delay is the largest anyway.
  return milliseconds > 60000u ? 60000 : static_cast<int32_t>(milliseconds);
}

void kxNetBattleLoadSync::OnBattleStartMessage(const kxNetPacketHeader* /*header*/, const void* message,
                                               uint32_t size) {
  if (message == nullptr || size != kLoadSyncMessageSize) return;
  const bool first = peerReady_ == 0;
  peerReady_ = 1;
  if (session_ != nullptr && session_->HasError()) return;
  // The peer's first message is answered with one of ours: a side stops
  // sending once it has the peer's message, and what it sent before the
  // peer's loading listened for it is lost, so a peer that came later would
  // else wait for it until its time runs out.
  if (first) SendStartMessage();
  const uint8_t* bytes = static_cast<const uint8_t*>(message);
  const uint32_t latency = ReadLoadSyncWord(bytes + 8);
  const uint32_t seed = ReadLoadSyncWord(bytes + 12);
  kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  const bool guest = session_ != nullptr ? !session_->IsHost() : startSide_ == 1;
  if (guest) {
    seed_ = seed;
    if (sync != nullptr) sync->SetSeed(seed_);
  }
  if (kxNetManager* net = kxNetManager::GetInstance()) {
    const int32_t peer = ClampPeerLatency(latency);
    if (peer > net->battleLatency) net->battleLatency = peer;
    if (sync != nullptr) sync->SetLatency(net->battleLatency);
  }
}
