#pragma once
// The online-services wrapper: one object per process (Get), holding the
// sign-in state and the pending request for the platform's application
// ticket. Sign-in itself, the tick and the services' start-up build on it.

#include <cstdint>
#include <string>

class kxEos {
 public:
  // The platform callback that answers the encrypted application ticket.
  static constexpr int32_t kTicketCallbackId = 154;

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
  // Deletes the wrapper, releasing a pending request.
  static void Terminate();

  kxEos() = default;
  virtual ~kxEos();
  kxEos(const kxEos&) = delete;
  kxEos& operator=(const kxEos&) = delete;

  int32_t initialized = 0;
  int32_t errorKind = 0;
  int32_t resultCode = 0;
  CallResult ticketCall;
  std::string ticket;
};
