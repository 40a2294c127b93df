// The online-services wrapper over the local online services and game
// service: start-up, the ticket and the logins, their failures and results.
#include <gtest/gtest.h>

#include <string>

#include "eos/kxeos.h"
#include "eos/kxeos_auth.h"
#include "eos/kxeos_connect.h"
#include "gameservice/gameservice.h"
#include "onlineservices/onlineservices.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;
namespace ol = platform::onlineservices;

namespace {

class EosLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ol::ResetForTests();
    ASSERT_TRUE(dir_.WriteFile("gameservice.ini", std::string("[user]\nid=4242\n[lobby]\nautostart=0\n")));
    ASSERT_TRUE(gs::Start((dir_ / "gameservice.ini").c_str()));
  }
  void TearDown() override {
    kxEos::Terminate(true);
    kxEosPlatform::SetIdentity(nullptr);
    gs::SetAppTicketFault(gs::AppTicketFault::kNone);
    gs::RunCallbacks();
    gs::Shutdown();
    ol::ResetForTests();
  }
  kxEos* Start() {
    kxEos::Initialize(true);
    return kxEos::Get(false);
  }
  // One frame as the framework runs it: the platform pump, then the tick.
  void Frame() {
    gs::RunCallbacks();
    kxEos::Get(false)->Tick();
  }
  // Frames until nothing is pending; how many it took.
  int Settle(int limit = 10) {
    int frames = 0;
    while (kxEos::Get(false)->pending != kxEos::kNone && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
  static int TotalCalls() {
    int total = 0;
    for (int i = 0; i < static_cast<int>(ol::Call::kCount); ++i) total += ol::GetCallCount(static_cast<ol::Call>(i));
    return total;
  }
  testsupport::TestTempDir dir_;
};

TEST_F(EosLoginTest, TheFirstLoginWaitsForTheTicketLaterOnesStartAtOnce) {
  kxEos* eos = Start();
  ASSERT_EQ(eos->initialized, 1);
  EXPECT_EQ(eos->ConnectLogin(), kxEos::kWaitingForTicket);
  EXPECT_EQ(eos->pending, kxEos::kTicket);
  EXPECT_TRUE(eos->ticket.empty());
  Frame();
  EXPECT_FALSE(eos->ticket.empty()) << "the ticket arrived with the next frame";
  EXPECT_GE(Settle(), 1);
  EXPECT_EQ(eos->pending, kxEos::kNone);
  EXPECT_EQ(eos->error, 0);
  EXPECT_EQ(eos->detail, 0);
  EXPECT_TRUE(eos->IsConnectLoggedIn());
  EXPECT_EQ(ol::GetCallCount(ol::Call::kConnectCreateUser), 1) << "a new product user was made";

  const int logins = ol::GetCallCount(ol::Call::kConnectLogin);
  EXPECT_EQ(eos->ConnectLogin(), kxEos::kOk);
  EXPECT_EQ(eos->pending, kxEos::kNone) << "already logged in";
  EXPECT_EQ(ol::GetCallCount(ol::Call::kConnectLogin), logins);

  EXPECT_EQ(eos->ConnectLogout(), kxEos::kOk);
  EXPECT_FALSE(eos->IsConnectLoggedIn());
  const int calls = gs::GetPendingCallResultCount();
  EXPECT_EQ(eos->ConnectLogin(), kxEos::kOk) << "the kept ticket: no new request";
  EXPECT_EQ(eos->pending, kxEos::kConnectLogin);
  EXPECT_EQ(gs::GetPendingCallResultCount(), calls);
  Settle();
  EXPECT_TRUE(eos->IsConnectLoggedIn());
  EXPECT_EQ(ol::GetCallCount(ol::Call::kConnectCreateUser), 1) << "the user exists now";
}

TEST_F(EosLoginTest, InitializeResults) {
  struct Case {
    const char* name;
    int32_t scripted;
    int32_t initialized, error, detail;
  };
  const Case cases[] = {
      {"started", ol::kUnscripted, 1, 0, 0},
      {"already configured counts as success", ol::kAlreadyConfigured, 1, 0, 0},
      {"failed", ol::kInvalidParameters, 0, kxEos::kInitializeFailed, ol::kInvalidParameters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ol::ResetForTests();
    ol::Script script;
    script.initialize = c.scripted;
    ol::SetScript(&script);
    kxEos* eos = Start();
    EXPECT_EQ(eos->initialized, c.initialized);
    EXPECT_EQ(eos->error, c.error);
    EXPECT_EQ(eos->detail, c.detail);
    if (c.initialized == 0) {
      EXPECT_EQ(eos->ConnectLogin(), kxEos::kNotInitialized) << "every later operation";
      EXPECT_EQ(eos->detail, kxEos::kNoDetail);
      EXPECT_EQ(eos->AuthLogin(0), kxEos::kNotInitialized);
    }
    kxEos::Terminate(true);
  }
}

TEST_F(EosLoginTest, IdentitySettingsAreCheckedInOrder) {
  struct Case {
    const char* name;
    const char *product, *sandbox, *deployment, *client, *secret;
    int32_t result;
  };
  const Case cases[] = {
      {"no product id, all empty", "", "", "", "", "", kxEos::kNoProductId},
      {"no sandbox id", "p", "", "", "", "", kxEos::kNoSandboxId},
      {"no deployment id", "p", "s", "", "c", "x", kxEos::kNoDeploymentId},
      {"client id without secret", "p", "s", "d", "c", "", kxEos::kHalfClientCredentials},
      {"secret without client id", "p", "s", "d", "", "x", kxEos::kHalfClientCredentials},
      {"neither client id nor secret", "p", "s", "d", "", "", 0},
      {"all set", "p", "s", "d", "c", "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ol::ResetForTests();
    ol::IdentitySettings identity{c.product, c.sandbox, c.deployment, c.client, c.secret};
    kxEosPlatform::SetIdentity(&identity);
    kxEos* eos = Start();
    EXPECT_EQ(kxEosPlatform::Result(), c.result);
    EXPECT_EQ(eos->error, c.result);
    EXPECT_EQ(eos->initialized, c.result == 0 ? 1 : 0);
    EXPECT_EQ(ol::GetCallCount(ol::Call::kPlatformCreate), c.result == 0 ? 1 : 0);
    if (c.result == 0) {
      EXPECT_EQ(eos->detail, 0);
      EXPECT_EQ(ol::GetRecordedOptions().clientId, c.client[0] != '\0' ? c.client : "(null)");
      EXPECT_EQ(ol::GetRecordedOptions().flags, 0x70u);
    } else {
      EXPECT_EQ(eos->detail, kxEos::kNoDetail);
    }
    kxEos::Terminate(true);
  }
}

TEST_F(EosLoginTest, AuthCredentialTextsMustBeShorterThan320Bytes) {
  Start();
  kxEosAuth* auth = kxEosAuth::Get(false);
  ASSERT_NE(auth, nullptr);
  ASSERT_TRUE(auth->EnsureInterface());
  struct Case {
    const char* name;
    size_t first, second;
    int32_t result;
  };
  const Case cases[] = {
      {"319 and 0", 319, 0, 0},
      {"319 and 319", 319, 319, 0},
      {"320 first", 320, 0, kxEos::kAuthTextTooLong},
      {"320 second", 0, 320, kxEos::kAuthTextTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = ol::GetCallCount(ol::Call::kAuthLogin);
    EXPECT_EQ(auth->Login(0, std::string(c.first, 'a').c_str(), std::string(c.second, 'b').c_str(), 0), c.result);
    EXPECT_EQ(ol::GetCallCount(ol::Call::kAuthLogin), before + (c.result == 0 ? 1 : 0));
    if (c.result == 0) {
      EXPECT_EQ(std::string(kxEosAuth::FirstText()).size(), c.first);
      EXPECT_EQ(ol::GetRecordedOptions().credentialType, ol::kAuthPassword);
    } else {
      EXPECT_EQ(auth->LastResult(), kxEos::kNoDetail);
    }
  }
}

TEST_F(EosLoginTest, ConnectLogoutWithoutAUserCallsNothing) {
  kxEos* eos = Start();
  const int calls = TotalCalls();
  EXPECT_EQ(eos->ConnectLogout(), kxEos::kConnectNobodyLoggedIn);
  EXPECT_EQ(eos->error, kxEos::kConnectNobodyLoggedIn);
  EXPECT_EQ(eos->detail, kxEos::kNoDetail);
  EXPECT_EQ(TotalCalls(), calls);
}

TEST_F(EosLoginTest, TicketFailures) {
  struct Case {
    const char* name;
    gs::AppTicketFault fault;
    int32_t platformResult;
    bool textFails;
    int32_t error, detail;
  };
  const Case cases[] = {
      {"I/O failure", gs::AppTicketFault::kIoFailure, 0, false, kxEos::kTicketRequestFailed, kxEos::kNoDetail},
      {"platform result", gs::AppTicketFault::kResult, 16, false, kxEos::kTicketRequestFailed, 16},
      {"no ticket to read", gs::AppTicketFault::kNoTicket, 0, false, kxEos::kTicketReadFailed, kxEos::kNoDetail},
      {"no text", gs::AppTicketFault::kNone, 0, true, kxEos::kTicketTextFailed, kxEos::kNoDetail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ol::ResetForTests();
    ol::Script script;
    script.byteArrayToStringFails = c.textFails;
    ol::SetScript(&script);
    kxEos* eos = Start();
    gs::SetAppTicketFault(c.fault, c.platformResult);
    EXPECT_EQ(eos->ConnectLogin(), kxEos::kWaitingForTicket);
    Frame();
    EXPECT_EQ(eos->pending, kxEos::kNone);
    EXPECT_EQ(eos->error, c.error);
    EXPECT_EQ(eos->detail, c.detail);
    EXPECT_TRUE(eos->ticket.empty());
    EXPECT_EQ(ol::GetCallCount(ol::Call::kConnectLogin), 0);
    kxEos::Terminate(true);
  }
}

// Auth login with mode 1 goes on with the Connect login; the Auth logout
// forgets the product user too.
TEST_F(EosLoginTest, AuthLoginChainsTheConnectLoginAndLogoutForgetsBoth) {
  kxEos* eos = Start();
  EXPECT_EQ(eos->AuthLogin(1), kxEos::kWaitingForTicket);
  Settle();
  EXPECT_EQ(eos->error, 0);
  EXPECT_EQ(eos->detail, 0);
  EXPECT_TRUE(eos->IsAuthLoggedIn());
  EXPECT_TRUE(eos->IsConnectLoggedIn());
  EXPECT_EQ(ol::GetRecordedOptions().credentialType, ol::kConnectAppTicket);
  EXPECT_EQ(ol::GetCallCount(ol::Call::kAuthLogin), 1);

  EXPECT_EQ(eos->AuthLogout(), kxEos::kOk);
  EXPECT_EQ(eos->pending, kxEos::kAuthLogout);
  Settle();
  EXPECT_EQ(eos->error, 0);
  EXPECT_FALSE(eos->IsAuthLoggedIn()) << "the status notification cleared the account";
  EXPECT_FALSE(eos->IsConnectLoggedIn());
  EXPECT_EQ(eos->AuthLogout(), kxEos::kAuthNobodyLoggedIn);
  EXPECT_EQ(eos->detail, kxEos::kNoDetail);
}

TEST_F(EosLoginTest, FailedLoginsReportTheServicesResult) {
  struct Case {
    const char* name;
    bool auth;
    int32_t scripted;
    int32_t error;
  };
  const Case cases[] = {
      {"Connect login refused", false, ol::kInvalidCredentials, kxEos::kConnectLoginFailed},
      {"Auth login refused", true, ol::kAccessDenied, kxEos::kAuthLoginFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ol::ResetForTests();
    ol::Script script;
    (c.auth ? script.authLogin : script.connectLogin) = c.scripted;
    ol::SetScript(&script);
    kxEos* eos = Start();
    c.auth ? eos->AuthLogin(0) : eos->ConnectLogin();
    Settle();
    EXPECT_EQ(eos->error, c.error);
    EXPECT_EQ(eos->detail, c.scripted);
    EXPECT_FALSE(c.auth ? eos->IsAuthLoggedIn() : eos->IsConnectLoggedIn());
    kxEos::Terminate(true);
  }
}

// Cancelling the wait for the ticket keeps the ticket that arrives but
// starts nothing with it.
TEST_F(EosLoginTest, CancellingTheTicketWaitStartsNothing) {
  kxEos* eos = Start();
  EXPECT_EQ(eos->ConnectLogin(), kxEos::kWaitingForTicket);
  eos->CancelLogin();
  EXPECT_EQ(eos->error, kxEos::kTicketWaitCancelled);
  EXPECT_EQ(eos->pending, kxEos::kNone);
  Frame();
  Frame();
  EXPECT_FALSE(eos->ticket.empty());
  EXPECT_EQ(ol::GetCallCount(ol::Call::kConnectLogin), 0);
  EXPECT_EQ(eos->error, kxEos::kTicketWaitCancelled);

  EXPECT_EQ(eos->ConnectLogin(), kxEos::kOk);
  eos->CancelConnectLogin();
  EXPECT_EQ(eos->error, kxEos::kConnectLoginCancelled);
  Frame();
  Frame();
  EXPECT_FALSE(eos->IsConnectLoggedIn()) << "the cancelled login's answer is dropped";
}

// How the Auth login's answers end it: a continuance links the account, a
// failed persistent login drops the stored credentials, a retry answer
// keeps it running.
TEST_F(EosLoginTest, AuthLoginAnswers) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t answer;
    bool done, loggedIn;
    int32_t detail;
    ol::Call extraCall;
  };
  const Case cases[] = {
      {"continuance links the account", 0, ol::kInvalidUser, true, true, 0, ol::Call::kAuthLinkAccount},
      {"persistent login refused", 5, ol::kAuthRefreshFailed, true, false, ol::kAuthRefreshFailed,
       ol::Call::kAuthDeletePersistentAuth},
      {"still retrying", 0, ol::kOperationWillRetry, false, false, ol::kOperationWillRetry, ol::Call::kCount},
      {"expired", 0, ol::kAuthExpired, true, false, ol::kAuthExpired, ol::Call::kCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ol::ResetForTests();
    ol::Script script;
    script.authLogin = c.answer;
    ol::SetScript(&script);
    Start();
    kxEosAuth* auth = kxEosAuth::Get(false);
    ASSERT_TRUE(auth->EnsureInterface());
    ASSERT_EQ(auth->Login(c.kind, "id", "secret", 0), 0);
    EXPECT_FALSE(auth->IsDone());
    for (int i = 0; i < 3; ++i) kxEosPlatform::Tick();
    EXPECT_EQ(auth->IsDone(), c.done);
    EXPECT_EQ(auth->IsLoggedIn(), c.loggedIn);
    EXPECT_EQ(auth->LastResult(), c.detail);
    if (c.extraCall != ol::Call::kCount) {
      EXPECT_EQ(ol::GetCallCount(c.extraCall), 1);
    }
    kxEos::Terminate(true);
  }
}

}  // namespace
