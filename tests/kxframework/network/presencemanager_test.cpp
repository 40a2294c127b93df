// The presence manager: the one table it takes until stopped, the status it
// publishes under "status" for a player with an input device, and the
// clearing of the status.
#include <gtest/gtest.h>

#include <string>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "network/kxpresencemanager.h"
#include "testtempdir.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

class PresenceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs::ResetStats();
    std::string error;
    ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
    ASSERT_TRUE(dir.WriteFile("gs.ini", "[user]\nid=4242\n[lobby]\nautostart=0\nbroker=" +
                                            gs::FormatNetAddress(broker.LocalAddress()) + "\n"));
    ASSERT_TRUE(gs::Start((dir / "gs.ini").c_str()));
    sys = zokxSystem::Create();
    sys->SetupInput(2, 7);
    sys->SetPlayerDevice(0, 0);
    sys->SetPlayerDevice(1, -1);
  }
  void TearDown() override {
    zokxSystem::Destroy();
    gs::Shutdown();
    gs::ResetStats();
  }
  static std::string Status() { return gs::GetRichPresence("status"); }
  testsupport::TestTempDir dir;
  gs::LobbyBroker broker;  // friends learn the status through it
  zokxSystem* sys = nullptr;
  kxPresenceManager presence;
};

TEST_F(PresenceManagerTest, PublishesTheTextOfAnIdForAPlayerWithADevice) {
  presence.SetPresence(0, 1);
  EXPECT_EQ(Status(), "") << "nothing before a table";
  presence.SetTable({{0, "In the menus"}, {1, "In a battle"}});
  struct Case {
    const char* name;
    int32_t player, id;
    const char* status;
  } cases[] = {
      {"a known id", 0, 1, "In a battle"},
      {"an id without a text", 0, 15, "Not FoundMessage"},
      {"a player without a device publishes nothing", 1, 0, "Not FoundMessage"},
      {"the first player's form", 0, 0, "In the menus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.player == 0 && c.id == 0)
      presence.SetPresence(c.id);
    else
      presence.SetPresence(c.player, c.id);
    EXPECT_EQ(Status(), c.status);
  }
  // The status goes out once the broker welcomed the player.
  ASSERT_TRUE(broker_speaker::AwaitSession(
      *gs::GetLobbyClient(), [] { gs::RunCallbacks(); }, &broker));
  broker.Poll();
  EXPECT_EQ(broker.GetUserPresence(gs::GetUserId(), "status"), "In the menus");
}

TEST_F(PresenceManagerTest, ASecondTableWaitsForStop) {
  presence.SetTable({{0, "In the menus"}});
  presence.SetPresence(0, 0);
  presence.SetTable({{0, "Elsewhere"}});
  EXPECT_EQ(Status(), "In the menus") << "the refused table does not clear the status";
  presence.SetPresence(0, 0);
  EXPECT_EQ(Status(), "In the menus");

  presence.Stop();
  EXPECT_FALSE(presence.IsActive());
  EXPECT_EQ(Status(), "");
  presence.SetPresence(0, 0);
  EXPECT_EQ(Status(), "") << "stopped";
  presence.SetTable({{0, "Elsewhere"}});
  presence.SetPresence(0, 0);
  EXPECT_EQ(Status(), "Elsewhere");
  // Taking a table clears what was published before.
  presence.Stop();
  gs::SetRichPresence("status", "left over");
  presence.SetTable({});
  EXPECT_EQ(Status(), "");
}

}  // namespace
