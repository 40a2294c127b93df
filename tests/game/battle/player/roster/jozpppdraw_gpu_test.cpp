// The corpse-gathering Stand fighter (id 34) and the second horseback
// fighter (id 102) with its horse and companion, drawn on the OpenGL device
// (llvmpipe) the way the battle draws them: from their generated files on
// the duel harness, stepped by the duel, drawn by their own draw steps
// under a camera beside them. Each case counts the texels of the body
// colours their data gives them (fighter, Stand, horse, companion, the
// L-mode object) where they should show, and where they should not.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "fighterdrawgpufixture.h"
#include "fightertablebuilder.h"
#include "jozfighterbuilder.h"
#include "padscript.h"
#include "pppfighterbuilder.h"
#include "rosterduel.h"

namespace {

using namespace testsupport;

constexpr int32_t kCorpseStandIn = 2;

using Pixel = std::array<uint8_t, 4>;

// The hues of the generated bodies (fightertablebuilder.cpp, the builders'
// looks), each told apart from the others drawn beside it.
// 7joz's body, 0x6A1030: red over a low green and blue.
bool IsJozBody(const Pixel& p) { return p[0] > p[1] + 50 && p[0] > p[2] + 40 && p[2] < p[1] + 60; }
// Its Stand 7xiw, 0xB00080: red and blue far over green.
bool IsMagenta(const Pixel& p) { return p[0] > p[1] + 80 && p[2] > p[1] + 80; }
// The L-mode object, blue far over red and green.
bool IsLModeBlue(const Pixel& p) { return p[2] > p[0] + 90 && p[2] > p[1] + 90; }
// 7ppp's body, 0x8C1C10: red over green and blue.
bool IsPppBody(const Pixel& p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }
// Its horse 7sss, 0x2E2A26: a dark grey.
bool IsHorseGrey(const Pixel& p) {
  const int sum = p[0] + p[1] + p[2];
  return sum > 60 && sum < 240 && std::abs(p[0] - p[2]) < 24 && std::abs(p[1] - p[2]) < 24;
}
// Its companion 7vvv, 0xB02CD8: purple, red and blue far over green.
bool IsCompanionPurple(const Pixel& p) { return p[2] > p[1] + 100 && p[0] > p[1] + 80; }

// The texels the pick keeps: their count and mean column and row.
struct Spot {
  int count = 0;
  float x = 0.0f, y = 0.0f;
};
template <typename Pick>
Spot Find(const GpuImage& image, Pick pick) {
  Spot s;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x)
      if (pick(image.At(x, y))) {
        ++s.count;
        s.x += static_cast<float>(x);
        s.y += static_cast<float>(y);
      }
  if (s.count > 0) {
    s.x /= static_cast<float>(s.count);
    s.y /= static_cast<float>(s.count);
  }
  return s;
}

class CorpseAndCompanionDrawGpu : public FighterDrawGpuFixture {
 protected:
  CorpseAndCompanionDrawGpu() {
    const Bytes payload = SyntheticDamageParamPayload();
    table_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
  }
  ~CorpseAndCompanionDrawGpu() override { kxGame::Get().owned.damageParam = previous_; }

  static DuelFighterData Data(int32_t fighter) {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {fighter};
    data.standInId = kCorpseStandIn;
    data.skills = true;
    data.stageWorld = true;
    return data;
  }
  // Side 0 with what it brings along (its Stand or companion draw in its
  // own draw step), its horse and the skill objects in play.
  GpuImage DrawSide0(DuelHarness& h) {
    return DrawOpaque(
        [&] {
          kxPlayer& f = h.Fighter(0);
          f.Draw();
          if (auto* rider = IsKindOf<kxPlayer_HorsebackStyle>(&f))
            if (kxCharacter_Horse* horse = rider->GetHorse()) horse->Draw();
          if (kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager)
            for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next()) o->Draw();
        },
        -1);
  }
  // From the camera's side (-y) at the height `z`, `back` away.
  void LookAt(const zokxVector3& at, float z, float back) {
    Look(zokxVector3(at.x, at.y - back, z), zokxVector3(at.x, at.y, z));
  }

  ScopedEffectManager effects_;
  rosterduel::HealthConditions conditions_;
  kxDamageParam table_;
  kxDamageParam* previous_ = nullptr;
};

// In L mode the corpse fighter shows with its Stand out beside it and the
// L-mode object at its feet; the object shows only while L mode lasts.
TEST_F(CorpseAndCompanionDrawGpu, TheCorpseFighterInLModeShowsItselfItsStandAndTheLModeObject) {
  const DuelFighterData data = Data(kJozFighterId);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kJozFighterId, kCorpseStandIn, 34, false);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  auto& joz = static_cast<kxPlayer_7_JOZ&>(h.Fighter(0));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  joz.StandOnAtOnce(1);
  ASSERT_TRUE(joz.IsStandOut());
  for (int32_t i = 0; i < 30; ++i) h.Step();
  // From in front of it (the Stand stands a little ahead of it and to its
  // side, the opponent is not drawn), at its waist.
  const zokxVector3 at = joz.GetPositionRef();
  Look(zokxVector3(at.x + 560.0f, at.y, 90.0f), zokxVector3(at.x, at.y, 90.0f));
  const GpuImage before = DrawSide0(h);
  ASSERT_EQ(before.width, 64u);
  EXPECT_GT(Find(before, IsJozBody).count, 30) << "the fighter";
  EXPECT_GT(Find(before, IsMagenta).count, 30) << "its Stand";
  EXPECT_EQ(Find(before, IsLModeBlue).count, 0) << "no L-mode object before L mode";

  joz.EnterLMode();
  ASSERT_TRUE(joz.IsInLMode());
  ASSERT_NE(joz.GetLModeSkill(), nullptr);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const GpuImage in = DrawSide0(h);
  const Spot body = Find(in, IsJozBody), object = Find(in, IsLModeBlue);
  EXPECT_GT(body.count, 30) << "the fighter in L mode";
  EXPECT_GT(Find(in, IsMagenta).count, 30) << "its Stand in L mode";
  EXPECT_GT(object.count, 8) << "the L-mode object";
  EXPECT_NEAR(object.x, body.x, 6.0f) << "the object under the fighter";

  joz.LeaveLMode();
  for (int32_t i = 0; i < 4; ++i) h.Step();
  EXPECT_EQ(Find(DrawSide0(h), IsLModeBlue).count, 0) << "gone with L mode";
}

// The horseback fighter in the saddle: its horse in view under it, the rider drawn higher than where it stands on foot.
TEST_F(CorpseAndCompanionDrawGpu, TheHorsebackFighterShowsOnItsHorse) {
  const DuelFighterData data = Data(kPppFighterId);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kPppFighterId, kCorpseStandIn, 102, false);
  auto& ppp = static_cast<kxPlayer_P_PPP&>(h.Fighter(0));
  // In the saddle, as each round starts it.
  ppp.MountAtOnce();
  for (int32_t i = 0; i < 10; ++i) h.Step();
  ASSERT_NE(ppp.IsRiding(), 0);
  LookAt(ppp.GetPositionRef(), 130.0f, 700.0f);
  const GpuImage riding = DrawSide0(h);
  ASSERT_EQ(riding.width, 64u);
  const Spot rider = Find(riding, IsPppBody), horse = Find(riding, IsHorseGrey);
  EXPECT_GT(rider.count, 20) << "the rider";
  EXPECT_GT(horse.count, 30) << "the horse";
  EXPECT_NEAR(rider.x, horse.x, 8.0f) << "the rider over its horse";

  ppp.PutAwayHorse();
  ASSERT_EQ(ppp.IsRiding(), 0);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const GpuImage onFoot = DrawSide0(h);
  EXPECT_GT(Find(onFoot, IsPppBody).count, 20) << "the fighter on foot";
}

// On foot, the move that calls the companion out ("ME_STAND_APPEARANCE" in
// its motion) brings it beside its owner at its offset, behind it, with its
// aura shown; none of it before. Then the companion's special move takes
// it away from its owner.
TEST_F(CorpseAndCompanionDrawGpu, TheCalledCompanionStandsBesideItsOwnerAndItsSpecialMoveTakesItAway) {
  const DuelFighterData data = Data(kPppFighterId);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kPppFighterId, kCorpseStandIn, 104, false);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  auto& ppp = static_cast<kxPlayer_P_PPP&>(h.Fighter(0));
  h.Step();
  ppp.PutAwayHorse();
  ASSERT_EQ(ppp.IsRiding(), 0);
  for (int32_t i = 0; i < 6; ++i) h.Step();
  const zokxVector3 at = ppp.GetPositionRef();
  LookAt(at, 100.0f, 640.0f);
  const GpuImage before = DrawSide0(h);
  ASSERT_EQ(before.width, 64u);
  const Spot alone = Find(before, IsPppBody);
  EXPECT_GT(alone.count, 20) << "the fighter";
  EXPECT_EQ(Find(before, IsCompanionPurple).count, 0) << "no companion before the call";

  // The call, entered as the pad enters it: down, down-back, back, light.
  const int32_t f = h.GetFrame() / 2 + 1;
  const uint32_t light = ppp.GetInput().GetButtonMask(5);
  h.Pads().SetFrames(0, MakePadFrames({{0, 0u, {}},
                                       {f, kPadDown, {}},
                                       {f + 1, kPadDown | kPadLeft, {}},
                                       {f + 2, kPadLeft | light, {}},
                                       {f + 4, 0u, {}}},
                                      200));
  int32_t frames = 0;
  for (; frames < 120 && !ppp.IsCompanionActive(); ++frames) h.Step();
  ASSERT_LT(frames, 120) << "the call brought the companion out";
  kxStand_V_VVV& companion = *ppp.GetCompanionStand();
  for (frames = 0;
       frames < 240 && !(ppp.GetActionManager().GetCurrentId() == kPlActNut && companion.IsStandState("Nut")); ++frames)
    h.Step();
  ASSERT_TRUE(companion.IsStandState("Nut")) << "at rest beside its owner";
  for (int32_t i = 0; i < 10; ++i) h.Step();
  kxCharacterEffect* effects = companion.GetEffects();
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(effects->IsGroupVisible("AURA")) << "its aura shown";
  // Behind its owner along the facing (the owner faces +x, the screen's
  // right): to the left of it.
  const float behind = companion.GetPositionRef().x - ppp.GetPositionRef().x;
  EXPECT_LT(behind, -40.0f);
  const GpuImage beside = DrawSide0(h);
  const Spot owner = Find(beside, IsPppBody), out = Find(beside, IsCompanionPurple);
  EXPECT_GT(owner.count, 20) << "the owner";
  EXPECT_GT(out.count, 20) << "the companion";
  EXPECT_LT(out.x, owner.x - 2.0f) << "behind its owner, on the screen's left";
  const float restGap = owner.x - out.x;

  // Its special move (the owner's down, down-back, back and medium move):
  // the companion strikes away from its owner's side.
  ppp.ChangeAction(kPppCompanionSpm, 15);
  ppp.GetActionManager().ApplyRequest();
  ASSERT_EQ(ppp.GetActionManager().GetCurrentId(), kPppCompanionSpm);
  float farthest = 0.0f;
  GpuImage away;
  for (frames = 0; frames < 60; ++frames) {
    h.Step();
    const float gap = std::abs(companion.GetPositionRef().x - ppp.GetPositionRef().x);
    if (companion.IsStandState("SpecialMove") && gap > farthest) {
      farthest = gap;
      away = DrawSide0(h);
    }
  }
  ASSERT_GT(farthest, std::abs(behind) + 20.0f) << "the companion left its place beside the owner";
  const Spot owner2 = Find(away, IsPppBody), moving = Find(away, IsCompanionPurple);
  EXPECT_GT(moving.count, 20) << "the companion in its move";
  EXPECT_GT(std::abs(moving.x - owner2.x), restGap + 2.0f)
      << "farther from its owner than at rest: " << moving.x << " against " << owner2.x;
}

}  // namespace
