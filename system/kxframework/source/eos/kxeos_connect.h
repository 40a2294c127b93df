#pragma once
// The Connect interface of the online services: one object per process
// (Get) holding the product user of this game, with the status of its last
// login (done, code, the services' result as detail).

#include <cstdint>

class kxEosConnect {
 public:
  static kxEosConnect* Get(bool create);
  static void Init(bool fetch);
  // With the flag: forgets the product user and removes the notification.
  // Then deletes the object.
  static void Shutdown(bool flag);

  kxEosConnect();
  virtual ~kxEosConnect();
  kxEosConnect(const kxEosConnect&) = delete;
  kxEosConnect& operator=(const kxEosConnect&) = delete;

  bool EnsureInterface();
  // Kind 1 the application ticket, 3 a session ticket; false for another
  // kind (nothing starts).
  bool Login(int32_t kind, const char* token);
  // Kinds 1 and 3 as Login; kind 18 logs in with the Auth account's token.
  bool LoginWithAuth(int32_t kind, const char* token, uint64_t epicAccount);
  void CancelLogin();
  void ClearUser();
  bool IsDone() const;
  int32_t LastError() const;
  int32_t LastResult() const;
  bool IsLoggedIn() const;
  uint64_t ProductUserId() const;

  struct Status {
    int32_t done = 1;
    int32_t code = 0;
    int32_t detail = 0;
  };
  static Status& GetStatus();

  struct Inner;

 private:
  Inner* inner_ = nullptr;
};
