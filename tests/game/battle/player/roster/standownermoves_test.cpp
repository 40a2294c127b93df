// Every Stand fighter's moves that order its Stand, as the battle makes the
// fighter: through its character-factory slot from its generated files,
// facing the stand-in on the duel harness. Each such move is started with
// the Stand out and played to its end; then the Stand has left its
// special-move state, follows its owner's placement and animations again,
// and the owner's Stand switch is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/xej/kxstand_5_kiq.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/roster/rosterduel.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "duelharness.h"
#include "fightertablebuilder.h"

namespace standownermoves {

using namespace testsupport;

// The stand-in takes an id no roster fighter has (the clone fighter is 2).
constexpr int32_t kStandIn = 21;
constexpr int32_t kActNut = 1, kActStringBind = 42, kActStyle = 112;
constexpr int32_t kAnmBasNut = 41;
// A member's flinch beside its hit owner, the flinch again for a further
// blow, and the recovery it ends on.
constexpr int32_t kAnmFlinch = 463, kAnmFlinchAgain = 466, kAnmFlinchRecovery = 469;
// The moves start by the light attack button, which is then let go.
constexpr int32_t kLightButton = 5;
// The request kind of a fighter's own input.
constexpr int32_t kRequestInput = 14;
// A move that has not ended after this many frames never ends.
constexpr int32_t kMoveFrames = 900;
// A Stand back from its move rests beside its owner within this many frames.
constexpr int32_t kReturnFrames = 120;

// The fighters that bring a companion of their own: every Stand fighter is
// one of them.
std::vector<int32_t> CompanionOwners() {
  std::vector<int32_t> ids;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    if (!SyntheticCompanionsOf(fighter.id).empty()) ids.push_back(fighter.id);
  return ids;
}

DuelFighterData OwnersData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = CompanionOwners();
  data.standInId = kStandIn;
  data.skills = true;
  data.collision = true;
  return data;
}

// The owner's move under an action id when it orders the Stand (through
// whatever decorators wrap it, also one registered as a plain special
// move), or null.
kxPlAct_SPM_Owner_Stand* OwnerMove(kxPlayer& owner, int32_t id) {
  kxPlayerActionCommand* action = owner.GetActionManager().GetAction(id);
  while (auto* decorator = dynamic_cast<kxPlAct_SpecialMove_Decorator*>(action)) {
    kxPlayerActionCommand* inner = decorator->GetInnermost();
    if (inner == action) break;
    action = inner;
  }
  return IsKindOf<kxPlAct_SPM_Owner_Stand>(action);
}

class StandOwnerMoves : public ::testing::Test {
 protected:
  StandOwnerMoves() : data_(OwnersData()), h_(60, &data_) {}
  void Steps(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) h_.Step();
  }
  // A fresh duel of `id` in its first round, its Stand out beside it or
  // put away.
  kxPlayer_StandStyle* StartDuel(int32_t id, bool standOut) {
    rosterduel::StartNumberedDuel(h_, id, kStandIn, 5, false);
    rosterduel::BeginFacingRound(h_);
    Steps(4);
    auto* owner = IsKindOf<kxPlayer_StandStyle>(&h_.Fighter(0));
    if (owner == nullptr || owner->GetStandCharacter() == nullptr) return owner;
    if (standOut)
      owner->StandOnAtOnce(0);
    else
      owner->StandOffAtOnce(0);
    Steps(4);
    return owner;
  }
  // Brings the owner where a move it cannot start from its rest starts:
  // after another of its moves (`before`, played to its end: the bomb's
  // switch once a bomb lies, the clones' blow once the clones are out), the
  // distorted Stand's orders with the Stand distorted, the string-bind loop
  // with the opponent in the string's bind, the Zovidad rush in the Zovidad
  // state.
  void Prepare(kxPlayer_StandStyle& owner, int32_t act, int32_t before) {
    kxPlayerActionManager& m = owner.GetActionManager();
    if (before > 0 && m.RequestActionEx(before, kLightButton, true, false, 0, -1)) {
      m.ApplyRequest();
      for (int32_t i = 0; i < kMoveFrames && (m.GetCurrentId() != kActNut || i < 2); ++i) h_.Step();
      Steps(kReturnFrames);
    }
    if (auto* xej = IsKindOf<kxPlayer_5_XEJ>(&owner); xej != nullptr && xej->GetKiq() != nullptr)
      if (!m.IsSpecialMoveUsable(act, kLightButton)) xej->GetKiq()->distortion = 1;
    if (IsKindOf<kxPlayer_5_WOJ>(&owner) != nullptr && !m.IsSpecialMoveUsable(act, kLightButton)) {
      kxPlayerActionManager& opponent = h_.Fighter(1).GetActionManager();
      opponent.RequestAction(kActStringBind, 0);
      opponent.ApplyRequest();
    }
    if (auto* zuj = IsKindOf<kxPlayer_5_ZUJ>(&owner); zuj != nullptr && !m.IsSpecialMoveUsable(act, kLightButton)) {
      zuj->StartZovidadFromSuperAttack();
      Steps(kReturnFrames);
    }
  }
  // Plays the owner's move `act` from its rest with the Stand out (or put
  // away), to the end of both the move and the Stand's move; false when the
  // move does not start from there. The Stand then rests as it did before:
  // beside its owner, or put away.
  bool PlayOrder(int32_t id, int32_t act, bool standOut, int32_t before = 0) {
    kxPlayer_StandStyle* owner = StartDuel(id, standOut);
    Prepare(*owner, act, before);
    kxCharacter_Stand& stand = *owner->GetStandCharacter();
    const char* rest = standOut ? "Nut" : "NoDisp";
    EXPECT_TRUE(stand.IsStandState(rest)) << "the Stand rests: " << stand.GetStandState().c_str();
    kxPlayerActionManager& m = owner->GetActionManager();
    if (!m.RequestActionEx(act, kLightButton, true, false, 0, -1)) return false;
    m.ApplyRequest();
    EXPECT_EQ(m.GetCurrentId(), act);
    bool ordered = false;
    int32_t frame = 0;
    for (; frame < kMoveFrames; ++frame) {
      h_.Step();
      ordered = ordered || stand.IsStandState("SpecialMove");
      const bool standBusy = IsKindOf<kxPlAct_SpecialMove>(stand.GetActionManager().GetCurrentAction()) != nullptr;
      if (ordered && m.GetCurrentId() == kActNut && !standBusy) break;
    }
    EXPECT_TRUE(ordered) << "the move sends the Stand into its special move";
    EXPECT_LT(frame, kMoveFrames) << "the move and the Stand's move end; the owner is in " << m.GetCurrentId()
                                  << ", the Stand in " << stand.GetActionManager().GetCurrentId();
    // Stand states change on even duel frames; a Stand that walks back to
    // its owner rests once there.
    for (int32_t i = 0; i < kReturnFrames && !stand.IsStandState(rest); ++i) h_.Step();
    EXPECT_FALSE(stand.IsStandState("SpecialMove")) << "the Stand is in " << stand.GetStandState().c_str();
    EXPECT_TRUE(stand.IsStandState(rest)) << "the Stand is in " << stand.GetStandState().c_str();
    // A team member at rest walks after its owner on its own feet; a Stand
    // is placed beside it and plays its animations.
    if (IsKindOf<kxCharacter_Member>(&stand) == nullptr) {
      EXPECT_EQ(stand.motionFollow, 1) << "the Stand takes its owner's animations";
      EXPECT_EQ(stand.follow, 1) << "the Stand keeps to its owner's side";
      if (stand.HasAnm(stand.MapAnimationId(kAnmBasNut))) {
        owner->SetAnm(kAnmBasNut, 1.0f, -1, 0, 0, 0, 0);
        EXPECT_EQ(stand.GetCurrentAnmId(), stand.MapAnimationId(kAnmBasNut))
            << "the owner's animation reaches the Stand";
      }
    }
    // The switch as a press asks for it. A team's member switch also wants
    // the member at rest near its place beside the fighter, which a member
    // left where its move took it is not.
    if (auto* team = IsKindOf<kxPlayer_TeamStyle>(owner))
      if (!team->IsMemberSpmExecutable()) {
        std::printf("fighter %d action %d: its member rests away from its owner\n", id, act);
        return true;
      }
    // A fighter that holds its switch back while a move's object lies (a
    // trap) takes it once the object is gone.
    bool taken = m.RequestActionNow(kActStyle, kRequestInput);
    for (int32_t i = 0; i < kMoveFrames && !taken; ++i) {
      h_.Step();
      taken = m.RequestActionNow(kActStyle, kRequestInput);
    }
    m.ApplyRequest();
    EXPECT_EQ(m.GetCurrentId(), kActStyle) << "the Stand switch is taken";
    return true;
  }
  // Two blows of the stand-in on `owner`: the first starts its hit
  // reaction, the second lands while the reaction runs, which is when its
  // companion is hit with it; a further blow lands while the companion's
  // hit runs.
  void LandTwoBlows(kxPlayer& owner) { LandBlows(owner, 2); }
  void LandBlows(kxPlayer& owner, int32_t blows) {
    for (int32_t blow = 0; blow < blows; ++blow) {
      if (blow > 0) Steps(2);
      rosterduel::LandBlowInDamageSteps(h_.Fighter(1), owner, 10.0f);
      rosterduel::FinishDuelFrame();
    }
  }
  // A fresh duel of the team fighter `id` with its companion `index`
  // resting beside it, switched in when the other one was out; null when
  // that companion is not a member.
  kxCharacter_Member* BringOutMember(int32_t id, int32_t index) {
    auto* team = IsKindOf<kxPlayer_TeamStyle>(StartDuel(id, true));
    auto* member = team != nullptr ? IsKindOf<kxCharacter_Member>(team->GetMember(index)) : nullptr;
    if (member == nullptr || team->GetStandCharacter() == member) return member;
    // The member switch as a press asks for it.
    kxPlayerActionManager& m = team->GetActionManager();
    EXPECT_TRUE(m.RequestActionNow(kActStyle, kRequestInput)) << "the member switch is taken";
    m.ApplyRequest();
    for (int32_t i = 0; i < kMoveFrames; ++i) {
      h_.Step();
      if (team->GetStandCharacter() == member && member->IsStandState("Nut") &&
          team->GetActionManager().GetCurrentId() == kActNut)
        break;
    }
    Steps(kReturnFrames);
    // The blows land on a frame of the same parity as without the switch.
    if (h_.GetFrame() % 2 != 0) h_.Step();
    EXPECT_EQ(team->GetStandCharacter(), member) << "the member switched in";
    return member;
  }
  // How high a character's head is above its feet.
  static float HeadHeight(const kxPlayer& character) {
    zokxVector3 head, at;
    character.GetPosition(&at);
    if (!character.GetCoordPosition(&head, "head")) return 0.0f;
    return head.z - at.z;
  }
  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(StandOwnerMoves, EveryOrderedStandMoveGivesTheStandBackToItsOwner) {
  ASSERT_EQ(FindSyntheticFighter(kStandIn), nullptr);
  int32_t fighters = 0, moves = 0;
  std::string unstarted, played;
  for (int32_t id : CompanionOwners()) {
    kxPlayer_StandStyle* owner = StartDuel(id, true);
    if (owner == nullptr || owner->GetStandCharacter() == nullptr) continue;
    ++fighters;
    // The ids of the owner's moves that order the Stand.
    std::vector<int32_t> orders;
    for (int32_t act = 0; act < kxPlayerActionManager::kActionCount; ++act) {
      const kxPlAct_SPM_Owner_Stand* move = OwnerMove(*owner, act);
      if (move != nullptr && move->standActionId != 0) orders.push_back(act);
    }
    for (int32_t act : orders) {
      const std::string what =
          std::to_string(id) + " \"" + FindSyntheticFighter(id)->code + "\" " + std::to_string(act);
      SCOPED_TRACE("fighter " + what);
      // A move that does not start with the Stand out is played with the
      // Stand put away, or after another of the fighter's orders.
      bool started = PlayOrder(id, act, true) || PlayOrder(id, act, false);
      for (size_t o = 0; o < orders.size() && !started; ++o)
        if (orders[o] != act) started = PlayOrder(id, act, true, orders[o]);
      if (started) {
        ++moves;
        played += " " + what;
      } else {
        unstarted += " " + what;
      }
    }
  }
  std::printf("%d Stand fighters, %d moves played:%s\n", fighters, moves, played.c_str());
  // The Stand fighters of the roster and their ordering moves, every one
  // played.
  EXPECT_EQ(unstarted, "") << "moves that never started";
  EXPECT_GE(fighters, 33);
  EXPECT_GE(moves, 36);
}

// A Stand out beside its owner when a blow lands on the owner turns to its
// hit state beside it; once the owner stands again the Stand is back at
// rest at its place beside the owner, takes the owner's animations, and
// the owner's Stand switch is taken: every Stand fighter (a team's member
// flinches on its own, below).
TEST_F(StandOwnerMoves, AStandHitWithItsOwnerIsBackAtRestOnceItsOwnerStands) {
  int32_t stands = 0;
  for (int32_t id : CompanionOwners()) {
    kxPlayer_StandStyle* owner = StartDuel(id, true);
    if (owner == nullptr || owner->GetStandCharacter() == nullptr) continue;
    kxCharacter_Stand& stand = *owner->GetStandCharacter();
    if (IsKindOf<kxCharacter_Member>(&stand) != nullptr || !stand.IsStandState("Nut")) continue;
    SCOPED_TRACE("fighter " + std::to_string(id) + " \"" + FindSyntheticFighter(id)->code + "\"");
    ++stands;
    LandTwoBlows(*owner);
    EXPECT_TRUE(stand.IsStandState("Dmg")) << "the Stand is in " << stand.GetStandState().c_str();
    kxPlayerActionManager& m = owner->GetActionManager();
    int32_t frame = 0;
    for (; frame < kMoveFrames && m.GetCurrentId() != kActNut; ++frame) h_.Step();
    ASSERT_LT(frame, kMoveFrames) << "the owner stands again; it is in " << m.GetCurrentId();
    Steps(kReturnFrames);
    EXPECT_TRUE(stand.IsStandState("Nut")) << "the Stand is in " << stand.GetStandState().c_str();
    zokxVector3 place, at;
    stand.GetFollowPosition(&place);
    stand.GetPosition(&at);
    EXPECT_NEAR(at.x, place.x, 1.0f) << "the Stand keeps to its place beside its owner";
    EXPECT_NEAR(at.y, place.y, 1.0f) << "the Stand keeps to its place beside its owner";
    EXPECT_EQ(stand.motionFollow, 1) << "the Stand takes its owner's animations";
    bool taken = m.RequestActionNow(kActStyle, kRequestInput);
    for (int32_t i = 0; i < kMoveFrames && !taken; ++i) {
      h_.Step();
      taken = m.RequestActionNow(kActStyle, kRequestInput);
    }
    m.ApplyRequest();
    EXPECT_EQ(m.GetCurrentId(), kActStyle)
        << "the Stand switch is taken; the Stand is in " << stand.GetStandState().c_str();
  }
  EXPECT_GE(stands, 30) << "the Stand fighters";
}

// A team member at rest flinches with its owner when a blow lands on the
// owner, flinches again for a further blow during its flinch, recovers and
// is back at rest beside it, on its feet all along: every member of every
// team fighter.
TEST_F(StandOwnerMoves, ATeamMemberFlinchingWithItsHitOwnerIsBackAtRest) {
  struct Case {
    int32_t blows;
    // The member's animations in its flinch, to the stance it ends on.
    std::vector<int32_t> anms;
  } const cases[] = {
      {2, {kAnmFlinch, kAnmFlinchRecovery, kAnmBasNut}},
      {3, {kAnmFlinch, kAnmFlinchAgain, kAnmFlinchRecovery, kAnmBasNut}},
  };
  std::string seen;
  for (int32_t id : CompanionOwners()) {
    if (IsKindOf<kxPlayer_TeamStyle>(StartDuel(id, true)) == nullptr) continue;
    for (int32_t index = 0; index < 2; ++index) {
      for (const Case& c : cases) {
        kxCharacter_Member* member = BringOutMember(id, index);
        if (member == nullptr) continue;
        const SyntheticFighterSpec* companion = FindSyntheticCompanion(member->GetCharaId());
        const std::string code = companion != nullptr ? companion->code : std::to_string(member->GetCharaId());
        SCOPED_TRACE("fighter " + std::to_string(id) + " \"" + FindSyntheticFighter(id)->code + "\" member \"" + code +
                     "\", " + std::to_string(c.blows) + " blows");
        if (c.blows == 2) seen += " " + code;
        ASSERT_TRUE(member->IsStandState("Nut")) << "the member rests: " << member->GetStandState().c_str();
        const float standing = HeadHeight(*member);
        LandBlows(h_.Fighter(0), c.blows);
        EXPECT_TRUE(member->IsStandState("DmgOwner")) << "the member is in " << member->GetStandState().c_str();
        std::vector<int32_t> anms;
        // The lowest the head comes in each animation.
        std::map<int32_t, float> lowest;
        int32_t frame = 0;
        for (; frame < kMoveFrames && !member->IsStandState("Nut"); ++frame) {
          h_.Step();
          if (!member->IsStandState("DmgOwner")) continue;
          const int32_t anm = member->GetCurrentAnmId();
          if (anms.empty() || anms.back() != anm) anms.push_back(anm);
          const auto [at, added] = lowest.emplace(anm, HeadHeight(*member));
          if (!added) at->second = std::min(at->second, HeadHeight(*member));
        }
        EXPECT_EQ(anms, c.anms) << "the member's flinch";
        // A flinch on the feet beside a fighter hit standing keeps the
        // head within a tenth of its height at rest; flung back it comes
        // lower, lying it is a tenth of that.
        for (const auto& [anm, head] : lowest)
          EXPECT_GT(head, 0.9f * standing) << "the member stays on its feet; in animation " << anm
                                           << " its head came down from " << standing << " to " << head;
        EXPECT_LT(frame, kMoveFrames) << "the member is still in " << member->GetStandState().c_str()
                                      << " playing animation " << member->GetCurrentAnmId();
      }
    }
  }
  std::printf("team members:%s\n", seen.c_str());
  // 1koq's two members and 5woj's one.
  EXPECT_GE(std::count(seen.begin(), seen.end(), ' '), 3) << "the team fighters' members";
}

}  // namespace standownermoves
