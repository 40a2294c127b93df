// Forged and malformed traffic against a match in play: a broker on
// loopback, two players in one password lobby (each with its own peer
// transport, broker client and session) playing their input
// synchronisation, and an attacker on another loopback address that knows
// both players' ids and ports. Every attack is refused and counted, and the
// match, the lobby and the board go on as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetinputring.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetsessionsearch.h"
#include "network/kxnetsessionwin32.h"
#include "network/kxnetsocket.h"
#include "os/os.h"
#include "sessionmessagebuilder.h"

namespace gs = platform::gameservice;
namespace sm = testsupport::sessionmessages;

// A named namespace: the test programs are built in batches of files.
namespace netattack {

constexpr gs::NetAddress kPlayersHost{0x7F000001u, 0};
constexpr gs::NetAddress kAttackersHost{0x7F000002u, 0};
const uint64_t kHostId = gs::MakeUserId(1901);
const uint64_t kGuestId = gs::MakeUserId(1902);
const uint64_t kLateId = gs::MakeUserId(1903);
const uint64_t kAttackerId = gs::MakeUserId(1966);
constexpr int32_t kPassword = 424242;
constexpr const char* kBoard = "RANKING_BOARD_BP_ALL";

uint32_t Mix(uint32_t state, uint32_t value) { return state ^ (value + 0x9E3779B9u + (state << 6) + (state >> 2)); }

// A player: its session in the lobby and, once the battle began, its side of
// the input synchronisation, which plays the ring's frames into a running
// state and sends that state as its check word (as the game does with its
// battle state).
struct Player : kxNetInputObserver, kxNetFrameChecker {
  Player(uint64_t id, const char* name, const gs::NetAddress& broker) : peers(id), client(id, name, broker, &peers) {
    std::string error;
    EXPECT_TRUE(peers.Open(kPlayersHost, error)) << error;
    client.SetAutostart(false);
    EXPECT_TRUE(client.Open(error)) << error;
    session = std::make_unique<kxNetSession>();
    session->GetImpl().BindPlatform(&client, &peers);
  }
  ~Player() override {
    sync.reset();
    session.reset();
  }
  void OnLocalInput(kxNetInputRecord& record) override {
    record.buttons = Mix(static_cast<uint32_t>(record.frame) * 2654435761u, static_cast<uint32_t>(slot + 1));
    record.check = state | 1u;
  }
  void OnMismatch(const kxNetInputEntry& /*entry*/) override { ++mismatches; }
  void SetMismatch(int32_t /*value*/) override {}
  void Play() {
    if (sync == nullptr) return;
    gs::SetPeerTransport(&peers);
    const int32_t before = ring->position;
    sync->Update();
    gs::SetPeerTransport(nullptr);
    if (ring->position == before) return;
    const kxNetInputEntry* entry = ring->Lookup(ring->position);
    state = Mix(Mix(state, entry->slots[0].buttons), entry->slots[1].buttons);
    states.push_back(state);
  }

  gs::PeerTransport peers;
  gs::LobbyClient client;
  std::unique_ptr<kxNetSession> session;
  int32_t slot = 0;
  std::unique_ptr<kxNetInputRing> ring = std::make_unique<kxNetInputRing>();
  std::unique_ptr<kxNetFreeBattleSync> sync;
  std::vector<uint32_t> states;  // after each played frame
  uint32_t state = 1;
  int32_t mismatches = 0;
};

// The attacker: a raw socket beside a peer transport of its own id, and its
// own sealed session with the broker (any player can open one), in which it
// speaks the broker's wire by hand.
struct Attacker {
  Attacker() : peers(kAttackerId) {
    std::string error;
    EXPECT_TRUE(socket->Bind(kAttackersHost, error)) << error;
    EXPECT_TRUE(peers.Open(kAttackersHost, error)) << error;
  }
  void Connect(gs::LobbyBroker& broker) {
    uint8_t key[32];
    broker.GetPublicKey(key);
    speaker = std::make_unique<broker_speaker::Speaker>(broker.LocalAddress(), key, kAttackersHost.host);
    session = speaker->Open(broker);
    EXPECT_NE(session.id, 0u);
  }
  void Send(const gs::NetAddress& to, const std::vector<uint8_t>& bytes) const {
    EXPECT_TRUE(socket->SendTo(to, bytes.data(), bytes.size()));
  }
  // A text sealed in the attacker's session, to the broker.
  void SendSealed(const std::vector<uint8_t>& text) { speaker->SendDatagram(speaker->Sealed(session, text)); }
  // The opened texts of every datagram the broker sent the session.
  std::vector<std::vector<uint8_t>> Received() const {
    std::vector<std::vector<uint8_t>> out;
    for (std::vector<uint8_t> in; !(in = speaker->TryNext()).empty();) {
      std::vector<uint8_t> text = broker_speaker::Speaker::OpenText(session, in);
      if (!text.empty()) out.push_back(std::move(text));
    }
    return out;
  }
  std::unique_ptr<gs::DatagramSocket> socket = gs::CreateUdpSocket();
  gs::PeerTransport peers;
  std::unique_ptr<broker_speaker::Speaker> speaker;
  broker_speaker::Session session;
  uint64_t token = 0;  // the broker's, once it said hello for its own id
};

std::vector<uint8_t> Broker(const gs::BrokerMessage& m) {
  std::vector<uint8_t> out(gs::kMaxBrokerDatagram);
  out.resize(gs::WriteBrokerMessage(m, out.data(), out.size()));
  EXPECT_FALSE(out.empty());
  return out;
}
std::vector<uint8_t> Board(const gs::BoardMessage& m) {
  std::vector<uint8_t> out(gs::kMaxBrokerDatagram);
  out.resize(gs::WriteBoardMessage(m, out.data(), out.size()));
  EXPECT_FALSE(out.empty());
  return out;
}
gs::BrokerMessage Hello(uint64_t user, uint64_t token, uint16_t peerPort) {
  gs::BrokerMessage m;
  m.type = gs::BrokerType::kHello;
  m.user = user;
  m.token = token;
  m.name = "Mallory";
  m.address = {0, peerPort};
  return m;
}
gs::BoardMessage BoardAsk(gs::BoardType type, uint64_t user) {
  gs::BoardMessage m;
  m.type = type;
  m.user = user;
  m.call = 77;
  return m;
}
// A find whose name is written as given, past the writer's checks.
std::vector<uint8_t> RawFind(uint64_t user, const std::string& name) {
  gs::BoardMessage m = BoardAsk(gs::BoardType::kFind, user);
  m.create = 1;
  m.name = std::string(name.size() <= gs::kMaxBoardName ? name.size() : gs::kMaxBoardName, 'A');
  std::vector<uint8_t> bytes = Board(m);
  // The name is the message's tail, after its length byte.
  bytes.resize(bytes.size() - m.name.size());
  bytes.back() = static_cast<uint8_t>(name.size());
  bytes.insert(bytes.end(), name.begin(), name.end());
  return bytes;
}
// A peer datagram of the sender's id as the transport writes it.
std::vector<uint8_t> PeerDatagram(uint64_t sender, uint64_t receiver, gs::PeerPacketKind kind, int32_t channel,
                                  uint32_t sequence, uint32_t session, const std::vector<uint8_t>& payload) {
  gs::PeerPacketHeader h;
  h.kind = static_cast<uint8_t>(kind);
  h.channel = static_cast<uint8_t>(channel);
  h.sender = sender;
  h.receiver = receiver;
  h.sequence = sequence;
  h.ack = session;
  h.length = static_cast<uint32_t>(payload.size());
  std::vector<uint8_t> out(gs::kPeerHeaderSize + payload.size());
  EXPECT_EQ(gs::WritePeerPacket(h, payload.data(), out.data(), out.size()), out.size());
  return out;
}
std::vector<uint8_t> InputItem(int32_t frame, int32_t slot) {
  kxNetInputRecord r;
  r.frame = frame;
  r.slot = static_cast<uint8_t>(slot);
  r.flag = 1;
  uint8_t item[20];
  const uint8_t* end = EncodeInputFrame(item, r);
  return std::vector<uint8_t>(static_cast<const uint8_t*>(item), end);
}

// What a lobby is, as one text (owner, limit, type, joinable, members, data).
std::string Describe(const gs::LobbySnapshot& lobby) {
  std::ostringstream out;
  out << lobby.owner << ' ' << lobby.limit << ' ' << int{lobby.type} << ' ' << int{lobby.joinable} << " [";
  for (uint64_t m : lobby.members) out << m << ' ';
  out << "] {";
  for (const auto& [key, value] : lobby.data) out << key << '=' << value << ' ';
  out << '}';
  return out.str();
}

class NetAttackTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kFrameUs = 16667;

  void SetUp() override {
    kxNetSessionQosCtrl::SetManualPassesForTests(true);
    std::string error;
    ASSERT_TRUE(broker_.OpenBoards(""));
    // The game's boards of ranked results, with their range.
    broker_.SetBoardNames({{kBoard, true, 0, 9999999}, {"RANKING_BOARD_BP_EU", true, 0, 9999999}});
    ASSERT_TRUE(broker_.Open(kPlayersHost, error)) << error;
    host_ = Add(kHostId, "Host");
    guest_ = Add(kGuestId, "Guest");

    // The host's password lobby, which the guest enters with the password.
    kxNetSessionSettings s;
    s.memberLimit = 2;
    for (int32_t i = 0; i < 10; ++i) s.attributes[i].key = i;
    s.attributes[kxNetSessionPasswordAttribute].present = 1;
    s.attributes[kxNetSessionPasswordAttribute].value = kPassword;
    ASSERT_TRUE(host_->session->Create(&s));
    ASSERT_TRUE(FramesUntil([&] { return host_->session->GetState() == kxNetSession::kStatePlaying; }));
    lobby_ = host_->session->GetMemberTable().lobbyId;
    kxNetSessionSearchResult entry;
    entry.lobbyId = lobby_;
    entry.attributes[0] = {kxNetSessionPasswordAttribute, 1, kPassword};
    ASSERT_TRUE(guest_->session->Join(&entry));
    ASSERT_TRUE(FramesUntil([&] { return guest_->session->GetPending() == kxNetSession::kPendingNone; }));
    ASSERT_EQ(guest_->session->GetState(), kxNetSession::kStatePlaying);
    ASSERT_EQ(host_->session->GetMemberTable().memberCount, 2);

    // Each player asks the broker where the other is (as the game does before
    // the battle): from then on its transport hears the other from there
    // only, and with the key the broker gave the two.
    host_->client.Lookup(kGuestId);
    guest_->client.Lookup(kHostId);
    Frame();
    for (Player* p : {host_, guest_}) {
      Player* other = p == host_ ? guest_ : host_;
      gs::NetAddress given;
      ASSERT_TRUE(p->peers.GetPeerAddress(other->client.GetUserId(), &given));
      ASSERT_EQ(given, other->peers.LocalAddress());
      ASSERT_TRUE(p->peers.HasPeerKey(other->client.GetUserId())) << "the broker gave both the same key";
    }

    // The battle the two played, as the broker made it for their lobby.
    for (Player* p : {host_, guest_}) p->client.StartMatch(lobby_);
    ASSERT_TRUE(
        FramesUntil([&] { return host_->client.GetMatch(lobby_) != 0 && guest_->client.GetMatch(lobby_) != 0; }));
    playedMatch_ = host_->client.GetMatch(lobby_);
    ASSERT_EQ(guest_->client.GetMatch(lobby_), playedMatch_);

    // A board of ranked match results, as the game's are, and the players'
    // agreeing reports of that match: the host 1200, the guest 0.
    gs::SetLobbyClient(&host_->client);
    struct Found {
      gs::BoardFindResult found;
      uint8_t recorded[2] = {};
    } got;
    gs::RegisterCallResult(
        gs::FindOrCreateBoard(kBoard, gs::kBoardSortDescending, gs::kBoardDisplayNumeric, 0, 9999999),
        gs::kCallBoardFound,
        [](void* out, uint64_t, const void* data, uint32_t size, bool) {
          if (size == sizeof(gs::BoardFindResult)) std::memcpy(&static_cast<Found*>(out)->found, data, size);
        },
        &got);
    Frame();
    ASSERT_EQ(got.found.found, 1);
    board_ = got.found.board;
    for (Player* p : {host_, guest_}) {
      const bool host = p == host_;
      gs::SetLobbyClient(&p->client);
      gs::RegisterCallResult(
          gs::ReportMatchScore(board_, playedMatch_, host ? kGuestId : kHostId, host ? 1200 : 0, host ? 0 : 1200,
                               nullptr, 0),
          gs::kCallBoardUploaded,
          [](void* out, uint64_t, const void* data, uint32_t size, bool) {
            gs::BoardUploadResult r;
            if (size == sizeof r) std::memcpy(&r, data, size);
            *static_cast<uint8_t*>(out) = r.success;
          },
          &got.recorded[host ? 0 : 1]);
    }
    Frame();
    ASSERT_EQ(got.recorded[0], 1);
    ASSERT_EQ(got.recorded[1], 1);
    gs::SetLobbyClient(nullptr);

    // The attacker's own id, registered as any player's is.
    attacker_.Connect(broker_);
    attacker_.SendSealed(Broker(Hello(kAttackerId, 0, attacker_.peers.LocalAddress().port)));
    broker_.Poll();
    for (const std::vector<uint8_t>& d : attacker_.Received()) {
      gs::BrokerMessage m;
      gs::BrokerDrop reason;
      if (gs::ParseBrokerMessage(d.data(), d.size(), m, reason) && m.type == gs::BrokerType::kWelcome)
        attacker_.token = m.token;
    }
    ASSERT_NE(attacker_.token, 0u);

    // The battle: the host plays slot 0, the guest slot 1.
    const kxNetSessionInfo& table = host_->session->GetMemberTable();
    int32_t numbers[8] = {};
    for (int32_t i = 0; i < table.memberCount; ++i)
      numbers[table.members[i].userId == kHostId ? 0 : 1] = table.members[i].memberNumber;
    for (Player* p : {host_, guest_}) {
      p->slot = p == host_ ? 0 : 1;
      p->sync = std::make_unique<kxNetFreeBattleSync>(p->slot, -1, numbers, 0);
      p->sync->SetRing(p->ring.get());
      p->sync->SetMemberTable(&p->session->GetMemberTable());
      p->sync->SetInputObserver(p);
      p->sync->SetFrameChecker(p);
      gs::SetPeerTransport(&p->peers);
      p->peers.AcceptSession(p == host_ ? kGuestId : kHostId);
      p->sync->OpenSocket();
      p->sync->Start();
      gs::SetPeerTransport(nullptr);
    }
    Frames(60);
    ASSERT_GE(host_->states.size(), 50u);
  }
  void TearDown() override {
    gs::SetPeerTransport(nullptr);
    gs::SetLobbyClient(nullptr);
    players_.clear();
    gs::RunCallbacks();
    gs::Shutdown();
    kxNetSessionQosCtrl::SetManualPassesForTests(false);
  }
  Player* Add(uint64_t id, const char* name) {
    players_.push_back(std::make_unique<Player>(id, name, broker_.LocalAddress()));
    EXPECT_TRUE(broker_speaker::AwaitSession(players_.back()->client, &broker_));
    return players_.back().get();
  }
  // One frame of everything: the broker and the clients read what arrived,
  // callbacks run, every session updates and both players play.
  void Frame() {
    clock_.AdvanceMicroseconds(kFrameUs);
    broker_.Poll();
    for (auto& p : players_) p->client.Poll();
    gs::RunCallbacks();
    for (auto& p : players_) p->session->Update();
    for (auto& p : players_) p->Play();
    attacker_.peers.Poll();
  }
  void Frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Frame();
  }
  template <class Done>
  bool FramesUntil(Done done, int most = 40) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  std::string Lobby() {
    gs::LobbySnapshot kept;
    return broker_.GetLobby(lobby_, &kept) ? Describe(kept) : "no lobby";
  }
  // The board's entries {user, score} as the attacker downloads them.
  std::vector<std::pair<uint64_t, int32_t>> Scores() {
    gs::BoardMessage range = BoardAsk(gs::BoardType::kRange, kAttackerId);
    range.board = board_;
    range.first = 1;
    range.last = 100;
    attacker_.Received();
    attacker_.SendSealed(Board(range));
    broker_.Poll();
    std::vector<std::pair<uint64_t, int32_t>> out;
    for (const std::vector<uint8_t>& d : attacker_.Received()) {
      gs::BoardMessage m;
      gs::BoardDrop reason;
      if (!gs::ParseBoardMessage(d.data(), d.size(), m, reason) || m.type != gs::BoardType::kEntries) continue;
      for (const gs::BoardEntry& e : m.entries) out.emplace_back(e.user, e.score);
    }
    return out;
  }

  // The answers the attacker got so far with the code given: the broker's
  // join answers (kLobbyEnter*) or the host's join replies (their result).
  enum class From { kBroker, kHost };
  uint64_t Answers(From from, uint32_t code) {
    for (const std::vector<uint8_t>& d : attacker_.Received()) {
      gs::BrokerMessage m;
      gs::BrokerDrop reason;
      if (gs::ParseBrokerMessage(d.data(), d.size(), m, reason) && m.type == gs::BrokerType::kLobbyEntered)
        ++answers_[{From::kBroker, static_cast<uint32_t>(m.result)}];
    }
    uint32_t size = 0;
    while (attacker_.peers.IsPacketAvailable(&size, kNetChannelMessages)) {
      std::vector<uint8_t> stream(size);
      attacker_.peers.Read(stream.data(), size, nullptr, nullptr, kNetChannelMessages);
      // The stream's messages, each led by its size; a join reply is type 2.
      for (size_t at = 0; at + 12 <= stream.size();) {
        uint32_t length = 0, result = 0;
        std::memcpy(&length, &stream[at], 4);
        std::memcpy(&result, &stream[at + 8], 4);
        if (length < 12 || at + length > stream.size()) break;
        if ((stream[at + 4] | stream[at + 5] << 8) == 2) ++answers_[{From::kHost, result}];
        at += length;
      }
    }
    return answers_[{from, code}];
  }

  os::FakeClock clock_{5000000};
  std::map<std::pair<From, uint32_t>, uint64_t> answers_;
  gs::LobbyBroker broker_;
  std::vector<std::unique_ptr<Player>> players_;
  Player* host_ = nullptr;
  Player* guest_ = nullptr;
  Attacker attacker_;
  uint64_t lobby_ = 0;
  uint64_t playedMatch_ = 0;
  uint64_t board_ = 0;
};

TEST_F(NetAttackTest, EveryAttackIsRefusedCountedAndTheMatchLobbyAndBoardGoOn) {
  const gs::NetAddress hostPeer = host_->peers.LocalAddress();
  const gs::NetAddress guestPeer = guest_->peers.LocalAddress();
  auto brokerDrops = [this](gs::BrokerDrop reason) { return [this, reason] { return broker_.DropCount(reason); }; };
  auto boardDrops = [this](gs::BoardDrop reason) { return [this, reason] { return broker_.BoardDropCount(reason); }; };
  auto peerDrops = [this](Player* p, gs::PeerDrop reason) {
    return [p, reason] { return p->peers.DropCount(reason); };
  };
  auto toHost = [&](const std::vector<uint8_t>& bytes) { return [&, bytes] { attacker_.Send(hostPeer, bytes); }; };
  auto toBroker = [&](const std::vector<uint8_t>& bytes) { return [&, bytes] { attacker_.SendSealed(bytes); }; };
  // The guest's own game (a cheating or broken one) reports the played match
  // again with scores outside the board's range.
  auto guestReports = [&](int32_t score, int32_t opponentScore) {
    return [&, score, opponentScore] {
      gs::SetLobbyClient(&guest_->client);
      EXPECT_NE(gs::ReportMatchScore(board_, playedMatch_, kHostId, score, opponentScore, nullptr, 0), 0u);
      gs::SetLobbyClient(nullptr);
    };
  };

  // The guest's id on one input item for frame 12,000 (44 bytes, as measured).
  const std::vector<uint8_t> farInput = PeerDatagram(kGuestId, kHostId, gs::PeerPacketKind::kUnreliable,
                                                     kNetChannelBattleInput, 0, 0, InputItem(12000, 1));
  ASSERT_EQ(farInput.size(), 44u);
  gs::BrokerMessage dataWrite;
  dataWrite.type = gs::BrokerType::kSetLobbyData;
  dataWrite.user = kHostId;
  dataWrite.lobby = lobby_;
  dataWrite.key = "1";
  dataWrite.text = "taken";
  gs::BrokerMessage leave;
  leave.type = gs::BrokerType::kLeaveLobby;
  leave.user = kGuestId;
  leave.lobby = lobby_;
  gs::BrokerMessage owner;
  owner.type = gs::BrokerType::kSetLobbySetting;
  owner.user = kHostId;
  owner.token = attacker_.token;  // a token, not the host's
  owner.lobby = lobby_;
  owner.setting = gs::kLobbySettingOwner;
  owner.value = kAttackerId;
  gs::BrokerMessage join;
  join.type = gs::BrokerType::kJoinLobby;
  join.user = kAttackerId;
  join.token = attacker_.token;
  join.call = 5;
  join.lobby = lobby_;
  gs::BrokerMessage wrongPassword = join;
  wrongPassword.password = std::to_string(kPassword + 1);
  gs::BoardMessage forgedScore = BoardAsk(gs::BoardType::kUpload, kHostId);
  forgedScore.board = board_;
  forgedScore.score = 9999999;
  gs::BoardMessage plain = BoardAsk(gs::BoardType::kUpload, kAttackerId);
  plain.board = board_;
  plain.score = 5000;
  // The attacker's reports of a match against the host.
  gs::BoardMessage report = BoardAsk(gs::BoardType::kReport, kAttackerId);
  report.board = board_;
  report.match = lobby_;
  report.opponent = kHostId;
  report.score = 9999999;
  report.opponentScore = 0;
  gs::BoardMessage attackersReport = report;
  attackersReport.match = playedMatch_;
  gs::BoardMessage above = report;
  above.score = 99999999;
  gs::BoardMessage guestReport = report;
  guestReport.user = kGuestId;
  guestReport.opponent = kHostId;
  guestReport.match = playedMatch_;
  guestReport.score = 1200;
  std::vector<uint8_t> cutBroker = Broker(Hello(kAttackerId, attacker_.token, 1));
  cutBroker.resize(gs::kBrokerHeaderSize - 4);
  std::vector<uint8_t> cutBoard = Board(above);
  cutBoard.resize(gs::kBoardHeaderSize + 5);
  std::vector<uint8_t> hugeBroker = Broker(Hello(kAttackerId, attacker_.token, 1));
  hugeBroker.resize(gs::kMaxBrokerDatagram + 1);
  std::vector<uint8_t> hugePeer(gs::kPeerHeaderSize + gs::kMaxPeerPayload + 64);
  std::copy(farInput.begin(), farInput.begin() + gs::kPeerHeaderSize, hugePeer.begin());

  struct Row {
    const char* name;
    std::function<void()> attack;
    std::function<uint64_t()> counter;
    uint64_t counted;     // how far the counter moves
    bool bySync = false;  // refused by the host's synchronisation
    int32_t frames = 30;  // played after the attack
  };
  const Row rows[] = {
      // The match.
      {"the guest's input for frame 12,000 from another socket", toHost(farInput),
       peerDrops(host_, gs::PeerDrop::kWrongAddress), 1},
      {"the guest's new reliable session from another socket (it would move the guest)",
       toHost(PeerDatagram(kGuestId, kHostId, gs::PeerPacketKind::kReliable, kNetChannelBattleInput, 1, 0x7FFFFFFFu,
                           InputItem(200, 1))),
       peerDrops(host_, gs::PeerDrop::kWrongAddress), 1},
      {"the guest's close from another socket",
       toHost(PeerDatagram(kGuestId, kHostId, gs::PeerPacketKind::kClose, 0, 0, 0, {})),
       peerDrops(host_, gs::PeerDrop::kWrongAddress), 1},
      // The guest itself (a cheating or broken game) past the ring's window:
      // the host's synchronisation drops the frame and walks nowhere.
      {"the guest's own input for frame 12,000",
       [&] {
         const std::vector<uint8_t> item = InputItem(12000, 1);
         EXPECT_TRUE(guest_->peers.Send(kHostId, item.data(), static_cast<uint32_t>(item.size()), gs::kSendUnreliable,
                                        kNetChannelBattleInput));
       },
       [this] { return host_->sync->GetRefusedItemCount(); }, 1, true},
      {"a truncated peer datagram", toHost(std::vector<uint8_t>(farInput.begin(), farInput.begin() + 20)),
       peerDrops(host_, gs::PeerDrop::kTruncatedHeader), 1},
      {"a peer datagram above the largest payload", toHost(hugePeer), peerDrops(host_, gs::PeerDrop::kBadLength), 1},
      // Refused by the broker, the attacker is no member: the host's session
      // stream drops its request unread (the host's own password check of a
      // request that reached it has its session test).
      {"a join request of a non-member without the password sent to the host",
       [&] {
         const std::vector<uint8_t> request = sm::JoinRequest(kAttackerId, 0);
         attacker_.peers.SetPeerAddress(kHostId, hostPeer);
         attacker_.peers.Send(kHostId, request.data(), static_cast<uint32_t>(request.size()), gs::kSendReliable,
                              kNetChannelMessages);
       },
       [this] {
         return host_->session->GetImpl().GetHandledCount(kxNetSessionControl::kJoinRequest) + Answers(From::kHost, 0) +
                Answers(From::kHost, 2);
       },
       0},
      // The broker's identities and the lobby.
      {"a hello with the host's id and no token", toBroker(Broker(Hello(kHostId, 0, 1))),
       brokerDrops(gs::BrokerDrop::kBadToken), 1},
      {"a hello with the host's id and the attacker's token", toBroker(Broker(Hello(kHostId, attacker_.token, 1))),
       brokerDrops(gs::BrokerDrop::kBadToken), 1},
      {"the host's lobby data written without its token", toBroker(Broker(dataWrite)),
       brokerDrops(gs::BrokerDrop::kBadToken), 1},
      {"the host's lobby handed to the attacker with another token", toBroker(Broker(owner)),
       brokerDrops(gs::BrokerDrop::kBadToken), 1},
      {"the guest taken out of the lobby", toBroker(Broker(leave)), brokerDrops(gs::BrokerDrop::kBadToken), 1},
      {"a join of the password lobby without the password", toBroker(Broker(join)),
       [this] { return Answers(From::kBroker, gs::kLobbyEnterNotAllowed); }, 1},
      {"a join of the password lobby with a wrong password", toBroker(Broker(wrongPassword)),
       [this] { return Answers(From::kBroker, gs::kLobbyEnterNotAllowed); }, 1},
      {"a flood of 200 new ids from one address, each in a session of its own",
       [&] {
         // Past the address's share the hellos are refused, and past its
         // sessions without a hello the opens are.
         for (int32_t i = 0; i < 200; ++i) {
           broker_speaker::Session s = attacker_.speaker->Open(broker_, 0);
           if (s.id != 0) attacker_.speaker->Hello(broker_, s, gs::MakeUserId(5000 + i), 0, 0);
         }
       },
       brokerDrops(gs::BrokerDrop::kOverLimit), 200 - (gs::kMaxUsersPerAddress - 1)},
      {"a truncated broker message", toBroker(cutBroker), brokerDrops(gs::BrokerDrop::kTruncated), 1},
      {"a broker datagram above the largest", toBroker(hugeBroker), brokerDrops(gs::BrokerDrop::kBadLength), 1},
      // The board.
      {"the host's score posted from the attacker's address", toBroker(Board(forgedScore)),
       boardDrops(gs::BoardDrop::kNotSender), 1},
      {"the guest's report of the played match from the attacker's address", toBroker(Board(guestReport)),
       boardDrops(gs::BoardDrop::kNotSender), 1},
      {"a plain upload to a board of ranked results", toBroker(Board(plain)), boardDrops(gs::BoardDrop::kUnreported),
       1},
      {"a report of a match the broker never made", toBroker(Board(report)), boardDrops(gs::BoardDrop::kNoMatch), 1},
      {"a report of a match the broker made for others", toBroker(Board(attackersReport)),
       boardDrops(gs::BoardDrop::kNoMatch), 1},
      {"the guest's report above the board's range", guestReports(99999999, 0), boardDrops(gs::BoardDrop::kOutOfRange),
       1},
      {"the guest's report of the opponent's score below the board's range", guestReports(1200, -5),
       boardDrops(gs::BoardDrop::kOutOfRange), 1},
      {"a board name with a line break", toBroker(RawFind(kAttackerId, "RANKING_BOARD\nBP_ALL")),
       boardDrops(gs::BoardDrop::kBadField), 1},
      {"a board name of 65 bytes", toBroker(RawFind(kAttackerId, std::string(65, 'B'))),
       boardDrops(gs::BoardDrop::kBadLength), 1},
      {"a board name the game has not", toBroker(RawFind(kAttackerId, "RANKING_BOARD_BP_MARS")),
       boardDrops(gs::BoardDrop::kUnknownBoard), 1},
      {"a truncated board message", toBroker(cutBoard), boardDrops(gs::BoardDrop::kTruncated), 1},
  };

  const std::string lobby = Lobby();
  const std::vector<std::pair<uint64_t, int32_t>> scores = Scores();
  ASSERT_EQ(scores, (std::vector<std::pair<uint64_t, int32_t>>{{kHostId, 1200}, {kGuestId, 0}}));
  const size_t boards = broker_.BoardCount();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const uint64_t before = row.counter();
    const uint64_t refused[2] = {host_->sync->GetRefusedItemCount(), guest_->sync->GetRefusedItemCount()};
    const size_t hostPlayed = host_->states.size(), guestPlayed = guest_->states.size();
    row.attack();
    Frames(row.frames);
    EXPECT_EQ(row.counter(), before + row.counted);

    // The match plays on in step.
    for (Player* p : {host_, guest_}) {
      SCOPED_TRACE(p == host_ ? "host" : "guest");
      EXPECT_GE(p->states.size(), (p == host_ ? hostPlayed : guestPlayed) + static_cast<size_t>(row.frames) - 5);
      EXPECT_EQ(p->sync->GetEndState(), kxNetFreeBattleSync::kEndRunning);
      // Only the guest's own far frame reaches a synchronisation; nothing
      // forged does.
      EXPECT_EQ(p->sync->GetRefusedItemCount(), refused[p == host_ ? 0 : 1] + (row.bySync && p == host_ ? 1 : 0));
      EXPECT_EQ(p->mismatches, 0);
      EXPECT_EQ(p->peers.DropCount(gs::PeerDrop::kBadTag), 0u) << "the two players' keys are one";
      EXPECT_EQ(p->session->GetState(), kxNetSession::kStatePlaying);
      EXPECT_EQ(p->session->GetMemberTable().memberCount, 2);
    }
    const size_t common = std::min(host_->states.size(), guest_->states.size());
    EXPECT_TRUE(std::equal(host_->states.begin(), host_->states.begin() + static_cast<std::ptrdiff_t>(common),
                           guest_->states.begin()));
    gs::NetAddress at;
    EXPECT_TRUE(host_->peers.GetPeerAddress(kGuestId, &at) && at == guestPeer);
    EXPECT_TRUE(guest_->peers.GetPeerAddress(kHostId, &at) && at == hostPeer);
    // The lobby, the players' ids and the board are as they were.
    EXPECT_EQ(Lobby(), lobby);
    EXPECT_TRUE(host_->client.IsConnected());
    EXPECT_TRUE(guest_->client.IsConnected());
    EXPECT_EQ(Scores(), scores);
    EXPECT_EQ(broker_.BoardCount(), boards);
  }

  // A new player on the players' address still gets an id after the flood.
  Player* late = Add(kLateId, "Late");
  EXPECT_TRUE(late->client.IsConnected());
}

}  // namespace netattack
