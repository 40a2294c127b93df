// The machine's internet connection as the game asks about it: whether it
// is connected (a network interface other than loopback is up, or the lobby
// broker the game talks to is on this machine), and a forced check: a TCP
// connection to the check address within a time limit (the broker accepts
// and closes such connections).
//
// The check address is "[net] check" of the game service's settings file
// ("host:port"), by default the lobby broker's address ("[lobby] broker",
// else the broker's default). Tests script both answers (SetScript).
#pragma once

#include <cstdint>
#include <string>

namespace platform::net {

// The time limit of a forced check.
constexpr uint32_t kCheckTimeoutMilliseconds = 2000;

// Reads the check and broker addresses of the settings file (null: the game
// service's choice of file). Called by the first query when nobody called it.
void LoadSettings(const char* settingsPath);
std::string GetCheckAddress();

bool IsConnected();
// A TCP connect to the check address within the time limit.
bool CheckConnection();

// ---- Test seams
// Scripted answers replace the system's while a script is set. Every
// IsConnected and CheckConnection call counts; WaitForQueries blocks until
// `count` queries have been made since SetScript (an event, not a sleep:
// the caller wakes when another thread makes the query).
struct Script {
  bool connected = true;
  bool checkSucceeds = true;
};
void SetScript(const Script* script);
int64_t GetQueryCount();
int64_t GetCheckCount();
void WaitForQueries(int64_t count);

}  // namespace platform::net
