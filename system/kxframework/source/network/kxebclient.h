#pragma once
// The telemetry client: every call becomes one HTTPS POST with a MessagePack
// body, sent by a worker thread of its own, and the caller polls for the
// outcome frame by frame. Five operations: fetch the environment (which
// also names the address of every later request), log in with the game
// service's user id, record the player's consent, and send events online or
// as an offline batch. The client keeps what the replies hand back (the
// base address, the user id issued by the endpoint, the consent accepted)
// and retries nothing.
//
// Outcomes as the caller sees them (status, code):
//   0, 0          the endpoint answered result 0
//   1, result     the endpoint answered another result
//   1, 1          the reply was empty, no MessagePack array of at most 15
//                 elements, or not of the named shape
//   1, 4          no address to send to (none given, none stored, or longer
//                 than the 256-byte field)
//   15, -1        no game-service user to log in with
//   1, 0          the transfer could not be set up or its worker not started
//   14, 28        the transfer timed out; 1 and libcurl's code for any other
//                 transfer failure
//   1, 0          no game service to ask the branch of
//   1, 37         an event request before the login answered
// Resetting or destroying the client cancels the transfers still running
// and waits for their workers, so none outlives the client.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kxkernelmemory.h"

// One column of a telemetry event: a name, a type (1 counts and ids, 2
// names) and its values, one per row.
struct kxEbColumn {
  enum Type : int32_t { kNumber = 1, kString = 2 };
  zokxString name;
  int32_t type = kNumber;
  zokxVector<zokxString> values;
};

struct kxEbEvent {
  int32_t id = 0;
  zokxVector<kxEbColumn> columns;
};

enum class kxEbOperation : int32_t { kGetEnv, kLogin, kAgreeKpi, kSendKpi, kSendOfflineKpi };

// What a reply holds, as the reader finds it.
struct kxEbReply {
  int32_t result = 0;
  std::string text;  // environment: the base address; login: the user id
  bool hasSession = false;
  std::string session;
  bool hasDate = false;
  std::string date;
};
// Reads a reply of the operation: false for a reply that is empty, not an
// array of at most 15 elements, or whose elements are not of the shape the
// operation names ([header map, body array]; the body's result an integer
// in 32-bit range, its text a MessagePack str or bin).
bool kxEbReadReply(const void* data, size_t size, kxEbOperation operation, kxEbReply& out);
// The request body of an operation: [header, payload].
std::string kxEbBuildBody(kxEbOperation operation, const char* titleCode, const char* userId, int32_t value,
                          const char* platformUserId, int32_t flag, const zokxVector<kxEbEvent>* events);

// Moves a request's bytes instead of libcurl (tests): 0 with the reply in
// `response`, or a libcurl error code. Runs on the request's worker.
using kxEbTransferHook = int32_t (*)(void* user, const char* url, const std::string& body, std::string& response);

class kxEbClient {
 public:
  static constexpr size_t kAddressSize = 256;
  static constexpr int32_t kKeptFinished = 10;
  static constexpr uint32_t kTimeoutMs = 30000;
  static constexpr size_t kSessionSize = 16;
  static constexpr size_t kDateSize = 24;

  kxEbClient();
  virtual ~kxEbClient();
  kxEbClient(const kxEbClient&) = delete;
  kxEbClient& operator=(const kxEbClient&) = delete;

  // Each starts a request and returns its id; none waits on the network.
  // A null or empty base uses the stored address (GetEnv always needs one).
  uint64_t GetEnv(int32_t environment, int32_t flag, const char* baseAddress, const char* titleCode);
  uint64_t Login(const char* baseAddress, const char* titleCode, int32_t value);
  uint64_t AgreeKpi(int32_t agreement, const char* baseAddress, const char* titleCode);
  uint64_t SendKpi(zokxVector<kxEbEvent> events, const char* baseAddress, const char* titleCode);
  uint64_t SendOfflineKpi(zokxVector<kxEbEvent> events, const char* baseAddress, const char* titleCode);

  // Takes the outcome of every request whose worker has finished; never
  // waits.
  void Poll();
  // Forgets every finished request.
  void Cleanup();
  // Cancels the running transfers, waits for their workers, forgets every
  // request and frees the stored address and user id.
  void Reset();

  // Queries on a request (0 or none given: the newest). A request is
  // finished once Poll took its outcome; an unknown request answers not
  // finished, no error, status 1, code 0, kind 38, detail 0.
  bool IsFinished(uint64_t id = 0) const;
  bool HasError(uint64_t id = 0) const;
  int32_t GetStatus(uint64_t id = 0) const;
  int32_t GetCode(uint64_t id = 0) const;
  int32_t GetKind(uint64_t id = 0) const;
  int32_t GetDetail(uint64_t id = 0) const;

  int32_t GetEnvironment() const;
  int32_t GetAgreement() const;
  std::string GetBaseAddress() const;
  std::string GetUserId() const;
  std::string GetSession() const;
  std::string GetDate() const;
  size_t GetRequestCount() const;
  // The address a request was sent to ("" for an unknown one).
  std::string GetAddress(uint64_t id) const;
  // Workers started since construction.
  uint64_t GetWorkersStarted() const;
  // Waits until no worker runs (tests; the caller never needs it).
  void WaitWorkers() const;
  // The total time-out of every later transfer (tests shorten it).
  void SetTimeoutMs(uint32_t milliseconds);
  // The transfer of every later request; null goes back to libcurl.
  void SetTransferHook(kxEbTransferHook hook, void* user);

  struct State;

 private:
  uint64_t Begin(kxEbOperation operation, const char* baseAddress, const char* titleCode, int32_t value, int32_t flag,
                 zokxVector<kxEbEvent>* events);

  std::shared_ptr<State> state_;
};
