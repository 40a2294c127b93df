// A scripted duel between a Ripple fighter and a mode fighter, run twice
// from one seed, threaded and inline: the Ripple style action picks its
// poses from the fighters' and the engine's generators and charges the
// gauge while the style button is held, the charged special move of the
// fighter's data runs; the mode fighter goes into mode 1 through its data's
// mode action, drains the gauge and leaves the mode through its mode-end
// action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxkernelmemory.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kFrames = 900;
constexpr int32_t kStyleAction = 112;
constexpr int32_t kChargedMove = 67;  // spm 1, "ripple" decorated
constexpr int32_t kModeUp = 68;       // spm 2, rank 1
constexpr int32_t kModeEnd = 69;      // spm 3, rank 0

// Side 0 becomes the Ripple fighter, side 1 the mode fighter.
int32_t g_made = 0;
kxCharacterBase* CreateStyleFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  kxPlayer* fighter = (g_made++ % 2) == 0 ? static_cast<kxPlayer*>(kxNew<kxPlayer_RippleStyle>(*manager))
                                          : static_cast<kxPlayer*>(kxNew<kxPlayer_ModeStyle>(*manager));
  manager->AddCharacter(fighter);
  return fighter;
}

DuelFighterData StyleFighterData() {
  DuelFighterData d = DuelHarness::StandardFighterData();
  for (int32_t v = 1; v <= 5; ++v) {
    const std::string base = "PL_ANM_BAS_MIRU_0" + std::to_string(v);
    d.motions.push_back({base + "_ST", 900u + 100u * static_cast<uint32_t>(v), false, {}});
    d.motions.push_back({base + "_LP", 3000, true, {}});
    d.motions.push_back({base + "_ED", 700, false, {}});
  }
  d.motions.push_back({"PL_ANM_BAS_SPECIAL_01", 1500, false, {}});
  d.motions.push_back({"PL_ANM_SPA_01", 1800, false, {}});
  d.constants = {{"rippleAddGauge", "1.5"}, {"Mode1TimeRate", "4"}};
  return d;
}

void InstallSpecialMoves(DuelHarness& h) {
  SpmIdSpec up("spm", "2", "modeStyle");
  up.extra = {{"modeRank", "1"}, {"checkConsumption", "0"}};
  SpmIdSpec end("spm", "3", "modeStyle");
  end.extra = {{"modeRank", "0"}};
  SpmIdSpec charged("spm", "1", "ripple");
  charged.extra = {{"consumption", "20"}};
  const SpmDataBuilder moves =
      SpmDataBuilder("7str").Move({"spm", "1", "normal"}).Decorator(charged).Move(up).Move(end);
  ASSERT_TRUE(h.Load().Write(moves.Path(), moves.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(moves.Path().c_str(), false), nullptr);
}

struct DuelRun {
  std::vector<uint32_t> sums;
  int32_t styleFrames = 0;
  int32_t chargedFrames = 0;
  int32_t modeFrames = 0;
  bool modeEnded = false;
  float gaugePeak = 0.0f;
};

DuelRun RunDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  g_made = 0;
  h.Start(seed, threaded);
  kxPlayer& a = h.Fighter(0);
  kxPlayer& b = h.Fighter(1);
  const uint32_t style = a.GetInput().GetButtonMask(9);
  // Side 0 holds the style button in bursts; side 1 walks in and out.
  std::vector<PadRow> rows0, rows1;
  for (int32_t base = 0; base < kFrames; base += 150) {
    rows0.push_back({base + 20, style, {}});
    rows0.push_back({base + 60 + (base / 150) * 7, 0, {}});
    rows1.push_back({base + 10, 0x10, {1.0f, 180.0f}});
    rows1.push_back({base + 50, 0, {}});
  }
  h.Pads().SetFrames(0, MakePadFrames(rows0, kFrames));
  h.Pads().SetFrames(1, MakePadFrames(rows1, kFrames));
  auto* mode = IsKindOf<kxPlayer_ModeStyle>(&b);
  DuelRun run;
  for (int32_t i = 0; i < kFrames; ++i) {
    if (i % 150 == 20) a.GetActionManager().RequestAction(kStyleAction, 0);
    if (i % 150 == 110) {
      a.SetGauge(60.0f);
      a.GetActionManager().RequestActionEx(kChargedMove, 9, true, false, 14, -1);
    }
    if (i == 40 || i == 500) {
      b.SetGauge(40.0f);
      b.GetActionManager().RequestActionEx(kModeUp, 5, true, false, 14, -1);
    }
    h.Step();
    run.sums.push_back(h.Checksum());
    const int32_t current = a.GetActionManager().GetCurrentId();
    if (current == kStyleAction) ++run.styleFrames;
    if (current == kChargedMove) ++run.chargedFrames;
    if (mode != nullptr && mode->IsInMode()) ++run.modeFrames;
    if (b.GetActionManager().GetCurrentId() == kModeEnd) run.modeEnded = true;
    if (a.GetGauge() > run.gaugePeak) run.gaugePeak = a.GetGauge();
  }
  return run;
}

void ExpectSame(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << what << ", frame " << i;
}

TEST(StyleLockstep, RippleAndModeFightersReplayBitForBit) {
  kxCharacterFactory::SetOverride(&CreateStyleFighter);
  {
    const DuelFighterData data = StyleFighterData();
    DuelHarness h(60, &data);
    InstallSpecialMoves(h);
    const DuelRun threaded = RunDuel(h, 53, true);
    const DuelRun inlined = RunDuel(h, 53, false);
    const DuelRun again = RunDuel(h, 53, true);
    ExpectSame(threaded.sums, inlined.sums, "threaded against inline");
    ExpectSame(threaded.sums, again.sums, "two threaded runs");
    ASSERT_NE(IsKindOf<kxPlayer_RippleStyle>(&h.Fighter(0)), nullptr);
    EXPECT_GT(threaded.styleFrames, 0);
    EXPECT_GT(threaded.chargedFrames, 0);
    EXPECT_GT(threaded.modeFrames, 0);
    EXPECT_TRUE(threaded.modeEnded);
    // Another seed picks other poses: the checked state differs.
    const DuelRun other = RunDuel(h, 54, true);
    EXPECT_NE(other.sums, threaded.sums);
  }
  kxCharacterFactory::SetOverride(nullptr);
}

// The Ripple style action tints the fighter's body: after real duel
// frames the body's draw parameter carries the blue charging flash, pulsing
// while the style button is held, and fades to nothing within five 30-Hz
// frames of the action's end.
TEST(StyleLockstep, TheRippleChargeTintsTheBodyAndFadesWhenItEnds) {
  kxCharacterFactory::SetOverride(&CreateStyleFighter);
  {
    const DuelFighterData data = StyleFighterData();
    DuelHarness h(60, &data);
    InstallSpecialMoves(h);
    g_made = 0;
    h.Start(53, true);
    kxPlayer& a = h.Fighter(0);
    const uint32_t style = a.GetInput().GetButtonMask(9);
    h.Pads().SetFrames(0, MakePadFrames({{10, style, {}}, {70, 0, {}}}, 200));
    std::vector<float> during;
    int32_t endFrame = -1;
    float lastFade = 1.0f;
    bool fadeFalls = true;
    for (int32_t i = 0; i < 200; ++i) {
      if (i == 24) a.GetActionManager().RequestAction(kStyleAction, 0);
      h.Step();
      const zokxDrawEnvParam& body = a.GetBodyColor();
      const bool styling = a.GetActionManager().GetCurrentId() == kStyleAction;
      if (styling && i > 26) {
        during.push_back(body.third);
        // The charge's blue, scaled by the flash's value.
        EXPECT_NEAR(body.colour[0], 0.03f * body.third, 1e-5f) << "frame " << i;
        EXPECT_NEAR(body.colour[1], 0.2f * body.third, 1e-5f) << "frame " << i;
        EXPECT_NEAR(body.colour[2], body.third, 1e-5f) << "frame " << i;
        EXPECT_EQ(body.start, 1.0f);
        EXPECT_EQ(body.end, 1.0f);
      }
      if (!styling && !during.empty() && endFrame < 0) endFrame = i;
      if (endFrame >= 0) {
        fadeFalls = fadeFalls && body.third <= lastFade;
        lastFade = body.third;
        if (i >= endFrame + 12) {
          EXPECT_EQ(body.third, 0.0f) << "frame " << i << ", faded";
        }
      }
    }
    ASSERT_GT(during.size(), 20u) << "the style action ran";
    ASSERT_GE(endFrame, 0) << "and ended";
    EXPECT_TRUE(fadeFalls) << "the fade only falls";
    const auto [low, high] = std::minmax_element(during.begin(), during.end());
    EXPECT_LE(*high, 0.4f);
    EXPECT_GT(*high, 0.3f);
    EXPECT_LT(*low, 0.1f) << "the tint pulses between its bounds";
  }
  kxCharacterFactory::SetOverride(nullptr);
}

}  // namespace
