// The broker's leaderboards: the board messages, the store's ranking and its
// file, and the application settings of the service.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "os/os.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

const uint64_t kBoardAlice = gs::MakeUserId(811);
const uint64_t kBoardBob = gs::MakeUserId(812);
const uint64_t kBoardCarol = gs::MakeUserId(813);

std::vector<uint8_t> BoardEncode(const gs::BoardMessage& m) {
  std::vector<uint8_t> out(gs::kMaxBrokerDatagram);
  out.resize(gs::WriteBoardMessage(m, out.data(), out.size()));
  return out;
}

gs::BoardMessage BoardRequest(gs::BoardType type, uint64_t user) {
  gs::BoardMessage m;
  m.type = type;
  m.user = user;
  m.call = 42;
  return m;
}

gs::BoardMessage BoardHandled(gs::BoardStore& store, const gs::BoardMessage& request) {
  // Every request goes over the wire first, as the broker reads it.
  const std::vector<uint8_t> bytes = BoardEncode(request);
  gs::BoardMessage parsed, reply;
  gs::BoardDrop reason;
  EXPECT_TRUE(gs::ParseBoardMessage(bytes.data(), bytes.size(), parsed, reason));
  EXPECT_TRUE(store.Handle(parsed, reply));
  const std::vector<uint8_t> answer = BoardEncode(reply);
  gs::BoardMessage back;
  EXPECT_TRUE(gs::ParseBoardMessage(answer.data(), answer.size(), back, reason)) << "the answer reads back";
  return back;
}

uint64_t BoardFindOrCreate(gs::BoardStore& store, const std::string& name, int32_t sort = gs::kBoardSortDescending) {
  gs::BoardMessage m = BoardRequest(gs::BoardType::kFind, kBoardAlice);
  m.name = name;
  m.sort = sort;
  m.create = 1;
  return BoardHandled(store, m).board;
}

gs::BoardMessage BoardUpload(gs::BoardStore& store, uint64_t board, uint64_t user, int32_t score,
                             int32_t method = gs::kBoardForceUpdate, std::vector<int32_t> details = {}) {
  gs::BoardMessage m = BoardRequest(gs::BoardType::kUpload, user);
  m.board = board;
  m.score = score;
  m.method = method;
  m.details = std::move(details);
  return BoardHandled(store, m);
}

std::vector<uint64_t> BoardRange(gs::BoardStore& store, uint64_t board, int32_t first, int32_t last) {
  gs::BoardMessage m = BoardRequest(gs::BoardType::kRange, kBoardAlice);
  m.board = board;
  m.first = first;
  m.last = last;
  std::vector<uint64_t> users;
  for (const gs::BoardEntry& e : BoardHandled(store, m).entries) users.push_back(e.user);
  return users;
}

TEST(BoardStore, ABoardsDatabaseInAFolderNotMadeYetIsSavedAndReadBack) {
  testsupport::TestTempDir dir;
  const std::string file = dir / "qel/1/leaderboards.db";
  {
    gs::BoardStore store;
    ASSERT_TRUE(store.Open(file));
    const uint64_t board = BoardFindOrCreate(store, "RANKING_BOARD_BP_ALL");
    ASSERT_NE(board, 0u);
    EXPECT_EQ(BoardUpload(store, board, kBoardAlice, 500).newRank, 1);
  }
  gs::BoardStore again;
  ASSERT_TRUE(again.Open(file)) << "the folder and the file were made";
  const uint64_t board = BoardFindOrCreate(again, "RANKING_BOARD_BP_ALL");
  EXPECT_EQ(BoardRange(again, board, 1, 10), (std::vector<uint64_t>{kBoardAlice}));
}

TEST(BoardStore, BoardsRankTheirEntriesAndKeepThemInTheirDatabase) {
  testsupport::TestTempDir dir;
  const std::string file = dir / "boards.db";
  {
    gs::BoardStore store;
    ASSERT_TRUE(store.Open(file)) << "a missing database is no boards yet";
    const uint64_t board = BoardFindOrCreate(store, "RANKING_BOARD_BP_ALL");
    ASSERT_NE(board, 0u);
    EXPECT_EQ(BoardFindOrCreate(store, "RANKING_BOARD_BP_ALL"), board) << "found, not made again";
    gs::BoardMessage findOnly = BoardRequest(gs::BoardType::kFind, kBoardAlice);
    findOnly.name = "NOT_THERE";
    EXPECT_EQ(BoardHandled(store, findOnly).found, 0) << "without create a missing board is not made";

    EXPECT_EQ(BoardUpload(store, board, kBoardAlice, 500, gs::kBoardForceUpdate, {1, 2, 3}).newRank, 1);
    EXPECT_EQ(BoardUpload(store, board, kBoardBob, 700).newRank, 1);
    const gs::BoardMessage carol = BoardUpload(store, board, kBoardCarol, 500);
    EXPECT_EQ(carol.newRank, 3) << "an equal score ranks after the earlier entry";
    EXPECT_EQ(carol.entryCount, 3);
    // Keep-best does not lower a score; force update does.
    EXPECT_EQ(BoardUpload(store, board, kBoardBob, 100, gs::kBoardKeepBest).changed, 0);
    EXPECT_EQ(BoardRange(store, board, 1, 3), (std::vector<uint64_t>{kBoardBob, kBoardAlice, kBoardCarol}));
    const gs::BoardMessage lowered = BoardUpload(store, board, kBoardBob, 100, gs::kBoardForceUpdate);
    EXPECT_EQ(lowered.previousRank, 1);
    EXPECT_EQ(lowered.newRank, 3);
    EXPECT_EQ(BoardRange(store, board, 2, 10), (std::vector<uint64_t>{kBoardCarol, kBoardBob}));
    EXPECT_TRUE(BoardRange(store, board, 4, 10).empty());

    gs::BoardMessage users = BoardRequest(gs::BoardType::kUsers, kBoardBob);
    users.board = board;
    users.users = {kBoardCarol, kBoardAlice, gs::MakeUserId(999)};
    const gs::BoardMessage got = BoardHandled(store, users);
    ASSERT_EQ(got.entries.size(), 2u);
    EXPECT_EQ(got.entries[0].user, kBoardAlice);
    EXPECT_EQ(got.entries[0].rank, 1);
    EXPECT_EQ(got.entries[0].details, (std::vector<int32_t>{1, 2, 3}));

    const uint64_t ascending = BoardFindOrCreate(store, "TIMES", gs::kBoardSortAscending);
    BoardUpload(store, ascending, kBoardAlice, 30);
    BoardUpload(store, ascending, kBoardBob, 20);
    EXPECT_EQ(BoardRange(store, ascending, 1, 2), (std::vector<uint64_t>{kBoardBob, kBoardAlice}));
  }
  // A new store over the file has the same boards, entries and order.
  gs::BoardStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.BoardCount(), 2u);
  const uint64_t board = BoardFindOrCreate(again, "RANKING_BOARD_BP_ALL");
  EXPECT_EQ(BoardRange(again, board, 1, 3), (std::vector<uint64_t>{kBoardAlice, kBoardCarol, kBoardBob}));

  // A damaged file leaves the boards empty and is not served over: a text
  // boards file a new database imports, or the database itself.
  struct Case {
    const char* what;
    std::string database;
    std::string text;   // written to the database's .txt when not empty
    std::string bytes;  // written as the database itself when not empty
  } const damaged[] = {
      {"an unknown line", "a.db", "board 2 1 X\nnonsense\n", ""},
      {"a bad sort", "b.db", "board 9 1 X\n", ""},
      {"an entry of an invalid user", "c.db", "board 2 1 X\nentry 5 10 0\n", ""},
      {"a text boards file named as the database", "d.txt", "", "board 2 1 X\n"},
      {"a file that is no database", "e.db", "", std::string("SQLite format 3\0", 16) + std::string(4080, 'x')},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    if (!c.text.empty()) {
      ASSERT_TRUE(dir.WriteFile(c.database.substr(0, c.database.size() - 3) + ".txt", c.text));
    }
    if (!c.bytes.empty()) {
      ASSERT_TRUE(dir.WriteFile(c.database, c.bytes));
    }
    gs::BoardStore bad;
    EXPECT_FALSE(bad.Open(dir / c.database));
    EXPECT_EQ(bad.BoardCount(), 0u);
  }
  // A bad import made no boards database: mended, the text is imported.
  ASSERT_TRUE(dir.WriteFile("a.txt", "board 2 1 X\n"));
  gs::BoardStore mended;
  ASSERT_TRUE(mended.Open(dir / "a.db"));
  EXPECT_EQ(mended.BoardCount(), 1u);
}

// The text boards file of an older broker, by the database's name.
TEST(BoardStore, ANewDatabaseImportsTheOldTextBoardsFileOnce) {
  testsupport::TestTempDir dir;
  const std::string alice = std::to_string(kBoardAlice), bob = std::to_string(kBoardBob);
  // Bob's 700 came before Alice's 700: he ranks first on the tie.
  ASSERT_TRUE(dir.WriteFile("leaderboards.txt", "board 2 1 RANKING_BOARD_BP_ALL\nrange 0 9999999\nentry " + bob +
                                                    " 700 2 4 5\nentry " + alice + " 700 0\nboard 1 3 TIMES\n"));
  {
    gs::BoardStore store;
    ASSERT_TRUE(store.Open(dir / "leaderboards.db"));
    EXPECT_EQ(store.BoardCount(), 2u);
    const uint64_t board = BoardFindOrCreate(store, "RANKING_BOARD_BP_ALL");
    EXPECT_EQ(BoardRange(store, board, 1, 10), (std::vector<uint64_t>{kBoardBob, kBoardAlice}));
    EXPECT_FALSE(store.TakesScore(board, -1)) << "the range came along";
    gs::BoardMessage users = BoardRequest(gs::BoardType::kUsers, kBoardAlice);
    users.board = board;
    users.users = {kBoardBob};
    EXPECT_EQ(BoardHandled(store, users).entries.at(0).details, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(BoardUpload(store, board, kBoardCarol, 700).newRank, 3) << "a later upload ranks after the imported";
  }
  // Later starts read the database only: the text file's changes stay out.
  ASSERT_TRUE(dir.WriteFile("leaderboards.txt", "board 2 1 OTHER\n"));
  gs::BoardStore again;
  ASSERT_TRUE(again.Open(dir / "leaderboards.db"));
  EXPECT_EQ(again.BoardCount(), 2u);
  const uint64_t board = BoardFindOrCreate(again, "RANKING_BOARD_BP_ALL");
  EXPECT_EQ(BoardRange(again, board, 1, 10), (std::vector<uint64_t>{kBoardBob, kBoardAlice, kBoardCarol}));
  EXPECT_EQ(gs::ImportedBoardFile("boards"), "boards.txt");
  EXPECT_EQ(gs::ImportedBoardFile("boards.txt"), "");
}

// The store in a child process killed (SIGKILL) while it uploads: every
// score it answered is in the database, which opens whole.
TEST(BoardStore, AKilledStoreKeepsEveryAnsweredScore) {
  testsupport::TestTempDir dir;
  const std::string file = dir / "boards.db";
  constexpr int kUploads = 1000;
  uint64_t board = 0;
  {
    gs::BoardStore store;
    ASSERT_TRUE(store.Open(file));
    board = BoardFindOrCreate(store, "RANKING_BOARD_BP_ALL");
    ASSERT_NE(board, 0u);
  }
  int answers[2];
  ASSERT_EQ(pipe(answers), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(answers[0]);
    gs::BoardStore store;
    if (!store.Open(file)) _exit(1);
    for (int32_t i = 0; i < kUploads; ++i) {
      gs::BoardMessage m = BoardRequest(gs::BoardType::kUpload, gs::MakeUserId(1000 + static_cast<uint32_t>(i)));
      m.board = board;
      m.score = i * 7;
      m.details = {i, -i};
      gs::BoardMessage reply;
      if (!store.Handle(m, reply) || reply.success != 1) _exit(2);
      if (write(answers[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
  }
  close(answers[1]);
  // Killed somewhere in the middle (the answers it wrote before are read on).
  int32_t answered = -1, got = 0;
  while (answered < kUploads / 3 && read(answers[0], &got, sizeof got) == sizeof got) answered = got;
  kill(child, SIGKILL);
  while (read(answers[0], &got, sizeof got) == sizeof got) answered = got;
  close(answers[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_GE(answered, kUploads / 3);

  gs::BoardStore store;
  ASSERT_TRUE(store.Open(file)) << "the database opens whole";
  gs::BoardMessage count = BoardRequest(gs::BoardType::kRange, kBoardAlice);
  count.board = board;
  count.first = 1;
  count.last = 1;
  const int32_t entries = BoardHandled(store, count).entryCount;
  EXPECT_GE(entries, answered + 1) << "every answered score is kept";
  EXPECT_LE(entries, std::min(answered + 2, kUploads)) << "at most the one upload in flight besides";
  for (int32_t i : {0, answered / 2, answered}) {
    gs::BoardMessage users = BoardRequest(gs::BoardType::kUsers, kBoardAlice);
    users.board = board;
    users.users = {gs::MakeUserId(1000 + static_cast<uint32_t>(i))};
    const gs::BoardMessage got = BoardHandled(store, users);
    ASSERT_EQ(got.entries.size(), 1u) << i;
    EXPECT_EQ(got.entries[0].score, i * 7);
    EXPECT_EQ(got.entries[0].details, (std::vector<int32_t>{i, -i}));
  }
}

TEST(BoardMessages, DamagedMessagesAreRefusedByReason) {
  gs::BoardMessage entries = BoardRequest(gs::BoardType::kEntries, kBoardAlice);
  entries.board = 3;
  entries.entryCount = 1;
  entries.entries.push_back({kBoardBob, 1, 77, std::vector<int32_t>(21, 4)});
  const std::vector<uint8_t> good = BoardEncode(entries);
  gs::BoardMessage back;
  gs::BoardDrop reason;
  ASSERT_TRUE(gs::ParseBoardMessage(good.data(), good.size(), back, reason));
  ASSERT_EQ(back.entries.size(), 1u);
  EXPECT_EQ(back.entries[0].details.size(), 21u);

  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out = good;
    std::memcpy(out.data() + at, bytes.data(), bytes.size());
    return out;
  };
  // Header 24, board 8, entry count 4, count 2, then the entry: user 8,
  // rank 4, score 4, detail count 1.
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    gs::BoardDrop reason;
  } const rows[] = {
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), gs::BoardDrop::kTruncated},
      {"cut inside the details", std::vector<uint8_t>(good.begin(), good.end() - 2), gs::BoardDrop::kTruncated},
      {"bytes left over",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }(),
       gs::BoardDrop::kBadLength},
      {"bad magic", with(0, {'Q', 'E', 'L', 'X'}), gs::BoardDrop::kBadMagic},
      {"bad version", with(4, {9, 0}), gs::BoardDrop::kBadVersion},
      {"unknown type", with(6, {99, 0}), gs::BoardDrop::kUnknownType},
      {"an invalid receiver", with(8, {0, 0, 0, 0, 0, 0, 0, 0}), gs::BoardDrop::kInvalidUser},
      {"a negative entry count", with(32, {0xFF, 0xFF, 0xFF, 0xFF}), gs::BoardDrop::kBadField},
      {"more entries than a reply holds", with(36, {0xC9, 0}), gs::BoardDrop::kBadField},
      {"an entry of an invalid user", with(38, {1, 0, 0, 0, 0, 0, 0, 0}), gs::BoardDrop::kBadField},
      {"rank 0", with(46, {0, 0, 0, 0}), gs::BoardDrop::kBadField},
      {"65 details", with(54, {65}), gs::BoardDrop::kBadField},
  };
  for (const Row& r : rows) {
    gs::BoardMessage m;
    gs::BoardDrop why = gs::BoardDrop::kCount;
    EXPECT_FALSE(gs::ParseBoardMessage(r.bytes.data(), r.bytes.size(), m, why)) << r.what;
    EXPECT_EQ(why, r.reason) << r.what;
  }
  gs::BoardMessage find = BoardRequest(gs::BoardType::kFind, kBoardAlice);
  find.name = std::string(gs::kMaxBoardName + 1, 'x');
  EXPECT_TRUE(BoardEncode(find).empty()) << "a name past its limit is not written";
  // A name with a control character (a line break would split its line of
  // the boards file) is neither written nor read.
  find.name = "RANKING_BOARD";
  const std::vector<uint8_t> named = BoardEncode(find);
  ASSERT_FALSE(named.empty());
  for (char bad : {'\n', '\r', '\t', '\x7F', '\x80'}) {
    SCOPED_TRACE(static_cast<int>(bad));
    std::vector<uint8_t> bytes = named;
    bytes[bytes.size() - 3] = static_cast<uint8_t>(bad);
    gs::BoardMessage m;
    gs::BoardDrop why = gs::BoardDrop::kCount;
    EXPECT_FALSE(gs::ParseBoardMessage(bytes.data(), bytes.size(), m, why));
    EXPECT_EQ(why, gs::BoardDrop::kBadField);
    find.name = std::string("RANKING") + bad + "BOARD";
    EXPECT_TRUE(BoardEncode(find).empty());
    find.name = "RANKING_BOARD";
  }
}

TEST(BoardMessages, ANameAbove64BytesIsRefused) {
  gs::BoardMessage find = BoardRequest(gs::BoardType::kFind, kBoardAlice);
  find.name = std::string(gs::kMaxBoardName, 'x');
  std::vector<uint8_t> bytes = BoardEncode(find);
  ASSERT_FALSE(bytes.empty());
  bytes[bytes.size() - gs::kMaxBoardName - 1] = static_cast<uint8_t>(gs::kMaxBoardName + 1);
  bytes.push_back('x');
  gs::BoardMessage m;
  gs::BoardDrop why = gs::BoardDrop::kCount;
  EXPECT_FALSE(gs::ParseBoardMessage(bytes.data(), bytes.size(), m, why));
  EXPECT_EQ(why, gs::BoardDrop::kBadLength);
  EXPECT_EQ(gs::FindOrCreateBoard(std::string(65, 'x').c_str(), gs::kBoardSortDescending, gs::kBoardDisplayNumeric),
            0u);
}

// A user of its own socket speaking to a real broker through a sealed
// session of its own.
struct BoardSender {
  explicit BoardSender(const gs::NetAddress& broker) : to(broker) {}
  // A session without its hello: a user nobody registered.
  void Attach(gs::LobbyBroker& broker) {
    if (speaker != nullptr) return;
    uint8_t key[gs::kBrokerKeySize];
    broker.GetPublicKey(key);
    speaker = std::make_unique<broker_speaker::Speaker>(to, key);
    taker = &broker;
    session = speaker->Open(broker);
    ASSERT_NE(session.id, 0u);
  }
  void Hello(gs::LobbyBroker& broker, uint64_t user) {
    Attach(broker);
    ASSERT_EQ(speaker->Hello(broker, session, user).type, gs::BrokerType::kWelcome);
  }
  static gs::BoardMessage Parse(const std::vector<uint8_t>& text) {
    gs::BoardMessage answer;
    answer.type = static_cast<gs::BoardType>(0);
    gs::BoardDrop why;
    if (text.empty() || !gs::ParseBoardMessage(text.data(), text.size(), answer, why))
      answer.type = static_cast<gs::BoardType>(0);
    return answer;
  }
  // The next board answer (type 0 when none came): the lobby messages
  // between are passed over.
  gs::BoardMessage NextBoard(gs::LobbyBroker& broker, uint32_t wait) {
    for (int i = 0; i < 16; ++i) {
      const std::vector<uint8_t> text = speaker->Receive(broker, session, wait);
      if (text.empty()) break;
      if (gs::IsBoardDatagram(text.data(), text.size())) return Parse(text);
    }
    return Parse({});
  }
  // The broker's answer to the request (type 0 when none came).
  gs::BoardMessage Ask(gs::LobbyBroker& broker, const gs::BoardMessage& m) {
    Attach(broker);
    speaker->SendBoard(session, m);
    return NextBoard(broker, 200);
  }
  // A broker message of the type (type 0 when none came).
  gs::BrokerMessage Await(gs::LobbyBroker& broker, gs::BrokerType type) {
    for (int i = 0; i < 16; ++i) {
      const gs::BrokerMessage m = speaker->ReceiveMessage(broker, session, 200);
      if (m.type == type || m.type == static_cast<gs::BrokerType>(0)) return m;
    }
    return {};
  }
  uint64_t CreateLobby(gs::LobbyBroker& broker, uint64_t user) {
    gs::BrokerMessage m;
    m.type = gs::BrokerType::kCreateLobby;
    m.user = user;
    m.call = 1;
    m.lobbyType = gs::kLobbyPublic;
    m.limit = 2;
    speaker->Send(session, m);
    return Await(broker, gs::BrokerType::kLobbyCreated).lobby;
  }
  uint32_t JoinLobby(gs::LobbyBroker& broker, uint64_t user, uint64_t lobby) {
    gs::BrokerMessage m;
    m.type = gs::BrokerType::kJoinLobby;
    m.user = user;
    m.call = 2;
    m.lobby = lobby;
    speaker->Send(session, m);
    return static_cast<uint32_t>(Await(broker, gs::BrokerType::kLobbyEntered).result);
  }
  // The broker's match id of the lobby's next battle (0: refused).
  uint64_t StartMatch(gs::LobbyBroker& broker, uint64_t user, uint64_t lobby) {
    gs::BrokerMessage m;
    m.type = gs::BrokerType::kStartMatch;
    m.user = user;
    m.call = ++calls;
    m.lobby = lobby;
    speaker->Send(session, m);
    return Await(broker, gs::BrokerType::kMatch).value;
  }
  uint64_t calls = 100;
  // Sends without waiting for an answer.
  void Send(gs::LobbyBroker& broker, const gs::BoardMessage& m) {
    Attach(broker);
    speaker->SendBoard(session, m);
    broker.Poll();
  }
  // The answer waiting (type 0 when none is: the broker answers as it polls).
  gs::BoardMessage Take() { return taker != nullptr ? NextBoard(*taker, 0) : Parse({}); }
  gs::NetAddress to;
  std::unique_ptr<broker_speaker::Speaker> speaker;
  broker_speaker::Session session;
  gs::LobbyBroker* taker = nullptr;
};

gs::BoardMessage BoardReport(uint64_t user, uint64_t board, uint64_t match, uint64_t opponent, int32_t score,
                             int32_t opponentScore) {
  gs::BoardMessage m = BoardRequest(gs::BoardType::kReport, user);
  m.board = board;
  m.match = match;
  m.opponent = opponent;
  m.score = score;
  m.opponentScore = opponentScore;
  m.details = {static_cast<int32_t>(match), score};
  return m;
}

TEST(BoardBroker, ScoresArePostedOnlyByTheirPlayerWithinTheBoardsRange) {
  testsupport::TestTempDir dir;
  const std::string file = dir / "boards.db";
  uint64_t board = 0;
  {
    gs::LobbyBroker broker;
    ASSERT_TRUE(broker.OpenBoards(file));
    std::string error;
    ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
    BoardSender alice(broker.LocalAddress()), bob(broker.LocalAddress()), stranger(broker.LocalAddress());
    alice.Hello(broker, kBoardAlice);
    bob.Hello(broker, kBoardBob);
    gs::BoardMessage find = BoardRequest(gs::BoardType::kFind, kBoardAlice);
    find.name = "RANKING_BOARD_BP_ALL";
    find.create = 1;
    find.lowest = 0;
    find.highest = 9999999;
    board = alice.Ask(broker, find).board;
    ASSERT_NE(board, 0u);

    struct Row {
      const char* name;
      BoardSender* from;
      uint64_t user;
      int32_t score;
      bool answered;
      uint8_t success;
      gs::BoardDrop counted;
    };
    const Row rows[] = {
        {"its player's score", &alice, kBoardAlice, 1200, true, 1, gs::BoardDrop::kCount},
        {"below the range", &alice, kBoardAlice, -5, true, 0, gs::BoardDrop::kOutOfRange},
        {"above the range", &alice, kBoardAlice, 99999999, true, 0, gs::BoardDrop::kOutOfRange},
        {"another player's id", &alice, kBoardBob, 5000, false, 0, gs::BoardDrop::kNotSender},
        {"an id nobody registered", &stranger, kBoardCarol, 5000, false, 0, gs::BoardDrop::kNotSender},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const uint64_t before = row.counted == gs::BoardDrop::kCount ? 0 : broker.BoardDropCount(row.counted);
      gs::BoardMessage upload = BoardRequest(gs::BoardType::kUpload, row.user);
      upload.board = board;
      upload.score = row.score;
      const gs::BoardMessage answer = row.from->Ask(broker, upload);
      EXPECT_EQ(answer.type, row.answered ? gs::BoardType::kUploaded : static_cast<gs::BoardType>(0));
      EXPECT_EQ(answer.success, row.success);
      if (row.counted != gs::BoardDrop::kCount) EXPECT_EQ(broker.BoardDropCount(row.counted), before + 1);
    }
  }
  // The board, its one score and its range outlive the broker.
  gs::BoardStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(BoardRange(store, board, 1, 10), (std::vector<uint64_t>{kBoardAlice}));
  EXPECT_EQ(BoardUpload(store, board, kBoardBob, -5).success, 0);
  EXPECT_EQ(BoardUpload(store, board, kBoardBob, 9999999).success, 1);
}

TEST(BoardBroker, OnlyTheGamesBoardsAreFoundOrMade) {
  testsupport::TestTempDir dir;
  // An older broker's file holds a board of a name the game has not.
  ASSERT_TRUE(dir.WriteFile("boards.txt", "board 2 1 OLD\nentry " + std::to_string(kBoardBob) + " 5 0\n"));
  gs::LobbyBroker broker;
  ASSERT_TRUE(broker.OpenBoards(dir / "boards.db"));
  broker.SetBoardNames({{"RANKING_BOARD_BP_ALL"}, {"RANKING_BOARD_BP_ALL_DEBUG"}});
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  BoardSender alice(broker.LocalAddress());
  alice.Hello(broker, kBoardAlice);
  struct Row {
    const char* what;
    const char* name;
    uint8_t create;
    uint8_t found;
  } const rows[] = {
      {"a board of the game, made", "RANKING_BOARD_BP_ALL", 1, 1},
      {"the same board, found", "RANKING_BOARD_BP_ALL", 0, 1},
      {"a name of the game's beta branch", "RANKING_BOARD_BP_ALL_DEBUG", 1, 1},
      {"an unknown name to make", "RANKING_BOARD_BP_MARS", 1, 0},
      {"an unknown name to find", "ranking_board_bp_all", 0, 0},
      {"the old board the database keeps", "OLD", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const uint64_t before = broker.BoardDropCount(gs::BoardDrop::kUnknownBoard);
    gs::BoardMessage find = BoardRequest(gs::BoardType::kFind, kBoardAlice);
    find.name = row.name;
    find.create = row.create;
    const gs::BoardMessage answer = alice.Ask(broker, find);
    ASSERT_EQ(answer.type, gs::BoardType::kFound);
    EXPECT_EQ(answer.found, row.found);
    EXPECT_EQ(broker.BoardDropCount(gs::BoardDrop::kUnknownBoard), before + (row.found == 0 ? 1 : 0));
  }
  EXPECT_EQ(broker.BoardCount(), 3u) << "the old board and the game's two, no other";
  // The old board's entries are not served by its id either.
  gs::BoardMessage range = BoardRequest(gs::BoardType::kRange, kBoardAlice);
  range.board = 1;
  range.first = 1;
  range.last = 10;
  EXPECT_TRUE(alice.Ask(broker, range).entries.empty());
}

// A board of ranked match results takes a match's scores only when both of
// its players reported them alike, each from its own address.
TEST(BoardBroker, ARankedMatchIsRecordedOnlyWhenBothReportsAgree) {
  testsupport::TestTempDir dir;
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  ASSERT_TRUE(broker.OpenBoards(dir / "boards.db"));
  // The broker's list gives each board's range, whatever a find says.
  broker.SetBoardNames({{"RANKING_BOARD_BP_ALL", true, 0, 9999999}, {"RANKING_BOARD_BP_EU", true, 0, 9999999}});
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  BoardSender alice(broker.LocalAddress()), bob(broker.LocalAddress()), carol(broker.LocalAddress());
  alice.Hello(broker, kBoardAlice);
  bob.Hello(broker, kBoardBob);
  carol.Hello(broker, kBoardCarol);
  gs::BoardMessage find = BoardRequest(gs::BoardType::kFind, kBoardAlice);
  find.name = "RANKING_BOARD_BP_ALL";
  find.create = 1;
  find.lowest = INT32_MIN;  // the first find asks for any score: the list's range holds
  find.highest = INT32_MAX;
  const uint64_t board = alice.Ask(broker, find).board;
  ASSERT_NE(board, 0u);
  find.name = "RANKING_BOARD_BP_EU";
  const uint64_t region = alice.Ask(broker, find).board;
  ASSERT_NE(region, 0u);

  struct Report {
    BoardSender* from;
    gs::BoardMessage message;
  };
  struct Row {
    const char* what;
    std::vector<Report> reports;
    bool expires;  // the first report waits past its time
    uint8_t success;
    gs::BoardDrop counted;
    std::vector<std::pair<uint64_t, int32_t>> board;  // the entries after it, in rank order
    uint64_t later = 0;                               // milliseconds between the first report and the others
  };
  // Alice and Bob meet in a lobby the broker pairs them in; each battle of it
  // is a match the broker makes. Carol is in no lobby with them.
  const uint64_t lobby = alice.CreateLobby(broker, kBoardAlice);
  ASSERT_NE(lobby, 0u);
  ASSERT_EQ(bob.JoinLobby(broker, kBoardBob, lobby), gs::kLobbyEnterSuccess);
  uint64_t match[6] = {};
  for (int i = 1; i <= 5; ++i) {
    match[i] = alice.StartMatch(broker, kBoardAlice, lobby);
    ASSERT_NE(match[i], 0u);
    EXPECT_EQ(bob.StartMatch(broker, kBoardBob, lobby), match[i]) << "both players' battle is one match";
  }
  const uint64_t carolsLobby = carol.CreateLobby(broker, kBoardCarol);
  EXPECT_EQ(carol.StartMatch(broker, kBoardCarol, carolsLobby), 0u) << "a lobby of one is no match";
  const std::vector<std::pair<uint64_t, int32_t>> recorded = {{kBoardAlice, 1200}, {kBoardBob, 800}};
  const Row rows[] = {
      {"a match the broker never made",
       {{&alice, BoardReport(kBoardAlice, board, 0x7777, kBoardBob, 4000, 0)},
        {&bob, BoardReport(kBoardBob, board, 0x7777, kBoardAlice, 0, 4000)}},
       false,
       0,
       gs::BoardDrop::kNoMatch,
       {}},
      {"a match of the broker's between other players",
       {{&carol, BoardReport(kBoardCarol, board, match[1], kBoardAlice, 4000, 0)}},
       false,
       0,
       gs::BoardDrop::kNoMatch,
       {}},
      {"both reports agree, the opponent's ten seconds after the first (a slow machine, a lossy link)",
       {{&alice, BoardReport(kBoardAlice, board, match[1], kBoardBob, 1200, 800)},
        {&bob, BoardReport(kBoardBob, board, match[1], kBoardAlice, 800, 1200)}},
       false,
       1,
       gs::BoardDrop::kCount,
       recorded,
       10000},
      {"an agreed report sent again, its answer lost: the same answer, recorded once",
       {{&bob, BoardReport(kBoardBob, board, match[1], kBoardAlice, 800, 1200)}},
       false,
       1,
       gs::BoardDrop::kCount,
       recorded},
      {"the reports disagree",
       {{&alice, BoardReport(kBoardAlice, board, match[2], kBoardBob, 1500, 700)},
        {&bob, BoardReport(kBoardBob, board, match[2], kBoardAlice, 800, 1200)}},
       false,
       0,
       gs::BoardDrop::kDisagree,
       recorded},
      {"the opponent's report is missing",
       {{&alice, BoardReport(kBoardAlice, board, match[3], kBoardBob, 1600, 0)}},
       true,
       0,
       gs::BoardDrop::kUnmatched,
       recorded},
      {"the opponent's report comes from another player",
       {{&alice, BoardReport(kBoardAlice, board, match[4], kBoardBob, 1700, 100)},
        {&carol, BoardReport(kBoardBob, board, match[4], kBoardAlice, 100, 1700)}},
       true,
       0,
       gs::BoardDrop::kNotSender,
       recorded},
      {"the agreed match on one player's region board",
       {{&alice, BoardReport(kBoardAlice, region, match[1], kBoardBob, 1200, 800)}},
       false,
       1,
       gs::BoardDrop::kCount,
       recorded},
      {"other scores of the agreed match on the other's region board",
       {{&bob, BoardReport(kBoardBob, region, match[1], kBoardAlice, 900, 1200)}},
       false,
       0,
       gs::BoardDrop::kDisagree,
       recorded},
      {"a recorded match reported again",
       {{&alice, BoardReport(kBoardAlice, board, match[1], kBoardBob, 9000, 0)}},
       false,
       0,
       gs::BoardDrop::kUnmatched,
       recorded},
      {"an opponent's score out of the board's range",
       {{&alice, BoardReport(kBoardAlice, board, match[5], kBoardBob, 1800, -5)}},
       false,
       0,
       gs::BoardDrop::kOutOfRange,
       recorded},
  };
  // Time passes as the games say hello, every two seconds, as they do: a
  // user the broker does not hear from is forgotten.
  const auto idle = [&](uint64_t milliseconds) {
    while (milliseconds > 0) {
      const uint64_t step = std::min<uint64_t>(milliseconds, 2000);
      clock.AdvanceMilliseconds(step);
      milliseconds -= step;
      for (auto [sender, user] :
           {std::pair{&alice, kBoardAlice}, std::pair{&bob, kBoardBob}, std::pair{&carol, kBoardCarol}})
        sender->Hello(broker, user);
      broker.Poll();
    }
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const uint64_t before = row.counted == gs::BoardDrop::kCount ? 0 : broker.BoardDropCount(row.counted);
    for (size_t i = 0; i < row.reports.size(); ++i) {
      if (i == 1 && row.later > 0) idle(row.later);
      row.reports[i].from->Send(broker, row.reports[i].message);
    }
    if (row.expires) {
      EXPECT_EQ(alice.Take().type, static_cast<gs::BoardType>(0)) << "the first report waits";
      idle(gs::kMatchReportMilliseconds);
    }
    // Each player that reported from its own address hears the outcome.
    for (const Report& r : row.reports) {
      if (r.from == &carol && r.message.user != kBoardCarol) {
        EXPECT_EQ(carol.Take().type, static_cast<gs::BoardType>(0)) << "a forged report gets no answer";
        continue;
      }
      const gs::BoardMessage answer = r.from->Take();
      EXPECT_EQ(answer.type, gs::BoardType::kUploaded);
      EXPECT_EQ(answer.success, row.success);
    }
    if (row.counted != gs::BoardDrop::kCount) {
      // Each report of a match the broker never made is refused on its own.
      const uint64_t refused = row.counted == gs::BoardDrop::kNoMatch ? row.reports.size() : 1;
      EXPECT_EQ(broker.BoardDropCount(row.counted), before + refused);
    }
    gs::BoardMessage range = BoardRequest(gs::BoardType::kRange, kBoardAlice);
    range.board = board;
    range.first = 1;
    range.last = 10;
    std::vector<std::pair<uint64_t, int32_t>> got;
    for (const gs::BoardEntry& e : alice.Ask(broker, range).entries) got.emplace_back(e.user, e.score);
    EXPECT_EQ(got, row.board);
  }
  // An upload of a score on its own is refused on this board.
  gs::BoardMessage upload = BoardRequest(gs::BoardType::kUpload, kBoardAlice);
  upload.board = board;
  upload.score = 5000;
  EXPECT_EQ(alice.Ask(broker, upload).success, 0);
  EXPECT_EQ(broker.BoardDropCount(gs::BoardDrop::kUnreported), 1u);
  // The recorded pair and the region board's entry are in the database.
  gs::BoardStore kept;
  ASSERT_TRUE(kept.Open(dir / "boards.db"));
  EXPECT_EQ(BoardRange(kept, board, 1, 10), (std::vector<uint64_t>{kBoardAlice, kBoardBob}));
  EXPECT_EQ(BoardRange(kept, region, 1, 10), (std::vector<uint64_t>{kBoardAlice}));
}

// The game's own calls: a player whose opponent reports its ranked match
// later than a lobby call waits (a slower machine, a lossy link) still
// hears that the board recorded the result, as the broker holds the first
// report for the opponent's.
TEST(BoardBroker, AReportWaitsForTheOpponentsAsLongAsTheBrokerHoldsIt) {
  testsupport::TestTempDir dir;
  os::FakeClock clock(1000000);
  gs::LobbyBroker broker;
  ASSERT_TRUE(broker.OpenBoards(dir / "boards.db"));
  broker.SetBoardNames({{"RANKING_BOARD_BP_ALL", true, 0, 9999999}});
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  gs::PeerTransport alicePeers(kBoardAlice), bobPeers(kBoardBob);
  ASSERT_TRUE(alicePeers.Open({0x7F000001u, 0}, error));
  ASSERT_TRUE(bobPeers.Open({0x7F000001u, 0}, error));
  gs::LobbyClient alice(kBoardAlice, "Alice", broker.LocalAddress(), &alicePeers);
  gs::LobbyClient bob(kBoardBob, "Bob", broker.LocalAddress(), &bobPeers);
  alice.SetAutostart(false);
  bob.SetAutostart(false);
  ASSERT_TRUE(alice.Open(error));
  ASSERT_TRUE(bob.Open(error));
  auto exchange = [&]() { broker_speaker::ExchangeRounds(broker, alice, bob); };
  ASSERT_TRUE(broker_speaker::ConnectBoth(broker, alice, bob));
  struct Answer {
    bool done = false;
    bool ioFailure = false;
    uint64_t board = 0;
    uint8_t success = 0;
  };
  const auto watch = [](uint64_t call, int32_t id, Answer* out) {
    ASSERT_NE(call, 0u);
    gs::RegisterCallResult(
        call, id,
        [](void* self, uint64_t, const void* data, uint32_t size, bool io) {
          Answer* a = static_cast<Answer*>(self);
          a->done = true;
          a->ioFailure = io;
          if (size == sizeof(gs::BoardUploadResult)) {
            gs::BoardUploadResult r;
            std::memcpy(&r, data, size);
            a->success = r.success;
          } else if (size == sizeof(gs::BoardFindResult)) {
            gs::BoardFindResult r;
            std::memcpy(&r, data, size);
            a->board = r.found != 0 ? r.board : 0;
          }
        },
        out);
  };
  gs::SetLobbyClient(&alice);
  uint64_t lobby = 0;
  gs::RegisterCallResult(
      alice.CreateLobby(gs::kLobbyPublic, 2), gs::kCallLobbyCreated,
      [](void* out, uint64_t, const void* data, uint32_t size, bool) {
        gs::LobbyCreatedResult r{};
        if (size == sizeof r) std::memcpy(&r, data, size);
        *static_cast<uint64_t*>(out) = r.lobby;
      },
      &lobby);
  exchange();
  ASSERT_NE(lobby, 0u);
  bob.JoinLobby(lobby, "");
  exchange();
  alice.StartMatch(lobby);
  bob.StartMatch(lobby);
  exchange();
  const uint64_t match = alice.GetMatch(lobby);
  ASSERT_NE(match, 0u);
  Answer found;
  watch(gs::FindOrCreateBoard("RANKING_BOARD_BP_ALL", gs::kBoardSortDescending, gs::kBoardDisplayNumeric, 0, 9999999),
        gs::kCallBoardFound, &found);
  exchange();
  ASSERT_NE(found.board, 0u);

  Answer first, second;
  watch(gs::ReportMatchScore(found.board, match, kBoardBob, 1200, 800, nullptr, 0), gs::kCallBoardUploaded, &first);
  exchange();
  // Ten seconds, twice a lobby call's wait, go by before the opponent's
  // report comes; the games keep saying hello meanwhile.
  for (int step = 0; step < 10; ++step) {
    clock.AdvanceMilliseconds(1000);
    exchange();
  }
  EXPECT_FALSE(first.done) << "the first report waits for the opponent's";
  gs::SetLobbyClient(&bob);
  watch(gs::ReportMatchScore(found.board, match, kBoardAlice, 800, 1200, nullptr, 0), gs::kCallBoardUploaded, &second);
  exchange();
  exchange();
  gs::SetLobbyClient(nullptr);
  ASSERT_TRUE(first.done);
  EXPECT_FALSE(first.ioFailure);
  EXPECT_EQ(first.success, 1) << "recorded, and told so";
  ASSERT_TRUE(second.done);
  EXPECT_EQ(second.success, 1);
}

TEST(BoardStoreTest, TheClockRunsFromTheStartGiven) {
  struct Row {
    const char* what;
    bool set;
    uint64_t start;
  } const rows[] = {
      {"this machine's clock", false, 0},
      {"a week in 2023", true, 1693526400},
      {"the epoch itself", true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gs::BoardStore store;
    if (r.set) store.SetClockStart(r.start);
    const uint64_t from = r.set ? r.start : static_cast<uint64_t>(std::time(nullptr));
    const gs::BoardMessage answer = BoardHandled(store, BoardRequest(gs::BoardType::kClockAsk, kBoardAlice));
    EXPECT_EQ(answer.type, gs::BoardType::kClock);
    EXPECT_GE(answer.seconds, from);
    EXPECT_LE(answer.seconds, from + 60) << "the clock runs on from the start, at its pace";
  }
}

TEST(GameServiceApp, IdBetaBranchAndServerTime) {
  EXPECT_EQ(gs::GetServerRealTime(), 0u) << "without the service";
  char beta[16] = {};
  EXPECT_FALSE(gs::GetCurrentBetaName(beta, sizeof beta));
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gameservice.ini",
                            "[app]\nid=480\nbeta=nightly-branch\n[lobby]\nautostart=0\nbroker=127.0.0.1:1\n"));
  ASSERT_TRUE(gs::Start((dir / "gameservice.ini").c_str()));
  EXPECT_EQ(gs::GetAppId(), 480u);
  ASSERT_TRUE(gs::GetCurrentBetaName(beta, 8));
  EXPECT_STREQ(beta, "nightly");
  EXPECT_GT(gs::GetServerRealTime(), 1600000000u) << "the local clock until the broker answers";
  gs::Shutdown();
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nautostart=0\nbroker=127.0.0.1:1\n"));
  ASSERT_TRUE(gs::Start((dir / "gameservice.ini").c_str()));
  EXPECT_FALSE(gs::GetCurrentBetaName(beta, sizeof beta)) << "empty: no beta branch";
  EXPECT_EQ(gs::GetAppId(), 0u);
  gs::Shutdown();
}

}  // namespace
