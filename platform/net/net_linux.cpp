// The connection queries on Linux: getifaddrs for the interfaces, a
// non-blocking TCP connect for the forced check.
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "gameservice/gameservice.h"
#include "net/net.h"
#include "os/inifile.h"

namespace platform::net {
namespace {

struct State {
  std::mutex lock;
  std::condition_variable queried;
  bool loaded = false;
  std::string check;
  gameservice::NetAddress broker;
  bool scripted = false;
  Script script;
  int64_t queries = 0;
  int64_t checks = 0;
};

State& S() {
  static State state;
  return state;
}

std::string ReadString(const char* section, const char* key, const std::string& path) {
  char buffer[256];
  os::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, path.c_str());
  return buffer;
}

void LoadLocked(State& s, const char* settingsPath) {
  const std::string path = gameservice::ResolveSettingsPath(settingsPath);
  std::string broker = ReadString("lobby", "broker", path);
  if (broker.empty() || !gameservice::ParseNetAddress(broker.c_str(), s.broker)) {
    broker = gameservice::kDefaultBrokerAddress;
    gameservice::ParseNetAddress(broker.c_str(), s.broker);
  }
  s.check = ReadString("net", "check", path);
  if (s.check.empty()) s.check = broker;
  s.loaded = true;
}

// Counts a query; true with the scripted answer's flag when a script is set.
bool Scripted(bool check, bool* answer) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.loaded) LoadLocked(s, nullptr);
  ++s.queries;
  if (check) ++s.checks;
  s.queried.notify_all();
  if (!s.scripted) return false;
  *answer = check ? s.script.checkSucceeds : s.script.connected;
  return true;
}

bool InterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    std::fprintf(stderr, "net: getifaddrs: %s; reporting no interface\n", std::strerror(errno));
    return false;
  }
  bool up = false;
  for (ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
    if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_RUNNING) == 0) continue;
    up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}

bool ConnectWithin(const std::string& address, uint32_t milliseconds) {
  gameservice::NetAddress to;
  if (!gameservice::ParseNetAddress(address.c_str(), to)) {
    std::fprintf(stderr, "net: [net] check: \"%s\" is not host:port; the check fails\n", address.c_str());
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(to.port);
  sa.sin_addr.s_addr = htonl(to.host);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(milliseconds)) == 1) {
      int error = 0;
      socklen_t length = sizeof error;
      ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

void LoadSettings(const char* settingsPath) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  LoadLocked(s, settingsPath);
}

std::string GetCheckAddress() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.loaded) LoadLocked(s, nullptr);
  return s.check;
}

bool IsConnected() {
  bool answer = false;
  if (Scripted(false, &answer)) return answer;
  gameservice::NetAddress broker;
  {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    broker = s.broker;
  }
  // A broker on this machine is reachable without any interface.
  if ((broker.host >> 24) == 127) return true;
  return InterfaceUp();
}

bool CheckConnection() {
  bool answer = false;
  if (Scripted(true, &answer)) return answer;
  return ConnectWithin(GetCheckAddress(), kCheckTimeoutMilliseconds);
}

void SetScript(const Script* script) {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.scripted = script != nullptr;
  if (script != nullptr) s.script = *script;
  s.queries = 0;
  s.checks = 0;
}

int64_t GetQueryCount() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.queries;
}

int64_t GetCheckCount() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.checks;
}

void WaitForQueries(int64_t count) {
  State& s = S();
  std::unique_lock<std::mutex> guard(s.lock);
  s.queried.wait(guard, [&] { return s.queries >= count; });
}

}  // namespace platform::net
