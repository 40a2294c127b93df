// The telemetry client as its users see it: a session with the telemetry
// service (start, login), the player's consent and event posts, one request
// at a time. The secure web transport and the message encoding belong to the
// online layer, which installs a kxEbTransport; without one every request
// finishes at once with a failure, so nothing leaves the machine.
#pragma once

#include <cstdint>

#include "kxkernelmemory.h"

// One parameter of a telemetry event: one value per reported row.
struct kxEbParam {
  enum Type : int32_t { kNumber = 1, kString = 2 };
  zokxString name;
  int32_t type = kNumber;
  zokxVector<zokxString> values;
};

struct kxEbEvent {
  int32_t id = 0;
  zokxVector<kxEbParam> params;
};

// The online layer's side of the client. Each post returns false when it
// cannot be started; the client then finishes it at once with a failure.
class kxEbTransport {
 public:
  virtual ~kxEbTransport() = default;
  virtual bool Start(int32_t mode, int32_t flags, const char* baseAddress, const char* appCode) = 0;
  virtual bool Login(const char* appCode) = 0;
  virtual bool SendAgreement(int32_t consent, const char* appCode) = 0;
  virtual bool SendEvents(const zokxVector<kxEbEvent>& events, const char* appCode) = 0;
  virtual void Update() = 0;
  // True while a post is in flight.
  virtual bool IsBusy() const = 0;
  // Result of the post that finished last: 0 success, non-zero failure.
  virtual int32_t TakeResult() = 0;
};

class kxEbClient {
 public:
  static constexpr int32_t kFailed = -1;

  void Initialize();
  void Update();
  // True when no request is in progress.
  bool IsIdle() const;
  // A finished request left a result (read it with GetResult).
  bool HasResult() const { return hasResult_; }
  int32_t GetResult() {
    hasResult_ = false;
    return result_;
  }

  void Start(int32_t mode, int32_t flags, const char* baseAddress, const char* appCode);
  void Login(const void* reserved, const char* appCode, int32_t flags);
  void SendAgreement(int32_t consent, const void* reserved, const char* appCode);
  void SendEvents(const zokxVector<kxEbEvent>& events, const void* reserved, const char* appCode);

  // The online layer's transport (not owned); null: requests fail.
  void SetTransport(kxEbTransport* transport) { transport_ = transport; }
  kxEbTransport* GetTransport() const { return transport_; }

 private:
  void Began(bool started);

  kxEbTransport* transport_ = nullptr;
  bool pending_ = false;
  bool failedWhileBusy_ = false;
  bool hasResult_ = false;
  int32_t result_ = 0;
};
