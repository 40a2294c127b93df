#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "duelframe.h"
#include "speakinglinebuilder.h"

namespace {

using testsupport::DuelFrame;
using testsupport::SpeakingLineBuilder;

// The speaking lines draw from side 0's fighter's generator: the battle
// start seed once, and every unseeded pick. A duel from one seed picks the
// same lines and leaves the same generator state, frame by frame.
struct Frame {
  uint64_t random;
  int32_t order;
  std::string line;
  uint32_t duel;
};

std::vector<Frame> Replay(int32_t seed, const std::vector<uint8_t>& payload) {
  DuelFrame f;
  kxDuelManager& duel = f.Duel();
  f.Fighter(0).SetRandomState(static_cast<uint64_t>(seed));
  f.Fighter(1).SetRandomState(static_cast<uint64_t>(seed));
  kxDuelSpeakingLine& lines = duel.GetSpeakingLine();
  EXPECT_TRUE(lines.LoadFromPayload(payload.data(), payload.size()));
  duel.SetupJudge();
  duel.GetJudge().BeginRound();
  duel.GetJudge().SetActive();
  duel.SetSpeakingPair("AAA", "BBB");
  std::vector<Frame> frames;
  for (int32_t i = 0; i < 120; ++i) {
    f.Step();
    char line[32] = {};
    // A round-win line every tenth frame, unseeded, for alternating sides.
    if (i % 10 == 3) duel.PickSpeakingLine(2, "AAA", "BBB", i % 2, false, line, sizeof line);
    frames.push_back({f.Fighter(0).GetRandomState(), duel.GetSpeakingLineKindValue(1), line,
                      static_cast<uint32_t>(duel.GetFrameCount())});
  }
  lines.Clear();
  return frames;
}

TEST(DuelSpeakingLineReplay, SameSeedSameLinesFrameByFrame) {
  SpeakingLineBuilder builder;
  for (int i = 0; i < 6; ++i) {
    builder.Add({1, 0, {"AAA", "BBB"}, {"a_start" + std::to_string(i), "b_start" + std::to_string(i)}});
    builder.Add({2, 0, {i % 2 ? "BBB" : "AAA", i % 2 ? "AAA" : "BBB"}, {"x_win" + std::to_string(i), "y_win"}});
  }
  const std::vector<uint8_t> payload = builder.Build();
  const std::vector<Frame> first = Replay(1234, payload);
  const std::vector<Frame> second = Replay(1234, payload);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i].random, second[i].random);
    EXPECT_EQ(first[i].order, second[i].order);
    EXPECT_EQ(first[i].line, second[i].line);
    EXPECT_EQ(first[i].duel, second[i].duel);
  }
  // The picks did draw: another seed leaves another generator state.
  const std::vector<Frame> other = Replay(99, payload);
  EXPECT_NE(first.back().random, other.back().random);
}

}  // namespace
