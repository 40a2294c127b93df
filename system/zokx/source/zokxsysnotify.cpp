#include "zokxsysnotify.h"

#include "gameservice/gameservice.h"
#include "memory/zokxmemory.h"

namespace gs = platform::gameservice;

// The registered service callbacks and the latest value of each kind. The
// service delivers on the thread that pumps it (the main thread, inside
// PollPlatform), the same thread that reads the values.
struct zokxSysNotify::Holder {
  int handles[4] = {};
  uint64_t lobbyId = 0;
  uint64_t friendId = 0;
  uint8_t overlayActive = 0;
  int32_t overlayChanged = 0;
  int32_t disconnection = kNoDisconnection;
  uint32_t contentId = 0;

  static void OnNotice(void* self, const gs::Notice& n) {
    Holder& h = *static_cast<Holder*>(self);
    switch (n.kind) {
      case gs::NoticeKind::kLobbyJoinRequested:
        h.lobbyId = n.lobbyId;
        h.friendId = n.friendId;
        break;
      case gs::NoticeKind::kOverlayActivated:
        h.overlayActive = n.overlayActive;
        h.overlayChanged = 1;
        break;
      case gs::NoticeKind::kServersDisconnected: h.disconnection = n.result; break;
      case gs::NoticeKind::kContentInstalled: h.contentId = n.contentId; break;
      default: break;  // the online layer's own notices
    }
  }
};

zokxSysNotify::zokxSysNotify() { handlers_.reserve(4); }

zokxSysNotify::~zokxSysNotify() {
  UnregisterPlatformCallbacks();
  zokxDestroy(holder_);
}

void zokxSysNotify::RegisterPlatformCallbacks() {
  if (holder_ != nullptr) {
    UnregisterPlatformCallbacks();
    zokxDestroy(holder_);
  }
  holder_ = ZOKX_NEW Holder();
  if (holder_ == nullptr) return;
  const gs::NoticeKind kinds[4] = {gs::NoticeKind::kLobbyJoinRequested, gs::NoticeKind::kOverlayActivated,
                                   gs::NoticeKind::kServersDisconnected, gs::NoticeKind::kContentInstalled};
  for (int i = 0; i < 4; ++i) holder_->handles[i] = gs::RegisterNoticeCallback(kinds[i], &Holder::OnNotice, holder_);
}

void zokxSysNotify::UnregisterPlatformCallbacks() {
  if (holder_ == nullptr) return;
  for (int& handle : holder_->handles) {
    if (handle != 0) gs::UnregisterNoticeCallback(handle);
    handle = 0;
  }
  holder_->lobbyId = holder_->friendId = 0;
  holder_->overlayActive = 0;
  holder_->overlayChanged = 0;
  holder_->disconnection = kNoDisconnection;
  holder_->contentId = 0;
}

void zokxSysNotify::AddHandler(int32_t id, Handler handler, void* user) { handlers_.push_back({id, handler, user}); }

void zokxSysNotify::Dispatch(int32_t notification, int64_t data) {
  // By index: a handler may add another.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    const Entry e = handlers_[i];
    if (e.handler != nullptr) e.handler(notification, data, e.user);
  }
}

void zokxSysNotify::Pump() {
  Holder* h = holder_;
  if (h == nullptr) return;
  // Each kind is cleared on its own: a join announced this frame leaves a
  // disconnection or installed content of the same frame to be announced too.
  if (h->lobbyId != 0 && gs::IsValidId(h->lobbyId)) {
    const uint64_t lobby = h->lobbyId;
    h->lobbyId = 0;
    h->friendId = 0;
    Dispatch(kLobbyJoinRequested, static_cast<int64_t>(lobby));
  }
  if (h->overlayChanged != 0) {
    const uint8_t active = h->overlayActive;
    h->overlayChanged = 0;
    h->overlayActive = 0;
    Dispatch(kOverlayActivated, active);
  }
  if (h->disconnection != kNoDisconnection) {
    const int32_t result = h->disconnection;
    h->disconnection = kNoDisconnection;
    Dispatch(kServersDisconnected, result);
  }
  if (h->contentId != 0) {
    h->contentId = 0;
    Dispatch(kContentInstalled, 0);
  }
}

uint64_t zokxSysNotify::PendingLobbyId() const { return holder_ != nullptr ? holder_->lobbyId : 0; }

int32_t zokxSysNotify::PendingDisconnection() const {
  return holder_ != nullptr ? holder_->disconnection : kNoDisconnection;
}
