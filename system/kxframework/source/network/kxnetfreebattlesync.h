#pragma once
// The lockstep battle input of an online match: each side captures its local
// input a delay's worth of frames ahead of the play position, stores it in
// the input ring and sends it on channel 6; a frame is played only when every
// player slot of it is present. Every datagram to the peer acknowledges the
// peer's inputs held so far and carries again each own input the peer has
// not acknowledged (up to kRedundantFrames), so a lost datagram costs the
// time to the next one; a frame still missing after a round trip is asked
// for again. No progress for 30 seconds, or a peer whose connection is gone,
// gives an end state that the owner turns into the disconnection flow.
//
// Members beyond the two players are watchers: a player sends its input to
// the first present watcher as well, and that watcher (rank 1) relays the
// complete frames to the other watchers and asks the players for what it
// misses. A two-member lobby has none.

#include <cstdint>
#include <vector>

#include "network/kxnetinputring.h"
#include "network/kxnetsocket.h"

struct kxNetSessionInfo;
struct kxNetSessionMember;
struct kxNetPacketHeader;

class kxNetInputObserver {
 public:
  virtual ~kxNetInputObserver() = default;
  // Sees every freshly captured local record; may rewrite its check word.
  virtual void OnLocalInput(kxNetInputRecord& record) = 0;
};

class kxNetFrameChecker {
 public:
  virtual ~kxNetFrameChecker() = default;
  virtual void OnMismatch(const kxNetInputEntry& entry) = 0;
  virtual void SetMismatch(int32_t value) = 0;
};

class kxNetFreeBattleSync {
 public:
  static constexpr int32_t kMembers = 8;
  static constexpr int32_t kResendPool = 16;
  static constexpr int32_t kWatcherRequests = 8;
  // Own inputs a datagram carries again at most while the peer has not
  // acknowledged them (20 bytes each at most).
  static constexpr int32_t kRedundantFrames = 40;
  static constexpr uint32_t kDefaultSeed = 0x12345678u;
  static constexpr int32_t kEndRunning = 0;
  static constexpr int32_t kEndPeerLost = 1;
  static constexpr int32_t kEndTimeOut = 2;

  using KeyMapper = uint32_t (*)(int32_t slot, uint32_t keyboardBits);

  // Member numbers in member-table order (0 for absent members): positions
  // 0 and 1 are player slots 0 and 1, the others watchers. They are kept as
  // 32-bit values, so every number the lobby hands out is found.
  kxNetFreeBattleSync(int32_t localSlot, int32_t watcherIndex, const int32_t* memberNumbers, int32_t latency);
  ~kxNetFreeBattleSync();
  kxNetFreeBattleSync(const kxNetFreeBattleSync&) = delete;
  kxNetFreeBattleSync& operator=(const kxNetFreeBattleSync&) = delete;

  // Opens channel 6 (what waits there is discarded).
  void OpenSocket();
  void Start();
  void Update();
  // The per-frame step of a watcher (local slot -1).
  void UpdateAsWatcher();
  // Reason 1 leaves without telling the peer; otherwise the host sends the
  // end message.
  void Stop(int32_t reason);
  // Stall counting and the check-word comparison stop until the next Start.
  void Suspend();
  // The end message's handler: the 8-byte message sets ended; a message of
  // another size is dropped and counted.
  void OnEndMessage(const kxNetPacketHeader* sender, const void* message, uint32_t size);
  static void SetKeyMapper(KeyMapper mapper);
  static KeyMapper GetKeyMapper();

  // Input delay in frames for a latency and frame rate (2 to 18 at 60
  // frames a second, 2 to 9 otherwise).
  static int32_t ComputeDelay(int32_t latency, uint32_t frameRate);

  void SetRing(kxNetInputRing* ring) { ring_ = ring; }
  void SetMemberTable(const kxNetSessionInfo* table) { members_ = table; }
  void SetMessageSocket(kxNetTCPSocket* socket) { messageSocket_ = socket; }
  void SetEndMessageType(uint32_t type) { endMessageType_ = type; }
  void SetInputObserver(kxNetInputObserver* observer) { observer_ = observer; }
  void SetFrameChecker(kxNetFrameChecker* checker) { checker_ = checker; }
  void SetSeed(uint32_t seed) { seed_ = seed; }
  void SetLatency(int32_t latency) { latency_ = latency; }

  bool IsRunning() const { return running_ != 0; }
  bool IsStalled() const { return stalled_ != 0; }
  bool IsEnded() const { return ended_ != 0; }
  bool IsSuspended() const { return suspended_ != 0; }
  int32_t GetEndState() const { return endState_; }
  int32_t GetDelay() const { return delay_; }
  int32_t GetLocalSlot() const { return localSlot_; }
  int32_t GetLocalFrame() const { return localFrame_; }
  int32_t GetStallCount() const { return stallCount_; }
  uint32_t GetSeed() const { return seed_; }
  int32_t GetLatency() const { return latency_; }
  int32_t GetQueuedResendCount() const { return resendCount_; }
  int32_t GetLocalMemberNumber() const;
  // Received input items refused because they named a slot other than the
  // peer's or a slot of a frame that already holds its input.
  uint64_t GetRefusedItemCount() const { return refusedItems_; }
  uint64_t GetDroppedEndMessageCount() const { return droppedEndMessages_; }
  // A watcher's place among the present watchers (1 the first), 0 for a
  // player.
  int32_t GetWatcherRank() const;
  int32_t GetQueuedWatcherRequestCount() const { return static_cast<int32_t>(watcherRequests_.size()); }
  int32_t GetLastPeer() const { return lastPeer_; }
  // Payload bytes of every datagram sent since construction.
  uint64_t GetSentBytes() const { return sentBytes_; }
  // The last own frame the peer acknowledged (-1 before the first).
  int32_t GetPeerAckedFrame() const { return peerAcked_; }

 private:
  void Receive();
  void HandleItem(const kxNetDatagramItem& item);
  // False for a frame outside the ring's window (counted as refused) or one
  // before the ring.
  bool DecodeInput(const kxNetInputRecord& record);
  void CompareCheckWords();
  void SendFrame();
  void BuildLocalInput();
  bool FillFromRing(kxNetInputRecord* record, int32_t frame);
  void ServeWatcher();
  void ReceiveAsWatcher();
  void HandleWatcherItem(const kxNetDatagramItem& item);
  void StoreRelay(const kxNetDatagramItem& item);
  void RequestAsWatcher();
  void RelayFrames(int32_t number);
  void ServeWatcherRequests(int32_t number);
  bool AppendRelayFrame(int32_t frame);
  void SendPacketTo(int32_t number);
  void QueueWatcherRequest(int32_t number, int32_t frame);
  int32_t FirstPresentWatcher() const;
  void CountStall(int32_t before);
  void QueueResendRequest(uint32_t frame);
  // The last frame up to which the ring holds every input of the peer's slot.
  int32_t PeerHeldFrame() const;
  uint64_t ResendIntervalUs() const;
  bool TakeResendRequest(uint32_t* frame);
  const kxNetSessionMember* FindMember(int32_t number) const;
  bool IsPeerLost() const;
  void SetFadeHold(bool on);
  uint32_t FrameRate() const;

  int32_t players_ = 2;
  int32_t delay_ = 2;
  int32_t localSlot_ = 0;
  int32_t watcherIndex_ = -1;
  int32_t memberNumbers_[kMembers] = {};
  int32_t localFrame_ = 0;
  int32_t stallCount_ = 0;
  int32_t running_ = 0;
  int32_t stalled_ = 0;
  int32_t ended_ = 0;
  int32_t lastPeer_ = -1;
  std::vector<uint32_t> resendList_;
  struct WatcherRequest {
    int32_t number;
    int32_t frame;
  };
  std::vector<WatcherRequest> watcherRequests_;
  kxNetUDPSocket socket_;
  kxNetTCPSocket* messageSocket_ = nullptr;
  uint32_t endMessageType_ = 0;
  kxNetInputRing* ring_ = nullptr;
  const kxNetSessionInfo* members_ = nullptr;
  std::vector<uint8_t> packet_;
  int32_t fill_ = 0;
  int32_t endState_ = kEndRunning;
  // The peer's pending resend requests, first in first out.
  uint32_t resendQueue_[kResendPool] = {};
  int32_t resendHead_ = 0;
  int32_t resendCount_ = 0;
  int32_t suspended_ = 0;
  int32_t ringPlayers_ = 2;
  uint32_t seed_ = kDefaultSeed;
  int32_t latency_ = 0;
  kxNetInputObserver* observer_ = nullptr;
  kxNetFrameChecker* checker_ = nullptr;
  uint64_t lastResendRequestTime_ = 0;
  int32_t peerAcked_ = -1;
  uint64_t refusedItems_ = 0;
  uint64_t droppedEndMessages_ = 0;
  uint64_t sentBytes_ = 0;
  bool socketOpen_ = false;
};
