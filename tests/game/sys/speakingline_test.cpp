#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speakinglinefixture.h"
#include "sys/kxobjectholder.h"
#include "sys/kxspeakingline.h"
#include "system/message/kxspeakinglinemanager.h"

namespace {

using Log = std::vector<std::string>;

class SpeakingLine : public testsupport::SpeakingLineFixture {};

TEST_F(SpeakingLine, AutoWithTimeShowsOnlyTheSubtitle) {
  EXPECT_EQ(PlaySpeakingLineAuto("LINE_A", 1, 90.0f), 1);
  EXPECT_EQ(Lines().GetMode(), kxSpeakingLineManager::kSubtitleOnly);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->GetHoldTime(), 90 * 3000 / 60);
  EXPECT_EQ(Lines().GetLine()->GetSlot(), 2);  // player 1's music player
  EXPECT_TRUE(voices_.log.empty());
}

TEST_F(SpeakingLine, AutoWithoutTimeTimesTheVoice) {
  voices_.cueLength = 1600;
  EXPECT_EQ(PlaySpeakingLineAuto("LINE_A", 0, 0.0f), 1);
  EXPECT_EQ(Lines().GetMode(), kxSpeakingLineManager::kSubtitleAndVoice);
  ASSERT_NE(Window(), nullptr);
  // (1.6 s + 0.4 s) at 60 frames per second, in UI time.
  EXPECT_NEAR(Window()->GetHoldTime(), 120 * 50, 50);
  EXPECT_EQ(voices_.log, (Log{"stop 1", "play 1 7 3"}));
  voices_.log.clear();
  EXPECT_EQ(PlaySpeakingLineAuto("", 0, 0.0f), 0);
  EXPECT_EQ(PlaySpeakingLineAuto(nullptr, 0, 10.0f), 0);
  EXPECT_TRUE(voices_.log.empty());
}

TEST_F(SpeakingLine, StopEndsTheLineAndTheMusicPlayersThatPlay) {
  ASSERT_EQ(PlaySpeakingLine("LINE_A", 0, 1, 0, -1.0f, -1.0f, -1.0f), 1);
  voices_.playing[0] = true;
  voices_.log.clear();
  EXPECT_EQ(IsSpeakingLineIdle(), 0);
  StopSpeakingLines();
  EXPECT_EQ(IsSpeakingLineIdle(), 1);
  EXPECT_EQ(voices_.log, (Log{"stop 0", "stop 1"}));
  voices_.log.clear();
  voices_.playing[2] = true;
  StopSpeakingVoice(3);
  StopSpeakingVoice(0);
  EXPECT_TRUE(voices_.log.empty());
  StopSpeakingVoice(2);
  EXPECT_EQ(voices_.log, (Log{"stop 2"}));
}

TEST_F(SpeakingLine, VoiceQueries) {
  voices_.playing[0] = voices_.playing[1] = true;
  EXPECT_EQ(IsSpeakingVoiceFree(3), 1);
  EXPECT_EQ(IsSpeakingVoiceFree(0), 0);
  EXPECT_EQ(IsSpeakingVoiceFree(2), 1);
  EXPECT_EQ(IsSpeakingVoicePlaying(1), 1);
  EXPECT_EQ(IsSpeakingVoicePlaying(3), 0);
  EXPECT_EQ(IsSpeakingVoicePlaying(-1), 0);
  EXPECT_EQ(IsSpeakingLineIdle(), 1);
}

TEST_F(SpeakingLine, WithoutTheManagerEveryCallDoesNothing) {
  kxSpeakingLineManager::Destroy();
  voices_.playing[0] = true;
  EXPECT_EQ(PlaySpeakingLine("LINE_A", 0, 1, 0, 1.0f, 0, 0), 0);
  EXPECT_EQ(PlaySpeakingLineAuto("LINE_A", 0, 1.0f), 0);
  StopSpeakingLines();
  StopSpeakingVoice(0);
  EXPECT_TRUE(voices_.log.empty());
  EXPECT_EQ(IsSpeakingVoiceFree(3), 0);
  EXPECT_EQ(IsSpeakingLineIdle(), 0);
}

TEST(ObjectHolder, SetReleasesThePreviousObject) {
  static std::vector<std::string> log;
  struct Obj : kxHeldObject {
    explicit Obj(std::string n) : name(std::move(n)) {}
    ~Obj() override { log.push_back("delete " + name); }
    void Begin() override { log.push_back("begin " + name); }
    void End() override { log.push_back("end " + name); }
    void Update() override { log.push_back("update " + name); }
    std::string name;
  };
  log.clear();
  kxObjectHolder holder;
  holder.Update();
  holder.Set(new Obj("a"));
  holder.Update();
  holder.Set(new Obj("b"));
  holder.Set(nullptr);
  EXPECT_EQ(holder.Get(), nullptr);
  EXPECT_EQ(log,
            (std::vector<std::string>{"begin a", "update a", "end a", "delete a", "begin b", "end b", "delete b"}));
  Obj kept("c");
  holder.Set(&kept);
  holder.Clear();  // forgets without deleting
  EXPECT_EQ(holder.Get(), nullptr);
}

}  // namespace
