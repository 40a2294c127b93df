#include "eos/kxeos.h"

#include <cstring>
#include <memory>
#include <vector>

#include "eos/kxeos_auth.h"
#include "eos/kxeos_connect.h"
#include "gameservice/gameservice.h"
#include "memory/zokxmemory.h"

namespace gs = platform::gameservice;
namespace os = platform::onlineservices;

namespace {

kxEos* g_eos = nullptr;

os::Platform* g_platform = nullptr;
int32_t g_platformResult = 0;
std::unique_ptr<os::IdentitySettings> g_identity;

constexpr int32_t kInitializeApiVersion = 4;
constexpr int32_t kPlatformApiVersion = 11;
// The services' opt-in overlay flags of the three graphics interfaces.
constexpr uint64_t kPlatformFlags = 0x70;
constexpr uint32_t kTicketBufferSize = 1024;
// The Auth login kind and external type of the application ticket.
constexpr int32_t kAuthKindExternal = 6;
constexpr int32_t kExternalAppTicket = 1;
constexpr int32_t kConnectKindAppTicket = 1;

void DeliverResult(void* user, uint64_t call, const void* data, uint32_t size, bool ioFailure) {
  kxEos::CallResult* result = static_cast<kxEos::CallResult*>(user);
  if (result->call != call) return;
  result->call = 0;  // the service ends the registration with the delivery
  if (result->object != nullptr && result->function != nullptr)
    (result->object->*result->function)(data, size, ioFailure);
}

const os::IdentitySettings& Identity() {
  if (g_identity == nullptr) g_identity = std::make_unique<os::IdentitySettings>(os::ReadIdentitySettings(nullptr));
  return *g_identity;
}

}  // namespace

// ---- platform

int32_t kxEosPlatform::Create() {
  g_platformResult = 0;
  const os::IdentitySettings& id = Identity();
  int32_t result = 0;
  if (id.productId.empty()) {
    result = kxEos::kNoProductId;
  } else if (id.sandboxId.empty()) {
    result = kxEos::kNoSandboxId;
  } else if (id.deploymentId.empty()) {
    result = kxEos::kNoDeploymentId;
  } else if (id.clientId.empty() != id.clientSecret.empty()) {
    result = kxEos::kHalfClientCredentials;
  } else {
    os::PlatformOptions options;
    options.apiVersion = kPlatformApiVersion;
    options.productId = id.productId.c_str();
    options.sandboxId = id.sandboxId.c_str();
    options.deploymentId = id.deploymentId.c_str();
    if (!id.clientId.empty()) {
      options.clientId = id.clientId.c_str();
      options.clientSecret = id.clientSecret.c_str();
    }
    options.isServer = false;
    options.flags = kPlatformFlags;
    g_platform = os::PlatformCreate(options);
    if (g_platform == nullptr) result = kxEos::kPlatformCreateFailed;
  }
  g_platformResult = result;
  return result;
}

void kxEosPlatform::Tick() {
  if (g_platform != nullptr) os::PlatformTick(g_platform);
}

void kxEosPlatform::Release() {
  if (g_platform != nullptr) os::PlatformRelease(g_platform);
  g_platform = nullptr;
  g_platformResult = 0;
}

os::Platform* kxEosPlatform::Handle() { return g_platform; }

int32_t kxEosPlatform::Result() { return g_platformResult; }

void kxEosPlatform::SetIdentity(const os::IdentitySettings* identity) {
  if (identity == nullptr) {
    g_identity.reset();
  } else {
    g_identity = std::make_unique<os::IdentitySettings>(*identity);
  }
}

// ---- the wrapper

void kxEos::CallResult::Set(uint64_t newCall, kxEos* target, ResultFn fn) {
  Release();
  object = target;
  function = fn;
  call = newCall;
  if (call != 0) gs::RegisterCallResult(call, callbackId, &DeliverResult, this);
}

void kxEos::CallResult::Release() {
  if (call == 0) return;
  gs::UnregisterCallResult(call);
  call = 0;
}

kxEos* kxEos::Get(bool create) {
  if (g_eos == nullptr && create) {
    zokxScopedHeapId heap(0);
    g_eos = ZOKX_NEW kxEos();
  }
  return g_eos;
}

void kxEos::Initialize(bool start) {
  kxEos* eos = Get(true);
  if (start) eos->Start();
}

void kxEos::Start() {
  initialized = 0;
  error = 0;
  detail = 0;
  os::InitializeOptions options;
  options.apiVersion = kInitializeApiVersion;
  options.productName = kProductName;
  options.productVersion = kProductVersion;
  const int32_t result = os::Initialize(options);
  // Already configured (a start of an earlier run in this process) is fine.
  if (result != os::kSuccess && result != os::kAlreadyConfigured) {
    error = kInitializeFailed;
    detail = result;
    return;
  }
  const int32_t platform = kxEosPlatform::Create();
  if (platform != 0) {
    error = platform;
    detail = kNoDetail;
    return;
  }
  kxEosAuth::Init(false);
  kxEosConnect::Init(false);
  pending = kNone;
  followUp = kFollowNone;
  authMode = 0;
  initialized = 1;
}

void kxEos::Terminate(bool stop) {
  kxEos* eos = g_eos;
  if (eos != nullptr && stop && eos->initialized != 0) {
    kxEosConnect::Shutdown(true);
    kxEosAuth::Shutdown(true);
    kxEosPlatform::Release();
    const int32_t result = os::Shutdown();
    if (result != os::kSuccess) {
      eos->error = kShutdownFailed;
      eos->detail = result;
    } else {
      eos->initialized = 0;
      eos->error = 0;
      eos->detail = 0;
      eos->pending = kNone;
      eos->followUp = kFollowNone;
      eos->authMode = 0;
    }
  }
  g_eos = nullptr;
  zokxScopedHeapId heap(0);
  zokxDestroy(eos);
}

kxEos::~kxEos() {
  ticket.clear();
  ticket.shrink_to_fit();
  ticketCall.Release();
}

void kxEos::Fail(int32_t code, int32_t why) {
  error = code;
  detail = why;
  pending = kNone;
}

void kxEos::Tick() {
  if (initialized == 0) return;
  kxEosPlatform::Tick();
  switch (pending) {
    case kAuthLogin: {
      kxEosAuth* auth = kxEosAuth::Get(false);
      if (auth == nullptr || !auth->IsDone()) return;
      detail = auth->LastResult();
      if (detail != 0) {
        error = kAuthLoginFailed;
        pending = kNone;
      } else if (authMode == 1) {
        ConnectLoginAfterAuth();
      } else {
        pending = kNone;
      }
      return;
    }
    case kAuthLogout: {
      kxEosAuth* auth = kxEosAuth::Get(false);
      if (auth == nullptr || !auth->IsDone()) return;
      detail = auth->LastResult();
      if (detail != 0) {
        error = kAuthLogoutFailed;
      } else if (kxEosConnect* connect = kxEosConnect::Get(false)) {
        connect->ClearUser();
      }
      pending = kNone;
      return;
    }
    case kConnectLogin: {
      kxEosConnect* connect = kxEosConnect::Get(false);
      if (connect == nullptr || !connect->IsDone()) return;
      detail = connect->LastResult();
      if (detail != 0) error = kConnectLoginFailed;
      pending = kNone;
      return;
    }
    default: return;
  }
}

void kxEos::RequestAppTicket() {
  ticketCall.Release();
  const uint64_t call = gs::RequestEncryptedAppTicket();
  // Without a call handle nothing is registered: the wrapper waits.
  ticketCall.Set(call, this, &kxEos::OnAppTicket);
}

int32_t kxEos::StartConnectLogin() {
  if (initialized == 0) {
    Fail(kNotInitialized, kNoDetail);
    return kNotInitialized;
  }
  kxEosConnect* connect = kxEosConnect::Get(false);
  if (connect == nullptr || !connect->EnsureInterface()) {
    error = kConnectUnavailable;
    detail = connect != nullptr ? connect->LastResult() : kNoDetail;
    return kConnectUnavailable;
  }
  if (connect->IsLoggedIn()) return kOk;
  if (!ticket.empty()) {
    if (connect->Login(kConnectKindAppTicket, ticket.c_str())) {
      pending = kConnectLogin;
      return kOk;
    }
    Fail(kConnectLoginFailed, kNoDetail);
    return kConnectLoginFailed;
  }
  error = kWaitingForTicket;
  detail = 0;
  RequestAppTicket();
  followUp = kFollowConnect;
  pending = kTicket;
  return kWaitingForTicket;
}

int32_t kxEos::ConnectLogin() {
  error = 0;
  detail = 0;
  pending = kNone;
  return StartConnectLogin();
}

int32_t kxEos::ConnectLoginAfterAuth() {
  error = 0;
  detail = 0;
  if (initialized == 0) {
    Fail(kNotInitialized, kNoDetail);
    return kNotInitialized;
  }
  kxEosConnect* connect = kxEosConnect::Get(false);
  if (connect == nullptr || !connect->EnsureInterface()) {
    error = kConnectUnavailable;
    detail = connect != nullptr ? connect->LastResult() : kNoDetail;
    pending = kNone;
    return kConnectUnavailable;
  }
  if (connect->IsLoggedIn()) {
    pending = kNone;
    return kOk;
  }
  if (ticket.empty()) {
    error = kWaitingForTicket;
    RequestAppTicket();
    followUp = kFollowConnectAfterAuth;
    pending = kTicket;
    return kWaitingForTicket;
  }
  kxEosAuth* auth = kxEosAuth::Get(false);
  if (connect->LoginWithAuth(kConnectKindAppTicket, ticket.c_str(), auth != nullptr ? auth->AccountId() : 0)) {
    pending = kConnectLogin;
    return kOk;
  }
  Fail(kConnectLoginFailed, kNoDetail);
  return kConnectLoginFailed;
}

// A request starts with no error and nothing pending; without the
// platform there is none to make.
bool kxEos::BeginRequest() {
  error = 0;
  detail = 0;
  pending = kNone;
  if (initialized != 0) return true;
  Fail(kNotInitialized, kNoDetail);
  return false;
}

int32_t kxEos::AuthLogin(int32_t mode) {
  if (!BeginRequest()) return kNotInitialized;
  kxEosAuth* auth = kxEosAuth::Get(false);
  if (auth == nullptr || !auth->EnsureInterface()) {
    error = kAuthUnavailable;
    detail = auth != nullptr ? auth->LastResult() : kNoDetail;
    return kAuthUnavailable;
  }
  if (auth->IsLoggedIn()) return error;
  authMode = mode;
  if (!ticket.empty()) {
    const int32_t code = auth->Login(kAuthKindExternal, ticket.c_str(), "", kExternalAppTicket);
    if (code != 0) {
      error = code;
      detail = auth->LastResult();
      return code;
    }
    pending = kAuthLogin;
    return kOk;
  }
  error = kWaitingForTicket;
  RequestAppTicket();
  followUp = kFollowAuth;
  pending = kTicket;
  return kWaitingForTicket;
}

int32_t kxEos::AuthLogout() {
  if (!BeginRequest()) return kNotInitialized;
  kxEosAuth* auth = kxEosAuth::Get(false);
  const int32_t code = auth != nullptr ? auth->Logout() : kAuthNoInterface;
  if (code != 0) {
    error = code;
    detail = auth != nullptr ? auth->LastResult() : kNoDetail;
    return code;
  }
  pending = kAuthLogout;
  return kOk;
}

int32_t kxEos::ConnectLogout() {
  if (!BeginRequest()) return kNotInitialized;
  kxEosConnect* connect = kxEosConnect::Get(false);
  if (connect == nullptr || !connect->IsLoggedIn()) {
    Fail(kConnectNobodyLoggedIn, kNoDetail);
    return kConnectNobodyLoggedIn;
  }
  // The services have no logout of a product user: it is forgotten.
  connect->ClearUser();
  return kOk;
}

void kxEos::CancelLogin() {
  switch (pending) {
    case kAuthLogin:
      if (kxEosAuth* auth = kxEosAuth::Get(false)) auth->CancelLogin();
      Fail(kLoginCancelled, 0);
      break;
    case kTicket:
      // A ticket that arrives later is kept but starts nothing.
      Fail(kTicketWaitCancelled, 0);
      followUp = kFollowNone;
      break;
    case kConnectLogin:
      if (kxEosConnect* connect = kxEosConnect::Get(false)) connect->CancelLogin();
      Fail(kLoginCancelled, 0);
      break;
    default: break;
  }
}

void kxEos::CancelConnectLogin() {
  if (pending != kConnectLogin) return;
  if (kxEosConnect* connect = kxEosConnect::Get(false)) connect->CancelLogin();
  Fail(kConnectLoginCancelled, 0);
}

bool kxEos::IsAuthLoggedIn() const {
  const kxEosAuth* auth = kxEosAuth::Get(false);
  return auth != nullptr && auth->IsLoggedIn();
}

bool kxEos::IsConnectLoggedIn() const {
  const kxEosConnect* connect = kxEosConnect::Get(false);
  return connect != nullptr && connect->IsLoggedIn();
}

void kxEos::OnAppTicket(const void* data, uint32_t size, bool ioFailure) {
  if (ioFailure) {
    Fail(kTicketRequestFailed, kNoDetail);
    return;
  }
  gs::AppTicketResult answer;
  if (data == nullptr || size < sizeof answer) {
    Fail(kTicketRequestFailed, kNoDetail);
    return;
  }
  std::memcpy(&answer, data, sizeof answer);
  if (answer.result != gs::kResultOk) {
    Fail(kTicketRequestFailed, answer.result);
    return;
  }
  std::vector<uint8_t> bytes(kTicketBufferSize);
  uint32_t length = 0;
  if (!gs::GetEncryptedAppTicket(bytes.data(), kTicketBufferSize, &length)) {
    Fail(kTicketReadFailed, kNoDetail);
    return;
  }
  std::string text;
  {
    zokxScopedHeapId heap(0);
    text.resize(2 * length + 1);
  }
  uint32_t textLength = static_cast<uint32_t>(text.size());
  if (os::ByteArrayToString(bytes.data(), length, text.data(), &textLength) != os::kSuccess) {
    Fail(kTicketTextFailed, kNoDetail);
    return;
  }
  text.resize(textLength > 0 ? textLength - 1 : 0);
  ticket = text;
  const int32_t next = followUp;
  followUp = kFollowNone;
  switch (next) {
    case kFollowAuth: AuthLogin(authMode); break;
    case kFollowConnect:
      pending = kNone;
      error = 0;
      StartConnectLogin();
      break;
    case kFollowConnectAfterAuth: ConnectLoginAfterAuth(); break;
    default: pending = kNone; break;
  }
}
