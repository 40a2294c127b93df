// Special-move decorators that no generated fighter names: each is read
// from the fighter's special-move data as the game loads it, wraps the move
// and acts in a duel frame as its fighters need.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_cancelanm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_enestatusanmchange.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_executability.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_setting.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setnotexecuteflag.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillendderived.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace spm_keys {

using namespace testsupport;

constexpr int32_t kMove1 = 67, kMove2 = 68;
constexpr int32_t kRequestInput = 14;
constexpr int32_t kRisingAction = 45;
constexpr int32_t kAnm2 = 304, kAnm3 = 305;
constexpr uint32_t kCancelAnmWindow = 4096;

// Move 1's animation opens the cancel-animation window on its frame 4.
MotionEventSpec OpenWindowAt(int32_t frame, uint32_t bits) {
  MotionEventSpec e;
  e.kind = 139;
  e.frame = frame;
  e.mode = static_cast<int32_t>(bits);
  return e;
}
const std::vector<DuelFighterData::Motion> kKeyMotions = {
    {"PL_ANM_SPA_01", 900, false, {OpenWindowAt(4, kCancelAnmWindow)}},
    {"PL_ANM_SPA_02", 900, false, {}},
    {"PL_ANM_SPA_03", 900, false, {}},
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The fighters carry move 1 decorated by `key` with `attributes`, and a
// plain move 2.
void PutKey(ActionDuel& duel, const std::string& key, const Attributes& attributes) {
  SpmIdSpec move1{"spm", "1", "normal"};
  move1.extra = {{"startAnmID", "1"}};
  SpmIdSpec decorator{"spm", "1", key};
  decorator.extra = attributes;
  SpmIdSpec move2{"spm", "2", "normal"};
  move2.extra = {{"startAnmID", "2"}};
  const SpmDataBuilder b = SpmDataBuilder("7str").Move(move1).Decorator(decorator).Move(move2);
  ASSERT_TRUE(duel.Harness().Load().Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
}

bool Request(ActionFighter& f) {
  return f.GetActionManager().RequestActionEx(kMove1, 5, true, false, kRequestInput, -1);
}

// The fighter 300 above the floor, starting to fall.
void Lift(ActionFighter& f) {
  zokxVector3 p = f.GetPositionRef();
  p.z += 300.0f;
  f.SetPosition(p);
  f.ResetVerticalMove(0.0f);
}

kxPlAct_SpecialMove* Move1(ActionFighter& f) {
  return IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetAction(kMove1));
}

struct KeyCase {
  const char* what;
  std::string key;
  Attributes attributes;
  // The decorator the key makes, outermost on move 1.
  std::function<bool(kxPlayerActionCommand*)> made;
  // Runs the duel after its start and checks the decorator's effect.
  std::function<void(ActionDuel&)> run;
};

template <class T>
std::function<bool(kxPlayerActionCommand*)> Makes() {
  return [](kxPlayerActionCommand* a) { return IsKindOf<T>(a) != nullptr; };
}

// Requests move 1 and runs the frame that begins it.
void Begin(ActionDuel& duel) {
  duel.StepDuelFrame();
  ASSERT_TRUE(Request(duel.Fighter(0)));
  duel.StepDuelFrame();
  ASSERT_EQ(duel.CurrentAction(0), kMove1);
}

// Side 0 jumps with `lever` until it is in the air in its jump.
void JumpWith(ActionDuel& duel, uint32_t lever) {
  duel.SetPad(0, {{0, lever, {}}, {2, 0, {}}});
  ActionFighter& f = duel.Fighter(0);
  duel.StepUntil([&] { return f.GetGroundState() == kxCharacterBase::kInAir && f.GetVerticalSpeed() > 0.0f; }, 30);
  ASSERT_EQ(f.GetGroundState(), kxCharacterBase::kInAir);
}

TEST(SpmKeys, EachKeyMakesItsDecoratorAndDoesWhatItsMoveNeeds) {
  const Attributes byEnemy = {{"startAnmID_land", "2"}, {"startAnmID_aerial", "3"}};
  const KeyCase cases[] = {
      {"eneStatusAnmChange, the opponent standing: the land animation", "eneStatusAnmChange", byEnemy,
       Makes<kxPlAct_SPMD_EneStatusAnmChange>(),
       [](ActionDuel& duel) {
         Begin(duel);
         EXPECT_EQ(duel.Fighter(0).GetCurrentAnmId(), kAnm2);
       }},
      {"eneStatusAnmChange, the opponent in the air: the aerial animation", "eneStatusAnmChange", byEnemy,
       Makes<kxPlAct_SPMD_EneStatusAnmChange>(),
       [](ActionDuel& duel) {
         duel.StepDuelFrame();
         Lift(duel.Fighter(1));
         duel.StepDuelFrame();
         ASSERT_EQ(duel.Fighter(1).GetGroundState(), kxCharacterBase::kInAir);
         ASSERT_TRUE(Request(duel.Fighter(0)));
         duel.StepDuelFrame();
         ASSERT_EQ(duel.CurrentAction(0), kMove1);
         EXPECT_EQ(duel.Fighter(0).GetCurrentAnmId(), kAnm3);
       }},
      {"setNotExecuteFlag downRecv: refused while the opponent gets up",
       "setNotExecuteFlag",
       {{"downRecv", "true"}},
       Makes<kxPlAct_SPMD_SetNotExecuteFlag>(),
       [](ActionDuel& duel) {
         duel.StepDuelFrame();
         EXPECT_TRUE(Move1(duel.Fighter(0))->IsExecutable(5)) << "the opponent standing";
         ASSERT_NE(duel.Fighter(1).ChangeAction(kRisingAction, 0), 0);
         EXPECT_FALSE(Move1(duel.Fighter(0))->IsExecutable(5)) << "the opponent getting up";
         EXPECT_FALSE(Request(duel.Fighter(0)));
       }},
      {"setNotExecuteFlag without downRecv imposes nothing",
       "setNotExecuteFlag",
       {},
       Makes<kxPlAct_SPMD_SetNotExecuteFlag>(),
       [](ActionDuel& duel) {
         duel.StepDuelFrame();
         ASSERT_NE(duel.Fighter(1).ChangeAction(kRisingAction, 0), 0);
         EXPECT_TRUE(Move1(duel.Fighter(0))->IsExecutable(5));
       }},
      {"cancelAnm: the cancel animation starts once when its window opens",
       "cancelAnm",
       {{"cancelAnmID", "3"}},
       Makes<kxPlAct_SPMD_CancelAnm>(),
       [](ActionDuel& duel) {
         Begin(duel);
         ActionFighter& f = duel.Fighter(0);
         const int32_t frames = duel.StepUntil([&] { return f.GetCurrentAnmId() == kAnm3; }, 30);
         ASSERT_EQ(f.GetCurrentAnmId(), kAnm3) << "after " << frames << " frames";
         EXPECT_TRUE(f.GetActionManager().HasCancelFlag(kCancelAnmWindow));
         // The window stays open; the animation plays on rather than
         // starting again.
         uint32_t last = f.GetCurrentAnmTime();
         for (int32_t i = 0; i < 6; ++i) {
           duel.StepDuelFrame();
           ASSERT_EQ(duel.CurrentAction(0), kMove1);
           EXPECT_EQ(f.GetCurrentAnmId(), kAnm3);
           EXPECT_GT(f.GetCurrentAnmTime(), last) << "frame " << i;
           last = f.GetCurrentAnmTime();
         }
       }},
      {"skillEndDerived: the skill object gone, move 2 follows",
       "skillEndDerived",
       {{"derivedID", "2"}},
       Makes<kxPlAct_SPMD_SkillEndDerived>(),
       [](ActionDuel& duel) {
         duel.Fighter(0).SetLastSkillObjectId(4321);  // no such object lives
         Begin(duel);
         duel.StepUntil([&] { return duel.CurrentAction(0) != kMove1; }, 4);
         EXPECT_EQ(duel.CurrentAction(0), kMove2);
       }},
      {"skillEndDerived: without a skill object the move plays on",
       "skillEndDerived",
       {{"derivedID", "2"}},
       Makes<kxPlAct_SPMD_SkillEndDerived>(),
       [](ActionDuel& duel) {
         Begin(duel);
         for (int32_t i = 0; i < 4; ++i) duel.StepDuelFrame();
         EXPECT_EQ(duel.CurrentAction(0), kMove1);
       }},
      {"jumpDirExecutability front: refused on the ground",
       "jumpDirExecutability",
       {{"jumpDir", "1"}},
       Makes<kxPlAct_SPMD_JumpDir_Executability>(),
       [](ActionDuel& duel) {
         duel.StepDuelFrame();
         EXPECT_FALSE(Move1(duel.Fighter(0))->IsExecutable(5));
       }},
      {"jumpDirExecutability front: refused in an upward jump",
       "jumpDirExecutability",
       {{"jumpDir", "1"}},
       Makes<kxPlAct_SPMD_JumpDir_Executability>(),
       [](ActionDuel& duel) {
         JumpWith(duel, kPadUp);
         EXPECT_FALSE(Move1(duel.Fighter(0))->IsExecutable(5));
       }},
      {"jumpDirExecutability front: allowed in a forward jump",
       "jumpDirExecutability",
       {{"jumpDir", "1"}},
       Makes<kxPlAct_SPMD_JumpDir_Executability>(),
       [](ActionDuel& duel) {
         JumpWith(duel, kPadUp | kPadRight);
         EXPECT_TRUE(Move1(duel.Fighter(0))->IsExecutable(5));
       }},
      {"jumpDirSetting: the move answers its jump direction",
       "jumpDirSetting",
       {{"jumpDir", "2"}},
       Makes<kxPlAct_SPMD_JumpDir_Setting>(),
       [](ActionDuel& duel) {
         Begin(duel);
         EXPECT_EQ(Move1(duel.Fighter(0))->GetJumpDirection(), 2);
         auto* plain = IsKindOf<kxPlAct_SpecialMove>(duel.Fighter(0).GetActionManager().GetAction(kMove2));
         ASSERT_NE(plain, nullptr);
         EXPECT_EQ(plain->GetJumpDirection(), -1) << "a move without it";
       }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kKeyMotions);
    ASSERT_NO_FATAL_FAILURE(PutKey(duel, c.key, c.attributes));
    duel.Start();
    ASSERT_TRUE(c.made(duel.Fighter(0).GetActionManager().GetAction(kMove1))) << c.key;
    c.run(duel);
  }
}

}  // namespace spm_keys
