// The team fighter of id 93 drawn on the OpenGL device (llvmpipe) the way
// the battle draws it, from its generated files on the duel harness: the
// opponent its string binds drawn at the string's end, and its member
// beside it when it comes on as a side's support character.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/supportchara/kxsupportchara.h"
#include "duelharness.h"
#include "fighterdrawgpufixture.h"
#include "fightertablebuilder.h"
#include "model/zokxtransformnode.h"
#include "rosterduel.h"
#include "wojfighterbuilder.h"

namespace wojdraw {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kActStringBind = 42;
constexpr int32_t kActSupportEntry = 157;

DuelFighterData WojData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWojFighterId};
  data.standInId = kStandIn;
  return data;
}

void Apply(kxPlayer& p, int32_t id) {
  p.ChangeAction(id, 0);
  p.GetActionManager().ApplyRequest();
}

// The world position of a model coordinate of `who`.
bool CoordAt(const kxPlayer& who, const char* name, zokxVector3* out) {
  const kxGameObjDraw* model = who.GetModel();
  zokxTransformNode* node = model != nullptr ? model->FindCoord(name, 0) : nullptr;
  if (node == nullptr) return false;
  node->UpdateWorldChain();
  *out = node->GetWorldMatrix().GetTranslation();
  return true;
}

class WojDrawGpu : public FighterDrawGpuFixture {
 protected:
  // The camera 220 in front of `at` (from -y), level with it.
  void LookAt(const zokxVector3& at) { Look(zokxVector3(at.x, at.y - 220.0f, at.z), at); }
};

// With the hook fastened on the bound opponent the string's end (the
// member's first hook) sits on its spine, and the opponent is drawn round
// the middle of a view of that point; with the hook still in the member's
// hand the string's end is beside the fighter and the opponent is not
// drawn there.
TEST_F(WojDrawGpu, TheBoundOpponentIsDrawnAtTheStringsEnd) {
  const DuelFighterData data = WojData();
  struct Case {
    bool fastened;
    bool drawnThere;
  } const cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fastened ? "hook on the opponent" : "hook in the hand");
    DuelHarness h(60, &data);
    rosterduel::StartFacingDuel(h, kWojFighterId, kStandIn, 91, false);
    auto& woj = static_cast<kxPlayer_5_WOJ&>(h.Fighter(0));
    kxPlayer& opponent = h.Fighter(1);
    kxPlayer_5_ZEV* zev = woj.GetZev();
    ASSERT_NE(zev, nullptr);
    zokxVector3 at = woj.GetPositionRef();
    at.x = -70.0f;
    woj.SetPosition(at);
    at.x = 70.0f;
    opponent.SetPosition(at);
    Apply(opponent, kActStringBind);
    woj.stringHold = 1;
    zev->hookOnEnemy = c.fastened ? 1 : 0;
    for (int32_t i = 0; i < 6; ++i) h.Step();
    ASSERT_EQ(opponent.GetActionManager().GetCurrentId(), kActStringBind) << "still bound";
    zokxVector3 end;
    ASSERT_TRUE(CoordAt(*zev, kxPlayer_5_ZEV::kHook01Bone, &end));
    LookAt(end);
    const GpuImage image = DrawFighter(h, 1);
    const int middle = CountDrawn(image, 24, 40);
    EXPECT_EQ(middle > 40, c.drawnThere) << middle << " texels of the opponent round the string's end";
  }
}

// The support character's entry brings its member along: drawn with the
// fighter, the member stands beside it, off the fighter's own middle; a
// member kept hidden leaves that place empty.
TEST_F(WojDrawGpu, TheSupportCallShowsTheMemberBesideTheFighter) {
  const DuelFighterData data = WojData();
  struct Case {
    bool memberShown;
  } const cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memberShown ? "member called along" : "member hidden");
    DuelHarness h(60, &data);
    rosterduel::StartFacingDuel(h, kWojFighterId, kStandIn, 93, false, 0, kWojFighterId);
    kxSupportChara* support = h.Duel().GetSupport(0);
    ASSERT_NE(support, nullptr);
    auto* body = IsKindOf<kxPlayer_5_WOJ>(support->GetFighter());
    ASSERT_NE(body, nullptr);
    kxPlayer_5_ZEV* zev = body->GetZev();
    ASSERT_NE(zev, nullptr);
    body->Appear();
    body->SetFacingWords(0, 0);
    Apply(*body, kActSupportEntry);
    ASSERT_EQ(body->GetActionManager().GetCurrentId(), kActSupportEntry);
    // Off the field the harness does not run the body's animation steps:
    // they are played before each of the entry's steps.
    kxPlayerActionCommand* entry = body->GetActionManager().GetCurrentAction();
    for (int32_t i = 0; i < 8; ++i) {
      body->ApplyPendingAnimation(0, 0, 0);
      body->GetModel()->Step(100);
      entry->Ctrl();
      body->CtrlAnmAndMove();
    }
    if (!c.memberShown) zev->Disappear();
    zokxVector3 chest;
    ASSERT_TRUE(CoordAt(*body, "spine1", &chest));
    LookAt(chest);
    const GpuImage image = DrawOpaque([&] { body->Draw(); }, -1);
    const int fighter = CountDrawn(image, 28, 36);
    const int beside = CountDrawn(image, 0, 20) + CountDrawn(image, 44, 64);
    EXPECT_GT(fighter, 40) << "the fighter in the middle";
    // The fighter's own outline reaches a little into those columns.
    EXPECT_EQ(beside > 200, c.memberShown) << beside << " texels beside the fighter";
  }
}

}  // namespace wojdraw
