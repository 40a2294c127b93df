#pragma once
// A request to join a lobby that reaches the game from outside a match: a
// lobby id on the command line, or a join request the platform reports.
// The framework keeps the one instance; the network scenes install the
// handler, read the pending mark and clear it.

#include <cstdint>

// What the network scenes install to act on a request.
class kxInvitedHandler {
 public:
  virtual ~kxInvitedHandler() = default;
  virtual void OnInvited(uint64_t lobbyId) = 0;
  // The online menus clear it while a join runs and set it again after.
  virtual void SetAcceptAllowed(int32_t /*allowed*/) {}
};

class kxInvitedParam {
 public:
  static constexpr int32_t kDataRequested = 0;
  static constexpr int32_t kDataFailed = 1;
  static constexpr int32_t kDataArrived = 2;

  // Registers for the platform's lobby data updates.
  kxInvitedParam();
  ~kxInvitedParam();
  kxInvitedParam(const kxInvitedParam&) = delete;
  kxInvitedParam& operator=(const kxInvitedParam&) = delete;

  // Ignored without a handler. Otherwise the handler gets the id at once
  // once invitations can be acted on; before that the request waits with
  // the pending mark. The current request becomes the previous one.
  void RequestJoin(uint64_t lobbyId);
  // The requested lobby becomes the id, nothing else.
  void SetLobby(uint64_t lobbyId) { requested_[0] = lobbyId; }
  // A declined request is forgotten: the previous one is the request again.
  void RestorePrevious() {
    requested_[0] = previous_[0];
    requested_[1] = previous_[1];
  }
  // Asks the platform for the requested lobby's data (dataState 0 until it
  // answers: 2 arrived, 1 failed).
  void RequestLobbyData();

  void SetHandler(kxInvitedHandler* handler) { handler_ = handler; }
  kxInvitedHandler* GetHandler() const { return handler_; }
  int32_t GetDataState() const { return dataState_; }
  uint64_t GetRequestedLobby() const { return requested_[0]; }
  uint64_t GetPreviousLobby() const { return previous_[0]; }
  int32_t GetPending() const { return pending_; }
  void SetPending(int32_t pending) { pending_ = pending; }
  void ClearPending() { pending_ = 0; }
  int32_t GetWord(int32_t index) const { return index >= 0 && index < 3 ? words_[index] : 0; }
  void SetWord(int32_t index, int32_t value) {
    if (index >= 0 && index < 3) words_[index] = value;
  }

  // The application's invitation-ready flag: 0 at start, 1 once the start-up
  // screens have handed over to the title.
  static void SetInvitationReady(int32_t ready);
  static int32_t IsInvitationReady();

 private:
  static void OnLobbyData(void* self, const void* notice);

  int registration_ = 0;
  int32_t dataState_ = 0;
  kxInvitedHandler* handler_ = nullptr;
  uint64_t requested_[2] = {};
  uint64_t previous_[2] = {};
  int32_t pending_ = 0;
  int32_t words_[3] = {};
};
