#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/kxrushspeedcompare.h"
#include "duelharness.h"

namespace {

using namespace testsupport;

// One duel's inputs: pad frames per side and the requests the script makes
// on given frames (moves, actions, freezes, delayed operations, control
// switches, invincibility, life).
void Script(DuelHarness& h, int32_t frame) {
  kxPlayer& a = h.Fighter(0);
  kxPlayer& b = h.Fighter(1);
  switch (frame) {
    case 5: a.GetMovement().forwardSpeed = 3.0f; break;
    case 20: a.GetActionManager().RequestAction(1, 0); break;
    case 40:
      a.RequestFreezeA(6, false);
      a.RequestFreezeA(10, false);
      break;
    case 70: a.GetMovement().forwardSpeed = 0.0f; break;
    case 90: b.GetActionManager().RequestAction(16, 0); break;
    case 100:
      // A heavy hit: the life drops into crisis range with some of it
      // recoverable, the guard power and gauge are spent, a combo counts.
      b.ApplyDamageValue(720.0f, 0, nullptr);
      b.GetRecoveryLife()->SetDelayTime(20);
      b.GetRecoveryLife()->SetRecoverValue(4.0f);
      b.RecoverLifeDelayed(720.0f, 100.0f);
      b.ConsumeGuardPowerRate(0.5f, false);
      b.AddGauge(-40.0f, 0);
      a.GetCombo()->AddHits(3);
      break;
    case 110: a.SetTimeMode(2, 2.0f, nullptr); break;
    case 120: a.QueueDelayedCall20(8, 0); break;
    case 130: {
      const float vertical = 0.0f;
      const uint32_t frames = 6;
      a.MoveByVector(zokxVector3(60.0f, 0.0f, 0.0f), &vertical, &frames, 1, 0, 0, 0);
      break;
    }
    case 135: b.SetKnockback(20.0f, 5.0f, 8); break;
    case 150: a.QueueDelayedRequestDisableCtrl(); break;
    case 200: a.QueueDelayedRequestEnableCtrl(); break;
    case 240:
      a.RequestDisableCtrl(2);
      b.RequestDisableCtrl(2);
      break;
    case 260: b.RequestDisableCtrl(2); break;
    case 300: b.RequestEnableCtrl(2); break;
    case 330: b.RaiseInvincibleFrames(20, false); break;
    case 360: b.QueueDelayedEnemyDynamicsCtrlOn(); break;
    case 380: b.QueueDelayedEnemyDynamicsCtrlOff(); break;
    case 420:
      b.GetMovement().forwardSpeed = -2.0f;
      b.GetActionManager().RequestAction(3, 0);
      break;
    case 470: b.GetMovement().forwardSpeed = 0.0f; break;
    case 500: h.Duel().GetSideSlot(1).SubLife(250.0f); break;
    case 540: a.QueueDelayedCancelCtrlStop(); break;
    case 560: b.SetDownKind(3); break;
    case 570: b.ResolveDown(); break;
    default: break;
  }
}

std::vector<uint32_t> RunDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t frames) {
  h.Start(seed, threaded);
  for (int32_t slot = 0; slot < 2; ++slot)
    h.Pads().SetFrames(slot, MakePadFrames({{0, 0, {}}, {10 + slot * 7, 0x10, {1.0f, 0.0f}}, {40, 0, {}}}, 300));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < frames; ++i) {
    Script(h, i);
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

void ExpectSame(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << what << ", frame " << i;
}

TEST(DuelLockstep, OneScriptGivesOneChecksumPerFrameThreadedAndInline) {
  DuelHarness h(60);
  constexpr int32_t kFrames = 600;
  const std::vector<uint32_t> threaded = RunDuel(h, 17, true, kFrames);
  const std::vector<uint32_t> inlined = RunDuel(h, 17, false, kFrames);
  const std::vector<uint32_t> again = RunDuel(h, 17, true, kFrames);
  ExpectSame(threaded, inlined, "threaded against inline");
  ExpectSame(threaded, again, "two threaded runs");
  // The script moves the checked state on many frames.
  int32_t changes = 0;
  for (size_t i = 1; i < threaded.size(); ++i) changes += threaded[i] != threaded[i - 1] ? 1 : 0;
  EXPECT_GT(changes, kFrames / 4);
  // The hit of frame 100 put side 1 into crisis, left it life to win back
  // and gave side 0 its longest combo.
  EXPECT_TRUE(h.Fighter(1).IsCrisis());
  EXPECT_GT(h.Fighter(1).GetRecoveryLife()->GetRecoverableLife(), 0.0f);
  EXPECT_EQ(h.Fighter(0).GetSideRecord()[kxPlayerComboCounter::kLongestComboRecord], 3);
}

TEST(DuelLockstep, ThreadedAndInlineAgreeAt30FramesPerSecond) {
  DuelHarness h(30);
  constexpr int32_t kFrames = 300;
  ExpectSame(RunDuel(h, 5, true, kFrames), RunDuel(h, 5, false, kFrames), "threaded against inline");
}

// A time stop (with a counter-stop) and a rush contest in one scripted
// duel: the stop's flags and the contest's presses, balance, camera phase
// and state join the duel's checksum.
std::vector<uint32_t> RunPresentationDuel(DuelHarness& h, kxRushSpeedCompare& rush, uint32_t seed, bool threaded) {
  h.Start(seed, threaded);
  h.Duel().SetupJudge();
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  rush.Init();
  // Both sides mash every button, side 1 more slowly.
  for (int32_t slot = 0; slot < 2; ++slot) {
    std::vector<PadRow> rows;
    for (int32_t frame = 0; frame < 700; frame += 4 + 2 * slot) {
      rows.push_back({frame, 0x0fff0u, {}});
      rows.push_back({frame + 2, 0, {}});
    }
    h.Pads().SetFrames(slot, MakePadFrames(rows, 10));
  }
  kxDuelTimeStopManager& stops = h.Duel().GetTimeStopManager();
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 700; ++i) {
    if (i == 20) stops.BeginTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
    if (i == 50) stops.BeginTimeStop(1, 1, kxDuelTimeStopManager::kPlane01);
    if (i == 80) stops.EndTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
    if (i == 110) stops.EndTimeStop(1, 1, kxDuelTimeStopManager::kPlane01);
    if (i == 150) rush.Start();
    rush.Ctrl();
    h.Step();
    uint32_t sum = h.Checksum();
    for (int32_t v : {stops.stopped[0], stops.stopped[1], stops.stopping[0], stops.stopping[1], rush.presses[0],
                      rush.presses[1], rush.cameraPhase, rush.GetState(), rush.winner})
      sum = sum * 31u + static_cast<uint32_t>(v);
    uint32_t balance;
    static_assert(sizeof balance == sizeof rush.balance);
    std::memcpy(&balance, &rush.balance, sizeof balance);
    sums.push_back(sum * 31u + balance);
  }
  return sums;
}

TEST(DuelLockstep, TheTimeStopAndTheRushContestRunInLockstep) {
  DuelHarness h(60);
  kxRushSpeedCompare rush;
  const std::vector<uint32_t> first = RunPresentationDuel(h, rush, 23, true);
  const std::vector<uint32_t> second = RunPresentationDuel(h, rush, 23, false);
  ExpectSame(first, second, "threaded against inline");
  // The harness's fighters have no rush-start motion, so the contest holds
  // them face to face in its placing state.
  EXPECT_EQ(rush.GetState(), kxRushSpeedCompare::kRushBegin);
  EXPECT_FALSE(h.Duel().GetTimeStopManager().IsStoppedAny());
}

}  // namespace
