// The cloud face of the game service's storage and the application ticket.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

struct TicketAnswer {
  int calls = 0;
  bool ioFailure = false;
  gs::AppTicketResult result;
};

void OnTicket(void* user, uint64_t, const void* data, uint32_t size, bool ioFailure) {
  auto* answer = static_cast<TicketAnswer*>(user);
  ++answer->calls;
  answer->ioFailure = ioFailure;
  if (size >= sizeof answer->result) std::memcpy(&answer->result, data, sizeof answer->result);
}

class GameServiceCloudTest : public ::testing::Test {
 protected:
  void Start(const std::string& settings) {
    ASSERT_TRUE(dir_.WriteFile("gs.ini", "[lobby]\nautostart=0\n" + settings));
    ASSERT_TRUE(gs::Start((dir_ / "gs.ini").c_str()));
  }
  void TearDown() override {
    gs::SetAppTicketFault(gs::AppTicketFault::kNone);
    gs::RunCallbacks();
    gs::Shutdown();
    gs::SetStorageSettingsCloud(true);
  }
  testsupport::TestTempDir dir_;
};

TEST_F(GameServiceCloudTest, TheTicketNamesTheUser) {
  Start("[user]\nid=31337\n");
  struct Case {
    const char* name;
    gs::AppTicketFault fault;
    bool call, ioFailure;
    int32_t result;
    bool ticket;
  };
  const Case cases[] = {
      {"answered", gs::AppTicketFault::kNone, true, false, gs::kResultOk, true},
      {"no call", gs::AppTicketFault::kNoCall, false, false, 0, false},
      {"I/O failure", gs::AppTicketFault::kIoFailure, true, true, gs::kResultOk, false},
      {"refused", gs::AppTicketFault::kResult, true, false, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::SetAppTicketFault(c.fault, 16);
    TicketAnswer answer;
    const uint64_t call = gs::RequestEncryptedAppTicket();
    ASSERT_EQ(call != 0, c.call);
    if (!c.call) continue;
    gs::RegisterCallResult(call, 154, &OnTicket, &answer);
    EXPECT_EQ(answer.calls, 0) << "answered by the pump";
    gs::RunCallbacks();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.ioFailure, c.ioFailure);
    EXPECT_EQ(answer.result.result, c.result);
    uint8_t bytes[64];
    uint32_t size = 0;
    ASSERT_EQ(gs::GetEncryptedAppTicket(bytes, sizeof bytes, &size), c.ticket);
    if (!c.ticket) continue;
    EXPECT_EQ(size, gs::kAppTicketSize);
    EXPECT_FALSE(gs::GetEncryptedAppTicket(bytes, size - 1, &size)) << "too small a buffer";
    uint64_t user = 0;
    ASSERT_TRUE(gs::DecodeAppTicket(bytes, gs::kAppTicketSize, &user));
    EXPECT_EQ(user, gs::MakeUserId(31337));
    bytes[3] ^= 1;
    EXPECT_FALSE(gs::DecodeAppTicket(bytes, gs::kAppTicketSize, &user));
  }
  gs::Shutdown();
  EXPECT_EQ(gs::RequestEncryptedAppTicket(), 0u) << "no service, no call";
}

TEST_F(GameServiceCloudTest, CloudSettingAndFlags) {
  struct Case {
    const char* name;
    const char* settings;
    bool app;
  };
  const Case cases[] = {
      {"default on", "", true},
      {"off for the game", "[storage]\ncloud=0\n", false},
      {"on", "[storage]\ncloud=1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::Shutdown();
    Start(c.settings);
    EXPECT_EQ(gs::IsCloudEnabledForApp(), c.app);
    EXPECT_TRUE(gs::IsCloudEnabledForAccount());
  }
  gs::SetCloudEnabledForAccount(false);
  EXPECT_FALSE(gs::IsCloudEnabledForAccount());
  gs::SetCloudEnabledForAccount(true);
}

// Without a folder setting each account has its own save folder, so two
// instances of the game never share a save; the user data folder holds it.
TEST_F(GameServiceCloudTest, TheDefaultSaveFolderCarriesTheAccount) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
  Start("[user]\nid=501\n");
  const std::string first = gs::GetStorageFolder();
  EXPECT_EQ(first, dir_.path() + "/qel/501/remote");
  EXPECT_EQ(gs::GetUserDataFolder(), dir_.path() + "/qel/501");
  ASSERT_EQ(gs::StorageWrite("MIRUQEL.S", "a", 1), gs::kStorageOk);
  EXPECT_TRUE(gs::StorageExistsInLocalCopy("MIRUQEL.S"));
  gs::Shutdown();
  Start("[user]\nid=502\n");
  EXPECT_NE(gs::GetStorageFolder(), first);
  EXPECT_FALSE(gs::RemoteFileExists("MIRUQEL.S")) << "the other account's save is not seen";
  if (old != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(GameServiceCloudTest, RemoteFileReadAnswersTheBytesRead) {
  gs::SetStorageFolder((dir_ / "remote").c_str());
  ASSERT_TRUE(gs::RemoteFileWrite("F", "abc", 3));
  char buffer[8] = {};
  EXPECT_EQ(gs::RemoteFileRead("F", buffer, sizeof buffer), 3) << "short file";
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(gs::RemoteFileRead("F", buffer, 2), 2);
  EXPECT_EQ(gs::RemoteFileRead("NONE", buffer, sizeof buffer), 0);
  gs::SetStorageFolder(nullptr);
}

}  // namespace
