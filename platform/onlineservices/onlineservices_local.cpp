// The local online services: answers queued by the calls and delivered by
// PlatformTick; accounts and product users derived from the game service's
// application ticket.
#include "onlineservices/onlineservices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "os/inifile.h"

namespace platform::onlineservices {

struct Platform {
  int32_t unused = 0;
};
struct AuthInterface {
  int32_t unused = 0;
};
struct ConnectInterface {
  int32_t unused = 0;
};

namespace {

struct Notify {
  void* clientData = nullptr;
  LoginStatusCallback status = nullptr;
  AuthExpirationCallback expiration = nullptr;
};

struct State {
  std::recursive_mutex lock;
  bool initialized = false;
  Platform* platform = nullptr;
  AuthInterface auth;
  ConnectInterface connect;
  std::vector<std::function<void()>> answers;  // delivered by the next tick
  std::set<uint64_t> productUsers;             // made by ConnectCreateUser
  std::map<uint64_t, uint64_t> pendingCreate;  // continuance token number -> account
  std::set<uint64_t> loggedInAccounts;
  std::map<uint64_t, Notify> notifies;
  uint64_t nextNotify = 1;
  uint64_t nextToken = 1;
  Script script;
  int32_t counts[static_cast<int>(Call::kCount)] = {};
  RecordedOptions recorded;
};

State& S() {
  static State state;
  return state;
}

void Count(Call call) { ++S().counts[static_cast<int>(call)]; }

std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

// Hexadecimal text (either case) to bytes; false for anything else.
bool HexToBytes(const char* text, std::vector<uint8_t>& out) {
  out.clear();
  if (text == nullptr) return false;
  const size_t n = std::strlen(text);
  if (n == 0 || n % 2 != 0) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < n; i += 2) {
    const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

// The game service user a ticket text names, 0 when it names none.
uint64_t TicketUser(const char* ticketText) {
  std::vector<uint8_t> bytes;
  uint64_t user = 0;
  if (!HexToBytes(ticketText, bytes) || !gameservice::DecodeAppTicket(bytes.data(), bytes.size(), &user)) return 0;
  return user;
}

// Accounts and product users of a game service user: distinct numbers of
// our own, never 0.
uint64_t AccountOf(uint64_t user) { return (user ^ 0xA5A5000000000000ull) | 1ull; }
uint64_t ProductUserOf(uint64_t user) { return (user ^ 0x5A5A000000000000ull) | 2ull; }

void Queue(std::function<void()> answer) { S().answers.push_back(std::move(answer)); }

int32_t Scripted(int32_t scripted, int32_t local) { return scripted != kUnscripted ? scripted : local; }

void NotifyStatus(uint64_t account, int32_t previous, int32_t current) {
  for (const auto& [id, n] : S().notifies) {
    if (n.status == nullptr) continue;
    LoginStatusInfo info;
    info.clientData = n.clientData;
    info.accountId = account;
    info.previous = previous;
    info.current = current;
    const LoginStatusCallback callback = n.status;
    Queue([callback, info] { callback(info); });
  }
}

}  // namespace

bool IsOperationComplete(int32_t result) { return result != kOperationWillRetry && result != kRequestInProgress; }

int32_t Initialize(const InitializeOptions& options) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kInitialize);
  if (s.script.initialize != kUnscripted) {
    if (s.script.initialize == kSuccess || s.script.initialize == kAlreadyConfigured) s.initialized = true;
    return s.script.initialize;
  }
  if (Empty(options.productName)) return kInvalidParameters;
  if (s.initialized) return kAlreadyConfigured;
  s.initialized = true;
  return kSuccess;
}

int32_t Shutdown() {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kShutdown);
  if (s.script.shutdown != kUnscripted && s.script.shutdown != kSuccess) return s.script.shutdown;
  if (!s.initialized) return kNotConfigured;
  s.initialized = false;
  s.answers.clear();
  s.loggedInAccounts.clear();
  return kSuccess;
}

Platform* PlatformCreate(const PlatformOptions& options) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kPlatformCreate);
  s.recorded.productId = Text(options.productId);
  s.recorded.sandboxId = Text(options.sandboxId);
  s.recorded.deploymentId = Text(options.deploymentId);
  s.recorded.clientId = Text(options.clientId);
  s.recorded.clientSecret = Text(options.clientSecret);
  s.recorded.flags = options.flags;
  if (s.script.platformCreateFails || !s.initialized || s.platform != nullptr) return nullptr;
  if (Empty(options.productId) || Empty(options.sandboxId) || Empty(options.deploymentId)) return nullptr;
  s.platform = new Platform();
  return s.platform;
}

void PlatformTick(Platform* platform) {
  State& s = S();
  std::vector<std::function<void()>> answers;
  {
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    Count(Call::kPlatformTick);
    if (platform == nullptr || platform != s.platform) return;
    answers.swap(s.answers);
  }
  // Callbacks may start new calls; their answers wait for the next tick.
  for (auto& answer : answers) answer();
}

void PlatformRelease(Platform* platform) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kPlatformRelease);
  if (platform == nullptr || platform != s.platform) return;
  delete s.platform;
  s.platform = nullptr;
  s.answers.clear();
  s.notifies.clear();
}

AuthInterface* GetAuthInterface(Platform* platform) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  return platform != nullptr && platform == s.platform ? &s.auth : nullptr;
}

ConnectInterface* GetConnectInterface(Platform* platform) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  return platform != nullptr && platform == s.platform ? &s.connect : nullptr;
}

void AuthLogin(AuthInterface* auth, const AuthLoginOptions& options, void* clientData, AuthLoginCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthLogin);
  s.recorded.credentialType = options.credentialType;
  s.recorded.externalType = options.externalType;
  s.recorded.id = Text(options.id);
  s.recorded.token = Text(options.token);
  if (auth == nullptr || callback == nullptr) return;
  AuthLoginInfo info;
  info.clientData = clientData;
  // Only the application ticket is known to this back end.
  const uint64_t user = options.credentialType == kAuthExternal && options.externalType == kExternalAppTicket
                            ? TicketUser(options.token)
                            : 0;
  info.result = Scripted(s.script.authLogin, user != 0 ? kSuccess : kInvalidCredentials);
  if (info.result == kSuccess) {
    info.accountId = user != 0 ? AccountOf(user) : AccountOf(1);
    if (s.loggedInAccounts.insert(info.accountId).second) NotifyStatus(info.accountId, kNotLoggedIn, kLoggedIn);
  } else if (info.result == kInvalidUser) {
    info.continuanceToken = "link-" + std::to_string(s.nextToken++);
  }
  Queue([callback, info] { callback(info); });
}

void AuthLinkAccount(AuthInterface* auth, const char* continuanceToken, void* clientData, AuthLoginCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthLinkAccount);
  if (auth == nullptr || callback == nullptr) return;
  AuthLoginInfo info;
  info.clientData = clientData;
  info.result = Scripted(s.script.authLink, Empty(continuanceToken) ? kInvalidParameters : kSuccess);
  if (info.result == kSuccess) {
    info.accountId = AccountOf(0x10000u + s.nextToken++);
    s.loggedInAccounts.insert(info.accountId);
  }
  Queue([callback, info] { callback(info); });
}

void AuthLogout(AuthInterface* auth, uint64_t accountId, void* clientData, AuthLogoutCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthLogout);
  if (auth == nullptr || callback == nullptr) return;
  AuthLogoutInfo info;
  info.clientData = clientData;
  info.accountId = accountId;
  info.result = Scripted(s.script.authLogout, s.loggedInAccounts.count(accountId) != 0 ? kSuccess : kNotFound);
  if (info.result == kSuccess) {
    s.loggedInAccounts.erase(accountId);
    NotifyStatus(accountId, kLoggedIn, kNotLoggedIn);
  }
  Queue([callback, info] { callback(info); });
}

void AuthDeletePersistentAuth(AuthInterface* auth, void* clientData, AuthDeleteCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthDeletePersistentAuth);
  if (auth == nullptr || callback == nullptr) return;
  AuthDeleteInfo info;
  info.clientData = clientData;
  info.result = Scripted(s.script.authDelete, kSuccess);
  Queue([callback, info] { callback(info); });
}

uint64_t AuthAddNotifyLoginStatusChanged(AuthInterface* auth, void* clientData, LoginStatusCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthAddNotify);
  if (auth == nullptr) return 0;
  const uint64_t id = s.nextNotify++;
  s.notifies[id] = Notify{clientData, callback, nullptr};
  return id;
}

void AuthRemoveNotifyLoginStatusChanged(AuthInterface* /*auth*/, uint64_t id) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthRemoveNotify);
  s.notifies.erase(id);
}

bool AuthCopyUserAuthToken(AuthInterface* auth, uint64_t accountId, std::string* accessToken) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kAuthCopyToken);
  if (auth == nullptr || s.loggedInAccounts.count(accountId) == 0) return false;
  if (accessToken != nullptr) *accessToken = "access-" + std::to_string(accountId);
  return true;
}

int32_t AccountIdToString(uint64_t accountId, char* out, int32_t* length) {
  if (accountId == 0 || out == nullptr || length == nullptr) return kInvalidParameters;
  if (*length < 33) {
    *length = 33;
    return kLimitExceeded;
  }
  std::snprintf(out, 33, "%016llx%016llx", static_cast<unsigned long long>(accountId),
                static_cast<unsigned long long>(~accountId));
  *length = 33;
  return kSuccess;
}

void ConnectLogin(ConnectInterface* connect, const ConnectLoginOptions& options, void* clientData,
                  ConnectLoginCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kConnectLogin);
  s.recorded.credentialType = options.credentialType;
  s.recorded.token = Text(options.token);
  if (connect == nullptr || callback == nullptr) return;
  ConnectLoginInfo info;
  info.clientData = clientData;
  uint64_t user = 0;
  if (options.credentialType == kConnectAppTicket) {
    user = TicketUser(options.token);
  } else if (options.credentialType == kConnectAuthAccessToken && !Empty(options.token) &&
             std::strncmp(options.token, "access-", 7) == 0) {
    user = std::strtoull(options.token + 7, nullptr, 10);
  }
  int32_t local = kInvalidCredentials;
  if (user != 0) local = s.productUsers.count(ProductUserOf(user)) != 0 ? kSuccess : kInvalidUser;
  info.result = Scripted(s.script.connectLogin, local);
  if (info.result == kSuccess) {
    info.productUserId = ProductUserOf(user != 0 ? user : 1);
  } else if (info.result == kInvalidUser) {
    const uint64_t token = s.nextToken++;
    s.pendingCreate[token] = user != 0 ? user : 1;
    info.continuanceToken = "create-" + std::to_string(token);
  }
  Queue([callback, info] { callback(info); });
}

void ConnectCreateUser(ConnectInterface* connect, const char* continuanceToken, void* clientData,
                       ConnectLoginCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kConnectCreateUser);
  if (connect == nullptr || callback == nullptr) return;
  ConnectLoginInfo info;
  info.clientData = clientData;
  uint64_t user = 0;
  if (!Empty(continuanceToken) && std::strncmp(continuanceToken, "create-", 7) == 0) {
    const auto it = s.pendingCreate.find(std::strtoull(continuanceToken + 7, nullptr, 10));
    if (it != s.pendingCreate.end()) {
      user = it->second;
      s.pendingCreate.erase(it);
    }
  }
  info.result = Scripted(s.script.connectCreateUser, user != 0 ? kSuccess : kInvalidParameters);
  if (info.result == kSuccess) {
    info.productUserId = ProductUserOf(user != 0 ? user : 1);
    s.productUsers.insert(info.productUserId);
  }
  Queue([callback, info] { callback(info); });
}

uint64_t ConnectAddNotifyAuthExpiration(ConnectInterface* connect, void* clientData, AuthExpirationCallback callback) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kConnectAddNotify);
  if (connect == nullptr) return 0;
  const uint64_t id = s.nextNotify++;
  s.notifies[id] = Notify{clientData, nullptr, callback};
  return id;
}

void ConnectRemoveNotifyAuthExpiration(ConnectInterface* /*connect*/, uint64_t id) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  Count(Call::kConnectRemoveNotify);
  s.notifies.erase(id);
}

int32_t ByteArrayToString(const uint8_t* bytes, uint32_t count, char* out, uint32_t* length) {
  {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    if (S().script.byteArrayToStringFails) return kInvalidParameters;
  }
  if ((bytes == nullptr && count > 0) || out == nullptr || length == nullptr) return kInvalidParameters;
  const uint32_t need = count * 2 + 1;
  if (*length < need) {
    *length = need;
    return kLimitExceeded;
  }
  static const char kDigits[] = "0123456789ABCDEF";
  for (uint32_t i = 0; i < count; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  out[2 * count] = '\0';
  *length = need;
  return kSuccess;
}

IdentitySettings DefaultIdentitySettings() {
  IdentitySettings d;
  d.productId = "71656c70726f647563740000000000a1";
  d.sandboxId = "71656c73616e64626f78000000000b02";
  d.deploymentId = "71656c6465706c6f790000000000c003";
  d.clientId = "QelLocalClient000000000000000001";
  d.clientSecret = "QelLocalSecret+000000000000000000000000000+";
  return d;
}

IdentitySettings ReadIdentitySettings(const char* settingsPath) {
  const std::string path = gameservice::ResolveSettingsPath(settingsPath);
  IdentitySettings settings = DefaultIdentitySettings();
  // A sentinel default tells a missing key from an empty one.
  constexpr const char* kMissing = "\x01";
  auto read = [&](const char* key, std::string& field) {
    char buffer[128];
    os::GetPrivateProfileString("online", key, kMissing, buffer, sizeof buffer, path.c_str());
    if (std::strcmp(buffer, kMissing) != 0) field = buffer;
  };
  read("product", settings.productId);
  read("sandbox", settings.sandboxId);
  read("deployment", settings.deploymentId);
  read("client", settings.clientId);
  read("secret", settings.clientSecret);
  return settings;
}

void SetScript(const Script* script) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  s.script = script != nullptr ? *script : Script{};
}

int32_t GetCallCount(Call call) {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  return s.counts[static_cast<int>(call)];
}

RecordedOptions GetRecordedOptions() {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  return s.recorded;
}

void ResetForTests() {
  State& s = S();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  s.initialized = false;
  delete s.platform;
  s.platform = nullptr;
  s.answers.clear();
  s.productUsers.clear();
  s.pendingCreate.clear();
  s.loggedInAccounts.clear();
  s.notifies.clear();
  s.script = Script{};
  for (int32_t& c : s.counts) c = 0;
  s.recorded = RecordedOptions{};
}

}  // namespace platform::onlineservices
