// The telemetry client against an endpoint of our own on the loopback
// address: request ids and the remembered requests, the outcome of every
// kind of answer, what the requests carry and what the client keeps, and
// transfers cancelled by a reset or the client's end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ebendpoint.h"
#include "gameservice/gameservice.h"
#include "network/kxebclient.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;
using testsupport::EbAnswer;
using testsupport::EbDescribe;

namespace {

class EbClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(endpoint.Listen());
    ASSERT_TRUE(dir.WriteFile("gs.ini", "[user]\nid=4242\n[lobby]\nautostart=0\n[app]\nid=777\n"));
    ASSERT_TRUE(gs::Start((dir / "gs.ini").c_str()));
  }
  void TearDown() override { gs::Shutdown(); }
  // Waits for the workers and takes their outcomes.
  void Settle() {
    client.WaitWorkers();
    client.Poll();
  }
  // The environment and login requests answered.
  void LogIn() {
    client.GetEnv(0, 1, endpoint.Api().c_str(), "123456");
    Settle();
    client.Login(nullptr, "123456", 0);
    Settle();
    ASSERT_FALSE(client.HasError());
  }
  static zokxVector<kxEbEvent> OneEvent() {
    kxEbEvent event;
    event.id = 9003;
    kxEbColumn column;
    column.name = "line_id";
    column.values.push_back(zokxString("21"));
    event.columns.push_back(column);
    zokxVector<kxEbEvent> events;
    events.push_back(event);
    return events;
  }

  testsupport::TestTempDir dir;
  testsupport::EbEndpoint endpoint;
  kxEbClient client;
};

TEST_F(EbClientTest, IdsStartAtOneAndAgainOnceTheMapIsEmpty) {
  EXPECT_FALSE(client.IsFinished());
  EXPECT_EQ(client.GetStatus(), 1);
  EXPECT_EQ(client.GetKind(), 38);
  EXPECT_EQ(client.GetEnv(0, 1, endpoint.Api().c_str(), "123456"), 1u);
  EXPECT_EQ(client.Login(nullptr, "123456", 0), 2u);
  Settle();
  EXPECT_TRUE(client.IsFinished(1));
  EXPECT_TRUE(client.IsFinished(2));
  client.Cleanup();
  EXPECT_EQ(client.GetRequestCount(), 0u);
  EXPECT_EQ(client.Login(nullptr, "123456", 0), 1u);
}

// Requests without an address finish at once and start no worker: ten
// finished ones stay, a twelfth request forgets the oldest.
TEST_F(EbClientTest, ATwelfthRequestForgetsTheOldestFinishedOne) {
  for (uint64_t i = 1; i <= 11; ++i) EXPECT_EQ(client.Login(nullptr, "123456", 0), i);
  EXPECT_EQ(client.GetRequestCount(), 11u);
  EXPECT_EQ(client.AgreeKpi(1, nullptr, "123456"), 12u);
  EXPECT_EQ(client.GetRequestCount(), 11u);
  client.Poll();
  EXPECT_FALSE(client.IsFinished(1));  // forgotten
  EXPECT_EQ(client.GetKind(1), 38);
  EXPECT_TRUE(client.IsFinished(2));
  EXPECT_TRUE(client.IsFinished(12));
  EXPECT_EQ(client.GetWorkersStarted(), 0u);
}

// Nothing to send to: no base given and none stored (GetEnv needs one), or
// an address longer than its field.
TEST_F(EbClientTest, WithoutAnAddressARequestFailsAtOnceWithoutAWorker) {
  const std::string tooLong = "http://127.0.0.1:1/" + std::string(240, 'a');
  struct Case {
    const char* name;
    uint64_t (*start)(kxEbClient&, const std::string&);
  } cases[] = {
      {"login", [](kxEbClient& c, const std::string&) { return c.Login(nullptr, "1", 0); }},
      {"consent", [](kxEbClient& c, const std::string&) { return c.AgreeKpi(1, "", "1"); }},
      {"events", [](kxEbClient& c, const std::string&) { return c.SendKpi({}, nullptr, "1"); }},
      {"offline events", [](kxEbClient& c, const std::string&) { return c.SendOfflineKpi({}, nullptr, "1"); }},
      {"environment without base", [](kxEbClient& c, const std::string&) { return c.GetEnv(0, 1, nullptr, "1"); }},
      {"address past 256 bytes",
       [](kxEbClient& c, const std::string& base) { return c.GetEnv(0, 1, base.c_str(), "1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t id = c.start(client, tooLong);
    client.Poll();
    EXPECT_TRUE(client.IsFinished(id));
    EXPECT_EQ(client.GetStatus(id), 1);
    EXPECT_EQ(client.GetCode(id), 4);
    EXPECT_TRUE(client.HasError(id));
  }
  EXPECT_EQ(client.GetWorkersStarted(), 0u);
  EXPECT_EQ(endpoint.ConnectionCount(), 0);
}

// What each kind of answer gives the environment request, and what the
// client then keeps of the base address.
TEST_F(EbClientTest, OutcomesOfTheEndpointsAnswers) {
  struct Case {
    const char* name;
    EbAnswer answer;
    const char* raw;  // a reply of our own (hex), or null
    int32_t result;
    int32_t status, code, kind;
    bool keepsBase;
  } cases[] = {
      {"result 0", EbAnswer::kMessagePack, nullptr, 0, 0, 0, 0, true},
      {"result 5 (the base is kept whatever the result)", EbAnswer::kMessagePack, nullptr, 5, 1, 5, 0, true},
      {"an HTML error page", EbAnswer::kHtml, nullptr, 0, 1, 1, 1, false},
      {"the connection closes without a reply", EbAnswer::kNothing, nullptr, 0, 1, 52, 23, false},
      {"a header that is not a map", EbAnswer::kMessagePack, "9201920000", 0, 1, 1, 1, false},
      {"a body shorter than named", EbAnswer::kMessagePack, "92809100", 0, 1, 1, 1, false},
      {"a result that is no integer", EbAnswer::kMessagePack, "928092a130a178", 0, 1, 1, 1, false},
      {"a result past 32 bits", EbAnswer::kMessagePack, "928092cf0000000100000000a178", 0, 1, 1, 1, false},
      {"a base address that is no text", EbAnswer::kMessagePack, "9280920007", 0, 1, 1, 1, false},
      {"an array of sixteen (not a fixarray)", EbAnswer::kMessagePack, "dc0002809200a178", 0, 1, 1, 1, false},
      {"a session that is no text", EbAnswer::kMessagePack, "9281a773657373696f6e019200a178", 0, 1, 1, 1, false},
      {"a base address as bin", EbAnswer::kMessagePack, "928092fec40178", 0, 1, -2, 0, true},
      {"elements after those named are ignored", EbAnswer::kMessagePack, "938092 00a178 c0ff", 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string raw;
    for (const char* p = c.raw; p != nullptr && *p != '\0';) {
      if (*p == ' ') {
        ++p;
        continue;
      }
      raw.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
      p += 2;
    }
    kxEbClient fresh;
    endpoint.SetAnswer(c.answer);
    endpoint.SetRawReply(raw);
    endpoint.SetResult(c.result);
    const uint64_t id = fresh.GetEnv(0, 1, endpoint.Api().c_str(), "123456");
    fresh.WaitWorkers();
    EXPECT_FALSE(fresh.IsFinished(id)) << "finished only once polled";
    fresh.Poll();
    EXPECT_TRUE(fresh.IsFinished(id));
    EXPECT_EQ(fresh.GetStatus(id), c.status);
    EXPECT_EQ(fresh.GetCode(id), c.code);
    EXPECT_EQ(fresh.GetKind(id), c.kind);
    EXPECT_EQ(fresh.HasError(id), c.status != 0 || c.code != 0 || c.kind != 0);
    EXPECT_EQ(!fresh.GetBaseAddress().empty(), c.keepsBase);
  }
}

TEST_F(EbClientTest, ATransferPastItsTimeOutEndsAsTimedOut) {
  endpoint.SetAnswer(EbAnswer::kLate);
  client.SetTimeoutMs(150);
  const uint64_t id = client.GetEnv(0, 1, endpoint.Api().c_str(), "123456");
  Settle();
  EXPECT_EQ(client.GetStatus(id), 14);
  EXPECT_EQ(client.GetCode(id), 28);
  EXPECT_EQ(client.GetKind(id), 23);
}

// The environment request, the login and the event requests as they go
// over the wire, and the addresses the stored base gives them.
TEST_F(EbClientTest, RequestsCarryTheHeaderAndTheirPayloads) {
  LogIn();
  EXPECT_EQ(client.GetBaseAddress(), endpoint.Root() + "/");
  EXPECT_EQ(client.GetUserId(), "kpi-user-1");
  client.SendKpi(OneEvent(), nullptr, "123456");
  client.SendOfflineKpi(OneEvent(), nullptr, "123456");
  Settle();
  EXPECT_FALSE(client.HasError());
  const std::vector<testsupport::EbPost> posts = endpoint.Posts();
  ASSERT_EQ(posts.size(), 4u);
  const std::string user = std::to_string(gs::MakeUserId(4242));
  const std::string header = "{\"platform\":3,\"session\":\"\",\"titleCd\":\"123456\",\"userId\":";
  struct Row {
    const char* path;
    std::string body;
  } rows[] = {
      {"/000000/api/sys/get_env_v2", "[" + header + "\"\"},[256,\"\",1]]"},
      {"/000000/api/user/login_v2", "[" + header + "\"\"},[\"" + user + "\",\"\",0]]"},
      {"/000000/api/sys/kpi", "[" + header + "\"kpi-user-1\"},[[[9003,[[\"line_id\",1]],[[\"21\"]]]]]]"},
      {"/000000/api/sys/offlinekpi", "[" + header + "\"kpi-user-1\"},[[[9003,[[\"line_id\",1]],[[\"21\"]]]]]]"},
  };
  // The two event requests ran at once: match them by path.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    bool seen = false;
    for (const testsupport::EbPost& post : posts) {
      if (post.path != row.path) continue;
      seen = true;
      EXPECT_EQ(EbDescribe(post.body), row.body);
      EXPECT_EQ(post.userAgent, "kpi-agent/1.0");
      EXPECT_EQ(post.contentType, "application/x-msgpack");
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(EbClientTest, AnEventRequestBeforeTheLoginAnsweredSendsNothing) {
  client.GetEnv(0, 1, endpoint.Api().c_str(), "123456");
  Settle();
  const uint64_t id = client.SendKpi(OneEvent(), nullptr, "123456");
  Settle();
  EXPECT_EQ(client.GetStatus(id), 1);
  EXPECT_EQ(client.GetCode(id), 37);
  EXPECT_EQ(endpoint.Posts().size(), 1u);
}

// The environment: detected from the branch, or the caller's.
TEST_F(EbClientTest, TheEnvironmentFollowsTheBranch) {
  struct Case {
    const char* name;
    const char* beta;
    int32_t given;
    int32_t sent;
  } cases[] = {
      {"public branch", "", 0, 256},
      {"a beta branch", "beta", 0, 1},
      {"a caller's environment", "beta", 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endpoint.ClearPosts();
    gs::SetAppSettings("777", c.beta);
    kxEbClient fresh;
    EXPECT_EQ(fresh.GetEnvironment(), 1);
    fresh.GetEnv(c.given, 0, endpoint.Api().c_str(), "1");
    fresh.WaitWorkers();
    EXPECT_EQ(fresh.GetEnvironment(), c.sent);
    ASSERT_EQ(endpoint.Posts().size(), 1u);
    EXPECT_EQ(EbDescribe(endpoint.Posts()[0].body).substr(EbDescribe(endpoint.Posts()[0].body).find("},[")),
              "},[" + std::to_string(c.sent) + ",\"\",0]]");
  }
}

// Without the game service there is no branch to ask and no user to log in.
TEST_F(EbClientTest, WithoutTheGameServiceDetectionAndLoginFail) {
  client.GetEnv(0, 1, endpoint.Api().c_str(), "1");
  Settle();
  gs::Shutdown();
  const uint64_t env = client.GetEnv(0, 1, endpoint.Api().c_str(), "1");
  const uint64_t login = client.Login(nullptr, "1", 0);
  Settle();
  EXPECT_EQ(client.GetKind(env), 27);
  EXPECT_EQ(client.GetStatus(env), 1);
  EXPECT_EQ(client.GetKind(login), 7);
  EXPECT_EQ(client.GetStatus(login), 15);
  EXPECT_EQ(client.GetCode(login), -1);
  EXPECT_EQ(endpoint.Posts().size(), 1u);
}

TEST_F(EbClientTest, ARefusedConsentKeepsTheStoredValue) {
  LogIn();
  endpoint.SetResult(3);
  const uint64_t refused = client.AgreeKpi(1, nullptr, "1");
  Settle();
  EXPECT_EQ(client.GetStatus(refused), 1);
  EXPECT_EQ(client.GetCode(refused), 3);
  EXPECT_EQ(client.GetAgreement(), 0);
  endpoint.SetResult(0);
  client.AgreeKpi(1, nullptr, "1");
  Settle();
  EXPECT_EQ(client.GetAgreement(), 1);
  EXPECT_EQ(testsupport::EbConsent(endpoint.Posts().back().body), 1);
}

TEST_F(EbClientTest, AnEventIsSentAsRowsOfTheColumnsValues) {
  LogIn();
  kxEbEvent event;
  event.id = 340;
  const std::vector<std::vector<const char*>> values = {{"a1", "a2", "a3"}, {"b1"}, {"c1", "c2"}};
  const char* names[] = {"a", "b", "c"};
  for (size_t i = 0; i < values.size(); ++i) {
    kxEbColumn column;
    column.name = names[i];
    column.type = i == 1 ? kxEbColumn::kString : kxEbColumn::kNumber;
    for (const char* v : values[i]) column.values.push_back(zokxString(v));
    event.columns.push_back(column);
  }
  zokxVector<kxEbEvent> events;
  events.push_back(event);
  client.SendKpi(events, nullptr, "1");
  Settle();
  const std::vector<testsupport::EbWireEvent> sent = testsupport::EbEvents(endpoint.Posts().back().body);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].columns, (std::vector<std::pair<std::string, int64_t>>{{"a", 1}, {"b", 2}, {"c", 1}}));
  EXPECT_EQ(sent[0].rows, (std::vector<std::vector<std::string>>{{"a1", "b1", "c1"}, {"a2", "c2"}, {"a3"}}));
}

// The reply header's "session" (16 bytes) and "date" (24 bytes): a longer
// value clears the stored one, a missing one leaves it.
TEST_F(EbClientTest, SessionAndDateOfTheReplyHeader) {
  struct Case {
    const char* name;
    std::string session, date;
    std::string keptSession, keptDate;
  } cases[] = {
      {"short values", "abc", "2026-12-30", "abc", "2026-12-30"},
      {"at their sizes", std::string(16, 's'), std::string(24, 'd'), std::string(16, 's'), std::string(24, 'd')},
      {"a 17-byte session", std::string(17, 's'), "d", "", "d"},
      {"a 25-byte date", "s", std::string(25, 'd'), "s", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endpoint.SetSession("old", "old");
    client.GetEnv(0, 1, endpoint.Api().c_str(), "1");
    Settle();
    endpoint.SetSession(c.session, c.date);
    client.GetEnv(0, 1, endpoint.Api().c_str(), "1");
    Settle();
    EXPECT_EQ(client.GetSession(), c.keptSession);
    EXPECT_EQ(client.GetDate(), c.keptDate);
  }
}

// A reset and the client's end cancel a transfer the endpoint never
// answers: the worker ends at once and stores nothing afterwards.
TEST_F(EbClientTest, AResetOrTheEndCancelsAHungTransfer) {
  LogIn();
  endpoint.SetAnswer(EbAnswer::kLate);
  client.AgreeKpi(1, nullptr, "1");
  endpoint.WaitPosts(3);
  client.Reset();
  EXPECT_EQ(client.GetRequestCount(), 0u);
  EXPECT_EQ(client.GetBaseAddress(), "");
  EXPECT_EQ(client.GetUserId(), "");
  endpoint.Release();
  client.Poll();
  EXPECT_EQ(client.GetAgreement(), 0);
  EXPECT_EQ(client.GetRequestCount(), 0u);

  auto hung = std::make_unique<kxEbClient>();
  hung->GetEnv(0, 1, endpoint.Api().c_str(), "1");
  endpoint.WaitPosts(4);
  const auto before = std::chrono::steady_clock::now();
  hung.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

}  // namespace
