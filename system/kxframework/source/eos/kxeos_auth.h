#pragma once
// The Auth interface of the online services: one object per process (Get),
// one login or logout at a time, with the status of the last one (done,
// code, the services' result as detail, the kind of the running login).

#include <cstdint>

class kxEosAuth {
 public:
  // Credential texts must be shorter than this (with their terminating zero).
  static constexpr int32_t kTextSize = 320;
  static constexpr int32_t kNoLogin = -1;

  static kxEosAuth* Get(bool create);
  // Makes the object; with the flag also fetches the interface.
  static void Init(bool fetch);
  // With the flag and an interface: logs out a held account and removes the
  // notification. Then deletes the object.
  static void Shutdown(bool flag);

  kxEosAuth();
  virtual ~kxEosAuth();
  kxEosAuth(const kxEosAuth&) = delete;
  kxEosAuth& operator=(const kxEosAuth&) = delete;

  bool EnsureInterface();
  // Kinds 0 to 6 (password, exchange code, device code, developer, account
  // portal, persistent auth, external); external type 1 the application
  // ticket, 2 a session ticket. Answers the code (0 started).
  int32_t Login(int32_t kind, const char* first, const char* second, int32_t externalType);
  int32_t Logout();
  void CancelLogin();
  bool IsDone() const;
  int32_t LastError() const;
  int32_t LastResult() const;
  bool IsLoggedIn() const;
  uint64_t AccountId() const;

  // The status of the last operation, process-wide.
  struct Status {
    int32_t done = 1;
    int32_t code = 0;
    int32_t detail = 0;
    int32_t kind = kNoLogin;
  };
  static Status& GetStatus();
  // The credential texts of the last login.
  static const char* FirstText();
  static const char* SecondText();

  struct Inner;

 private:
  Inner* inner_ = nullptr;
};
