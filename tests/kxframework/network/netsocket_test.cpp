#include <gtest/gtest.h>

#include <vector>

#include "network/kxnetpacketring.h"
#include "network/kxnetsessiontcpsocket.h"
#include "network/kxnetsocket.h"
#include "peerpairfixture.h"

namespace gs = platform::gameservice;
using testsupport::PeerPairFixture;
using testsupport::StreamMessage;

namespace {

class NetSocketTest : public ::testing::Test {
 protected:
  PeerPairFixture peers;
  bool RemoteSends(const std::vector<uint8_t>& data, int32_t channel, int32_t type = gs::kSendReliable) {
    return peers.remote.Send(PeerPairFixture::kLocal, data.data(), static_cast<uint32_t>(data.size()), type, channel);
  }
};

TEST_F(NetSocketTest, MessageSocketDropsPacketsAsLargeAsTheCapacityAndStrangersPackets) {
  kxNetTCPSocket socket;
  socket.Setup({PeerPairFixture::kRemote, kNetChannelMessages}, kxNetTCPSocket::kModeSingle);
  gs::AcceptPeerSession(PeerPairFixture::kRemote);
  ASSERT_TRUE(RemoteSends(std::vector<uint8_t>(512, 1), kNetChannelMessages));
  ASSERT_TRUE(peers.stranger.Send(PeerPairFixture::kLocal, "hi", 2, gs::kSendReliable, kNetChannelMessages));
  ASSERT_TRUE(RemoteSends(std::vector<uint8_t>(511, 2), kNetChannelMessages));

  struct Row {
    const char* name;
    int32_t result;
    uint32_t bytesRead;
  };
  const Row rows[] = {
      {"512 bytes with capacity 512: dropped", 512, 0},
      {"a stranger's packet: consumed, nothing read", 2, 0},
      {"511 bytes: read", 511, 511},
      {"nothing waits", 0, 0},
  };
  std::vector<uint8_t> buffer(512);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxNetPacketHeader header;
    header.size = 512;
    uint32_t bytesRead = 77;
    EXPECT_EQ(socket.Receive(&header, buffer.data(), &bytesRead), row.result);
    if (row.result != 0) {
      EXPECT_EQ(bytesRead, row.bytesRead);
    }
    if (row.bytesRead > 0) {
      EXPECT_EQ(header.sender, PeerPairFixture::kRemote);
      EXPECT_EQ(header.size, row.bytesRead);
      EXPECT_EQ(buffer[510], 2);
    }
  }
}

TEST_F(NetSocketTest, MessageSocketModes) {
  // A list without peers: sending to all answers 1 and sends nothing.
  kxNetTCPSocket list;
  list.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
  const uint64_t sentBefore = peers.local.SentDatagrams();
  EXPECT_EQ(list.Send("abcd", 4, -1), 1);
  EXPECT_EQ(list.Send("abcd", 4, 0), -1);
  EXPECT_FALSE(list.IsConnected());
  EXPECT_EQ(peers.local.SentDatagrams(), sentBefore);

  list.AddPeer(PeerPairFixture::kRemote);
  EXPECT_EQ(list.GetPeerCount(), 1);
  EXPECT_EQ(list.Send("abcd", 4, 0), 4);
  EXPECT_EQ(list.Send("abcd", 4, 1), -1);  // past the list
  EXPECT_EQ(peers.RemoteReceived(kNetChannelMessages).size(), 1u);
  list.RemovePeer(PeerPairFixture::kRemote);
  EXPECT_EQ(list.GetPeerCount(), 0);
  EXPECT_FALSE(gs::IsPeerSessionActive(PeerPairFixture::kRemote));

  // A single-peer socket ignores the list operations.
  kxNetTCPSocket single;
  single.Setup({PeerPairFixture::kRemote, kNetChannelMessages}, kxNetTCPSocket::kModeSingle);
  EXPECT_EQ(single.Send("abcd", 4, 0), 0);  // not connected: nothing sent
  single.AddPeer(PeerPairFixture::kStranger);
  EXPECT_EQ(single.GetPeerCount(), 0);
  EXPECT_FALSE(gs::IsPeerSessionActive(PeerPairFixture::kStranger));
  gs::AcceptPeerSession(PeerPairFixture::kRemote);
  single.RemovePeer(PeerPairFixture::kRemote);
  EXPECT_TRUE(single.IsConnected());
  EXPECT_EQ(single.GetPeerCount(), 1);
  EXPECT_EQ(single.Send("abcd", 4, 0), 4);
}

TEST_F(NetSocketTest, DatagramSocketReadsOnlyItsPeerAndClosesOnlyItsChannel) {
  kxNetUDPSocket socket;
  socket.Open(1024, 0);
  EXPECT_EQ(socket.GetSetting(), 1024);
  ASSERT_TRUE(RemoteSends({1, 2, 3}, kNetChannelBattleInput, gs::kSendUnreliable));
  std::vector<uint8_t> buffer(64);
  kxNetPacketHeader header;
  header.size = 64;
  header.channel = kNetChannelBattleInput;
  uint32_t bytesRead = 9;
  // No peer yet: the datagram waits.
  EXPECT_EQ(socket.Receive(&header, buffer.data(), &bytesRead), 3);
  EXPECT_EQ(bytesRead, 0u);
  EXPECT_TRUE(gs::IsPeerPacketAvailable(nullptr, kNetChannelBattleInput));
  EXPECT_EQ(socket.SendTo({PeerPairFixture::kRemote, kNetChannelBattleInput}, "x", 1), 1);
  EXPECT_EQ(socket.Receive(&header, buffer.data(), &bytesRead), 3);
  EXPECT_EQ(bytesRead, 3u);
  EXPECT_EQ(header.sender, PeerPairFixture::kRemote);

  ASSERT_TRUE(peers.stranger.Send(PeerPairFixture::kLocal, "abcd", 4, gs::kSendUnreliable, kNetChannelBattleInput));
  EXPECT_EQ(socket.Receive(&header, buffer.data(), &bytesRead), 4);
  EXPECT_EQ(bytesRead, 0u);
  EXPECT_FALSE(gs::IsPeerPacketAvailable(nullptr, kNetChannelBattleInput));

  // Close: channel 6 is emptied; the other channels and the session stay.
  ASSERT_TRUE(RemoteSends({4}, kNetChannelBattleInput, gs::kSendUnreliable));
  ASSERT_TRUE(RemoteSends({5, 5, 5, 5, 5, 5, 5, 5}, kNetChannelMessages));
  gs::IsPeerPacketAvailable(nullptr, kNetChannelBattleInput);
  EXPECT_TRUE(socket.Close());
  EXPECT_FALSE(gs::IsPeerPacketAvailable(nullptr, kNetChannelBattleInput));
  EXPECT_TRUE(gs::IsPeerPacketAvailable(nullptr, kNetChannelMessages));
  EXPECT_TRUE(gs::IsPeerSessionActive(PeerPairFixture::kRemote));
}

TEST(NetPacketRing, FillsToTwentyAndEmptiesInOrder) {
  kxNetPacketRing ring;
  EXPECT_EQ(ring.GetCount(), 0);
  EXPECT_EQ(ring.Front(), nullptr);
  ring.Pop();  // nothing happens
  for (uint8_t i = 0; i < 20; ++i) {
    ASSERT_TRUE(ring.Push(&i, 1));
    EXPECT_EQ(ring.GetCount(), i + 1);
  }
  const uint8_t extra = 99;
  EXPECT_FALSE(ring.Push(&extra, 1));
  std::vector<uint8_t> big(kxNetPacketRing::kSlotSize + 1);
  ring.Pop();
  EXPECT_FALSE(ring.Push(big.data(), static_cast<uint32_t>(big.size())));
  EXPECT_TRUE(ring.Push(&extra, 1));
  for (int i = 1; i < 20; ++i) {
    ASSERT_NE(ring.Front(), nullptr);
    EXPECT_EQ(ring.Front()[0], i);
    ring.Pop();
  }
  EXPECT_EQ(ring.Front()[0], 99);
  ring.Pop();
  EXPECT_EQ(ring.GetCount(), 0);
}

class NetStreamTest : public NetSocketTest {
 protected:
  void SetUp() override { ASSERT_EQ(stream.InitSingle(PeerPairFixture::kRemote), 0); }
  void Packet(const std::vector<std::vector<uint8_t>>& messages) {
    std::vector<uint8_t> packet;
    for (const auto& m : messages) packet.insert(packet.end(), m.begin(), m.end());
    ASSERT_TRUE(RemoteSends(packet, kNetChannelSessionStream));
  }
  kxNetSessionTCPSocket stream;
};

TEST_F(NetStreamTest, FramesWholeMessagesFromPackets) {
  // Two messages in one packet: both in one update.
  Packet({StreamMessage(16, 0xA1), StreamMessage(24, 0xA2)});
  stream.Update();
  ASSERT_EQ(stream.GetPendingCount(0), 2);
  std::vector<uint8_t> out(64);
  EXPECT_EQ(stream.Read(0, out.data(), 64), 16);
  EXPECT_EQ(out[15], 0xA1);
  stream.Pop(0);
  EXPECT_EQ(stream.Read(0, out.data(), 64), 24);
  EXPECT_EQ(out[23], 0xA2);
  stream.Pop(0);

  // A message split over two packets waits for its rest.
  const auto whole = StreamMessage(40, 0xB0);
  Packet({std::vector<uint8_t>(whole.begin(), whole.begin() + 10)});
  stream.Update();
  EXPECT_EQ(stream.GetPendingCount(0), 0);
  EXPECT_EQ(stream.GetSocket(0)->GetFill(), 10u);
  Packet({std::vector<uint8_t>(whole.begin() + 10, whole.end())});
  stream.Update();
  ASSERT_EQ(stream.GetPendingCount(0), 1);
  EXPECT_EQ(stream.Read(0, out.data(), 64), 40);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 40), whole);
}

TEST_F(NetStreamTest, FullRingStopsReadingUntilAPop) {
  for (int i = 0; i < 21; ++i) Packet({StreamMessage(8, static_cast<uint8_t>(i))});
  for (int i = 0; i < 25; ++i) stream.Update();
  EXPECT_EQ(stream.GetPendingCount(0), 20);
  EXPECT_FALSE(stream.GetSocket(0)->Ring().Push("12345678", 8));
  EXPECT_TRUE(gs::IsPeerPacketAvailable(nullptr, kNetChannelSessionStream));  // left with the platform
  stream.Pop(0);
  stream.Update();
  EXPECT_EQ(stream.GetPendingCount(0), 20);
  EXPECT_FALSE(gs::IsPeerPacketAvailable(nullptr, kNetChannelSessionStream));
}

TEST_F(NetStreamTest, SizesOutsideTheFormatDropTheStagedBytes) {
  struct Row {
    const char* name;
    uint32_t sizeField;
  };
  const Row rows[] = {{"size 0", 0}, {"size 5", 5}, {"size 5000", 5000}};
  kxNetSessionTCPSocketBase* socket = stream.GetSocket(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const uint32_t before = socket->GetMalformedCount();
    Packet({StreamMessage(12, 0xCC, row.sizeField)});
    stream.Update();
    EXPECT_EQ(socket->GetMalformedCount(), before + 1);
    EXPECT_EQ(socket->GetFill(), 0u);
    EXPECT_EQ(stream.GetPendingCount(0), 0);
    // The next well-formed message frames.
    Packet({StreamMessage(8, 0xDD)});
    stream.Update();
    ASSERT_EQ(stream.GetPendingCount(0), 1);
    stream.Pop(0);
  }
}

TEST_F(NetStreamTest, SocketResultsAndReopening) {
  EXPECT_EQ(stream.SendTo(PeerPairFixture::kStranger, "12345678", 8), -1);
  EXPECT_EQ(stream.SendTo(PeerPairFixture::kRemote, "12345678", 8), 8);
  EXPECT_EQ(peers.RemoteReceived(kNetChannelSessionStream).size(), 1u);
  EXPECT_EQ(stream.OpenPeer(PeerPairFixture::kStranger), -1);  // no free socket

  // A stranger's stream packet is read and discarded.
  const auto m = StreamMessage(8, 1);
  ASSERT_TRUE(peers.stranger.Send(PeerPairFixture::kLocal, m.data(), 8, gs::kSendReliable, kNetChannelSessionStream));
  stream.Update();
  EXPECT_EQ(stream.GetPendingCount(0), 0);
  EXPECT_FALSE(gs::IsPeerPacketAvailable(nullptr, kNetChannelSessionStream));

  Packet({StreamMessage(8, 2), StreamMessage(4, 3, 20)});
  stream.Update();
  kxNetSessionTCPSocketBase* socket = stream.GetSocket(0);
  EXPECT_EQ(stream.GetPendingCount(0), 1);
  EXPECT_EQ(socket->GetFill(), 4u);
  EXPECT_EQ(stream.ClosePeer(PeerPairFixture::kRemote), 0);
  EXPECT_EQ(socket->Close(), -1);  // already free
  EXPECT_EQ(stream.SendAll("12345678", 8), -1);
  // Reopened, the socket holds nothing of its earlier peer.
  EXPECT_EQ(socket->Open(PeerPairFixture::kRemote), 0);
  EXPECT_EQ(socket->Open(PeerPairFixture::kRemote), -1);
  EXPECT_EQ(stream.GetPendingCount(0), 0);
  EXPECT_EQ(socket->GetFill(), 0u);
  EXPECT_TRUE(stream.AllIdle());
}

}  // namespace
