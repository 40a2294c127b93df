// The local game service: identity and settings from a file, notifications
// queued by the process itself.
#include "gameservice/gameservice.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "os/inifile.h"

namespace platform::gameservice {
namespace {

struct Registration {
  int handle;
  NoticeKind kind;
  NoticeCallback callback;
  void* user;
};

struct CallRegistration {
  uint64_t call;
  int32_t callbackId;
  CallResultCallback callback;
  void* user;
};

struct CallCompletion {
  uint64_t call;
  std::vector<uint8_t> data;
  bool ioFailure;
};

struct State {
  std::mutex lock;
  bool running = false;
  bool failStart = false;
  uint64_t userId = 0;
  std::string userName;
  std::string country;
  std::string gameLanguage;
  std::vector<Registration> registrations;
  int nextHandle = 1;
  std::deque<Notice> queue;
  std::vector<CallRegistration> calls;
  std::deque<CallCompletion> completions;
  uint64_t nextCall = 1;
  std::vector<uint64_t> friends;
  std::map<uint64_t, std::string> knownNames;
  std::map<uint64_t, bool> inGame;
  std::unique_ptr<PeerTransport> peer;
  std::unique_ptr<LobbyClient> lobby;
};

State& S() {
  static State state;
  return state;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// "en_US.UTF-8" -> "US"; "" when the text names no territory.
std::string TerritoryOfLocale(const char* locale) {
  if (locale == nullptr) return {};
  const char* underscore = std::strchr(locale, '_');
  if (underscore == nullptr || !IsUpperLetter(underscore[1]) || !IsUpperLetter(underscore[2])) return {};
  const char end = underscore[3];
  if (end != '\0' && end != '.' && end != '@') return {};
  return std::string(underscore + 1, 2);
}

std::string CountryFromEnvironment() {
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return TerritoryOfLocale(value);
  }
  return {};
}

std::string ReadString(const char* section, const char* key, const char* path) {
  char buffer[256];
  os::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, path);
  return buffer;
}

// "12, 34 56" -> the user ids of those account numbers; anything that is
// not a number between 1 and 2^32 - 1 is skipped.
std::vector<uint64_t> ParseFriendIds(const std::string& text) {
  std::vector<uint64_t> ids;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    uint64_t value = 0;
    bool overflow = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + static_cast<uint64_t>(text[i] - '0');
      if (value > 0xFFFFFFFFull) overflow = true, value = 0xFFFFFFFFull + 1;
      ++i;
    }
    if (!overflow && value != 0) ids.push_back(MakeUserId(static_cast<uint32_t>(value)));
  }
  return ids;
}

std::atomic<PeerSocketWrapper> g_peerSocketWrapper{nullptr};

}  // namespace

void SetPeerSocketWrapper(PeerSocketWrapper wrapper) { g_peerSocketWrapper.store(wrapper); }

uint32_t GetInstanceNumber() {
  const char* text = std::getenv("QEL_INSTANCE");
  if (text == nullptr || text[0] == '\0') return 1;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (end == nullptr || *end != '\0' || value == 0 || value > 1000) return 1;
  return static_cast<uint32_t>(value);
}

bool IsValidId(uint64_t id) {
  const uint32_t type = IdAccountType(id);
  const uint32_t universe = IdUniverse(id);
  if (type < 1 || type > 10 || universe < 1 || universe > 4) return false;
  const uint32_t account = IdAccountNumber(id);
  const uint32_t instance = IdInstance(id);
  switch (type) {
    case kAccountUser: return account != 0 && instance <= 4;
    case kAccountClan: return account != 0 && instance == 0;
    case kAccountGameServer: return account != 0;
    default: return true;
  }
}

uint32_t GetDefaultAccountNumber() {
  const uint32_t sum = static_cast<uint32_t>(getuid()) + GetInstanceNumber();
  return sum != 0 ? sum : 1;
}

std::string ResolveSettingsPath(const char* settingsPath) {
  if (settingsPath != nullptr) return settingsPath;
  if (const char* env = std::getenv("QEL_GAMESERVICE_SETTINGS"); env != nullptr && env[0] != '\0') return env;
  return "gameservice.ini";
}

bool Start(const char* settingsPath) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.running) return true;
  if (s.failStart) return false;
  const std::string path = ResolveSettingsPath(settingsPath);
  const char* p = path.c_str();
  if (os::GetPrivateProfileInt("service", "available", 1, p) == 0) return false;

  uint32_t account = 0;
  const std::string idText = ReadString("user", "id", p);
  if (!idText.empty()) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(idText.c_str(), &end, 10);
    if (end != nullptr && *end == '\0' && value <= 0xFFFFFFFFull) account = static_cast<uint32_t>(value);
  }
  const uint32_t instance = GetInstanceNumber();
  if (account == 0) account = GetDefaultAccountNumber();
  std::string name = ReadString("user", "name", p);
  if (name.empty()) {
    const char* user = std::getenv("USER");
    name = user != nullptr && user[0] != '\0' ? user : "Player";
    if (instance > 1) name += " " + std::to_string(instance);
  }
  std::string country = ReadString("user", "country", p);
  if (country.size() != 2 || !IsUpperLetter(country[0]) || !IsUpperLetter(country[1])) {
    country = CountryFromEnvironment();
  }

  s.userId = MakeUserId(account);
  s.userName = name;
  s.country = country;
  s.gameLanguage = ReadString("app", "language", p);
  if (s.gameLanguage.empty()) s.gameLanguage = "english";
  SetAppSettings(ReadString("app", "id", p), ReadString("app", "beta", p));
  SetStorageSettingsFolder(ReadString("storage", "folder", p));
  SetStorageSettingsCloud(os::GetPrivateProfileInt("storage", "cloud", 1, p) != 0);
  SetSettingsPath(path);
  s.friends = ParseFriendIds(ReadString("friends", "ids", p));
  s.knownNames.clear();
  s.inGame.clear();

  // The peer socket; without it the service runs offline.
  std::string bindText = ReadString("net", "bind", p);
  NetAddress bind;
  if (!bindText.empty() && !ParseNetAddress(bindText.c_str(), bind)) {
    std::fprintf(stderr, "gameservice: [net] bind: \"%s\" is not host:port; binding any address\n", bindText.c_str());
    bind = NetAddress{};
  }
  std::unique_ptr<DatagramSocket> socket;
  if (PeerSocketWrapper wrap = g_peerSocketWrapper.load()) socket = wrap(CreateUdpSocket());
  auto peer = std::make_unique<PeerTransport>(s.userId, std::move(socket));
  std::string error;
  if (peer->Open(bind, error)) {
    s.peer = std::move(peer);
    SetOwnPeerTransport(s.peer.get());
  } else {
    std::fprintf(stderr, "gameservice: %s; running without peer networking\n", error.c_str());
  }
  std::string brokerText = ReadString("lobby", "broker", p);
  if (brokerText.empty()) brokerText = kDefaultBrokerAddress;
  NetAddress broker;
  if (!ParseNetAddress(brokerText.c_str(), broker)) {
    std::fprintf(stderr, "gameservice: [lobby] broker: \"%s\" is not host:port; using %s\n", brokerText.c_str(),
                 kDefaultBrokerAddress);
    ParseNetAddress(kDefaultBrokerAddress, broker);
  }
  auto lobby = std::make_unique<LobbyClient>(s.userId, s.userName, broker, s.peer.get());
  lobby->SetAutostart(os::GetPrivateProfileInt("lobby", "autostart", 1, p) != 0);
  const std::string keyText = ReadString("lobby", "key", p);
  if (!keyText.empty() && !lobby->SetBrokerKeyText(keyText))
    std::fprintf(stderr, "gameservice: [lobby] key: \"%s\" is not 64 hex digits; the broker's key is not known\n",
                 keyText.c_str());
  if (lobby->Open(error)) {
    s.lobby = std::move(lobby);
    SetOwnLobbyClient(s.lobby.get());
  } else {
    std::fprintf(stderr, "gameservice: %s; running without the lobby broker\n", error.c_str());
  }
  s.running = true;
  return true;
}

void Shutdown() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.running = false;
  SetOwnLobbyClient(nullptr);
  s.lobby.reset();
  SetOwnPeerTransport(nullptr);
  s.peer.reset();
  s.friends.clear();
  s.knownNames.clear();
  s.inGame.clear();
  s.userId = 0;
  s.userName.clear();
  s.country.clear();
  s.gameLanguage.clear();
  SetAppSettings("", "");
}

bool IsRunning() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.running;
}

void SetStartFailure(bool fail) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.failStart = fail;
}

uint64_t GetUserId() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.userId;
}

// The texts change only in Start and Shutdown, on the main thread.
const char* GetUserName() { return S().userName.c_str(); }

const char* GetUserCountry() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  // A running service whose settings and locale name no country says so
  // ("") rather than guess one.
  if (!s.running) return "JP";
  return s.country.size() == 2 ? s.country.c_str() : "";
}

// Changes only in Start and Shutdown, on the main thread.
const char* GetCurrentGameLanguage() {
  State& s = S();
  return s.running ? s.gameLanguage.c_str() : nullptr;
}

int RegisterNoticeCallback(NoticeKind kind, NoticeCallback callback, void* user) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  const int handle = s.nextHandle++;
  s.registrations.push_back({handle, kind, callback, user});
  return handle;
}

void UnregisterNoticeCallback(int handle) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  for (auto it = s.registrations.begin(); it != s.registrations.end(); ++it) {
    if (it->handle == handle) {
      s.registrations.erase(it);
      return;
    }
  }
}

void PostNotice(const Notice& notice) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.queue.push_back(notice);
}

namespace {

// Hands every finished call to its registration, which ends with it.
void DeliverCallResults(State& s) {
  std::deque<CallCompletion> due;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    due.swap(s.completions);
  }
  for (const CallCompletion& done : due) {
    CallRegistration found{};
    {
      std::lock_guard<std::mutex> guard(s.lock);
      for (auto it = s.calls.begin(); it != s.calls.end(); ++it) {
        if (it->call == done.call) {
          found = *it;
          s.calls.erase(it);
          break;
        }
      }
    }
    if (found.callback != nullptr)
      found.callback(found.user, done.call, done.data.data(), static_cast<uint32_t>(done.data.size()), done.ioFailure);
  }
}

}  // namespace

uint64_t NewCall() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  const uint64_t call = s.nextCall++;
  if (s.nextCall == 0) s.nextCall = 1;
  return call;
}

void RegisterCallResult(uint64_t call, int32_t callbackId, CallResultCallback callback, void* user) {
  if (call == 0) return;
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  for (CallRegistration& r : s.calls) {
    if (r.call == call) {
      r = {call, callbackId, callback, user};
      return;
    }
  }
  s.calls.push_back({call, callbackId, callback, user});
}

void UnregisterCallResult(uint64_t call) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  for (auto it = s.calls.begin(); it != s.calls.end(); ++it) {
    if (it->call == call) {
      s.calls.erase(it);
      return;
    }
  }
}

void CompleteCall(uint64_t call, const void* data, uint32_t size, bool ioFailure) {
  State& s = S();
  CallCompletion done{call, {}, ioFailure};
  if (data != nullptr && size > 0) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    done.data.assign(bytes, bytes + size);
  }
  std::lock_guard<std::mutex> guard(s.lock);
  s.completions.push_back(std::move(done));
}

int GetPendingCallResultCount() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return static_cast<int>(s.calls.size());
}

void RunCallbacks() {
  // The broker's answers become notices delivered below.
  if (LobbyClient* lobby = GetLobbyClient()) lobby->Poll();
  State& s = S();
  std::deque<Notice> due;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    due.swap(s.queue);
  }
  for (const Notice& notice : due) {
    // Callbacks run without the lock (they may register, unregister or
    // post); each is looked up again right before its call.
    std::vector<int> handles;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      for (const Registration& r : s.registrations)
        if (r.kind == notice.kind) handles.push_back(r.handle);
    }
    for (int handle : handles) {
      NoticeCallback callback = nullptr;
      void* user = nullptr;
      {
        std::lock_guard<std::mutex> guard(s.lock);
        for (const Registration& r : s.registrations) {
          if (r.handle == handle) {
            callback = r.callback;
            user = r.user;
            break;
          }
        }
      }
      if (callback != nullptr) callback(user, notice);
    }
  }
  DeliverCallResults(s);
}

void RunServerCallbacks() {}

const std::vector<uint64_t>& GetFriendIds() { return S().friends; }

void SetFriendIds(const std::vector<uint64_t>& ids) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.friends = ids;
}

std::string GetKnownUserName(uint64_t userId) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.running && userId == s.userId) return s.userName;
  auto it = s.knownNames.find(userId);
  return it == s.knownNames.end() ? std::string() : it->second;
}

void SetKnownUserName(uint64_t userId, const std::string& name) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (IsValidId(userId)) s.knownNames[userId] = name;
}

bool IsUserInGame(uint64_t userId) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.inGame.find(userId);
  return it != s.inGame.end() && it->second;
}

void SetUserInGame(uint64_t userId, bool inGame) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (IsValidId(userId)) s.inGame[userId] = inGame;
}

void ActivateOverlayToUser(const char* dialog, uint64_t userId) {
  std::fprintf(stderr, "gameservice: overlay \"%s\" for user %llu: no overlay on this platform; nothing opened\n",
               dialog != nullptr ? dialog : "", static_cast<unsigned long long>(userId));
}

}  // namespace platform::gameservice
