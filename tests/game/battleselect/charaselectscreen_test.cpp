// The character select screen: cursor moves over the face grid, picks of
// the two sides, the computer side, cancels, random picks and the commit of
// the picks into the duel setting; and the free battle chain played by two
// automatic players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "owntexts.h"
#include "arcade/kxarcademanager.h"
#include "arcade/kxuiarcaderesult.h"
#include "arcadebuilder.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "battleselect/kxuibattleselectchar.h"
#include "battleselect/kxuibattleselectcharobject.h"
#include "battleselect/kxuichallengeinfowindow.h"
#include "battleselect/kxuicharapresetwindow.h"
#include "battleselect/kxuiplayersettingwindow.h"
#include "battleselectfixture.h"
#include "charaselectfixture.h"
#include "charaselectpad.h"
#include "kxsharedobjectregistry.h"
#include "customcardtable.h"
#include "modeselectbuilder.h"
#include "partpictures.h"
#include "rewardwindowbuilder.h"
#include "saverecord.h"
#include "scriptedinputdevices.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "network/kxbuttonsetting.h"
#include "os/os.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "mode/tutorial/kxuitutorial.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxhash.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "kxkeyicon.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "gamedatafolder.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

class CselSoundLog : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t id, int32_t) override {
    played.push_back(id);
    return 0;
  }
  // The kit's voice lines by name, and the stops of voice channel 0.
  int32_t PlayCue(const char* name, int32_t channel, int32_t) override {
    cues.push_back(std::string(name) + " " + std::to_string(channel));
    return 1;
  }
  void StopBgm(int32_t channel) override {
    if (channel == 0) ++voiceStops;
  }
  std::vector<int32_t> played;
  std::vector<std::string> cues;
  int32_t voiceStops = 0;
};

// The grid index of the synthetic fighter (id 1) and of the face id 16,
// which has no row in these tests.
constexpr int32_t kQelIndex = 3;
constexpr int32_t kRandomIndex = 9;

class CharaSelectScreen : public testsupport::CharaSelectFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectFixture::SetUp());
    // Every face of the grid has a character except id 16 (grid index 4),
    // each with its player setting window's files.
    std::vector<std::string> codes;
    for (int32_t i = 0; i < kxRosterMaxEntries; ++i) {
      const int32_t id = kxRosterGridChara(kxRosterStage(), i);
      if (id == kQel || id == kAaa || id == 16 || id == kxRosterRandomChara) continue;
      roster_.Add(id, "c" + std::to_string(id));
      codes.push_back("c" + std::to_string(id));
    }
    for (const testsupport::GameDataFile& file : testsupport::BuildCharaSelectSettingFiles(codes))
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    previousSound_ = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound_);
    kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectScriptPad);
    testsupport::ClearCharaSelectPresses();
  }
  void TearDown() override {
    if (screen_ != nullptr) zokxDestroy(screen_);
    screen_ = nullptr;
    kxUiBattleSelectChar::SetPadReaderMaker(nullptr);
    testsupport::ClearCharaSelectPresses();
    kxSndSys::SetInstance(previousSound_);
    CharaSelectFixture::TearDown();
  }
  kxDuelInput& Side(int32_t s) { return *duel_.GetDuelParam().GetPlayerParam(s); }

  // A screen for the game mode, opened until it takes input.
  void Open(int32_t mode) {
    duel_.GetDuelParam().SetMode(mode);
    screen_ = ZOKX_NEW kxUiBattleSelectChar("kxUiBattleSelectChar::Ctrl", 28, 0, "kxUiBattleSelectChar::Draw", 115, 0);
    screen_->ResetState();
    screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    for (int i = 0; i < 12 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) screen_->UpdateState();
    ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  }
  // One screen frame with these presses on pad slot `slot`.
  void Frame(int32_t slot = 0, uint32_t triggered = 0, uint32_t repeat = 0) {
    testsupport::g_cselTriggered[slot] = triggered;
    testsupport::g_cselRepeat[slot] = repeat;
    screen_->Ctrl();
    testsupport::ClearCharaSelectPresses();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  // Frames until the side's current player setting window is open.
  void RunToWindowOpen(int32_t side) {
    for (int i = 0; i < 60 && !WindowOpen(side); ++i) Frame();
    ASSERT_TRUE(WindowOpen(side));
  }
  bool WindowOpen(int32_t side) const {
    const kxBattleSelectSide& s = screen_->GetSide(side);
    const kxBattleSelectMember& pick = (s.supportPhase != 0 ? s.supports : s.fighters)[s.member];
    return s.step == 4 && pick.window != nullptr && pick.window->GetCurrentPhase() == kxUiTransition::kOpened;
  }
  // Decides the face at `index` for the side whose pad reads `slot`, and
  // its player setting window as it comes.
  void Pick(int32_t side, int32_t slot, int32_t index) {
    ASSERT_EQ(screen_->SetCursor(side, index), 1);
    Frame(slot, kxGetDecideButton());
    const kxBattleSelectSide& s = screen_->GetSide(side);
    if (s.pickDecided == 0) return;
    ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(side));
    Frame(slot, kxGetDecideButton());
    for (int i = 0; i < 60 && s.pickDecided != 0 && s.done == 0; ++i) Frame();
    ASSERT_TRUE(s.pickDecided == 0 || s.done != 0);
  }
  // Frames until the screen has closed (at most `limit`).
  void RunToClosed(int limit = 300) {
    for (int i = 0; i < limit && screen_->GetState() != kxUiCmnBase::kCmnClosed; ++i) Frame();
    ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnClosed);
    Frame();
  }

  kxUiBattleSelectChar* screen_ = nullptr;
  CselSoundLog sound_;
  kxSndSys* previousSound_ = nullptr;
};

TEST_F(CharaSelectScreen, CursorMovesWrapSkipAndShiftBetweenRows) {
  struct Case {
    const char* name;
    int32_t from;
    uint32_t repeat;
    int32_t to;
  };
  const Case cases[] = {
      {"right at row 0's end wraps to its start", 19, kxUiBattleSelectChar::kRight, 0},
      {"left at row 1's start wraps to its end", 20, kxUiBattleSelectChar::kLeft, 40},
      {"up on row 0 goes to row 2", 3, kxUiBattleSelectChar::kUp, 44},
      {"down on row 2 goes to row 0", 44, kxUiBattleSelectChar::kDown, 3},
      {"plain left", 6, kxUiBattleSelectChar::kLeft, 5},
      {"down-left into row 1 lands one column right of a plain left", 6,
       kxUiBattleSelectChar::kDown | kxUiBattleSelectChar::kLeft, 26},
      {"up-right into row 0 lands one column left", 26, kxUiBattleSelectChar::kUp | kxUiBattleSelectChar::kRight, 6},
      {"down-right from row 1 into row 2", 26, kxUiBattleSelectChar::kDown | kxUiBattleSelectChar::kRight, 48},
      {"down on row 1's last column is clamped into row 2", 40, kxUiBattleSelectChar::kDown, 60},
      {"a face without a character is skipped", 3, kxUiBattleSelectChar::kRight, 5},
  };
  ASSERT_NO_FATAL_FAILURE(Open(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(screen_->SetCursor(0, c.from), 1);
    sound_.played.clear();
    Frame(0, 0, c.repeat);
    EXPECT_EQ(screen_->GetSide(0).cursor, c.to);
    EXPECT_EQ(sound_.played, std::vector<int32_t>{8});
  }
  EXPECT_EQ(screen_->SetCursor(0, 4), 0);
}

// The screen over the generated fighter table, as the game loads it.
class CharaSelectGeneratedRoster : public CharaSelectScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectScreen::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes)) << file.path;
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table_.LoadCharaCode();
    ASSERT_TRUE(table_.RequestDuelPlayerParam());
    for (int i = 0; i < 200 && !table_.IsDuelPlayerParamLoaded(); ++i) testsupport::TgbinLoadSystem::WaitIdle();
    ASSERT_TRUE(table_.IsDuelPlayerParamLoaded());
    table_.LoadDuelPlayerParam();
    kxGame::Get().owned.playerParam = &table_;
  }
  kxPlayerParam table_;
};

// Walking the grid's neighbours from side 0's first face reaches every face,
// and a decide on each picks its own fighter; every character the screen
// counts as available has a face of its own (a random pick lands on it).
TEST_F(CharaSelectGeneratedRoster, EveryFaceIsReachedFromItsNeighboursAndPickedAsItsFighter) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  for (int32_t id = 0; id < 128; ++id)
    if (id != kxRosterRandomChara && screen_->IsCharaAvailable(id) != 0)
      EXPECT_EQ(screen_->GetGridChara(screen_->FindGridIndex(id, 0), 0), id) << "character " << id << " has no face";
  constexpr uint32_t kLeft = kxUiBattleSelectChar::kLeft, kRight = kxUiBattleSelectChar::kRight;
  constexpr uint32_t kUp = kxUiBattleSelectChar::kUp, kDown = kxUiBattleSelectChar::kDown;
  const uint32_t directions[8] = {kLeft, kRight, kUp, kDown, kUp | kLeft, kDown | kLeft, kUp | kRight, kDown | kRight};
  std::vector<int32_t> reached = {screen_->GetSide(0).cursor};
  for (size_t at = 0; at < reached.size(); ++at)
    for (const uint32_t direction : directions) {
      ASSERT_EQ(screen_->SetCursor(0, reached[at]), 1);
      Frame(0, 0, direction);
      const int32_t to = screen_->GetSide(0).cursor;
      if (std::find(reached.begin(), reached.end(), to) == reached.end()) reached.push_back(to);
    }
  const int32_t count = kxRosterEntryCount(kxRosterStage());
  EXPECT_EQ(static_cast<int32_t>(reached.size()), count);
  for (int32_t index = 0; index < count; ++index) {
    const int32_t chara = screen_->GetGridChara(index, 0);
    SCOPED_TRACE("face " + std::to_string(index) + ", character " + std::to_string(chara));
    EXPECT_NE(std::find(reached.begin(), reached.end(), index), reached.end()) << "no neighbour leads here";
    EXPECT_EQ(chara, kxRosterGridChara(kxRosterStage(), index)) << "the generated table has the face's fighter";
    if (chara <= 0 || chara == kxRosterRandomChara) continue;
    ASSERT_EQ(screen_->SetCursor(0, index), 1);
    sound_.played.clear();
    Frame(0, kxGetDecideButton());
    EXPECT_EQ(screen_->GetSide(0).pickDecided, 1);
    EXPECT_EQ(screen_->GetSide(0).fighters[0].charaId, chara);
    EXPECT_EQ(sound_.played, std::vector<int32_t>{9});
    screen_->Undo(0, 0);
    Frame();
  }
}

TEST_F(CharaSelectScreen, APickPlaysTheFightersSelectCallAndAnUndoStopsIt) {
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Open(2));
  ASSERT_EQ(screen_->SetCursor(0, kQelIndex), 1);
  Frame(0, kxGetDecideButton());
  ASSERT_EQ(screen_->GetSide(0).pickDecided, 1);
  EXPECT_EQ(sound_.cues,
            std::vector<std::string>{std::string("V_charasel_") + testsupport::kSyntheticFighterCode + "_01 0"});
  ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(0));
  const int32_t stops = sound_.voiceStops;
  Frame(0, kxGetCancelButton());
  for (int i = 0; i < 60 && screen_->GetSide(0).pickDecided != 0; ++i) Frame();
  EXPECT_EQ(screen_->GetSide(0).pickDecided, 0);
  EXPECT_EQ(sound_.voiceStops, stops + 1) << "the undo stops the call";
  zokxDestroy(screen_);
  screen_ = nullptr;
}

TEST_F(CharaSelectScreen, SingleSideModesCloseOnceSideZeroIsDone) {
  for (int32_t mode : {2, 4, 5, 16}) {
    SCOPED_TRACE(mode);
    Side(0).SetSupportAllowed(0);
    Side(0).SetCharaId(0);
    ASSERT_NO_FATAL_FAILURE(Open(mode));
    EXPECT_EQ(screen_->GetSideChara(1, 0), -1);
    ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
    EXPECT_TRUE(screen_->IsSideDone(0));
    EXPECT_EQ(screen_->GetResult(), kxUiBattleSelectChar::kDecidedResult);
    ASSERT_NO_FATAL_FAILURE(RunToClosed());
    EXPECT_EQ(screen_->IsCommitted(), 1);
    EXPECT_EQ(Side(0).GetCharaId(), kQel);
    EXPECT_EQ(Side(0).GetSupportId(), 0);
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
}

TEST_F(CharaSelectScreen, ACancelOfTheFirstPickClosesWithoutCommit) {
  Side(0).SetCharaId(kAaa);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  Frame(0, kxGetCancelButton());
  EXPECT_EQ(screen_->IsFinished(), 1);
  ASSERT_NO_FATAL_FAILURE(RunToClosed());
  EXPECT_EQ(screen_->GetResult(), 0);
  EXPECT_EQ(screen_->IsCommitted(), 0);
  EXPECT_EQ(Side(0).GetCharaId(), kAaa);
}

TEST_F(CharaSelectScreen, TheFirstPlayerPicksForTheComputerAndCancelsBackToSideZero) {
  Side(1).SetCpuFlag(1);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(screen_->IsSupportOn(), 1);
  EXPECT_EQ(screen_->IsAwaitingSecondPlayer(), 0);
  // Fighter, then support, both on player 0's pad.
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  EXPECT_EQ(screen_->GetSide(0).supportPhase, 1);
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, 41));
  ASSERT_TRUE(screen_->IsSideDone(0));
  Frame();
  EXPECT_EQ(screen_->GetActiveSide(), 1);
  EXPECT_EQ(screen_->GetSide(1).cursorShown, 1);
  // Player 1's pad does not move the computer's cursor; player 0's does.
  const int32_t before = screen_->GetSide(1).cursor;
  Frame(1, 0, kxUiBattleSelectChar::kRight);
  EXPECT_EQ(screen_->GetSide(1).cursor, before);
  Frame(0, 0, kxUiBattleSelectChar::kRight);
  EXPECT_NE(screen_->GetSide(1).cursor, before);
  // A cancel on the computer's first pick returns to side 0's support.
  Frame(0, kxGetCancelButton());
  EXPECT_FALSE(screen_->IsSideDone(0));
  EXPECT_EQ(screen_->GetSide(0).supportPhase, 1);
  EXPECT_EQ(screen_->GetActiveSide(), 0);
  EXPECT_EQ(screen_->IsFinished(), 0);
  // Both sides picked: the commit fills both.
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, 41));
  Frame();
  ASSERT_NO_FATAL_FAILURE(Pick(1, 0, 41));
  ASSERT_NO_FATAL_FAILURE(Pick(1, 0, kQelIndex));
  ASSERT_NO_FATAL_FAILURE(RunToClosed());
  EXPECT_EQ(screen_->GetResult(), kxUiBattleSelectChar::kDecidedResult);
  EXPECT_EQ(Side(0).GetCharaId(), kQel);
  EXPECT_EQ(Side(0).GetSupportId(), kAaa);
  EXPECT_EQ(Side(1).GetCharaId(), kAaa);
  EXPECT_EQ(Side(1).GetSupportId(), kQel);
  EXPECT_TRUE(Side(0).IsSupportAllowed());
}

// The support picked before (the side's duel input from the last battle)
// starts the support cursor while it can support the fighter picked now;
// when it is that fighter the cursor starts on the next face that can, and
// the decide there picks it.
TEST_F(CharaSelectScreen, TheSupportCursorStartsOnTheSupportBeforeOnlyWhenItCanSupport) {
  struct Case {
    const char* name;
    int32_t supportBefore;
    int32_t cursor;   // where the support cursor starts
    int32_t support;  // the support the decide there picks
  };
  const Case cases[] = {
      {"the support before is another fighter", kAaa, 41, kAaa},
      {"the support before is the fighter picked now", kQel, 5, kxRosterGridChara(kxRosterStage(), 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Side(0).SetSupport(c.supportBefore, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Open(1));
    ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
    ASSERT_EQ(screen_->GetSide(0).supportPhase, 1);
    EXPECT_EQ(screen_->GetSide(0).cursor, c.cursor);
    ASSERT_NO_FATAL_FAILURE(Pick(0, 0, screen_->GetSide(0).cursor));
    EXPECT_TRUE(screen_->IsSideDone(0));
    EXPECT_EQ(screen_->GetSide(0).supports[0].charaId, c.support);
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
}

// The team select: a later member cannot take the face an earlier one
// took (refused with the refusal sound, the pick left open); each member
// shows on its own display, and giving up the later member hides its
// display's fighter while the earlier one stays shown.
TEST_F(CharaSelectScreen, TeamMembersPickOnTheirOwnDisplays) {
  ASSERT_NO_FATAL_FAILURE(Open(13));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  ASSERT_EQ(screen_->GetSide(0).supportPhase, 1);
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, screen_->GetSide(0).cursor));
  const kxBattleSelectSide& side0 = screen_->GetSide(0);
  ASSERT_EQ(side0.member, 1);
  ASSERT_EQ(side0.fighters[0].charaId, kQel);
  kxUiBattleSelectCharObject* first = screen_->GetPanel(0, 0);
  kxUiBattleSelectCharObject* second = screen_->GetPanel(0, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(screen_->GetPanel(0), second) << "the current member's display";

  ASSERT_EQ(screen_->SetCursor(0, kQelIndex), 1);
  Frame();
  sound_.played.clear();
  Frame(0, kxGetDecideButton());
  EXPECT_EQ(sound_.played, std::vector<int32_t>{5}) << "the first member's face";
  EXPECT_EQ(side0.pickDecided, 0);
  EXPECT_EQ(side0.member, 1);

  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(second->GetFighterSlot().code, "1qel") << "the second member's display shows the face under its cursor";
  // (No layout here: a slot waits for its pictures' files, and a hidden
  // one has nothing to play out.)
  const int32_t firstState = first->GetFighterSlot().state;
  ASSERT_NE(second->GetFighterSlot().state, kxUiBattleSelectCharObject::kSlotIdle);
  Frame(0, kxGetCancelButton());
  EXPECT_EQ(side0.member, 0);
  EXPECT_EQ(second->GetFighterSlot().state, kxUiBattleSelectCharObject::kSlotIdle) << "the given-up member's fighter";
  EXPECT_EQ(first->GetFighterSlot().state, firstState);
  EXPECT_EQ(first->GetFighterSlot().code, "1qel");
}

// A press while a support's player setting window closes, or just after,
// waits for the next member's cursor (it was dropped: the side's pad gave
// it while the window was leaving, and nothing took it).
TEST_F(CharaSelectScreen, APressWhileTheSupportsWindowClosesMovesTheNextMembersCursor) {
  constexpr uint32_t kRight = kxUiBattleSelectChar::kRight;
  // The support's window decided, then `after` frames before a press of
  // right (-1: none), then the screen left to settle.
  auto run = [&](int32_t after) -> int32_t {
    if (screen_ != nullptr) zokxDestroy(screen_);
    screen_ = nullptr;
    Open(13);
    Pick(0, 0, kQelIndex);
    const kxBattleSelectSide& s = screen_->GetSide(0);
    EXPECT_EQ(s.supportPhase, 1);
    EXPECT_EQ(screen_->SetCursor(0, s.cursor), 1);
    Frame(0, kxGetDecideButton());
    RunToWindowOpen(0);
    Frame(0, kxGetDecideButton());
    for (int32_t i = 0; i < 60; ++i) Frame(0, i == after ? kRight : 0, i == after ? kRight : 0);
    EXPECT_EQ(s.member, 1);
    EXPECT_EQ(s.supportPhase, 0);
    return s.cursor;
  };
  const int32_t rest = run(-1);
  ASSERT_FALSE(HasFailure());
  // Where a right press moves the settled cursor.
  Frame(0, kRight, kRight);
  const int32_t moved = screen_->GetSide(0).cursor;
  ASSERT_NE(moved, rest);
  struct Case {
    const char* name;
    int32_t after;
  };
  const Case cases[] = {
      {"the frame after the decide", 0},
      {"while the window closes", 2},
      {"as the next member starts", 6},
      {"once the next member stands", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.after), moved);
  }
}

// A press made after a pick, while the player setting window comes (its
// files are asked for, it opens), is the window's once it takes input: a
// decide then decides it, a cancel undoes the pick.
TEST_F(CharaSelectScreen, APressWhileThePlayerSettingWindowComesIsTheWindows) {
  struct Case {
    const char* name;
    int32_t after;  // frames after the pick's
    uint32_t press;
    bool done;
  };
  const Case cases[] = {
      {"a decide the frame after the pick", 0, kxGetDecideButton(), true},
      {"a decide as the window opens", 2, kxGetDecideButton(), true},
      {"a decide while it opens", 4, kxGetDecideButton(), true},
      {"a cancel while it opens", 3, kxGetCancelButton(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (screen_ != nullptr) zokxDestroy(screen_);
    screen_ = nullptr;
    Side(0).SetSupportAllowed(0);
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_EQ(screen_->SetCursor(0, kQelIndex), 1);
    Frame(0, kxGetDecideButton());
    const kxBattleSelectSide& s = screen_->GetSide(0);
    ASSERT_EQ(s.pickDecided, 1);
    for (int32_t i = 0; i < c.after; ++i) Frame();
    ASSERT_FALSE(WindowOpen(0)) << "the press comes before the window takes input";
    Frame(0, c.press);
    for (int32_t i = 0; i < 60 && s.pickDecided != 0 && s.done == 0; ++i) Frame();
    EXPECT_EQ(s.done != 0, c.done);
    EXPECT_EQ(s.pickDecided != 0, c.done) << "a cancel undoes the pick";
    EXPECT_EQ(s.cursor, kQelIndex);
  }
}

TEST_F(CharaSelectScreen, TheSupportSwitchIsRefusedDuringASupportPhase) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  ASSERT_EQ(screen_->GetSide(0).supportPhase, 1);
  sound_.played.clear();
  Frame(0, kxUiBattleSelectChar::kButtonSupportSwitch);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{5});
  EXPECT_EQ(screen_->IsSupportOn(), 1);
}

TEST_F(CharaSelectScreen, ARandomPickWithNoCandidateIsRefusedAndTheCursorStays) {
  // Only the synthetic fighter can be selected.
  for (int32_t i = 0; i < kxRosterMaxEntries; ++i) {
    const int32_t id = kxRosterGridChara(kxRosterStage(), i);
    if (id != kQel && id != 16 && id != kxRosterRandomChara) roster_.Row(id)->availability = 2;
  }
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kRandomIndex));
  EXPECT_EQ(screen_->GetSide(0).fighters[0].charaId, kQel);
  ASSERT_EQ(screen_->GetSide(0).supportPhase, 1);
  Frame(0, kxUiBattleSelectChar::kButtonRandom);
  ASSERT_EQ(screen_->GetSide(0).cursor, kRandomIndex);
  sound_.played.clear();
  Frame(0, kxGetDecideButton());
  EXPECT_EQ(sound_.played, std::vector<int32_t>{5});
  EXPECT_EQ(screen_->GetSide(0).cursor, kRandomIndex);
  EXPECT_EQ(screen_->GetSide(0).pickDecided, 0);
}

TEST_F(CharaSelectScreen, TwoPlayersWithTheSameLookGetDifferentColours) {
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(screen_->IsSupportOn(), 0);
  ASSERT_EQ(screen_->IsAwaitingSecondPlayer(), 1);
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  // The second player joins with the start button.
  Frame(1, kxUiBattleSelectChar::kButtonJoin);
  ASSERT_EQ(screen_->IsAwaitingSecondPlayer(), 0);
  ASSERT_NO_FATAL_FAILURE(Pick(1, 1, kQelIndex));
  ASSERT_NO_FATAL_FAILURE(RunToClosed());
  EXPECT_EQ(Side(0).GetCharaId(), kQel);
  EXPECT_EQ(Side(1).GetCharaId(), kQel);
  EXPECT_EQ(Side(0).GetColour(), 0);
  EXPECT_EQ(Side(1).GetColour(), 1);
  EXPECT_FALSE(Side(0).IsSupportAllowed());
}

TEST_F(CharaSelectScreen, EachSideSeesItsCursorOnItsFace) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  ASSERT_NO_FATAL_FAILURE(Open(1));
  Frame();
  // Where each side's current cursor is drawn: the normal or the random
  // look on the face dummy of its grid index.
  auto drawnAt = [this](const kxBattleSelectCursor& c) -> int32_t {
    if (c.drawn == 0) return -1;
    const kxUiAnm* look = c.random != 0 ? c.randomAnm : c.anm;
    if (look == nullptr || look->visible == 0 || look->GetFollowNode() == nullptr) return -2;
    return c.faceIndex;
  };
  struct Case {
    const char* name;
    int32_t cursor0, cursor1;  // -1: left where it is
    bool pick0;                // side 0 picks the face under its cursor
    int32_t chara0, support0, chara1, shared;
  };
  const int32_t start1 = screen_->GetSide(1).cursor;
  const Case cases[] = {
      {"both sides on their default faces", -1, -1, false, 0, -1, start1, -1},
      {"side 1 on side 0's face: one shared cursor", -1, 0, false, -1, -1, -1, 0},
      {"side 0 decided: its support cursor one face on, side 1 its own", -1, -1, true, -1, 1, 0, -1},
      {"side 0's support cursor on the random face", kRandomIndex, -1, false, -1, kRandomIndex, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cursor0 >= 0) {
      ASSERT_EQ(screen_->SetCursor(0, c.cursor0), 1);
    }
    if (c.cursor1 >= 0) {
      ASSERT_EQ(screen_->SetCursor(1, c.cursor1), 1);
    }
    if (c.pick0) {
      ASSERT_NO_FATAL_FAILURE(Pick(0, 0, screen_->GetSide(0).cursor));
    }
    Frame();
    const kxBattleSelectSide& side0 = screen_->GetSide(0);
    EXPECT_EQ(drawnAt(side0.charaCursor), c.chara0);
    EXPECT_EQ(drawnAt(side0.supportCursor), c.support0);
    EXPECT_EQ(drawnAt(screen_->GetSide(1).charaCursor), c.chara1);
    EXPECT_EQ(drawnAt(screen_->GetSharedCursor()), c.shared);
  }
  EXPECT_EQ(screen_->GetSide(0).supportCursor.random, 1);
  // The player number above side 0's support cursor follows the random look.
  ASSERT_NE(screen_->GetSide(0).supportCursor.text, nullptr);
  EXPECT_EQ(screen_->GetSide(0).supportCursor.text->visible, 1);
  EXPECT_NE(screen_->GetSide(0).supportCursor.text->GetFollowNode(), nullptr);
  // A done side has no cursor.
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, 41));
  ASSERT_TRUE(screen_->IsSideDone(0));
  EXPECT_EQ(drawnAt(screen_->GetSide(0).charaCursor), -1);
  EXPECT_EQ(drawnAt(screen_->GetSide(0).supportCursor), -1);
}

TEST_F(CharaSelectScreen, TheKeyHelpAndTheGuideTextFollowTheSteps) {
  // The buttons of the key help's entries (the bar lays them out in an
  // order of its own).
  auto buttons = [this] {
    std::vector<int32_t> out;
    for (const kxUiKeyHelpEntry* entry : screen_->GetKeyHelp()->GetEntries())
      out.push_back(entry->icon != nullptr ? entry->icon->button : -1);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto textOf = [this](int32_t button) -> std::string {
    for (const kxUiKeyHelpEntry* entry : screen_->GetKeyHelp()->GetEntries())
      if (entry->icon != nullptr && entry->icon->button == button && entry->string != nullptr) return entry->string;
    return "(none)";
  };
  const int32_t confirm = kxResolveButton(kxUiKeyHelpApp::GetPresetButton(0));
  const int32_t cancel = kxResolveButton(kxUiKeyHelpApp::GetPresetButton(1));
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_NE(screen_->GetKeyHelp(), nullptr);
  ASSERT_NE(screen_->GetGuideText(), nullptr);
  // Free battle: the battle style, the support switch, random, presets,
  // confirm and cancel; the roster
  // holds a story character, so the guide text names the mark.
  std::vector<int32_t> expected{19, 5, 2, 3, confirm, cancel};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(buttons(), expected);
  EXPECT_STREQ(screen_->GetGuideTextId(), "char_sel_h_00");
  EXPECT_EQ(screen_->GetKeyHelp()->GetPhase(), kxUiTransition::kOpening);
  // In the support phase the switch is gone; the support entry and the
  // tutorial's entry show.
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  ASSERT_EQ(screen_->GetSide(0).supportPhase, 1);
  expected = {19, 4, 2, 3, confirm, 18, cancel};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(buttons(), expected);
  // Switched off before any pick: the switch offers them on again.
  Frame(0, kxGetCancelButton());
  ASSERT_EQ(screen_->GetSide(0).supportPhase, 0);
  Frame(0, kxUiBattleSelectChar::kButtonSupportSwitch);
  ASSERT_EQ(screen_->IsSupportOn(), 0);
  EXPECT_EQ(textOf(5), kxGetText("char_sel_t_04"));
  // Leaving the screen closes both bars.
  Frame(0, kxGetCancelButton());
  EXPECT_EQ(screen_->IsFinished(), 1);
  EXPECT_EQ(screen_->GetKeyHelp()->GetPhase(), kxUiTransition::kClosing);
  zokxDestroy(screen_);
  screen_ = nullptr;
  // Arcade has a guide text of its own.
  ASSERT_NO_FATAL_FAILURE(Open(4));
  EXPECT_STREQ(screen_->GetGuideTextId(), "arcade_btlsel_003");
}

// Each language folder's character select gives its guide line and its key
// bar's labels in that folder's own language, from the folder's generated
// message table: the free battle's and the arcade's.
TEST_F(CharaSelectScreen, EveryLanguageShowsItsOwnGuideAndKeys) {
  // Words a language writes as English does.
  const std::vector<std::pair<std::string, std::string>> same = {{"fre", "Record"}, {"ita", "Record"}};
  kxMessageManager messages;
  kxMessageManager* const saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder) {
    messages.RemoveAll();
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                             static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    for (int32_t mode : {1, 4}) {
      Open(mode);
      texts.push_back(screen_->GetGuideText() != nullptr ? screen_->GetGuideText()->string.c_str() : "(none)");
      // The bar's labels, in the order of their buttons.
      std::vector<std::pair<int32_t, std::string>> keys;
      for (const kxUiKeyHelpEntry* entry : screen_->GetKeyHelp()->GetEntries())
        keys.emplace_back(entry->icon != nullptr ? entry->icon->button : -1,
                          entry->string != nullptr ? entry->string : "(none)");
      std::sort(keys.begin(), keys.end());
      for (const auto& key : keys) texts.push_back(key.second);
      zokxDestroy(screen_);
      screen_ = nullptr;
    }
    return texts;
  };
  const std::vector<std::string> english = shown("eng");
  ASSERT_GT(english.size(), 6u);
  for (const char* folder : {"jpn", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    SCOPED_TRACE(folder);
    testsupport::ExpectOwnTexts(folder, shown(folder), english, same);
  }
  kxFramework::Get().messages = saved;
}

TEST_F(CharaSelectScreen, ThePlayerSettingWindowGivesThePickItsColour) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  // The save data holds the fighter's second colour set: colours 0-2.
  ScopedSaveRecord save;
  testsupport::ScopedCustomCards cards;
  for (const auto& [kind, record] :
       {std::pair<int32_t, int32_t>{kCustomCardCostume, 20}, std::pair<int32_t, int32_t>{kCustomCardColour, 21}}) {
    cards.Add(testsupport::kSyntheticFighterCode, kind, 1, "A", record);
    save->cards.records[record].state = kItemObtainedSeen | 0x8000u;
  }
  cards.Install();
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Open(2));
  ASSERT_EQ(screen_->IsSupportOn(), 0);
  const kxBattleSelectSide& side = screen_->GetSide(0);
  kxUiPlayerSettingWindowWithCustomizeWindow* window = side.fighters[0].window;
  ASSERT_NE(window, nullptr);
  // A decided face opens the fighter's window for that character; a cancel
  // in it undoes the pick without a sound of the screen's own.
  ASSERT_EQ(screen_->SetCursor(0, kQelIndex), 1);
  Frame(0, kxGetDecideButton());
  ASSERT_EQ(side.pickDecided, 1);
  ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(0));
  Frame(0, kxGetCancelButton());
  for (int i = 0; i < 60 && side.pickDecided != 0; ++i) Frame();
  EXPECT_EQ(side.pickDecided, 0);
  EXPECT_EQ(side.step, 0);
  EXPECT_EQ(side.cursor, kQelIndex);
  EXPECT_FALSE(screen_->IsSideDone(0));
  // Picked again, the window's colour becomes the pick's; while the window
  // is open the decided face carries side 0's mark.
  Frame(0, kxGetDecideButton());
  ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(0));
  ASSERT_NE(screen_->GetDecisionMark(0), nullptr);
  EXPECT_EQ(screen_->GetDecisionMark(0)->visible, 1);
  EXPECT_NE(screen_->GetDecisionMark(0)->GetFollowNode(), nullptr);
  EXPECT_EQ(screen_->GetDecisionPart(0)->visible, 0);
  window->SetColour(2);
  Frame(0, kxGetDecideButton());
  for (int i = 0; i < 60 && !screen_->IsSideDone(0); ++i) Frame();
  ASSERT_TRUE(screen_->IsSideDone(0));
  EXPECT_EQ(side.fighters[0].colour, 2);
  // Done: the mark gives way to the decision strip.
  EXPECT_EQ(screen_->GetDecisionMark(0)->visible, 0);
  EXPECT_EQ(screen_->GetDecisionPart(0)->visible, 1);
  ASSERT_NO_FATAL_FAILURE(RunToClosed());
  EXPECT_EQ(Side(0).GetCharaId(), kQel);
  EXPECT_EQ(Side(0).GetColour(), 2);
  zokxDestroy(screen_);
  screen_ = nullptr;
}

// The commit takes the taunts the fighter window names from the save
// data's record of the character; a character without a record (no
// collection slot) keeps the defaults.
TEST_F(CharaSelectScreen, TheCommitTakesTheTauntsFromTheCharactersRecord) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  ScopedSaveRecord save;
  for (const int32_t slot : {3, -1}) {
    SCOPED_TRACE(slot);
    roster_.Row(kQel)->listIndexB = slot;
    save.Reset();
    if (kxSaveCharaRecord* record = save->GetCharacterRecord(kQel)) {
      record->effects[1].byte0 = 2;
      record->effects[1].byte1 = 3;
      record->effects[1].effectId = 7;
      record->effects[1].position[0] = 12.0f;
      record->effects[1].scale = 1.5f;
      record->effects[0].byte0 = 1;
    }
    ASSERT_EQ(save->GetCharacterRecord(kQel) != nullptr, slot >= 0);
    Side(0).SetSupportAllowed(0);
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_EQ(screen_->SetCursor(0, kQelIndex), 1);
    Frame(0, kxGetDecideButton());
    ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(0));
    kxUiPlayerSettingWindowWithCustomizeWindow* window = screen_->GetSide(0).fighters[0].window;
    window->SetProvokePreset1(1);
    window->SetProvokePreset2(0);
    ASSERT_EQ(window->GetProvokePreset1(), 1);
    Frame(0, kxGetDecideButton());
    ASSERT_NO_FATAL_FAILURE(RunToClosed());
    ASSERT_EQ(screen_->IsCommitted(), 1);
    const kxDuelCustomRecord& first = Side(0).GetCustomRecord(0);
    const kxDuelCustomRecord& second = Side(0).GetCustomRecord(1);
    EXPECT_EQ(first.value, slot >= 0 ? 2 | 3 << 8 | 7 << 16 : 0);
    EXPECT_EQ(first.offset[0], slot >= 0 ? 12.0f : 0.0f);
    EXPECT_EQ(first.scale, slot >= 0 ? 1.5f : 1.0f);
    EXPECT_EQ(second.value, slot >= 0 ? 1 : 0);
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
  roster_.Row(kQel)->listIndexB = -1;
}

TEST_F(CharaSelectScreen, PresetsLoadAskBeforeStoringAndRefuseWhatCannotBePicked) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  std::vector<testsupport::MessageRecordSpec> records;
  testsupport::AppendCharaSelectMessages(&records, false);
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("messageCsel"), "messageCsel", -1, payload.data(),
                            static_cast<uint32_t>(payload.size()));
  kxUiCharaPresetWindow* window = nullptr;
  auto openPresets = [&](int32_t side, int32_t slot) {
    window = screen_->GetSide(side).presetWindow;
    ASSERT_NE(window, nullptr);
    Frame(slot, kxUiBattleSelectChar::kButtonPreset);
    for (int i = 0; i < 60 && window->GetCurrentPhase() != kxUiTransition::kOpened; ++i) Frame();
    ASSERT_EQ(window->GetCurrentPhase(), kxUiTransition::kOpened);
  };
  // Frames until the confirmation is open, then the press.
  auto answer = [&](int32_t slot, uint32_t press) {
    for (int i = 0; i < 60 && (window->GetConfirm() == nullptr ||
                               window->GetConfirm()->GetCurrentPhase() != kxUiTransition::kOpened);
         ++i)
      Frame();
    ASSERT_NE(window->GetConfirm(), nullptr);
    Frame(slot, press);
    for (int i = 0; i < 60 && window->GetConfirm() != nullptr; ++i) Frame();
    ASSERT_EQ(window->GetConfirm(), nullptr);
  };
  // The open window is as large as its panel and names itself and its
  // keys: back and confirm, and in the owner's window store and delete.
  auto words = [&] {
    std::vector<std::string> out;
    const kxUiFontApp* title = window->GetTitle();
    out.push_back(title != nullptr ? title->GetText().c_str() : "(no title)");
    for (int32_t k = 0; k < kxUiCharaPresetWindow::kKeys; ++k)
      if (const kxUiFontApp* key = window->GetKeyText(k)) out.push_back(key->GetText().c_str());
    return out;
  };
  auto sized = [&] {
    const kxUiClump* frame = window->GetFrame();
    return frame != nullptr && window->GetCurrentSize().x > 100.0f && window->GetCurrentSize().y > 100.0f;
  };
  auto refused = [&](int32_t slot, uint32_t press) {
    sound_.played.clear();
    Frame(slot, press);
    return window->GetConfirm() == nullptr && !sound_.played.empty() && sound_.played.back() == 5;
  };

  // Without save data (no character tables, so no save record) every
  // preset is empty and nothing is stored.
  {
    kxGame::Get().owned.playerParam = nullptr;
    ASSERT_EQ(GetSaveData(), nullptr);
    testsupport::CharaSelectScriptPad pad;
    pad.Setup(0);
    pad.UseOnlySlot(0);
    kxUiCharaPresetWindow bare;
    bare.Setup(0, nullptr);
    bare.SetInput(&pad);
    bare.Activate(nullptr, nullptr, 0, nullptr);
    auto step = [&](uint32_t press) {
      testsupport::g_cselTriggered[0] = press;
      pad.Update();
      bare.Ctrl();
      testsupport::ClearCharaSelectPresses();
    };
    for (int i = 0; i < 60 && bare.GetCurrentPhase() != kxUiTransition::kOpened; ++i) step(0);
    ASSERT_EQ(bare.GetCurrentPhase(), kxUiTransition::kOpened);
    for (int32_t j = 0; j < kxUiCharaPresetWindow::kPresets; ++j) {
      int32_t main = -1, support = -1;
      kxUiCharaPresetWindow::ReadPreset(j, &main, &support);
      EXPECT_EQ(main, 0);
      EXPECT_EQ(support, 0);
    }
    for (uint32_t press :
         {kxUiCharaPresetWindow::kButtonStore, kxUiCharaPresetWindow::kButtonDelete, kxGetDecideButton()}) {
      sound_.played.clear();
      step(press);
      EXPECT_EQ(bare.GetConfirm(), nullptr) << press;
      EXPECT_EQ(sound_.played, std::vector<int32_t>{5}) << press;
    }
    kxGame::Get().owned.playerParam = &roster_;
  }

  // Preset 0 holds the synthetic fighter with support 41, preset 1 a
  // fighter that cannot be selected, preset 2 nothing.
  ScopedSaveRecord save;
  roster_.Row(kxRosterGridChara(kxRosterStage(), 2))->availability = 2;
  *save->GetPreset(0) = kxSaveBattlePreset{};
  save->GetPreset(0)->charaId = kQel;
  save->GetPreset(0)->supportId = 41;
  *save->GetPreset(1) = kxSaveBattlePreset{};
  save->GetPreset(1)->charaId = kxRosterGridChara(kxRosterStage(), 2);
  *save->GetPreset(2) = kxSaveBattlePreset{};
  Side(1).SetCpuFlag(1);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_NO_FATAL_FAILURE(openPresets(0, 0));
  EXPECT_EQ(window->GetOwnerSide(), 0);
  EXPECT_TRUE(sized()) << window->GetCurrentSize().x << " x " << window->GetCurrentSize().y;
  EXPECT_EQ(words(), (std::vector<std::string>{"Character presets", "Back", "Confirm", "Store", "Delete"}));
  // Up on preset 0 selects preset 2: storing there asks the empty preset's
  // question, over preset 0 the overwrite; "no" changes nothing.
  Frame(0, 0, kxUiCharaPresetWindow::kUp);
  EXPECT_EQ(window->GetCurrent(), 2);
  Frame(0, kxUiCharaPresetWindow::kButtonStore);
  EXPECT_STREQ(window->GetConfirmTextId(), "char_sel_t_12");
  ASSERT_NO_FATAL_FAILURE(answer(0, kxGetCancelButton()));
  Frame(0, 0, kxUiCharaPresetWindow::kDown);
  EXPECT_EQ(window->GetCurrent(), 0);
  Frame(0, kxUiCharaPresetWindow::kButtonStore);
  EXPECT_STREQ(window->GetConfirmTextId(), "char_sel_t_13");
  ASSERT_NO_FATAL_FAILURE(answer(0, kxGetCancelButton()));
  EXPECT_EQ(save->GetPreset(0)->charaId, kQel);
  // The unselectable fighter's preset cannot be loaded.
  Frame(0, 0, kxUiCharaPresetWindow::kDown);
  EXPECT_TRUE(refused(0, kxGetDecideButton()));
  // Preset 0 loaded: side 0 is done with its fighter and support.
  Frame(0, 0, kxUiCharaPresetWindow::kUp);
  Frame(0, kxGetDecideButton());
  EXPECT_STREQ(window->GetConfirmTextId(), "char_sel_t_11");
  ASSERT_NO_FATAL_FAILURE(answer(0, kxGetDecideButton()));
  for (int i = 0; i < 60 && !screen_->IsSideDone(0); ++i) Frame();
  ASSERT_TRUE(screen_->IsSideDone(0));
  EXPECT_EQ(screen_->GetSide(0).fighters[0].charaId, kQel);
  EXPECT_EQ(screen_->GetSide(0).supports[0].charaId, 41);
  // The computer's side, picked by the first player, can only load.
  Frame();
  ASSERT_EQ(screen_->GetActiveSide(), 1);
  ASSERT_NO_FATAL_FAILURE(openPresets(1, 0));
  EXPECT_NE(window->GetSide(), window->GetOwnerSide());
  EXPECT_TRUE(sized());
  EXPECT_EQ(words(), (std::vector<std::string>{"Character presets", "Back", "Confirm"}));
  Frame(0, kxUiCharaPresetWindow::kButtonStore);
  EXPECT_EQ(window->GetConfirm(), nullptr);
  Frame(0, 0, kxUiCharaPresetWindow::kUp);
  EXPECT_TRUE(refused(0, kxGetDecideButton())) << "an empty preset";
  Frame(0, 0, kxUiCharaPresetWindow::kDown);
  Frame(0, kxGetDecideButton());
  EXPECT_STREQ(window->GetConfirmTextId(), "char_sel_t_11");
  zokxDestroy(screen_);
  screen_ = nullptr;
}

// Storing a preset: "yes" on the empty preset's question keeps the slot,
// and the side's pick, once decided, is written there (the fighter, its
// costume and colour, its player settings; no support with the support
// switched off); the other presets stay as they were.
TEST_F(CharaSelectScreen, AStoredPresetKeepsThePickOnceItIsDecided) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  ScopedSaveRecord save;
  *save->GetPreset(0) = kxSaveBattlePreset{};
  save->GetPreset(0)->charaId = kAaa;
  *save->GetPreset(2) = kxSaveBattlePreset{};
  save->GetPreset(2)->supportId = 41;  // a stale support: storing replaces the whole preset
  ASSERT_NO_FATAL_FAILURE(Open(1));
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Frame(0, kxUiBattleSelectChar::kButtonSupportSwitch));
  ASSERT_EQ(screen_->IsSupportOn(), 0);
  kxUiCharaPresetWindow* window = screen_->GetSide(0).presetWindow;
  ASSERT_NE(window, nullptr);
  Frame(0, kxUiBattleSelectChar::kButtonPreset);
  for (int i = 0; i < 60 && window->GetCurrentPhase() != kxUiTransition::kOpened; ++i) Frame();
  ASSERT_EQ(window->GetCurrentPhase(), kxUiTransition::kOpened);
  Frame(0, 0, kxUiCharaPresetWindow::kUp);
  ASSERT_EQ(window->GetCurrent(), 2);
  Frame(0, kxUiCharaPresetWindow::kButtonStore);
  for (int i = 0; i < 60 && (window->GetConfirm() == nullptr ||
                             window->GetConfirm()->GetCurrentPhase() != kxUiTransition::kOpened);
       ++i)
    Frame();
  ASSERT_NE(window->GetConfirm(), nullptr);
  Frame(0, kxGetDecideButton());
  for (int i = 0; i < 60 && window->GetCurrentPhase() != kxUiTransition::kClosed; ++i) Frame();
  EXPECT_EQ(save->GetPreset(2)->supportId, 41) << "nothing written before the pick is decided";
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  ASSERT_TRUE(screen_->IsSideDone(0));
  const kxBattleSelectMember& picked = screen_->GetSide(0).fighters[0];
  const kxSaveBattlePreset& stored = *save->GetPreset(2);
  EXPECT_EQ(stored.charaId, kQel);
  EXPECT_EQ(stored.costume, picked.costume);
  EXPECT_EQ(stored.colour, picked.colour);
  ASSERT_NE(picked.window, nullptr);
  EXPECT_EQ(stored.provoke1, picked.window->GetProvokePreset1());
  EXPECT_EQ(stored.victory, picked.window->GetWinPreset());
  EXPECT_EQ(stored.supportId, 0) << "no support was picked";
  EXPECT_EQ(save->GetPreset(0)->charaId, kAaa) << "the other presets stay";
  int32_t main = -1, support = -1;
  kxUiCharaPresetWindow::ReadPreset(2, &main, &support);
  EXPECT_EQ(main, kQel) << "the preset window reads what was stored";
  zokxDestroy(screen_);
  screen_ = nullptr;
}

TEST_F(CharaSelectScreen, TheBattleStyleWindowSetsWhoPlays) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(screen_->GetBattleStyle(), 1);
  ASSERT_EQ(screen_->IsAwaitingSecondPlayer(), 1);
  // The window opens on the current style; a choice is made with the pad.
  auto choose = [&](int32_t downs) {
    Frame(0, kxUiBattleSelectChar::kButtonStyle);
    kxUiSelectWindowApp* window = screen_->GetSubWindow();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 60 && window->GetCurrentPhase() != kxUiTransition::kOpened; ++i) Frame();
    ASSERT_EQ(window->GetCurrentPhase(), kxUiTransition::kOpened);
    for (int32_t d = 0; d < downs; ++d) Frame(0, 0, kxUiBattleSelectChar::kDown);
    Frame(0, kxGetDecideButton());
    for (int i = 0; i < 60 && screen_->GetSubWindow() != nullptr; ++i) Frame();
    ASSERT_EQ(screen_->GetSubWindow(), nullptr);
  };
  // The style in force changes nothing.
  ASSERT_NO_FATAL_FAILURE(choose(0));
  EXPECT_EQ(screen_->GetBattleStyle(), 1);
  EXPECT_EQ(screen_->IsAwaitingSecondPlayer(), 1);
  EXPECT_EQ(Side(0).IsCpu(), 0);
  // "btl_sel_07": both sides computer, no second player awaited; the first
  // player picks both.
  ASSERT_NO_FATAL_FAILURE(choose(1));
  EXPECT_EQ(screen_->GetBattleStyle(), 2);
  EXPECT_EQ(screen_->IsAwaitingSecondPlayer(), 0);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(screen_->GetSide(side).computer, 1) << side;
    EXPECT_EQ(Side(side).IsCpu(), 1) << side;
  }
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Frame(0, kxUiBattleSelectChar::kButtonSupportSwitch));
  ASSERT_EQ(screen_->IsSupportOn(), 0);
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  ASSERT_TRUE(screen_->IsSideDone(0));
  Frame();
  ASSERT_NO_FATAL_FAILURE(Pick(1, 0, 41));
  ASSERT_NO_FATAL_FAILURE(RunToClosed());
  EXPECT_EQ(screen_->GetResult(), kxUiBattleSelectChar::kDecidedResult);
  EXPECT_EQ(Side(0).GetCharaId(), kQel);
  EXPECT_EQ(Side(1).GetCharaId(), kAaa);
}

// A tournament of four players: the first pair picks, the screen closes
// with result 0 and opens again for the second pair with the cursors 3p
// and 4p; the commit then writes both pairs' members.
TEST_F(CharaSelectScreen, ATournamentOpensAgainForItsNextPair) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  kxVersusModeManager::CreateInstance();
  kxVersusModeManager::GetInstance()->GetTournament().humanCount = 4;
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Open(14));
  ASSERT_EQ(screen_->IsSupportOn(), 0);
  Frame(1, kxUiBattleSelectChar::kButtonJoin);
  ASSERT_EQ(screen_->IsAwaitingSecondPlayer(), 0);
  const int32_t second = screen_->FindGridIndex(kAaa, 0);
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, kQelIndex));
  ASSERT_NO_FATAL_FAILURE(Pick(1, 1, second));
  // The screen closes (the pair is decided) and opens again undecided.
  bool closing = false;
  for (int i = 0; i < 300 && !(closing && screen_->GetState() == kxUiCmnBase::kCmnOpen); ++i) {
    Frame();
    closing = closing || screen_->GetState() == kxUiCmnBase::kCmnClosing;
  }
  ASSERT_TRUE(closing);
  ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(screen_->GetResult(), 0);
  EXPECT_EQ(screen_->IsCommitted(), 0);
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const kxBattleSelectSide& s = screen_->GetSide(side);
    EXPECT_EQ(s.member, 1);
    EXPECT_EQ(s.done, 0);
    EXPECT_EQ(s.charaCursor.playerNumber, side + 3);
    ASSERT_NE(s.charaCursor.anm, nullptr);
    EXPECT_EQ(std::string(s.charaCursor.anm->nodeName.c_str()), "csel_face_csr_" + std::to_string(side + 3) + "p");
  }
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0, second));
  ASSERT_NO_FATAL_FAILURE(Pick(1, 1, kQelIndex));
  ASSERT_NO_FATAL_FAILURE(RunToClosed());
  EXPECT_EQ(screen_->GetResult(), kxUiBattleSelectChar::kDecidedResult);
  EXPECT_EQ(screen_->IsCommitted(), 1);
  kxDuelParam& param = duel_.GetDuelParam();
  EXPECT_EQ(param.GetMemberParam(0, 0)->GetCharaId(), kQel);
  EXPECT_EQ(param.GetMemberParam(1, 0)->GetCharaId(), kAaa);
  EXPECT_EQ(param.GetMemberParam(0, 1)->GetCharaId(), kAaa);
  EXPECT_EQ(param.GetMemberParam(1, 1)->GetCharaId(), kQel);
  zokxDestroy(screen_);
  screen_ = nullptr;
  kxVersusModeManager::Destroy();
}

// The second player joins with the pad that pressed start: that pad
// becomes player 1's device.
TEST_F(CharaSelectScreen, TheJoiningPadBecomesTheSecondPlayersDevice) {
  testsupport::ScriptedInputDevices devices;
  system_->SetupInput(8, 7);
  for (int32_t player = 0; player < 8; ++player) system_->SetPlayerDevice(player, player);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(screen_->IsAwaitingSecondPlayer(), 1);
  Frame(3, kxUiBattleSelectChar::kButtonJoin);
  EXPECT_EQ(screen_->IsAwaitingSecondPlayer(), 0);
  EXPECT_EQ(system_->GetPlayerDevice(1), 3);
  EXPECT_EQ(system_->GetPlayerDevice(3), 1);
  EXPECT_EQ(system_->GetPlayerDevice(0), 0);
  zokxDestroy(screen_);
  screen_ = nullptr;
}

// The message lines: side 1's asks the awaited second player to press
// start and shows the next connected device once a second; a side that
// plays no part in the mode asks for a player; picking sides show none.
TEST_F(CharaSelectScreen, MessageLinesAskForPlayersAndCycleThroughTheFreeDevices) {
  std::vector<testsupport::MessageRecordSpec> records;
  testsupport::AppendCharaSelectMessages(&records, false);
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("messageCsel"), "messageCsel", -1, payload.data(),
                            static_cast<uint32_t>(payload.size()));
  os::FakeClock clock(1000000);
  testsupport::ScriptedInputDevices devices;
  devices.connected[0] = devices.connected[2] = devices.connected[5] = true;
  system_->SetupInput(8, 7);
  for (int32_t player = 0; player < 8; ++player) system_->SetPlayerDevice(player, player);
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(screen_->IsAwaitingSecondPlayer(), 1);
  Frame();
  const auto line = [&](int32_t side) {
    const kxUiScrollFontApp* l = screen_->GetMessageLine(side);
    return l != nullptr && l->shown != 0 ? std::string(l->string.c_str()) : std::string("<hidden>");
  };
  ASSERT_NE(screen_->GetMessageLine(1), nullptr);
  // Side 1 skips pad 0 (side 0's) and the unconnected pad 1.
  EXPECT_EQ(line(1), "Second player: press START  [PAD 3]");
  EXPECT_EQ(line(0), "<hidden>");
  // The search waits a second, then takes the next connected device, the
  // keyboard after the last pad, and wraps.
  const char* expected[] = {"Second player: press START  [PAD 6]", "Second player: press START  [KEYBOARD]",
                            "Second player: press START  [PAD 3]"};
  for (const char* text : expected) {
    clock.AdvanceMilliseconds(900);
    Frame();
    EXPECT_NE(line(1), text);
    clock.AdvanceMilliseconds(101);
    Frame();
    EXPECT_EQ(line(1), text);
  }
  // Nothing left to take: no device, and side 1's line goes empty.
  devices.connected[2] = devices.connected[5] = false;
  devices.keyboardConnected = false;
  system_->MarkInputChanged();
  system_->UpdateInput();
  clock.AdvanceMilliseconds(1001);
  Frame();
  EXPECT_EQ(screen_->GetSide(1).deviceAssigned, 0);
  EXPECT_EQ(line(1), "<hidden>");
  zokxDestroy(screen_);
  screen_ = nullptr;

  // Arcade: side 1 takes no part, and its line asks for a player.
  devices.connected[2] = true;
  system_->MarkInputChanged();
  system_->UpdateInput();
  ASSERT_NO_FATAL_FAILURE(Open(4));
  Frame();
  EXPECT_STREQ(screen_->GetMessageTextId(1), "char_sel_t_01");
  EXPECT_EQ(line(1), "Press START to join  [PAD 3]");
  EXPECT_EQ(screen_->GetMessageTextId(0), nullptr);
  zokxDestroy(screen_);
  screen_ = nullptr;
}

TEST(CharaSelectColour, TheConflictRuleChangesOnlyEqualLooks) {
  struct Case {
    const char* name;
    int32_t id, costume, colour, otherId, otherCostume, otherColour, otherSupport, result;
  };
  const Case cases[] = {
      {"same fighter, costume and colour 2", 1, 0, 2, 1, 0, 2, 0, 0},
      {"same fighter and colour 0", 1, 0, 0, 1, 0, 0, 0, 1},
      {"another costume", 1, 1, 0, 1, 0, 0, 0, 0},
      {"the other side's support", 5, 0, 3, 1, 0, 0, 5, 0},
      {"a pair counted as one, both plain", 43, 0, 0, 82, 0, 0, 0, 1},
      {"a pair counted as one, other colours", 43, 0, 1, 82, 0, 0, 0, 1},
      {"another character", 2, 0, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kxUiBattleSelectChar::ResolveColour(c.id, c.costume, c.colour, c.otherId, c.otherCostume, c.otherColour,
                                                  c.otherSupport, 0, 3),
              c.result);
  }
}

// The screen under a root's shared ints ("btlselVisit", and
// "btlselTutorial" where a test adds it), with the arcade's run and icon
// files: the arcade's windows, the face decorations and the tutorials.
class CharaSelectRoot : public CharaSelectScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaSelectScreen::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildArcadeFiles();
    files.push_back(testsupport::BuildArcadeIconFile());
    for (testsupport::GameDataFile& file : testsupport::BuildModeSelectFiles())
      if (file.path.find("arcade_icon") != std::string::npos) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      paths_.push_back(file.path);
    }
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    kxArcadeManager::SetInstance(&arcade_);
    shared_ = kxFramework::Get().sharedObjects;
    if (shared_ == nullptr) {
      ownedShared_ = kxNew<kxSharedObjectRegistry>();
      kxFramework::Get().sharedObjects = shared_ = ownedShared_;
    }
    ASSERT_TRUE(shared_->AttachOwner(kxSharedOwnerFlags{}, owner_));
    shared_->Set(owner_, "btlselVisit", &visit_);
    duel_.GetDuelParam().stageGimmicks = 1;
  }
  void TearDown() override {
    if (screen_ != nullptr) zokxDestroy(screen_);
    screen_ = nullptr;
    shared_->Remove(owner_, "btlselVisit");
    shared_->DetachOwner(kxSharedOwnerFlags{}, owner_);
    if (ownedShared_ != nullptr) {
      kxFramework::Get().sharedObjects = nullptr;
      kxDelete(ownedShared_);
    }
    kxArcadeManager::SetInstance(nullptr);
    duel_.GetDuelParam().challengeFlag = 0;
    CharaSelectScreen::TearDown();
  }
  // The screen opened in arcade up to its first opening's window (when the
  // visit int is 0) or up to taking input.
  void OpenArcade() {
    duel_.GetDuelParam().SetMode(4);
    screen_ = ZOKX_NEW kxUiBattleSelectChar("kxUiBattleSelectChar::Ctrl", 28, 0, "kxUiBattleSelectChar::Draw", 115, 0);
    screen_->ResetState();
    screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    for (int i = 0; i < 12 && screen_->GetState() != kxUiCmnBase::kCmnOpen && screen_->GetSubWindow() == nullptr; ++i)
      Frame();
  }
  kxUiSelectWindowApp* SettingsWindowOpened() {
    kxUiSelectWindowApp* window = screen_->GetSubWindow();
    for (int i = 0; i < 60 && window != nullptr && window->GetCurrentPhase() != kxUiTransition::kOpened; ++i) Frame();
    return window != nullptr && window->GetCurrentPhase() == kxUiTransition::kOpened ? window : nullptr;
  }
  // The node names of the face decorations.
  std::vector<std::string> DecorationNodes() const {
    std::vector<std::string> nodes;
    for (const kxUiAnm* anm : screen_->GetDecorations()) nodes.push_back(anm->nodeName.c_str());
    return nodes;
  }
  static int32_t Count(const std::vector<std::string>& nodes, const std::string& name) {
    return static_cast<int32_t>(std::count(nodes.begin(), nodes.end(), name));
  }

  kxArcadeManager arcade_;
  int32_t visit_ = 0;
  kxSharedObjectRegistry* shared_ = nullptr;
  kxSharedObjectRegistry* ownedShared_ = nullptr;
  kxSharedOwnerRecord owner_;
};

// The first visit asks for the difficulty and the stage gimmicks before the
// faces show; the answer reaches the run and the duel setting, the rank
// icons follow the difficulty and the danger icon the gimmicks.
TEST_F(CharaSelectRoot, TheFirstVisitAsksForTheSettingsBeforeTheFaces) {
  ASSERT_NO_FATAL_FAILURE(OpenArcade());
  ASSERT_EQ(screen_->GetSubWindowKind(), kxUiBattleSelectChar::kSubArcadeSettings);
  EXPECT_EQ(screen_->IsFirstOpening(), 1);
  EXPECT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpening);
  EXPECT_EQ(screen_->GetPanel(0), nullptr) << "no faces yet";
  kxUiSelectWindowApp* window = SettingsWindowOpened();
  ASSERT_NE(window, nullptr);
  // The window's key bar stands open under it with its decide and cancel:
  // nothing else on the screen says how to answer.
  kxUiKeyHelpApp* keys = screen_->GetKeyHelp();
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->GetPhase() == kxUiTransition::kOpening || keys->GetPhase() == kxUiTransition::kOpened)
      << "phase " << keys->GetPhase();
  std::vector<int32_t> buttons;
  for (const kxUiKeyHelpEntry* entry : keys->GetEntries())
    if (entry->icon != nullptr) buttons.push_back(entry->icon->button);
  EXPECT_EQ(buttons, (std::vector<int32_t>{0, 1})) << "decide and cancel";
  const kxUiSelectListApp* list = window->GetList();
  EXPECT_EQ(list->GetSelectedValueId(0), kxArcadeManager::kDefaultDifficulty);
  EXPECT_EQ(list->GetSelectedValueId(1), 1);
  // Row 0 one step harder, row 1 off, then decided.
  Frame(0, 0, kxUiBattleSelectChar::kRight);
  Frame(0, 0, kxUiBattleSelectChar::kDown);
  Frame(0, 0, kxUiBattleSelectChar::kLeft);
  Frame(0, kxGetDecideButton());
  for (int i = 0; i < 60 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame();
  ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(screen_->GetSubWindow(), nullptr);
  EXPECT_EQ(screen_->IsFirstOpening(), 0);
  EXPECT_EQ(arcade_.GetDifficulty(), 3);
  EXPECT_EQ(duel_.GetDuelParam().stageGimmicks, 0);
  EXPECT_EQ(screen_->GetDangerIcon(), nullptr);
  const std::vector<std::string> nodes = DecorationNodes();
  EXPECT_GT(Count(nodes, "csel_arcade_rank_icon_h"), 0);
  EXPECT_EQ(Count(nodes, "csel_arcade_rank_icon_v"), 0);
  ASSERT_NE(screen_->GetRankText(), nullptr);
  EXPECT_EQ(screen_->GetRankText()->GetTime(), 100);
  // The key help offers the record of the face under the cursor (the
  // arcade has no battle style entry of the same kind).
  int32_t record = 0;
  for (const kxUiKeyHelpEntry* entry : screen_->GetKeyHelp()->GetEntries())
    record += entry->icon != nullptr && entry->icon->button == 19 ? 1 : 0;
  EXPECT_EQ(record, 1);
}

TEST_F(CharaSelectRoot, ALaterVisitOpensStraightOnAndACancelledFirstVisitLeaves) {
  visit_ = 1;
  arcade_.SetDifficulty(0);
  ASSERT_NO_FATAL_FAILURE(OpenArcade());
  ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(screen_->GetSubWindow(), nullptr);
  const std::vector<std::string> nodes = DecorationNodes();
  EXPECT_GT(Count(nodes, "csel_arcade_rank_icon_v"), 0);
  EXPECT_EQ(screen_->GetRankText()->GetTime(), 300);
  EXPECT_NE(screen_->GetDangerIcon(), nullptr) << "the gimmicks are on";
  zokxDestroy(screen_);
  screen_ = nullptr;

  visit_ = 0;
  ASSERT_NO_FATAL_FAILURE(OpenArcade());
  ASSERT_NE(SettingsWindowOpened(), nullptr);
  Frame(0, kxGetCancelButton());
  for (int i = 0; i < 60 && screen_->GetState() != kxUiCmnBase::kCmnClosed; ++i) Frame();
  EXPECT_EQ(screen_->GetState(), kxUiCmnBase::kCmnClosed);
  EXPECT_EQ(screen_->GetResult(), 0);
  EXPECT_EQ(screen_->IsCommitted(), 0);
  EXPECT_EQ(arcade_.GetDifficulty(), 0) << "a cancel changes nothing";
}

// The record button: an empty or random face is refused, a face with a run
// at this difficulty shows it, one without a run the no-record dialog; the
// rank icon of a face shows its record's grade or, without one, its end.
TEST_F(CharaSelectRoot, TheRecordButtonShowsTheFacesRunOrSaysThereIsNone) {
  ScopedSaveRecord save;
  kxSaveArcadeRecord* record = save->GetArcadeRecord(kQel, kxArcadeManager::kDefaultDifficulty);
  ASSERT_NE(record, nullptr);
  record->stageValues[0] = kAaa;
  record->stageScores[0] = 5000;
  record->bestTotal = 5000;
  visit_ = 1;
  ASSERT_NO_FATAL_FAILURE(OpenArcade());
  ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  // The icons after each face's holder: the recorded face at grade 0, the
  // others at their end.
  int32_t recorded = 0, without = 0;
  for (const kxUiAnm* anm : screen_->GetDecorations()) {
    if (std::string(anm->nodeName.c_str()) != "csel_arcade_rank_icon_v") continue;
    (anm->GetTime() == 0 ? recorded : without) += 1;
    if (anm->GetTime() != 0) {
      EXPECT_EQ(anm->GetTime(), anm->GetEndTime());
    }
  }
  EXPECT_EQ(recorded, 1);
  EXPECT_GT(without, 0);

  struct Case {
    const char* name;
    int32_t face;
    bool view, dialog;
  };
  const Case cases[] = {
      {"the random face is refused", kRandomIndex, false, false},
      {"a face with a run shows it", kQelIndex, true, false},
      {"a face without a run says so", static_cast<int32_t>(screen_->FindGridIndex(kAaa, 0)), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(screen_->SetCursor(0, c.face), 1);
    sound_.played.clear();
    Frame(0, kxUiBattleSelectChar::kButtonRecord);
    EXPECT_EQ(screen_->GetRecordView() != nullptr, c.view);
    EXPECT_EQ(screen_->GetRecordDialog() != nullptr, c.dialog);
    EXPECT_EQ(screen_->GetSubWindowState(), c.view || c.dialog ? 4 : 0);
    if (!c.view && !c.dialog) {
      EXPECT_EQ(sound_.played, std::vector<int32_t>{5});
    }
    if (c.view) {
      EXPECT_EQ(screen_->GetRecordView()->GetTotal(), 5000);
      EXPECT_EQ(screen_->GetRecordView()->GetMode(), 0);
      // The record view's flow runs while the side steps wait.
      const int32_t cursor = screen_->GetSide(0).cursor;
      Frame(0, 0, kxUiBattleSelectChar::kRight);
      EXPECT_EQ(screen_->GetSide(0).cursor, cursor);
      EXPECT_NE(screen_->GetRecordView()->GetFlowState(), kxUiArcadeResult::kIdle);
      zokxDestroy(screen_);
      screen_ = nullptr;
      ASSERT_NO_FATAL_FAILURE(OpenArcade());
    }
    if (c.dialog) {
      screen_->GetRecordDialog()->Close();
      for (int i = 0; i < 60 && screen_->GetRecordDialog() != nullptr; ++i) Frame();
      EXPECT_EQ(screen_->GetRecordDialog(), nullptr);
      EXPECT_EQ(screen_->GetSubWindowState(), 0);
    }
  }
}

// The player setting tutorial shows on the first pick while the hints are
// on and once per save; the start button asks for it again while the
// window is open (which stops taking input until it is closed), and does
// nothing while no pick is in progress.
TEST_F(CharaSelectRoot, ThePlayerSettingTutorialShowsOnceAndOnRequest) {
  ASSERT_NO_FATAL_FAILURE(LoadAll());
  ScopedSaveRecord save;
  Side(0).SetSupportAllowed(0);
  ASSERT_NO_FATAL_FAILURE(Open(2));
  screen_->SetHelpSwitch(true);
  Frame(0, kxUiBattleSelectChar::kButtonTutorial);
  EXPECT_EQ(screen_->GetTutorial(), nullptr) << "no pick in progress";
  ASSERT_EQ(screen_->SetCursor(0, kQelIndex), 1);
  Frame(0, kxGetDecideButton());
  for (int i = 0; i < 10 && screen_->GetTutorial() == nullptr; ++i) Frame();
  ASSERT_NE(screen_->GetTutorial(), nullptr);
  EXPECT_EQ(screen_->GetTutorial()->GetTutorialKey(), NameCrc32String("CSEL_PLAYER_SETTING"));
  EXPECT_TRUE(IsTutorialShown(save->tutorial.shown, 0));
  screen_->GetTutorial()->RequestOpenClose(kxUiObjectBase::kRequestClose);
  ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(0));
  EXPECT_EQ(screen_->GetTutorial(), nullptr);
  kxUiPlayerSettingWindowWithCustomizeWindow* window = screen_->GetSide(0).fighters[0].window;
  Frame(0, kxUiBattleSelectChar::kButtonTutorial);
  ASSERT_NE(screen_->GetTutorial(), nullptr);
  EXPECT_EQ(screen_->GetTutorial()->GetTutorialKey(), NameCrc32String("CSEL_PLAYER_SETTING"));
  EXPECT_EQ(screen_->GetTutorialSide(), 0);
  EXPECT_EQ(window->IsInputEnabled(), 0);
  screen_->GetTutorial()->RequestOpenClose(kxUiObjectBase::kRequestClose);
  Frame();
  EXPECT_EQ(screen_->GetTutorial(), nullptr);
  EXPECT_EQ(window->IsInputEnabled(), 1);
  // Undone and picked again: the tutorial was seen.
  Frame(0, kxGetCancelButton());
  for (int i = 0; i < 30 && screen_->GetSide(0).pickDecided != 0; ++i) Frame();
  Frame(0, kxGetDecideButton());
  ASSERT_NO_FATAL_FAILURE(RunToWindowOpen(0));
  EXPECT_EQ(screen_->GetTutorial(), nullptr);
}

// Practice shows its tutorial during the opening once per root (the
// root's bit 4) and once per save while the hints are on; the start button
// with no pick in progress runs the opening again and shows it again.
TEST_F(CharaSelectRoot, PracticeShowsItsTutorialOnceAndAgainOnRequest) {
  ScopedSaveRecord save;
  int32_t bits = 0;
  shared_->Set(owner_, "btlselTutorial", &bits);
  duel_.GetDuelParam().SetMode(3);
  screen_ = ZOKX_NEW kxUiBattleSelectChar("kxUiBattleSelectChar::Ctrl", 28, 0, "kxUiBattleSelectChar::Draw", 115, 0);
  screen_->ResetState();
  screen_->SetHelpSwitch(true);
  screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int i = 0; i < 12 && screen_->GetTutorial() == nullptr; ++i) Frame();
  ASSERT_NE(screen_->GetTutorial(), nullptr);
  EXPECT_EQ(screen_->GetTutorial()->GetTutorialKey(), NameCrc32String("PRACTICE"));
  EXPECT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpening);
  EXPECT_EQ(bits & 4, 4);
  EXPECT_TRUE(IsTutorialShown(save->tutorial.shown, 12));
  screen_->GetTutorial()->RequestOpenClose(kxUiObjectBase::kRequestClose);
  for (int i = 0; i < 12 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame();
  ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(screen_->GetTutorial(), nullptr);
  // Asked for again.
  Frame(0, kxUiBattleSelectChar::kButtonTutorial);
  EXPECT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpening);
  for (int i = 0; i < 12 && screen_->GetTutorial() == nullptr; ++i) Frame();
  ASSERT_NE(screen_->GetTutorial(), nullptr);
  EXPECT_EQ(screen_->GetTutorial()->GetTutorialKey(), NameCrc32String("PRACTICE"));
  screen_->GetTutorial()->RequestOpenClose(kxUiObjectBase::kRequestClose);
  for (int i = 0; i < 12 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame();
  EXPECT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  zokxDestroy(screen_);
  screen_ = nullptr;
  // A later opening under the same root shows none.
  ASSERT_NO_FATAL_FAILURE(Open(3));
  EXPECT_EQ(screen_->GetTutorial(), nullptr);
  shared_->Remove(owner_, "btlselTutorial");
}

// The challenge window: shown in main mode battles, arcade and endless
// battle; in endless battle only with the challenge flag; the difficulty
// and gimmick lines in arcade only.
TEST_F(CharaSelectRoot, TheChallengeWindowByModeAndFlag) {
  struct Case {
    const char* name;
    int32_t mode;
    uint8_t flag;
    bool window, played, difficulty, mode5Text;
  };
  const Case cases[] = {
      {"free battle has none", 1, 0, false, false, false, false},
      {"main mode battle", 2, 0, true, true, false, false},
      {"arcade", 4, 0, true, true, true, false},
      {"endless without the flag does nothing", 5, 0, true, false, false, false},
      {"endless with the flag", 5, 1, true, true, false, true},
  };
  visit_ = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duel_.GetDuelParam().challengeFlag = c.flag;
    Side(0).SetCharaId(0);
    ASSERT_NO_FATAL_FAILURE(Open(c.mode));
    kxUiChallengeInfoWindow* window = screen_->GetChallengeWindow();
    ASSERT_EQ(window != nullptr, c.window);
    if (window != nullptr) {
      const kxUiAnm* frame = static_cast<const kxUiAnm*>(window->GetPart(kxUiChallengeInfoWindow::kPartWindow));
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->playState == kxUiAnm::kRunning, c.played);
      const kxUiObject* icon = window->GetPart(kxUiChallengeInfoWindow::kPartDifficulty);
      ASSERT_NE(icon, nullptr);
      if (c.played) {
        EXPECT_EQ(icon->visible != 0, c.difficulty);
        EXPECT_EQ(window->GetText(kxUiChallengeInfoWindow::kTextMode)->visible != 0, c.mode5Text);
        EXPECT_EQ(window->GetPart(kxUiChallengeInfoWindow::kPartChallenge)->visible, c.flag);
        EXPECT_STREQ(window->GetGimmickTextId(), "arcade_result_008");
      }
    }
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
}

// The challenge window's difficulty icon shows the arcade run's difficulty
// d: the window holds it at time d x 100, where its frame d, a picture of
// its own, is shown and the other four are scaled to nothing.
// (The common file loaded while flat textures are told apart, as the
// screens' capture check does.)
class CharaSelectRootPictures : public CharaSelectRoot {
  testsupport::ScopedPartPictures pictures_;
};

TEST_F(CharaSelectRootPictures, TheDifficultyIconShowsTheRunsDifficultyAsAPicture) {
  visit_ = 1;
  for (int32_t d = 0; d < 5; ++d) {
    SCOPED_TRACE("difficulty " + std::to_string(d));
    arcade_.SetDifficulty(d);
    ASSERT_NO_FATAL_FAILURE(Open(4));
    kxUiChallengeInfoWindow* window = screen_->GetChallengeWindow();
    ASSERT_NE(window, nullptr);
    auto* icon = dynamic_cast<kxUiAnm*>(window->GetPart(kxUiChallengeInfoWindow::kPartDifficulty));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetPlayer(), nullptr) << "cmn_difficlty_icon loaded";
    EXPECT_EQ(icon->visible, 1);
    EXPECT_EQ(icon->GetTime(), d * 100);
    EXPECT_EQ(testsupport::PartTextureKinds(icon), std::vector<int>(5, 0)) << "five frames, each a picture";
    icon->Ctrl();
    for (int32_t f = 0; f < 5; ++f) {
      zokxMatrix44 m;
      const std::string node = "cmn_difficlty_icon_f" + std::to_string(f);
      ASSERT_EQ(icon->GetNodeWorldMatrix(&m, zokxChunkKey::Make(node.c_str())), 1) << node;
      const float scale = std::hypot(m.m[0][0], m.m[1][0], m.m[2][0]);
      EXPECT_EQ(scale > 0.5f, f == d) << node << " scaled by " << scale;
    }
    zokxDestroy(screen_);
    screen_ = nullptr;
  }
}

}  // namespace
namespace {

// Scene 20 in free battle runs the real character select: two automatic
// players join, pick and the commit fills both sides before the stage
// select and the loading.
using CharaSelectChain = battleselecttest::BattleSelectChainTest;

TEST_F(CharaSelectChain, TwoPlayersPickAndTheBattleIsLoaded) {
  // No tutorial pages: these players answer none.
  save_->options.tutorialSwitch = 1;
  Duel().GetDuelParam().SetMode(1);
  for (int32_t side = 0; side < 2; ++side) Duel().GetDuelParam().GetPlayerParam(side)->SetCharaId(0);
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  // While the screen is open it shows the grid's faces (the root, the
  // fighter's and the random face) and a panel per side.
  uint32_t elements = 0;
  bool panels = false;
  for (int i = 0; i < 200 && !panels; ++i) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
    auto* host = SceneOf<kxSceneBattleSelectChar>(21);
    kxUiBattleSelectChar* screen = host != nullptr ? host->GetScreen() : nullptr;
    if (screen == nullptr || screen->GetState() != kxUiCmnBase::kCmnOpen) continue;
    elements = screen->GetElements().GetCount();
    panels = screen->GetPanel(0) != nullptr && screen->GetPanel(1) != nullptr;
  }
  EXPECT_GE(elements, 3u);
  EXPECT_TRUE(panels);
  const int frames = RunSelection();
  EXPECT_LT(frames, 2000);
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21, 22, 13}));
  const kxDuelParam& param = Duel().GetDuelParam();
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(param.GetPlayerParam(side)->GetCharaId(), testsupport::kSyntheticFighterId);
    EXPECT_EQ(param.GetPlayerParam(side)->GetSupportId(), 0);
  }
  EXPECT_NE(param.GetPlayerParam(0)->GetColour(), param.GetPlayerParam(1)->GetColour());
}

// Two players who only decide, over the synthetic fighters and support
// characters: each picks its side's default fighter (both of them on the
// grid), the support cursor of each side starts on a support face (side 1's
// first step finds no face on the sparse grid and the cursor goes on to
// one), and the selection reaches the stage select with both supports set.
TEST_F(CharaSelectChain, TwoPlayersWhoOnlyDecidePickFightersAndSupports) {
  roster_.UseAllSyntheticFighters(true);
  // No tutorial pages: these players answer none.
  save_->options.tutorialSwitch = 1;
  kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectDecidePad);
  Duel().GetDuelParam().SetMode(1);
  for (int32_t side = 0; side < 2; ++side) {
    kxDuelInput* input = Duel().GetDuelParam().GetPlayerParam(side);
    input->SetCharaId(0);
    input->SetSupport(0, 0, 0);
    input->SetSupportAllowed(1);
  }
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  const int frames = RunSelection();
  EXPECT_LT(frames, 2000);
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21, 22, 13}));
  const kxDuelParam& param = Duel().GetDuelParam();
  // Side 0's cursor starts on the id-3 fighter's face; side 1's goes on to
  // the first face it finds, the id-39 fighter's.
  const int32_t supports[2] = {3, 39};
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(param.GetPlayerParam(side)->GetCharaId(), kxUiBattleSelectChar::kDefaultChara[side]);
    EXPECT_EQ(param.GetPlayerParam(side)->GetSupportId(), supports[side]);
  }
}

// The team battle's select with players who only decide: after each
// member and its support the next member's fighter cursor shows again, on
// a face that member can pick (not the face an earlier member took), so
// every decide goes on and both sides end with three different fighters.
TEST_F(CharaSelectChain, TeamPlayersWhoOnlyDecidePickThreeDifferentMembers) {
  roster_.UseAllSyntheticFighters(true);
  save_->options.tutorialSwitch = 1;
  kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectDecidePad);
  Duel().GetDuelParam().SetMode(13);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t member = 0; member < 3; ++member) {
      kxDuelInput* input = Duel().GetDuelParam().GetMemberParam(side, member);
      input->SetCharaId(0);
      input->SetSupport(0, 0, 0);
      input->SetSupportAllowed(1);
    }
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  int32_t hiddenCursorFrames = 0;
  const int frames = RunSelection(0, 4000, [&] {
    auto* host = SceneOf<kxSceneBattleSelectChar>(21);
    const kxUiBattleSelectChar* screen = host != nullptr ? host->GetScreen() : nullptr;
    if (screen == nullptr || screen->GetState() != kxUiCmnBase::kCmnOpen) return;
    for (int32_t side = 0; side < 2; ++side) {
      const kxBattleSelectSide& s = screen->GetSide(side);
      if (s.done == 0 && s.member > 0 && s.supportPhase == 0 && s.charaCursor.suppressed != 0) ++hiddenCursorFrames;
    }
  });
  EXPECT_LT(frames, 4000);
  EXPECT_EQ(hiddenCursorFrames, 0) << "a later member picked with its fighter cursor hidden";
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21, 22, 13}));
  const kxDuelParam& param = Duel().GetDuelParam();
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    std::set<int32_t> fighters;
    for (int32_t member = 0; member < 3; ++member) {
      const int32_t id = Duel().GetDuelParam().GetMemberParam(side, member)->GetCharaId();
      EXPECT_GT(id, 0) << "member " << member;
      fighters.insert(id);
    }
    EXPECT_EQ(fighters.size(), 3u) << "three different fighters";
  }
}

// The support tutorial shows once under a battle root: the first support
// phase of either side opens it (it is confirmed here), the other side's
// does not, and the root's "btlselTutorial" byte keeps the mark.
TEST_F(CharaSelectChain, TheSupportTutorialOpensOnTheFirstSupportPhaseOnly) {
  roster_.UseAllSyntheticFighters(true);
  kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectDecidePad);
  uint8_t tutorialBits = 0;
  kxScene* base = Scenes().GetSceneAt(Scenes().GetTop());
  kxFramework::Get().sharedObjects->Set(base->GetOwnerRecord(), "btlselTutorial", &tutorialBits);
  save_->options.tutorialSwitch = 0;
  // The player setting tutorial was seen before.
  SetTutorialShown(save_->tutorial.shown, 0, 1);
  Duel().GetDuelParam().SetMode(1);
  for (int32_t side = 0; side < 2; ++side) {
    kxDuelInput* input = Duel().GetDuelParam().GetPlayerParam(side);
    input->SetCharaId(0);
    input->SetSupport(0, 0, 0);
    input->SetSupportAllowed(1);
  }
  std::vector<int32_t> opened;
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  RunSelection(0, 2000, [&] {
    auto* host = SceneOf<kxSceneBattleSelectChar>(21);
    kxUiBattleSelectChar* screen = host != nullptr ? host->GetScreen() : nullptr;
    if (screen == nullptr || screen->GetTutorial() == nullptr || screen->GetTutorial()->IsClosed()) return;
    EXPECT_EQ(screen->GetTutorial()->GetTutorialKey(), NameCrc32String("CSEL_SUPPORT"));
    opened.push_back(screen->GetTutorialSide());
    screen->GetTutorial()->RequestOpenClose(kxUiObjectBase::kRequestClose);
  });
  kxFramework::Get().sharedObjects->Remove(base->GetOwnerRecord(), "btlselTutorial");
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21, 22, 13}));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(tutorialBits & 8, 8);
  EXPECT_TRUE(IsTutorialShown(save_->tutorial.shown, 13));
  EXPECT_EQ(Duel().GetDuelParam().GetPlayerParam(0)->GetSupportId(), 3);
  EXPECT_EQ(Duel().GetDuelParam().GetPlayerParam(1)->GetSupportId(), 39);
}

}  // namespace
