// The player card over its generated files: the title and rank plates, the
// profile cards of the own data and of a stored player record, the offline
// card of the versus menus and the friend list's entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "customizeparambuilder.h"
#include "database/kxplayerparam.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/playercard/kxuiplayercardlistentry.h"
#include "mode/playercard/kxuiplayercardoffline.h"
#include "mode/playercard/kxuiscrollfontex.h"
#include "mode/playercard/kxuititlename.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "playercardbuilder.h"
#include "practiceoverlaybuilder.h"
#include "savedata/kxplayercarddata.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "sys/kxgameservicehooks.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testtempdir.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::PlayerTitleParamBuilder;
using testsupport::PlayerTitleRow;

constexpr const char* kLongBackground =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

// A character table of three fighters: 1 and 93 with portraits, 5 without.
class CardRoster : public kxPlayerParam {
 public:
  CardRoster() : previous_(kxGame::Get().owned.playerParam) {
    Add(1, "1qel", 1);
    Add(93, "9dio", 1);
    Add(5, "5nop", 0);
    kxGame::Get().owned.playerParam = this;
  }
  ~CardRoster() override { kxGame::Get().owned.playerParam = previous_; }
  CardRoster(const CardRoster&) = delete;
  CardRoster& operator=(const CardRoster&) = delete;

  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
  }
  const char* GetCodeById(int32_t id) const override {
    auto it = codes_.find(id);
    return it == codes_.end() ? nullptr : it->second.c_str();
  }
  int32_t GetIdByCode(const char* code) const override {
    for (const auto& [id, c] : codes_)
      if (code != nullptr && c == code) return id;
    return 0;
  }

 private:
  void Add(int32_t id, const std::string& code, int32_t icon) {
    MakeDefaultRow(&rows_[id]);
    rows_[id].availability = 1;
    rows_[id].smallIcon = icon;
    codes_[id] = code;
  }
  std::map<int32_t, kxPlayerParamRow> rows_;
  std::map<int32_t, std::string> codes_;
  kxPlayerParam* previous_;
};

PlayerTitleRow CardTitle(const char* name, int32_t id, const char* code, const std::string& bg) {
  PlayerTitleRow row;
  row.name = name;
  row.bgName = bg;
  row.info.code = code;
  row.info.id = id;
  row.info.kind = 2;
  row.info.nameText = std::string("title_") + name;
  return row;
}

class PlayerCardTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    language_ = zokxSystem::Get()->GetLanguage();
    zokxSystem::Get()->SelectLanguage(1);
    roster_ = std::make_unique<CardRoster>();
    save_ = std::make_unique<ScopedSaveRecord>();
    kxNetPlatformUser::Get().Clear();
    std::vector<testsupport::GameDataFile> files =
        testsupport::BuildPlayerCardFiles({"1qel", "9dio"}, {"bg_a", "bg_b"});
    // The region mark comes with the online common file.
    for (testsupport::GameDataFile& file : testsupport::BuildPracticeOverlayFiles())
      if (file.path == testsupport::kOnlineCmnFile) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    const auto add = [&records](const char* id, const char* text) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    };
    for (const testsupport::PlayerCardText& t : testsupport::PlayerCardTexts()) add(t.id, t.english);
    for (const testsupport::VersusMenuText& t : testsupport::VersusMenuTexts()) add(t.id, t.english);
    add("c_name_s_1qel", "Qel");
    add("c_name_1qel", "Qel the First");
    add("c_name_s_9dio", "Dio");
    add("c_name_9dio", "Dio the Great");
    add("title_T0", "Rookie");
    add("title_T1", "Emperor");
    add("title_T2", "Long Background");
    add("ranking_008", "Player");
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageCard"), "messageCard", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    titlesCreated_ = PlayerTitleParam::GetInstance() == nullptr;
    PlayerTitleParamBuilder titles;
    titles.Add(CardTitle("T0", 8, "1qel", "bg_a"))
        .Add(CardTitle("T1", 21, "9dio", "bg_b"))
        .Add(CardTitle("T2", 22, "1qel", kLongBackground));
    titlePayload_ = titles.Build();
    PlayerTitleParam::Create()->LoadPayload(titlePayload_.data(), titlePayload_.size());
  }
  void TearDown() override {
    for (kxUiObjectBase* card : cards_) {
      card->ReleaseAll();
      kxDelete(card);
    }
    cards_.clear();
    PlayerTitleParam::GetInstance()->Clear();
    if (titlesCreated_) PlayerTitleParam::Destroy();
    kxNetPlatformUser::Get().Clear();
    save_.reset();
    roster_.reset();
    zokxSystem::Get()->SelectLanguage(language_);
    UiWindowFixture::TearDown();
  }

  template <class Card>
  Card* Make() {
    Card* card = kxNew<Card>("Card::Ctrl", 28, 0xFFFFFFFFu, "Card::Draw", 115, 0xFFFFFFFFu);
    cards_.push_back(card);
    return card;
  }
  kxUiPlayerCardListEntry* MakeEntry() {
    auto* entry = kxNew<kxUiPlayerCardListEntry>();
    cards_.push_back(entry);
    entry->ResetState();
    return entry;
  }
  // Frames of the card until its files are in (at most 10).
  void Run(kxUiObjectBase* card, int32_t frames = 3) {
    for (int32_t i = 0; i < frames; ++i) {
      card->Ctrl();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
  }
  static std::string TextOf(const kxUiFontApp* text) { return text != nullptr ? text->GetText().c_str() : "<none>"; }
  kxSaveData& Save() { return save_->Get(); }

  static kxSaveMatchRecord Record(uint32_t word0, uint32_t flags) {
    kxSaveMatchRecord record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + 96, &word0, 4);
    const uint16_t first = 1;
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + 108, &first, 2);
    record.state = flags;
    return record;
  }

  std::unique_ptr<CardRoster> roster_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::vector<uint8_t> textPayload_, titlePayload_;
  std::vector<kxUiObjectBase*> cards_;
  int32_t language_ = 0;
  bool titlesCreated_ = false;
};

// ---- plates

TEST_F(PlayerCardTest, TheRankPlateShowsTheGroupAndStarsOfTheClampedRank) {
  kxUiObjectList list;
  kxUiRankPlate* plate = nullptr;
  ASSERT_NE(kxUiPlayerCardCreateRankPlate(nullptr, &plate, &list, testsupport::kPlayerCardFile,
                                          "dmy_playercard_lank_plate", nullptr, nullptr, nullptr),
            nullptr);
  plate->Setup();
  const struct {
    const char* name;
    int32_t rank, group, stars;
  } cases[] = {{"top rank", 29, 5, 5},
               {"lowest", 0, 0, 1},
               {"above the top", 35, 5, 5},
               {"negative", -3, 0, 1},
               {"inside a group", 7, 1, 3}};
  for (const auto& c : cases) {
    plate->ShowRank(c.rank);
    EXPECT_EQ(plate->GetPlateGroup(), c.group) << c.name;
    EXPECT_EQ(plate->GetStars(), c.stars) << c.name;
    int32_t shown = 0;
    for (int32_t star = 1; star <= kxUiRankPlate::kStarCount; ++star) {
      ASSERT_NE(plate->GetPart(star), nullptr);
      shown += plate->GetPart(star)->visible;
      EXPECT_EQ(plate->GetPart(star)->visible, star <= c.stars ? 1 : 0) << c.name << " star " << star;
    }
    EXPECT_EQ(shown, c.stars) << c.name;
    EXPECT_EQ(plate->GetPart(0)->visible, 1) << c.name;
  }
  // Without an online rank table every point count is rank 0 without a name.
  plate->SetRank(123456);
  EXPECT_EQ(plate->GetPlateGroup(), 0);
  EXPECT_EQ(plate->GetStars(), 1);
  ASSERT_NE(plate->GetRankText(), nullptr);
  EXPECT_STREQ(plate->GetRankText()->string.c_str(), "");
}

TEST_F(PlayerCardTest, TheTitlePlateNamesTheTitlesCharacterAndHidesWithoutForgettingItsIndex) {
  kxUiObjectList list;
  kxUiTitleName* plate = nullptr;
  ASSERT_NE(kxUiPlayerCardCreateTitleName(nullptr, &plate, &list, testsupport::kPlayerCardFile,
                                          "playercard00_title_plate", nullptr, nullptr, nullptr),
            nullptr);
  plate->Setup(kxUiTitleName::kStyleCard);
  ASSERT_NE(plate->GetNameText(), nullptr);
  ASSERT_NE(plate->GetTitleText(), nullptr);
  const struct {
    const char* name;
    int32_t index;
    const char* character;
    const char* title;
  } cases[] = {{"a short name", 0, "Qel", "Rookie"}, {"character 93 in full", 1, "Dio the Great", "Emperor"}};
  for (const auto& c : cases) {
    plate->SetTitle(c.index, 1);
    EXPECT_EQ(plate->GetTitleIndex(), c.index) << c.name;
    EXPECT_EQ(TextOf(plate->GetNameText()), c.character) << c.name;
    EXPECT_STREQ(plate->GetTitleText()->string.c_str(), c.title) << c.name;
  }
  plate->SetTitle(0, 1);
  plate->SetTitle(1, 0);
  EXPECT_EQ(plate->GetTitleIndex(), 0) << "hiding keeps the index";
  EXPECT_EQ(plate->visible, 0);
  EXPECT_EQ(plate->GetTitleText()->shown, 0);
  EXPECT_FLOAT_EQ(plate->GetNameText()->GetAlpha(), 0.0f);
  plate->SetTitle(1, 1);
  EXPECT_EQ(plate->GetTitleIndex(), 1);
  EXPECT_EQ(plate->visible, 1);
  EXPECT_EQ(plate->GetTitleText()->shown, 1);
  EXPECT_FLOAT_EQ(plate->GetNameText()->GetAlpha(), 1.0f);
  // The plate made without an owner runs and deletes its title itself.
  kxUiScrollFontEx* title = plate->GetTitleText();
  EXPECT_EQ(title->centring, 1);
}

TEST_F(PlayerCardTest, ThePlateWidthIsTheDistanceOfItsEndNodesOrTheClumpsBoundingValue) {
  const struct {
    const char* name;
    const char* node;
    bool hasEnds;
  } cases[] = {{"with both end nodes", "playercard00_title_plate", true},
               {"a clump without them", "playercard_lock_icon00", false}};
  for (const auto& c : cases) {
    kxUiObjectList list;
    kxUiTitleName* plate = nullptr;
    ASSERT_NE(kxUiPlayerCardCreateTitleName(nullptr, &plate, &list, testsupport::kPlayerCardFile, c.node, nullptr,
                                            nullptr, nullptr),
              nullptr)
        << c.name;
    plate->Setup(kxUiTitleName::kStyleList);
    if (c.hasEnds) {
      EXPECT_FLOAT_EQ(plate->GetPlateWidth(), 280.0f) << c.name;
    } else {
      EXPECT_GT(plate->GetRadius(), 0.0f) << c.name;
      EXPECT_FLOAT_EQ(plate->GetPlateWidth(), plate->GetRadius()) << c.name;
    }
    EXPECT_FLOAT_EQ(plate->GetTitleText()->areaWidth, plate->GetPlateWidth()) << c.name;
  }
}

// ---- names of the card's files

TEST_F(PlayerCardTest, PortraitsFallBackToTheBlankOneAndBackgroundsKeepLongNamesWhole) {
  const struct {
    const char* name;
    int32_t charaId;
    const char* icon;
  } cases[] = {{"a fighter with a portrait", 1, "icon_s_1qel"},
               {"character 0", 0, "icon_s_blank"},
               {"a fighter without one", 5, "icon_s_blank"},
               {"an unknown id", 77, "icon_s_blank"},
               {"an empty usage row", -1, "icon_s_blank"}};
  for (const auto& c : cases) {
    const kxPlayerCardIcon icon = kxPlayerCardIconFile(c.charaId);
    EXPECT_EQ(icon.name, c.icon) << c.name;
    EXPECT_EQ(icon.file, std::string("data/ui/playerCard/icon_s/") + c.icon + ".tgbin") << c.name;
  }
  const std::string file = kxPlayerCardBackgroundFile(2);
  const std::string name = kxPlayerCardBackgroundName(2);
  EXPECT_EQ(file, std::string("data/ui/playerCard/char_plate/playercard_bg_") + kLongBackground + ".tgbin");
  EXPECT_EQ(name, std::string("playercard_bg_") + kLongBackground);
  // A later call leaves an earlier result alone.
  EXPECT_EQ(kxPlayerCardBackgroundName(0), "playercard_bg_bg_a");
  EXPECT_EQ(name, std::string("playercard_bg_") + kLongBackground);
  EXPECT_EQ(kxPlayerCardBackgroundFile(9), "") << "no title at the index";
  EXPECT_EQ(kxPlayerTitleIndexOfId(21), 1);
  EXPECT_EQ(kxPlayerTitleIndexOfId(999), 0);
}

// ---- profile cards

TEST_F(PlayerCardTest, AnUnboundProfileCardReadsZeros) {
  kxUiPlayerCardProfile* cards[] = {Make<kxUiPlayerCard>(), Make<kxUiPlayerCardFriend>()};
  for (kxUiPlayerCardProfile* card : cards) {
    EXPECT_EQ(card->GetTitleIndex(), 0);
    EXPECT_EQ(card->GetCardOption(), 0);
    EXPECT_EQ(card->GetRegion(), 0);
    EXPECT_EQ(card->GetRankPoints(), 0u);
    EXPECT_EQ(card->GetWins(), 0);
    EXPECT_EQ(card->GetLosses(), 0);
    EXPECT_EQ(card->GetDraws(), 0);
    EXPECT_EQ(card->GetExtraCount(), 0);
    EXPECT_EQ(card->GetCollectionCount(), 0u);
    EXPECT_EQ(card->GetPlayTime(), 0u);
    EXPECT_EQ(card->GetDisconnections(), 0);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(card->GetTopCharacter(i), 0) << i;
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(card->GetArcadeRecordCharacter(i), 0) << i;
  }
}

TEST_F(PlayerCardTest, TheOwnCardShowsTheSaveAndItsRegionFrameIsClamped) {
  const struct {
    const char* name;
    uint32_t region;
    int32_t frame;
  } cases[] = {{"inside", 2, 2}, {"past the last frame", 7, 4}, {"negative", 0xFFFFFFFEu, 0}};
  for (const auto& c : cases) {
    kxNetPlatformUser::Get().regionCode = c.region;
    Save().profile.onlineCounters[0] = 12;
    Save().profile.onlinePoints = 3400;
    kxUiPlayerCard* card = Make<kxUiPlayerCard>();
    card->SetOwnData(1);
    card->ResetState();
    card->SetOwnData(1);
    EXPECT_EQ(card->GetRegionFrame(), c.frame) << c.name;
    EXPECT_EQ(card->GetTopCharacter(3), -1) << c.name;
    EXPECT_EQ(TextOf(card->GetRecordValue(0)), "3400") << c.name;
    EXPECT_EQ(TextOf(card->GetRecordValue(1)), "12") << c.name;
    EXPECT_EQ(card->GetPlayerName(), "Player") << "no platform name: the default one";
  }
}

// The own card's region mark is the platform user's region, the game's
// region of the user's country as the game's start-up installs the user:
// Japan, the Americas, Europe and Asia, each its own mark.
TEST_F(PlayerCardTest, TheOwnCardMarksTheRegionOfThePlatformUsersCountry) {
  const struct {
    const char* country;
    int32_t frame;
  } cases[] = {{"JP", 2}, {"US", 0}, {"FR", 1}, {"CN", 3}};
  const kxGameServiceHooks saved = kxGetGameServiceHooks();
  testsupport::TestTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.country);
    ASSERT_TRUE(dir.WriteFile("gameservice.ini", std::string("[user]\ncountry=") + c.country + "\n"));
    ASSERT_TRUE(platform::gameservice::Start((dir / "gameservice.ini").c_str()));
    kxInstallNetManagerHooks();
    kxUiPlayerCard* card = Make<kxUiPlayerCard>();
    card->SetOwnData(1);
    card->ResetState();
    card->SetOwnData(1);
    EXPECT_EQ(card->GetRegionFrame(), c.frame);
    platform::gameservice::Shutdown();
  }
  kxSetGameServiceHooks(&saved);
}

TEST_F(PlayerCardTest, AFriendCardReadsWinsAndUsageFromTheCounterWords) {
  const struct {
    const char* name;
    int32_t language;
    const char* percent;
  } cases[] = {{"English", 1, "1.8%"}, {"German", 4, "1,8%"}};
  for (const auto& c : cases) {
    zokxSystem::Get()->SelectLanguage(c.language);
    kxSaveMatchRecord record = Record(5u | (18u << 17), 0x8040);
    kxUiPlayerCardFriend* card = Make<kxUiPlayerCardFriend>();
    card->ResetState();
    card->SetPlayerRecord(&record, 0, 0);
    EXPECT_EQ(card->GetWins(), 5) << c.name;
    EXPECT_EQ(card->GetTopCharacter(0), 1) << c.name;
    EXPECT_EQ(TextOf(card->GetRecordValue(1)), "5") << c.name;
    EXPECT_EQ(TextOf(card->GetPercentText(0)), c.percent) << c.name;
  }
}

TEST_F(PlayerCardTest, EditsWriteTheOwnProfileAtOnceAndNeverAFriendCard) {
  kxUiPlayerCard* own = Make<kxUiPlayerCard>();
  own->ResetState();
  own->SetOwnData(0);
  own->SetEditable(1);
  ASSERT_EQ(own->GetTitleIndex(), 0);
  Save().profile.selectedTitle = 8;
  own->SetTitle(0);  // the title shown
  EXPECT_EQ(Save().profile.selectedTitle, 8u);
  own->SetTitle(1);
  EXPECT_EQ(Save().profile.selectedTitle, 21u);
  EXPECT_EQ(own->GetTitleIndex(), 1);
  EXPECT_EQ(Save().GetLineId(), 21) << "the telemetry reports the selected title";
  EXPECT_EQ(own->GetBackgroundFiles()->Contains("data/ui/playerCard/char_plate/playercard_bg_bg_b.tgbin"), 1);
  own->SetTitle(7);  // no title there
  EXPECT_EQ(Save().profile.selectedTitle, 21u);
  own->SetCardIcon(6);
  own->SetCardOption(3);
  EXPECT_EQ(Save().profile.cardSettings[0], 6u);
  EXPECT_EQ(Save().profile.cardSettings[1], 3u);

  kxSaveMatchRecord record = Record(1, 0x8040);
  kxUiPlayerCardFriend* other = Make<kxUiPlayerCardFriend>();
  other->ResetState();
  other->SetPlayerRecord(&record, 0, 0);
  other->SetEditable(1);
  other->SetTitle(2);
  other->SetCardIcon(9);
  other->SetCardOption(9);
  EXPECT_EQ(Save().profile.selectedTitle, 21u);
  EXPECT_EQ(Save().profile.cardSettings[0], 6u);
  EXPECT_EQ(Save().profile.cardSettings[1], 3u);

  // Not editable: nothing changes either.
  own->SetEditable(0);
  own->SetCardIcon(1);
  EXPECT_EQ(Save().profile.cardSettings[0], 6u);
}

TEST_F(PlayerCardTest, BeforeAttachTheCardNeitherRunsNorDraws) {
  kxUiPlayerCard* card = Make<kxUiPlayerCard>();
  card->ResetState();
  card->SetOwnData(0);
  kxUiObject* model = card->GetPart(0);
  ASSERT_NE(model, nullptr);
  card->Ctrl();
  card->Draw();
  EXPECT_EQ(model->drawRequested, 0);
  EXPECT_EQ(card->GetCharacterIcon(0), nullptr);
  EXPECT_EQ(card->GetBackground(), nullptr);
  kxUiObjectList carriers;
  kxUiClump* carrier = carriers.CreateClump(testsupport::kPlayerCardFile, "playercard01", 5);
  card->Attach("root", carrier, 1);
  EXPECT_EQ(card->IsAttached(), 1);
  Run(card);
  card->Draw();
  EXPECT_EQ(model->drawRequested, 1);
  // Attached, the portraits and the title's background appear once their
  // files are loaded: a new save's portraits are the blank one.
  ASSERT_NE(card->GetCharacterIcon(0), nullptr);
  EXPECT_STREQ(card->GetCharacterIcon(0)->nodeName.c_str(), "icon_s_blank");
  ASSERT_NE(card->GetBackground(), nullptr);
  EXPECT_STREQ(card->GetBackground()->nodeName.c_str(), "playercard_bg_bg_a");
}

// ---- offline card

class OfflineCardTest : public PlayerCardTest {
 protected:
  kxUiPlayerCardOffline* MakeOffline() {
    kxUiPlayerCardOffline* card = Make<kxUiPlayerCardOffline>();
    card->SetOwnData(0);
    card->ResetState();
    card->Attach("root", nullptr, 1);
    return card;
  }
};

TEST_F(OfflineCardTest, ArcadeScoresAreGroupedByTheLanguageAndTheFirstPlaceIsYellow) {
  kxSaveArcadeRecord* best = Save().GetArcadeRecord(1, 0);
  ASSERT_NE(best, nullptr);
  const int32_t scores[1] = {1234567};
  const uint32_t values[1] = {1};
  ASSERT_TRUE(RecordArcadeRun(best, scores, values, 1, 1));
  kxSaveArcadeRecord* second = Save().GetArcadeRecord(93, 0);
  const int32_t small[1] = {999};
  ASSERT_TRUE(RecordArcadeRun(second, small, values, 1, 1));
  const struct {
    const char* name;
    int32_t language;
    const char* first;
  } cases[] = {{"English", 1, "1,234,567 pts"}, {"French", 2, "1 234 567 pts"}, {"German", 4, "1.234.567 pts"}};
  for (const auto& c : cases) {
    zokxSystem::Get()->SelectLanguage(c.language);
    kxUiPlayerCardOffline* card = MakeOffline();
    card->SetMode(4);
    EXPECT_EQ(card->GetMode(), 4);
    EXPECT_EQ(TextOf(card->GetSection(0).heading), c.first) << c.name;
    EXPECT_EQ(TextOf(card->GetSection(1).heading), "999 pts") << c.name;
    EXPECT_EQ(card->GetSection(0).heading->GetColor(), 0xFFFF00FFu) << c.name;
    EXPECT_EQ(card->GetSection(1).heading->GetColor(), 0xFFFFFFFFu) << c.name;
    ASSERT_NE(card->GetSection(2).grade, nullptr);
    EXPECT_EQ(card->GetSection(2).grade->visible, 0) << "an empty record shows no grade";
    EXPECT_EQ(card->GetSection(0).grade->visible, 1) << c.name;
  }
}

TEST_F(OfflineCardTest, EachPageShowsItsModelAndTheTournamentRowsOnlyOnItsOwn) {
  Save().battleModes.tournamentWins = 4;
  Save().battleModes.tournamentFlags[1] = 1;
  kxUiPlayerCardOffline* card = MakeOffline();
  card->SetMode(2);
  for (int32_t page = 0; page < kxUiPlayerCardOffline::kPageCount; ++page)
    EXPECT_EQ(card->GetPart(page)->visible, page == 2 ? 1 : 0) << page;
  EXPECT_EQ(TextOf(card->GetTournamentLabel(0)), "Tournament Wins");
  EXPECT_EQ(TextOf(card->GetTournamentValue(0)), "4");
  EXPECT_EQ(TextOf(card->GetTournamentValue(1)), "-");
  EXPECT_EQ(TextOf(card->GetTournamentValue(2)), "Cleared");
  EXPECT_EQ(card->GetTournamentLabel(3)->visible, 1);
  EXPECT_EQ(TextOf(card->GetSection(0).heading), "");
  card->SetMode(0);
  for (int32_t i = 0; i < kxUiPlayerCardOffline::kTournamentRows; ++i) {
    EXPECT_EQ(card->GetTournamentLabel(i)->visible, 0) << i;
    EXPECT_EQ(card->GetTournamentValue(i)->visible, 0) << i;
  }
  EXPECT_EQ(TextOf(card->GetSection(0).heading), "Characters");
  EXPECT_EQ(TextOf(card->GetSection(1).heading), "Support Characters");
  EXPECT_EQ(TextOf(card->GetSection(0).percents[0]), "0.0%");
  EXPECT_EQ(card->GetSection(0).placeMarks[2]->visible, 1);
  EXPECT_EQ(card->GetPart(0)->visible, 1);
  // A page outside 0-4 changes nothing.
  for (int32_t page : {5, -1}) {
    card->SetMode(page);
    EXPECT_EQ(card->GetMode(), 0) << page;
    EXPECT_EQ(card->GetPart(0)->visible, 1) << page;
  }
  // Once the portraits are in, the usage pages show them: blank for a new
  // save.
  Run(card);
  ASSERT_NE(card->GetSection(0).portraits[0], nullptr);
  EXPECT_STREQ(card->GetSection(0).portraits[0]->nodeName.c_str(), "icon_s_blank");
  ASSERT_NE(card->GetSection(1).portraits[2], nullptr);
}

TEST_F(OfflineCardTest, WithoutSaveDataTheRecordsStayEmptyAndTheOtherTextsShow) {
  save_.reset();
  roster_.reset();
  ASSERT_EQ(GetSaveData(), nullptr);
  kxUiPlayerCardOffline* card = MakeOffline();
  EXPECT_EQ(TextOf(card->GetText(0)), "Free Battle");
  EXPECT_EQ(card->GetPortraitFiles()->GetFileCount(), 0u);
  card->SetMode(2);
  EXPECT_EQ(TextOf(card->GetText(0)), "Tournament");
  EXPECT_EQ(TextOf(card->GetText(1)), "Levels Cleared");
  EXPECT_EQ(TextOf(card->GetTournamentLabel(1)), "Very Easy");
  for (int32_t i = 0; i < kxUiPlayerCardOffline::kTournamentRows; ++i)
    EXPECT_EQ(TextOf(card->GetTournamentValue(i)), "") << i;
  card->SetMode(4);
  EXPECT_EQ(TextOf(card->GetText(2)), "Best Records");
  for (int32_t i = 0; i < kxUiPlayerCardOffline::kSections; ++i)
    EXPECT_EQ(TextOf(card->GetSection(i).heading), i < 2 ? "" : "<none>") << i;
  Run(card);
  EXPECT_EQ(card->GetSection(0).portraits[0], nullptr);
}

// ---- friend list entry

TEST_F(PlayerCardTest, TheListEntryShowsItsNumberAndTheNewMarkOfTheFlags) {
  const struct {
    const char* name;
    int32_t number;
    uint32_t flags;
    const char* shown;
    int32_t isNew;
  } cases[] = {{"first, new", 0, 0x8060, "001", 1},
               {"hundredth, seen", 99, 0x8040, "100", 0},
               {"withheld", 3, 0x8460, "004", 0},
               {"never obtained", 4, 0x0060, "005", 0}};
  for (const auto& c : cases) {
    kxUiPlayerCardListEntry* entry = MakeEntry();
    entry->SetEntryNumber(c.number);
    kxSaveMatchRecord record = Record(0, c.flags);
    std::memcpy(&record, "\x15\x00", 2);  // title 21
    entry->SetPlayerRecord(&record, 0, 0);
    EXPECT_EQ(TextOf(entry->GetText(0)), c.shown) << c.name;
    EXPECT_EQ(TextOf(entry->GetText(1)), "Player") << c.name;
    ASSERT_NE(entry->GetNewMark(), nullptr);
    EXPECT_EQ(entry->GetNewMark()->visible, c.isNew) << c.name;
    EXPECT_STREQ(entry->GetTitleText()->string.c_str(), "Emperor") << c.name;
  }
}

TEST_F(PlayerCardTest, TheListEntryLocksAndMarksItsRecordSeen) {
  kxUiPlayerCardListEntry* entry = MakeEntry();
  EXPECT_EQ(entry->ToggleLock(), 0) << "no record";
  entry->SetPlayerRecord(nullptr, 0, 0);
  EXPECT_EQ(entry->GetRecord(), nullptr);
  EXPECT_EQ(TextOf(entry->GetText(0)), "");
  kxSaveMatchRecord record = Record(0, 0x8063);
  entry->SetPlayerRecord(&record, 0, 0);
  EXPECT_EQ(entry->GetNewMark()->visible, 1);
  EXPECT_EQ(entry->GetLockMark()->visible, 0);
  EXPECT_EQ(entry->ToggleLock(), 1);
  EXPECT_EQ(record.keepFlag, 1u);
  EXPECT_EQ(entry->GetLockMark()->visible, 1);
  EXPECT_EQ(entry->ToggleLock(), -1);
  EXPECT_EQ(record.keepFlag, 0u);
  EXPECT_EQ(entry->GetLockMark()->visible, 0);
  entry->MarkSeen();
  EXPECT_EQ(record.state, 0x8040u);
  EXPECT_EQ(entry->GetNewMark()->visible, 0);
  // A null record keeps the bound one.
  entry->SetPlayerRecord(nullptr, 0, 0);
  EXPECT_EQ(entry->GetRecord(), &record);
}

}  // namespace
