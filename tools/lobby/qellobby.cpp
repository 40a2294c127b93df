// The lobby broker on its own, for players on several machines:
//   qel-lobby [--listen host:port] [--boards database] [--clock seconds]
// (default 0.0.0.0:27960; the leaderboards are kept in the SQLite database
// file, by default "leaderboards.db" in the current folder, which a new
// database fills once from the text boards file of an older broker beside
// it, "leaderboards.txt"; the clock the games are told
// runs from the seconds since 1970 given, by default from this machine's
// clock). It serves the game's leaderboards only. Each player's settings
// file then names it: [lobby]
// broker=<host>:27960 and key=<the broker's public key>. The broker's key
// pair is kept beside the database ("lobby.key" in its folder), made at the
// first start; the public key is printed at every start.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gameservice/gameservice.h"
#include "network/kxnetrankingboards.h"

namespace gs = platform::gameservice;

namespace {
std::atomic<bool> g_lobbyStop{false};
void OnLobbySignal(int) { g_lobbyStop.store(true); }
}  // namespace

int main(int argc, char** argv) {
  std::string listen = "0.0.0.0:27960";
  std::string boards = "leaderboards.db";
  const char* clock = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--listen") == 0 && i + 1 < argc) {
      listen = argv[++i];
    } else if (std::strcmp(argv[i], "--boards") == 0 && i + 1 < argc) {
      boards = argv[++i];
    } else if (std::strcmp(argv[i], "--clock") == 0 && i + 1 < argc) {
      clock = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--listen host:port] [--boards database] [--clock seconds]\n", argv[0]);
      return 2;
    }
  }
  gs::NetAddress address;
  if (!gs::ParseNetAddress(listen.c_str(), address)) {
    std::fprintf(stderr, "qel-lobby: \"%s\" is not host:port\n", listen.c_str());
    return 2;
  }
  uint64_t clockStart = 0;
  if (clock != nullptr) {
    char* end = nullptr;
    clockStart = std::strtoull(clock, &end, 10);
    if (end == clock || *end != '\0' || clock[0] == '-') {
      std::fprintf(stderr, "qel-lobby: \"%s\" is not a count of seconds\n", clock);
      return 2;
    }
  }
  gs::LobbyBroker broker;
  std::string error;
  const size_t slash = boards.rfind('/');
  const std::string keyFile = (slash == std::string::npos ? std::string() : boards.substr(0, slash + 1)) + "lobby.key";
  if (!broker.OpenKey(keyFile, error)) {
    std::fprintf(stderr, "qel-lobby: %s\n", error.c_str());
    return 1;
  }
  if (!broker.Open(address, error)) {
    std::fprintf(stderr, "qel-lobby: %s\n", error.c_str());
    return 1;
  }
  if (!broker.OpenBoards(boards)) {
    std::fprintf(stderr, "qel-lobby: %s is not a boards database; not serving over it\n", boards.c_str());
    return 1;
  }
  broker.SetBoardNames(kxNetGameBoards());
  if (clock != nullptr) broker.SetClockStart(clockStart);
  std::signal(SIGINT, &OnLobbySignal);
  std::signal(SIGTERM, &OnLobbySignal);
  std::printf("qel-lobby: key %s (in %s)\n", broker.PublicKeyText().c_str(), keyFile.c_str());
  std::printf("qel-lobby: serving on %s, boards in %s\n", gs::FormatNetAddress(broker.LocalAddress()).c_str(),
              boards.c_str());
  std::fflush(stdout);
  broker.Serve(&g_lobbyStop);
  return 0;
}
