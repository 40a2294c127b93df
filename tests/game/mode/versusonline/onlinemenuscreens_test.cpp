// The online menus' match select and search conditions, run by the
// battle-menu manager over the generated online menu files on scripted
// pads: the menu's cursor and its wrap, the rank-match preset prompt, the
// quick match's search, the exit values and next screens of create and
// search, an invitation, the restore codes and the mission entry; the
// condition rows by entry value, the questions, the password row and the
// conditions written into the duel, the rule and the search filter.
#include <gtest/gtest.h>

#include "mode/versusonline/onlinemission/kxuionlinemission.h"
#include "onlinemenuscreens_fixture.h"
#include "onlinemissionscreenbuilder.h"
#include "onlinerankingbuilder.h"
#include "animation/zokxanmbase.h"
#include "model/zokxtransformnode.h"
#include "ui/kxuiclump.h"
#include "partpictures.h"
#include "ui/kxmessagetext.h"

namespace {

using namespace onlinemenus;

// ---------------------------------------------------------------------------
// Match select.

TEST_F(OnlineMenuScreensTest, TheCursorWrapsOnlyOnAFreshPress) {
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  ASSERT_EQ(match_->GetEntries(), (std::vector<int32_t>{0, 2, 3})) << "no active missions: three entries";
  struct Step {
    const char* name;
    uint32_t buttons;
    bool held;
    int32_t cursor;
  };
  const Step steps[] = {
      {"held up on the first entry stays", kUp, true, 0},
      {"a new press wraps to the last", kUp, false, 2},
      {"held down on the last stays", kDown, true, 2},
      {"a new press wraps to the first", kDown, false, 0},
      {"down moves on", kDown, false, 1},
      {"held down moves on too", kDown, true, 2},
  };
  for (const Step& s : steps) {
    Frame(s.buttons, s.held);
    EXPECT_EQ(match_->GetCursor(), s.cursor) << s.name;
  }
  // The bar under the cursor is the highlighted one.
  for (int32_t bar = 0; bar < 3; ++bar) ASSERT_NE(match_->GetAnm(Match::kPartFirstBar + bar), nullptr) << bar;
  Frame();
  EXPECT_EQ(match_->GetAnm(Match::kPartFirstBar + 2)->GetTime(), 100);
  EXPECT_EQ(match_->GetAnm(Match::kPartFirstBar + 0)->GetTime(), 0);
  EXPECT_EQ(match_->GetAnm(Match::kPartFirstBar + 3)->visible, 0) << "no fourth bar without missions";
}

// The generated files carry every element the two screens build.
TEST_F(OnlineMenuScreensTest, TheGeneratedFilesHoldEveryElementOfBothScreens) {
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  Frame();
  search_->Enter(0x44000000);
  search_->ResetState();
  const struct {
    const char* name;
    kxUiObjectBase* screen;
    int32_t count;
  } screens[] = {{"match select", match_, Match::kPartCount}, {"search conditions", search_, Search::kPartCount}};
  for (const auto& s : screens) {
    ASSERT_EQ(s.screen->GetPartCount(), s.count) << s.name;
    for (int32_t i = 0; i < s.count; ++i) EXPECT_NE(s.screen->GetPart(i), nullptr) << s.name << " part " << i;
  }
}

TEST_F(OnlineMenuScreensTest, ActiveMissionsAtTheStartAddTheFourthEntry) {
  // This week's campaign (0) holds one mission.
  testsupport::ScopedOnlineMissions missions(0);
  testsupport::OnlineMissionRow row;
  row.campaign = 0;
  row.id = 1;
  missions.Load(testsupport::OnlineMissionParamBuilder().Add(row));
  ASSERT_FALSE(missions->GetActiveMissions().empty());
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  EXPECT_EQ(match_->GetEntries(), (std::vector<int32_t>{0, 2, 3, 4}));
  ASSERT_TRUE(UntilTopMenu());
  EXPECT_EQ(match_->GetAnm(Match::kPartFirstBar + 3)->visible, 1);
  Manager::Destroy();
  manager_ = nullptr;
}

// ---------------------------------------------------------------------------
// The online-mission screen, opened from the match select's mission entry
// over the generated files and the builder's mission table.

using MissionScreen = VSOnline::kxUiOnlineMission;

class OnlineMissionScreenTest : public OnlineMenuScreensTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnlineMenuScreensTest::SetUp());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::OnlineMissionText& t : testsupport::OnlineMissionTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    missionTexts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageOnlineMission"), "messageOnlineMission", -1, missionTexts_.data(),
                              static_cast<uint32_t>(missionTexts_.size()));
    // The online missions were explained before.
    SetTutorialShown((*save_)->tutorial.shown, MissionScreen::kTutorialFlag, 1);
    missions_.Load(testsupport::OnlineMissionParamBuilder::Synthetic());
  }
  void TearDown() override {
    Manager::Destroy();
    manager_ = nullptr;
    OnlineMenuScreensTest::TearDown();
  }
  // The menus on the top menu with the cursor on the mission entry, then
  // decide: the mission screen open and browsing.
  // `onTopMenu` runs once the top menu is shown.
  template <class OnTopMenu>
  void OpenMissionScreen(OnTopMenu onTopMenu) {
    ASSERT_NO_FATAL_FAILURE(StartMenus());
    ASSERT_TRUE(UntilTopMenu());
    ASSERT_EQ(match_->GetEntries().size(), 4u);
    newMarkOnTop_ = match_->GetAnm(Match::kPartNewMark)->visible;
    onTopMenu();
    for (int32_t i = 0; i < 3; ++i) Frame(kDown);
    ASSERT_EQ(match_->GetEntryUnderCursor(), Match::kEntryMission);
    Frame(Decide());
    ASSERT_TRUE(RunUntil([this] {
      return Screen() != nullptr && Screen()->GetPhase() == MissionScreen::kPhaseBrowse &&
             Screen()->GetState() == kxUiCmnBase::kCmnOpen;
    }));
    Frame();
  }
  void OpenMissionScreen() {
    OpenMissionScreen([] {});
  }
  MissionScreen* Screen() const { return match_->GetMissionScreen(); }
  const kxOnlineMissionPages& Pages() const { return Screen()->GetPages(); }
  std::string TextOf(int32_t text) const {
    const kxUiFontApp* t = Screen()->GetText(text);
    return t != nullptr ? std::string(t->GetText().c_str()) : "<none>";
  }
  kxSaveOnlineMissionEntry* Entry(int32_t campaign, int32_t slot) {
    const kxOnlineMission* m = missions_->FindMissionAt(campaign, slot);
    return m != nullptr ? kxOnlineMissionManager::Progress(m->id) : nullptr;
  }

  testsupport::ScopedOnlineMissions missions_{3};
  std::vector<uint8_t> missionTexts_;
  int32_t newMarkOnTop_ = -1;
};

// Which campaigns the two pages show, by the server time when the screen
// opens (the menus began in week 3, so the mission entry is there).
TEST_F(OnlineMissionScreenTest, ThePagesShowThisWeeksCampaignAndTheNext) {
  struct Case {
    const char* name;
    int64_t serverTime;  // -1: week 3 of the cycle plus `week`
    int64_t week;
    int32_t page0, page1;
  };
  const Case cases[] = {
      {"week 3", -1, 3, 3, 4},
      {"week 11 of the cycle: next week is campaign 0", -1, 11, 11, 0},
      {"week 25: the second cycle's campaign 1", -1, 25, 1, 2},
      {"no server time: campaigns 0 and 1", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions_.SetWeek(3);
    ASSERT_NO_FATAL_FAILURE(OpenMissionScreen([&] {
      if (c.serverTime < 0)
        missions_.SetWeek(c.week);
      else
        missions_.SetServerTime(c.serverTime);
    }));
    EXPECT_EQ(Pages().GetPageCampaign(), c.page0);
    EXPECT_EQ(TextOf(MissionScreen::kTextPageTitle), "This week");
    EXPECT_EQ(TextOf(MissionScreen::kTextCampaign), kxGetText(kxOnlineMissionPages::CampaignName(c.page0)));
    for (int32_t card = 0; card < MissionScreen::kCards; ++card)
      EXPECT_EQ(Screen()->GetCardElements(card).card->visible, 1) << card;
    Frame(kxOnlineMissionPages::kKeyPageRight);
    EXPECT_EQ(Pages().GetPage(), 1);
    EXPECT_EQ(Pages().GetPageCampaign(), c.page1);
    EXPECT_EQ(TextOf(MissionScreen::kTextPageTitle), "Next week");
    Manager::Destroy();
    manager_ = nullptr;
  }
}

// The marks: a done mission is cleared on this week's page and shows no mark
// on next week's; new missions lose their mark once selected, and the
// match select's mission bar shows the new mark while one is left.
TEST_F(OnlineMissionScreenTest, MarksPageKeysAndTheNewFlagsItClears) {
  for (int32_t slot = 0; slot < 5; ++slot) {
    Entry(3, slot)->value8 = 1;
    Entry(4, slot)->value4 = 1;
  }
  Entry(3, 1)->value4 = 1;
  (*save_)->profile.SetOnlineMissionValue(3, 1);
  ASSERT_NO_FATAL_FAILURE(OpenMissionScreen());
  EXPECT_EQ(newMarkOnTop_, 1) << "new missions mark the mission bar";
  EXPECT_EQ((*save_)->profile.GetOnlineMissionValue(3), 0) << "opening clears the campaign's new flag";
  const MissionScreen::Card& cleared = Screen()->GetCardElements(2);
  EXPECT_EQ(cleared.clearedMark->visible, 1);
  EXPECT_EQ(Screen()->GetCardElements(3).clearedMark->visible, 0);
  EXPECT_EQ(Screen()->GetCardElements(1).newMark->visible, 1);
  EXPECT_EQ(Screen()->GetCardElements(0).dark->visible, 0);
  // The keys walk the cards; each selected mission is no longer new.
  struct Step {
    uint32_t buttons;
    int32_t selected;
    int32_t page;
  };
  const Step steps[] = {
      {kxOnlineMissionPages::kKeyLeft, 0, 0},      {kxOnlineMissionPages::kKeyRight, 1, 0},
      {kxOnlineMissionPages::kKeyRight, 2, 0},     {kxOnlineMissionPages::kKeyRight, 3, 0},
      {kxOnlineMissionPages::kKeyRight, 4, 0},     {kxOnlineMissionPages::kKeyRight, 5, 0},
      {kxOnlineMissionPages::kKeyRight, 5, 0},     {kxOnlineMissionPages::kKeyPageRight, 0, 1},
      {kxOnlineMissionPages::kKeyPageRight, 0, 0},
  };
  for (const Step& s : steps) {
    Frame(s.buttons);
    EXPECT_EQ(Pages().GetSelected(), s.selected);
    EXPECT_EQ(Pages().GetPage(), s.page);
  }
  for (int32_t slot = 0; slot < 5; ++slot) EXPECT_EQ(Entry(3, slot)->value8, 0u) << slot;
  for (int32_t card = 1; card < MissionScreen::kCards; ++card)
    EXPECT_EQ(Screen()->GetCardElements(card).newMark->visible, 0) << card;
  // Next week's page: dark cards, no marks although campaign 4 is done.
  Frame(kxOnlineMissionPages::kKeyPageLeft);
  ASSERT_EQ(Pages().GetPage(), 1);
  for (int32_t card = 1; card < MissionScreen::kCards; ++card) {
    EXPECT_EQ(Screen()->GetCardElements(card).clearedMark->visible, 0) << card;
    EXPECT_EQ(Screen()->GetCardElements(card).dark->visible, 1) << card;
  }
  EXPECT_EQ(Screen()->GetCardElements(0).shownPart, "online_mission_reward_flm_comp_select");
  EXPECT_EQ(Screen()->GetCardElements(1).shownPart, "online_mission_reward_flm01");
  // Back on the top menu no mission of this week is new any more.
  Frame(Cancel());
  ASSERT_TRUE(RunUntil([this] { return Screen() == nullptr; }));
  ASSERT_TRUE(UntilTopMenu());
  EXPECT_EQ(match_->GetAnm(Match::kPartNewMark)->visible, 0);
}

// The mission screen with the common file loaded while flat textures are
// told apart, as the screens' capture check does.
class OnlineMissionGoldIconTest : public OnlineMissionScreenTest {
  testsupport::ScopedPartPictures pictures_;
};

// The gold icon beside a mission's reward is in the common file, a picture.
TEST_F(OnlineMissionGoldIconTest, TheRewardsGoldIconIsAPicture) {
  ASSERT_NO_FATAL_FAILURE(OpenMissionScreen());
  kxUiAnm* icon = Screen()->GetAnm(MissionScreen::kPartGoldIcon);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->GetPlayer(), nullptr) << "cmn_reward_icon_gold loaded";
  EXPECT_EQ(testsupport::PartTextureKinds(icon), std::vector<int>{0});
}

// A mission card's details, the campaign card's reward, and the pointer.
TEST_F(OnlineMissionScreenTest, TheSelectedCardsDetailsAndThePointer) {
  const std::string areas = testsupport::PointerAreasXml();
  ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
  ASSERT_NO_FATAL_FAILURE(OpenMissionScreen());
  const kxOnlineMission* campaign = missions_->FindMissionAt(3, 0);
  EXPECT_EQ(Pages().GetSelected(), 0);
  EXPECT_EQ(TextOf(MissionScreen::kTextGold), "");
  EXPECT_NE(TextOf(MissionScreen::kTextRewardLabel).find("Clear all five missions"), std::string::npos);
  ASSERT_NE(Screen()->GetThumbnail(), nullptr);
  EXPECT_EQ(Screen()->GetAnm(MissionScreen::kPartGoldIcon)->visible, 0);
  (void)campaign;
  // The pointer over the fourth card selects it.
  const float y = testsupport::kOnlineMissionCardY;
  const float card3 = testsupport::kOnlineMissionCardLeft + 3 * testsupport::kOnlineMissionCardPitch;
  PointerFrame(card3, y, 0);
  Frame();
  ASSERT_EQ(Pages().GetSelected(), 3);
  const kxOnlineMission* m = missions_->GetCampaignMissions(3)[2];
  EXPECT_EQ(TextOf(MissionScreen::kTextDetail), kxGetText(m->textId.c_str()));
  EXPECT_EQ(TextOf(MissionScreen::kTextGold), std::to_string(m->gold));
  EXPECT_EQ(Screen()->GetAnm(MissionScreen::kPartGoldIcon)->visible, 1);
  EXPECT_EQ(Screen()->GetAnm(MissionScreen::kPartWindow)->GetTime(), 100);
  // A click on the right page key turns the page.
  PointerFrame(testsupport::kRankingKeyRightX, testsupport::kRankingKeyY, kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(testsupport::kRankingKeyRightX, testsupport::kRankingKeyY, 0);
  EXPECT_EQ(Pages().GetPage(), 1);
}

// Cancel closes within 31 frames and hands back to the match select's top
// menu on the mission entry.
TEST_F(OnlineMissionScreenTest, CancelClosesWithinThirtyOneFramesBackToTheMatchSelect) {
  ASSERT_NO_FATAL_FAILURE(OpenMissionScreen());
  // The match select's card frame does not stand over the mission screen.
  EXPECT_EQ(match_->GetAnm(Match::kPartCard)->visible, 0);
  ASSERT_NE(manager_->GetKeyHelp(), nullptr);
  const size_t keys = manager_->GetKeyHelp()->GetEntries().size();
  Frame(Cancel());
  EXPECT_EQ(Screen()->IsBack(), 1);
  int32_t frames = 0;
  while (Screen() != nullptr && Screen()->GetNextScreen() == kVsOnlineNoRequest && frames < 60) {
    Frame();
    ++frames;
  }
  EXPECT_LE(frames, 34) << "the close count stops after 31 frames";
  EXPECT_TRUE(UntilTopMenu());
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(match_->GetEntryUnderCursor(), Match::kEntryMission);
  EXPECT_EQ(match_->GetAnm(Match::kPartCard)->visible, 1) << "the card frame is back with the menu";
  // A second visit opens the screen again; the tips key is not added twice.
  Frame(Decide());
  ASSERT_TRUE(RunUntil([this] { return Screen() != nullptr && Screen()->GetState() == kxUiCmnBase::kCmnOpen; }));
  EXPECT_EQ(manager_->GetKeyHelp()->GetEntries().size(), keys);
}

// The first visit shows the online missions' tutorial once.
TEST_F(OnlineMissionScreenTest, TheFirstVisitShowsTheMissionTutorial) {
  SetTutorialShown((*save_)->tutorial.shown, MissionScreen::kTutorialFlag, 0);
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  for (int32_t i = 0; i < 3; ++i) Frame(kDown);
  Frame(Decide());
  ASSERT_TRUE(RunUntil([this] { return Screen() != nullptr && Screen()->GetTutorial() != nullptr; }));
  EXPECT_EQ(Screen()->GetTutorial()->GetTutorialKey(), NameCrc32String(MissionScreen::kTutorialName));
  EXPECT_TRUE(IsTutorialShown((*save_)->tutorial.shown, MissionScreen::kTutorialFlag));
  for (int32_t i = 0; i < 20 && Screen()->GetTutorial() != nullptr; ++i) Press(Decide(), 10);
  EXPECT_EQ(Screen()->GetTutorial(), nullptr);
  EXPECT_EQ(Screen()->GetPhase(), MissionScreen::kPhaseBrowse);
  // The tips key shows it again.
  Frame();
  Frame(kxOnlineMissionPages::kKeyTips);
  EXPECT_TRUE(RunUntil([this] { return Screen()->GetTutorial() != nullptr; }, 5));
}

// Over the online menus the common menu is hidden; the tutorial still
// shows its keys on every page, and the menu's bar comes back after it.
TEST_F(OnlineMissionScreenTest, TheMissionTutorialShowsItsKeys) {
  SetTutorialShown((*save_)->tutorial.shown, MissionScreen::kTutorialFlag, 0);
  ASSERT_NO_FATAL_FAILURE(HideCommonMenu());
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  for (int32_t i = 0; i < 3; ++i) Frame(kDown);
  Frame(Decide());
  ASSERT_TRUE(RunUntil([this] { return Screen() != nullptr && Screen()->GetTutorial() != nullptr; }));
  ExpectTutorialKeysDrawn([this] { return Screen()->GetTutorial(); });
  EXPECT_FALSE(kxCmnMenuManager::CurrentMenu()->HasTutorialKeyHelp());
  Frame();
  EXPECT_FALSE(KeysDrawnOver(nullptr).empty()) << "the missions' own keys are back";
}

// The generated files carry every part the screen builds.
TEST_F(OnlineMissionScreenTest, TheGeneratedFilesHoldEveryPart) {
  ASSERT_NO_FATAL_FAILURE(OpenMissionScreen());
  ASSERT_EQ(Screen()->GetPartCount(), MissionScreen::kPartCount);
  for (int32_t i = 0; i < MissionScreen::kPartCount; ++i) EXPECT_NE(Screen()->GetPart(i), nullptr) << i;
}

TEST_F(OnlineMenuScreensTest, ARankedMatchWithoutAUsablePresetPromptsAndLeavesForThePresetSetting) {
  struct Case {
    const char* name;
    int32_t charaId;
    const char* message;
  };
  const Case cases[] = {{"no preset", 0, "Set a rank match preset first."},
                        {"an unavailable character", kRosterChara + 1, "A fighter of the preset is not available."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPreset(c.charaId);
    ASSERT_NO_FATAL_FAILURE(StartMenus());
    ASSERT_TRUE(UntilTopMenu());
    Frame(kDown);
    ASSERT_EQ(match_->GetEntryUnderCursor(), Match::kEntryRanked);
    Frame(Decide());
    ASSERT_TRUE(
        RunUntil([this] { return match_->GetPhase() == Match::kPhasePrompt && match_->GetPromptWindow() != nullptr; }));
    Frame();
    ASSERT_NE(match_->GetPromptWindow()->GetMessage(), nullptr);
    EXPECT_STREQ(match_->GetPromptWindow()->GetMessage()->GetText().c_str(), c.message);
    ASSERT_TRUE(RunUntil([this] { return match_->GetPromptWindow()->GetPhase() == kxUiTransition::kOpened; }));
    Frame(Decide());
    const Left left = LeaveMatchSelect();
    EXPECT_EQ(left.next, kVsOnlineTraining);
    EXPECT_EQ(left.duelMode, Match::kDuelPresetSetting);
    EXPECT_EQ(duel_.GetDuelParam().GetPlayerParam(1)->IsCpu(), true);
    Manager::Destroy();
  }
}

// The sub-menu's rows: quick match, search sessions, create session.
TEST_F(OnlineMenuScreensTest, SubMenuChoicesLeaveWithTheirValuesAndScreens) {
  struct Case {
    const char* name;
    int32_t entryDowns;  // presses down on the top menu
    int32_t subDowns;    // presses down in the sub-menu
    int32_t exit;
    int32_t next;
    int32_t duelMode;
    int32_t requestMode;
  };
  const Case cases[] = {
      {"player quick match", 0, 0, 0x42000000, kVsOnlineSelectSession, 6, Manager::kRequestQuick},
      {"ranked quick match", 1, 0, 0x22000000, kVsOnlineSelectSession, 7, Manager::kRequestQuick},
      {"player search", 0, 1, 0x48000000, kVsOnlineSearchCondition, 6, Manager::kRequestSearch},
      {"player create", 0, 2, 0x44000000, kVsOnlineSearchCondition, 6, Manager::kRequestCreate},
      {"ranked search", 1, 1, 0x28000000, kVsOnlineSearchCondition, 7, Manager::kRequestSearch},
      {"ranked create", 1, 2, 0x24000000, kVsOnlineSearchCondition, 7, Manager::kRequestCreate},
  };
  // A usable preset: the ranked match opens its sub-menu.
  SetPreset(kRosterChara);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartMenus());
    ASSERT_TRUE(UntilTopMenu());
    for (int32_t i = 0; i < c.entryDowns; ++i) Frame(kDown);
    Frame(Decide());
    ASSERT_TRUE(RunUntil([this] { return match_->GetPhase() == Match::kPhaseSub && match_->GetPhaseStep() == 2; }));
    for (int32_t i = 0; i < c.subDowns; ++i) Frame(kDown);
    Frame(Decide());
    const Left left = LeaveMatchSelect();
    EXPECT_EQ(left.exit, c.exit);
    EXPECT_EQ(left.next, c.next);
    // (The session list is not in this program: the manager reopens the
    // match select, which resets the duel, so the mode is read as it left.)
    EXPECT_EQ(left.duelMode, c.duelMode);
    EXPECT_EQ(net_.pendingDuelMode, c.duelMode);
    EXPECT_EQ(manager_->GetRequestMode(), c.requestMode);
    if (c.requestMode == Manager::kRequestQuick) {
      // The quick match searched at once: kind 0 or 1, same area only.
      EXPECT_EQ(manager_->GetFilter().filters[8].value, c.duelMode == 6 ? 0 : 1);
      EXPECT_EQ(Conditions().rankMode, c.duelMode == 6 ? -1 : 0);
      EXPECT_EQ(Conditions().areaChoice, 0);
      EXPECT_EQ(Conditions().password, -1);
    }
    Manager::Destroy();
  }
}

// The screen moves the Player Match pop-up's cursor itself: after each down
// the pop-up still shows every row from the first (none scrolled away) and
// its cursor row, where the highlight stands, is the chosen one.
TEST_F(OnlineMenuScreensTest, ThePlayerMatchPopUpKeepsItsRowsAndMarksTheChosenOne) {
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  Frame(Decide());
  ASSERT_TRUE(RunUntil([this] { return match_->GetPhase() == Match::kPhaseSub && match_->GetPhaseStep() == 2; }));
  kxUiSelectWindowApp* window = match_->GetSubWindow(Match::kEntryPlayer);
  ASSERT_NE(window, nullptr);
  kxUiSelectListApp* list = window->GetList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->itemCount, 3);
  for (int32_t downs = 0; downs <= 2; ++downs) {
    SCOPED_TRACE(downs);
    if (downs > 0) Frame(kDown);
    Frame();
    EXPECT_EQ(list->cursor, downs);
    EXPECT_EQ(list->cursor - list->windowRow, 0) << "the first row is still the first shown";
    zokxVector2 row;
    list->GetRowPosition(&row, downs);
    EXPECT_FLOAT_EQ(list->cursorPos.x, row.x);
    EXPECT_FLOAT_EQ(list->cursorPos.y, row.y) << "the highlight follows the chosen row";
    EXPECT_NE(row.y, 0.0f);
  }
}

// The pointer over a bar of the generated areas moves the cursor there and
// a click decides it; the friends button opens the overlay with sound 28.
TEST_F(OnlineMenuScreensTest, ThePointerPicksABarAndTheFriendsButtonOpensTheOverlay) {
  const std::string areas = testsupport::PointerAreasXml();
  ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  Frame(Match::kPadFriends);
  EXPECT_EQ(sound_.played.back(), 28);
  const float x = testsupport::kOnlineBarX + 100;
  const float bar2 = testsupport::kOnlineBarTop + 2 * testsupport::kOnlineBarPitch;
  PointerFrame(x, bar2, 0);
  Frame();
  EXPECT_EQ(match_->GetCursor(), 2);
  EXPECT_EQ(match_->GetPhase(), Match::kPhaseTop);
  PointerFrame(x, testsupport::kOnlineBarTop, kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(x, testsupport::kOnlineBarTop, 0);
  EXPECT_EQ(match_->GetCursor(), 0);
  EXPECT_EQ(match_->GetPhaseStep(), 100) << "the click decides the bar under it";
  EXPECT_TRUE(RunUntil([this] { return match_->GetPhase() == Match::kPhaseSub; }));
}

// The first visit shows the "ONLINE" tutorial that the online root asked
// for and marks it seen; the next visit goes straight to the top menu.
TEST_F(OnlineMenuScreensTest, TheFirstVisitShowsTheOnlineTutorialOnce) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  kxSharedObjectRegistry* owned = nullptr;
  if (shared == nullptr) {
    owned = kxNew<kxSharedObjectRegistry>();
    kxFramework::Get().sharedObjects = shared = owned;
  }
  kxSharedOwnerRecord owner;
  ASSERT_TRUE(shared->AttachOwner(kxSharedOwnerFlags{}, owner));
  int32_t showTutorial = 1;
  shared->Set(owner, "ShowNetWorkTutorial", &showTutorial);
  SetTutorialShown((*save_)->tutorial.shown, Match::kTutorialFlag, 0);
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(RunUntil([this] { return match_->GetTutorial() != nullptr; }));
  EXPECT_EQ(match_->GetTutorial()->GetTutorialKey(), NameCrc32String("ONLINE"));
  EXPECT_EQ(showTutorial, 0);
  for (int32_t i = 0; i < 20 && match_->GetTutorial() != nullptr; ++i) Press(Decide(), 10);
  EXPECT_EQ(match_->GetTutorial(), nullptr);
  EXPECT_TRUE(IsTutorialShown((*save_)->tutorial.shown, Match::kTutorialFlag));
  EXPECT_TRUE(UntilTopMenu());
  Manager::Destroy();
  manager_ = nullptr;
  shared->Remove(owner, "ShowNetWorkTutorial");
  shared->DetachOwner(kxSharedOwnerFlags{}, owner);
  if (owned != nullptr) {
    kxFramework::Get().sharedObjects = nullptr;
    kxDelete(owned);
  }
}

// Over the online menus the common menu is hidden; the online tutorial
// still shows its keys on every page.
TEST_F(OnlineMenuScreensTest, TheOnlineTutorialShowsItsKeys) {
  ASSERT_NO_FATAL_FAILURE(HideCommonMenu());
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  kxSharedObjectRegistry* owned = nullptr;
  if (shared == nullptr) {
    owned = kxNew<kxSharedObjectRegistry>();
    kxFramework::Get().sharedObjects = shared = owned;
  }
  kxSharedOwnerRecord owner;
  ASSERT_TRUE(shared->AttachOwner(kxSharedOwnerFlags{}, owner));
  int32_t showTutorial = 1;
  shared->Set(owner, "ShowNetWorkTutorial", &showTutorial);
  SetTutorialShown((*save_)->tutorial.shown, Match::kTutorialFlag, 0);
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(RunUntil([this] { return match_->GetTutorial() != nullptr; }));
  ExpectTutorialKeysDrawn([this] { return match_->GetTutorial(); });
  EXPECT_FALSE(kxCmnMenuManager::CurrentMenu()->HasTutorialKeyHelp());
  EXPECT_TRUE(UntilTopMenu());
  Manager::Destroy();
  manager_ = nullptr;
  shared->Remove(owner, "ShowNetWorkTutorial");
  shared->DetachOwner(kxSharedOwnerFlags{}, owner);
  if (owned != nullptr) {
    kxFramework::Get().sharedObjects = nullptr;
    kxDelete(owned);
  }
}

// Coming back while waiting for an opponent the screen closes at once: to
// the search conditions, or to the lobby when an opponent was found while
// the player trained.
TEST_F(OnlineMenuScreensTest, WaitingForAnOpponentClosesAtOnce) {
  struct Case {
    const char* name;
    uint8_t waitMode;
    int32_t flowFlag3, flowFlag4, withSession, pendingDuelMode;
    int32_t exit, next, duelMode;
  };
  const Case cases[] = {
      {"waiting as host, player match", 1, 1, 0, 0, 6, 0x44000000, kVsOnlineSearchCondition, 0},
      {"waiting as host, ranked match", 1, 1, 0, 0, 7, 0x24000000, kVsOnlineSearchCondition, 0},
      {"waiting in training, opponent found", 2, 0, 1, 1, 7, 0, kVsOnlineLobby, 7},
      {"waiting in training, no session", 2, 0, 1, 0, 7, 0, kVsOnlineSearchCondition, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.waitMode = c.waitMode;
    net_.flowFlag3 = c.flowFlag3;
    net_.flowFlag4 = c.flowFlag4;
    net_.pendingDuelMode = c.pendingDuelMode;
    if (c.withSession != 0) net_.session = new kxNetSession();
    ASSERT_NO_FATAL_FAILURE(StartMenus());
    const Left left = LeaveMatchSelect();
    EXPECT_EQ(left.exit, c.exit);
    EXPECT_EQ(left.next, c.next);
    EXPECT_EQ(left.duelMode, c.duelMode);
    EXPECT_EQ(match_->GetAnm(Match::kPartBarsOut)->visible, 0) << "no closing animation";
    Manager::Destroy();
    delete net_.session;
    net_.session = nullptr;
  }
}

TEST_F(OnlineMenuScreensTest, AnInvitationOnTheTopMenuLeavesForTheSessionList) {
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  invited_.SetPending(1);
  Frame();
  const Left left = LeaveMatchSelect();
  EXPECT_EQ(left.exit, Match::kExitInvitation);
  EXPECT_EQ(left.next, kVsOnlineSelectSession);
  EXPECT_EQ(net_.pendingDuelMode, 6);
}

TEST_F(OnlineMenuScreensTest, CancelOnTheTopMenuLeavesTheOnlineMenus) {
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  ASSERT_TRUE(UntilTopMenu());
  Frame(Cancel());
  const Left left = LeaveMatchSelect();
  EXPECT_EQ(left.exit, 0);
  EXPECT_EQ(left.next, kVsOnlineLeave);
  EXPECT_EQ(sound_.played.back(), 2);
}

TEST_F(OnlineMenuScreensTest, RestoreCodesPlaceTheCursors) {
  struct Case {
    int32_t code;
    int32_t entry;
    int32_t playerSubValue;
  };
  const Case cases[] = {{1, Match::kEntryPlayer, Match::kSubQuick},  {2, Match::kEntryPlayer, Match::kSubQuick},
                        {3, Match::kEntryPlayer, Match::kSubSearch}, {6, Match::kEntryPlayer, Match::kSubSearch},
                        {4, Match::kEntryPlayer, Match::kSubCreate}, {7, Match::kEntryPlayer, Match::kSubCreate},
                        {5, Match::kEntryRanked, Match::kSubQuick}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_NO_FATAL_FAILURE(StartMenus());
    match_->SetRestoreCode(c.code);
    ASSERT_TRUE(UntilTopMenu());
    EXPECT_EQ(match_->GetEntryUnderCursor(), c.entry);
    const std::vector<int32_t>& sub = match_->GetSubEntries(Match::kEntryPlayer);
    EXPECT_EQ(sub[static_cast<size_t>(match_->GetSubCursor(Match::kEntryPlayer))], c.playerSubValue);
    Manager::Destroy();
  }
}

// ---------------------------------------------------------------------------
// Search conditions, entered straight from the manager with an entry value.

class SearchConditionTest : public OnlineMenuScreensTest {
 protected:
  void Open(int32_t entry) {
    if (manager_ == nullptr) {
      ASSERT_NO_FATAL_FAILURE(StartMenus());
    }
    // The match select hands over `entry`.
    manager_->RequestScreen(kVsOnlineSearchCondition);
    Frame();
    search_->Enter(entry);
    search_->ResetState();
    search_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  }
  bool UntilListOpen() {
    return RunUntil([this] {
      return search_->GetStateNumber() == Search::kStateMain && search_->step == 3 &&
             search_->GetListWindow()->GetPhase() == kxUiTransition::kOpened;
    });
  }
  std::vector<int32_t> Keys() const {
    std::vector<int32_t> keys;
    for (const Search::Row& row : search_->GetRows()) keys.push_back(row.key);
    return keys;
  }
  kxUiSelectListApp* List() const { return search_->GetListWindow()->GetList(); }
  void Choose(int32_t key, int32_t value) { List()->SelectValueById(search_->FindRow(key), value); }
  // Decides the row of `key`.
  void DecideRow(int32_t key) {
    List()->cursor = search_->FindRow(key);
    Frame(Decide());
  }
  int32_t RunUntilClosed() {
    RunUntil([this] { return search_->GetState() == kxUiCmnBase::kCmnClosed; }, 400);
    return search_->GetNextScreen();
  }
};

TEST_F(SearchConditionTest, RowsFollowTheMatchTypeKindAndQuickFlag) {
  struct Case {
    const char* name;
    int32_t entry;
    std::vector<int32_t> keys;
    int32_t matchType, kind;
  };
  const Case cases[] = {
      {"player search", 0x48000000, {1, 2, 8, 4, 9, 10}, 0, 0},
      {"player create", 0x44000000, {1, 2, 3, 8, 4, 9, 11, 10}, 0, 1},
      {"ranked search", 0x28000000, {8, 4, 10}, 1, 0},
      {"ranked create", 0x24000000, {8, 4, 11, 10}, 1, 1},
      {"no kind bit keeps the create kind", 0x20000001, {8, 4, 11, 10}, 1, 1},
      {"the session list's return after a search", 0x48000000, {1, 2, 8, 4, 9, 10}, 0, 0},
      {"and without a kind bit after it", 0x40000001, {1, 2, 8, 4, 9, 10}, 0, 0},
      {"the quick create entry", 0x06000001 | 0x40000000, {}, 0, 1},
  };
  ASSERT_NO_FATAL_FAILURE(StartMenus());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    search_->Enter(c.entry);
    search_->ResetState();
    EXPECT_EQ(Keys(), c.keys);
    EXPECT_EQ(search_->GetMatchType(), c.matchType);
    EXPECT_EQ(search_->GetConditionKind(), c.kind);
    EXPECT_EQ(search_->IsSkipIntro(), (c.entry & 0x81FFFFFF) != 0 ? 1 : 0);
    search_->ReleaseAll();
  }
  // The player-match create list starts on 3 rounds and 99 seconds, every
  // list on the same area.
  search_->Enter(0x44000000);
  search_->ResetState();
  EXPECT_EQ(search_->GetRowValue(Search::kKeyRounds), 1);
  EXPECT_EQ(search_->GetRowValue(Search::kKeyTime), 2);
  EXPECT_EQ(search_->GetRowValue(Search::kKeyArea), 0);
  EXPECT_EQ(search_->GetRowValue(Search::kKeyExtra), Search::kNoRow);
}

TEST_F(SearchConditionTest, TheQuickCreateEntryAppliesThreeRoundsAndNinetyNineSeconds) {
  Rule().SetRoundCount(1);
  Rule().SetTimeLimit(30);
  net_.flowFlag3 = 1;
  ASSERT_NO_FATAL_FAILURE(Open(0x06000001 | 0x20000000));
  RunUntil([this] {
    return search_->GetStateNumber() != Search::kStateMain && search_->GetStateNumber() != Search::kStateIntro;
  });
  EXPECT_TRUE(search_->GetRows().empty());
  EXPECT_EQ(Rule().roundCount, 3);
  EXPECT_EQ(Rule().timeLimit, 99);
  EXPECT_TRUE(search_->WillCreateSession()) << "the session list's search left the host request";
  EXPECT_EQ(net_.flowFlag2, 1);
  EXPECT_EQ(manager_->GetRequestMode(), Manager::kRequestCreate);
}

// Without a lobby service the creation fails: the manager's dialog shows it,
// the screen closes it, clears the flow flags and goes back to the match
// select.
TEST_F(SearchConditionTest, AFailedCreationShowsTheDialogAndReturnsToTheMatchSelect) {
  net_.flowFlag1 = net_.flowFlag3 = net_.flowFlag4 = 1;
  ASSERT_NO_FATAL_FAILURE(Open(0x06000001 | 0x40000000));
  bool dialogShown = false;
  for (int32_t i = 0; i < 400 && search_->GetState() != kxUiCmnBase::kCmnClosed; ++i) {
    dialogShown = dialogShown || manager_->GetDialog()->GetPhase() != kxUiTransition::kClosed;
    Frame();
  }
  ASSERT_EQ(search_->GetState(), kxUiCmnBase::kCmnClosed)
      << "screen state " << search_->GetStateNumber() << " step " << search_->step << " dialog "
      << manager_->GetDialog()->GetPhase();
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(search_->IsCancelled(), 1);
  EXPECT_EQ(search_->GetExitValue(), 1);
  EXPECT_EQ(search_->GetNextScreen(), kVsOnlineSelectMatch);
  EXPECT_EQ(net_.flowFlag1 + net_.flowFlag2 + net_.flowFlag3 + net_.flowFlag4, 0);
  EXPECT_EQ(net_.waitMode, 0);
}

TEST_F(SearchConditionTest, AnyAreaAsksFirstAndNoKeepsEveryChoice) {
  ASSERT_NO_FATAL_FAILURE(Open(0x48000000));
  ASSERT_TRUE(UntilListOpen());
  Choose(Search::kKeyRounds, 2);
  Choose(Search::kKeyArea, -1);
  DecideRow(Search::kKeyStart);
  ASSERT_TRUE(RunUntil([this] { return search_->step == 251; }));
  kxUiSelectWindowApp* confirm = search_->GetConfirmWindow();
  ASSERT_TRUE(RunUntil([confirm] { return confirm->GetPhase() == kxUiTransition::kOpened; }));
  // "No": back to the list with the choices kept.
  confirm->GetList()->cursor = 1;
  Frame(Decide());
  ASSERT_TRUE(UntilListOpen());
  EXPECT_EQ(search_->GetRowValue(Search::kKeyRounds), 2);
  EXPECT_EQ(search_->GetRowValue(Search::kKeyArea), -1);
  EXPECT_EQ(search_->IsDecided(), 0);
  // "Yes": the search starts with any area and the chosen rounds.
  DecideRow(Search::kKeyStart);
  ASSERT_TRUE(RunUntil([confirm] { return confirm->GetPhase() == kxUiTransition::kOpened; }));
  confirm->GetList()->cursor = 0;
  Frame(Decide());
  EXPECT_EQ(RunUntilClosed(), kVsOnlineSelectSession);
  EXPECT_EQ(search_->GetExitValue(), 0x40000000);
  EXPECT_EQ(Conditions().areaChoice, -1);
  EXPECT_EQ(Conditions().roundChoice, 2);
  EXPECT_EQ(net_.searchValue1, 2);
  EXPECT_EQ(manager_->GetFilter().filters[4].enabled, 0) << "no area filter";
  EXPECT_EQ(manager_->GetFilter().filters[6].value, 2);
  EXPECT_EQ(manager_->GetFilter().filters[6].enabled, 1);
}

TEST_F(SearchConditionTest, APasswordDisablesTheHostRowAndForcesItToZero) {
  ASSERT_NO_FATAL_FAILURE(Open(0x44000000));
  ASSERT_TRUE(UntilListOpen());
  const int32_t host = search_->FindRow(Search::kKeyHost);
  Choose(Search::kKeyHost, 1);
  Frame();
  EXPECT_EQ(List()->IsRowEnabled(host), 1);
  Choose(Search::kKeyPassword, 0);
  Frame();
  EXPECT_EQ(List()->IsRowEnabled(host), 0);
  EXPECT_EQ(search_->GetRowValue(Search::kKeyHost), 0);
  Choose(Search::kKeyPassword, -1);
  Frame();
  EXPECT_EQ(List()->IsRowEnabled(host), 1);
}

// A search with a password asks for the number; the confirmed number is
// searched with only the version, password and match-kind filters.
TEST_F(SearchConditionTest, ASearchWithAPasswordUsesOnlyThePasswordFilters) {
  ASSERT_NO_FATAL_FAILURE(Open(0x48000000));
  ASSERT_TRUE(UntilListOpen());
  Choose(Search::kKeyRounds, 1);
  Choose(Search::kKeyPassword, 0);
  DecideRow(Search::kKeyStart);
  kxUiPasswordSettingWindow* password = search_->GetPasswordWindow();
  ASSERT_TRUE(RunUntil([password] { return password->GetPhase() == kxUiTransition::kOpened; }));
  EXPECT_EQ(password->GetNumber(), 0) << "the window opens on nine zeros";
  password->SetNumber(123456789);
  Frame(Decide());
  EXPECT_EQ(RunUntilClosed(), kVsOnlineSelectSession);
  EXPECT_EQ(Conditions().password, 123456789);
  for (int32_t i = 0; i < 10; ++i) {
    const bool wanted = i == 0 || i == 3 || i == 8;
    EXPECT_EQ(manager_->GetFilter().filters[i].enabled, wanted ? 1 : 0) << "filter " << i;
  }
  EXPECT_EQ(manager_->GetFilter().filters[3].value, 123456789);
}

TEST_F(SearchConditionTest, CancelGivesExitOneAndTheMatchSelect) {
  net_.flowFlag1 = net_.flowFlag3 = net_.flowFlag4 = 1;
  ASSERT_NO_FATAL_FAILURE(Open(0x48000000));
  ASSERT_TRUE(UntilListOpen());
  Frame(Cancel());
  EXPECT_EQ(RunUntilClosed(), kVsOnlineSelectMatch);
  EXPECT_EQ(search_->GetExitValue(), 1);
  EXPECT_EQ(net_.flowFlag1 + net_.flowFlag3 + net_.flowFlag4, 0);
}

// The choice arrows, on the cursor's choice row (the time limit, one down
// from the top).
class SearchConditionArrowsTest : public SearchConditionTest {
 protected:
  void OpenOnTheTimeLimit() {
    ASSERT_NO_FATAL_FAILURE(Open(0x48000000));
    ASSERT_TRUE(UntilListOpen());
    Press(kDown);
    ASSERT_EQ(List()->cursor, 1);
    window_ = search_->GetListWindow();
    ASSERT_NE(window_->leftArrow, nullptr);
    ASSERT_NE(window_->rightArrow, nullptr);
    ASSERT_EQ(window_->leftArrow->visible, 1);
    ASSERT_EQ(window_->rightArrow->visible, 1);
  }
  static zokxVector3 NodeOf(kxUiObject* element, const char* name) {
    const zokxTransformNode* n = element->FindNode(zokxChunkKey::Make(name));
    return n != nullptr ? n->GetWorldMatrix().GetTranslation() : zokxVector3(-1e6f, -1e6f, 0);
  }
  // Where an arrow is drawn.
  static const zokxMatrix44& Drawn(const kxUiAnm* arrow) { return arrow->GetPlayer()->rootTransform; }

  kxUiSelectWindowApp* window_ = nullptr;
};

// The list window's pair stands 20 units further out than its row
// layout's arrow nodes, the left one turned to point left.
TEST_F(SearchConditionArrowsTest, TheListsPairStandsFurtherOutThanItsNodes) {
  ASSERT_NO_FATAL_FAILURE(OpenOnTheTimeLimit());
  kxUiClump* layout = window_->layouts[static_cast<size_t>(List()->windowRow)];
  const zokxMatrix44& left = Drawn(window_->leftArrow);
  const zokxMatrix44& right = Drawn(window_->rightArrow);
  EXPECT_FLOAT_EQ(left.GetTranslation().x, NodeOf(layout, "dmy_arrow_l").x - 20.0f);
  EXPECT_FLOAT_EQ(right.GetTranslation().x, NodeOf(layout, "dmy_arrow_r").x + 20.0f);
  EXPECT_LT(left.m[0][0], 0.0f) << "the left arrow points left";
  EXPECT_GT(right.m[0][0], 0.0f);
}

// A click on the list's left arrow, where it is drawn, steps the row's
// choice; a click where the arrow would stand without its move does not.
TEST_F(SearchConditionArrowsTest, AClickOnTheDrawnArrowStepsTheChoice) {
  ASSERT_NO_FATAL_FAILURE(OpenOnTheTimeLimit());
  zokxVector2 row;
  List()->GetRowPosition(&row, 1);
  const float drawn = Drawn(window_->leftArrow).GetTranslation().x;
  const struct {
    const char* name;
    float x;
    bool steps;
  } cases[] = {
      {"where the arrow stood before its move", drawn + 20.0f, false},
      {"on the drawn arrow", drawn, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t before = List()->GetValueIndex(1);
    for (int32_t i = 0; i < 3; ++i) {
      PointerFrame(c.x, row.y, i == 1 ? kxScreenInputManager::kLeftButton : 0);
      Frame();
    }
    EXPECT_EQ(List()->GetValueIndex(1) != before, c.steps);
  }
}

// The screen's pair of each of the first five rows hangs on that row's text
// layout, the left one turned by its node: once shown, each pair stands on
// its row's line where the list's pair stands across, pointing outward.
TEST_F(SearchConditionArrowsTest, EachRowsPairFlanksItsChoiceAndPointsOutward) {
  ASSERT_NO_FATAL_FAILURE(OpenOnTheTimeLimit());
  for (int32_t p = Search::kPartFirstLayout; p < Search::kPartFirstRowCursor; ++p) search_->GetPart(p)->SetVisible(1);
  Frame();
  Frame();
  const float leftX = Drawn(window_->leftArrow).GetTranslation().x;
  const float rightX = Drawn(window_->rightArrow).GetTranslation().x;
  kxUiObject* frame = search_->GetPart(Search::kPartWindow);
  for (int32_t row = 0; row < Search::kLineCount; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const zokxMatrix44& l = Drawn(static_cast<kxUiAnm*>(search_->GetPart(Search::kPartFirstArrow + 2 * row)));
    const zokxMatrix44& r = Drawn(static_cast<kxUiAnm*>(search_->GetPart(Search::kPartFirstArrow + 2 * row + 1)));
    const float line = NodeOf(frame, ("dmy_setting00_line0" + std::to_string(row)).c_str()).y;
    EXPECT_FLOAT_EQ(l.GetTranslation().y, line);
    EXPECT_FLOAT_EQ(r.GetTranslation().y, line);
    EXPECT_FLOAT_EQ(l.GetTranslation().x, leftX);
    EXPECT_FLOAT_EQ(r.GetTranslation().x, rightX);
    EXPECT_LT(l.m[0][0], 0.0f) << "the left arrow points left";
    EXPECT_GT(r.m[0][0], 0.0f) << "the right arrow points right";
  }
}

// Each choice of the rows becomes a filter (search kind) or the rule (create
// kind); a ranked match carries no round or time filter and creates with 3
// rounds and 99 seconds. The create kind creates a lobby only as the host
// (or with a password); otherwise it searches first.
TEST_F(SearchConditionTest, RowChoicesBecomeTheFiltersOrTheRule) {
  constexpr int32_t kNone = -9;
  struct Case {
    const char* name;
    int32_t entry;
    int32_t rounds, time, host;  // row values, kNone when not chosen
    int32_t ruleRounds, ruleTime;
    int32_t roundFilter, timeFilter;  // enabled flags of filters 6 and 7
    int32_t requestMode;
  };
  const Case cases[] = {
      {"search any", 0x48000000, -1, -1, kNone, kNone, kNone, 0, 0, Manager::kRequestSearch},
      {"search rounds 0, time 1", 0x48000000, 0, 1, kNone, kNone, kNone, 1, 1, Manager::kRequestSearch},
      {"create 1 round 60 s", 0x44000000, 0, 1, kNone, 1, 60, kNone, kNone, Manager::kRequestSearch},
      {"create 3 rounds 99 s", 0x44000000, 1, 2, kNone, 3, 99, kNone, kNone, Manager::kRequestSearch},
      {"create 5 rounds as host", 0x44000000, 2, 2, 1, 5, 99, kNone, kNone, Manager::kRequestCreate},
      {"ranked search", 0x28000000, kNone, kNone, kNone, kNone, kNone, 0, 0, Manager::kRequestSearch},
      {"ranked create", 0x24000000, kNone, kNone, kNone, 3, 99, kNone, kNone, Manager::kRequestSearch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rule().SetRoundCount(kNone);
    Rule().SetTimeLimit(kNone);
    net_.flowFlag2 = 0;
    net_.waitMode = 0;
    ASSERT_NO_FATAL_FAILURE(Open(c.entry));
    ASSERT_TRUE(UntilListOpen());
    if (c.rounds != kNone) Choose(Search::kKeyRounds, c.rounds);
    if (c.time != kNone) Choose(Search::kKeyTime, c.time);
    if (c.host != kNone) Choose(Search::kKeyHost, c.host);
    DecideRow(Search::kKeyStart);
    RunUntil([this] { return search_->GetState() == kxUiCmnBase::kCmnClosed || search_->GetStateNumber() >= 3; }, 400);
    EXPECT_EQ(Conditions().rankMode, (c.entry & 0x20000000) != 0 ? 0 : -1);
    EXPECT_EQ(manager_->GetRequestMode(), c.requestMode);
    if (c.ruleRounds != kNone) {
      EXPECT_EQ(Rule().roundCount, c.ruleRounds);
      EXPECT_EQ(Rule().timeLimit, c.ruleTime);
    } else {
      EXPECT_EQ(Rule().roundCount, kNone) << "a search leaves the rule";
      EXPECT_EQ(manager_->GetFilter().filters[6].enabled, c.roundFilter);
      EXPECT_EQ(manager_->GetFilter().filters[7].enabled, c.timeFilter);
      if (c.roundFilter != 0) {
        EXPECT_EQ(manager_->GetFilter().filters[6].value, c.rounds);
      }
      if (c.timeFilter != 0) {
        EXPECT_EQ(manager_->GetFilter().filters[7].value, c.time);
      }
    }
    Manager::Destroy();
    manager_ = nullptr;
  }
}

// ---------------------------------------------------------------------------
// A creation over the local lobby broker.

namespace gs = platform::gameservice;
constexpr gs::NetAddress kMenuLoopback{0x7F000001u, 0};

class SearchConditionBrokerTest : public SearchConditionTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SearchConditionTest::SetUp());
    kxNetSessionQosCtrl::SetManualPassesForTests(true);
    std::string error;
    ASSERT_TRUE(broker_.Open(kMenuLoopback, error)) << error;
    ASSERT_TRUE(peers_.Open(kMenuLoopback, error)) << error;
    // The client learns the broker's address once it is open.
    client_ = std::make_unique<gs::LobbyClient>(gs::MakeUserId(903), "Creator", broker_.LocalAddress(), &peers_);
    client_->SetAutostart(false);
    ASSERT_TRUE(client_->Open(error)) << error;
    broker_.Poll();
    ASSERT_TRUE(client_->WaitReadable(5000));
    client_->Poll();
    gs::SetLobbyClient(client_.get());
    gs::SetPeerTransport(&peers_);
  }
  void TearDown() override {
    Manager::Destroy();
    manager_ = nullptr;
    delete net_.session;
    net_.session = nullptr;
    gs::SetLobbyClient(nullptr);
    gs::SetPeerTransport(nullptr);
    client_.reset();
    gs::RunCallbacks();
    gs::Shutdown();
    kxNetSessionQosCtrl::SetManualPassesForTests(false);
    SearchConditionTest::TearDown();
  }
  void BrokerFrame() {
    broker_.Poll();
    client_->Poll();
    gs::RunCallbacks();
    Frame();
  }

  os::FakeClock clock_{3000000};
  gs::LobbyBroker broker_;
  gs::PeerTransport peers_{gs::MakeUserId(903)};
  std::unique_ptr<gs::LobbyClient> client_;
};

// As the host of a player match the screen creates the lobby with its
// choices as attributes and leaves for the lobby screen.
TEST_F(SearchConditionBrokerTest, AHostCreatesTheLobbyWithItsChoicesAndGoesToTheLobby) {
  ASSERT_NO_FATAL_FAILURE(Open(0x44000000));
  ASSERT_TRUE(UntilListOpen());
  Choose(Search::kKeyRounds, 2);
  Choose(Search::kKeyTime, 1);
  Choose(Search::kKeyHost, 1);
  Choose(Search::kKeySettingOff, 1);
  DecideRow(Search::kKeyStart);
  for (int32_t i = 0; i < 400 && search_->GetState() != kxUiCmnBase::kCmnClosed; ++i) BrokerFrame();
  ASSERT_EQ(search_->GetState(), kxUiCmnBase::kCmnClosed) << "state " << search_->GetStateNumber();
  EXPECT_EQ(search_->GetNextScreen(), kVsOnlineLobby);
  EXPECT_EQ(search_->GetExitValue(), 0x40000001);
  ASSERT_NE(net_.session, nullptr);
  const kxNetSessionInfo& lobby = net_.session->GetMemberTable();
  EXPECT_EQ(lobby.attributes[6].value, 2);
  EXPECT_EQ(lobby.attributes[7].value, 1);
  EXPECT_EQ(lobby.attributes[8].value, 0);
  EXPECT_EQ(lobby.attributes[9].value, 1);
  EXPECT_EQ(lobby.attributes[3].value, -1);
  EXPECT_EQ(Rule().roundCount, 5);
  EXPECT_EQ(Rule().timeLimit, 60);
  EXPECT_EQ(net_.waitMode, 1);
}

// Training while waiting: the host answers the practice question, the lobby
// is made and the menus are left for training.
TEST_F(SearchConditionBrokerTest, TrainingWhileWaitingCreatesTheLobbyAndLeavesForTraining) {
  ASSERT_NO_FATAL_FAILURE(Open(0x44000000));
  ASSERT_TRUE(UntilListOpen());
  Choose(Search::kKeyHost, 1);
  DecideRow(Search::kKeyPractice);
  kxUiSelectWindowApp* practice = search_->GetPracticeWindow();
  ASSERT_TRUE(RunUntil([practice] { return practice->GetPhase() == kxUiTransition::kOpened; }));
  EXPECT_EQ(net_.waitMode, 2);
  practice->GetList()->cursor = 0;
  Frame(Decide());
  for (int32_t i = 0; i < 400 && manager_->GetCurrentScreen() != kVsOnlineTraining; ++i) BrokerFrame();
  EXPECT_EQ(manager_->GetCurrentScreen(), kVsOnlineTraining);
  EXPECT_EQ(net_.watchEnabled, 1);
  EXPECT_EQ(net_.waitMode, 2);
  EXPECT_EQ(net_.flowFlag3, 0);
  EXPECT_EQ(duel_.GetDuelParam().GetMode(), 3);
  EXPECT_EQ(duel_.GetDuelParam().GetPlayerParam(0)->IsCpu(), false);
  EXPECT_EQ(duel_.GetDuelParam().GetPlayerParam(1)->IsCpu(), true);
  ASSERT_NE(net_.session, nullptr);
  EXPECT_EQ(net_.session->GetState(), kxNetSession::kStatePlaying);
}

}  // namespace
