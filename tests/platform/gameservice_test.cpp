#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gameservice/gameservice.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

class GameServiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gs::Shutdown();
    gs::SetStartFailure(false);
    for (int h : handles_) gs::UnregisterNoticeCallback(h);
    gs::RunCallbacks();  // drop whatever a test left queued
  }
  int Register(gs::NoticeKind kind, gs::NoticeCallback fn, void* user) {
    handles_.push_back(gs::RegisterNoticeCallback(kind, fn, user));
    return handles_.back();
  }
  testsupport::TestTempDir dir_;
  std::vector<int> handles_;
};

TEST(GameServiceIds, LayoutAndValidity) {
  const uint64_t user = gs::MakeUserId(0x12345678u);
  EXPECT_EQ(gs::IdAccountNumber(user), 0x12345678u);
  EXPECT_EQ(gs::IdInstance(user), gs::kUserInstance);
  EXPECT_EQ(gs::IdAccountType(user), gs::kAccountUser);
  EXPECT_EQ(gs::IdUniverse(user), gs::kUniversePublic);
  EXPECT_EQ(user, 0x0110000112345678ull);

  struct Row {
    const char* name;
    uint64_t id;
    bool valid;
  };
  const Row rows[] = {
      {"zero", 0, false},
      {"lobby", gs::MakeLobbyId(7), true},
      {"lobby number 0 (type 8 has no further rule)", gs::MakeLobbyId(0), true},
      {"user", gs::MakeUserId(1), true},
      {"user without account number", gs::MakeId(0, 1, gs::kAccountUser, 1), false},
      {"user instance 4", gs::MakeId(5, 4, gs::kAccountUser, 1), true},
      {"user instance 5", gs::MakeId(5, 5, gs::kAccountUser, 1), false},
      {"clan instance 0", gs::MakeId(5, 0, gs::kAccountClan, 1), true},
      {"clan instance 1", gs::MakeId(5, 1, gs::kAccountClan, 1), false},
      {"game server", gs::MakeId(5, 77, gs::kAccountGameServer, 1), true},
      {"game server without account number", gs::MakeId(0, 0, gs::kAccountGameServer, 1), false},
      {"type 10", gs::MakeId(0, 0, 10, 4), true},
      {"type 11", gs::MakeId(5, 0, 11, 1), false},
      {"universe 0", gs::MakeId(5, 0, gs::kAccountLobby, 0), false},
      {"universe 5", gs::MakeId(5, 0, gs::kAccountLobby, 5), false},
  };
  for (const Row& r : rows) EXPECT_EQ(gs::IsValidId(r.id), r.valid) << r.name;
}

TEST_F(GameServiceTest, StartReadsIdentityFromTheSettingsFile) {
  ASSERT_TRUE(dir_.WriteFile("gs.ini", "[user]\nid=4242\nname=Quillmarsh\ncountry=FR\n"));
  EXPECT_STREQ(gs::GetUserCountry(), "JP");  // not running yet
  EXPECT_EQ(gs::GetUserId(), 0u);
  ASSERT_TRUE(gs::Start((dir_ / "gs.ini").c_str()));
  EXPECT_TRUE(gs::IsRunning());
  EXPECT_EQ(gs::GetUserId(), gs::MakeUserId(4242));
  EXPECT_STREQ(gs::GetUserName(), "Quillmarsh");
  EXPECT_STREQ(gs::GetUserCountry(), "FR");
  EXPECT_TRUE(gs::Start((dir_ / "gs.ini").c_str()));  // a second start changes nothing
  gs::Shutdown();
  EXPECT_FALSE(gs::IsRunning());
  EXPECT_STREQ(gs::GetUserCountry(), "JP");
  EXPECT_EQ(gs::GetUserId(), 0u);
}

TEST_F(GameServiceTest, StartWithoutSettingsFileGivesAValidLocalUser) {
  ASSERT_TRUE(gs::Start((dir_ / "missing.ini").c_str()));
  EXPECT_TRUE(gs::IsValidId(gs::GetUserId()));
  EXPECT_EQ(gs::IdAccountType(gs::GetUserId()), gs::kAccountUser);
  EXPECT_STRNE(gs::GetUserName(), "");
  const size_t country = std::string(gs::GetUserCountry()).size();
  EXPECT_TRUE(country == 2u || country == 0u) << "a code, or none when the locale names none";
}

TEST_F(GameServiceTest, StartFailsWhenUnavailableOrInjected) {
  ASSERT_TRUE(dir_.WriteFile("off.ini", "[service]\navailable=0\n"));
  EXPECT_FALSE(gs::Start((dir_ / "off.ini").c_str()));
  EXPECT_FALSE(gs::IsRunning());
  EXPECT_STREQ(gs::GetUserCountry(), "JP");

  gs::SetStartFailure(true);
  EXPECT_FALSE(gs::Start((dir_ / "missing.ini").c_str()));
  gs::SetStartFailure(false);
  EXPECT_TRUE(gs::Start((dir_ / "missing.ini").c_str()));
}

TEST_F(GameServiceTest, BadCountryFallsBackToTheLocaleWhichMayNameNone) {
  ASSERT_TRUE(dir_.WriteFile("gs.ini", "[user]\ncountry=france\n"));
  const char* lcAll = std::getenv("LC_ALL");
  const std::string saved = lcAll ? lcAll : "";
  setenv("LC_ALL", "C.UTF-8", 1);
  ASSERT_TRUE(gs::Start((dir_ / "gs.ini").c_str()));
  EXPECT_STREQ(gs::GetUserCountry(), "") << "the C locale names no country";
  gs::Shutdown();
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  ASSERT_TRUE(gs::Start((dir_ / "gs.ini").c_str()));
  EXPECT_STREQ(gs::GetUserCountry(), "DE");
  if (lcAll)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

struct Recorder {
  std::vector<std::string> calls;
  static void Record(void* self, const gs::Notice& n) {
    auto* r = static_cast<Recorder*>(self);
    switch (n.kind) {
      case gs::NoticeKind::kLobbyJoinRequested:
        r->calls.push_back("join " + std::to_string(n.lobbyId) + " " + std::to_string(n.friendId));
        break;
      case gs::NoticeKind::kOverlayActivated: r->calls.push_back("overlay " + std::to_string(n.overlayActive)); break;
      case gs::NoticeKind::kServersDisconnected: r->calls.push_back("disconnected " + std::to_string(n.result)); break;
      case gs::NoticeKind::kContentInstalled: r->calls.push_back("content " + std::to_string(n.contentId)); break;
      default: r->calls.push_back("other"); break;
    }
  }
};

TEST_F(GameServiceTest, NoticesReachTheirKindsCallbacksInPostOrderOnRunCallbacks) {
  Recorder a, b;
  Register(gs::NoticeKind::kOverlayActivated, &Recorder::Record, &a);
  Register(gs::NoticeKind::kServersDisconnected, &Recorder::Record, &a);
  Register(gs::NoticeKind::kLobbyJoinRequested, &Recorder::Record, &b);

  gs::Notice overlay{gs::NoticeKind::kOverlayActivated};
  overlay.overlayActive = 1;
  gs::Notice lost{gs::NoticeKind::kServersDisconnected};
  lost.result = gs::kResultLoggedInElsewhere;
  gs::Notice join{gs::NoticeKind::kLobbyJoinRequested};
  join.lobbyId = 11;
  join.friendId = 22;
  gs::Notice content{gs::NoticeKind::kContentInstalled};  // nobody listens
  content.contentId = 5;
  // Posted from another thread, delivered on this one.
  std::thread poster([&] {
    gs::PostNotice(lost);
    gs::PostNotice(join);
    gs::PostNotice(content);
    gs::PostNotice(overlay);
  });
  poster.join();
  EXPECT_TRUE(a.calls.empty());
  gs::RunCallbacks();
  EXPECT_EQ(a.calls, (std::vector<std::string>{"disconnected 6", "overlay 1"}));
  EXPECT_EQ(b.calls, std::vector<std::string>{"join 11 22"});
  gs::RunCallbacks();  // each notice is delivered once
  EXPECT_EQ(a.calls.size(), 2u);
}

TEST_F(GameServiceTest, CallbackUnregisteredDuringDeliveryIsNotCalledAgain) {
  struct Self {
    int calls = 0;
    int otherHandle = 0;
  } first, second;
  auto unregisterOther = [](void* p, const gs::Notice&) {
    auto* s = static_cast<Self*>(p);
    ++s->calls;
    gs::UnregisterNoticeCallback(s->otherHandle);
  };
  auto count = [](void* p, const gs::Notice&) { ++static_cast<Self*>(p)->calls; };
  Register(gs::NoticeKind::kOverlayActivated, unregisterOther, &first);
  first.otherHandle = Register(gs::NoticeKind::kOverlayActivated, count, &second);
  gs::PostNotice(gs::Notice{gs::NoticeKind::kOverlayActivated});
  gs::RunCallbacks();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

}  // namespace
