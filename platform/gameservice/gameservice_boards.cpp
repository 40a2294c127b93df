// Leaderboards: the board messages, the broker's board store with its file,
// the client's board calls and the broker's clock.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include <sqlite3.h>

#include "gameservice/gameservice.h"
#include "gameservice/gameservice_wire.h"
#include "os/os.h"

namespace platform::gameservice {

namespace {

bool IsBoardUser(uint64_t id) { return IsValidId(id) && IdAccountType(id) == kAccountUser; }

using BoardReader = wire::Reader;

struct BoardWriter {
  uint8_t* at;
  uint8_t* end;
  bool ok = true;
  bool Room(size_t n) {
    if (!ok || static_cast<size_t>(end - at) < n) return ok = false;
    return true;
  }
  void U8(uint8_t v) {
    if (Room(1)) *at++ = v;
  }
  void U16(uint16_t v) {
    if (Room(2)) wire::Put16(at, v), at += 2;
  }
  void U32(uint32_t v) {
    if (Room(4)) wire::Put32(at, v), at += 4;
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    if (Room(8)) wire::Put64(at, v), at += 8;
  }
  void Text(const std::string& s) {
    if (Room(s.size())) std::memcpy(at, s.data(), s.size()), at += s.size();
  }
};

bool ValidSort(int32_t v) { return v == kBoardSortAscending || v == kBoardSortDescending; }
bool ValidDisplay(int32_t v) { return v >= kBoardDisplayNumeric && v <= kBoardDisplayMilliseconds; }

// ---------------------------------------------------------------------------
// Process-wide state of this side: what the broker told this process of its
// boards (the broker's clock is kept beside it).
struct BoardState {
  std::mutex lock;
  std::map<uint64_t, std::pair<std::string, int32_t>> boards;  // id -> name, entry count
  std::map<uint64_t, std::vector<BoardEntry>> downloads;       // entries handle -> entries
  uint64_t nextDownload = 1;
};
BoardState& B() {
  static BoardState state;
  return state;
}
// The game's boards (SetGameBoards).
std::mutex g_gameBoardsLock;
std::vector<BoardName> g_gameBoards;

// Broker clock minus the local one, in seconds.
std::atomic<int64_t> g_clockOffset{0};

// How often GetServerRealTime asks the broker for its clock.
constexpr uint64_t kClockAskMilliseconds = 10000;

// The downloads kept for GetDownloadedBoardEntry; the oldest go first.
constexpr size_t kKeptDownloads = 64;

}  // namespace

// ---------------------------------------------------------------------------

void SetGameBoards(std::vector<BoardName> boards) {
  std::lock_guard<std::mutex> guard(g_gameBoardsLock);
  g_gameBoards = std::move(boards);
}

std::vector<BoardName> GetGameBoards() {
  std::lock_guard<std::mutex> guard(g_gameBoardsLock);
  return g_gameBoards;
}

void KeepBoardClock(LobbyClient* client) {
  // The broker is asked for its clock now and then; its answer moves the
  // offset, until then the local clock counts. An ask that is not answered
  // (lost on the way) is asked again at the resend pace: two players whose
  // games take this week from different clocks play another week's
  // missions.
  // Before the broker's welcome nothing is asked: the ask would only wait
  // with the requests held for the welcome.
  if (client == nullptr || !client->IsConnected()) return;
  const uint64_t interval = client->clockAnswered_ ? kClockAskMilliseconds : kBrokerResendMilliseconds;
  const uint64_t now = os::NowMilliseconds();
  if (client->clockAskedAt_ != 0 && now - client->clockAskedAt_ < interval) return;
  client->clockAskedAt_ = now != 0 ? now : 1;
  AskBoardClock(client);
}

uint32_t GetServerRealTime() {
  if (!IsRunning()) return 0;
  KeepBoardClock(GetLobbyClient());
  const int64_t now = static_cast<int64_t>(std::time(nullptr)) + g_clockOffset.load();
  return static_cast<uint32_t>(std::clamp<int64_t>(now, 0, 0xFFFFFFFFll));
}

// ---------------------------------------------------------------------------

const char* BoardDropName(BoardDrop reason) {
  switch (reason) {
    case BoardDrop::kTruncated: return "truncated";
    case BoardDrop::kBadMagic: return "bad magic";
    case BoardDrop::kBadVersion: return "bad version";
    case BoardDrop::kUnknownType: return "unknown type";
    case BoardDrop::kBadLength: return "bad length";
    case BoardDrop::kInvalidUser: return "invalid user";
    case BoardDrop::kBadField: return "bad field";
    case BoardDrop::kNotSender: return "not the sender";
    case BoardDrop::kOutOfRange: return "out of range";
    case BoardDrop::kUnknownBoard: return "unknown board";
    case BoardDrop::kUnreported: return "unreported";
    case BoardDrop::kDisagree: return "reports disagree";
    case BoardDrop::kUnmatched: return "unmatched report";
    case BoardDrop::kNoMatch: return "no such match";
    case BoardDrop::kCount: break;
  }
  return "?";
}

bool IsBoardDatagram(const uint8_t* bytes, size_t size) {
  return bytes != nullptr && size >= 4 && wire::Get32(bytes) == kBoardMagic;
}

namespace {

// A board name is printable ASCII only: the text boards file of an older
// broker held one to a line (a line break split it), and the names stay
// plain text wherever they are shown.
bool IsBoardNameText(const std::string& name) {
  for (unsigned char c : name)
    if (c < 0x20 || c >= 0x7F) return false;
  return true;
}
// The longest name a boards file of an older broker may hold.
constexpr size_t kMaxStoredBoardName = 128;

}  // namespace

bool ParseBoardMessage(const uint8_t* bytes, size_t size, BoardMessage& out, BoardDrop& reason) {
  out = BoardMessage{};
  if (bytes == nullptr || size < kBoardHeaderSize) {
    reason = BoardDrop::kTruncated;
    return false;
  }
  if (wire::Get32(bytes) != kBoardMagic) {
    reason = BoardDrop::kBadMagic;
    return false;
  }
  if (wire::Get16(bytes + 4) != kBoardVersion) {
    reason = BoardDrop::kBadVersion;
    return false;
  }
  const uint16_t type = wire::Get16(bytes + 6);
  if (type < static_cast<uint16_t>(BoardType::kFind) || type > static_cast<uint16_t>(BoardType::kReport)) {
    reason = BoardDrop::kUnknownType;
    return false;
  }
  out.type = static_cast<BoardType>(type);
  out.user = wire::Get64(bytes + 8);
  out.call = wire::Get64(bytes + 16);
  BoardReader r{bytes + kBoardHeaderSize, bytes + size};
  bool badField = false;
  bool badLength = false;
  auto name = [&](size_t length) {
    if (length == 0 || length > kMaxBoardName) badLength = true;
    out.name = r.Text(length);
    if (r.ok && !IsBoardNameText(out.name)) badField = true;
  };
  auto details = [&](std::vector<int32_t>& into) {
    const uint8_t n = r.U8();
    if (n > kMaxBoardDetails) badField = true;
    for (uint8_t i = 0; i < n && r.ok && !badField; ++i) into.push_back(r.I32());
  };
  switch (out.type) {
    case BoardType::kFind: {
      out.sort = r.U8();
      out.display = r.U8();
      out.create = r.U8();
      out.lowest = r.I32();
      out.highest = r.I32();
      name(r.U8());
      if (r.ok && (!ValidSort(out.sort) || !ValidDisplay(out.display) || out.create > 1 || out.lowest > out.highest))
        badField = true;
      break;
    }
    case BoardType::kFound: {
      out.found = r.U8();
      out.board = r.U64();
      out.entryCount = r.I32();
      const uint8_t n = r.U8();
      out.name = r.Text(n);
      if (r.ok && (out.found > 1 || out.entryCount < 0 || n > kMaxBoardName || (out.found == 1 && out.board == 0) ||
                   !IsBoardNameText(out.name)))
        badField = true;
      break;
    }
    case BoardType::kUpload:
      out.board = r.U64();
      out.method = r.U8();
      out.score = r.I32();
      details(out.details);
      if (r.ok && out.method != kBoardKeepBest && out.method != kBoardForceUpdate) badField = true;
      break;
    case BoardType::kUploaded:
      out.success = r.U8();
      out.board = r.U64();
      out.score = r.I32();
      out.changed = r.U8();
      out.newRank = r.I32();
      out.previousRank = r.I32();
      out.entryCount = r.I32();
      if (r.ok && (out.success > 1 || out.changed > 1 || out.entryCount < 0)) badField = true;
      break;
    case BoardType::kRange:
      out.board = r.U64();
      out.request = r.U8();
      out.first = r.I32();
      out.last = r.I32();
      if (r.ok && (out.request > kBoardFriends || out.first < 1 || out.last < out.first)) badField = true;
      break;
    case BoardType::kUsers: {
      out.board = r.U64();
      const uint8_t n = r.U8();
      if (n > kMaxBoardUsers) badField = true;
      for (uint8_t i = 0; i < n && r.ok && !badField; ++i) {
        out.users.push_back(r.U64());
        if (r.ok && !IsBoardUser(out.users.back())) badField = true;
      }
      break;
    }
    case BoardType::kEntries: {
      out.board = r.U64();
      out.entryCount = r.I32();
      const uint16_t n = r.U16();
      if (r.ok && (out.entryCount < 0 || n > kMaxBoardEntriesPerReply)) badField = true;
      for (uint16_t i = 0; i < n && r.ok && !badField; ++i) {
        BoardEntry e;
        e.user = r.U64();
        e.rank = r.I32();
        e.score = r.I32();
        details(e.details);
        if (r.ok && (!IsBoardUser(e.user) || e.rank < 1)) badField = true;
        out.entries.push_back(std::move(e));
      }
      break;
    }
    case BoardType::kClockAsk: break;
    case BoardType::kClock: out.seconds = r.U64(); break;
    case BoardType::kReport:
      out.board = r.U64();
      out.match = r.U64();
      out.opponent = r.U64();
      out.score = r.I32();
      out.opponentScore = r.I32();
      details(out.details);
      if (r.ok && (out.match == 0 || !IsBoardUser(out.opponent) || out.opponent == out.user)) badField = true;
      break;
  }
  if (!r.ok) {
    reason = BoardDrop::kTruncated;
    return false;
  }
  if (badLength) {
    reason = BoardDrop::kBadLength;
    return false;
  }
  if (badField) {
    reason = BoardDrop::kBadField;
    return false;
  }
  if (r.at != r.end) {
    reason = BoardDrop::kBadLength;
    return false;
  }
  if (!IsBoardUser(out.user)) {
    reason = BoardDrop::kInvalidUser;
    return false;
  }
  return true;
}

size_t WriteBoardMessage(const BoardMessage& m, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < kBoardHeaderSize) return 0;
  BoardWriter w{out, out + capacity};
  w.U32(kBoardMagic);
  w.U16(kBoardVersion);
  w.U16(static_cast<uint16_t>(m.type));
  w.U64(m.user);
  w.U64(m.call);
  auto details = [&](const std::vector<int32_t>& d) {
    if (d.size() > static_cast<size_t>(kMaxBoardDetails)) return void(w.ok = false);
    w.U8(static_cast<uint8_t>(d.size()));
    for (int32_t v : d) w.I32(v);
  };
  switch (m.type) {
    case BoardType::kFind:
      if (m.name.empty() || m.name.size() > kMaxBoardName || !IsBoardNameText(m.name)) return 0;
      w.U8(static_cast<uint8_t>(m.sort));
      w.U8(static_cast<uint8_t>(m.display));
      w.U8(m.create);
      w.I32(m.lowest);
      w.I32(m.highest);
      w.U8(static_cast<uint8_t>(m.name.size()));
      w.Text(m.name);
      break;
    case BoardType::kFound:
      if (m.name.size() > kMaxBoardName || !IsBoardNameText(m.name)) return 0;
      w.U8(m.found);
      w.U64(m.board);
      w.I32(m.entryCount);
      w.U8(static_cast<uint8_t>(m.name.size()));
      w.Text(m.name);
      break;
    case BoardType::kUpload:
      w.U64(m.board);
      w.U8(static_cast<uint8_t>(m.method));
      w.I32(m.score);
      details(m.details);
      break;
    case BoardType::kUploaded:
      w.U8(m.success);
      w.U64(m.board);
      w.I32(m.score);
      w.U8(m.changed);
      w.I32(m.newRank);
      w.I32(m.previousRank);
      w.I32(m.entryCount);
      break;
    case BoardType::kRange:
      w.U64(m.board);
      w.U8(static_cast<uint8_t>(m.request));
      w.I32(m.first);
      w.I32(m.last);
      break;
    case BoardType::kUsers:
      if (m.users.size() > static_cast<size_t>(kMaxBoardUsers)) return 0;
      w.U64(m.board);
      w.U8(static_cast<uint8_t>(m.users.size()));
      for (uint64_t u : m.users) w.U64(u);
      break;
    case BoardType::kEntries:
      if (m.entries.size() > static_cast<size_t>(kMaxBoardEntriesPerReply)) return 0;
      w.U64(m.board);
      w.I32(m.entryCount);
      w.U16(static_cast<uint16_t>(m.entries.size()));
      for (const BoardEntry& e : m.entries) {
        w.U64(e.user);
        w.I32(e.rank);
        w.I32(e.score);
        details(e.details);
      }
      break;
    case BoardType::kClockAsk: break;
    case BoardType::kClock: w.U64(m.seconds); break;
    case BoardType::kReport:
      w.U64(m.board);
      w.U64(m.match);
      w.U64(m.opponent);
      w.I32(m.score);
      w.I32(m.opponentScore);
      details(m.details);
      break;
  }
  return w.ok ? static_cast<size_t>(w.at - out) : 0;
}

// ---------------------------------------------------------------------------
// The board store. Its database holds
//   boards  (id, name, sort, display, lowest, highest)   ids from 1, in order
//   entries (board, user, score, ord, details)           ord: upload order
//   meta    (key, value)                                 "imported": the text file read
// and the ranks are kept in memory. The text boards file of an older broker
// held one line each:
//   board <sort> <display> <name>
//   range <lowest> <highest>                           (of the board above)
//   entry <user> <score> <detail count> <details...>   (of the board above)

namespace {

// Details go in a blob of little-endian 32-bit words.
std::vector<uint8_t> DetailsBlob(const std::vector<int32_t>& details) {
  std::vector<uint8_t> blob(details.size() * 4);
  for (size_t i = 0; i < details.size(); ++i) wire::Put32(blob.data() + i * 4, static_cast<uint32_t>(details[i]));
  return blob;
}

// One prepared statement, finalised when it goes.
struct Statement {
  Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void Int(int at, int64_t v) { ok = ok && sqlite3_bind_int64(stmt, at, v) == SQLITE_OK; }
  void Text(int at, const std::string& v) {
    ok = ok && sqlite3_bind_text(stmt, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) == SQLITE_OK;
  }
  void Blob(int at, const std::vector<uint8_t>& v) {
    // An empty blob is not NULL.
    ok = ok &&
         (v.empty() ? sqlite3_bind_zeroblob(stmt, at, 0)
                    : sqlite3_bind_blob(stmt, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT)) == SQLITE_OK;
  }
  // SQLITE_ROW, SQLITE_DONE, or an error.
  int Step() { return ok ? sqlite3_step(stmt) : SQLITE_ERROR; }
  sqlite3_stmt* stmt = nullptr;
  bool ok = false;
};

bool IsSqliteFile(const std::string& path, bool& exists) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  exists = file != nullptr;
  if (file == nullptr) return false;
  char head[16] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  // An empty file is a database not begun yet.
  return got == 0 || (got == sizeof head && std::memcmp(head, "SQLite format 3", 16) == 0);
}

}  // namespace

BoardStore::BoardStore() = default;
BoardStore::~BoardStore() { Close(); }

void BoardStore::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool BoardStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::fprintf(stderr, "gameservice: %s: %s: %s\n", path_.c_str(), sql, message != nullptr ? message : "?");
  sqlite3_free(message);
  return false;
}

bool BoardStore::ReadText(const std::string& path, std::vector<Board>& read, uint64_t& nextOrder) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    std::fprintf(stderr, "gameservice: fopen(%s): %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = true;
  char line[1024];
  while (ok && std::fgets(line, sizeof line, file) != nullptr) {
    const size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] != '\n' && !std::feof(file)) {
      ok = false;
      break;
    }
    if (length > 0 && line[length - 1] == '\n') line[length - 1] = '\0';
    if (std::strncmp(line, "board ", 6) == 0) {
      int sort = 0, display = 0, used = 0;
      if (std::sscanf(line + 6, "%d %d %n", &sort, &display, &used) != 2 || !ValidSort(sort) ||
          !ValidDisplay(display)) {
        ok = false;
        break;
      }
      Board b;
      b.name = line + 6 + used;
      if (b.name.empty() || b.name.size() > kMaxStoredBoardName || read.size() >= kMaxBoards) {
        ok = false;
        break;
      }
      b.id = read.size() + 1;
      b.sort = sort;
      b.display = display;
      read.push_back(std::move(b));
    } else if (std::strncmp(line, "range ", 6) == 0 && !read.empty()) {
      long lowest = 0, highest = 0;
      if (std::sscanf(line + 6, "%ld %ld", &lowest, &highest) != 2 || lowest < INT32_MIN || highest > INT32_MAX ||
          lowest > highest) {
        ok = false;
        break;
      }
      read.back().lowest = static_cast<int32_t>(lowest);
      read.back().highest = static_cast<int32_t>(highest);
    } else if (std::strncmp(line, "entry ", 6) == 0 && !read.empty()) {
      const char* at = line + 6;
      char* end = nullptr;
      Stored e;
      e.user = std::strtoull(at, &end, 10);
      at = end;
      const long score = std::strtol(at, &end, 10);
      at = end;
      const long count = std::strtol(at, &end, 10);
      at = end;
      if (!IsBoardUser(e.user) || score < INT32_MIN || score > INT32_MAX || count < 0 || count > kMaxBoardDetails ||
          read.back().entries.size() >= kMaxBoardEntries) {
        ok = false;
        break;
      }
      e.score = static_cast<int32_t>(score);
      for (long i = 0; i < count && ok; ++i) {
        const long v = std::strtol(at, &end, 10);
        if (end == at || v < INT32_MIN || v > INT32_MAX) ok = false;
        at = end;
        e.details.push_back(static_cast<int32_t>(v));
      }
      e.order = nextOrder++;
      read.back().entries.push_back(std::move(e));
    } else if (line[0] != '\0') {
      ok = false;
    }
  }
  std::fclose(file);
  if (!ok) std::fprintf(stderr, "gameservice: %s: not a boards file\n", path.c_str());
  return ok;
}

bool BoardStore::WriteBoard(const Board& b) {
  Statement st(db_, "INSERT INTO boards(id, name, sort, display, lowest, highest) VALUES(?, ?, ?, ?, ?, ?)");
  st.Int(1, static_cast<int64_t>(b.id));
  st.Text(2, b.name);
  st.Int(3, b.sort);
  st.Int(4, b.display);
  st.Int(5, b.lowest);
  st.Int(6, b.highest);
  if (st.Step() == SQLITE_DONE) return true;
  std::fprintf(stderr, "gameservice: %s: writing board %s: %s\n", path_.c_str(), b.name.c_str(), sqlite3_errmsg(db_));
  return false;
}

bool BoardStore::WriteEntry(uint64_t board, const Stored& e) {
  Statement st(db_,
               "INSERT INTO entries(board, user, score, ord, details) VALUES(?, ?, ?, ?, ?) "
               "ON CONFLICT(board, user) DO UPDATE SET score = excluded.score, details = excluded.details");
  st.Int(1, static_cast<int64_t>(board));
  st.Int(2, static_cast<int64_t>(e.user));
  st.Int(3, e.score);
  st.Int(4, static_cast<int64_t>(e.order));
  st.Blob(5, DetailsBlob(e.details));
  if (st.Step() == SQLITE_DONE) return true;
  std::fprintf(stderr, "gameservice: %s: writing an entry: %s\n", path_.c_str(), sqlite3_errmsg(db_));
  return false;
}

// Makes the tables of a new database, with the boards of its text file; one
// transaction, so a crash leaves either nothing (the next start imports
// again) or all of it.
bool BoardStore::MakeTables(const std::string& path) {
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool made = false;
  {
    Statement st(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'boards'");
    const int step = st.Step();
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
      Exec("ROLLBACK");
      return false;
    }
    made = step == SQLITE_ROW;
  }
  if (made) return Exec("COMMIT");
  bool ok = Exec(
      "CREATE TABLE boards(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, sort INTEGER NOT NULL, "
      "display INTEGER NOT NULL, lowest INTEGER NOT NULL, highest INTEGER NOT NULL);"
      "CREATE TABLE entries(board INTEGER NOT NULL REFERENCES boards(id), user INTEGER NOT NULL, "
      "score INTEGER NOT NULL, ord INTEGER NOT NULL, details BLOB NOT NULL, PRIMARY KEY(board, user));"
      "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  const std::string text = ImportedBoardFile(path);
  std::error_code missing;
  if (ok && !text.empty() && std::filesystem::exists(text, missing)) {
    std::vector<Board> read;
    uint64_t order = 1;
    ok = ReadText(text, read, order);
    for (const Board& b : read) {
      ok = ok && WriteBoard(b);
      for (const Stored& e : b.entries) ok = ok && WriteEntry(b.id, e);
    }
    Statement st(db_, "INSERT INTO meta(key, value) VALUES('imported', ?)");
    st.Text(1, text);
    ok = ok && st.Step() == SQLITE_DONE;
    if (ok)
      std::fprintf(stderr, "gameservice: %s: imported %zu boards of %s\n", path.c_str(), read.size(), text.c_str());
  }
  if (ok && Exec("COMMIT")) return true;
  Exec("ROLLBACK");
  return false;
}

bool BoardStore::Load(const std::string& path) {
  std::vector<Board> read;
  uint64_t order = 1;
  bool ok = true;
  {
    Statement st(db_, "SELECT id, name, sort, display, lowest, highest FROM boards ORDER BY id");
    int step;
    while (ok && (step = st.Step()) == SQLITE_ROW) {
      Board b;
      b.id = static_cast<uint64_t>(sqlite3_column_int64(st.stmt, 0));
      const unsigned char* name = sqlite3_column_text(st.stmt, 1);
      b.name = name != nullptr ? reinterpret_cast<const char*>(name) : "";
      const int64_t sort = sqlite3_column_int64(st.stmt, 2), display = sqlite3_column_int64(st.stmt, 3);
      const int64_t lowest = sqlite3_column_int64(st.stmt, 4), highest = sqlite3_column_int64(st.stmt, 5);
      ok = b.id == read.size() + 1 && read.size() < kMaxBoards && !b.name.empty() &&
           b.name.size() <= kMaxStoredBoardName && IsBoardNameText(b.name) && ValidSort(static_cast<int32_t>(sort)) &&
           ValidDisplay(static_cast<int32_t>(display)) && lowest >= INT32_MIN && highest <= INT32_MAX &&
           lowest <= highest;
      b.sort = static_cast<int32_t>(sort);
      b.display = static_cast<int32_t>(display);
      b.lowest = static_cast<int32_t>(lowest);
      b.highest = static_cast<int32_t>(highest);
      read.push_back(std::move(b));
    }
    ok = ok && step == SQLITE_DONE;
  }
  {
    Statement st(db_, "SELECT board, user, score, ord, details FROM entries ORDER BY board, ord");
    int step;
    while (ok && (step = st.Step()) == SQLITE_ROW) {
      const int64_t board = sqlite3_column_int64(st.stmt, 0), score = sqlite3_column_int64(st.stmt, 2);
      Stored e;
      e.user = static_cast<uint64_t>(sqlite3_column_int64(st.stmt, 1));
      e.order = static_cast<uint64_t>(sqlite3_column_int64(st.stmt, 3));
      const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(st.stmt, 4));
      const int bytes = sqlite3_column_bytes(st.stmt, 4);
      ok = board >= 1 && static_cast<size_t>(board) <= read.size() && IsBoardUser(e.user) && score >= INT32_MIN &&
           score <= INT32_MAX && e.order >= 1 && bytes % 4 == 0 && bytes / 4 <= kMaxBoardDetails &&
           (bytes == 0 || blob != nullptr);
      if (!ok) break;
      e.score = static_cast<int32_t>(score);
      for (int i = 0; i < bytes / 4; ++i) e.details.push_back(static_cast<int32_t>(wire::Get32(blob + i * 4)));
      order = std::max(order, e.order + 1);
      std::vector<Stored>& entries = read[static_cast<size_t>(board) - 1].entries;
      ok = entries.size() < kMaxBoardEntries;
      entries.push_back(std::move(e));
    }
    ok = ok && step == SQLITE_DONE;
  }
  if (!ok) {
    std::fprintf(stderr, "gameservice: %s: not a boards database (%s); the boards start empty\n", path.c_str(),
                 sqlite3_errmsg(db_));
    return false;
  }
  boards_ = std::move(read);
  nextOrder_ = order;
  for (Board& b : boards_) Rank(b);
  return true;
}

bool BoardStore::Open(const std::string& path) {
  Close();
  path_ = path;
  boards_.clear();
  nextOrder_ = 1;
  if (path.empty()) return true;
  // The file's folder may not exist yet (a fresh user's data folder).
  std::error_code made;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, made);
  bool exists = false;
  if (!IsSqliteFile(path, exists) && exists) {
    std::fprintf(stderr,
                 "gameservice: %s: not a boards database (a text boards file is imported from the database's "
                 "name ending in .txt); the boards start empty\n",
                 path.c_str());
    return false;
  }
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "gameservice: sqlite3_open_v2(%s): %s; the boards start empty\n", path.c_str(),
                 db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
    Close();
    return false;
  }
  // Another process reading the database (a backup, a look at the boards)
  // holds it only briefly.
  sqlite3_busy_timeout(db_, 2000);
  // WAL: a reader never blocks the broker's writes; FULL: a write answered
  // is on the disk.
  bool ok = Exec("PRAGMA journal_mode = WAL") && Exec("PRAGMA synchronous = FULL");
  if (ok) {
    Statement st(db_, "PRAGMA journal_mode");
    ok = st.Step() == SQLITE_ROW &&
         std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)), "wal") == 0;
    if (!ok) std::fprintf(stderr, "gameservice: %s: the database refused the WAL journal\n", path.c_str());
  }
  ok = ok && MakeTables(path) && Load(path);
  if (!ok) {
    Close();
    boards_.clear();
    nextOrder_ = 1;
  }
  return ok;
}

bool BoardStore::TakesScore(uint64_t board, int32_t score) {
  const Board* b = Find(board);
  if (b == nullptr || score < b->lowest || score > b->highest) return false;
  // The game's own list bounds a board that a request made wider.
  const BoardName* named = Named(b->name);
  return named == nullptr || (score >= named->lowest && score <= named->highest);
}

const BoardName* BoardStore::Named(const std::string& name) const {
  auto it = std::find_if(names_.begin(), names_.end(), [&](const BoardName& known) { return known.name == name; });
  return it != names_.end() ? &*it : nullptr;
}

bool BoardStore::KnowsName(const std::string& name) const { return names_.empty() || Named(name) != nullptr; }

bool BoardStore::TakesReportsOnly(uint64_t board) {
  const Board* b = Find(board);
  const BoardName* named = b != nullptr ? Named(b->name) : nullptr;
  return named != nullptr && named->matchResults;
}

bool BoardStore::RecordReports(const BoardMessage* const* reports, size_t count, BoardMessage* replies) {
  for (size_t i = 0; i < count; ++i)
    if (!TakesReportsOnly(reports[i]->board)) return false;
  if (db_ != nullptr && !Exec("BEGIN IMMEDIATE")) return false;
  // Each entry is recorded as a forced upload of its player.
  bool ok = true;
  for (size_t i = 0; i < count && ok; ++i) {
    BoardMessage m = *reports[i];
    m.type = BoardType::kUpload;
    m.method = kBoardForceUpdate;
    ok = Upload(m, replies[i]) && replies[i].success == 1;
  }
  if (ok && (db_ == nullptr || Exec("COMMIT"))) {
    // An earlier player's rank may have moved with a later entry.
    for (size_t i = 0; i < count; ++i) {
      const Board* b = Find(replies[i].board);
      for (size_t k = 0; k < b->entries.size(); ++k)
        if (b->entries[k].user == replies[i].user) replies[i].newRank = static_cast<int32_t>(k + 1);
      replies[i].entryCount = static_cast<int32_t>(b->entries.size());
    }
    return true;
  }
  // Nothing of them stays: the boards are read back as the database holds
  // them.
  if (db_ != nullptr) {
    Exec("ROLLBACK");
    Open(path_);
  }
  for (size_t i = 0; i < count; ++i) replies[i].success = 0;
  return false;
}

BoardStore::Board* BoardStore::Find(uint64_t id) {
  return id >= 1 && id <= boards_.size() ? &boards_[id - 1] : nullptr;
}

void BoardStore::Rank(Board& board) {
  const bool descending = board.sort == kBoardSortDescending;
  std::stable_sort(board.entries.begin(), board.entries.end(), [descending](const Stored& a, const Stored& b) {
    if (a.score != b.score) return descending ? a.score > b.score : a.score < b.score;
    return a.order < b.order;
  });
}

BoardEntry BoardStore::Entry(const Board& board, size_t index) {
  BoardEntry e;
  e.user = board.entries[index].user;
  e.rank = static_cast<int32_t>(index + 1);
  e.score = board.entries[index].score;
  e.details = board.entries[index].details;
  return e;
}

bool BoardStore::Upload(const BoardMessage& m, BoardMessage& reply) {
  reply = BoardMessage{};
  reply.user = m.user;
  reply.call = m.call;
  reply.type = BoardType::kUploaded;
  reply.board = m.board;
  reply.score = m.score;
  Board* b = Find(m.board);
  if (b == nullptr || !KnowsName(b->name) || !TakesScore(m.board, m.score)) return true;
  auto it = std::find_if(b->entries.begin(), b->entries.end(), [&](const Stored& e) { return e.user == m.user; });
  reply.previousRank = it != b->entries.end() ? static_cast<int32_t>(it - b->entries.begin() + 1) : 0;
  Stored written;
  if (it == b->entries.end()) {
    if (b->entries.size() >= kMaxBoardEntries) return true;
    written = {m.user, m.score, nextOrder_, m.details};
    reply.changed = 1;
  } else {
    written = *it;
    const bool better = b->sort == kBoardSortDescending ? m.score > it->score : m.score < it->score;
    if (m.method == kBoardForceUpdate || better) {
      reply.changed = it->score != m.score || it->details != m.details ? 1 : 0;
      written.score = m.score;
      written.details = m.details;
    }
  }
  // The entry changes here only once the database holds it: a refused
  // write is answered as a failure and leaves the board as it was.
  if (reply.changed != 0 && db_ != nullptr && !WriteEntry(b->id, written)) {
    reply.changed = 0;
    return true;
  }
  if (it == b->entries.end()) {
    ++nextOrder_;
    b->entries.push_back(std::move(written));
  } else {
    *it = std::move(written);
  }
  Rank(*b);
  auto now = std::find_if(b->entries.begin(), b->entries.end(), [&](const Stored& e) { return e.user == m.user; });
  reply.newRank = static_cast<int32_t>(now - b->entries.begin() + 1);
  reply.entryCount = static_cast<int32_t>(b->entries.size());
  reply.success = 1;
  return true;
}

bool BoardStore::Handle(const BoardMessage& m, BoardMessage& reply) {
  reply = BoardMessage{};
  reply.user = m.user;
  reply.call = m.call;
  switch (m.type) {
    case BoardType::kFind: {
      reply.type = BoardType::kFound;
      reply.name = m.name;
      if (!KnowsName(m.name)) return true;
      auto it = std::find_if(boards_.begin(), boards_.end(), [&](const Board& b) { return b.name == m.name; });
      if (it == boards_.end() && m.create == 1 && boards_.size() < kMaxBoards) {
        Board b;
        b.id = boards_.size() + 1;
        b.name = m.name;
        b.sort = m.sort;
        b.display = m.display;
        b.lowest = m.lowest;
        b.highest = m.highest;
        // A board of the game's list takes the scores the list gives.
        if (const BoardName* named = Named(m.name)) {
          b.lowest = named->lowest;
          b.highest = named->highest;
        }
        // A board the database did not take is not made.
        if (db_ == nullptr || WriteBoard(b)) {
          boards_.push_back(std::move(b));
          it = boards_.end() - 1;
        }
      }
      if (it != boards_.end()) {
        reply.found = 1;
        reply.board = it->id;
        reply.entryCount = static_cast<int32_t>(it->entries.size());
      }
      return true;
    }
    case BoardType::kUpload:
      // A board of ranked match results takes the broker's agreed reports only.
      if (TakesReportsOnly(m.board)) {
        reply.type = BoardType::kUploaded;
        reply.board = m.board;
        reply.score = m.score;
        return true;
      }
      return Upload(m, reply);
    case BoardType::kRange:
    case BoardType::kUsers: {
      reply.type = BoardType::kEntries;
      reply.board = m.board;
      const Board* b = Find(m.board);
      if (b == nullptr || !KnowsName(b->name)) return true;
      reply.entryCount = static_cast<int32_t>(b->entries.size());
      if (m.type == BoardType::kRange) {
        if (m.request != kBoardGlobal) return true;
        const size_t first = static_cast<size_t>(m.first) - 1;
        const size_t last = std::min(static_cast<size_t>(m.last), b->entries.size());
        for (size_t i = first; i < last && reply.entries.size() < static_cast<size_t>(kMaxBoardEntriesPerReply); ++i)
          reply.entries.push_back(Entry(*b, i));
      } else {
        for (size_t i = 0; i < b->entries.size(); ++i)
          if (std::find(m.users.begin(), m.users.end(), b->entries[i].user) != m.users.end())
            reply.entries.push_back(Entry(*b, i));
      }
      return true;
    }
    case BoardType::kClockAsk:
      reply.type = BoardType::kClock;
      reply.seconds = static_cast<uint64_t>(std::max<int64_t>(std::time(nullptr) + clockOffset_, 0));
      return true;
    default: return false;  // answers are not requests
  }
}

void BoardStore::SetClockStart(uint64_t seconds) {
  clockOffset_ = static_cast<int64_t>(std::min<uint64_t>(seconds, INT64_MAX / 2)) - std::time(nullptr);
}

std::string ImportedBoardFile(const std::string& database) {
  std::filesystem::path text(database);
  text.replace_extension(".txt");
  return text.string() != database ? text.string() : std::string();
}

std::string DefaultBoardFile() {
  std::string folder = GetStorageFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const size_t slash = folder.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  return parent + "/leaderboards.db";
}

// ---------------------------------------------------------------------------
// The client's side.

void LobbyClient::SendRaw(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size == 0) return;
  if (!connected_) {
    // Before the welcome the broker may not run yet (the client may start it
    // itself): the request goes with the welcome.
    if (heldBoard_.size() < 64) heldBoard_.emplace_back(bytes, bytes + size);
    return;
  }
  SendSealed(bytes, size);
}

void SendHeldBoardRequests(LobbyClient* client) {
  if (client == nullptr || !client->connected_) return;
  std::vector<std::vector<uint8_t>> held;
  held.swap(client->heldBoard_);
  for (const std::vector<uint8_t>& bytes : held) client->SendSealed(bytes.data(), bytes.size());
}

void LobbyClient::TrackCall(uint64_t call, const uint8_t* bytes, size_t size, uint64_t waitsFor) {
  const uint64_t now = os::NowMilliseconds();
  Waiting w{BrokerMessage{}, now, now, 1};
  w.board.assign(bytes, bytes + size);
  w.waitsFor = waitsFor;
  calls_[call] = std::move(w);
}

bool LobbyClient::AnswerCall(uint64_t call) { return calls_.erase(call) != 0; }

uint64_t LobbyClient::BoardDropCount(BoardDrop reason) const {
  const int i = static_cast<int>(reason);
  return i >= 0 && i < static_cast<int>(BoardDrop::kCount) ? boardDrops_[i] : 0;
}

void AskBoardClock(LobbyClient* client) {
  if (client == nullptr) return;
  BoardMessage m;
  m.type = BoardType::kClockAsk;
  m.user = client->GetUserId();
  uint8_t out[kBoardHeaderSize];
  const size_t n = WriteBoardMessage(m, out, sizeof out);
  client->SendRaw(out, n);
}

void HandleBoardReply(LobbyClient* client, const uint8_t* bytes, size_t size) {
  if (client == nullptr) return;
  BoardMessage m;
  BoardDrop reason = BoardDrop::kCount;
  auto drop = [&](BoardDrop why) { ++client->boardDrops_[static_cast<int>(why)]; };
  if (!ParseBoardMessage(bytes, size, m, reason)) return drop(reason);
  if (m.user != client->GetUserId()) return drop(BoardDrop::kInvalidUser);
  if (m.type == BoardType::kClock) {
    const int64_t local = static_cast<int64_t>(std::time(nullptr));
    g_clockOffset.store(static_cast<int64_t>(std::min<uint64_t>(m.seconds, 0xFFFFFFFFull)) - local);
    client->clockAnswered_ = true;
    return;
  }
  if (m.type != BoardType::kFound && m.type != BoardType::kUploaded && m.type != BoardType::kEntries)
    return drop(BoardDrop::kUnknownType);
  // Only an answer to a call that waits. A late or repeated one is passed
  // over without a word, as the broker's own answers are: a call sent again
  // before its answer came is answered twice, and when the second answer
  // lands depends only on the link and the machine's load.
  if (!client->AnswerCall(m.call)) return;
  BoardState& b = B();
  switch (m.type) {
    case BoardType::kFound: {
      BoardFindResult result;
      result.found = m.found;
      result.board = m.found != 0 ? m.board : 0;
      if (m.found != 0) {
        std::lock_guard<std::mutex> guard(b.lock);
        b.boards[m.board] = {m.name, m.entryCount};
      }
      CompleteCall(m.call, &result, sizeof result, false);
      break;
    }
    case BoardType::kUploaded: {
      BoardUploadResult result;
      result.success = m.success;
      result.board = m.board;
      result.score = m.score;
      result.changed = m.changed;
      result.newRank = m.newRank;
      result.previousRank = m.previousRank;
      {
        std::lock_guard<std::mutex> guard(b.lock);
        auto it = b.boards.find(m.board);
        if (it != b.boards.end() && m.success != 0) it->second.second = m.entryCount;
      }
      CompleteCall(m.call, &result, sizeof result, false);
      break;
    }
    default: {
      BoardDownloadResult result;
      result.board = m.board;
      result.count = static_cast<int32_t>(m.entries.size());
      {
        std::lock_guard<std::mutex> guard(b.lock);
        auto it = b.boards.find(m.board);
        if (it != b.boards.end()) it->second.second = m.entryCount;
        result.entries = b.nextDownload++;
        b.downloads[result.entries] = std::move(m.entries);
        while (b.downloads.size() > kKeptDownloads) b.downloads.erase(b.downloads.begin());
      }
      CompleteCall(m.call, &result, sizeof result, false);
      break;
    }
  }
}

namespace {

uint64_t SendBoardCall(BoardMessage& m) {
  LobbyClient* client = GetLobbyClient();
  if (client == nullptr) return 0;
  m.user = client->GetUserId();
  m.call = NewCall();
  std::vector<uint8_t> out(kMaxBrokerDatagram);
  const size_t n = WriteBoardMessage(m, out.data(), out.size());
  if (n == 0) return 0;
  // The broker answers a match's first report only once the opponent's
  // has come (or its wait ran out): the call waits as long, else a slower
  // opponent would make a result the board records look lost.
  client->TrackCall(
      m.call, out.data(), n,
      m.type == BoardType::kReport ? kMatchReportMilliseconds + kLobbyCallMilliseconds : kLobbyCallMilliseconds);
  client->SendRaw(out.data(), n);
  return m.call;
}

uint64_t FindBoardCall(const char* name, int32_t sort, int32_t display, uint8_t create, int32_t lowest,
                       int32_t highest) {
  if (name == nullptr || name[0] == '\0' || std::strlen(name) > kMaxBoardName) return 0;
  if (!ValidSort(sort) || !ValidDisplay(display) || lowest > highest) return 0;
  BoardMessage m;
  m.type = BoardType::kFind;
  m.name = name;
  m.sort = sort;
  m.display = display;
  m.create = create;
  m.lowest = lowest;
  m.highest = highest;
  return SendBoardCall(m);
}

}  // namespace

uint64_t FindOrCreateBoard(const char* name, int32_t sort, int32_t display, int32_t lowest, int32_t highest) {
  return FindBoardCall(name, sort, display, 1, lowest, highest);
}

uint64_t FindBoard(const char* name) {
  return FindBoardCall(name, kBoardSortDescending, kBoardDisplayNumeric, 0, INT32_MIN, INT32_MAX);
}

const char* GetBoardName(uint64_t board) {
  BoardState& b = B();
  std::lock_guard<std::mutex> guard(b.lock);
  auto it = b.boards.find(board);
  // The map's strings stay where they are until the board is told again.
  return it != b.boards.end() ? it->second.first.c_str() : "";
}

int32_t GetBoardEntryCount(uint64_t board) {
  BoardState& b = B();
  std::lock_guard<std::mutex> guard(b.lock);
  auto it = b.boards.find(board);
  return it != b.boards.end() ? it->second.second : 0;
}

uint64_t DownloadBoardEntries(uint64_t board, int32_t request, int32_t first, int32_t last) {
  if (board == 0 || request < kBoardGlobal || request > kBoardFriends || first < 1 || last < first) return 0;
  BoardMessage m;
  m.type = BoardType::kRange;
  m.board = board;
  m.request = request;
  m.first = first;
  m.last = last;
  return SendBoardCall(m);
}

uint64_t DownloadBoardEntriesForUsers(uint64_t board, const uint64_t* users, int32_t count) {
  if (board == 0 || users == nullptr || count < 1 || count > kMaxBoardUsers) return 0;
  BoardMessage m;
  m.type = BoardType::kUsers;
  m.board = board;
  for (int32_t i = 0; i < count; ++i)
    if (IsBoardUser(users[i])) m.users.push_back(users[i]);
  if (m.users.empty()) return 0;
  return SendBoardCall(m);
}

bool GetDownloadedBoardEntry(uint64_t entries, int32_t index, BoardEntry* entry, int32_t* details, int32_t maxDetails) {
  BoardState& b = B();
  std::lock_guard<std::mutex> guard(b.lock);
  auto it = b.downloads.find(entries);
  if (it == b.downloads.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return false;
  const BoardEntry& e = it->second[static_cast<size_t>(index)];
  if (entry != nullptr) *entry = e;
  if (details != nullptr)
    for (int32_t i = 0; i < maxDetails; ++i)
      details[i] = static_cast<size_t>(i) < e.details.size() ? e.details[static_cast<size_t>(i)] : 0;
  return true;
}

uint64_t UploadBoardScore(uint64_t board, int32_t method, int32_t score, const int32_t* details, int32_t count) {
  if (board == 0 || (method != kBoardKeepBest && method != kBoardForceUpdate) || count < 0 ||
      count > kMaxBoardDetails || (count > 0 && details == nullptr))
    return 0;
  BoardMessage m;
  m.type = BoardType::kUpload;
  m.board = board;
  m.method = method;
  m.score = score;
  m.details.assign(details, details + count);
  return SendBoardCall(m);
}

uint64_t ReportMatchScore(uint64_t board, uint64_t match, uint64_t opponent, int32_t score, int32_t opponentScore,
                          const int32_t* details, int32_t count) {
  if (board == 0 || match == 0 || !IsBoardUser(opponent) || count < 0 || count > kMaxBoardDetails ||
      (count > 0 && details == nullptr))
    return 0;
  BoardMessage m;
  m.type = BoardType::kReport;
  m.board = board;
  m.match = match;
  m.opponent = opponent;
  m.score = score;
  m.opponentScore = opponentScore;
  m.details.assign(details, details + count);
  return SendBoardCall(m);
}

}  // namespace platform::gameservice
