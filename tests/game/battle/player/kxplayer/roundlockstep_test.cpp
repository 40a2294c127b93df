// A scripted duel over a knock-out and the next round's reset, run twice
// from one seed, threaded and inline: walks, jumps, special moves of the
// fighter's data, hits with their damage cries (the generator draws),
// guards, the dead reaction, both fighters back on the stage centre with
// full life and control.
#include <gtest/gtest.h>

#include <vector>

#include "battle/player/kxplayer.h"
#include "duelharness.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kFrames = 1200;
constexpr int32_t kKnockOutFrame = 560;
constexpr int32_t kNextRoundFrame = 700;
// The fighter's two data special moves.
constexpr int32_t kSpecialMove1 = 67;
constexpr int32_t kSpecialMove2 = 68;

// Stick angles: forward for side 0 is 0 degrees, for side 1 180; up 90.
std::vector<PadRow> SideRows(int32_t side) {
  const float forward = side == 0 ? 0.0f : 180.0f;
  const float back = side == 0 ? 180.0f : 0.0f;
  std::vector<PadRow> rows;
  for (int32_t base : {0, kNextRoundFrame}) {
    rows.push_back({base + 10 + side * 5, 0x10, {1.0f, forward}});  // walk in
    rows.push_back({base + 60, 0, {}});
    rows.push_back({base + 90 + side * 20, 0x10, {1.0f, 90.0f}});  // jump
    rows.push_back({base + 96 + side * 20, 0, {}});
    rows.push_back({base + 160, 0x10, {0.6f, back}});  // back off / guard
    rows.push_back({base + 260, 0, {}});
    rows.push_back({base + 300 + side * 9, 0x10, {1.0f, forward}});
    rows.push_back({base + 340, 0, {}});
  }
  return rows;
}

void Script(DuelHarness& h, int32_t frame) {
  kxPlayer& a = h.Fighter(0);
  kxPlayer& b = h.Fighter(1);
  const int32_t local = frame >= kNextRoundFrame ? frame - kNextRoundFrame : frame;
  // Hits both ways, some into a guard, each with its cry.
  if (local == 120 || local == 130 || local == 200 || local == 380) {
    h.ScriptAttack(0, DuelHarness::ScriptedAttack{});
    b.PlayDamageVoice();
  }
  if (local == 220 || local == 228) {
    h.ScriptAttack(1, DuelHarness::ScriptedAttack{});
    a.PlayDamageVoice();
  }
  // Each side asks for a special move of its data now and then.
  if (local == 75 || local == 360) a.GetActionManager().RequestActionEx(kSpecialMove1, 5, true, false, 14, -1);
  if (local == 80 || local == 365) b.GetActionManager().RequestActionEx(kSpecialMove2, 5, true, false, 14, -1);
  if (frame == kKnockOutFrame) {
    h.Duel().GetSideSlot(1).SubLife(b.GetLife());
    b.SetDead();
    b.SetKoKindBit(33);
    b.StartKnockout();
  }
  if (frame == kKnockOutFrame + 40) b.StartDeadDuelDownLand();
  if (frame == kNextRoundFrame) {
    for (kxPlayer* p : {&a, &b}) {
      p->ClearDeath();
      p->ClearKoKindBits();
      p->ResetMoveState();
    }
    a.ResetToStageCentre(0);
  }
}

struct DuelRun {
  std::vector<uint32_t> sums;
  float lifeAfterReset[2] = {0.0f, 0.0f};
  bool deadBeforeReset = false;
  // Frames a special move was the current action, per side.
  int32_t specialFrames[2] = {0, 0};
};

// The fighter's special-move file: two plain moves.
void InstallSpecialMoves(DuelHarness& h) {
  const SpmDataBuilder moves = SpmDataBuilder("7str").Move({"spm", "1", "normal"}).Move({"spm", "2", "normal"});
  ASSERT_TRUE(h.Load().Write(moves.Path(), moves.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(moves.Path().c_str(), false), nullptr);
}

DuelRun RunDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  h.Start(seed, threaded);
  for (int32_t slot = 0; slot < 2; ++slot) h.Pads().SetFrames(slot, MakePadFrames(SideRows(slot), kFrames));
  DuelRun run;
  for (int32_t i = 0; i < kFrames; ++i) {
    if (i == kNextRoundFrame) run.deadBeforeReset = h.Fighter(1).IsDead();
    Script(h, i);
    h.Step();
    if (i == kNextRoundFrame)
      for (int32_t side = 0; side < 2; ++side) run.lifeAfterReset[side] = h.Fighter(side).GetLife();
    run.sums.push_back(h.Checksum());
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t current = h.Fighter(side).GetActionManager().GetCurrentId();
      if (current == kSpecialMove1 || current == kSpecialMove2) ++run.specialFrames[side];
    }
  }
  return run;
}

void ExpectSame(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << what << ", frame " << i;
}

TEST(RoundLockstep, AKnockOutAndTheNextRoundsResetGiveOneChecksumPerFrame) {
  DuelHarness h(60);
  InstallSpecialMoves(h);
  const DuelRun threaded = RunDuel(h, 29, true);
  const DuelRun inlined = RunDuel(h, 29, false);
  const DuelRun again = RunDuel(h, 29, true);
  ExpectSame(threaded.sums, inlined.sums, "threaded against inline");
  ExpectSame(threaded.sums, again.sums, "two threaded runs");
  EXPECT_TRUE(threaded.deadBeforeReset);
  EXPECT_GT(threaded.specialFrames[0], 0);
  EXPECT_GT(threaded.specialFrames[1], 0);
  for (int32_t side = 0; side < 2; ++side) EXPECT_FLOAT_EQ(threaded.lifeAfterReset[side], h.Fighter(side).GetMaxLife());
  // The script moves the checked state on most frames.
  int32_t changes = 0;
  for (size_t i = 1; i < threaded.sums.size(); ++i) changes += threaded.sums[i] != threaded.sums[i - 1] ? 1 : 0;
  EXPECT_GT(changes, kFrames / 4);
}

}  // namespace
