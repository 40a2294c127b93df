#pragma once
// The online-services wrapper: one object per process (Get). It starts the
// services and their platform, ticks them once a frame and runs one login
// operation at a time: the Auth login, the Connect login (with or after the
// Auth login) and the logouts, each with the game service's encrypted
// application ticket as credential. The ticket is requested once and kept.
// Callers read pending, error and detail: an operation has finished when
// pending is 0 again and succeeded when error and detail are both 0.

#include <cstdint>
#include <string>

#include "onlineservices/onlineservices.h"

// The platform object of the services, process-wide.
class kxEosPlatform {
 public:
  // Creates the platform with the identity settings; 0, else the result
  // code (9 to 13) also kept as the platform result.
  static int32_t Create();
  static void Tick();
  static void Release();
  static platform::onlineservices::Platform* Handle();
  static int32_t Result();
  // The identity the next Create uses; by default the settings file's, read
  // on first use. Tests set their own (null: back to the settings file's).
  static void SetIdentity(const platform::onlineservices::IdentitySettings* identity);
};

class kxEos {
 public:
  // The platform callback that answers the encrypted application ticket.
  static constexpr int32_t kTicketCallbackId = 154;
  static constexpr int32_t kNoDetail = 0x7FFFFFFF;
  static constexpr const char* kProductName = "DOVA";
  static constexpr const char* kProductVersion = "0.0.12240";

  // Result codes.
  enum Code : int32_t {
    kOk = 0,
    kInitializeFailed = 1,
    kNotInitialized = 2,
    kWaitingForTicket = 3,
    kTicketRequestFailed = 4,
    kTicketWaitCancelled = 5,
    kTicketReadFailed = 6,
    kTicketTextFailed = 7,
    kShutdownFailed = 8,
    kNoProductId = 9,
    kNoSandboxId = 10,
    kNoDeploymentId = 11,
    kHalfClientCredentials = 12,
    kPlatformCreateFailed = 13,
    kNoPlatform = 14,
    kAuthUnavailable = 15,
    kAuthNoInterface = 16,
    kAuthTextTooLong = 17,
    kAuthLoginFailed = 18,
    kLoginCancelled = 19,
    kAuthNobodyLoggedIn = 20,
    kAuthLogoutFailed = 21,
    kConnectUnavailable = 22,
    kConnectNoState = 23,
    kConnectLoginFailed = 24,
    kConnectLoginCancelled = 25,
    kConnectNobodyLoggedIn = 26,
  };
  // The operation in flight.
  enum Pending : int32_t { kNone = 0, kAuthLogin = 1, kTicket = 2, kAuthLogout = 3, kConnectLogin = 4 };
  // What starts when the ticket arrives.
  enum FollowUp : int32_t { kFollowNone = 0, kFollowAuth = 1, kFollowConnect = 4, kFollowConnectAfterAuth = 5 };

  using ResultFn = void (kxEos::*)(const void* data, uint32_t size, bool ioFailure);

  // A pending platform call and the member function its result goes to.
  struct CallResult {
    int32_t callbackId = kTicketCallbackId;
    uint64_t call = 0;  // 0: nothing pending
    kxEos* object = nullptr;
    ResultFn function = nullptr;

    // Registers the call with the game service; a call pending before is
    // released first.
    void Set(uint64_t newCall, kxEos* target, ResultFn fn);
    // Releases a pending call with the game service; nothing when none.
    void Release();
    bool IsPending() const { return call != 0; }
  };

  // The wrapper; made (in heap 0) when `create` is set and there is none.
  static kxEos* Get(bool create);
  // Makes the wrapper; with `start` also starts the services and the
  // platform.
  static void Initialize(bool start);
  // With `stop` and when started: shuts the companions, the platform and
  // the services down. Then deletes the wrapper.
  static void Terminate(bool stop);

  kxEos() = default;
  virtual ~kxEos();
  kxEos(const kxEos&) = delete;
  kxEos& operator=(const kxEos&) = delete;

  // Pumps the platform and advances the pending operation.
  void Tick();
  int32_t ConnectLogin();
  int32_t ConnectLoginAfterAuth();
  int32_t ConnectLogout();
  int32_t AuthLogin(int32_t mode);
  int32_t AuthLogout();
  void CancelLogin();
  void CancelConnectLogin();
  bool IsAuthLoggedIn() const;
  bool IsConnectLoggedIn() const;

  // The answer to the ticket request.
  void OnAppTicket(const void* data, uint32_t size, bool ioFailure);

  int32_t initialized = 0;
  int32_t error = 0;
  int32_t detail = 0;
  int32_t pending = kNone;
  int32_t followUp = kFollowNone;
  int32_t authMode = 0;
  CallResult ticketCall;
  std::string ticket;

 private:
  void Start();
  void RequestAppTicket();
  int32_t StartConnectLogin();
  void Fail(int32_t code, int32_t why);
  bool BeginRequest();
};
