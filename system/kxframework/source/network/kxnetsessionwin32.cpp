#include "network/kxnetsessionwin32.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gameservice/gameservice.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetsessiontcpsocket.h"
#include "network/kxnetsocket.h"
#include "os/os.h"

namespace gs = platform::gameservice;

namespace {

void SessPut16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void SessPut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void SessPut64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t SessGet32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
uint64_t SessGet64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
int16_t SessType(const uint8_t* p) { return static_cast<int16_t>(p[4] | p[5] << 8); }
void SessHeader(uint8_t* p, uint32_t size, int16_t type) {
  std::memset(p, 0, size);
  SessPut32(p, size);
  SessPut16(p + 4, static_cast<uint16_t>(type));
}
int32_t ClampMemberLimit(int64_t limit) {
  return static_cast<int32_t>(limit < 1                               ? 1
                              : limit > kxNetSessionInfo::kMaxMembers ? kxNetSessionInfo::kMaxMembers
                                                                      : limit);
}
uint32_t SessNow() { return static_cast<uint32_t>(os::NowMilliseconds()); }

}  // namespace

// ---------------------------------------------------------------------------

kxNetSessionMember* kxNetSessionInfo::AddMember(uint64_t userId, uint64_t lobby) {
  if (!gs::IsValidId(userId) || !gs::IsValidId(lobby)) return nullptr;
  int32_t held = 0;
  kxNetSessionMember* free = nullptr;
  for (kxNetSessionMember& m : members) {
    if (!gs::IsValidId(m.userId)) {
      free = &m;
      break;
    }
    if (m.userId == userId) return nullptr;
    ++held;
  }
  if (free == nullptr) return nullptr;
  free->userId = userId;
  memberLimit = ClampMemberLimit(gs::GetLobbyMemberLimit(lobby));
  memberCount = held + 1;
  free->lastHeard = SessNow();
  free->owner = gs::GetLobbyOwner(lobby) == userId ? 1 : 0;
  free->identity.Clear();
  free->identity.Set(userId);
  if (free->owner != 0) owner.Copy(free->identity);
  gs::AcceptPeerSession(userId);
  return free;
}

kxNetSessionMember* kxNetSessionInfo::FindMember(uint64_t userId) {
  for (kxNetSessionMember& m : members)
    if (gs::IsValidId(m.userId) && m.userId == userId) return &m;
  return nullptr;
}

bool kxNetSessionInfo::SelectNewOwner() {
  int32_t lowest = 0;
  for (const kxNetSessionMember& m : members) {
    if (!gs::IsValidId(m.userId) || m.owner != 0) continue;
    if (lowest == 0 || m.memberNumber < lowest) lowest = m.memberNumber;
  }
  if (lowest == 0) return false;
  for (kxNetSessionMember& m : members) {
    m.owner = gs::IsValidId(m.userId) && m.memberNumber == lowest ? 1 : 0;
    if (m.owner != 0) owner.Copy(m.identity);
  }
  return true;
}

bool kxNetSessionNewMemberTbl::Add(uint64_t userId, const kxNetUserId& identity, int32_t memberNumber) {
  if (!gs::IsValidId(userId)) return false;
  Item item;
  item.identity = identity;
  item.memberNumber = memberNumber;
  item.userId = userId;
  items_.push_back(item);
  return true;
}

bool kxNetSessionNewMemberTbl::Contains(uint64_t userId) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.userId == userId; });
}

void kxNetSessionNewMemberTbl::Remove(uint64_t userId) {
  items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const Item& i) { return i.userId == userId; }),
               items_.end());
}

// ---------------------------------------------------------------------------

bool SetLobbyInt(uint64_t lobbyId, int32_t key, int32_t value) {
  char keyText[128];
  char valueText[128];
  std::snprintf(keyText, sizeof keyText, "%d", key);
  std::snprintf(valueText, sizeof valueText, "%d", value);
  return gs::SetLobbyData(lobbyId, keyText, valueText);
}

bool SetLobbyString(uint64_t lobbyId, int32_t key, const char* text) {
  char keyText[128];
  std::snprintf(keyText, sizeof keyText, "%d", key);
  return gs::SetLobbyData(lobbyId, keyText, text != nullptr ? text : "");
}

bool GetLobbyValue(uint64_t lobbyId, int32_t key, std::string* out) {
  if (!gs::IsValidId(lobbyId)) return false;
  char keyText[128];
  std::snprintf(keyText, sizeof keyText, "%d", key);
  if (out != nullptr) *out = gs::GetLobbyData(lobbyId, keyText);
  return true;
}

void ReadLobbyAttributes(kxNetSessionAttribute* attributes, uint64_t lobbyId, std::vector<kxNetSessionPair>* pairs) {
  const int32_t count = gs::GetLobbyDataCount(lobbyId);
  for (int32_t i = 0; i < count; ++i) {
    char key[128];
    char value[128];
    if (!gs::GetLobbyDataByIndex(lobbyId, i, key, sizeof key, value, sizeof value)) continue;
    if (std::strcmp(key, gs::kLobbyPasswordKey) == 0) {
      // Only the owner reads the password; the others learn that there is
      // one (and keep the one they searched with).
      for (int32_t a = 0; attributes != nullptr && a < kxNetSessionSearchResult::kAttributeCount; ++a) {
        if (attributes[a].key != kxNetSessionPasswordAttribute) continue;
        if (value[0] != '\0')
          attributes[a].value = std::atoi(value);
        else if (attributes[a].present == 0 || attributes[a].value == -1)
          attributes[a].value = 0;
        attributes[a].present = 1;
      }
      continue;
    }
    bool attribute = false;
    for (int32_t a = 0; attributes != nullptr && a < kxNetSessionSearchResult::kAttributeCount; ++a) {
      char keyText[16];
      std::snprintf(keyText, sizeof keyText, "%d", attributes[a].key);
      if (std::strcmp(keyText, key) != 0) continue;
      std::string text;
      GetLobbyValue(lobbyId, attributes[a].key, &text);
      attributes[a].present = 1;
      attributes[a].value = std::atoi(text.c_str());
      attribute = true;
      break;
    }
    if (attribute) continue;
    const int32_t parsed = std::atoi(key);
    if (parsed >= 1000 && parsed <= 1003) continue;
    if (pairs != nullptr) pairs->push_back({parsed, std::atoi(value)});
  }
}

void CopyLobbyText(char* field, size_t size, const std::string& text) {
  if (field == nullptr || size == 0) return;
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

uint32_t kxNetSessionControl::SizeOf(int16_t type) {
  switch (type) {
    case kJoinRequest: return kJoinRequestSize;
    case kJoinReply: return kJoinReplySize;
    case kMemberInfo: return kMemberInfoSize;
    case kLeaveNotice:
    case kKick:
    case kKeepAlive: return kNoticeSize;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------

// Points the process's platform calls at the bound lobby client and
// transport while the session works (when bound; otherwise nothing).
class kxNetSessionWin32::PlatformScope {
 public:
  explicit PlatformScope(const kxNetSessionWin32* session)
      : bound_(session->boundLobby_ != nullptr || session->boundPeers_ != nullptr) {
    if (!bound_) return;
    lobby_ = gs::GetLobbyClientOverride();
    peers_ = gs::GetPeerTransportOverride();
    gs::SetLobbyClient(session->boundLobby_);
    gs::SetPeerTransport(session->boundPeers_);
  }
  ~PlatformScope() {
    if (!bound_) return;
    gs::SetLobbyClient(lobby_);
    gs::SetPeerTransport(peers_);
  }
  PlatformScope(const PlatformScope&) = delete;
  PlatformScope& operator=(const PlatformScope&) = delete;

 private:
  bool bound_;
  gs::LobbyClient* lobby_ = nullptr;
  gs::PeerTransport* peers_ = nullptr;
};

kxNetSessionWin32::kxNetSessionWin32() : dispatch_(kDispatchBuffer) {
  localUser_ = kxNetLocalUserId();
  for (gs::NoticeKind kind : {gs::NoticeKind::kLobbyMemberChanged, gs::NoticeKind::kPeerSessionRequested}) {
    noticeHandles_.push_back(gs::RegisterNoticeCallback(
        kind, [](void* self, const gs::Notice& n) { static_cast<kxNetSessionWin32*>(self)->OnNotice(n); }, this));
  }
}

kxNetSessionWin32::~kxNetSessionWin32() {
  {
    PlatformScope scope(this);
    if (gs::IsValidId(info_.lobbyId) && stream_ != nullptr && local_ != nullptr) {
      SendNotice(kxNetSessionControl::kLeaveNotice, localUser_);
      gs::LeaveLobby(info_.lobbyId);
      state_ = kStateNone;
    }
    Reset();
    qos_.reset();
  }
  for (int h : noticeHandles_) gs::UnregisterNoticeCallback(h);
  if (createCall_ != 0) gs::UnregisterCallResult(createCall_);
  if (enterCall_ != 0) gs::UnregisterCallResult(enterCall_);
}

void kxNetSessionWin32::BindPlatform(gs::LobbyClient* lobby, gs::PeerTransport* peers) {
  boundLobby_ = lobby;
  boundPeers_ = peers;
  localUser_ = peers != nullptr ? peers->LocalUserId() : kxNetLocalUserId();
}

void kxNetSessionWin32::Reset() {
  state_ = kStateNone;
  local_ = nullptr;
  info_.Clear();
  SetError(0, 0);
  leaveActive_ = leaveNow_ = leaveFrames_ = 0;
  memberCounter_ = kFirstMemberNumber;
  if (messages_ != nullptr) messages_->CloseAll();
  messages_.reset();
  if (stream_ != nullptr) stream_->CloseAll();
  stream_.reset();
  success_ = 1;
  joinRequests_.clear();
  if (boundPeers_ == nullptr) localUser_ = kxNetLocalUserId();
}

void kxNetSessionWin32::RegisterCallResult(uint64_t call, int32_t id) {
  if (call == 0) return;
  gs::RegisterCallResult(
      call, id,
      [](void* self, uint64_t c, const void* data, uint32_t size, bool io) {
        auto* s = static_cast<kxNetSessionWin32*>(self);
        if (c == s->createCall_) {
          s->createCall_ = 0;
          gs::LobbyCreatedResult r;
          const bool ok = !io && size == sizeof r;
          if (ok) std::memcpy(&r, data, sizeof r);
          s->OnLobbyCreated(!ok, r.result, r.lobby);
        } else if (c == s->enterCall_) {
          s->enterCall_ = 0;
          gs::LobbyEnterResult r;
          const bool ok = !io && size == sizeof r;
          if (ok) std::memcpy(&r, data, sizeof r);
          s->OnLobbyEnter(!ok, r.lobby, r.response);
        }
      },
      this);
}

bool kxNetSessionWin32::CreateLobby(const kxNetSessionSettings& settings) {
  if (state_ != kStateNone || createCall_ != 0) return false;
  PlatformScope scope(this);
  Reset();
  info_.memberLimit = ClampMemberLimit(settings.memberLimit);
  std::copy(std::begin(settings.attributes), std::end(settings.attributes), std::begin(info_.attributes));
  CopyLobbyText(info_.text1, sizeof info_.text1, std::string(settings.text1, strnlen(settings.text1, 64)));
  CopyLobbyText(info_.text2, sizeof info_.text2, std::string(settings.text2, strnlen(settings.text2, 8)));
  hostMigration_ = settings.hostMigration;
  int32_t type = gs::kLobbyPublic;
  info_.privateFlag = 0;
  if (settings.privateFlag >= 1) {
    type = gs::kLobbyPrivate;
    info_.privateFlag = 1;
  } else if (settings.invisible != 0) {
    type = gs::kLobbyInvisible;
  }
  createCall_ = gs::CreateLobby(type, info_.memberLimit);
  if (createCall_ == 0) {
    // No lobby service: the creation fails at once, as the platform's would.
    state_ = kStateCreating;
    host_ = 1;
    OnLobbyCreated(true, 0, 0);
    return true;
  }
  RegisterCallResult(createCall_, gs::kCallLobbyCreated);
  state_ = kStateCreating;
  done_ = 0;
  success_ = 0;
  host_ = 1;
  return true;
}

void kxNetSessionWin32::OnLobbyCreated(bool ioFailure, int32_t result, uint64_t lobbyId) {
  PlatformScope scope(this);
  if (!ioFailure && result == gs::kResultOk && gs::IsValidId(lobbyId)) {
    info_.lobbyId = lobbyId;
    gs::SetLobbyOwner(lobbyId, localUser_);
    gs::SetLobbyMemberLimit(lobbyId, info_.memberLimit);
    for (kxNetSessionMember& m : info_.members) {
      if (m.memberNumber == 0) {
        m.memberNumber = kFirstMemberNumber;
        break;
      }
    }
    local_ = info_.AddMember(localUser_, lobbyId);
    if (local_ != nullptr && local_->memberNumber == 0) local_->memberNumber = kFirstMemberNumber;
    for (const kxNetSessionAttribute& a : info_.attributes) {
      if (a.present == 0) continue;
      if (a.key == kxNetSessionPasswordAttribute && a.value != -1)
        gs::SetLobbyData(lobbyId, gs::kLobbyPasswordKey, std::to_string(a.value).c_str());
      else
        SetLobbyInt(lobbyId, a.key, a.value);
    }
    SetLobbyInt(lobbyId, 1000, static_cast<int32_t>(gs::IdAccountNumber(localUser_)));
    SetLobbyString(lobbyId, 1001, info_.text1);
    SetLobbyString(lobbyId, 1002, info_.text2);
    SetLobbyInt(lobbyId, 1003, info_.privateFlag);
    for (const kxNetSessionPair& p : extraPairs_) SetLobbyInt(lobbyId, p.key, p.value);
    messages_ = std::make_unique<kxNetTCPSocket>();
    messages_->Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
    stream_ = std::make_unique<kxNetSessionTCPSocket>();
    stream_->Init(info_.memberLimit);
    if (qos_ == nullptr) qos_ = std::make_unique<kxNetSessionQos>();
    qos_->Start(kxNetSessionInfo::kMaxMembers);
  } else {
    SetError(1, -1);
  }
  done_ = 1;
  success_ = 1;
  state_ = kStateInSession;
}

bool kxNetSessionWin32::JoinLobby(const kxNetSessionSearchResult* result) {
  if (result == nullptr) return false;
  int32_t password = -1;
  for (const kxNetSessionAttribute& a : result->attributes)
    if (a.key == kxNetSessionPasswordAttribute && a.present != 0) password = a.value;
  return JoinLobbyWithPassword(result->lobbyId, password);
}

bool kxNetSessionWin32::JoinInvitedLobby(uint64_t lobbyId) { return JoinLobbyWithPassword(lobbyId, -1); }

bool kxNetSessionWin32::JoinLobbyWithPassword(uint64_t lobbyId, int32_t password) {
  if (state_ != kStateNone || enterCall_ != 0) return false;
  PlatformScope scope(this);
  Reset();
  local_ = &info_.members[0];
  local_->memberNumber = 0;
  local_->userId = localUser_;
  local_->identity.Set(localUser_);
  SetError(0, 0);
  joinPassword_ = password;
  enterCall_ = gs::JoinLobby(lobbyId, password != -1 ? std::to_string(password) : std::string());
  host_ = 0;
  state_ = kStateJoining;
  done_ = 0;
  success_ = 0;
  if (enterCall_ == 0) {
    OnLobbyEnter(true, lobbyId, gs::kLobbyEnterError);
    return true;
  }
  RegisterCallResult(enterCall_, gs::kCallLobbyEnter);
  return true;
}

uint64_t kxNetSessionWin32::LobbyOwner() const { return gs::GetLobbyOwner(info_.lobbyId); }

void kxNetSessionWin32::OnLobbyEnter(bool ioFailure, uint64_t lobbyId, uint32_t response) {
  PlatformScope scope(this);
  if (!ioFailure && response == gs::kLobbyEnterSuccess) {
    info_.lobbyId = lobbyId;
    if (qos_ == nullptr) qos_ = std::make_unique<kxNetSessionQos>();
    qos_->Start(kxNetSessionInfo::kMaxMembers);
    ReadLobbyData();
    std::string flag;
    GetLobbyValue(lobbyId, 1003, &flag);
    info_.privateFlag = flag == "1" ? 1 : 0;
    const uint64_t owner = LobbyOwner();
    messages_ = std::make_unique<kxNetTCPSocket>();
    messages_->Setup({owner, kNetChannelMessages}, kxNetTCPSocket::kModeSingle);
    stream_ = std::make_unique<kxNetSessionTCPSocket>();
    stream_->InitSingle(owner);
    gs::AcceptPeerSession(owner);
    joinStep_ = 3;
    ChangeJoinStep(0);
    return;
  }
  SetError(!ioFailure && response == gs::kLobbyEnterFull ? 9 : 7, -1);
  done_ = 1;
  state_ = kStateNone;
}

void kxNetSessionWin32::ReadLobbyData() {
  if (dataHandler_ == nullptr) return;
  readPairs_.clear();
  ReadLobbyAttributes(info_.attributes, info_.lobbyId, &readPairs_);
  if (readPairs_.empty()) return;
  std::vector<kxNetSessionPair> pairs = std::move(readPairs_);
  readPairs_.clear();
  dataHandler_(pairs.data(), static_cast<int32_t>(pairs.size()), dataHandlerUser_);
}

void kxNetSessionWin32::SortMembers() {
  const int32_t count = std::clamp(info_.memberCount, 0, kxNetSessionInfo::kMaxMembers);
  auto key = [](const kxNetSessionMember& m) {
    return m.memberNumber == 0 ? INT64_MAX : static_cast<int64_t>(m.memberNumber);
  };
  std::stable_sort(info_.members, info_.members + count,
                   [&](const kxNetSessionMember& a, const kxNetSessionMember& b) { return key(a) < key(b); });
  local_ = info_.FindMember(localUser_);
}

void kxNetSessionWin32::Notify(int32_t kind, const void* argument) {
  auto it = listeners_.find(kind);
  if (it != listeners_.end() && it->second) it->second(argument);
}

void kxNetSessionWin32::RegisterListener(int32_t kind, Listener listener) {
  if (listeners_.count(kind) != 0) return;
  listeners_[kind] = std::move(listener);
}

void kxNetSessionWin32::ClearListeners() {
  info_.ownerChange = 0;
  ownerChangePending_ = 0;
  SetError(0, 0);
  listeners_.clear();
}

void kxNetSessionWin32::SendAll(const void* data, uint32_t size) {
  if (stream_ != nullptr) stream_->SendAll(data, static_cast<int32_t>(size));
}

void kxNetSessionWin32::SendTo(uint64_t userId, const void* data, uint32_t size) {
  if (stream_ != nullptr) stream_->SendTo(userId, data, static_cast<int32_t>(size));
}

void kxNetSessionWin32::SendNotice(int16_t type, uint64_t userId) {
  uint8_t m[kxNetSessionControl::kNoticeSize];
  SessHeader(m, sizeof m, type);
  SessPut64(m + 8, userId);
  SendAll(m, sizeof m);
}

void kxNetSessionWin32::SendRefusal(uint64_t requester, uint32_t result) {
  uint8_t m[kxNetSessionControl::kJoinReplySize];
  SessHeader(m, sizeof m, kxNetSessionControl::kJoinReply);
  SessPut32(m + 8, result);
  SessPut64(m + 48, requester);
  SessPut64(m + 56, localUser_);
  SendTo(requester, m, sizeof m);
}

void kxNetSessionWin32::StartLeaveCountdown() {
  if (leaveActive_ != 0) return;
  leaveActive_ = 1;
  leaveNow_ = 0;
  leaveFrames_ = kLeaveFrames;
}

void kxNetSessionWin32::CloseTransports() {
  if (messages_ != nullptr) messages_->CloseAll();
  if (stream_ != nullptr) stream_->CloseAll();
}

bool kxNetSessionWin32::BeginLeave() {
  if (state_ != kStateInSession) return false;
  PlatformScope scope(this);
  const int32_t old = leaveStep_;
  leaveStep_ = 0;
  if (old >= 0 && old < 2) LeaveStep(old, 2);
  state_ = kStateLeaving;
  done_ = 0;
  success_ = 0;
  LeaveStep(0, 0);
  return true;
}

void kxNetSessionWin32::KickMember(int32_t memberNumber) {
  if (host_ == 0) return;
  PlatformScope scope(this);
  const int32_t count = std::clamp(info_.memberCount, 0, kxNetSessionInfo::kMaxMembers);
  for (int32_t i = 0; i < count; ++i) {
    if (info_.members[i].memberNumber != memberNumber) continue;
    SendNotice(kxNetSessionControl::kKick, info_.members[i].userId);
    return;
  }
}

void kxNetSessionWin32::SetLobbyClosed(bool closed) {
  if (host_ == 0 || !gs::IsValidId(info_.lobbyId)) return;
  PlatformScope scope(this);
  gs::SetLobbyType(info_.lobbyId, closed ? gs::kLobbyPrivate : gs::kLobbyPublic);
  gs::SetLobbyJoinable(info_.lobbyId, !closed);
}

void kxNetSessionWin32::OpenInviteDialog() { gs::ActivateOverlayToUser("LobbyInvite", info_.lobbyId); }

// ---------------------------------------------------------------------------
// Step machines.

void kxNetSessionWin32::ChangeJoinStep(int32_t step) {
  if (joinStep_ >= 0 && joinStep_ < 3) JoinStep(joinStep_, 2);
  joinStep_ = step;
  if (step >= 0 && step < 3) JoinStep(step, 0);
}
void kxNetSessionWin32::ChangeLeaveStep(int32_t step) {
  if (leaveStep_ >= 0 && leaveStep_ < 2) LeaveStep(leaveStep_, 2);
  leaveStep_ = step;
  if (step >= 0 && step < 2) LeaveStep(step, 0);
}
void kxNetSessionWin32::ChangeNewMemberStep(int32_t step) { newMemberStep_ = step; }
void kxNetSessionWin32::ChangeOwnerStep(int32_t step) {
  if (ownerStep_ >= 0 && ownerStep_ < 4) OwnerChangeStep(ownerStep_, 2);
  ownerStep_ = step;
  if (step >= 0 && step < 4) OwnerChangeStep(step, 0);
}

void kxNetSessionWin32::AddLatencyPeer(uint64_t userId) {
  if (qos_ != nullptr) qos_->Add(userId);
}

void kxNetSessionWin32::JoinStep(int32_t step, int32_t phase) {
  const uint64_t now = os::NowMilliseconds();
  switch (step) {
    case 0:
      if (phase == 0) {
        uint8_t m[kxNetSessionControl::kJoinRequestSize];
        SessHeader(m, sizeof m, kxNetSessionControl::kJoinRequest);
        kxNetUserId self;
        self.Set(localUser_);
        std::memcpy(m + 8, self.bytes, sizeof self.bytes);
        // Bytes 44 and 52: whether a password is given, and the password.
        SessPut32(m + 44, joinPassword_ != -1 ? 1u : 0u);
        SessPut32(m + 48, static_cast<uint32_t>(info_.joinerValue));
        SessPut32(m + 52, static_cast<uint32_t>(joinPassword_));
        SessPut64(m + 56, localUser_);
        SendAll(m, sizeof m);
        joinAccepted_ = 0;
        joinStepStart_ = now;
      } else if (phase == 1) {
        if (joinAccepted_ != 0)
          ChangeJoinStep(1);
        else if (now - joinStepStart_ >= kJoinMilliseconds)
          ChangeJoinStep(2);
      }
      return;
    case 1:
      if (phase == 0) {
        joinStepStart_ = now;
      } else if (phase == 1) {
        int32_t counted = 0;
        for (const kxNetSessionMember& m : info_.members) {
          if (!gs::IsValidId(m.userId) || m.memberNumber <= 0) continue;
          ++counted;
          AddLatencyPeer(m.userId);
        }
        if (!newMembers_.HasItems() && counted >= info_.memberCount) {
          ReadLobbyData();
          joinStep_ = 3;
          state_ = kStateInSession;
          done_ = 1;
          success_ = 1;
        } else if (now - joinStepStart_ >= kJoinMilliseconds) {
          ChangeJoinStep(2);
        }
      }
      return;
    case 2:
      if (phase == 0) {
        if (local_ != nullptr) SendNotice(kxNetSessionControl::kLeaveNotice, localUser_);
      } else if (phase == 1) {
        CloseTransports();
        if (info_.lobbyId != 0) gs::LeaveLobby(info_.lobbyId);
        SetError(7, -1);
        joinStep_ = 3;
        state_ = kStateNone;
        done_ = 1;
      }
      return;
    default: return;
  }
}

void kxNetSessionWin32::LeaveStep(int32_t step, int32_t phase) {
  switch (step) {
    case 0:
      if (phase == 0) {
        if (host_ != 0 && hostMigration_ != 0 && info_.SelectNewOwner() && local_ != nullptr) {
          const int32_t index = static_cast<int32_t>(local_ - info_.members);
          if (index + 1 < info_.memberCount && index + 1 < kxNetSessionInfo::kMaxMembers) {
            const uint64_t next = info_.members[index + 1].userId;
            SetLobbyInt(info_.lobbyId, 1000, static_cast<int32_t>(gs::IdAccountNumber(next)));
            gs::SetLobbyOwner(info_.lobbyId, next);
          }
        }
      } else if (phase == 1) {
        SetError(0, 0);
        if (local_ != nullptr) SendNotice(kxNetSessionControl::kLeaveNotice, localUser_);
        ChangeLeaveStep(1);
      }
      return;
    case 1:
      if (phase == 1) {
        CloseTransports();
        if (info_.lobbyId != 0) gs::LeaveLobby(info_.lobbyId);
        state_ = kStateNone;
        ChangeLeaveStep(2);
      } else if (phase == 2) {
        done_ = 1;
      }
      return;
    default: return;
  }
}

bool kxNetSessionWin32::IsKnownMember(const kxNetSessionNewMemberTbl::Item& item) {
  if (!gs::IsValidId(item.userId)) {
    newMembers_.PopFront();
    return true;
  }
  if (kxNetSessionMember* m = info_.FindMember(item.userId)) {
    m->memberNumber = item.memberNumber;
    if (host_ == 0) memberCounter_ = std::max(memberCounter_, item.memberNumber);
    newMembers_.PopFront();
    return true;
  }
  return false;
}

void kxNetSessionWin32::NewMemberStep(int32_t step, int32_t phase) {
  if (phase != 1) return;
  if (step == 0) {
    const kxNetSessionNewMemberTbl::Item* front = newMembers_.Front();
    if (front != nullptr && !IsKnownMember(*front)) ChangeNewMemberStep(1);
    return;
  }
  const kxNetSessionNewMemberTbl::Item* front = newMembers_.Front();
  if (front != nullptr && !IsKnownMember(*front)) {
    const kxNetSessionNewMemberTbl::Item item = *front;
    // A member announced while the table is full is dropped with its item.
    if (kxNetSessionMember* added = info_.AddMember(item.userId, info_.lobbyId)) {
      added->memberNumber = item.memberNumber;
      if (host_ == 0) memberCounter_ = std::max(memberCounter_, item.memberNumber);
      SortMembers();
      if (kxNetSessionMember* entry = info_.FindMember(item.userId)) Notify(0, entry);
      AddLatencyPeer(item.userId);
    }
    newMembers_.PopFront();
  }
  ChangeNewMemberStep(0);
}

void kxNetSessionWin32::StartOwnerChange() {
  info_.SelectNewOwner();
  ownerChangePending_ = 1;
  info_.ownerChange = 0;
  if (ownerStep_ == -1 || ownerStep_ == 4) {
    SetError(0, 0);
    ownerChangePending_ = 0;
    info_.ownerChange = 1;
    ChangeOwnerStep(0);
  }
}

void kxNetSessionWin32::OwnerChangeStep(int32_t step, int32_t phase) {
  switch (step) {
    case 0:
      if (phase == 1) ChangeOwnerStep(stream_ != nullptr ? 1 : 2);
      return;
    case 1:
      if (phase == 0) {
        CloseTransports();
      } else if (phase == 1 && (stream_ == nullptr || stream_->AllIdle())) {
        ChangeOwnerStep(2);
      }
      return;
    case 2:
      if (phase == 0 && local_ != nullptr) {
        const uint64_t owner = info_.owner.Get();
        if (local_->owner != 0) {
          host_ = 1;
          SetLobbyInt(info_.lobbyId, 1000, static_cast<int32_t>(gs::IdAccountNumber(localUser_)));
          gs::SetLobbyOwner(info_.lobbyId, localUser_);
          messages_ = std::make_unique<kxNetTCPSocket>();
          messages_->Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
          stream_ = std::make_unique<kxNetSessionTCPSocket>();
          stream_->Init(info_.memberLimit);
          for (int32_t i = 0; i < info_.memberLimit && i < kxNetSessionInfo::kMaxMembers; ++i) {
            const uint64_t id = info_.members[i].userId;
            if (!gs::IsValidId(id) || id == localUser_) continue;
            messages_->AddPeer(id);
            stream_->OpenPeer(id);
          }
        } else {
          messages_ = std::make_unique<kxNetTCPSocket>();
          messages_->Setup({owner, kNetChannelMessages}, kxNetTCPSocket::kModeSingle);
          stream_ = std::make_unique<kxNetSessionTCPSocket>();
          stream_->InitSingle(owner);
        }
      } else if (phase == 1 && (stream_ == nullptr || stream_->AllIdle())) {
        if (host_ != 0) {
          ChangeOwnerStep(3);
        } else {
          ownerChangePending_ = 0;
          info_.ownerChange = 0;
          ChangeOwnerStep(4);
        }
      }
      return;
    case 3:
      if (phase == 1) {
        for (const kxNetSessionPair& p : extraPairs_) SetLobbyInt(info_.lobbyId, p.key, p.value);
        ownerChangePending_ = 0;
        info_.ownerChange = 0;
        ChangeOwnerStep(4);
      }
      return;
    default: return;
  }
}

// ---------------------------------------------------------------------------
// Control messages.

void kxNetSessionWin32::DispatchMessages() {
  if (stream_ == nullptr) return;
  stream_->Update();
  for (int32_t s = 0; stream_ != nullptr && s < stream_->GetCount(); ++s) {
    const int32_t n = stream_->GetPendingCount(s);
    for (int32_t i = 0; i < n && stream_ != nullptr && stream_->GetPendingCount(s) > 0; ++i) {
      std::fill(dispatch_.begin(), dispatch_.end(), 0);
      const int32_t size = stream_->Read(s, dispatch_.data(), static_cast<uint32_t>(dispatch_.size()));
      stream_->Pop(s);
      if (size > 0) HandleMessage(dispatch_.data(), static_cast<uint32_t>(size));
    }
  }
}

void kxNetSessionWin32::HandleMessage(const uint8_t* m, uint32_t size) {
  if (m == nullptr || size < 8) return;
  const int16_t type = SessType(m);
  const uint32_t expected = kxNetSessionControl::SizeOf(type);
  if (expected == 0) return;  // not a control message
  // A message is read only at its type's size: a short one would be read
  // from whatever the buffer held before.
  if (SessGet32(m) != expected || size != expected) {
    ++malformed_;
    return;
  }
  ++handled_[type];
  switch (type) {
    case kxNetSessionControl::kJoinRequest: {
      const uint64_t requester = SessGet64(m + 56);
      if (!gs::IsValidId(requester)) return;
      if (info_.ownerChange == 1) {
        SendRefusal(requester, 2);
        return;
      }
      // One waiting request per requester: a member repeating its request
      // cannot grow the queue.
      for (const auto& queued : joinRequests_)
        if (SessGet64(queued.data() + 56) == requester) return;
      joinRequests_.emplace_back(m, m + size);
      return;
    }
    case kxNetSessionControl::kJoinReply: OnJoinReply(m); return;
    case kxNetSessionControl::kMemberInfo: {
      const uint64_t user = SessGet64(m + 8);
      if (!gs::IsValidId(user)) return;
      kxNetUserId identity;
      std::memcpy(identity.bytes, m + 20, sizeof identity.bytes);
      newMembers_.Add(user, identity, static_cast<int32_t>(SessGet32(m + 16)));
      return;
    }
    case kxNetSessionControl::kLeaveNotice: {
      const uint64_t user = SessGet64(m + 8);
      if (user == localUser_) {
        // Only the owner speaks to a member; the host's own notice can only
        // come from a member, which cannot end the host's lobby.
        if (host_ == 0) StartLeaveCountdown();
        return;
      }
      if (info_.FindMember(user) == nullptr) return;
      OnMemberLeft(user);
      if (host_ != 0) SendAll(m, size);
      return;
    }
    case kxNetSessionControl::kKick: {
      if (SessGet64(m + 8) != localUser_ || host_ != 0) return;
      StartLeaveCountdown();
      SetError(12, -1);
      return;
    }
    case kxNetSessionControl::kKeepAlive: {
      const uint64_t user = SessGet64(m + 8);
      const int32_t limit = std::clamp(info_.memberLimit, 0, kxNetSessionInfo::kMaxMembers);
      for (int32_t i = 0; i < limit; ++i)
        if (info_.members[i].userId == user && gs::IsValidId(user)) info_.members[i].lastHeard = SessNow();
      if (host_ == 0) return;
      for (const kxNetSessionMember& e : info_.members)
        if (gs::IsValidId(e.userId) && e.userId != user) SendTo(e.userId, m, size);
      return;
    }
    default: return;
  }
}

void kxNetSessionWin32::OnJoinReply(const uint8_t* m) {
  if (SessGet64(m + 48) != localUser_) return;
  const uint32_t result = SessGet32(m + 8);
  if (result != 0) {
    BeginLeave();
    return;
  }
  if (joinAccepted_ != 0) return;
  const uint64_t owner = SessGet64(m + 56);
  if (kxNetSessionMember* entry = info_.AddMember(owner, info_.lobbyId))
    entry->memberNumber = static_cast<int32_t>(SessGet32(m + 64));
  hostMigration_ = static_cast<int32_t>(SessGet32(m + 200));
  for (int32_t a = 0; a < kxNetSessionSearchResult::kAttributeCount; ++a) {
    const uint8_t* at = m + 76 + 12 * a;
    info_.attributes[a].key = static_cast<int32_t>(SessGet32(at));
    info_.attributes[a].present = static_cast<int32_t>(SessGet32(at + 4));
    info_.attributes[a].value = static_cast<int32_t>(SessGet32(at + 8));
  }
  // The member limit byte may say anything up to 255; the table holds 8.
  info_.memberLimit = ClampMemberLimit(m[196]);
  if (qos_ != nullptr) {
    qos_->Start(info_.memberLimit);
    qos_->Add(owner);
  }
  std::string text;
  GetLobbyValue(info_.lobbyId, 1001, &text);
  CopyLobbyText(info_.text1, sizeof info_.text1, text);
  text.clear();
  GetLobbyValue(info_.lobbyId, 1002, &text);
  CopyLobbyText(info_.text2, sizeof info_.text2, text);
  const int32_t number = static_cast<int32_t>(SessGet32(m + 68));
  if (kxNetSessionMember* self = info_.FindMember(localUser_)) self->memberNumber = number;
  memberCounter_ = number;
  SortMembers();
  joinAccepted_ = 1;
}

void kxNetSessionWin32::ProcessJoinRequests() {
  if (info_.ownerChange != 0 || joinRequests_.empty()) return;
  const std::vector<uint8_t> request = std::move(joinRequests_.front());
  joinRequests_.pop_front();
  ProcessJoinRequest(request.data());
}

void kxNetSessionWin32::ProcessJoinRequest(const uint8_t* request) {
  const uint64_t requester = SessGet64(request + 56);
  if (!gs::IsValidId(requester)) return;
  const int32_t count = std::clamp(info_.memberCount, 0, kxNetSessionInfo::kMaxMembers);
  for (int32_t i = 0; i < count; ++i)
    if (info_.members[i].userId == requester) return;
  if (host_ == 0) {
    SendRefusal(requester, 2);
    return;
  }
  // A password lobby admits whoever gives the password, or a friend this
  // host invited.
  for (const kxNetSessionAttribute& a : info_.attributes) {
    if (a.key != kxNetSessionPasswordAttribute || a.present == 0 || a.value == -1) continue;
    const bool given = SessGet32(request + 44) == 1 && static_cast<int32_t>(SessGet32(request + 52)) == a.value;
    if (!given && !gs::HasInvitedToLobby(requester, info_.lobbyId)) {
      SendRefusal(requester, 2);
      return;
    }
  }
  if (info_.memberCount >= info_.memberLimit) {
    SendRefusal(requester, 1);
    return;
  }
  kxNetSessionMember* entry = info_.AddMember(requester, info_.lobbyId);
  if (entry == nullptr) {
    SendRefusal(requester, 1);
    return;
  }
  const int32_t number = NextMemberNumber();
  entry->memberNumber = number;
  uint8_t reply[kxNetSessionControl::kJoinReplySize];
  SessHeader(reply, sizeof reply, kxNetSessionControl::kJoinReply);
  SessPut32(reply + 8, 0);
  if (local_ != nullptr) std::memcpy(reply + 12, local_->identity.bytes, 36);
  SessPut64(reply + 48, requester);
  SessPut64(reply + 56, localUser_);
  SessPut32(reply + 64, static_cast<uint32_t>(local_ != nullptr ? local_->memberNumber : 0));
  SessPut32(reply + 68, static_cast<uint32_t>(number));
  reply[72] = static_cast<uint8_t>(info_.memberCount - 1);
  for (int32_t a = 0; a < kxNetSessionSearchResult::kAttributeCount; ++a) {
    uint8_t* at = reply + 76 + 12 * a;
    SessPut32(at, static_cast<uint32_t>(info_.attributes[a].key));
    SessPut32(at + 4, static_cast<uint32_t>(info_.attributes[a].present));
    SessPut32(at + 8, static_cast<uint32_t>(info_.attributes[a].value));
  }
  reply[196] = static_cast<uint8_t>(info_.memberLimit);
  SessPut32(reply + 200, static_cast<uint32_t>(hostMigration_));
  SortMembers();
  if (kxNetSessionMember* added = info_.FindMember(requester)) Notify(0, added);
  AddLatencyPeer(requester);
  info_.joinerValue = static_cast<int32_t>(SessGet32(request + 48));
  SendTo(requester, reply, sizeof reply);
  for (const kxNetSessionMember& m : info_.members) {
    if (!gs::IsValidId(m.userId) || m.userId == localUser_) continue;
    uint8_t info[kxNetSessionControl::kMemberInfoSize];
    SessHeader(info, sizeof info, kxNetSessionControl::kMemberInfo);
    SessPut64(info + 8, m.userId);
    SessPut32(info + 16, static_cast<uint32_t>(m.memberNumber));
    std::memcpy(info + 20, m.identity.bytes, 36);
    SendAll(info, sizeof info);
  }
}

// ---------------------------------------------------------------------------

void kxNetSessionWin32::OnMemberLeft(uint64_t userId) {
  if (newMembers_.Contains(userId)) newMembers_.Remove(userId);
  const kxNetSessionMember* owner = nullptr;
  for (const kxNetSessionMember& m : info_.members)
    if (gs::IsValidId(m.userId) && m.owner != 0) {
      owner = &m;
      break;
    }
  if (owner != nullptr && owner->userId == userId) {
    if (hostMigration_ != 0) {
      StartOwnerChange();
    } else {
      StartLeaveCountdown();
      SetError(1, 8);
    }
  }
  if (kxNetSessionMember* entry = info_.FindMember(userId)) {
    gs::ClosePeerSession(userId);
    *entry = kxNetSessionMember{};
    --info_.memberCount;
    if (local_ != nullptr) {
      const uint64_t self = local_->userId;
      const int32_t at = static_cast<int32_t>(entry - info_.members);
      const int32_t limit = std::clamp(info_.memberLimit, 0, kxNetSessionInfo::kMaxMembers);
      for (int32_t i = at; i + 1 < limit; ++i) info_.members[i] = info_.members[i + 1];
      if (limit > 0 && at < limit) info_.members[limit - 1] = kxNetSessionMember{};
      local_ = info_.FindMember(self);
    }
  }
  gs::ClosePeerSession(userId);
  if (messages_ != nullptr) messages_->RemovePeer(userId);
  if (stream_ != nullptr) stream_->ClosePeer(userId);
  kxNetUserId gone;
  gone.Set(userId);
  Notify(1, &gone);
  if (qos_ != nullptr) qos_->Remove(userId);
}

void kxNetSessionWin32::OnNotice(const gs::Notice& notice) {
  if (notice.receiver != 0 && notice.receiver != localUser_) return;
  PlatformScope scope(this);
  if (notice.kind == gs::NoticeKind::kPeerSessionRequested) {
    // Searchers that are not members measure their latency to owners.
    gs::AcceptPeerSession(notice.friendId);
    return;
  }
  if (notice.kind != gs::NoticeKind::kLobbyMemberChanged || notice.lobbyId != info_.lobbyId || info_.lobbyId == 0)
    return;
  constexpr uint32_t kGone = gs::kMemberLeft | gs::kMemberDisconnected | gs::kMemberKicked | gs::kMemberBanned;
  if ((notice.stateChange & kGone) != 0) {
    OnMemberLeft(notice.friendId);
    return;
  }
  gs::AcceptPeerSession(notice.friendId);
  if (messages_ != nullptr) messages_->AddPeer(notice.friendId);
  if (stream_ != nullptr) stream_->OpenPeer(notice.friendId);
}

void kxNetSessionWin32::Update() {
  PlatformScope scope(this);
  if (state_ == kStateJoining && joinStep_ >= 0 && joinStep_ < 3) JoinStep(joinStep_, 1);
  if (state_ == kStateLeaving && leaveStep_ >= 0 && leaveStep_ < 2) LeaveStep(leaveStep_, 1);
  DispatchMessages();
  if (info_.ownerChange == 1) {
    if (ownerStep_ >= 0 && ownerStep_ < 4) OwnerChangeStep(ownerStep_, 1);
  } else {
    NewMemberStep(newMemberStep_, 1);
  }
  if (state_ != kStateInSession) return;
  if (qos_ != nullptr) {
    qos_->Update();
    const int32_t limit = std::clamp(info_.memberLimit, 0, kxNetSessionInfo::kMaxMembers);
    for (int32_t i = 0; i < limit; ++i)
      if (gs::IsValidId(info_.members[i].userId)) info_.members[i].latency = qos_->GetLatency(info_.members[i].userId);
  }
  if (leaveActive_ != 0 && --leaveFrames_ <= 0) leaveNow_ = 1;
  if (leaveNow_ != 0) {
    BeginLeave();
    return;
  }
  ProcessJoinRequests();
}
