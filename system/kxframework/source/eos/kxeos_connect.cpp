#include "eos/kxeos_connect.h"

#include <string>

#include "eos/kxeos.h"
#include "eos/kxeos_auth.h"
#include "memory/zokxmemory.h"
#include "onlineservices/onlineservices.h"

namespace os = platform::onlineservices;

struct kxEosConnect::Inner {
  os::ConnectInterface* handle = nullptr;
  uint64_t notifyId = 0;
  uint64_t productUser = 0;
};

namespace {

kxEosConnect* g_connect = nullptr;
kxEosConnect::Inner* g_connectInner = nullptr;
kxEosConnect::Status g_connectStatus;

kxEosConnect::Inner* CurrentConnect(void* clientData) {
  return clientData != nullptr && clientData == g_connectInner ? g_connectInner : nullptr;
}

void ClearConnectStatus() {
  g_connectStatus.done = 0;
  g_connectStatus.code = 0;
  g_connectStatus.detail = 0;
}

// Nobody is told when the product user's authentication runs out: the next
// login finds out.
void OnAuthExpiration(void*, uint64_t) {}

void OnConnectCreateUser(const os::ConnectLoginInfo& info) {
  kxEosConnect::Inner* inner = CurrentConnect(info.clientData);
  if (inner == nullptr || g_connectStatus.code == kxEos::kConnectLoginCancelled) return;
  if (info.result == os::kSuccess) inner->productUser = info.productUserId;
  g_connectStatus.done = 1;
  g_connectStatus.detail = info.result;
}

void OnConnectLogin(const os::ConnectLoginInfo& info) {
  kxEosConnect::Inner* inner = CurrentConnect(info.clientData);
  if (inner == nullptr || g_connectStatus.code == kxEos::kConnectLoginCancelled) return;
  if (info.result == os::kSuccess) {
    inner->productUser = info.productUserId;
    g_connectStatus.done = 1;
    g_connectStatus.detail = 0;
    return;
  }
  if (info.result == os::kInvalidUser) {
    os::ConnectCreateUser(inner->handle, info.continuanceToken.c_str(), inner, &OnConnectCreateUser);
    return;
  }
  g_connectStatus.done = 1;
  g_connectStatus.detail = info.result;
}

bool StartConnectUserLogin(kxEosConnect::Inner* inner, int32_t type, const char* token) {
  ClearConnectStatus();
  os::ConnectLoginOptions options;
  options.apiVersion = 2;
  options.credentialsApiVersion = 1;
  options.credentialType = type;
  options.token = token;
  os::ConnectLogin(inner->handle, options, inner, &OnConnectLogin);
  g_connectStatus.done = 0;
  return true;
}

}  // namespace

kxEosConnect::Status& kxEosConnect::GetStatus() { return g_connectStatus; }

kxEosConnect* kxEosConnect::Get(bool create) {
  if (g_connect == nullptr && create) {
    zokxScopedHeapId heap(0);
    g_connect = ZOKX_NEW kxEosConnect();
  }
  return g_connect;
}

void kxEosConnect::Init(bool fetch) {
  kxEosConnect* connect = Get(true);
  if (fetch) connect->EnsureInterface();
}

void kxEosConnect::Shutdown(bool flag) {
  kxEosConnect* connect = g_connect;
  if (connect == nullptr) return;
  if (flag && connect->inner_ != nullptr) {
    connect->ClearUser();
    if (connect->inner_->handle != nullptr && connect->inner_->notifyId != 0)
      os::ConnectRemoveNotifyAuthExpiration(connect->inner_->handle, connect->inner_->notifyId);
    connect->inner_->notifyId = 0;
  }
  g_connect = nullptr;
  zokxScopedHeapId heap(0);
  zokxDestroy(connect);
}

kxEosConnect::kxEosConnect() {
  inner_ = ZOKX_NEW Inner();
  g_connectInner = inner_;
}

kxEosConnect::~kxEosConnect() {
  if (g_connectInner == inner_) g_connectInner = nullptr;
  zokxDestroy(inner_);
  inner_ = nullptr;
}

bool kxEosConnect::EnsureInterface() {
  ClearConnectStatus();
  if (inner_ == nullptr) return false;
  if (inner_->handle != nullptr) return true;
  os::Platform* platform = kxEosPlatform::Handle();
  if (platform == nullptr) {
    g_connectStatus.code = kxEos::kNoPlatform;
    g_connectStatus.detail = kxEos::kNoDetail;
    return false;
  }
  inner_->handle = os::GetConnectInterface(platform);
  if (inner_->handle == nullptr) {
    g_connectStatus.code = kxEos::kConnectUnavailable;
    g_connectStatus.detail = kxEos::kNoDetail;
    return false;
  }
  if (inner_->notifyId == 0)
    inner_->notifyId = os::ConnectAddNotifyAuthExpiration(inner_->handle, inner_, &OnAuthExpiration);
  return true;
}

bool kxEosConnect::Login(int32_t kind, const char* token) {
  if (inner_ == nullptr || inner_->handle == nullptr) return false;
  if (kind == 1) return StartConnectUserLogin(inner_, os::kConnectAppTicket, token);
  if (kind == 3) return StartConnectUserLogin(inner_, os::kConnectSession, token);
  return false;
}

bool kxEosConnect::LoginWithAuth(int32_t kind, const char* token, uint64_t epicAccount) {
  if (inner_ == nullptr || inner_->handle == nullptr) return false;
  if (kind == 1 || kind == 3) return Login(kind, token);
  if (kind != 18) return false;
  // The Auth account's access token; without one no login starts.
  std::string access;
  os::AuthInterface* auth = os::GetAuthInterface(kxEosPlatform::Handle());
  if (!os::AuthCopyUserAuthToken(auth, epicAccount, &access)) return false;
  return StartConnectUserLogin(inner_, os::kConnectAuthAccessToken, access.c_str());
}

void kxEosConnect::CancelLogin() {
  g_connectStatus.done = 1;
  g_connectStatus.code = kxEos::kConnectLoginCancelled;
  g_connectStatus.detail = 0;
}

void kxEosConnect::ClearUser() {
  if (inner_ != nullptr) inner_->productUser = 0;
}

bool kxEosConnect::IsDone() const { return g_connectStatus.done != 0; }
int32_t kxEosConnect::LastError() const { return inner_ != nullptr ? g_connectStatus.code : kxEos::kConnectNoState; }
int32_t kxEosConnect::LastResult() const { return inner_ != nullptr ? g_connectStatus.detail : 0; }
bool kxEosConnect::IsLoggedIn() const { return inner_ != nullptr && inner_->productUser != 0; }
uint64_t kxEosConnect::ProductUserId() const { return inner_ != nullptr ? inner_->productUser : 0; }
