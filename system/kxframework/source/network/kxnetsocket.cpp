#include "network/kxnetsocket.h"

#include <algorithm>

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

uint64_t kxNetLocalUserId() {
  if (const gs::PeerTransport* transport = gs::GetPeerTransport()) return transport->LocalUserId();
  return gs::GetUserId();
}

kxNetTCPSocket::~kxNetTCPSocket() { CloseAll(); }

int32_t kxNetTCPSocket::Setup(const kxNetPeerAddress& peer, int32_t mode) {
  peer_ = peer.userId;
  channel_ = peer.channel;
  mode_ = mode;
  return 0;
}

void kxNetTCPSocket::AddPeer(uint64_t userId) {
  if (mode_ != kModeList) return;
  peers_.push_back(userId);
  gs::AcceptPeerSession(userId);
}

void kxNetTCPSocket::RemovePeer(uint64_t userId) {
  if (mode_ != kModeList) return;
  auto it = std::find(peers_.begin(), peers_.end(), userId);
  if (it == peers_.end()) return;
  peers_.erase(it);
  gs::ClosePeerSession(userId);
}

bool kxNetTCPSocket::CloseAll() {
  if (mode_ != kModeList) return true;
  for (uint64_t user : peers_) gs::ClosePeerSession(user);
  peers_.clear();
  return true;
}

bool kxNetTCPSocket::IsConnected() const {
  if (mode_ == kModeList) return !peers_.empty();
  return gs::IsPeerSessionActive(peer_);
}

int32_t kxNetTCPSocket::GetPeerCount() const {
  if (mode_ == kModeList) return static_cast<int32_t>(peers_.size());
  return IsConnected() ? 1 : 0;
}

int32_t kxNetTCPSocket::Send(const void* data, int32_t length, int32_t index) {
  if (length < 0) return -1;
  const uint32_t size = static_cast<uint32_t>(length);
  if (mode_ != kModeList) {
    if (!IsConnected()) return 0;
    return gs::SendPeerPacket(peer_, data, size, kNetSendReliable, channel_) ? length : -1;
  }
  if (index == -1) {
    for (uint64_t user : peers_) gs::SendPeerPacket(user, data, size, kNetSendReliable, channel_);
    return 1;
  }
  if (index < 0 || static_cast<size_t>(index) >= peers_.size()) return -1;
  return gs::SendPeerPacket(peers_[index], data, size, kNetSendReliable, channel_) ? length : -1;
}

bool kxNetTCPSocket::IsPeer(uint64_t userId) const {
  if (mode_ != kModeList) return userId == peer_;
  return std::find(peers_.begin(), peers_.end(), userId) != peers_.end();
}

int32_t kxNetTCPSocket::Receive(kxNetPacketHeader* header, void* data, uint32_t* bytesRead) {
  uint32_t size = 0;
  if (!gs::IsPeerPacketAvailable(&size, channel_)) return 0;
  const uint32_t capacity = header != nullptr ? header->size : 0;
  if (bytesRead != nullptr) *bytesRead = 0;
  if (size >= capacity || data == nullptr) {
    // Too large for the caller: taken off so that the channel moves on.
    gs::ReadPeerPacket(nullptr, 0, nullptr, nullptr, channel_);
    return static_cast<int32_t>(size);
  }
  uint32_t got = 0;
  uint64_t sender = 0;
  if (!gs::ReadPeerPacket(data, capacity, &got, &sender, channel_)) return static_cast<int32_t>(size);
  if (!IsPeer(sender) || !gs::IsValidId(sender)) return static_cast<int32_t>(size);
  if (bytesRead != nullptr) *bytesRead = got;
  header->sender = sender;
  header->size = static_cast<uint16_t>(got);
  return static_cast<int32_t>(size);
}

void kxNetUDPSocket::Open(int32_t setting, int32_t /*unused*/) {
  setting_ = setting;
  DiscardPending();
}

bool kxNetUDPSocket::Close() {
  DiscardPending();
  return gs::ClosePeerChannel(peer_, kNetChannelBattleInput);
}

int32_t kxNetUDPSocket::SendTo(const kxNetPeerAddress& address, const void* data, int32_t length) {
  peer_ = address.userId;
  if (length < 0) return -1;
  return gs::SendPeerPacket(address.userId, data, static_cast<uint32_t>(length), kNetSendUnreliable, address.channel)
             ? length
             : -1;
}

int32_t kxNetUDPSocket::Receive(kxNetPacketHeader* header, void* data, uint32_t* bytesRead) {
  if (header == nullptr) return 0;
  const int32_t channel = header->channel;
  uint32_t size = 0;
  if (!gs::IsPeerPacketAvailable(&size, channel)) return 0;
  if (bytesRead != nullptr) *bytesRead = 0;
  if (size >= header->size || data == nullptr) {
    gs::ReadPeerPacket(nullptr, 0, nullptr, nullptr, channel);
    return static_cast<int32_t>(size);
  }
  if (!gs::IsValidId(peer_)) return static_cast<int32_t>(size);
  uint32_t got = 0;
  uint64_t sender = 0;
  if (!gs::ReadPeerPacket(data, header->size, &got, &sender, channel)) return static_cast<int32_t>(size);
  if (sender != peer_) return static_cast<int32_t>(size);
  if (bytesRead != nullptr) *bytesRead = got;
  header->sender = sender;
  header->size = static_cast<uint16_t>(got);
  return static_cast<int32_t>(size);
}

void kxNetUDPSocket::DiscardPending() {
  // One pass over what waits now; a flood arriving meanwhile waits for the
  // next call instead of holding this one.
  for (int i = 0; i < 4096 && gs::IsPeerPacketAvailable(nullptr, kNetChannelBattleInput); ++i)
    gs::ReadPeerPacket(nullptr, 0, nullptr, nullptr, kNetChannelBattleInput);
}
