// The network layer's forced check against real sockets on this machine.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "gameservice/gameservice.h"
#include "net/net.h"
#include "testtempdir.h"

namespace net = platform::net;

namespace {

// A listening TCP socket on a free loopback port.
struct Listener {
  int fd = -1;
  uint16_t port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof sa;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length) != 0)
      return;
    port = ntohs(sa.sin_port);
  }
  ~Listener() {
    if (fd >= 0) ::close(fd);
  }
};

TEST(Net, TheForcedCheckConnectsToTheCheckAddress) {
  testsupport::TestTempDir dir;
  Listener open;
  ASSERT_NE(open.port, 0);
  uint16_t closedPort = 0;
  {
    Listener gone;
    closedPort = gone.port;
  }
  struct Case {
    const char* name;
    std::string settings;
    std::string address;
    bool reached;
  };
  const std::string openAddress = "127.0.0.1:" + std::to_string(open.port);
  const std::string closedAddress = "127.0.0.1:" + std::to_string(closedPort);
  const Case cases[] = {
      {"check address listening", "[net]\ncheck=" + openAddress + "\n", openAddress, true},
      {"nobody listens", "[net]\ncheck=" + closedAddress + "\n", closedAddress, false},
      {"the broker's address by default", "[lobby]\nbroker=" + openAddress + "\n", openAddress, true},
      {"not host:port", "[net]\ncheck=nowhere\n", "nowhere", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(dir.WriteFile("gs.ini", c.settings));
    net::LoadSettings((dir / "gs.ini").c_str());
    EXPECT_EQ(net::GetCheckAddress(), c.address);
    testing::internal::CaptureStderr();
    EXPECT_EQ(net::CheckConnection(), c.reached);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(net::IsConnected()) << "a broker on this machine counts as connected";
  }
  ASSERT_TRUE(dir.WriteFile("gs.ini", ""));
  net::LoadSettings((dir / "gs.ini").c_str());
  EXPECT_EQ(net::GetCheckAddress(), "127.0.0.1:27960") << "the broker's default";
}

// The lobby broker takes the check's connections on its own port.
TEST(Net, TheBrokerAnswersTheForcedCheck) {
  namespace gs = platform::gameservice;
  testsupport::TestTempDir dir;
  gs::LobbyBroker broker;
  gs::NetAddress any;
  ASSERT_TRUE(gs::ParseNetAddress("127.0.0.1:0", any));
  std::string error;
  ASSERT_TRUE(broker.Open(any, error)) << error;
  const std::string address = gs::FormatNetAddress(broker.LocalAddress());
  ASSERT_TRUE(dir.WriteFile("gs.ini", "[lobby]\nbroker=" + address + "\n"));
  net::LoadSettings((dir / "gs.ini").c_str());
  EXPECT_TRUE(net::CheckConnection());
  broker.Poll();  // accepts and closes
  EXPECT_TRUE(net::CheckConnection());
}

}  // namespace
