// Lockstep of the Tavelora reel: one script (the gimmick booted, then cast
// after cast with one fighter away, so that each spot is drawn from the
// duel's shared generator, and the other fighter touching the hook on set
// frames) run twice after the same seed of the generator gives the same
// spots, hits and gimmick state frame by frame; another seed other spots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/stage/gimmick/kxstagegimmickgelvastrinok.h"
#include "battle/stage/gimmick/kxstagegimmickormavelt.h"
#include "battle/stage/gimmick/kxstagegimmicktelvadun.h"
#include "battle/stage/gimmick/kxstagegimmicktirvask.h"
#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"
#include "gimmickfixture.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;
using TelvaDun = kxStageGimmickTelvaDun;

uint32_t Mix(uint32_t h, uint32_t v) { return (h ^ v) * 16777619u; }
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

struct ScriptRun {
  std::vector<uint32_t> frames;  // the gimmick's digest after each update
  std::vector<int32_t> spots;    // the spot of each cast
  int32_t strikes = 0;
  int32_t hits = 0;
};

class TelvaDunLockstep : public GimmickFixture {
 protected:
  TelvaDunLockstep() : GimmickFixture(60) {}
  void SetUp() override {
    StartDuel(kTaveloraIndex, {testsupport::GimmickDamageRowDesc{}});
    LoadFile(TelvaDun::kFile, testsupport::BuildStageContainer(testsupport::TelvaDunSpecDesc()));
  }

  ScriptRun RunScript(uint32_t seed) {
    zokxRandomSeed(seed);
    TelvaDun* gimmick = MakeGimmick<TelvaDun>();
    // Side 1 has left the duel: the spots are drawn.
    kxPlayer* away = &Fighter(1);
    Duel().GetSideSlot(1).RemovePlayer(away);
    ScriptRun run;
    bool inGimmick = false;
    int32_t reel = gimmick->GetReelState();
    for (int32_t frame = 0; frame < 9000; ++frame) {
      if (gimmick->GetStates().IsState("NoBoot") && gimmick->triggered == 0) Send("GimmickTriggerDbg", 0);
      if (gimmick->GetReelState() == TelvaDun::kReelStrike && frame % 3 == 0)
        gimmick->GetStrike().Collect(ContactOf(0, zokxVector3(static_cast<float>(frame), 0, 0)));
      gimmick->Update();
      const bool nowGimmick = gimmick->GetStates().IsState("Gimmick");
      if (nowGimmick && !inGimmick) run.spots.push_back(gimmick->GetSpot());
      inGimmick = nowGimmick;
      if (gimmick->GetReelState() == TelvaDun::kReelStrike && reel != TelvaDun::kReelStrike) ++run.strikes;
      reel = gimmick->GetReelState();
      uint32_t h = 2166136261u;
      for (uint32_t v : {static_cast<uint32_t>(gimmick->GetSpot()), static_cast<uint32_t>(gimmick->GetReelState()),
                         static_cast<uint32_t>(gimmick->GetStates().GetFrameCount()), static_cast<uint32_t>(Hits(0)),
                         static_cast<uint32_t>(kxStageGimmickSound::GetSeEntryCount())})
        h = Mix(h, v);
      for (int32_t s = 0; s < TelvaDun::kSpotCount; ++s) h = Mix(h, Bits(gimmick->GetSpotArea(s).fade.value));
      run.frames.push_back(h);
    }
    run.hits = Hits(0);
    Duel().GetSideSlot(1).AddPlayer(away);
    ClearHits();
    Remove(gimmick);
    kxStageGimmickSound::ClearLists();
    return run;
  }
};

TEST_F(TelvaDunLockstep, TheSameSeedGivesTheSameSpotsHitsAndStates) {
  const ScriptRun first = RunScript(4242u);
  const ScriptRun second = RunScript(4242u);
  ASSERT_GE(first.spots.size(), 4u);
  EXPECT_EQ(first.spots, second.spots);
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_EQ(first.hits, first.strikes) << "one hit per strike";
  ASSERT_EQ(first.frames.size(), second.frames.size());
  for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
  const ScriptRun other = RunScript(777u);
  EXPECT_NE(other.spots, first.spots);
}

// The booted countdown gimmicks: the same script (booted as soon as they
// idle, side 0 touching their box on set frames, side 1 away so that the
// draws come from the shared generator, a round end halfway) run twice
// after one seed gives the same states, points and hits frame by frame.
class BootedGimmickLockstep : public GimmickFixture {
 protected:
  BootedGimmickLockstep() : GimmickFixture(60) {}
  void SetUp() override {
    StartDuel(kTaveloraIndex, {testsupport::GimmickDamageRowDesc{}});
    LoadFile(kxStageGimmickTuvalesk::kFile, testsupport::BuildStageContainer(testsupport::TuvaleskSpecDesc()));
    LoadFile(kxStageGimmickGelvaStrinok::kFile, testsupport::BuildStageContainer(testsupport::GelvaStrinokSpecDesc()));
    LoadFile(kxStageGimmickOrmaVelt::kFile, testsupport::BuildStageContainer(testsupport::OrmaVeltSpecDesc()));
    LoadFile(kxStageGimmickTirvask::kFile, testsupport::BuildStageContainer(testsupport::TirvaskSpecDesc()));
  }

  // `Digest(gimmick)` folds the gimmick's own state (its step, point and
  // position) into a frame's digest; `point` is what a visit chose.
  template <class Gimmick, class Digest, class PointOf>
  ScriptRun RunScript(uint32_t seed, Digest digest, PointOf point) {
    zokxRandomSeed(seed);
    // Every sound slot free, as at a battle's start.
    for (int32_t slot = 0; slot < testsupport::SlotSound::kSlotCount; ++slot) sound_.Finish(slot);
    Gimmick* gimmick = MakeGimmick<Gimmick>();
    gimmick->OnRoundBegin();
    kxPlayer* away = &Fighter(1);
    Duel().GetSideSlot(1).RemovePlayer(away);
    ScriptRun run;
    bool inGimmick = false;
    for (int32_t frame = 0; frame < 6000; ++frame) {
      if (frame == 3000) {
        gimmick->OnRoundEnd();
        gimmick->OnRoundBegin();
      }
      if (gimmick->IsIdle(0, 0) != 0 && gimmick->triggered == 0) Send("GimmickTriggerDbg", 0);
      if (frame % 3 == 0) gimmick->GetStrike().Collect(ContactOf(0, zokxVector3(static_cast<float>(frame), 0, 0)));
      gimmick->Update();
      const bool nowGimmick = gimmick->GetStates().IsState("Gimmick");
      if (nowGimmick && !inGimmick) run.spots.push_back(point(*gimmick));
      inGimmick = nowGimmick;
      uint32_t h = 2166136261u;
      for (char ch : std::string(gimmick->GetStates().GetCurrentStateName().c_str()))
        h = Mix(h, static_cast<uint32_t>(ch));
      for (uint32_t v : {static_cast<uint32_t>(gimmick->GetStates().GetFrameCount()), static_cast<uint32_t>(Hits(0)),
                         static_cast<uint32_t>(kxStageGimmickSound::GetSeEntryCount()),
                         static_cast<uint32_t>(kxStageGimmickSound::GetVoiceEntryCount()), digest(*gimmick)})
        h = Mix(h, v);
      run.frames.push_back(h);
    }
    run.hits = Hits(0);
    Duel().GetSideSlot(1).AddPlayer(away);
    ClearHits();
    Remove(gimmick);
    kxStageGimmickSound::ClearLists();
    return run;
  }

  template <class Gimmick, class Digest, class PointOf>
  void ExpectLockstep(const char* name, Digest digest, PointOf point, size_t visits) {
    SCOPED_TRACE(name);
    const ScriptRun first = RunScript<Gimmick>(4242u, digest, point);
    const ScriptRun second = RunScript<Gimmick>(4242u, digest, point);
    ASSERT_GE(first.spots.size(), visits);
    EXPECT_EQ(first.spots, second.spots);
    EXPECT_GT(first.hits, 0);
    EXPECT_EQ(first.hits, second.hits);
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
  }
};

TEST_F(BootedGimmickLockstep, EachGimmickRunsTheSameFromTheSameSeed) {
  auto at = [](const zokxVector3& p) { return Mix(Mix(Bits(p.x), Bits(p.y)), Bits(p.z)); };
  ExpectLockstep<kxStageGimmickTuvalesk>(
      "Tuvalesk",
      [&](const kxStageGimmickTuvalesk& g) {
        return Mix(Mix(static_cast<uint32_t>(g.GetActor().step), static_cast<uint32_t>(g.GetPoint())),
                   at(g.GetActor().position));
      },
      [](const kxStageGimmickTuvalesk& g) { return g.GetPoint(); }, 4);
  ExpectLockstep<kxStageGimmickGelvaStrinok>(
      "GelvaStrinok",
      [&](const kxStageGimmickGelvaStrinok& g) {
        return Mix(Mix(static_cast<uint32_t>(g.GetStep()), static_cast<uint32_t>(g.GetPicture())), at(g.GetPosition()));
      },
      [](const kxStageGimmickGelvaStrinok& g) { return g.GetStep(); }, 2);
  ExpectLockstep<kxStageGimmickOrmaVelt>(
      "OrmaVelt",
      [&](const kxStageGimmickOrmaVelt& g) { return Mix(static_cast<uint32_t>(g.GetStep()), at(g.GetKnifePoint())); },
      [](const kxStageGimmickOrmaVelt& g) { return g.GetStep(); }, 2);
  ExpectLockstep<kxStageGimmickTirvask>(
      "Tirvask",
      [&](const kxStageGimmickTirvask& g) {
        return Mix(Mix(static_cast<uint32_t>(g.GetStep()), static_cast<uint32_t>(g.GetAnimation())),
                   at(g.GetRunnerPoint()));
      },
      [](const kxStageGimmickTirvask& g) { return g.GetStep(); }, 1);
  // Another seed draws Tuvalesk's points otherwise.
  auto point = [](const kxStageGimmickTuvalesk& g) { return g.GetPoint(); };
  auto none = [](const kxStageGimmickTuvalesk&) { return 0u; };
  EXPECT_NE(RunScript<kxStageGimmickTuvalesk>(4242u, none, point).spots,
            RunScript<kxStageGimmickTuvalesk>(777u, none, point).spots);
}

}  // namespace
