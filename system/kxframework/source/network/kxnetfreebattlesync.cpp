#include "network/kxnetfreebattlesync.h"

#include <algorithm>
#include <cstring>

#include "gameservice/gameservice.h"
#include "kxfadehold.h"
#include "network/kxnetsessionwin32.h"
#include "os/os.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

constexpr int32_t kSyncPacketBytes = 28800;
constexpr uint32_t kSyncReceiveBytes = 4096;
// Reads per update: a flood waits for the next frames instead of holding one.
constexpr int32_t kSyncMaxReadsPerUpdate = 256;
// A frame still missing is asked for again after a round trip (the
// measured latency), never sooner than this nor later than a second.
constexpr uint64_t kSyncResendFloorUs = 50000;
constexpr uint64_t kSyncResendIntervalUs = 999999;

kxNetFreeBattleSync::KeyMapper g_syncKeyMapper = nullptr;
uint8_t g_syncReceiveBuffer[kSyncReceiveBytes];

void SyncPutWord(std::vector<uint8_t>& buffer, int32_t& fill, uint32_t v) {
  if (fill + 4 > static_cast<int32_t>(buffer.size())) return;
  uint8_t* out = buffer.data() + fill;
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
  fill += 4;
}

}  // namespace

kxNetFreeBattleSync::kxNetFreeBattleSync(int32_t localSlot, int32_t watcherIndex, const int32_t* memberNumbers,
                                         int32_t latency)
    : localSlot_(localSlot), latency_(latency) {
  watcherIndex_ = localSlot == -1 ? watcherIndex : -1;
  if (memberNumbers != nullptr) std::memcpy(memberNumbers_, memberNumbers, sizeof memberNumbers_);
  resendList_.reserve(kResendPool);
  watcherRequests_.reserve(kWatcherRequests);
  packet_.assign(kSyncPacketBytes, 0);
}

kxNetFreeBattleSync::~kxNetFreeBattleSync() {
  if (socketOpen_) socket_.Close();
}

void kxNetFreeBattleSync::SetKeyMapper(KeyMapper mapper) { g_syncKeyMapper = mapper; }
kxNetFreeBattleSync::KeyMapper kxNetFreeBattleSync::GetKeyMapper() { return g_syncKeyMapper; }

void kxNetFreeBattleSync::OpenSocket() {
  socket_.Open(1024, 0);
  socketOpen_ = true;
  lastResendRequestTime_ = 0;
}

uint32_t kxNetFreeBattleSync::FrameRate() const {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

int32_t kxNetFreeBattleSync::ComputeDelay(int32_t latency, uint32_t frameRate) {
  if (frameRate == 0) frameRate = 60;
  const int32_t t = static_cast<int32_t>(1000.0f / static_cast<float>(frameRate));
  const int64_t l = latency;
  const int64_t delay = t > 0 ? 1 + (l / 4 + l + t - 1) / t : 2;
  const int32_t maximum = frameRate == 60 ? 18 : 9;
  return static_cast<int32_t>(std::clamp<int64_t>(delay, 2, maximum));
}

uint64_t kxNetFreeBattleSync::ResendIntervalUs() const {
  const uint64_t roundTrip = latency_ > 0 ? static_cast<uint64_t>(latency_) * 1000u : 0u;
  return std::clamp<uint64_t>(roundTrip, kSyncResendFloorUs, kSyncResendIntervalUs);
}

void kxNetFreeBattleSync::SetFadeHold(bool on) { kxSetFadeHoldWhileBlocked(on); }

int32_t kxNetFreeBattleSync::GetLocalMemberNumber() const {
  if (localSlot_ >= 0 && localSlot_ < kMembers) return memberNumbers_[localSlot_];
  const int32_t at = players_ + watcherIndex_;
  return at >= 0 && at < kMembers ? memberNumbers_[at] : 0;
}

void kxNetFreeBattleSync::Start() {
  if (ring_ != nullptr) ring_->players = static_cast<uint32_t>(ringPlayers_);
  delay_ = ComputeDelay(latency_, FrameRate());
  stallCount_ = 0;
  running_ = 0;
  stalled_ = 0;
  ended_ = 0;
  suspended_ = 0;
  lastPeer_ = -1;
  watcherRequests_.clear();
  SetFadeHold(false);
  if (ring_ != nullptr) {
    ring_->Reset();
    ring_->Prefill(delay_);
    localFrame_ = ring_->lastComplete;
  } else {
    localFrame_ = delay_ - 1;
  }
  zokxRandomSeed(seed_);
  resendHead_ = 0;
  resendCount_ = 0;
  peerAcked_ = -1;
  endState_ = kEndRunning;
  running_ = 1;
  SetFadeHold(true);
}

void kxNetFreeBattleSync::Update() {
  if (running_ == 0 || endState_ != kEndRunning || ring_ == nullptr) return;
  const int32_t before = ring_->position;
  fill_ = 0;
  resendList_.clear();

  Receive();

  if (ring_->TryAdvance(0)) {
    ++localFrame_;
  } else {
    const uint64_t now = os::NowMilliseconds() * 1000u;
    if (now - lastResendRequestTime_ > ResendIntervalUs()) {
      lastResendRequestTime_ = now;
      const int32_t first = ring_->lastComplete + 1;
      if (const kxNetInputEntry* entry = ring_->Lookup(first))
        resendList_.push_back(static_cast<uint32_t>(entry->frame));
    }
  }

  SendFrame();
  if (members_ != nullptr && members_->memberCount > players_) ServeWatcher();
  CountStall(before);
}

void kxNetFreeBattleSync::CountStall(int32_t before) {
  if (ring_->position == before && suspended_ == 0) {
    ++stallCount_;
    stalled_ = 1;
    // The frame waits for the opponent's input.
    zokxSystem::MarkFrameWaiting();
  } else {
    stallCount_ = 0;
    stalled_ = 0;
  }
  if (stallCount_ >= static_cast<int32_t>(FrameRate() * 30)) endState_ = kEndTimeOut;
  if (IsPeerLost()) endState_ = kEndPeerLost;
}

void kxNetFreeBattleSync::Receive() {
  // Until the first send names the peer, datagrams stay waiting.
  if (!gs::IsValidId(socket_.GetPeer())) return;
  bool any = false;
  for (int32_t reads = 0; reads < kSyncMaxReadsPerUpdate; ++reads) {
    kxNetPacketHeader header;
    header.size = static_cast<uint16_t>(kSyncReceiveBytes);
    header.channel = kNetChannelBattleInput;
    uint32_t got = 0;
    if (socket_.Receive(&header, g_syncReceiveBuffer, &got) <= 0) break;
    if (got == 0) continue;
    any = true;
    size_t at = 0;
    kxNetDatagramItem item;
    while (at < got) {
      const size_t used = ReadDatagramItem(g_syncReceiveBuffer + at, got - at, &item);
      if (used == 0) break;
      HandleItem(item);
      at += used;
    }
  }
  if (any && checker_ != nullptr && suspended_ == 0) CompareCheckWords();
}

void kxNetFreeBattleSync::HandleItem(const kxNetDatagramItem& item) {
  switch (item.kind) {
    case kxNetDatagramItem::kInput: {
      const kxNetInputRecord& record = item.record;
      if (record.slot == localSlot_ || record.slot >= static_cast<uint32_t>(players_)) {
        ++refusedItems_;
        return;
      }
      // Only a frame inside the ring's window is looked at further: walking
      // back from a far frame would slide the ring past every frame still
      // to be played (a forged datagram froze both games so).
      if (!DecodeInput(record)) return;
      // A later frame of the slot arrived: ask at once for the missing ones.
      const int32_t f = record.frame;
      if (static_cast<uint32_t>(ring_->lastComplete) < static_cast<uint32_t>(f)) {
        for (int32_t g = f - 1; g >= 0; --g) {
          const kxNetInputEntry* entry = ring_->Lookup(g);
          if (entry == nullptr || entry->slots[record.slot].valid != 0) break;
          resendList_.push_back(static_cast<uint32_t>(g));
        }
      }
      break;
    }
    case kxNetDatagramItem::kResend: QueueResendRequest(static_cast<uint32_t>(item.frame)); break;
    case kxNetDatagramItem::kAck:
      // Acknowledgements only grow; a late or reordered one says nothing new.
      if (item.frame <= localFrame_) peerAcked_ = std::max(peerAcked_, item.frame);
      break;
    case kxNetDatagramItem::kWatcherRequest: QueueWatcherRequest(item.member, item.frame); break;
    default:
      // Relay frames go from watcher to watcher.
      break;
  }
}

bool kxNetFreeBattleSync::DecodeInput(const kxNetInputRecord& record) {
  // A frame outside the window is dropped and counted.
  if (record.frame < 1 || record.frame > 65535 || record.frame - ring_->position >= 899) {
    ++refusedItems_;
    return false;
  }
  // A frame whose slot already holds its input keeps it: played input is
  // never rewritten by a late or forged copy.
  if (record.frame < ring_->baseFrame) return false;
  const kxNetInputEntry* entry = ring_->Lookup(record.frame);
  if (entry == nullptr) return false;
  if (entry->slots[record.slot].valid != 0) {
    // A copy of what the slot holds (sent again until acknowledged, or
    // duplicated on the way) is no fault; another input for it is.
    const kxNetInputSlot& held = entry->slots[record.slot];
    if (entry->frame != record.frame || held.buttons != record.buttons || held.check != record.check) ++refusedItems_;
    return true;
  }
  ring_->Store(record);
  return true;
}

void kxNetFreeBattleSync::CompareCheckWords() {
  const kxNetInputEntry* entry = ring_->Lookup(ring_->position);
  if (entry == nullptr || entry->frame <= delay_) return;
  if (!kxNetInputRing::AllSlotsValid(entry, static_cast<uint32_t>(players_))) return;
  for (int32_t i = 0; i + 1 < players_; ++i) {
    if (entry->slots[i].check != entry->slots[i + 1].check) {
      checker_->OnMismatch(*entry);
      return;
    }
    checker_->SetMismatch(0);
  }
}

bool kxNetFreeBattleSync::FillFromRing(kxNetInputRecord* record, int32_t frame) {
  if (frame < delay_) return false;
  const kxNetInputEntry* entry = ring_->Lookup(frame);
  if (entry == nullptr || entry->frame != frame || localSlot_ < 0) return false;
  const kxNetInputSlot& slot = entry->slots[localSlot_];
  if (slot.valid == 0) return false;
  *record = kxNetInputRecord{};
  record->slot = static_cast<uint8_t>(localSlot_);
  record->flag = static_cast<uint8_t>(slot.flag & 0xFF);
  record->frame = frame;
  record->buttons = slot.buttons;
  for (int i = 0; i < 8; ++i) record->axes[i] = static_cast<int16_t>(slot.axes[i]);
  ApplyInputDeadZone(record->axes);
  record->check = slot.check;
  return true;
}

void kxNetFreeBattleSync::BuildLocalInput() {
  bool captured = false;
  const kxNetInputEntry* local = ring_->Lookup(localFrame_);
  if (local != nullptr && localSlot_ >= 0 && (local->frame != localFrame_ || local->slots[localSlot_].valid == 0)) {
    const zokxSystem* system = zokxSystem::Get();
    const zokxInputState* device = system != nullptr ? system->GetPlayerInputFor(localSlot_, 2) : nullptr;
    const zokxInputState* keyboard = system != nullptr ? system->GetKeyboardInput(0, 0) : nullptr;
    uint32_t extra = 0;
    if (g_syncKeyMapper != nullptr && keyboard != nullptr && keyboard->held != 0)
      extra = g_syncKeyMapper(localSlot_, keyboard->held);
    kxNetInputRecord record;
    MakeLocalInputRecord(&record, localFrame_, localSlot_, 1, device, extra);
    record.check = static_cast<uint32_t>(GetLocalMemberNumber());
    if (observer_ != nullptr) observer_->OnLocalInput(record);
    if (record.frame - ring_->position + 1 < kxNetInputRing::kFrames) ring_->Store(record);
    captured = true;
  }
  // The frames to send, in frame order so that the peer fills a gap before
  // it sees the later frame: a requested one, the own inputs the peer has not
  // acknowledged, the one just captured.
  int32_t frames[kRedundantFrames + 2];
  int32_t count = 0;
  uint32_t requested = 0;
  if (TakeResendRequest(&requested)) frames[count++] = static_cast<int32_t>(requested);
  const int32_t firstUnacked = std::max({peerAcked_ + 1, delay_, localFrame_ - kRedundantFrames + 1});
  for (int32_t f = firstUnacked; f < localFrame_; ++f) frames[count++] = f;
  if (captured || firstUnacked <= localFrame_) frames[count++] = localFrame_;
  std::sort(frames, frames + count);
  count = static_cast<int32_t>(std::unique(frames, frames + count) - frames);
  for (int32_t i = 0; i < count; ++i) {
    kxNetInputRecord record;
    if (!FillFromRing(&record, frames[i])) continue;
    if (record.frame == 0 || record.check == 0) continue;
    if (fill_ + 20 > static_cast<int32_t>(packet_.size())) break;
    uint8_t* end = EncodeInputFrame(packet_.data() + fill_, record);
    fill_ = static_cast<int32_t>(end - packet_.data());
  }
}

int32_t kxNetFreeBattleSync::PeerHeldFrame() const {
  if (localSlot_ < 0 || localSlot_ > 1) return -1;
  const int32_t peer = 1 - localSlot_;
  int32_t held = ring_->lastComplete;
  for (int32_t f = held + 1; f - ring_->position < kxNetInputRing::kFrames; ++f) {
    const kxNetInputEntry* entry = ring_->Lookup(f);
    if (entry == nullptr || entry->frame != f || entry->slots[peer].valid == 0) break;
    held = f;
  }
  return held;
}

void kxNetFreeBattleSync::SendFrame() {
  std::sort(resendList_.begin(), resendList_.end());
  resendList_.erase(std::unique(resendList_.begin(), resendList_.end()), resendList_.end());
  for (uint32_t frame : resendList_) {
    if (fill_ + 8 + 20 * 2 > static_cast<int32_t>(packet_.size())) break;
    SyncPutWord(packet_, fill_, (frame & 0xFFFFu) | 0x80000000u);
    SyncPutWord(packet_, fill_, 0);
  }
  resendList_.clear();
  // Every datagram acknowledges the peer's inputs held so far.
  const int32_t held = PeerHeldFrame();
  if (held >= 0) {
    SyncPutWord(packet_, fill_, (static_cast<uint32_t>(held) & 0xFFFFu) | 0x84000000u);
    SyncPutWord(packet_, fill_, 0);
  }
  BuildLocalInput();
  const int32_t self = GetLocalMemberNumber();
  for (int32_t p = 0; p < players_; ++p) {
    if (memberNumbers_[p] == self) continue;
    const kxNetSessionMember* member = FindMember(memberNumbers_[p]);
    if (member == nullptr || fill_ == 0) continue;
    if (socket_.SendTo({member->userId, kNetChannelBattleInput}, packet_.data(), fill_) > 0) sentBytes_ += fill_;
    lastPeer_ = memberNumbers_[p];
  }
}

void kxNetFreeBattleSync::QueueResendRequest(uint32_t frame) {
  for (int32_t i = 0; i < resendCount_; ++i)
    if (resendQueue_[(resendHead_ + i) % kResendPool] == frame) return;
  if (resendCount_ >= kResendPool) return;
  resendQueue_[(resendHead_ + resendCount_) % kResendPool] = frame;
  ++resendCount_;
}

bool kxNetFreeBattleSync::TakeResendRequest(uint32_t* frame) {
  if (resendCount_ == 0) return false;
  *frame = resendQueue_[resendHead_];
  resendHead_ = (resendHead_ + 1) % kResendPool;
  --resendCount_;
  return true;
}

const kxNetSessionMember* kxNetFreeBattleSync::FindMember(int32_t number) const {
  if (members_ == nullptr || number == 0) return nullptr;
  const int32_t count = std::clamp(members_->memberCount, 0, kxNetSessionInfo::kMaxMembers);
  for (int32_t i = 0; i < count; ++i)
    if (members_->members[i].memberNumber == number) return &members_->members[i];
  return nullptr;
}

bool kxNetFreeBattleSync::IsPeerLost() const {
  const int32_t self = GetLocalMemberNumber();
  for (int32_t p = 0; p < players_; ++p) {
    if (memberNumbers_[p] == self) continue;
    const kxNetSessionMember* member = FindMember(memberNumbers_[p]);
    return member == nullptr || !gs::IsPeerSessionActive(member->userId) || gs::PeerCloseReason(member->userId) != 0;
  }
  return false;
}

void kxNetFreeBattleSync::Stop(int32_t reason) {
  if (running_ == 0) return;
  SetFadeHold(false);
  running_ = 0;
  if (localSlot_ == 0 && reason != 1 && messageSocket_ != nullptr) {
    uint8_t message[8] = {8, 0, 0, 0, static_cast<uint8_t>(endMessageType_), static_cast<uint8_t>(endMessageType_ >> 8),
                          0, 0};
    messageSocket_->Send(message, sizeof message, -1);
  }
  ended_ = 1;
}

void kxNetFreeBattleSync::Suspend() {
  suspended_ = 1;
  stallCount_ = 0;
  stalled_ = 0;
}

void kxNetFreeBattleSync::OnEndMessage(const kxNetPacketHeader* /*sender*/, const void* /*message*/, uint32_t size) {
  if (size != 8) {
    ++droppedEndMessages_;
    return;
  }
  ended_ = 1;
}

int32_t kxNetFreeBattleSync::GetWatcherRank() const {
  if (localSlot_ != -1) return 0;
  int32_t rank = 1;
  for (int32_t p = players_; p < players_ + watcherIndex_ && p < kMembers; ++p)
    if (FindMember(memberNumbers_[p]) != nullptr) ++rank;
  return rank;
}

int32_t kxNetFreeBattleSync::FirstPresentWatcher() const {
  for (int32_t p = players_; p < kMembers; ++p)
    if (FindMember(memberNumbers_[p]) != nullptr) return memberNumbers_[p];
  return 0;
}

void kxNetFreeBattleSync::SendPacketTo(int32_t number) {
  const kxNetSessionMember* member = FindMember(number);
  if (member == nullptr || fill_ == 0) return;
  if (socket_.SendTo({member->userId, kNetChannelBattleInput}, packet_.data(), fill_) > 0) sentBytes_ += fill_;
  lastPeer_ = number;
}

void kxNetFreeBattleSync::QueueWatcherRequest(int32_t number, int32_t frame) {
  if (static_cast<int32_t>(watcherRequests_.size()) >= kWatcherRequests) return;
  for (const WatcherRequest& r : watcherRequests_)
    if (r.number == number && r.frame == frame) return;
  watcherRequests_.push_back({number, frame});
}

void kxNetFreeBattleSync::ServeWatcher() {
  kxNetInputRecord scratch[2];
  int32_t count = 0;
  if (!watcherRequests_.empty()) {
    const int32_t frame = watcherRequests_.front().frame;
    watcherRequests_.erase(watcherRequests_.begin());
    if (FillFromRing(&scratch[count], frame)) ++count;
  }
  kxNetInputRecord record;
  if (FillFromRing(&record, localFrame_) && (count == 0 || scratch[0].frame != localFrame_)) scratch[count++] = record;
  fill_ = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (scratch[i].frame == 0 || scratch[i].check == 0) continue;
    uint8_t* end = EncodeInputFrame(packet_.data() + fill_, scratch[i]);
    fill_ = static_cast<int32_t>(end - packet_.data());
  }
  const int32_t watcher = FirstPresentWatcher();
  if (watcher != 0 && watcher != GetLocalMemberNumber()) SendPacketTo(watcher);
}

void kxNetFreeBattleSync::UpdateAsWatcher() {
  if (running_ == 0 || endState_ != kEndRunning || ring_ == nullptr || localSlot_ != -1) return;
  const int32_t before = ring_->position;
  fill_ = 0;
  ReceiveAsWatcher();
  RequestAsWatcher();
  if (GetWatcherRank() == 1) {
    for (int32_t i = 0; players_ + i < kMembers; ++i) {
      if (i == watcherIndex_) continue;
      const int32_t number = memberNumbers_[players_ + i];
      if (FindMember(number) == nullptr) continue;
      RelayFrames(number);
      ServeWatcherRequests(number);
    }
  }
  CountStall(before);
}

void kxNetFreeBattleSync::ReceiveAsWatcher() {
  if (!gs::IsValidId(socket_.GetPeer())) return;
  bool any = false;
  for (int32_t reads = 0; reads < kSyncMaxReadsPerUpdate; ++reads) {
    kxNetPacketHeader header;
    header.size = static_cast<uint16_t>(kSyncReceiveBytes);
    header.channel = kNetChannelBattleInput;
    uint32_t got = 0;
    if (socket_.Receive(&header, g_syncReceiveBuffer, &got) <= 0) break;
    if (got == 0) continue;
    any = true;
    size_t at = 0;
    kxNetDatagramItem item;
    while (at < got) {
      const size_t used = ReadDatagramItem(g_syncReceiveBuffer + at, got - at, &item);
      if (used == 0) break;
      HandleWatcherItem(item);
      at += used;
    }
  }
  if (!any || checker_ == nullptr || suspended_ != 0) return;
  const kxNetInputEntry* entry = ring_->Lookup(ring_->position);
  if (entry == nullptr || entry->frame <= delay_) return;
  if (!kxNetInputRing::AllSlotsValid(entry, static_cast<uint32_t>(players_))) return;
  for (int32_t i = 0; i + 1 < players_; ++i) {
    if (entry->slots[i].check != entry->slots[i + 1].check) {
      checker_->OnMismatch(*entry);
      return;
    }
  }
}

void kxNetFreeBattleSync::HandleWatcherItem(const kxNetDatagramItem& item) {
  switch (item.kind) {
    case kxNetDatagramItem::kInput:
      if (item.record.slot >= static_cast<uint32_t>(players_)) {
        ++refusedItems_;
        return;
      }
      DecodeInput(item.record);
      break;
    case kxNetDatagramItem::kRelay: StoreRelay(item); break;
    case kxNetDatagramItem::kWatcherRequest: QueueWatcherRequest(item.member, item.frame); break;
    default: break;  // resend requests are the players' business
  }
}

void kxNetFreeBattleSync::StoreRelay(const kxNetDatagramItem& item) {
  const int32_t frame = item.frame;
  if (frame < 1 || frame - ring_->position >= 899 || frame < ring_->baseFrame) return;
  for (int32_t slot = 0; slot < players_ && slot < 2; ++slot) {
    const kxNetInputEntry* entry = ring_->Lookup(frame);
    if (entry == nullptr) return;
    // As with input items, a slot that holds its input keeps it.
    if (entry->frame == frame && entry->slots[slot].valid != 0) continue;
    kxNetInputRecord record;
    record.slot = static_cast<uint8_t>(slot);
    record.flag = 0;
    record.frame = frame;
    record.buttons = item.relay[slot].buttons;
    std::memcpy(record.axes, item.relay[slot].axes, sizeof record.axes);
    record.check = 0;
    ring_->Store(record);
  }
}

void kxNetFreeBattleSync::RequestAsWatcher() {
  if (ring_->TryAdvance(0)) {
    ++localFrame_;
    return;
  }
  if (ended_ != 0) {
    endState_ = kEndTimeOut;
    return;
  }
  const kxNetInputEntry* last = ring_->Lookup(ring_->lastComplete);
  const int32_t frame = (last != nullptr ? last->frame : ring_->lastComplete) + 1;
  fill_ = 0;
  SyncPutWord(packet_, fill_, (static_cast<uint32_t>(frame) & 0xFFFFu) | 0x88000000u);
  SyncPutWord(packet_, fill_, 0);
  SyncPutWord(packet_, fill_, static_cast<uint32_t>(GetLocalMemberNumber()));
  if (GetWatcherRank() == 1) {
    const kxNetInputEntry* entry = ring_->Lookup(frame);
    for (int32_t p = 0; p < players_; ++p) {
      if (entry != nullptr && entry->frame == frame && entry->slots[p].valid != 0) continue;
      SendPacketTo(memberNumbers_[p]);
    }
  } else {
    SendPacketTo(FirstPresentWatcher());
  }
  fill_ = 0;
}

bool kxNetFreeBattleSync::AppendRelayFrame(int32_t frame) {
  const kxNetInputEntry* entry = ring_->Lookup(frame);
  if (entry == nullptr || entry->frame != frame) return false;
  if (!kxNetInputRing::AllSlotsValid(entry, static_cast<uint32_t>(players_))) return false;
  if (fill_ + 52 > static_cast<int32_t>(packet_.size())) return false;
  SyncPutWord(packet_, fill_, (static_cast<uint32_t>(frame) & 0xFFFFu) | 0x08000000u);
  SyncPutWord(packet_, fill_, 0);
  SyncPutWord(packet_, fill_, static_cast<uint32_t>(GetLocalMemberNumber()));
  for (int32_t slot = 0; slot < 2; ++slot) {
    const kxNetInputSlot& in = entry->slots[slot];
    SyncPutWord(packet_, fill_, in.buttons);
    for (int32_t i = 0; i < 8; i += 2)
      SyncPutWord(packet_, fill_, in.axes[i] | static_cast<uint32_t>(in.axes[i + 1]) << 16);
  }
  return true;
}

void kxNetFreeBattleSync::RelayFrames(int32_t number) {
  if (FindMember(number) == nullptr || ring_->position <= delay_) return;
  fill_ = 0;
  for (int32_t back = 0; back < 3; ++back)
    if (!AppendRelayFrame(ring_->position - back)) break;
  SendPacketTo(number);
  fill_ = 0;
}

void kxNetFreeBattleSync::ServeWatcherRequests(int32_t number) {
  const int32_t self = GetLocalMemberNumber();
  // One pass; the requests that stay keep their order (no allocation).
  size_t keep = 0;
  for (size_t i = 0; i < watcherRequests_.size(); ++i) {
    const WatcherRequest r = watcherRequests_[i];
    bool stays = true;
    if (r.number == number) {
      if (number == self || FindMember(number) == nullptr) {
        stays = false;
      } else {
        fill_ = 0;
        if (AppendRelayFrame(r.frame)) {
          SendPacketTo(number);
          stays = false;
        }
        fill_ = 0;
      }
    }
    if (stays) watcherRequests_[keep++] = r;
  }
  watcherRequests_.resize(keep);
}
