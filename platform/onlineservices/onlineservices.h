// The online services: the library's start-up and shutdown, a platform
// object that is created, ticked and released, and two interfaces on it:
// Auth (an account of the services, logged in with a credential of one of
// several kinds) and Connect (a product user of this game, logged in with
// an external credential such as the game service's application ticket).
//
// The back end is local: every asynchronous call answers through its
// callback during a later PlatformTick on the ticking thread. The game
// service's application ticket names the user; an Auth account and a
// product user are derived from it. The first Connect login of a user in a
// process finds no product user and answers kInvalidUser with a continuance
// token; ConnectCreateUser with that token makes the user. Tests script the
// answers (SetScript) and read what was called (GetCallCount, the last
// options).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::onlineservices {

// Results. IsOperationComplete is false only for kOperationWillRetry and
// kRequestInProgress.
enum Result : int32_t {
  kSuccess = 0,
  kNoConnection = 1,
  kInvalidCredentials = 2,
  kInvalidUser = 3,
  kInvalidAuth = 4,
  kAccessDenied = 5,
  kNotFound = 13,
  kAlreadyConfigured = 15,
  kNotConfigured = 16,
  kInvalidParameters = 10,
  kLimitExceeded = 11,
  kRequestInProgress = 19,
  kUnexpectedError = 0x7FFFFFFF,
  kAuthRefreshFailed = 1013,
  kAuthExpired = 1017,
  kOperationWillRetry = 1020,
  kAuthUserInterfaceRequired = 1060,
};
bool IsOperationComplete(int32_t result);

// Credential types of an Auth login.
enum AuthCredentialType : int32_t {
  kAuthPassword = 0,
  kAuthExchangeCode = 1,
  kAuthPersistentAuth = 2,
  kAuthDeviceCode = 3,
  kAuthDeveloper = 4,
  kAuthRefreshToken = 5,
  kAuthAccountPortal = 6,
  kAuthExternal = 7,
};
// External credential kinds of kAuthExternal.
enum AuthExternalType : int32_t { kExternalNone = 0, kExternalAppTicket = 1, kExternalSession = 3 };
// Credential types of a Connect login.
enum ConnectCredentialType : int32_t { kConnectAuthAccessToken = 0, kConnectAppTicket = 1, kConnectSession = 3 };

// Login status of an Auth account.
enum LoginStatus : int32_t { kNotLoggedIn = 0, kUsingLocalProfile = 1, kLoggedIn = 2 };

struct InitializeOptions {
  int32_t apiVersion = 0;
  const char* productName = nullptr;
  const char* productVersion = nullptr;
};

struct PlatformOptions {
  int32_t apiVersion = 0;
  const char* productId = nullptr;
  const char* sandboxId = nullptr;
  const char* deploymentId = nullptr;
  const char* clientId = nullptr;  // both null: no client credentials
  const char* clientSecret = nullptr;
  bool isServer = false;
  uint64_t flags = 0;
};

struct Platform;
struct AuthInterface;
struct ConnectInterface;

// Starts the library; a second call answers kAlreadyConfigured.
int32_t Initialize(const InitializeOptions& options);
// kNotConfigured when it was not started.
int32_t Shutdown();
// Null when the library is not started or the ids are missing.
Platform* PlatformCreate(const PlatformOptions& options);
// Delivers the finished calls' answers to their callbacks.
void PlatformTick(Platform* platform);
void PlatformRelease(Platform* platform);
AuthInterface* GetAuthInterface(Platform* platform);
ConnectInterface* GetConnectInterface(Platform* platform);

// ---- Auth
struct AuthLoginOptions {
  int32_t apiVersion = 0;
  int32_t credentialsApiVersion = 0;
  int32_t credentialType = kAuthPassword;
  const char* id = nullptr;
  const char* token = nullptr;
  int32_t externalType = kExternalNone;
  uint32_t scopeFlags = 0;
};
struct AuthLoginInfo {
  int32_t result = kSuccess;
  void* clientData = nullptr;
  uint64_t accountId = 0;        // the account logged in (0: none)
  std::string continuanceToken;  // with kInvalidUser: links the account
};
using AuthLoginCallback = void (*)(const AuthLoginInfo& info);
struct AuthLogoutInfo {
  int32_t result = kSuccess;
  void* clientData = nullptr;
  uint64_t accountId = 0;
};
using AuthLogoutCallback = void (*)(const AuthLogoutInfo& info);
struct AuthDeleteInfo {
  int32_t result = kSuccess;
  void* clientData = nullptr;
};
using AuthDeleteCallback = void (*)(const AuthDeleteInfo& info);
struct LoginStatusInfo {
  void* clientData = nullptr;
  uint64_t accountId = 0;
  int32_t previous = kNotLoggedIn;
  int32_t current = kNotLoggedIn;
};
using LoginStatusCallback = void (*)(const LoginStatusInfo& info);

void AuthLogin(AuthInterface* auth, const AuthLoginOptions& options, void* clientData, AuthLoginCallback callback);
void AuthLinkAccount(AuthInterface* auth, const char* continuanceToken, void* clientData, AuthLoginCallback callback);
void AuthLogout(AuthInterface* auth, uint64_t accountId, void* clientData, AuthLogoutCallback callback);
void AuthDeletePersistentAuth(AuthInterface* auth, void* clientData, AuthDeleteCallback callback);
// Returns the notification id (never 0).
uint64_t AuthAddNotifyLoginStatusChanged(AuthInterface* auth, void* clientData, LoginStatusCallback callback);
void AuthRemoveNotifyLoginStatusChanged(AuthInterface* auth, uint64_t id);
// The account's access token; false when the account is not logged in.
bool AuthCopyUserAuthToken(AuthInterface* auth, uint64_t accountId, std::string* accessToken);
// The account id as 32 hexadecimal digits: kLimitExceeded when the buffer
// (with its terminating zero) is too small, kInvalidParameters for 0.
int32_t AccountIdToString(uint64_t accountId, char* out, int32_t* length);

// ---- Connect
struct ConnectLoginOptions {
  int32_t apiVersion = 0;
  int32_t credentialsApiVersion = 0;
  int32_t credentialType = kConnectAppTicket;
  const char* token = nullptr;
};
struct ConnectLoginInfo {
  int32_t result = kSuccess;
  void* clientData = nullptr;
  uint64_t productUserId = 0;
  std::string continuanceToken;  // with kInvalidUser: creates the user
};
using ConnectLoginCallback = void (*)(const ConnectLoginInfo& info);
using AuthExpirationCallback = void (*)(void* clientData, uint64_t productUserId);

void ConnectLogin(ConnectInterface* connect, const ConnectLoginOptions& options, void* clientData,
                  ConnectLoginCallback callback);
void ConnectCreateUser(ConnectInterface* connect, const char* continuanceToken, void* clientData,
                       ConnectLoginCallback callback);
uint64_t ConnectAddNotifyAuthExpiration(ConnectInterface* connect, void* clientData, AuthExpirationCallback callback);
void ConnectRemoveNotifyAuthExpiration(ConnectInterface* connect, uint64_t id);

// Bytes as upper-case hexadecimal text: *length is the buffer's size on
// entry and the text's size with its terminating zero on return;
// kLimitExceeded when it does not fit.
int32_t ByteArrayToString(const uint8_t* bytes, uint32_t count, char* out, uint32_t* length);

// ---- Identity of this game with the services, from the settings file
// (the game service's: ResolveSettingsPath), section [online]:
//   product, sandbox, deployment   32 lower-case hexadecimal digits each
//   client                         32 letters and digits
//   secret                         43 letters, digits and '+'
// A key left out takes the default of our own; a key present but empty
// stays empty.
struct IdentitySettings {
  std::string productId;
  std::string sandboxId;
  std::string deploymentId;
  std::string clientId;
  std::string clientSecret;
};
IdentitySettings ReadIdentitySettings(const char* settingsPath);
IdentitySettings DefaultIdentitySettings();

// ---- Test seams
// Answers to force; kUnscripted leaves the local behaviour.
constexpr int32_t kUnscripted = -1;
struct Script {
  int32_t initialize = kUnscripted;
  int32_t shutdown = kUnscripted;
  bool platformCreateFails = false;
  int32_t authLogin = kUnscripted;
  int32_t authLink = kUnscripted;
  int32_t authLogout = kUnscripted;
  int32_t authDelete = kUnscripted;
  int32_t connectLogin = kUnscripted;
  int32_t connectCreateUser = kUnscripted;
  bool byteArrayToStringFails = false;
};
// Copies the script (null: no script).
void SetScript(const Script* script);
enum class Call : int32_t {
  kInitialize,
  kShutdown,
  kPlatformCreate,
  kPlatformTick,
  kPlatformRelease,
  kAuthLogin,
  kAuthLinkAccount,
  kAuthLogout,
  kAuthDeletePersistentAuth,
  kAuthAddNotify,
  kAuthRemoveNotify,
  kAuthCopyToken,
  kConnectLogin,
  kConnectCreateUser,
  kConnectAddNotify,
  kConnectRemoveNotify,
  kCount,
};
int32_t GetCallCount(Call call);
// The options of the last PlatformCreate and AuthLogin, the texts copied
// (a null text reads "(null)").
struct RecordedOptions {
  std::string productId, sandboxId, deploymentId, clientId, clientSecret;
  uint64_t flags = 0;
  int32_t credentialType = -1, externalType = -1;
  std::string id, token;
};
RecordedOptions GetRecordedOptions();
// Forgets the library's state, the product users, the script and the
// counts (tests).
void ResetForTests();

}  // namespace platform::onlineservices
