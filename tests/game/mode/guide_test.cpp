// The guide character over the generated guide file: the side it enters
// at, when it leaves after a line (with and without voice, at 30 and 60
// frames a second), speaking at once or on the next entry, the line picked
// from an entry, the options' switch, a hidden guide, and the common menu
// forwarding the main mode's generated keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "guidecharparambuilder.h"
#include "kernelmanagers.h"
#include "messagefilebuilder.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/guide/kxuiguide.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxuimainmode.h"
#include "versusoffline/kxuiofflinebattlemenu.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace {

constexpr int16_t kGuideTestVoiceBank = 3, kGuideTestVoiceCue = 12;

class GuideTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    const testsupport::GameDataFile file = testsupport::BuildGuideUiFile();
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u);
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::GuideText& t : testsupport::GuideTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    for (const char* id : {"line_a", "line_b", "line_c", "line_d"}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = id;
      records.push_back(r);
    }
    testsupport::MessageRecordSpec voiced;
    voiced.id = "line_voiced";
    voiced.text = "Voiced";
    voiced.bgmId = kGuideTestVoiceBank;
    voiced.bgmCue = kGuideTestVoiceCue;
    records.push_back(voiced);
    payload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageGuide"), "messageGuide", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    testsupport::GuideCharParamBuilder table;
    const std::string chara = testsupport::kGuideCharaNode;
    table.Add({"left", chara, {{"guide_speaker_00", "line_a"}}, 0, 0, 0})
        .Add({"right", chara, {{"guide_speaker_00", "line_b"}}, 1, 0, 0})
        .Add({"right_again", chara, {{"guide_speaker_00", "line_c"}}, 1, 0, 0})
        .Add({"three", chara, {{"s", "line_a"}, {"s", "line_b"}, {"s", "line_c"}}, 0, 1, 1})
        .Add({"gap", chara, {{"s", "line_a"}, {"s", ""}, {"s", "line_c"}, {"s", "line_d"}}, 0, 1, 1})
        .Add({"voiced", chara, {{"guide_speaker_00", "line_voiced"}}, 0, 0, 0})
        .Add({"staying", chara, {{"guide_speaker_00", "line_d"}}, 0, 1, 1});
    table_ = table.Build();
    CreateGuideCharParam()->LoadPayload(table_.data(), table_.size());
    guide_ = std::make_unique<kxUiGuide>();
    guide_->Build();
  }
  void TearDown() override {
    guide_.reset();
    DestroyGuideCharParam();
    UiWindowFixture::TearDown();
  }
  static uint32_t Key(const char* name) { return NameCrc32String(name); }
  // Steps the guide until its state is `state` (at most `frames` steps);
  // the steps taken.
  int32_t RunTo(int32_t state, int32_t frames = 400) {
    int32_t n = 0;
    for (; n < frames && guide_->GetState() != state; ++n) guide_->Ctrl();
    return n;
  }

  std::vector<uint8_t> payload_, table_;
  // Made after the fixture and gone before it: its texts need the text
  // system.
  std::unique_ptr<kxUiGuide> guide_;
};

TEST_F(GuideTest, BuiltGoneAndEntersAtTheEntrysSide) {
  EXPECT_EQ(guide_->GetState(), kxUiGuide::kGone);
  ASSERT_NE(guide_->GetInAnm(), nullptr);
  ASSERT_NE(guide_->GetOutAnm(), nullptr);
  struct Case {
    const char* key;
    float x;
  };
  // Each row follows the one before: a new side moves both frames, the
  // same side leaves them.
  const Case cases[] = {{"right", 1280.0f}, {"right_again", 1280.0f}, {"left", 0.0f}, {"three", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(guide_->SetLine(Key(c.key), 0));
    EXPECT_FLOAT_EQ(guide_->GetInAnm()->GetMatrix().GetTranslation().x, c.x);
    EXPECT_FLOAT_EQ(guide_->GetOutAnm()->GetMatrix().GetTranslation().x, c.x);
    EXPECT_FLOAT_EQ(guide_->GetInAnm()->GetMatrix().GetTranslation().z, -100.0f);
  }
}

TEST_F(GuideTest, LeavesByItselfAfterTheLine) {
  struct Case {
    const char* name;
    int32_t rate;
    int32_t voice;  // handle of the voice, -1 none
    int32_t framesShown;
  };
  const Case cases[] = {{"silent at 30", 30, -1, 60}, {"silent at 60", 60, -1, 120}, {"voiced", 60, 5, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SetFrameRate(static_cast<uint8_t>(c.rate));
    sound_.voiceHandle = c.voice;
    sound_.voices.clear();
    const char* key = c.voice >= 0 ? "voiced" : "left";
    ASSERT_TRUE(guide_->SetLine(Key(key), 0));
    guide_->Open();
    RunTo(kxUiGuide::kShown);
    ASSERT_EQ(guide_->GetState(), kxUiGuide::kShown);
    if (c.voice >= 0) {
      EXPECT_EQ(guide_->GetVoicePhase(), kxUiGuide::kVoicePlaying);
      EXPECT_EQ(sound_.voices, (std::vector<std::pair<int32_t, int32_t>>{{kGuideTestVoiceBank, kGuideTestVoiceCue}}));
      // The voice goes on: the guide stays however long it takes.
      for (int32_t i = 0; i < 300; ++i) guide_->Ctrl();
      EXPECT_EQ(guide_->GetState(), kxUiGuide::kShown);
      sound_.voicePlaying = false;
      guide_->Ctrl();
      EXPECT_EQ(guide_->GetRequestedState(), kxUiGuide::kLeave) << "the voice ended with the bubble open";
      EXPECT_EQ(guide_->GetVoiceSlot(), -1);
    } else {
      EXPECT_EQ(guide_->GetVoicePhase(), kxUiGuide::kTimedWait);
      // The frame of entering the shown state, then the wait.
      const int32_t frames = RunTo(kxUiGuide::kLeave) - 1;
      EXPECT_EQ(frames, c.framesShown);
    }
    EXPECT_TRUE(kxCmnMenuManager::IsGuideTalking(guide_.get()) == false);
    RunTo(kxUiGuide::kGone);
    EXPECT_EQ(guide_->GetState(), kxUiGuide::kGone);
    EXPECT_EQ(guide_->GetCharaAnm(), nullptr) << "the character goes with the guide";
  }
}

TEST_F(GuideTest, TalkWhileShownSpeaksAtOnceSetLineWaitsForOpen) {
  ASSERT_TRUE(guide_->SetLine(Key("staying"), 0));
  EXPECT_EQ(guide_->GetVoicePhase(), kxUiGuide::kLineSet);
  EXPECT_EQ(guide_->GetPendingTextId(), "line_d");
  EXPECT_TRUE(guide_->GetShownTextId().empty());
  for (int32_t i = 0; i < 30; ++i) guide_->Ctrl();
  EXPECT_EQ(guide_->GetState(), kxUiGuide::kGone) << "no Open, no guide";
  EXPECT_TRUE(guide_->GetShownTextId().empty());
  guide_->Open();
  RunTo(kxUiGuide::kShown);
  EXPECT_EQ(guide_->GetShownTextId(), "line_d");
  EXPECT_EQ(std::string(guide_->GetBubbleText()->GetText().c_str()), "line_d");
  // Shown: the next line replaces it at once.
  ASSERT_TRUE(guide_->Talk(Key("left"), 1, 0));
  EXPECT_EQ(guide_->GetShownTextId(), "line_a");
  EXPECT_TRUE(guide_->GetPendingTextId().empty());
  EXPECT_EQ(guide_->GetVoicePhase(), kxUiGuide::kTimedWait);
  // An unknown key changes nothing.
  EXPECT_FALSE(guide_->Talk(Key("nobody"), 1, 0));
  EXPECT_EQ(guide_->GetShownTextId(), "line_a");
  guide_->Hide();
  EXPECT_EQ(guide_->GetVoicePhase(), kxUiGuide::kSilent);
  RunTo(kxUiGuide::kGone);
  EXPECT_EQ(guide_->GetState(), kxUiGuide::kGone);
}

// A screen cuts the guide short with a press (StopVoice) and waits for it
// to be silent: a line without a voice ends too, the one waiting for the
// guide to come in and the one on its timed wait alike, so that no screen
// waits on a line nobody hears.
TEST_F(GuideTest, ALineCutShortIsOverWhateverItsVoice) {
  struct Case {
    const char* what;
    const char* key;
    bool open;  // opened and run until shown
  } const cases[] = {
      {"set, the guide not come in", "staying", false},
      {"shown, on its timed wait", "staying", true},
      {"shown, its voice playing or none to play", "voiced", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(guide_->SetLine(Key(c.key), 0));
    if (c.open) {
      guide_->Open();
      RunTo(kxUiGuide::kShown);
    }
    ASSERT_TRUE(kxCmnMenuManager::IsGuideTalking(guide_.get()));
    guide_->StopVoice();
    EXPECT_FALSE(kxCmnMenuManager::IsGuideTalking(guide_.get()));
    guide_->Hide();
    RunTo(kxUiGuide::kGone);
  }
}

// A silent line cut short on its timed wait ends as the wait would have
// ended it: a guide that does not stay leaves (it stood over the next
// screen with its bubble open), one that stays keeps standing.
TEST_F(GuideTest, ASilentLineCutShortEndsAsItsWaitWould) {
  struct Case {
    const char* key;
    int32_t finalState;
  } const cases[] = {{"left", kxUiGuide::kGone}, {"staying", kxUiGuide::kShown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(guide_->SetLine(Key(c.key), 0));
    guide_->Open();
    RunTo(kxUiGuide::kShown);
    ASSERT_EQ(guide_->GetVoicePhase(), kxUiGuide::kTimedWait);
    guide_->Ctrl();
    guide_->StopVoice();
    RunTo(kxUiGuide::kGone, 100);
    EXPECT_EQ(guide_->GetState(), c.finalState);
    guide_->Hide();
    RunTo(kxUiGuide::kGone);
  }
}

TEST_F(GuideTest, LinesPickedFromTheFilledSlotsBeforeTheFirstGap) {
  struct Case {
    const char* key;
    std::set<std::string> lines;
  };
  const Case cases[] = {{"three", {"line_a", "line_b", "line_c"}}, {"gap", {"line_a"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    zokxRandomSeed(1234);
    std::set<std::string> seen;
    for (int32_t i = 0; i < 60; ++i) {
      ASSERT_TRUE(guide_->SetLine(Key(c.key), 0));
      seen.insert(guide_->GetPendingTextId());
    }
    EXPECT_EQ(seen, c.lines);
  }
}

TEST_F(GuideTest, TheOptionsSwitchTurnsTheGuideOff) {
  ScopedSaveRecord save;
  save->options.mainModeSwitch = 1;
  EXPECT_FALSE(guide_->Talk(Key("left"), 1, 0));
  EXPECT_FALSE(guide_->SetLine(Key("left"), 0));
  guide_->Open();
  EXPECT_EQ(guide_->GetRequestedState(), -1);
  EXPECT_EQ(guide_->GetVoicePhase(), kxUiGuide::kSilent);
  save->options.mainModeSwitch = 0;
  EXPECT_TRUE(guide_->SetLine(Key("left"), 0));
  guide_->Open();
  EXPECT_EQ(guide_->GetRequestedState(), kxUiGuide::kAppear);
}

TEST_F(GuideTest, AHiddenGuideRunsButDrawsNothing) {
  auto anyDrawRequested = [this] {
    for (const kxUiObject* element : guide_->GetElements().GetElements())
      if (element->drawRequested != 0) return true;
    return false;
  };
  for (int32_t hidden : {1, 0}) {
    SCOPED_TRACE(hidden);
    ASSERT_TRUE(guide_->SetLine(Key("staying"), hidden));
    guide_->Open();
    RunTo(kxUiGuide::kShown);
    ASSERT_EQ(guide_->GetState(), kxUiGuide::kShown);
    EXPECT_EQ(guide_->GetShownTextId(), "line_d") << "the line is spoken";
    guide_->Draw();
    EXPECT_EQ(anyDrawRequested(), hidden == 0);
    for (kxUiObject* element : guide_->GetElements().GetElements()) element->drawRequested = 0;
    guide_->Hide();
    RunTo(kxUiGuide::kGone);
  }
}

// The board's guide line through the common menu, over the generated
// table: every generated key names its entry, and the menu's guide comes
// in and speaks the line.
TEST_F(GuideTest, TheCommonMenuSpeaksTheBoardsGeneratedLines) {
  DestroyGuideCharParam();
  const std::vector<uint8_t> game = testsupport::GameGuideTable().Build();
  GuideCharParam* table = CreateGuideCharParam();
  table->LoadPayload(game.data(), game.size());
  for (const testsupport::GuideEntryKey& k : testsupport::GameGuideKeys()) {
    SCOPED_TRACE(k.stem);
    const GuideCharEntry* entry = table->Find(k.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name.rfind(k.stem, 0), 0u) << entry->name;
    EXPECT_EQ(entry->name.find('\0'), std::string::npos);
    EXPECT_EQ(entry->chara, testsupport::kGuideCharaNode);
  }

  testsupport::InstallKernelManagers(false);
  auto* heldMenus = new kxCmnMenuManager();
  kxCmnMenuManager& menus = *heldMenus;
  kxGame::Get().owned.cmnMenuManager = &menus;
  menus.ApplySceneAction(49);
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  ASSERT_NE(menu, nullptr);
  menu->Ctrl();
  kxUiGuide* guide = menu->GetGuide();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->IsBuilt());
  menus.GuideTalk(kxUiMainMode::kDecideLine);
  EXPECT_TRUE(kxCmnMenuManager::IsGuideTalking(guide));
  EXPECT_EQ(guide->GetRequestedState(), kxUiGuide::kAppear);
  for (int32_t i = 0; i < 120 && guide->GetState() != kxUiGuide::kShown; ++i) menu->Ctrl();
  ASSERT_EQ(guide->GetState(), kxUiGuide::kShown);
  const std::string shown = guide->GetShownTextId();
  EXPECT_EQ(shown.rfind("guide_line_", 0), 0u) << shown;
  std::string expected;
  for (const testsupport::GuideText& t : testsupport::GuideTexts())
    if (t.id == shown) expected = t.english;
  EXPECT_EQ(std::string(guide->GetBubbleText()->GetText().c_str()), expected);
  EXPECT_EQ(std::string(guide->GetNameText()->GetText().c_str()), "Guide");
  ASSERT_NE(guide->GetCharaAnm(), nullptr);
  EXPECT_EQ(guide->GetCharaAnm()->visible, 1);
  // A second line while it is in is spoken at once.
  menus.GuideTalk(kxUiMainMode::kCancelLine);
  EXPECT_NE(guide->GetShownTextId(), shown);
  kxGame::Get().owned.cmnMenuManager = nullptr;
  delete heldMenus;
  testsupport::RemoveKernelManagers();
}

// The offline battle menu's lines through the common menu, over the
// generated table: a line of the table brings the guide in; the one said
// on leaving the menu has no entry and leaves the guide out, so that no
// empty box stays over the mode select.
TEST_F(GuideTest, TheCommonMenuBringsNoGuideInForAKeyWithoutALine) {
  DestroyGuideCharParam();
  const std::vector<uint8_t> game = testsupport::GameGuideTable().Build();
  CreateGuideCharParam()->LoadPayload(game.data(), game.size());
  testsupport::InstallKernelManagers(false);
  struct Case {
    uint32_t key;
    bool comesIn;
  };
  const uint32_t freeBattleLine = kxUiOfflineBattleMenu::kItems[kxUiOfflineBattleMenu::kItemFree].guideKey;
  for (const Case& c : {Case{kxUiOfflineBattleMenu::kGuideLeave, false}, Case{freeBattleLine, true}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(GetGuideCharParam()->Find(c.key) != nullptr, c.comesIn);
    auto* heldMenus = new kxCmnMenuManager();
    kxGame::Get().owned.cmnMenuManager = heldMenus;
    heldMenus->ApplySceneAction(49);
    kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
    ASSERT_NE(menu, nullptr);
    menu->Ctrl();
    kxUiGuide* guide = menu->GetGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->IsBuilt());
    heldMenus->GuideTalk(c.key);
    EXPECT_EQ(kxCmnMenuManager::IsGuideTalking(guide), c.comesIn);
    for (int32_t i = 0; i < 120; ++i) menu->Ctrl();
    EXPECT_EQ(guide->GetState(), c.comesIn ? kxUiGuide::kShown : kxUiGuide::kGone);
    kxGame::Get().owned.cmnMenuManager = nullptr;
    delete heldMenus;
  }
  testsupport::RemoveKernelManagers();
}

}  // namespace
