#pragma once
// The game service's notifications, handed to the engine once a frame.
//
// The service's callbacks (lobby join request, overlay opened or closed,
// lost server connection, installed content) only store their latest value;
// Pump, called by the system object's PollPlatform right after the service
// has run its callbacks, announces each kind at most once per frame with its
// last value to every handler, in the order of registration.

#include <cstdint>

#include "std/zokxvector.h"

class zokxSysNotify {
 public:
  // Notification numbers (the game service's).
  static constexpr int32_t kServersDisconnected = 103;
  static constexpr int32_t kOverlayActivated = 331;
  static constexpr int32_t kLobbyJoinRequested = 333;
  static constexpr int32_t kContentInstalled = 1005;
  // A disconnection result that means nothing to report.
  static constexpr int32_t kNoDisconnection = 1;

  using Handler = void (*)(int32_t notification, int64_t data, void* user);

  zokxSysNotify();
  ~zokxSysNotify();
  zokxSysNotify(const zokxSysNotify&) = delete;
  zokxSysNotify& operator=(const zokxSysNotify&) = delete;

  // Releases a previous registration and registers the service callbacks.
  void RegisterPlatformCallbacks();
  // Unregisters them and clears the pending values.
  void UnregisterPlatformCallbacks();
  // Every handler receives every notification; the id is kept, not used.
  void AddHandler(int32_t id, Handler handler, void* user);
  // Calls every handler with (notification, data, its user data).
  void Dispatch(int32_t notification, int64_t data);
  // Announces what the service stored since the last pump: a valid lobby
  // join (333, lobby id), an overlay change (331, active), a disconnection
  // (103, result) and installed content (1005, 0), in this order.
  void Pump();

  // The pending values (0 / kNoDisconnection when nothing is pending).
  uint64_t PendingLobbyId() const;
  int32_t PendingDisconnection() const;

 private:
  struct Entry {
    int32_t id;
    Handler handler;
    void* user;
  };
  struct Holder;

  zokxVector<Entry> handlers_;
  Holder* holder_ = nullptr;
};
