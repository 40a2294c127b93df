#include "eos/kxeos_auth.h"

#include <cstring>
#include <string>

#include "eos/kxeos.h"
#include "memory/zokxmemory.h"
#include "onlineservices/onlineservices.h"

namespace os = platform::onlineservices;

struct kxEosAuth::Inner {
  os::AuthInterface* handle = nullptr;
  uint64_t notifyId = 0;
  uint64_t account = 0;
};

namespace {

kxEosAuth* g_auth = nullptr;
kxEosAuth::Inner* g_authInner = nullptr;
kxEosAuth::Status g_authStatus;
char g_authFirst[kxEosAuth::kTextSize];
char g_authSecond[kxEosAuth::kTextSize];

// The kinds' credential types of the services.
constexpr int32_t kCredentialOfKind[] = {
    os::kAuthPassword,      os::kAuthExchangeCode,   os::kAuthDeviceCode, os::kAuthDeveloper,
    os::kAuthAccountPortal, os::kAuthPersistentAuth, os::kAuthExternal,
};
constexpr int32_t kExternalKind = 6;
constexpr int32_t kPersistentKind = 5;

void ClearAuthStatus() {
  g_authStatus.done = 0;
  g_authStatus.code = 0;
  g_authStatus.detail = 0;
}

void FinishAuth(int32_t detail) {
  g_authStatus.done = 1;
  g_authStatus.detail = detail;
}

// The answers reach the object only while it is the one that asked.
kxEosAuth::Inner* CurrentAuth(void* clientData) {
  return clientData != nullptr && clientData == g_authInner ? g_authInner : nullptr;
}

void OnDeletePersistent(const os::AuthDeleteInfo& info) {
  if (CurrentAuth(info.clientData) == nullptr) return;
  g_authStatus.done = 1;
  if (info.result != os::kSuccess && info.result != kxEos::kAuthLoginFailed) g_authStatus.detail = info.result;
}

void OnAuthLink(const os::AuthLoginInfo& info) {
  kxEosAuth::Inner* inner = CurrentAuth(info.clientData);
  if (inner == nullptr) return;
  if (info.result == os::kSuccess) {
    inner->account = info.accountId;
    FinishAuth(0);
  } else if (os::IsOperationComplete(info.result)) {
    FinishAuth(info.result);
  }
}

void OnAuthLogin(const os::AuthLoginInfo& info) {
  kxEosAuth::Inner* inner = CurrentAuth(info.clientData);
  if (inner == nullptr) return;
  if (g_authStatus.code == kxEos::kLoginCancelled || g_authStatus.kind == kxEosAuth::kNoLogin) return;
  g_authStatus.detail = info.result;
  if (info.result == os::kSuccess) {
    inner->account = info.accountId;
    g_authStatus.done = 1;
    return;
  }
  if (info.result == os::kInvalidUser) {
    if (!info.continuanceToken.empty()) {
      os::AuthLinkAccount(inner->handle, info.continuanceToken.c_str(), inner, &OnAuthLink);
    } else {
      g_authStatus.done = 1;
    }
    return;
  }
  if (info.result == os::kOperationWillRetry || !os::IsOperationComplete(info.result)) return;
  if (g_authStatus.kind == kPersistentKind &&
      (info.result == os::kAuthRefreshFailed || info.result == os::kInvalidAuth)) {
    os::AuthDeletePersistentAuth(inner->handle, inner, &OnDeletePersistent);
    return;
  }
  g_authStatus.done = 1;
}

void OnAuthLogout(const os::AuthLogoutInfo& info) {
  if (CurrentAuth(info.clientData) == nullptr) return;
  if (info.result != os::kSuccess) FinishAuth(info.result);
}

std::string AccountText(uint64_t account) {
  if (account == 0) return "NULL";
  char text[33];
  int32_t length = sizeof text;
  if (os::AccountIdToString(account, text, &length) != os::kSuccess) return "ERROR";
  return text;
}

void OnLoginStatus(const os::LoginStatusInfo& info) {
  kxEosAuth::Inner* inner = CurrentAuth(info.clientData);
  if (inner == nullptr) return;
  if (info.previous != os::kLoggedIn || info.current != os::kNotLoggedIn) return;
  if (AccountText(inner->account) == AccountText(info.accountId)) {
    inner->account = 0;
    g_authStatus.kind = kxEosAuth::kNoLogin;
  }
  g_authStatus.done = 1;
}

}  // namespace

kxEosAuth::Status& kxEosAuth::GetStatus() { return g_authStatus; }
const char* kxEosAuth::FirstText() { return g_authFirst; }
const char* kxEosAuth::SecondText() { return g_authSecond; }

kxEosAuth* kxEosAuth::Get(bool create) {
  if (g_auth == nullptr && create) {
    zokxScopedHeapId heap(0);
    g_auth = ZOKX_NEW kxEosAuth();
  }
  return g_auth;
}

void kxEosAuth::Init(bool fetch) {
  kxEosAuth* auth = Get(true);
  if (fetch) auth->EnsureInterface();
}

void kxEosAuth::Shutdown(bool flag) {
  kxEosAuth* auth = g_auth;
  if (auth == nullptr) return;
  if (flag && auth->inner_ != nullptr && auth->inner_->handle != nullptr) {
    if (auth->inner_->account != 0) auth->Logout();
    if (auth->inner_->notifyId != 0)
      os::AuthRemoveNotifyLoginStatusChanged(auth->inner_->handle, auth->inner_->notifyId);
    auth->inner_->notifyId = 0;
  }
  g_auth = nullptr;
  zokxScopedHeapId heap(0);
  zokxDestroy(auth);
}

kxEosAuth::kxEosAuth() {
  inner_ = ZOKX_NEW Inner();
  g_authInner = inner_;
}

kxEosAuth::~kxEosAuth() {
  if (g_authInner == inner_) g_authInner = nullptr;
  zokxDestroy(inner_);
  inner_ = nullptr;
}

bool kxEosAuth::EnsureInterface() {
  ClearAuthStatus();
  if (inner_ == nullptr) return false;
  if (inner_->handle != nullptr) return true;
  os::Platform* platform = kxEosPlatform::Handle();
  if (platform == nullptr) {
    g_authStatus.code = kxEos::kNoPlatform;
    g_authStatus.detail = kxEos::kNoDetail;
    return false;
  }
  inner_->handle = os::GetAuthInterface(platform);
  if (inner_->handle == nullptr) {
    g_authStatus.code = kxEos::kAuthNoInterface;
    g_authStatus.detail = kxEos::kNoDetail;
    return false;
  }
  if (inner_->notifyId == 0)
    inner_->notifyId = os::AuthAddNotifyLoginStatusChanged(inner_->handle, inner_, &OnLoginStatus);
  return true;
}

int32_t kxEosAuth::Login(int32_t kind, const char* first, const char* second, int32_t externalType) {
  const std::string firstText = first != nullptr ? first : "";
  const std::string secondText = second != nullptr ? second : "";
  if (inner_ == nullptr) return kxEos::kAuthNoInterface;
  ClearAuthStatus();
  auto fail = [](int32_t code) {
    g_authStatus.code = code;
    g_authStatus.detail = kxEos::kNoDetail;
    g_authStatus.done = 1;
    return code;
  };
  if (inner_->handle == nullptr) return fail(kxEos::kAuthNoInterface);
  if (firstText.size() >= static_cast<size_t>(kTextSize) || secondText.size() >= static_cast<size_t>(kTextSize))
    return fail(kxEos::kAuthTextTooLong);
  if (kind < 0 || kind > kExternalKind) return fail(kxEos::kAuthLoginFailed);
  std::memcpy(g_authFirst, firstText.c_str(), firstText.size() + 1);
  std::memcpy(g_authSecond, secondText.c_str(), secondText.size() + 1);

  os::AuthLoginOptions options;
  options.apiVersion = 3;
  options.credentialsApiVersion = 4;
  options.scopeFlags = 1;
  options.credentialType = kCredentialOfKind[kind];
  switch (kind) {
    case 0:
    case 3:
      options.id = g_authFirst;
      options.token = g_authSecond;
      break;
    case 1: options.token = g_authFirst; break;
    case kExternalKind:
      options.token = g_authFirst;
      options.externalType = externalType == 1   ? os::kExternalAppTicket
                             : externalType == 2 ? os::kExternalSession
                                                 : os::kExternalNone;
      break;
    default: break;
  }
  g_authStatus.kind = kind;
  os::AuthLogin(inner_->handle, options, inner_, &OnAuthLogin);
  g_authStatus.done = 0;
  return g_authStatus.code;
}

int32_t kxEosAuth::Logout() {
  ClearAuthStatus();
  if (inner_ == nullptr || inner_->handle == nullptr) {
    g_authStatus.code = kxEos::kAuthNoInterface;
    g_authStatus.detail = kxEos::kNoDetail;
    return g_authStatus.code;
  }
  if (inner_->account == 0) {
    g_authStatus.code = kxEos::kAuthNobodyLoggedIn;
    g_authStatus.detail = kxEos::kNoDetail;
    return g_authStatus.code;
  }
  os::AuthLogout(inner_->handle, inner_->account, inner_, &OnAuthLogout);
  g_authStatus.done = 0;
  return 0;
}

void kxEosAuth::CancelLogin() {
  g_authStatus.done = 1;
  g_authStatus.code = kxEos::kLoginCancelled;
  g_authStatus.detail = 0;
  g_authStatus.kind = kNoLogin;
}

bool kxEosAuth::IsDone() const { return g_authStatus.done != 0; }
int32_t kxEosAuth::LastError() const { return inner_ != nullptr ? g_authStatus.code : kxEos::kAuthNoInterface; }
int32_t kxEosAuth::LastResult() const { return inner_ != nullptr ? g_authStatus.detail : 0; }
bool kxEosAuth::IsLoggedIn() const { return inner_ != nullptr && inner_->account != 0; }
uint64_t kxEosAuth::AccountId() const { return inner_ != nullptr ? inner_->account : 0; }
