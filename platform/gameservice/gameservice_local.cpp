// The local game service: identity and settings from a file, notifications
// queued by the process itself.
#include "gameservice/gameservice.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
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

}  // namespace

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

bool Start(const char* settingsPath) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.running) return true;
  if (s.failStart) return false;
  std::string path;
  if (settingsPath != nullptr) {
    path = settingsPath;
  } else if (const char* env = std::getenv("QEL_GAMESERVICE_SETTINGS"); env != nullptr && env[0] != '\0') {
    path = env;
  } else {
    path = "gameservice.ini";
  }
  const char* p = path.c_str();
  if (os::GetPrivateProfileInt("service", "available", 1, p) == 0) return false;

  uint32_t account = 0;
  const std::string idText = ReadString("user", "id", p);
  if (!idText.empty()) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(idText.c_str(), &end, 10);
    if (end != nullptr && *end == '\0' && value <= 0xFFFFFFFFull) account = static_cast<uint32_t>(value);
  }
  if (account == 0) {
    const uint32_t uid = static_cast<uint32_t>(getuid());
    account = uid + 1 != 0 ? uid + 1 : 1;
  }
  std::string name = ReadString("user", "name", p);
  if (name.empty()) {
    const char* user = std::getenv("USER");
    name = user != nullptr && user[0] != '\0' ? user : "Player";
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
  SetStorageSettingsFolder(ReadString("storage", "folder", p));
  s.running = true;
  return true;
}

void Shutdown() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.running = false;
  s.userId = 0;
  s.userName.clear();
  s.country.clear();
  s.gameLanguage.clear();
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
  return s.running && s.country.size() == 2 ? s.country.c_str() : "JP";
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

}  // namespace platform::gameservice
