#pragma once
// The desktop lobby session: a broker lobby plus peer connections between its
// members. It creates and joins lobbies, writes and reads the lobby data that
// describe a session to searchers, keeps the member table the game reads,
// owns the session's transports (message socket on channel 5, session stream
// on channel 1, latency probe) and runs the session control protocol over the
// stream: the join handshake, member announcements, leave notices, the kick
// and the owner change. Everything runs on the main thread: its per-frame
// update and the platform's callbacks.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "network/kxnetuserid.h"

namespace platform::gameservice {
class LobbyClient;
class PeerTransport;
struct Notice;
}  // namespace platform::gameservice

class kxNetTCPSocket;
class kxNetSessionTCPSocket;
class kxNetSessionQos;

// The attribute holding a lobby's password (-1: none). The platform keeps it
// under its own password key, which it shows to nobody but the owner.
constexpr int32_t kxNetSessionPasswordAttribute = 3;

struct kxNetSessionAttribute {
  int32_t key = 0;
  int32_t present = 0;
  int32_t value = 0;
};

struct kxNetSessionMember {
  kxNetUserId identity;
  int32_t owner = 0;
  int32_t latency = 0;       // milliseconds, 0 until measured
  uint64_t userId = 0;       // a free entry holds an invalid id
  int32_t memberNumber = 0;  // 0: none; the creator 10, each admitted member the next
  uint32_t lastHeard = 0;
};

// What a search finds of a lobby: the member table without its entries.
struct kxNetSessionSearchResult {
  static constexpr int32_t kAttributeCount = 10;
  kxNetUserId owner;
  int32_t ownerChange = 0;
  int32_t memberLimit = 0;  // 1-8 where the table stores it
  int32_t memberCount = 0;
  int32_t privateFlag = 0;
  int32_t joinerValue = 0;
  kxNetSessionAttribute attributes[kAttributeCount];
  char text1[64] = {};
  char text2[8] = {};
  uint64_t lobbyId = 0;
};

struct kxNetSessionInfo : kxNetSessionSearchResult {
  static constexpr int32_t kMaxMembers = 8;
  kxNetSessionMember members[kMaxMembers];

  void Clear() { *this = kxNetSessionInfo{}; }
  // Adds a user (both ids valid; not already present; a free entry left):
  // refreshes the member limit and owner from the platform, counts it and
  // accepts its peer session. The member number is the caller's. The added
  // entry, or null.
  kxNetSessionMember* AddMember(uint64_t userId, uint64_t lobbyId);
  kxNetSessionMember* FindMember(uint64_t userId);
  // The member with the lowest number among the valid non-owners becomes
  // the owner; false when there is none.
  bool SelectNewOwner();
};

struct kxNetSessionSettings {
  int32_t memberLimit = 2;
  int32_t privateFlag = 0;
  int32_t callerValue = 0;
  kxNetSessionAttribute attributes[kxNetSessionSearchResult::kAttributeCount];
  char text1[64] = {};
  char text2[8] = {};
  int32_t hostMigration = 0;
  int32_t invisible = 0;
};

struct kxNetSessionPair {
  int32_t key = 0;
  int32_t value = 0;
};

// The members announced by the owner, waiting to be added in order.
class kxNetSessionNewMemberTbl {
 public:
  struct Item {
    kxNetUserId identity;
    int32_t memberNumber = 0;
    uint64_t userId = 0;
  };
  bool Add(uint64_t userId, const kxNetUserId& identity, int32_t memberNumber);
  bool HasItems() const { return !items_.empty(); }
  const Item* Front() const { return items_.empty() ? nullptr : &items_.front(); }
  void PopFront() {
    if (!items_.empty()) items_.pop_front();
  }
  bool Contains(uint64_t userId) const;
  void Remove(uint64_t userId);
  size_t Size() const { return items_.size(); }

 private:
  std::deque<Item> items_;
};

// Lobby data as decimal texts.
bool SetLobbyInt(uint64_t lobbyId, int32_t key, int32_t value);
bool SetLobbyString(uint64_t lobbyId, int32_t key, const char* text);
// False (and out untouched) when the lobby id is not valid.
bool GetLobbyValue(uint64_t lobbyId, int32_t key, std::string* out);
// Fills the attributes whose key the lobby carries and appends the other
// pairs (but keys 1000-1003) to the list.
void ReadLobbyAttributes(kxNetSessionAttribute* attributes, uint64_t lobbyId, std::vector<kxNetSessionPair>* pairs);
// Copies text into a field of size bytes, cut to size - 1 and terminated.
void CopyLobbyText(char* field, size_t size, const std::string& text);

// Session control messages on the session stream.
struct kxNetSessionControl {
  static constexpr int16_t kJoinRequest = 1;
  static constexpr int16_t kJoinReply = 2;
  static constexpr int16_t kMemberInfo = 3;
  static constexpr int16_t kLeaveNotice = 4;
  static constexpr int16_t kKick = 8;
  static constexpr int16_t kKeepAlive = 9;
  static constexpr uint32_t kJoinRequestSize = 64;
  static constexpr uint32_t kJoinReplySize = 204;
  static constexpr uint32_t kMemberInfoSize = 56;
  static constexpr uint32_t kNoticeSize = 16;
  // The size a type's message has; 0 for an unknown type.
  static uint32_t SizeOf(int16_t type);
};

class kxNetSessionWin32 {
 public:
  static constexpr int32_t kStateNone = -1;
  static constexpr int32_t kStateCreating = 0;
  static constexpr int32_t kStateJoining = 1;
  static constexpr int32_t kStateLeaving = 2;
  static constexpr int32_t kStateInSession = 3;
  static constexpr int32_t kLeaveFrames = 30;
  static constexpr uint32_t kJoinMilliseconds = 20000;
  static constexpr int32_t kFirstMemberNumber = 10;
  static constexpr size_t kDispatchBuffer = 4096;

  using Listener = std::function<void(const void* argument)>;
  using LobbyDataHandler = void (*)(const kxNetSessionPair* pairs, int32_t count, void* user);

  kxNetSessionWin32();
  ~kxNetSessionWin32();
  kxNetSessionWin32(const kxNetSessionWin32&) = delete;
  kxNetSessionWin32& operator=(const kxNetSessionWin32&) = delete;

  bool CreateLobby(const kxNetSessionSettings& settings);
  bool JoinLobby(const kxNetSessionSearchResult* result);
  bool JoinInvitedLobby(uint64_t lobbyId);
  // A join that gives the lobby's password (-1: none).
  bool JoinLobbyWithPassword(uint64_t lobbyId, int32_t password);
  bool BeginLeave();
  void KickMember(int32_t memberNumber);
  void SetLobbyClosed(bool closed);
  void OpenInviteDialog();
  void Update();
  void SetMemberAttributes(const std::vector<kxNetSessionPair>& pairs) { extraPairs_ = pairs; }
  // Kind 0 member joined (argument: kxNetSessionMember), 1 member left
  // (argument: kxNetUserId); a registered kind keeps its listener.
  void RegisterListener(int32_t kind, Listener listener);
  void ClearListeners();
  void SetLobbyDataHandler(LobbyDataHandler handler, void* user) {
    dataHandler_ = handler;
    dataHandlerUser_ = user;
  }

  bool IsHost() const { return host_ != 0; }
  // Tests that run a session's users without a broker choose the side.
  void SetHostForTests(bool host) { host_ = host ? 1 : 0; }
  bool IsDone() const { return done_ != 0; }
  bool IsSuccess() const { return success_ != 0; }
  int32_t GetErrorCode() const { return error_[0]; }
  int32_t GetErrorSubCode() const { return error_[1]; }
  kxNetSessionInfo& GetInfo() { return info_; }
  kxNetSessionMember* GetLocalMember() const { return local_; }
  kxNetTCPSocket* GetMessageSocket() const { return messages_.get(); }
  kxNetSessionTCPSocket* GetStream() const { return stream_.get(); }
  bool IsLeaveCountdownActive() const { return leaveActive_ != 0; }
  bool IsLeaveNow() const { return leaveNow_ != 0; }
  int32_t GetOperationState() const { return state_; }
  int32_t GetJoinStep() const { return joinStep_; }
  size_t GetJoinRequestCount() const { return joinRequests_.size(); }
  const kxNetSessionNewMemberTbl& GetNewMembers() const { return newMembers_; }
  // Control messages dropped because their size field is not their type's.
  uint32_t GetMalformedCount() const { return malformed_; }
  // Control messages of a type (1-9) handled since construction.
  uint32_t GetHandledCount(int16_t type) const { return type >= 1 && type <= 9 ? handled_[type] : 0; }
  uint64_t GetLocalUserId() const { return localUser_; }

  // Tests with several users in one process: this session's calls go to
  // these (the process's own while unset).
  void BindPlatform(platform::gameservice::LobbyClient* lobby, platform::gameservice::PeerTransport* peers);
  // Handles one control message as the dispatcher does (tests, fuzzing).
  void HandleMessage(const uint8_t* message, uint32_t size);
  // The platform callbacks (registered by the constructor).
  void OnLobbyCreated(bool ioFailure, int32_t result, uint64_t lobbyId);
  void OnLobbyEnter(bool ioFailure, uint64_t lobbyId, uint32_t response);
  void OnNotice(const platform::gameservice::Notice& notice);
  void OnMemberLeft(uint64_t userId);

 private:
  class PlatformScope;
  void Reset();
  void SetError(int32_t code, int32_t sub) {
    error_[0] = code;
    error_[1] = sub;
  }
  void StartLeaveCountdown();
  void ReadLobbyData();
  void SortMembers();
  int32_t NextMemberNumber() { return ++memberCounter_; }
  void Notify(int32_t kind, const void* argument);
  void SendAll(const void* data, uint32_t size);
  void SendTo(uint64_t userId, const void* data, uint32_t size);
  void SendNotice(int16_t type, uint64_t userId);
  void SendRefusal(uint64_t requester, uint32_t result);
  void CloseTransports();
  void DispatchMessages();
  void ProcessJoinRequests();
  void ProcessJoinRequest(const uint8_t* request);
  void OnJoinReply(const uint8_t* reply);
  bool IsKnownMember(const kxNetSessionNewMemberTbl::Item& item);
  void AddLatencyPeer(uint64_t userId);
  void StartOwnerChange();
  void RegisterCallResult(uint64_t call, int32_t id);
  uint64_t LobbyOwner() const;

  // Step machines: phase 0 enter, 1 update, 2 leave.
  void JoinStep(int32_t step, int32_t phase);
  void LeaveStep(int32_t step, int32_t phase);
  void NewMemberStep(int32_t step, int32_t phase);
  void OwnerChangeStep(int32_t step, int32_t phase);
  void ChangeJoinStep(int32_t step);
  void ChangeLeaveStep(int32_t step);
  void ChangeNewMemberStep(int32_t step);
  void ChangeOwnerStep(int32_t step);

  int32_t state_ = kStateNone;
  int32_t joinStep_ = 3;
  int32_t leaveStep_ = 2;
  int32_t newMemberStep_ = 0;
  int32_t ownerStep_ = -1;
  int32_t joinAccepted_ = 0;
  int32_t host_ = 0;
  int32_t memberCounter_ = kFirstMemberNumber;
  int32_t hostMigration_ = 0;
  uint64_t joinStepStart_ = 0;
  int32_t ownerChangePending_ = 0;
  int32_t success_ = 1;
  kxNetSessionInfo info_;
  kxNetSessionMember* local_ = nullptr;
  int32_t error_[2] = {0, 0};
  std::unique_ptr<kxNetTCPSocket> messages_;
  std::unique_ptr<kxNetSessionTCPSocket> stream_;
  std::unique_ptr<kxNetSessionQos> qos_;
  kxNetSessionNewMemberTbl newMembers_;
  int32_t leaveActive_ = 0;
  int32_t leaveNow_ = 0;
  int32_t leaveFrames_ = 0;
  std::deque<std::vector<uint8_t>> joinRequests_;
  std::vector<kxNetSessionPair> extraPairs_;
  int32_t done_ = 0;
  LobbyDataHandler dataHandler_ = nullptr;
  void* dataHandlerUser_ = nullptr;
  std::vector<kxNetSessionPair> readPairs_;
  std::map<int32_t, Listener> listeners_;
  uint64_t createCall_ = 0;
  uint64_t enterCall_ = 0;
  int32_t joinPassword_ = -1;  // the password the join gives (-1: none)
  std::vector<int> noticeHandles_;
  uint64_t localUser_ = 0;
  uint32_t malformed_ = 0;
  uint32_t handled_[10] = {};
  platform::gameservice::LobbyClient* boundLobby_ = nullptr;
  platform::gameservice::PeerTransport* boundPeers_ = nullptr;
  std::vector<uint8_t> dispatch_;
};
