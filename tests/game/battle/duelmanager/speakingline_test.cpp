#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelspeakingline.h"
#include "speakinglinebuilder.h"
#include "zokxhash.h"

namespace {

using testsupport::SpeakingLineBuilder;
using testsupport::SpeakingLineRecord;

class DuelSpeakingLine : public ::testing::Test {
 protected:
  void Load(const SpeakingLineBuilder& builder) {
    payload_ = builder.Build();
    ASSERT_TRUE(lines_.LoadFromPayload(payload_.data(), payload_.size()));
  }
  std::vector<uint8_t> payload_;
  kxDuelSpeakingLine lines_;
};

TEST(DuelSpeakingLineKeys, PairKeyIgnoresOrderAndLineKeyJoinsCodesAndIndex) {
  EXPECT_EQ(kxDuelSpeakingLine::PairKey("1qel", "3abc"), NameCrc32String("1qel3abc"));
  EXPECT_EQ(kxDuelSpeakingLine::PairKey("3abc", "1qel"), NameCrc32String("1qel3abc"));
  EXPECT_EQ(kxDuelSpeakingLine::LineKey("3abc", "1qel", 12), NameCrc32String("3abc1qel12"));
}

TEST_F(DuelSpeakingLine, TwoLinesOfOnePairGetIndices0And1) {
  Load(SpeakingLineBuilder()
           .Add({1, 0, {"AAA", "BBB"}, {"a_first", "b_first"}})
           .Add({1, 0, {"BBB", "AAA"}, {"b_second", "a_second"}}));
  const kxDuelSpeakingLine::Entry* out[8];
  int32_t n = 0;
  lines_.CollectCandidates(0, 1, "AAA", "BBB", out, 8, &n);
  ASSERT_EQ(n, 2);
  std::vector<uint32_t> keys = {out[0]->key, out[1]->key};
  std::vector<uint32_t> expected = {kxDuelSpeakingLine::LineKey("AAA", "BBB", 0),
                                    kxDuelSpeakingLine::LineKey("BBB", "AAA", 1)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);  // sorted by line key
}

TEST_F(DuelSpeakingLine, LineWrittenBAIsFoundForABWithOrder1) {
  Load(SpeakingLineBuilder().Add({1, 0, {"BBB", "AAA"}, {"b_line", "a_line"}}));
  lines_.SetSeed(7);
  lines_.SetPair("AAA", "BBB", nullptr);
  EXPECT_EQ(lines_.GetKindValue(1), 1);  // the first participant is the second fighter
  char line[32];
  ASSERT_EQ(lines_.PickLine(1, "AAA", "BBB", 0, true, nullptr, line, sizeof line), 1);
  EXPECT_STREQ(line, "a_line");
  ASSERT_EQ(lines_.PickLine(1, "AAA", "BBB", 1, true, nullptr, line, sizeof line), 1);
  EXPECT_STREQ(line, "b_line");
}

TEST_F(DuelSpeakingLine, SeededPickRepeatsAndUnknownKindsAnswerNothing) {
  SpeakingLineBuilder builder;
  for (int i = 0; i < 5; ++i) builder.Add({2, 0, {"AAA", "BBB"}, {"a" + std::to_string(i), "b" + std::to_string(i)}});
  Load(builder);
  lines_.SetSeed(3);
  char first[32];
  char again[32];
  ASSERT_EQ(lines_.PickLine(2, "AAA", "BBB", 0, true, nullptr, first, sizeof first), 1);
  ASSERT_EQ(lines_.PickLine(2, "AAA", "BBB", 0, true, nullptr, again, sizeof again), 1);
  EXPECT_STREQ(first, again);
  EXPECT_EQ(lines_.GetKindValue(2), 0);

  for (int32_t kind : {0, 6, -1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(lines_.PickLine(kind, "AAA", "BBB", 0, true, nullptr, first, sizeof first), 0);
    EXPECT_EQ(lines_.GetKindValue(kind), -1);
  }
}

TEST_F(DuelSpeakingLine, PickCopyIsBoundedAndTerminated) {
  Load(SpeakingLineBuilder().Add({3, 0, {"AAA", "BBB"}, {"a_battle_win_line", "b"}}));
  char out[6];
  std::memset(out, 'X', sizeof out);
  ASSERT_EQ(lines_.PickLine(3, "AAA", "BBB", 0, false, nullptr, out, sizeof out), 1);
  EXPECT_STREQ(out, "a_bat");
}

TEST_F(DuelSpeakingLine, MirrorPairAnswersByParticipantIndex) {
  Load(SpeakingLineBuilder().Add({2, 0, {"AAA", "AAA"}, {"first", ""}}));
  char out[32];
  EXPECT_EQ(lines_.PickLine(2, "AAA", "AAA", 0, false, nullptr, out, sizeof out), 1);
  EXPECT_STREQ(out, "first");
  EXPECT_EQ(lines_.GetKindValue(2), 0);
  // The second participant has no line: 0, and the slot stays cleared.
  EXPECT_EQ(lines_.PickLine(2, "AAA", "AAA", 1, false, nullptr, out, sizeof out), 0);
  EXPECT_EQ(lines_.GetKindValue(2), -1);
}

TEST_F(DuelSpeakingLine, SecondSetOnlyAnswersHasLine) {
  Load(SpeakingLineBuilder()
           .Add({4, 1, {"AAA", "BBB"}, {"a_set2", "b_set2"}})
           .Add({4, 0, {"AAA", "BBB"}, {"a_set1", "b_set1"}}));
  EXPECT_TRUE(lines_.HasLine(4, "BBB", "AAA", "b_set2"));
  EXPECT_FALSE(lines_.HasLine(4, "AAA", "BBB", "a_set1"));
  EXPECT_FALSE(lines_.HasLine(5, "AAA", "BBB", "a_set2"));
  char out[32];
  ASSERT_EQ(lines_.PickLine(4, "AAA", "BBB", 0, false, nullptr, out, sizeof out), 1);
  EXPECT_STREQ(out, "a_set1");  // picks come from the first set
}

// Records and strings that do not lie wholly inside the payload are skipped;
// the other records still load.
TEST_F(DuelSpeakingLine, BrokenRecordsAreSkipped) {
  struct Case {
    const char* name;
    void (*breakIt)(std::vector<uint8_t>& payload);
  } const cases[] = {
      {"code offset past the payload",
       [](std::vector<uint8_t>& p) {
         const int64_t far = static_cast<int64_t>(p.size()) * 4;
         std::memcpy(p.data() + SpeakingLineBuilder::RecordField(0, 8), &far, sizeof far);
       }},
      {"line offset before the payload",
       [](std::vector<uint8_t>& p) {
         const int64_t before = -static_cast<int64_t>(SpeakingLineBuilder::RecordField(0, 24)) - 1;
         std::memcpy(p.data() + SpeakingLineBuilder::RecordField(0, 24), &before, sizeof before);
       }},
      {"line offset the most negative there is",
       [](std::vector<uint8_t>& p) {
         const int64_t lowest = INT64_MIN;
         std::memcpy(p.data() + SpeakingLineBuilder::RecordField(0, 24), &lowest, sizeof lowest);
       }},
      {"string without its terminator", [](std::vector<uint8_t>& p) { p.back() = 'x'; }},
      {"record count past the payload",
       [](std::vector<uint8_t>& p) {
         const int32_t count = 1000;
         std::memcpy(p.data() + 4, &count, sizeof count);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Record 0 is the one broken by the first two cases; the last string of
    // the payload belongs to record 1.
    std::vector<uint8_t> payload = SpeakingLineBuilder()
                                       .Add({1, 0, {"AAA", "BBB"}, {"a0", "b0"}})
                                       .Add({2, 0, {"AAA", "BBB"}, {"a1", "b1"}})
                                       .Build();
    c.breakIt(payload);
    kxDuelSpeakingLine lines;
    ASSERT_TRUE(lines.LoadFromPayload(payload.data(), payload.size()));
    const int32_t loaded = lines.GetLineCount(0, 1) + lines.GetLineCount(0, 2);
    EXPECT_EQ(loaded, std::strcmp(c.name, "record count past the payload") == 0 ? 2 : 1);
  }
}

TEST_F(DuelSpeakingLine, KindsOutside1To5AreSkippedAndClearResetsSlots) {
  Load(SpeakingLineBuilder()
           .Add({0, 0, {"AAA", "BBB"}, {"x", "y"}})
           .Add({6, 0, {"AAA", "BBB"}, {"x", "y"}})
           .Add({1, 0, {"AAA", "BBB"}, {"a", "b"}}));
  EXPECT_EQ(lines_.GetLineCount(0, 1), 1);
  lines_.SetPair("AAA", "BBB", nullptr);
  EXPECT_EQ(lines_.GetKindValue(1), 0);
  lines_.Clear();
  EXPECT_EQ(lines_.GetKindValue(1), -1);
  EXPECT_EQ(lines_.GetLineCount(0, 1), 0);
}

TEST(FormatVoiceLineName, KindsAndRefusals) {
  struct Case {
    int32_t kind;
    int32_t result;
    const char* name;
  } const cases[] = {
      {1, 1, "1qel_btlst_00"}, {2, 1, "1qel_roundwin_00"}, {3, 1, "1qel_btlwin_00"}, {4, 0, ""}, {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    char out[32] = {};
    EXPECT_EQ(kxFormatVoiceLineName(c.kind, "1qel", out, sizeof out), c.result);
    EXPECT_STREQ(out, c.name);
  }
  EXPECT_EQ(kxFormatVoiceLineName(2, "1qel", nullptr, 8), 0);
}

}  // namespace
