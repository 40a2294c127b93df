// Lockstep of the stage gimmicks. The Tavelora reel: one script (the gimmick booted, then cast
// after cast with one fighter away, so that each spot is drawn from the
// duel's shared generator, and the other fighter touching the hook on set
// frames) run twice after the same seed of the generator gives the same
// spots, hits and gimmick state frame by frame; another seed other spots.
// The same for the sa04b letters (their spots drawn, touched on set frames,
// the round reset over and over) and the sd06c creature (its spot follows
// fighter 0, which moves from drop to drop; it locks, binds and lets go).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "battle/stage/gimmick/kxstagegimmicklightning.h"
#include "battle/stage/gimmick/kxstagegimmickmud.h"
#include "battle/stage/gimmick/kxstagegimmickpivlargion.h"
#include "battle/stage/gimmick/kxstagegimmickqz.h"
#include "battle/stage/gimmick/kxstagegimmickgelvastrinok.h"
#include "battle/stage/gimmick/kxstagegimmickormavelt.h"
#include "battle/stage/gimmick/kxstagegimmicktirvask.h"
#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"
#include "battle/stage/gimmick/kxstagegimmicktelvadun.h"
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

// ---- the data-driven danger gimmicks of the sa04b and sd06c stages

constexpr int32_t kLockstepPmmkIndex = 13;
constexpr int32_t kLockstepWetlandIndex = 15;
constexpr int32_t kLockstepYijIndex = 5;
constexpr int32_t kLockstepTebuIndex = 7;

class DangerGimmickLockstep : public GimmickFixture {
 protected:
  DangerGimmickLockstep() : GimmickFixture(60) {}
  void SetUp() override {
    testsupport::GimmickDamageRowDesc pmmk, wetland, yij, tebu;
    pmmk.key = "STAGE_4_PMMK";
    wetland.key = "STAGE_6_WETLAND";
    yij.key = "STAGE_4_YIJ";
    tebu.key = "STAGE_5_TEBU";
    StartDuel(kLockstepPmmkIndex, {pmmk, wetland, yij, tebu});
    LoadFile(kxStageGimmickPivlarGion::kFile, testsupport::BuildStageContainer(testsupport::PivlarGionSpecDesc()));
    LoadFile(kxStageGimmickQZ::kFile, testsupport::BuildStageContainer(testsupport::QzSpecDesc()));
    LoadFile(kxStageGimmickLightning::kFile, testsupport::BuildStageContainer(testsupport::LightningSpecDesc()));
    LoadFile(kxStageGimmickMud::kFile, testsupport::BuildStageContainer(testsupport::MudSpecDesc()));
    brightness_ = kxGame::GetDrawEnv().GetBrightnessRate();
  }
  void TearDown() override {
    ClearHits();
    for (int32_t side = 0; side < 2; ++side)
      Fighter(side).GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{kPlActNut, 0, -1});
    kxGame::GetDrawEnv().SetBrightnessRate(brightness_);
    GimmickFixture::TearDown();
  }
  float brightness_ = 1.0f;
  void UseStage(int32_t index) { Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(index)), 1); }
  static uint32_t Digest(kxStageGimmickCommon& g, std::initializer_list<uint32_t> extra) {
    uint32_t h = 2166136261u;
    h = Mix(h, static_cast<uint32_t>(g.GetStates().GetFrameCount()));
    h = Mix(h, static_cast<uint32_t>(g.GetWarningIndex()));
    for (int32_t p = 0; p < g.GetPartTotal(); ++p) {
      const kxStageGimmickCommon::Part* part = g.GetPart(p);
      h = Mix(h, static_cast<uint32_t>(part->spot));
      h = Mix(h, static_cast<uint32_t>(part->live | (part->processed << 1) | (part->anm.drawEnabled << 2)));
      h = Mix(h, Bits(part->anm.GetTick()));
    }
    for (uint32_t v : extra) h = Mix(h, v);
    return h;
  }

  // The letters: every spot drawn (both fighters out of reach), a letter
  // touched every seventh frame by alternating sides, the round reset 400
  // frames into each drop.
  ScriptRun RunLetters(uint32_t seed) {
    UseStage(kLockstepPmmkIndex);
    zokxRandomSeed(seed);
    auto* g = MakeGimmick<gimmicktest::WithEndedWarnings<kxStageGimmickPivlarGion>>();
    Place(0, 20000.0f, 0.0f);
    Place(1, -20000.0f, 0.0f);
    ScriptRun run;
    for (int32_t frame = 0; frame < 9000; ++frame) {
      if (g->GetStates().IsState("Sleep") && g->triggered == 0) Send("GimmickTriggerDbg", 0);
      if (g->GetStates().IsState("DangerExecute")) {
        kxStageGimmickCommon::Part* part = g->GetPart((frame / 7) % 3);
        if (frame % 7 == 0 && part->live != 0) {
          kxCollisionContact c = ContactOf(frame % 2, part->position);
          part->collision->DeliverContact(&c);
        }
        if (g->GetStates().GetFrameCount() == 400) g->OnRoundEnd();
      }
      const bool before = g->GetStates().IsState("DangerExecute");
      g->Update();
      if (!before && g->GetStates().IsState("DangerExecute"))
        for (int32_t p = 0; p < 3; ++p) run.spots.push_back(g->GetPart(p)->spot);
      run.frames.push_back(Digest(*g, {static_cast<uint32_t>(Hits(0)), static_cast<uint32_t>(Hits(1))}));
    }
    run.hits = Hits(0) + Hits(1);
    ClearHits();
    Remove(g);
    kxStageGimmickSound::ClearLists();
    return run;
  }

  // The creature: fighter 0 moves to another spot before each drop; the
  // creature is touched by side (drop mod 3: 0, 1 or both); a locked fighter
  // tumbles, goes down, stays bound 200 frames and gets up; the round is
  // reset 300 frames into the wait.
  ScriptRun RunCreature(uint32_t seed) {
    UseStage(kLockstepWetlandIndex);
    zokxRandomSeed(seed);
    auto* g = MakeGimmick<gimmicktest::WithEndedWarnings<kxStageGimmickQZ>>();
    Place(1, 600.0f, -300.0f);
    auto act = [&](int32_t side, int32_t action) {
      Fighter(side).GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{action, 0, -1});
    };
    ScriptRun run;
    int32_t drop = 0, bound = -1;
    for (int32_t frame = 0; frame < 9000; ++frame) {
      if (g->GetStates().IsState("Sleep") && g->triggered == 0) {
        Place(0, -600.0f + 200.0f * static_cast<float>((drop * 3) % 7), 200.0f);
        Send("GimmickTriggerDbg", 0);
      }
      kxStageGimmickCommon::Part* part = g->GetPart(0);
      if (g->GetStates().IsState("DangerExecute") && part->live != 0 && part->processed == 0) {
        for (int32_t side = 0; side < 2; ++side)
          if (drop % 3 == side || drop % 3 == 2) {
            kxCollisionContact c = ContactOf(side, part->position);
            part->collision->DeliverContact(&c);
          }
      }
      if (kxPlayer* locked = g->GetLockedFighter()) {
        const int32_t side = locked->GetSide();
        const kxPlayerActionManager& actions = locked->GetActionManager();
        const int32_t now = actions.GetCurrentId();
        if (bound < 0) {
          if (actions.IsPendingValid() != 0 && actions.GetPending().id == kxStageGimmickQZ::kActionBindDown) {
            act(side, kxStageGimmickQZ::kActionBindDown);
            bound = frame;
          } else if (now == kxStageGimmickQZ::kActionTumble) {
            if (frame % 4 == 0) act(side, kxStageGimmickQZ::kActionDown);
          } else if (now != kxStageGimmickQZ::kActionDown) {
            act(side, kxStageGimmickQZ::kActionTumble);
          }
        } else if (frame - bound == 200) {
          act(side, kPlActNut);
        }
      }
      if (g->GetStates().IsState("Wait") && g->GetStates().GetFrameCount() == 300) {
        g->OnRoundEnd();
        g->OnRoundBegin();
        act(0, kPlActNut);
        act(1, kPlActNut);
        bound = -1;
        ++drop;
      }
      const bool before = g->GetStates().IsState("DangerExecute");
      g->Update();
      kxFramework::Get().eventManager->Update();
      if (!before && g->GetStates().IsState("DangerExecute")) run.spots.push_back(part->spot);
      const kxPlayer* locked = g->GetLockedFighter();
      uint32_t extras = 0;
      for (int32_t e = 0; e < kxStageGimmickQZ::kExtraCount; ++e)
        extras |= static_cast<uint32_t>(g->GetExtra(e).drawEnabled) << e;
      run.frames.push_back(Digest(
          *g, {static_cast<uint32_t>(Hits(0)), static_cast<uint32_t>(Hits(1)), extras,
               static_cast<uint32_t>(locked != nullptr ? locked->GetSide() : -1), static_cast<uint32_t>(g->hasHit)}));
      if (g->GetExtra(kxStageGimmickQZ::kExtraAttack).drawEnabled != 0) ++run.strikes;
    }
    run.hits = Hits(0) + Hits(1);
    ClearHits();
    Remove(g);
    kxStageGimmickSound::ClearLists();
    return run;
  }

  // The lightning and the mud: both fighters out of reach, so that every
  // spot is drawn; a live part touched every fifth frame by alternating
  // sides; the round reset 60 frames into each wait (the lightning strikes
  // once a round), 500 frames into the mud's execution. The stage's
  // brightness is part of the digest.
  template <class Gimmick>
  ScriptRun RunStrikes(int32_t stageIndex, uint32_t seed) {
    UseStage(stageIndex);
    zokxRandomSeed(seed);
    kxGame::GetDrawEnv().SetBrightnessRate(1.0f);
    auto* g = MakeGimmick<gimmicktest::WithEndedWarnings<Gimmick>>();
    Place(0, 20000.0f, 0.0f);
    Place(1, -20000.0f, 0.0f);
    ScriptRun run;
    for (int32_t frame = 0; frame < 9000; ++frame) {
      if (g->GetStates().IsState("Sleep") && g->triggered == 0) Send("GimmickTriggerDbg", 0);
      if (g->GetStates().IsState("DangerExecute")) {
        kxStageGimmickCommon::Part* part = g->GetPart((frame / 5) % 3);
        if (frame % 5 == 0 && part->live != 0) {
          kxCollisionContact c = ContactOf(frame % 2, part->position);
          part->collision->DeliverContact(&c);
        }
        if (g->GetStates().GetFrameCount() == 500) g->OnRoundEnd();
      }
      if (g->GetStates().IsState("Wait") && g->GetStates().GetFrameCount() == 60) g->OnRoundEnd();
      const bool before = g->GetStates().IsState("DangerExecute");
      g->Update();
      if (!before && g->GetStates().IsState("DangerExecute"))
        for (int32_t p = 0; p < 3; ++p) run.spots.push_back(g->GetPart(p)->spot);
      run.frames.push_back(Digest(*g, {static_cast<uint32_t>(Hits(0)), static_cast<uint32_t>(Hits(1)),
                                       Bits(kxGame::GetDrawEnv().GetBrightnessRate())}));
    }
    run.hits = Hits(0) + Hits(1);
    ClearHits();
    Remove(g);
    kxStageGimmickSound::ClearLists();
    return run;
  }
};

TEST_F(DangerGimmickLockstep, TheLightningAndTheMudRunTheSameFromTheSameSeed) {
  struct Case {
    const char* name;
    std::function<ScriptRun(uint32_t)> run;
  } cases[] = {
      {"lightning", [this](uint32_t seed) { return RunStrikes<kxStageGimmickLightning>(kLockstepYijIndex, seed); }},
      {"mud", [this](uint32_t seed) { return RunStrikes<kxStageGimmickMud>(kLockstepTebuIndex, seed); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun first = c.run(4242u);
    const ScriptRun second = c.run(4242u);
    ASSERT_GE(first.spots.size(), 15u) << "five strikes or more";
    EXPECT_GT(first.hits, 0);
    EXPECT_EQ(first.spots, second.spots);
    EXPECT_EQ(first.hits, second.hits);
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
    EXPECT_NE(c.run(777u).spots, first.spots);
  }
}

TEST_F(DangerGimmickLockstep, TheLettersAndTheCreatureRunTheSameFromTheSameSeed) {
  {
    SCOPED_TRACE("letters");
    const ScriptRun first = RunLetters(4242u);
    const ScriptRun second = RunLetters(4242u);
    ASSERT_GE(first.spots.size(), 30u) << "ten drops or more";
    EXPECT_GT(first.hits, 0);
    EXPECT_EQ(first.spots, second.spots);
    EXPECT_EQ(first.hits, second.hits);
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
    EXPECT_NE(RunLetters(777u).spots, first.spots);
  }
  {
    SCOPED_TRACE("creature");
    const ScriptRun first = RunCreature(4242u);
    const ScriptRun second = RunCreature(4242u);
    ASSERT_GE(first.spots.size(), 5u);
    EXPECT_GT(first.hits, 0);
    EXPECT_GT(first.strikes, 0) << "the locked fighter was attacked";
    EXPECT_EQ(first.spots, second.spots);
    EXPECT_EQ(first.hits, second.hits);
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
    // The creature's spot follows the fighter, not the generator.
    for (size_t i = 0; i < first.spots.size(); ++i) EXPECT_EQ(first.spots[i], static_cast<int32_t>((i * 3) % 7)) << i;
  }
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
