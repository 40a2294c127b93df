// Fighters of the footprint, satellite, hair and Zovidad kinds drawn on the
// OpenGL device (llvmpipe) the way the battle draws them: the duel
// harness's fighters from their generated files, their skill objects drawn
// by their own draw steps, under a camera beside or above the fighter.
// Each case counts the texels of the colour its builder gives the part:
// the footprints along the trail move's path, the satellites on both sides
// of their fighter, the raised hair of the stand-hair mode, the Zovidad
// body in the fighter's place and the fighter's body on its Stand; and the
// capsule fighter's meter in the HUD, one mark fewer after a shot.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <cmath>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/xej/kxstand_5_kiq.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battlehudbuilder.h"
#include "battlehudsidebuilder.h"
#include "characterdatabuilder.h"
#include "fightermetergpufixture.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart5_player/zuj/kxstand_5_juw.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fighterdrawgpufixture.h"
#include "kxgameobject.h"
#include "quvfighterbuilder.h"
#include "xajzexqukfighterbuilder.h"
#include "rosterduel.h"
#include "wujfighterbuilder.h"
#include "zujfighterbuilder.h"

namespace rosterdraw {

using namespace testsupport;

constexpr int32_t kSkillStandIn = 2;

using Pick = bool (*)(const std::array<uint8_t, 4>&);

class RosterPartsDrawGpu : public FighterDrawGpuFixture {
 protected:
  RosterPartsDrawGpu() {
    const Bytes payload = SyntheticDamageParamPayload();
    table_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
  }
  ~RosterPartsDrawGpu() override { kxGame::Get().owned.damageParam = previous_; }

  static DuelFighterData Data(int32_t id) {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {id};
    data.standInId = kSkillStandIn;
    data.skills = true;
    return data;
  }
  static void StartDuel(DuelHarness& h, int32_t id, uint32_t seed) {
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    rosterduel::StartFacingDuel(h, id, kSkillStandIn, seed, false);
  }
  // Side 0 with its Stand and every skill object.
  GpuImage DrawWithObjects(DuelHarness& h) {
    return DrawOpaque(
        [&] {
          h.Fighter(0).Draw();
          if (kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager)
            for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next()) o->Draw();
        },
        -1);
  }
  // Texels of `pick` in columns [fromX, toX).
  static int CountIn(const GpuImage& image, uint32_t fromX, uint32_t toX, Pick pick) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = fromX; x < toX && x < image.width; ++x)
        if (pick(image.At(x, y))) ++n;
    return n;
  }
  // The columns holding at least one texel of `pick`, grouped into runs
  // with no empty column inside: one run a separate object on screen.
  static int Runs(const GpuImage& image, Pick pick) {
    int runs = 0;
    bool in = false;
    for (uint32_t x = 0; x < image.width; ++x) {
      const bool any = CountIn(image, x, x + 1, pick) > 0;
      if (any && !in) ++runs;
      in = any;
    }
    return runs;
  }

  kxDamageParam table_;
  kxDamageParam* previous_ = nullptr;
};

// The trail move sets its footprints on the floor ahead of the fighter
// (amber soles, which no body wears): seen from above and beside, none
// before the move, and after it the soles lie apart along the way it faces,
// not heaped on one spot.
TEST_F(RosterPartsDrawGpu, TheFootprintFightersFootprintsLieAlongItsPath) {
  const DuelFighterData data = Data(kFootprintFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kFootprintFighterId, 7);
  auto& fff = static_cast<kxPlayer_F_FFF&>(h.Fighter(0));
  const Pick amber = [](const std::array<uint8_t, 4>& p) { return p[0] > p[1] + 50 && p[1] > p[2] + 30; };
  const zokxVector3 at = fff.GetPositionRef();
  const float ahead = h.Fighter(1).GetPositionRef().x > at.x ? 1.0f : -1.0f;
  const zokxVector3 middle(at.x + ahead * 70.0f, at.y, 0.0f);
  Look(zokxVector3(middle.x, middle.y - 260.0f, 260.0f), middle);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const GpuImage before = DrawWithObjects(h);
  ASSERT_EQ(before.width, 64u);
  EXPECT_GT(CountDrawn(before, 0, 64), 30) << "the fighter is in view";
  EXPECT_EQ(CountWhere(before, amber), 0);

  kxPlayerActionManager& actions = fff.GetActionManager();
  ASSERT_TRUE(actions.RequestActionEx(67, 5, true, false, 0, -1));
  actions.ApplyRequest();
  for (int32_t i = 0; i < 40 && fff.footprintIds.size() < 3; ++i) h.Step();
  ASSERT_EQ(fff.footprintIds.size(), 3u);
  for (int32_t i = 0; i < 10; ++i) h.Step();
  const GpuImage after = DrawWithObjects(h);
  EXPECT_GT(CountWhere(after, amber), 6) << "the soles on the floor";
  EXPECT_GE(Runs(after, amber), 3) << "one sole apart from the next";
}

// The satellites hover in the attack formation, one ahead of the fighter,
// one beside it and one behind: seen from beside, the orbs' cyan shows
// left and right of the fighter's body.
TEST_F(RosterPartsDrawGpu, TheSatelliteFightersOrbsHoverInFormationAroundIt) {
  const DuelFighterData data = Data(kWujFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kWujFighterId, 3);
  auto& wuj = static_cast<kxPlayer_4_WUJ&>(h.Fighter(0));
  for (int32_t i = 0; i < 40; ++i) h.Step();
  for (int32_t i = 0; i < kxPlayer_4_WUJ::kSatelliteCount; ++i)
    ASSERT_NE(wuj.GetSatellite(i).FindObject(), nullptr) << "orb " << i;
  const zokxVector3 at = wuj.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 500.0f, 110.0f), zokxVector3(at.x, at.y, 110.0f));
  const Pick cyan = [](const std::array<uint8_t, 4>& p) { return p[1] > p[0] + 100 && p[2] > p[0] + 100; };
  const GpuImage body = DrawFighter(h, 0);
  ASSERT_EQ(body.width, 64u);
  EXPECT_EQ(CountWhere(body, cyan), 0) << "the body wears no cyan";
  const GpuImage image = DrawWithObjects(h);
  EXPECT_GT(CountDrawn(image, 24, 40), 30) << "the fighter in the middle";
  EXPECT_GT(CountIn(image, 0, 26, cyan), 2) << "an orb on one side";
  EXPECT_GT(CountIn(image, 38, 64, cyan), 2) << "an orb on the other";
  EXPECT_GE(Runs(image, cyan), 2);
}

// The style move raises the hair: the stand-hair part (violet) shows on the
// head in the mode and not before.
TEST_F(RosterPartsDrawGpu, TheHairFightersStandHairShowsInItsMode) {
  const DuelFighterData data = Data(kQuvFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kQuvFighterId, 4);
  auto& quv = static_cast<kxPlayer_4_QUV&>(h.Fighter(0));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  const zokxVector3 at = quv.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 300.0f, 160.0f), zokxVector3(at.x, at.y, 160.0f));
  const Pick violet = [](const std::array<uint8_t, 4>& p) { return p[2] > p[0] + 16 && p[2] > p[1] + 100; };
  const GpuImage down = DrawFighter(h, 0);
  ASSERT_EQ(down.width, 64u);
  EXPECT_GT(CountDrawn(down, 0, 64), 30) << "the head and chest in view";
  EXPECT_LT(CountWhere(down, violet), 2) << "the hair lies down";
  quv.EnterStandHair(false, false);
  ASSERT_EQ(quv.standHairMode, 1);
  for (int32_t i = 0; i < 2; ++i) h.Step();
  EXPECT_GT(CountWhere(DrawFighter(h, 0), violet), 6) << "the raised hair";
}

// Zovidad exchanges the bodies: the fighter's place shows the pale Zovidad
// body where its own clothes were, and its Stand, out beside it, wears the
// fighter's clothes in place of its own.
TEST_F(RosterPartsDrawGpu, ZovidadPutsItsBodyInTheFightersPlaceAndTheFightersOnTheStand) {
  const DuelFighterData data = Data(kZovidadFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kZovidadFighterId, 5);
  auto& zuj = static_cast<kxPlayer_5_ZUJ&>(h.Fighter(0));
  kxStand_5_JUW* juw = zuj.GetJuw();
  ASSERT_NE(juw, nullptr);
  // The fighter's clothes (0xE0409C, pink), the Stand's own body (0x58D8B8,
  // teal) and the Zovidad body (0xF0F4F8, pale grey under the light).
  const Pick pink = [](const std::array<uint8_t, 4>& p) { return p[0] > p[1] + 80 && p[2] > p[1] + 30; };
  const Pick teal = [](const std::array<uint8_t, 4>& p) { return p[1] > p[0] + 60 && p[2] > p[0] + 40; };
  const Pick pale = [](const std::array<uint8_t, 4>& p) {
    return p[0] > 80 && p[1] > 80 && p[2] > 80 && std::abs(p[0] - p[2]) < 24 && std::abs(p[1] - p[2]) < 24;
  };
  for (int32_t i = 0; i < 6; ++i) h.Step();
  // The fighter's own draw step and the Stand's, each from beside it.
  auto body = [&] {
    const zokxVector3 p = zuj.GetPositionRef();
    Look(zokxVector3(p.x, p.y - 300.0f, 110.0f), zokxVector3(p.x, p.y, 110.0f));
    return DrawOpaque([&] { zuj.DrawBody(); }, -1);
  };
  auto stand = [&] {
    const zokxVector3 p = juw->GetPositionRef();
    Look(zokxVector3(p.x, p.y - 300.0f, 110.0f), zokxVector3(p.x, p.y, 110.0f));
    return DrawOpaque([&] { juw->Draw(); }, -1);
  };
  const GpuImage own = body();
  ASSERT_EQ(own.width, 64u);
  EXPECT_GT(CountIn(own, 28, 36, pink), 40) << "its own clothes";
  EXPECT_EQ(CountIn(own, 28, 36, pale), 0);
  juw->Show();
  const GpuImage standBefore = stand();
  EXPECT_GT(CountWhere(standBefore, teal), 20) << "the Stand's own body";
  EXPECT_EQ(CountWhere(standBefore, pink), 0);

  zuj.StartZovidadFromSuperAttack();
  ASSERT_TRUE(zuj.IsZovidad());
  ASSERT_TRUE(zuj.IsStandOut());
  for (int32_t i = 0; i < 20; ++i) h.Step();
  const GpuImage zovidad = body();
  // The Stand stands behind the fighter, to the left of its place.
  EXPECT_GT(CountIn(zovidad, 28, 36, pale), 40) << "the Zovidad body in the fighter's place";
  EXPECT_LT(CountIn(zovidad, 28, 36, pink), 4) << "none of its own clothes there";
  const GpuImage worn = stand();
  EXPECT_GT(CountWhere(worn, pink), 40) << "the Stand wears the fighter's clothes";
  EXPECT_LT(CountWhere(worn, teal), 4) << "and none of its own";
}

// The capsule fighter's meter drawn as the battle's HUD draws it: a mark
// per capsule of its Stand's magazine (frame 1 of its six marks' colour,
// frame 0 an empty one). A shot takes one capsule: one mark less shows.
class CapsuleMeterGpu : public FighterMeterGpuFixture {
 protected:
  static constexpr int32_t kId = 27;
  static constexpr const char* kCode = "5xej01";
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FighterMeterGpuFixture::SetUp());
    for (int32_t side = 0; side < 2; ++side) xejs_[side].stand = &stands_[side];
    ASSERT_NO_FATAL_FAILURE(InstallSides({&xejs_[0], kId, kCode}, {&xejs_[1], kId, kCode}, kKeepRoundCount));
  }
  void ReleaseWidgets() override {
    FighterMeterGpuFixture::ReleaseWidgets();
    for (kxPlayer_5_XEJ& xej : xejs_) xej.stand = nullptr;
  }
  // Pixels of a mark's colour over the screen.
  static int Marks(const std::vector<uint32_t>& px, int32_t frame) {
    return CountNear(px, BattleHudDigitColour(frame), 12);
  }

  kxPlayer_5_XEJ xejs_[2];
  kxStand_5_KIQ stands_[2];
};

TEST_F(CapsuleMeterGpu, AShotLeavesOneMarkFewer) {
  StartHud();
  auto frame = [&] {
    HudFrames(3);
    return DrawHud();
  };
  ASSERT_EQ(stands_[0].capsuleCount, kxStand_5_KIQ::kMaxCapsules);
  // Frame 1 of a mark: other parts of the HUD show that colour too, so the
  // marks are told by what each shot takes away.
  const int full = Marks(frame(), 1);
  std::vector<int> after;
  for (int32_t shot = 0; shot < 2; ++shot) {
    stands_[0].Reload(-1);  // the capsule a shot takes
    after.push_back(Marks(frame(), 1));
  }
  ASSERT_EQ(stands_[0].capsuleCount, kxStand_5_KIQ::kMaxCapsules - 2);
  const int mark = full - after[0];
  EXPECT_GT(mark, 40) << "a shot empties one mark";
  EXPECT_NEAR(after[0] - after[1], mark, 4) << "the next shot the next one";
  stands_[0].Reload(2);
  EXPECT_EQ(Marks(frame(), 1), full) << "a reload fills them again";
}

}  // namespace rosterdraw
