// The Stand fighters of group 6 drawn on the OpenGL device (llvmpipe) the
// way the battle draws them: a duel over the generated roster fighters, the
// fighters drawn by their own draw steps under a camera beside side 0, and
// the texels of the Stand's colour counted before and after it comes out.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fighterdrawgpufixture.h"
#include "syntheticfighterbuilder.h"
#include "yezfighterbuilder.h"
#include "zijfighterbuilder.h"

namespace {

using namespace testsupport;

using Texel = std::array<uint8_t, 4>;

class GroupSixDrawGpu : public FighterDrawGpuFixture {
 protected:
  void SetUp() override {
    FighterDrawGpuFixture::SetUp();
    const Bytes payload = SyntheticDamageParamPayload();
    damage_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &damage_;
  }
  void TearDown() override {
    kxGame::Get().owned.damageParam = previous_;
    FighterDrawGpuFixture::TearDown();
  }
  static DuelFighterData Data(int32_t id) {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {id};
    data.standInId = 2;
    return data;
  }
  // The camera beside side 0 at `height`, `back` units off its side.
  void LookBeside(kxPlayer& fighter, float back, float height) {
    const zokxVector3 at = fighter.GetPositionRef();
    Look(zokxVector3(at.x, at.y - back, height), zokxVector3(at.x, at.y, height));
  }

  kxDamageParam damage_;
  kxDamageParam* previous_ = nullptr;
};

// The trap fighter's and the orb fighter's Stands, called out, are drawn
// with their fighters: the Stand's own colour appears where none was, and
// the fighter stays in view.
TEST_F(GroupSixDrawGpu, TheStandOutShowsBesideItsFighter) {
  struct Case {
    int32_t id;
    const char* stand;
    // The Stand's body colour, by the ratios of its channels, which hold
    // however the light falls and which neither the fighter's body nor the
    // stand-in's (0x3050C0) has.
    std::function<bool(const Texel&)> standColour;
  };
  const Case cases[] = {
      // QOX 0x3890C8 beside the grey-blue 0x4C5C8C fighter.
      {kZijFighterId, "QOX", [](const Texel& p) { return p[2] > 40 && 5 * p[1] > 9 * p[0] && 2 * p[2] > 5 * p[0]; }},
      // ZUY 0xE8A0C0 beside the green 0x98D858 fighter.
      {kYezFighterId, "ZUY",
       [](const Texel& p) { return p[0] > 40 && 10 * p[0] > 13 * p[1] && 10 * p[2] > 11 * p[1]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stand);
    DuelFighterData data = Data(c.id);
    DuelHarness h(60, &data);
    h.SetSides(c.id, 2);
    h.Start(33, false, 0u);
    auto& fighter = static_cast<kxPlayer_StandStyle&>(h.Fighter(0));
    LookBeside(fighter, 600.0f, 120.0f);
    for (int32_t i = 0; i < 6; ++i) h.Step();
    const GpuImage in = DrawFighters(h);
    ASSERT_EQ(in.width, 64u);
    EXPECT_GT(CountDrawn(in, 0, 64), 60) << "the fighter is in view";
    const int before = CountWhere(in, c.standColour);
    EXPECT_LT(before, 4) << "no Stand before it is called";
    fighter.StandOnAtOnce(1);
    ASSERT_TRUE(fighter.IsStandOut());
    for (int32_t i = 0; i < 30; ++i) h.Step();
    const GpuImage out = DrawFighters(h);
    EXPECT_GT(CountDrawn(out, 0, 64), CountDrawn(in, 0, 64)) << "fighter and Stand cover more than the fighter";
    EXPECT_GT(CountWhere(out, c.standColour), 30) << "the Stand, against " << before << " before";
  }
}

}  // namespace
