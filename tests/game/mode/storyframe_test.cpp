// The story frame over the generated common menu and story title files:
// one frame at a time, the title's frame by story part, the frame hidden
// while its key-help bar goes on, and the key entries of the prologue's
// pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "messagefilebuilder.h"
#include "mode/story/kxuistoryframe.h"
#include "storyframebuilder.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxuianm.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

class StoryFrameTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::GameDataFile> files;
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles())
      if (file.path == testsupport::kCmnMenuFile) files.push_back(std::move(file));
    files.push_back(testsupport::BuildStoryTextFile());
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"story_t003", "Story"}, {"MSG_Next", "Next"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageStory"), "messageStory", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxGame::Get().owned.duelManager = &duel_;
    // As the game installs it.
    kxSetStoryPartSource([]() -> int32_t {
      const kxDuelManager* duel = kxGame::Get().owned.duelManager;
      return duel != nullptr ? duel->GetDuelParam().GetStoryPart() : 0;
    });
  }
  void TearDown() override {
    DestroyStoryFrame();
    kxSetStoryPartSource(nullptr);
    kxGame::Get().owned.duelManager = nullptr;
    UiWindowFixture::TearDown();
  }
  // Frames of the frame's own step until it is open.
  bool RunToOpen() {
    kxUiStoryFrame* frame = GetStoryFrame();
    for (int32_t i = 0; i < 120 && frame->GetState() != kxUiCmnBase::kCmnOpen; ++i) frame->Ctrl();
    return frame->GetState() == kxUiCmnBase::kCmnOpen;
  }
  static std::vector<std::string> KeyTexts(const kxUiKeyHelpApp* bar) {
    std::vector<std::string> texts;
    for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
      if (entry->string != nullptr) texts.emplace_back(entry->string);
    return texts;
  }

  kxDuelManager duel_;
  std::vector<uint8_t> textPayload_;
};

TEST_F(StoryFrameTest, OneFrameAtATimeOpensOnceAndLoops) {
  EXPECT_TRUE(IsStoryFrameSettled()) << "no frame";
  SetStoryFrameShown(0);
  SetStoryFrameNextKey(1);
  EXPECT_EQ(GetStoryFrame(), nullptr);
  CreateStoryFrame();
  kxUiStoryFrame* frame = GetStoryFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsBuilt());
  EXPECT_EQ(frame->GetState(), kxUiCmnBase::kCmnOpenStart);
  EXPECT_TRUE(IsStoryFrameSettled()) << "the in group stands at its start";
  ASSERT_TRUE(RunToOpen());
  EXPECT_TRUE(IsStoryFrameSettled());
  EXPECT_EQ(frame->GetPartAnm(kxUiStoryFrame::kFrameIn)->visible, 0) << "the loop replaced it";
  EXPECT_EQ(frame->GetPartAnm(kxUiStoryFrame::kFrameLoop)->visible, 1);
  EXPECT_EQ(frame->GetPartAnm(kxUiStoryFrame::kTitleFrameIn)->visible, 1);
  // A second creation keeps the open frame as it is.
  CreateStoryFrame();
  EXPECT_EQ(GetStoryFrame(), frame);
  EXPECT_EQ(frame->GetState(), kxUiCmnBase::kCmnOpen);
  DestroyStoryFrame();
  EXPECT_EQ(GetStoryFrame(), nullptr);
  EXPECT_TRUE(IsStoryFrameSettled());
}

// The title's frame is the story part's; the main mode sets no part and
// gets the first title.
TEST_F(StoryFrameTest, TitleFrameByStoryPart) {
  struct Case {
    int8_t part;
    int32_t time;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 200}, Case{8, 700}}) {
    SCOPED_TRACE(int(c.part));
    duel_.GetDuelParam().SetStoryPosition(c.part, 0, 0);
    CreateStoryFrame();
    ASSERT_NE(GetStoryFrame(), nullptr);
    const kxUiAnm* title = GetStoryFrame()->GetPartAnm(kxUiStoryFrame::kTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetTime(), c.time);
    EXPECT_EQ(title->visible, 1);
    DestroyStoryFrame();
  }
}

// Hidden, the frame neither steps nor draws; its key-help bar, on its own
// task, closes and keeps running, and opens again when the frame shows.
TEST_F(StoryFrameTest, HiddenFrameStopsWhileItsBarRuns) {
  CreateStoryFrame();
  kxUiStoryFrame* frame = GetStoryFrame();
  kxUiKeyHelpApp* bar = frame->GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  for (int32_t i = 0; i < 10; ++i) bar->Ctrl();
  EXPECT_EQ(bar->GetPhase(), kxUiTransition::kOpened);
  SetStoryFrameShown(0);
  for (int32_t i = 0; i < 10; ++i) {
    frame->Ctrl();
    frame->Draw();
    bar->Ctrl();
  }
  EXPECT_EQ(frame->GetState(), kxUiCmnBase::kCmnOpenStart) << "no step while hidden";
  EXPECT_EQ(frame->GetPartAnm(kxUiStoryFrame::kTitle)->drawRequested, 0) << "no draw while hidden";
  EXPECT_EQ(bar->GetPhase(), kxUiTransition::kClosed);
  SetStoryFrameShown(1);
  frame->Draw();
  EXPECT_EQ(frame->GetPartAnm(kxUiStoryFrame::kTitle)->drawRequested, 1);
  EXPECT_TRUE(RunToOpen());
  EXPECT_NE(bar->GetPhase(), kxUiTransition::kClosed);
}

TEST_F(StoryFrameTest, NextKeyComesBeforeTheStoryKey) {
  CreateStoryFrame();
  const kxUiKeyHelpApp* bar = GetStoryFrame()->GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(KeyTexts(bar), (std::vector<std::string>{"Story"}));
  SetStoryFrameNextKey(1);
  EXPECT_EQ(KeyTexts(bar), (std::vector<std::string>{"Next", "Story"}));
  SetStoryFrameNextKey(0);
  EXPECT_EQ(KeyTexts(bar), (std::vector<std::string>{"Story"}));
}

}  // namespace
