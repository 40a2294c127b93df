// The WAZ fighter's gauge cancel: the common cancel's tests, except that
// the fighter may also cancel out of its own throw once the throw has
// caught (the throw's battle direction is running for its side).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_gaugecancel.h"
#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"
#include "battle/player/stand/standfixture.h"

namespace {

using WazFixture = testsupport::StandFixtureOf<testsupport::TestStandOwnerOf<kxPlayer_4_WAZ>, testsupport::TestStand>;

constexpr int32_t kWazThrow = 127, kWazGaugeCancel = 141;
constexpr int32_t kWazAnmCancel = 169, kWazAnmCancelEnd = 170, kWazAnmGrab = 282;

// The fighter's gauge cancel as it registers it on meeting its opponent,
// with the motions and a third of the maximum gauge.
kxPlAct_4_WAZ_GaugeCancel* PrepareCancel(WazFixture& f) {
  f.Owner().SetEnemy(&f.Frame().Fighter(1));
  f.Owner().anms = {kWazAnmCancel, kWazAnmCancelEnd, kWazAnmGrab};
  auto* cancel = IsKindOf<kxPlAct_4_WAZ_GaugeCancel>(f.Owner().GetActionManager().GetAction(kWazGaugeCancel));
  if (cancel != nullptr) f.Owner().SetGauge(cancel->GetGaugeCost());
  return cancel;
}

// The fighter's own throw begins and its grab catches.
void CatchWithOwnThrow(WazFixture& f) {
  kxPlayerActionCommand* grab = f.Owner().GetActionManager().GetAction(kWazThrow);
  grab->Begin(1, nullptr);
  grab->OnMotionEvent(0, 0);
}

TEST(WazGaugeCancel, ItMayCancelOutOfItsOwnCaughtThrowOnly) {
  enum Direction { kNone, kOwnThrow, kOtherSidesThrow, kOwnSuperAttack, kOwnOther };
  struct Case {
    const char* name;
    Direction direction;
    bool accepted;
    bool commonAccepts;
  };
  const Case cases[] = {
      {"no direction", kNone, true, true},
      {"its own throw after the catch", kOwnThrow, true, false},
      {"the other side's throw", kOtherSidesThrow, false, false},
      {"its own super attack's cut-in", kOwnSuperAttack, false, false},
      {"another direction of its own", kOwnOther, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WazFixture f;
    kxPlAct_4_WAZ_GaugeCancel* cancel = PrepareCancel(f);
    ASSERT_NE(cancel, nullptr) << "the fighter registers its own cancel";
    switch (c.direction) {
      case kNone: break;
      case kOwnThrow:
        CatchWithOwnThrow(f);
        ASSERT_TRUE(kxBattleDirectionManager::IsDirectionKind(kxPlAct_Throw::kDirectionKind, 0));
        break;
      case kOtherSidesThrow: kxBattleDirectionManager::BeginDirection(1, kxPlAct_Throw::kDirectionKind); break;
      case kOwnSuperAttack: kxBattleDirectionManager::BeginDirection(0, 4); break;
      case kOwnOther: kxBattleDirectionManager::BeginDirection(0, 11); break;
    }
    const int32_t current = c.direction == kOwnThrow ? kWazThrow : 49;
    EXPECT_EQ(cancel->CanStart(current), c.accepted);
    kxPlAct_GaugeCancel_Stand common(&f.Owner(), &f.Owner().GetActionManager(), "GaugeCancel", 6);
    EXPECT_EQ(common.CanStart(current), c.commonAccepts) << "the Stand style's cancel";
  }
}

TEST(WazGaugeCancel, TheCommonTestsStillRefuseDuringItsOwnThrow) {
  struct Case {
    const char* name;
    int32_t current;
    float gaugeShort;
    bool air;
    bool cancelMotion;
    bool accepted;
  };
  const Case cases[] = {
      {"the throw with a third of the gauge", kWazThrow, 0.0f, false, true, true},
      {"one unit short", kWazThrow, 1.0f, false, true, false},
      {"in the air", kWazThrow, 0.0f, true, true, false},
      {"without the cancel motion", kWazThrow, 0.0f, false, false, false},
      {"out of a gauge cancel", 141, 0.0f, false, true, false},
      {"standing", 1, 0.0f, false, true, false},
      {"crouching", 2, 0.0f, false, true, false},
      {"guarding", 133, 0.0f, false, true, false},
      {"in a guard hit", 134, 0.0f, false, true, false},
      {"in an air guard hit", 135, 0.0f, false, true, false},
      {"just guarding", 136, 0.0f, false, true, false},
      {"in the stylish stance", 137, 0.0f, false, true, false},
      {"stylish guarding", 138, 0.0f, false, true, false},
      {"landing from a down", 19, 0.0f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WazFixture f;
    kxPlAct_4_WAZ_GaugeCancel* cancel = PrepareCancel(f);
    ASSERT_NE(cancel, nullptr);
    CatchWithOwnThrow(f);
    if (!c.cancelMotion) f.Owner().anms = {kWazAnmCancelEnd, kWazAnmGrab};
    f.Owner().SetGauge(cancel->GetGaugeCost() - c.gaugeShort);
    if (c.air) f.Owner().SetGroundState(kxCharacterBase::kInAir);
    EXPECT_EQ(cancel->CanStart(c.current), c.accepted);
  }
}

}  // namespace
