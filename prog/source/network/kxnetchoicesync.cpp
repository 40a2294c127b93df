#include "network/kxnetchoicesync.h"

#include <cstring>

#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"

namespace {
kxNetTCPSocket* ChoiceSyncSocket() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr ? net->messageSocket : nullptr;
}
}  // namespace

void kxNetChoiceSync::SetUndecided() {
  localDecided = 0;
  localValue = 0;
  localState = kUndecided;
}

void kxNetChoiceSync::SetDecided(uint8_t value) {
  localDecided = 1;
  localValue = value;
  localState = kDecided;
}

void kxNetChoiceSync::SendFinal(uint8_t value) {
  finalReceived = 1;
  finalValue = value;
  SendIfChanged();
  Send(2, value);
}

void kxNetChoiceSync::Register(kxNetTCPReceiveCtrl* receive) {
  if (receive != nullptr) receive->RegisterHandler(kNetMessageChoice, this, &kxNetChoiceSync::OnMessage, 8);
}

void kxNetChoiceSync::Unregister(kxNetTCPReceiveCtrl* receive) {
  if (receive != nullptr) receive->RemoveHandler(kNetMessageChoice);
}

void kxNetChoiceSync::Update() {
  updated = 1;
  const kxNetTCPSocket* socket = ChoiceSyncSocket();
  const bool present = session_ != nullptr && socket != nullptr && socket->IsConnected() &&
                       session_->GetMemberTable().memberCount == session_->GetMemberTable().memberLimit;
  peerPresent = present ? 1 : 0;
  if (!present) {
    peerDecided = 0;
    finalReceived = 0;
  }
  if (resendDelay > 0) {
    --resendDelay;
    return;
  }
  SendIfChanged();
}

void kxNetChoiceSync::SendIfChanged() {
  if (forceSend == 0 && localState == lastSentState) return;
  lastSentState = localState;
  if (localState == kDecided) Send(0, localValue);
  if (localState == kUndecided) Send(1, 0);
  resendDelay = kResendDelay;
}

void kxNetChoiceSync::Send(uint8_t kind, uint8_t value) {
  kxNetTCPSocket* socket = ChoiceSyncSocket();
  if (socket == nullptr) return;
  const kxNetGameMessageHeader header{8, kNetMessageChoice, static_cast<uint16_t>(kind | value << 8)};
  uint8_t message[8];
  std::memcpy(message, &header, sizeof message);
  socket->Send(message, sizeof message, 0);
}

void kxNetChoiceSync::OnMessage(const kxNetPacketHeader* /*header*/, const void* message, uint32_t size) {
  if (message == nullptr || size != 8) return;
  kxNetGameMessageHeader header;
  std::memcpy(&header, message, sizeof header);
  if ((header.arg & 0x8000u) != 0) return;
  const int8_t kind = static_cast<int8_t>(header.arg & 0xFF);
  const uint8_t value = static_cast<uint8_t>(header.arg >> 8);
  if (kind == 0) {
    peerDecided = 1;
    peerValue = value;
  } else if (kind == 1) {
    peerDecided = 0;
    peerValue = 0;
  } else if (kind == 2) {
    finalReceived = 1;
    finalValue = value;
  }
}
