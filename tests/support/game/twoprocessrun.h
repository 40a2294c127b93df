// Runs two copies of this test program as game-service instances 1 and 2
// against a lobby broker on a free loopback port that the parent serves:
// each child runs one named test case with the shared folder in an
// environment variable, writes its result there, and ends itself within its
// own bound of seconds.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "gameservice/gameservice.h"
#include "testtempdir.h"

extern char** environ;

namespace testsupport {

// Starts this program as instance `instance` running the case `filter`;
// `extra` are further NAME=value pairs. 0 when it could not be started.
inline pid_t SpawnInstance(const std::string& filter, int32_t instance, const std::string& runEnv,
                           const std::string& dir, const std::vector<std::string>& extra = {}) {
  std::string self = "/proc/self/exe";
  std::vector<std::string> args = {self, "--gtest_filter=" + filter};
  std::vector<std::string> env;
  // The child runs its one case whatever shard of the program this is.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "GTEST_", 6) != 0 && std::strncmp(*e, "QEL_INSTANCE=", 13) != 0) env.emplace_back(*e);
  env.push_back("QEL_INSTANCE=" + std::to_string(instance));
  env.push_back(runEnv + "=" + dir);
  for (const std::string& e : extra) env.push_back(e);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
  return child;
}

// The parent's side: a broker on loopback, a shared folder whose
// "gameservice.ini" points the children at it and gives them its key.
class TwoProcessRun {
 public:
  bool Open(std::string& error) {
    if (!broker_.Open({0x7F000001u, 0}, error) || !broker_.StartThread()) return false;
    const std::string ini = "[lobby]\nbroker=" + platform::gameservice::FormatNetAddress(broker_.LocalAddress()) +
                            "\nkey=" + broker_.PublicKeyText() + "\nautostart=0\n";
    if (!dir_.WriteFile("gameservice.ini", ini)) return error = "no ini", false;
    return true;
  }
  // Starts both instances and waits for both; the exit statuses.
  std::pair<int, int> RunBoth(const std::string& filter, const std::string& runEnv,
                              const std::vector<std::string>& extra = {}) {
    const pid_t first = SpawnInstance(filter, 1, runEnv, dir_.path(), extra);
    const pid_t second = SpawnInstance(filter, 2, runEnv, dir_.path(), extra);
    int status[2] = {-1, -1};
    if (first != 0) waitpid(first, &status[0], 0);
    if (second != 0) waitpid(second, &status[1], 0);
    broker_.StopThread();
    return {status[0], status[1]};
  }
  // The first line of a child's file, or "no result".
  std::string FirstLine(const std::string& name) const {
    std::string line = "no result";
    std::ifstream in(dir_ / name);
    std::getline(in, line);
    return line;
  }
  const TestTempDir& Dir() const { return dir_; }

 private:
  platform::gameservice::LobbyBroker broker_;
  TestTempDir dir_;
};

inline bool ExitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace testsupport
