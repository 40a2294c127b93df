// The speaking-line player: which kinds touch the music players and the
// subtitle, how long a line lasts (its own hold time or its voice), a voice
// slot outside the three players, the online battle's wait, unknown ids and
// kinds, and the stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kxframework.h"
#include "kxtaskmanager.h"
#include "network/kxnetbattlescenectrl.h"
#include "speakinglinefixture.h"
#include "system/ui/cmn/kxuisubtitle.h"

namespace {

using Log = std::vector<std::string>;

class SpeakingLines : public testsupport::SpeakingLineFixture {};

TEST_F(SpeakingLines, AVoiceOnlyLinePlaysItsVoiceWithoutASubtitleUntilTheVoiceEnds) {
  ASSERT_EQ(Lines().Speak("LINE_VOICE", 0, 1, kxSpeakingLineManager::kVoiceOnly, -1.0f, -1.0f, -1.0f), 1);
  EXPECT_EQ(voices_.log, (Log{"stop 1", "play 1 7 4"}));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(Lines().IsIdle());
  for (int32_t frame = 0; frame < 10; ++frame) Frame();
  EXPECT_FALSE(Lines().IsIdle());
  voices_.EndVoice(1);
  Frame();
  EXPECT_TRUE(Lines().IsIdle());
  EXPECT_EQ(Lines().GetVoiceSlot(), 0);
}

TEST_F(SpeakingLines, ASubtitleOnlyLineNeverTouchesTheMusicPlayers) {
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 1, kxSpeakingLineManager::kSubtitleOnly, 30.0f, -1.0f, -1.0f), 1);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->GetLine(0)->text, "Alpha line");
  int32_t frames = 0;
  while (!Lines().IsIdle() && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(Lines().IsIdle());
  // 30 frames of hold and four of fading; the step that clears the window
  // ends the line.
  EXPECT_EQ(frames, 30 + 4);
  EXPECT_TRUE(voices_.log.empty());
  EXPECT_EQ(voices_.queries, 0);
}

TEST_F(SpeakingLines, AHeldLineEndsWithItsSubtitleWhileTheVoiceStillPlays) {
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 2, kxSpeakingLineManager::kSubtitleAndVoice, 90.0f, -1.0f, -1.0f), 1);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->GetHoldTime(), 4500);
  EXPECT_FALSE(Lines().FollowsVoice());
  EXPECT_EQ(voices_.log, (Log{"stop 2", "play 2 7 3"}));
  for (int32_t frame = 0; frame < 90 + 3; ++frame) Frame();
  EXPECT_FALSE(Lines().IsIdle());
  EXPECT_TRUE(voices_.playing[2]);
  Frame();
  EXPECT_TRUE(Lines().IsIdle());
  EXPECT_FALSE(voices_.playing[2]);  // the line's voice is stopped with it
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(SpeakingLines, ALineWithoutAHoldLastsAsLongAsItsVoice) {
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 1, kxSpeakingLineManager::kSubtitleAndVoice, -1.0f, -1.0f, -1.0f), 1);
  EXPECT_TRUE(Lines().FollowsVoice());
  for (int32_t frame = 0; frame < 500; ++frame) Frame();
  EXPECT_FALSE(Lines().IsIdle());
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->HasText());
  voices_.EndVoice(1);
  Frame();
  EXPECT_TRUE(Lines().IsIdle());
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(SpeakingLines, ASlotOutsideTheThreePlayersStartsNoVoiceAndEndsAtTheNextStep) {
  for (int32_t slot : {3, -1}) {
    SCOPED_TRACE(slot);
    voices_.log.clear();
    ASSERT_EQ(Lines().Speak("LINE_A", 0, slot, kxSpeakingLineManager::kSubtitleAndVoice, -1.0f, -1.0f, -1.0f), 1);
    EXPECT_TRUE(voices_.log.empty());
    EXPECT_FALSE(Lines().IsIdle());
    Frame();
    EXPECT_TRUE(Lines().IsIdle());
    EXPECT_TRUE(voices_.log.empty());
  }
}

TEST_F(SpeakingLines, TheOnlineBattlesWaitKeepsALineRunning) {
  kxTaskManager tasks;
  kxFramework::Get().taskManager = &tasks;
  kxNetBattleSceneCtrl online;
  kxNetBattleSceneCtrl::SetInstance(&online);
  ASSERT_EQ(Lines().Speak("LINE_VOICE", 0, 1, kxSpeakingLineManager::kVoiceOnly, -1.0f, -1.0f, -1.0f), 1);
  voices_.EndVoice(1);
  tasks.PushBlockMask(1);
  Frame();
  EXPECT_FALSE(Lines().IsIdle());
  tasks.PopBlockMask();
  // Another bit does not hold it.
  tasks.PushBlockMask(2);
  Frame();
  EXPECT_TRUE(Lines().IsIdle());
  tasks.PopBlockMask();
  kxNetBattleSceneCtrl::SetInstance(nullptr);
  kxSpeakingLineManager::Destroy();  // its window's tasks leave the task manager
  kxFramework::Get().taskManager = nullptr;
}

TEST_F(SpeakingLines, UnknownTextsAndKinds) {
  // An unknown id starts nothing.
  EXPECT_EQ(Lines().Speak("LINE_NONE", 0, 1, kxSpeakingLineManager::kSubtitleAndVoice, 90.0f, -1.0f, -1.0f), 0);
  EXPECT_TRUE(Lines().IsIdle());
  EXPECT_EQ(Lines().GetLine(), nullptr);
  // A kind that neither shows nor plays counts as running until the next
  // step, and then ends.
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 1, 3, 90.0f, -1.0f, -1.0f), 1);
  EXPECT_TRUE(voices_.log.empty());
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(Lines().IsIdle());
  Frame();
  EXPECT_TRUE(Lines().IsIdle());
}

TEST_F(SpeakingLines, ANewLineReplacesTheRunningOneAndStopEndsEverything) {
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 1, kxSpeakingLineManager::kSubtitleAndVoice, -1.0f, -1.0f, -1.0f), 1);
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 2, kxSpeakingLineManager::kSubtitleAndVoice, -1.0f, -1.0f, -1.0f), 1);
  EXPECT_NE(Window(), nullptr);
  // The voice of another slot keeps playing.
  EXPECT_TRUE(voices_.playing[1]);
  EXPECT_TRUE(voices_.playing[2]);
  Lines().Stop();
  EXPECT_TRUE(Lines().IsIdle());
  EXPECT_EQ(Lines().GetMode(), kxSpeakingLineManager::kStopped);
  EXPECT_EQ(Lines().GetLine(), nullptr);
  EXPECT_FALSE(voices_.playing[1] || voices_.playing[2]);
}

TEST_F(SpeakingLines, TheSecondPresetPlacesALeftAlignedBlockLower) {
  Lines().SetSubtitlePreset(1);
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 1, kxSpeakingLineManager::kSubtitleOnly, -1.0f, -1.0f, -1.0f), 1);
  ASSERT_NE(Window(), nullptr);
  EXPECT_FLOAT_EQ(Window()->GetPosition().y, 678.0f);
  const float width = Window()->GetMaxWidth();
  EXPECT_NEAR(Window()->LineAnchor(0).x, 640.0f - 1.1f * width / 2.0f, 1e-3f);
  Lines().SetSubtitlePreset(0);
  ASSERT_EQ(Lines().Speak("LINE_A", 0, 1, kxSpeakingLineManager::kSubtitleOnly, -1.0f, -1.0f, -1.0f), 1);
  EXPECT_FLOAT_EQ(Window()->GetPosition().y, 640.0f);
  EXPECT_FLOAT_EQ(Window()->LineAnchor(0).x, 640.0f);
}

}  // namespace
