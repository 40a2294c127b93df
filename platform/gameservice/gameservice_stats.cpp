// The application's settings, the local user's achievements (kept in the
// save folder, one file per user) and the user's rich presence.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "gameservice/gameservice.h"
#include "os/inifile.h"

namespace platform::gameservice {
namespace {

struct UserStats {
  bool received = false;  // the file was read since the last reset
  std::set<std::string> achieved;
};

struct StatsState {
  std::mutex lock;
  uint32_t appId = 0;
  std::string beta;
  std::string settingsPath;
  std::map<uint64_t, UserStats> users;
  std::map<uint64_t, std::map<std::string, std::string>> presence;
};

StatsState& Stats() {
  static StatsState state;
  return state;
}

std::string StatsFileName(uint64_t user) { return "achievements_" + std::to_string(IdAccountNumber(user)) + ".txt"; }

// The achieved names of the user's file; none for a missing or unreadable one.
std::set<std::string> ReadAchieved(uint64_t user) {
  std::ifstream file(GetStorageFolder() + "/" + StatsFileName(user), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<std::string> names = ParseAchievementNames(text);
  return std::set<std::string>(names.begin(), names.end());
}

bool ValidName(const char* name) { return name != nullptr && name[0] != '\0' && std::strchr(name, '\n') == nullptr; }

}  // namespace

std::vector<std::string> ParseAchievementNames(const std::string& text) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // Every carriage return before the line end goes: a name written back
    // reads as itself.
    size_t last = end;
    while (last > at && text[last - 1] == '\r') --last;
    if (last > at) names.push_back(text.substr(at, last - at));
    at = end + 1;
  }
  return names;
}

// The application settings (the leaderboards' layer reads them too).
void SetAppSettings(const std::string& id, const std::string& beta) {
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  char* end = nullptr;
  const unsigned long long value = std::strtoull(id.c_str(), &end, 10);
  s.appId = !id.empty() && end != nullptr && *end == '\0' && value <= 0xFFFFFFFFull ? static_cast<uint32_t>(value) : 0;
  if (!id.empty() && s.appId == 0)
    std::fprintf(stderr, "gameservice: [app] id: \"%s\" is not a number; no application id\n", id.c_str());
  s.beta = beta;
}

void SetSettingsPath(const std::string& path) {
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  s.settingsPath = path;
}

std::string GetSettingText(const char* section, const char* key) {
  std::string path;
  {
    StatsState& s = Stats();
    std::lock_guard<std::mutex> guard(s.lock);
    path = s.settingsPath;
  }
  if (path.empty() || section == nullptr || key == nullptr) return {};
  char buffer[1024];
  os::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, path.c_str());
  return buffer;
}

uint32_t GetAppId() {
  if (!IsRunning()) return 0;
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.appId;
}

bool GetCurrentBetaName(char* name, int32_t size) {
  if (!IsRunning()) return false;
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.beta.empty()) return false;
  if (name != nullptr && size > 0) {
    const size_t n = std::min(s.beta.size(), static_cast<size_t>(size - 1));
    std::memcpy(name, s.beta.data(), n);
    name[n] = '\0';
  }
  return true;
}

bool RequestCurrentStats() {
  const uint64_t user = GetUserId();
  if (user == 0) return false;
  std::set<std::string> achieved = ReadAchieved(user);
  Notice notice;
  notice.kind = NoticeKind::kUserStatsReceived;
  notice.result = kResultOk;
  notice.receiver = user;
  {
    StatsState& s = Stats();
    std::lock_guard<std::mutex> guard(s.lock);
    UserStats& stats = s.users[user];
    stats.received = true;
    stats.achieved = std::move(achieved);
    notice.gameId = s.appId;
  }
  PostNotice(notice);
  return true;
}

namespace {

// Runs `use` on the current user's achieved set under the lock, when the
// name is valid and the user's stats have been received.
template <typename Use>
bool WithReceivedAchievements(const char* name, Use use) {
  const uint64_t user = GetUserId();
  if (user == 0 || !ValidName(name)) return false;
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.users.find(user);
  if (it == s.users.end() || !it->second.received) return false;
  use(it->second.achieved);
  return true;
}

}  // namespace

bool GetAchievement(const char* name, bool* achieved) {
  return WithReceivedAchievements(name, [&](auto& set) {
    if (achieved != nullptr) *achieved = set.count(name) != 0;
  });
}

bool SetAchievement(const char* name) {
  return WithReceivedAchievements(name, [&](auto& set) { set.insert(name); });
}

bool ClearAchievement(const char* name) {
  return WithReceivedAchievements(name, [&](auto& set) { set.erase(name); });
}

bool StoreStats() {
  const uint64_t user = GetUserId();
  if (user == 0) return false;
  std::string text;
  Notice notice;
  notice.kind = NoticeKind::kUserAchievementStored;
  notice.receiver = user;
  {
    StatsState& s = Stats();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.users.find(user);
    if (it == s.users.end() || !it->second.received) return false;
    for (const std::string& name : it->second.achieved) text += name + "\n";
    notice.gameId = s.appId;
  }
  if (StorageWrite(StatsFileName(user).c_str(), text.data(), text.size()) != kStorageOk) return false;
  PostNotice(notice);
  return true;
}

void ResetStats() {
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  s.users.clear();
  s.presence.clear();
}

bool SetRichPresence(const char* key, const char* value) {
  const uint64_t user = GetUserId();
  if (user == 0 || key == nullptr || key[0] == '\0' || std::strlen(key) > kMaxPresenceKey) return false;
  if (value != nullptr && std::strlen(value) > kMaxPresenceValue) return false;
  {
    StatsState& s = Stats();
    std::lock_guard<std::mutex> guard(s.lock);
    auto& pairs = s.presence[user];
    if (value == nullptr || value[0] == '\0') {
      pairs.erase(key);
    } else {
      pairs[key] = value;
    }
  }
  // Friends learn it through the broker.
  if (LobbyClient* client = GetLobbyClient()) client->SetRichPresence(key, value != nullptr ? value : "");
  return true;
}

std::string GetRichPresence(const char* key) {
  const uint64_t user = GetUserId();
  if (user == 0 || key == nullptr) return {};
  StatsState& s = Stats();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.presence.find(user);
  if (it == s.presence.end()) return {};
  auto pair = it->second.find(key);
  return pair != it->second.end() ? pair->second : std::string();
}

}  // namespace platform::gameservice
